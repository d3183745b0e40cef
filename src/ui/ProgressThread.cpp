#include "ui/ProgressThread.h"

#include "core/Trail.h"
#include "ui/ProgressWin.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>

ProgressThread::ProgressThread(QObject* parent) : QObject(parent)
{
    m_win = new ProgressWin();
}

ProgressThread::~ProgressThread()
{
    delete m_win.data();
}

void ProgressThread::ShowProgress(const QString& message, int value, int maximum)
{
    Trail("ProgressThread.ShowProgress", [&] {
        if (message.isEmpty()) {
            if (QThread::currentThread() == thread())
                closeWindow();
            else
                QMetaObject::invokeMethod(this, &ProgressThread::closeWindow, Qt::QueuedConnection);
            return;
        }
        QMutexLocker lock(&m_mutex);
        m_msg = message;
        m_complete = value;
        m_maxNum = maximum;
    });
}

void ProgressThread::Run()
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_pending)
            return;
        m_pending = true;
    }
    QMetaObject::invokeMethod(this, &ProgressThread::body, Qt::QueuedConnection);
}

ProgressThread::State ProgressThread::GetState() const
{
    QMutexLocker lock(&m_mutex);
    return m_pending ? Running : NotRunning;
}

void ProgressThread::closeWindow()
{
    if (ProgressWin* window = m_win) {
        m_win = nullptr;
        window->close();
    }
}

void ProgressThread::body()
{
    TrailHandler("ProgressThread.Run", [&] {
        QString msg;
        int complete = 0;
        int maxNum = 0;
        {
            QMutexLocker lock(&m_mutex);
            m_pending = false;
            msg = m_msg;
            complete = m_complete;
            maxNum = m_maxNum;
        }
        if (!m_win)
            m_win = new ProgressWin();
        m_win->ShowProgress(msg, complete, maxNum);
        m_win->show();
        m_win->raise();
    });
}

ProgressWin* ProgressThread::Window() const
{
    return m_win;
}
