#include "core/BackgroundJob.h"

#include "core/ApplicationGoing.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <algorithm>
#include <mutex>
#include <pthread.h>
#include <utility>

namespace {

// The jobs whose threads have not been joined yet.
struct Registry {
    std::mutex lock;
    QList<BackgroundJob*> jobs;
};

Registry& registry()
{
    static Registry running;
    return running;
}

// Posted by the work's thread when the work has returned.
QEvent::Type endedEvent()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace

BackgroundJob::BackgroundJob(QString name, Work work, QObject* parent)
    : QObject(parent), m_name(std::move(name)), m_work(std::move(work))
{
}

BackgroundJob::~BackgroundJob()
{
    Cancel();
}

void BackgroundJob::Start()
{
    if (std::exchange(m_started, true))
        return;
    // Every job still running is stopped and joined as the application
    // object goes.
    ApplicationGoing::Call(&BackgroundJob::StopAll);
    {
        Registry& running = registry();
        const std::lock_guard lock(running.lock);
        running.jobs.append(this);
    }
    // Made here, not on the work's thread: the thread only hands it to the
    // event queue, which takes it over.
    QEvent* ended = new QEvent(endedEvent());
    m_thread = std::thread([this, ended] {
        // Linux keeps at most 15 characters of a thread's name.
        pthread_setname_np(pthread_self(), m_name.left(15).toUtf8().constData());
        try {
            m_work(m_stop);
        } catch (...) {
            // The work keeps its own failures for its owner; nothing may
            // leave the thread.
        }
        m_ended = true;
        // Taken on the owner's thread; a job deleted first takes the event
        // with it. Jobs ending at once hand theirs over one at a time: the
        // queue they join is guarded inside Qt, where the thread checker
        // does not see it.
        static std::mutex posting;
        const std::lock_guard posted(posting);
        QCoreApplication::postEvent(this, ended);
    });
}

void BackgroundJob::Stop()
{
    m_told = true;
    m_stop = true;
    if (m_wake)
        m_wake();
}

void BackgroundJob::Wait()
{
    m_told = true;
    if (!m_thread.joinable())
        return;
    m_thread.join();
    Registry& running = registry();
    const std::lock_guard lock(running.lock);
    running.jobs.removeOne(this);
}

void BackgroundJob::Cancel()
{
    Stop();
    Wait();
}

void BackgroundJob::customEvent(QEvent* event)
{
    if (event->type() == endedEvent())
        ended();
}

void BackgroundJob::ended()
{
    if (m_told)
        return;
    Wait();
    emit Done();
}

void BackgroundJob::StopAll()
{
    QList<BackgroundJob*> jobs;
    {
        Registry& running = registry();
        const std::lock_guard lock(running.lock);
        jobs = running.jobs;
    }
    // Every flag first, so the jobs end side by side.
    for (BackgroundJob* job : std::as_const(jobs))
        job->Stop();
    for (BackgroundJob* job : std::as_const(jobs))
        job->Wait();
}

int BackgroundJob::Running()
{
    Registry& running = registry();
    const std::lock_guard lock(running.lock);
    return static_cast<int>(running.jobs.size());
}
