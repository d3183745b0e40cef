#pragma once

#include <QApplication>
#include <QString>
#include <functional>

// The application class: no failure escapes an event handler into Qt's
// event loop. Whatever a handler throws reaches Globals::HandleError, which
// reports it, and the program keeps running. Every job still running behind
// a window is stopped and joined when the event loop ends and again before
// the application object goes.
class QMApplication : public QApplication {
    Q_OBJECT

public:
    QMApplication(int& argc, char** argv);
    ~QMApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs one delivery; a failure leaving it goes to Globals::HandleError
    // (labelled with FailureLabel when it is not yet an ErrorException) and
    // the event counts as not handled.
    static bool GuardedNotify(QObject* receiver, QEvent* event, const std::function<bool()>& deliver);

    // "<receiver's class>.<event type>", for example "QPushButton.MouseButtonRelease".
    [[nodiscard]] static QString FailureLabel(const QObject* receiver, const QEvent* event);
};
