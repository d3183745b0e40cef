#include "core/ParallelRuns.h"

#include "core/ApplicationGoing.h"
#include "core/BackgroundJob.h"
#include "core/RunLocale.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <iterator>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace {

constexpr int kMostLanes = 16;

} // namespace

// One call's runs, and what became of them.
struct ParallelRuns::Begun::Call {
    const std::function<void(int)>* run = nullptr;
    // The work of runs begun, kept with them.
    std::function<void(int)> owned;
    std::vector<std::exception_ptr> failed;
    std::vector<char> done;
    int left = 0;
    // Runs being done now.
    int doing = 0;
    // The caller's locale as the call was made, which its runs format in.
    QLocale locale = RunLocale::Current();
};

namespace {

using Call = ParallelRuns::Begun::Call;

struct Task {
    std::shared_ptr<Call> call;
    int run = 0;
};

// The kept jobs and the runs waiting for one.
struct Crew {
    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable finished;
    std::deque<Task> waiting;
    std::vector<std::unique_ptr<BackgroundJob>> jobs;

    // The record of running jobs is made first, so that it outlives the
    // crew's jobs at the program's end.
    Crew() { (void)BackgroundJob::Running(); }
    // Stops the jobs and joins them; the runs they have not taken are done
    // by their callers.
    void Stop()
    {
        std::vector<std::unique_ptr<BackgroundJob>> ending;
        {
            const std::lock_guard held(lock);
            ending.swap(jobs);
        }
        for (const std::unique_ptr<BackgroundJob>& job : ending)
            job->Stop();
        for (const std::unique_ptr<BackgroundJob>& job : ending)
            job->Wait();
    }
    ~Crew() { Stop(); }
};

Crew& crew()
{
    static Crew kept;
    return kept;
}

thread_local bool tOnCrew = false;

// Does the task, the crew's lock held on entry and on return.
void doTask(Crew& c, const Task& task, std::unique_lock<std::mutex>& held)
{
    ++task.call->doing;
    held.unlock();
    try {
        const RunLocale::Scope locale(task.call->locale);
        (*task.call->run)(task.run);
    } catch (...) {
        task.call->failed[static_cast<size_t>(task.run)] = std::current_exception();
    }
    held.lock();
    task.call->done[static_cast<size_t>(task.run)] = 1;
    --task.call->left;
    --task.call->doing;
    c.finished.notify_all();
}

// A kept job's work: the runs waiting, one after another, until stopped.
void serve(Crew& c, const std::atomic<bool>& stop)
{
    tOnCrew = true;
    std::unique_lock held(c.lock);
    for (;;) {
        c.wake.wait(held, [&] { return stop.load() || !c.waiting.empty(); });
        if (stop.load())
            return;
        const Task task = c.waiting.front();
        c.waiting.pop_front();
        doTask(c, task, held);
    }
}

// Takes the call's run r from those waiting for a job, if it is there.
bool takeWaiting(Crew& c, const std::shared_ptr<Call>& call, int r, Task& task)
{
    const auto mine = std::find_if(c.waiting.begin(), c.waiting.end(), [&](const Task& waiting) {
        return waiting.call == call && (r < 0 || waiting.run == r);
    });
    if (mine == c.waiting.end())
        return false;
    task = *mine;
    c.waiting.erase(mine);
    return true;
}

// Queues the call's runs from first on for the kept jobs, with a job more
// for each run past those kept, up to one a processor beside the caller's
// (one at least); the crew's lock held. The runs past the jobs wait for the
// first job free: more threads than processors would only take turns. Jobs
// stopped from outside (as the program ends) go into gone, to go once the
// lock their threads may still ask for is let go.
void queue(Crew& c, const std::shared_ptr<Call>& call, int first, int count,
           std::vector<std::unique_ptr<BackgroundJob>>& gone)
{
    ApplicationGoing::Call(&ParallelRuns::StopAll);
    for (int r = first; r < count; ++r)
        c.waiting.push_back({call, r});
    const auto stopped = std::stable_partition(c.jobs.begin(), c.jobs.end(),
                                               [](const std::unique_ptr<BackgroundJob>& job) {
                                                   return !job->Stopped();
                                               });
    std::move(stopped, c.jobs.end(), std::back_inserter(gone));
    c.jobs.erase(stopped, c.jobs.end());
    const int wanted = std::min({count - first, std::max(1, ParallelRuns::Lanes() - 1), kMostLanes});
    while (static_cast<int>(c.jobs.size()) < wanted) {
        auto job = std::make_unique<BackgroundJob>(QStringLiteral("Runs"),
                                                   [&c](const std::atomic<bool>& stop) { serve(c, stop); });
        // Whichever thread asked first, the jobs belong to the
        // application's: whoever stops them later may delete them.
        if (const QCoreApplication* application = QCoreApplication::instance())
            job->moveToThread(application->thread());
        job->WakeOnStop([&c] {
            { const std::lock_guard wakened(c.lock); }
            c.wake.notify_all();
        });
        job->Start();
        c.jobs.push_back(std::move(job));
    }
}

// Wakes a kept job for each of so many runs queued, not every job: the
// others would wake only to find nothing left and sleep again, taking the
// processors from those with work.
void wakeFor(Crew& c, int runs)
{
    for (int r = 0; r < runs; ++r)
        c.wake.notify_one();
}

std::shared_ptr<Call> newCall(int count)
{
    auto call = std::make_shared<Call>();
    call->failed.resize(static_cast<size_t>(count));
    call->done.resize(static_cast<size_t>(count), 0);
    call->left = count;
    return call;
}

} // namespace

