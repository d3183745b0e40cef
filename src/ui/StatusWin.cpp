#include "ui/StatusWin.h"

#include "ui/DialogParts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// The longest a status window waits to be put on screen.
constexpr qint64 kOnScreenWaitMs = 500;

} // namespace

QPointer<StatusWin> StatusWin::s_shared;

StatusWin::StatusWin(QWidget* parent) : WinCheckWin(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(tr("Status"));
    setAutoFillBackground(true);
    QPalette shade = palette();
    shade.setColor(QPalette::Window, Qt::white);
    setPalette(shade);
    m_st = new QLabel(this);
    m_st->setWordWrap(true);
    m_st->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_st->setMinimumSize(144, 48);
    DialogParts::UseSmallFont(m_st, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(7, 6, 7, 6);
    layout->addWidget(m_st);
    DialogParts::FitToLayout(this);
    setAttribute(Qt::WA_DeleteOnClose);
}

StatusWin* StatusWin::Shared()
{
    if (!s_shared)
        s_shared = new StatusWin();
    return s_shared;
}

bool StatusWin::IsOpen()
{
    return s_shared && s_shared->isVisible();
}

void StatusWin::CloseShared()
{
    if (StatusWin* window = s_shared) {
        s_shared = nullptr;
        window->close();
    }
}

void StatusWin::ShowText(const QString& labelText)
{
    // The label shows its text as it is, so the escape for a literal
    // ampersand is undone here.
    QString shown = labelText;
    shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
    m_st->setText(shown);
    const bool wasShown = isVisible();
    show();
    raise();
    if (!wasShown)
        WaitUntilOnScreen();
    m_st->repaint();
}

void StatusWin::WaitUntilOnScreen()
{
    // The window system puts a window shown on screen a moment later and
    // says so by an event; a window painted before that stays blank (black)
    // while its caller works on without turning the event loop. That event
    // is waited for here, briefly, and the window painted once it is on
    // screen; the user's input and timers wait for the loop.
    QWindow* handle = windowHandle();
    QElapsedTimer waited;
    waited.start();
    while (handle && !handle->isExposed() && waited.elapsed() < kOnScreenWaitMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
        if (!handle->isExposed())
            QThread::msleep(2);
    }
    if (handle && handle->isExposed())
        repaint();
}
