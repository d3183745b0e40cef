#pragma once

#include <QObject>

class QSocketNotifier;

// The signals a desktop session or a user's kill sends to end a program
// (SIGTERM, SIGHUP, SIGINT), turned into a Qt signal delivered in the event
// loop, so the program can end its run in order (its settings written)
// instead of being cut off. A signal handler may do almost nothing safely:
// it only writes the signal's number to a socket that the event loop
// watches.
class TerminationSignals final : public QObject {
    Q_OBJECT

public:
    // The one watcher, made on the first call (with the application as its
    // parent); the handlers are installed then.
    static TerminationSignals& Install();

    // The default actions come back: with no event loop left to hear
    // them, the signals end the program as they would any other.
    ~TerminationSignals() override;

signals:
    // Emitted in the event loop once per signal received.
    void Received(int signalNumber);

private:
    explicit TerminationSignals(QObject* parent);
    void readPending();

    QSocketNotifier* m_notifier = nullptr;
};
