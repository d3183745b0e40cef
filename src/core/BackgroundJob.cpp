#include "core/BackgroundJob.h"

#include "core/ApplicationGoing.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <algorithm>
#include <deque>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <utility>
#include <vector>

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

// The threads kept for jobs that ask for one, by the jobs' name: a thread
// runs work of one kind, whose own caches it keeps warm. Each kept thread is
// a job of its own that runs the jobs of its name waiting for one, one after
// another, until it is stopped and none is left waiting.
struct JobThreads {
    struct Kind {
        std::condition_variable wake;
        std::deque<BackgroundJob*> waiting;
        std::vector<std::unique_ptr<BackgroundJob>> threads;
        int idle = 0;
    };
    std::mutex lock;
    std::map<QString, Kind> kinds;

    // Hands the job to an idle thread of its name, or to one made for it.
    void Run(BackgroundJob* job)
    {
        Kind* kind = nullptr;
        BackgroundJob* made = nullptr;
        {
            const std::lock_guard held(lock);
            kind = &kinds[job->m_name];
            kind->waiting.push_back(job);
            if (static_cast<qsizetype>(kind->waiting.size()) > kind->idle) {
                auto thread = std::make_unique<BackgroundJob>(
                    job->m_name, [this, kind](const std::atomic<bool>& stop) { serve(*kind, stop); });
                // Whichever thread asked first, the kept threads belong to
                // the application's: whoever stops them later may delete them.
                if (const QCoreApplication* application = QCoreApplication::instance())
                    thread->moveToThread(application->thread());
                thread->WakeOnStop([this, kind] {
                    { const std::lock_guard wakened(lock); }
                    kind->wake.notify_all();
                });
                thread->m_keepsThread = true;
                made = thread.get();
                kind->threads.push_back(std::move(thread));
            }
        }
        if (made) {
            try {
                made->Start();
            } catch (...) {
                // No thread to run it: the job is not started.
                const std::lock_guard held(lock);
                std::erase(kind->waiting, job);
                std::erase_if(kind->threads, [made](const auto& thread) { return thread.get() == made; });
                throw;
            }
        }
        kind->wake.notify_one();
    }
    // Stops every kept thread once the jobs waiting are done, joins it and
    // lets it go.
    void Stop()
    {
        std::vector<std::unique_ptr<BackgroundJob>> ending;
        {
            const std::lock_guard held(lock);
            for (auto& [name, kind] : kinds) {
                std::move(kind.threads.begin(), kind.threads.end(), std::back_inserter(ending));
                kind.threads.clear();
            }
        }
        for (const std::unique_ptr<BackgroundJob>& thread : ending)
            thread->Stop();
        for (const std::unique_ptr<BackgroundJob>& thread : ending)
            thread->Wait();
    }
    [[nodiscard]] int Count()
    {
        const std::lock_guard held(lock);
        int threads = 0;
        for (const auto& [name, kind] : kinds)
            threads += static_cast<int>(kind.threads.size());
        return threads;
    }
    ~JobThreads() { Stop(); }

private:
    void serve(Kind& kind, const std::atomic<bool>& stop)
    {
        std::unique_lock held(lock);
        ++kind.idle;
        for (;;) {
            kind.wake.wait(held, [&] { return stop.load() || !kind.waiting.empty(); });
            --kind.idle;
            if (kind.waiting.empty())
                return;
            BackgroundJob* job = kind.waiting.front();
            kind.waiting.pop_front();
            held.unlock();
            QEvent* ended = std::exchange(job->m_endedEvent, nullptr);
            job->runWork(ended);
            held.lock();
            // Idle again before the job's owner hears of its end: the job it
            // starts next comes here. The job may go as soon as it is told:
            // nothing of it is touched after.
            ++kind.idle;
            const std::lock_guard told(job->m_endLock);
            job->m_workReturned = true;
            job->m_endWake.notify_all();
        }
    }
};

namespace {

JobThreads& jobThreads()
{
    // Made after the record of running jobs, so that it goes first.
    (void)registry();
    static JobThreads kept;
    return kept;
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
    if (m_kept) {
        m_endedEvent = ended;
        try {
            jobThreads().Run(this);
        } catch (...) {
            m_endedEvent = nullptr;
            delete ended;
            throw;
        }
        m_onKept = true;
        return;
    }
    m_thread = std::thread([this, ended] { runWork(ended); });
}

void BackgroundJob::runWork(QEvent* ended)
{
    // Linux keeps at most 15 characters of a thread's name.
    pthread_setname_np(pthread_self(), m_name.left(15).toUtf8().constData());
    try {
        m_work(m_stop);
    } catch (...) {
        // The work keeps its own failures for its owner; nothing may leave
        // the thread.
    }
    m_ended = true;
    // Taken on the owner's thread; a job deleted first takes the event with
    // it. Jobs ending at once hand theirs over one at a time: the queue they
    // join is guarded inside Qt, where the thread checker does not see it.
    static std::mutex posting;
    const std::lock_guard posted(posting);
    QCoreApplication::postEvent(this, ended);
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
    if (m_onKept) {
        std::unique_lock held(m_endLock);
        m_endWake.wait(held, [this] { return m_workReturned; });
        m_onKept = false;
    } else if (m_thread.joinable()) {
        m_thread.join();
    } else {
        return;
    }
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
    jobThreads().Stop();
}

int BackgroundJob::KeptThreads()
{
    return jobThreads().Count();
}

int BackgroundJob::Running()
{
    Registry& running = registry();
    const std::lock_guard lock(running.lock);
    return static_cast<int>(
        std::count_if(running.jobs.cbegin(), running.jobs.cend(), [](const BackgroundJob* job) {
            return !job->m_keepsThread;
        }));
}
