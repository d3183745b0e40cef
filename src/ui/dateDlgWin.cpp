/*
 * Runs a date panel in a modal window and hands back its answer. The panel's CloseMe stores the
 * date and starts a timer, whose slot closes the window. Once the panel's Init returns, runAndEnd
 * answers with the stored date and schedules the window's deletion, so a window serves one Init
 * only.
 */
#include "ui/dateDlgWin.h"

#include "core/Trail.h"
#include "ui/DateEntryCC.h"

#include <QTimer>
#include <QVBoxLayout>

QPointer<dateDlgWin> dateDlgWin::s_shared;

dateDlgWin::dateDlgWin(QWidget* parent)
    : ModalTypeWindow(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QString());
    m_dateEntry = new DateEntryCC(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 11, 0, 3);
    layout->addWidget(m_dateEntry);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_closeTimer = new QTimer(this);
    m_closeTimer->setSingleShot(true);
    m_closeTimer->setInterval(kCloseDelay);

    connect(m_dateEntry, &DateEntryCC::CloseMe, this, &dateDlgWin::dateEntry_CloseMe);
    connect(m_closeTimer, &QTimer::timeout, this, &dateDlgWin::CloseTimer_Action);
}

dateDlgWin* dateDlgWin::Shared()
{
    if (!s_shared)
        s_shared = new dateDlgWin();
    return s_shared;
}

void dateDlgWin::Prepare(const QString& initialText)
{
    m_dateEntry->Prepare(initialText);
}

QDate dateDlgWin::Init(const QString& initialText)
{
    return runAndEnd(initialText, s_shared, "dateDlgWin.Init");
}

QDate dateDlgWin::runAndEnd(const QString& initialText, QPointer<dateDlgWin>& shared, const char* label)
{
    const QDate answer = TrailHandler(label, [&] {
        m_dateEntry->Init(initialText);
        return m_result;
    });
    // Another window may be the shared one, and its pointer must survive this one's end.
    if (shared == this)
        shared = nullptr;
    // Deletion waits for the event loop, because this object's methods are still on the stack
    // here.
    deleteLater();
    return answer;
}

void dateDlgWin::dateEntry_CloseMe(const QDate& date)
{
    // Closed from the timer, once the panel's button handler has returned.
    m_closeTimer->start();
    // Set after the start but still ahead of the close, since a timeout needs the event loop.
    m_result = date;
}

void dateDlgWin::CloseTimer_Action()
{
    close();
}
