#include "ui/WinCheckWin.h"

#include "core/Trail.h"
#include "ui/WindowPlacement.h"

#include <QKeyEvent>
#include <QWindowStateChangeEvent>

WinCheckWin::WinCheckWin(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

int WinCheckWin::GetMyScreen(const QWidget* w) const
{
    const QWidget* window = w ? w : this;
    return WindowPlacement::GetMyScreen(WindowPlacement::CurrentScreens(), window->frameGeometry());
}

void WinCheckWin::WinCheck()
{
    if (m_checking)
        return;
    m_checking = true;
    const QPoint place = WindowPlacement::WinCheck(WindowPlacement::CurrentScreens(), frameGeometry());
    if (place != frameGeometry().topLeft())
        move(place);
    m_checking = false;
}

void WinCheckWin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    TrailHandler("WinCheckWin.Open", [&] { WinCheck(); });
}

void WinCheckWin::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    if (isVisible())
        WinCheck();
}

void WinCheckWin::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        Minimize();
}

void WinCheckWin::keyPressEvent(QKeyEvent* event)
{
    // A plain window is not a question: Escape closes it only when it is
    // one that the user puts away as soon as done with it.
    if (event->key() == Qt::Key_Escape && !isModal()) {
        if (m_escapeCloses && event->modifiers() == Qt::NoModifier) {
            event->accept();
            close();
            return;
        }
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
