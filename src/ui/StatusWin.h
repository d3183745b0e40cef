#pragma once

#include "ui/WinCheckWin.h"

#include <QPointer>

class QLabel;

// The small floating window that tells what a long task is doing. One
// shared instance from the first message to the next close.
class StatusWin : public WinCheckWin {
    Q_OBJECT

public:
    explicit StatusWin(QWidget* parent = nullptr);

    // The open status window, or a new one.
    static StatusWin* Shared();
    // Whether a status window is open.
    [[nodiscard]] static bool IsOpen();
    // Closes and ends the shared window; nothing when none is open.
    static void CloseShared();

    // Shows the text, in which "&&" stands for one "&", and paints it at
    // once so it is seen while the caller goes on working.
    void ShowText(const QString& labelText);

    [[nodiscard]] QLabel* st() const { return m_st; }

private:
    QLabel* m_st;
    static QPointer<StatusWin> s_shared;
};
