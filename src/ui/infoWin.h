#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLabel;
class infoWin;

// The owner of an information pop-up, told once the pop-up has closed.
class InfoWinCloseReceiver {
public:
    virtual ~InfoWinCloseReceiver() = default;
    virtual void InfoWinClosing() = 0;
};

// The one-shot timer that closes a pop-up 3,000 ms after it was started and
// then tells the pop-up's owner.
class InfoCloseTimer : public QTimer {
    Q_OBJECT

public:
    // Either may be null: without a pop-up the timer does nothing, without
    // a receiver nobody is told.
    InfoCloseTimer(infoWin* popUp, InfoWinCloseReceiver* receiver, QObject* parent = nullptr);

    [[nodiscard]] infoWin* InfoParent() const { return m_popUp; }
    [[nodiscard]] InfoWinCloseReceiver* ParentWin() const { return m_receiver; }

    // The close delay in milliseconds (3,000); tests shorten it. 0 restores it.
    static void SetDelayForTesting(int milliseconds);

private:
    void fire();

    QPointer<infoWin> m_popUp;
    InfoWinCloseReceiver* m_receiver;
};

// A small pale yellow note shown below and left of the mouse pointer; it
// closes itself when its timer fires (not on a click or a key) and ends
// then. Text that does not fit its label is cut off: the note never grows
// to its text.
class infoWin : public QWidget {
    Q_OBJECT

public:
    // Builds the note and shows it at the mouse pointer.
    infoWin(const QString& text, InfoWinCloseReceiver* receiver);

    // Places the note at the pointer, shows text, paints at once and starts
    // a new close timer for receiver.
    void ShowInfo(const QString& text, InfoWinCloseReceiver* receiver);

    // Where the note's top left goes for the pointer at this global place.
    [[nodiscard]] static QPoint PlaceFor(const QPoint& pointer);

    [[nodiscard]] QLabel* label() const { return m_label; }
    [[nodiscard]] InfoCloseTimer* Closer() const { return m_closer; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitLabelToFont();

    QLabel* m_label = nullptr;
    InfoCloseTimer* m_closer = nullptr;
};
