#pragma once

#include "ui/ModalTypeWindow.h"

#include <QDate>
#include <QPointer>

class DateEntryCC;
class QTimer;

// The date dialog: the date-entry panel in a modal window. Init returns the
// date entered, or a null date after Cancel. The window closes itself from
// a short single-shot timer started by the panel's OK or Cancel, never
// inside the button's own handler. One shared instance, ended by each use.
class dateDlgWin : public ModalTypeWindow {
    Q_OBJECT

public:
    explicit dateDlgWin(QWidget* parent = nullptr);

    // The open dialog, or a new one.
    static dateDlgWin* Shared();

    // Shows the dialog with the first text in its field and returns the
    // date entered; null after Cancel or a failure (which is reported).
    QDate Init(const QString& initialText);
    // Fills the dialog as Init does, without running it.
    void Prepare(const QString& initialText);

    // The date of the panel's last CloseMe; null in a new window.
    [[nodiscard]] const QDate& result() const { return m_result; }

    [[nodiscard]] DateEntryCC* dateEntry() const { return m_dateEntry; }
    [[nodiscard]] QTimer* CloseTimer() const { return m_closeTimer; }

    // The milliseconds between the panel's answer and the window's closing.
    static constexpr int kCloseDelay = 100;

protected:
    // Runs the window and ends it, forgetting it as shared; a failure is
    // reported under label and answers a null date.
    QDate runAndEnd(const QString& initialText, QPointer<dateDlgWin>& shared, const char* label);

private:
    void dateEntry_CloseMe(const QDate& date);
    void CloseTimer_Action();

    DateEntryCC* m_dateEntry;
    QTimer* m_closeTimer;
    QDate m_result;

    static QPointer<dateDlgWin> s_shared;
};