namespace ParallelRuns {

int Lanes()
{
    return std::clamp(QThread::idealThreadCount(), 1, kMostLanes);
}

void Run(int count, const std::function<void(int run)>& run)
{
    if (count <= 1 || tOnCrew) {
        for (int r = 0; r < count; ++r)
            run(r);
        return;
    }
    const std::shared_ptr<Call> call = newCall(count);
    call->run = &run;
    Crew& c = crew();
    std::vector<std::unique_ptr<BackgroundJob>> gone;
    {
        const std::lock_guard held(c.lock);
        queue(c, call, 1, count, gone);
    }
    wakeFor(c, count - 1);
    std::unique_lock held(c.lock);
    doTask(c, Task{call, 0}, held);
    // The call's runs no job has taken are done here.
    for (Task task; takeWaiting(c, call, -1, task);)
        doTask(c, task, held);
    c.finished.wait(held, [&call] { return call->left == 0; });
    held.unlock();
    for (const std::exception_ptr& failure : call->failed)
        if (failure)
            std::rethrow_exception(failure);
}

Begun::Begun(int count, std::function<void(int run)> run) : m_call(newCall(std::max(count, 0)))
{
    m_call->owned = std::move(run);
    m_call->run = &m_call->owned;
    // Runs begun on a kept job are done as they are waited for.
    if (count < 1 || tOnCrew)
        return;
    Crew& c = crew();
    std::vector<std::unique_ptr<BackgroundJob>> gone;
    {
        const std::lock_guard held(c.lock);
        queue(c, m_call, 0, count, gone);
    }
    wakeFor(c, count);
}

Begun::~Begun()
{
    // The runs no job has begun are not done; those being done are waited
    // for, and what became of them is not told.
    Crew& c = crew();
    std::unique_lock held(c.lock);
    for (Task task; takeWaiting(c, m_call, -1, task);) {
    }
    c.finished.wait(held, [&] { return m_call->doing == 0; });
}

void Begun::Wait(int r)
{
    if (r < 0 || r >= int(m_call->done.size()))
        return;
    Crew& c = crew();
    std::unique_lock held(c.lock);
    if (Task task; takeWaiting(c, m_call, r, task))
        doTask(c, task, held);
    else if (!m_call->done[size_t(r)] && tOnCrew)
        doTask(c, Task{m_call, r}, held);
    c.finished.wait(held, [&] { return m_call->done[size_t(r)] != 0; });
    const std::exception_ptr failure = std::exchange(m_call->failed[size_t(r)], nullptr);
    held.unlock();
    if (failure)
        std::rethrow_exception(failure);
}

void StopAll()
{
    crew().Stop();
}

int Kept()
{
    Crew& c = crew();
    const std::lock_guard held(c.lock);
    return static_cast<int>(std::count_if(c.jobs.cbegin(), c.jobs.cend(),
                                          [](const std::unique_ptr<BackgroundJob>& job) { return !job->Stopped(); }));
}

} // namespace ParallelRuns
