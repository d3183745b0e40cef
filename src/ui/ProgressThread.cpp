#include "ui/ProgressThread.h"

#include "core/Trail.h"
#include "ui/ProgressWin.h"

ProgressThread::~ProgressThread()
{
    delete m_progWin.data();
}

void ProgressThread::ShowProgress(const QString& message, int value, int maximum)
{
    Trail("ProgressThread.ShowProgress", [&] {
        m_takenDown = message.isEmpty();
        if (m_takenDown) {
            if (ProgressWin* window = m_progWin) {
                m_progWin = nullptr;
                window->close();
            }
            return;
        }
        m_msg = message;
        m_complete = value;
        m_maxNum = maximum;
    });
}

void ProgressThread::Run()
{
    TrailHandler("ProgressThread.Run", [&] {
        // The display stays down until a new message arrives.
        if (m_takenDown)
            return;
        if (!m_progWin)
            m_progWin = new ProgressWin();
        // ShowProgress paints at once: the task holds the thread until its
        // next step.
        m_progWin->ShowProgress(m_msg, m_complete, m_maxNum);
        m_progWin->show();
        m_progWin->raise();
    });
}

ProgressWin* ProgressThread::Window() const
{
    return m_progWin;
}
