#include "core/ParallelRuns.h"

#include "core/ApplicationGoing.h"
#include "core/BackgroundJob.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <iterator>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr int kMostLanes = 8;

// One call's runs, and what became of them.
struct Call {
    const std::function<void(int)>* run = nullptr;
    std::vector<std::exception_ptr> failed;
    int left = 0;
};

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
    held.unlock();
    try {
        (*task.call->run)(task.run);
    } catch (...) {
        task.call->failed[static_cast<size_t>(task.run)] = std::current_exception();
    }
    held.lock();
    if (--task.call->left == 0)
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
    auto call = std::make_shared<Call>();
    call->run = &run;
    call->failed.resize(static_cast<size_t>(count));
    call->left = count;
    Crew& c = crew();
    // Jobs stopped from outside (as the program ends) go, once the lock
    // their threads may still ask for is let go.
    std::vector<std::unique_ptr<BackgroundJob>> gone;
    {
        const std::lock_guard held(c.lock);
        ApplicationGoing::Call(&ParallelRuns::StopAll);
        for (int r = 1; r < count; ++r)
            c.waiting.push_back({call, r});
        const auto stopped = std::stable_partition(c.jobs.begin(), c.jobs.end(),
                                                   [](const std::unique_ptr<BackgroundJob>& job) {
                                                       return !job->Stopped();
                                                   });
        std::move(stopped, c.jobs.end(), std::back_inserter(gone));
        c.jobs.erase(stopped, c.jobs.end());
        // A job more for each run past those kept, up to eight.
        while (static_cast<int>(c.jobs.size()) < std::min(count - 1, kMostLanes)) {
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
    c.wake.notify_all();
    std::unique_lock held(c.lock);
    doTask(c, Task{call, 0}, held);
    // The call's runs no job has taken are done here.
    for (;;) {
        const auto mine = std::find_if(c.waiting.begin(), c.waiting.end(),
                                       [&call](const Task& task) { return task.call == call; });
        if (mine == c.waiting.end())
            break;
        const Task task = *mine;
        c.waiting.erase(mine);
        doTask(c, task, held);
    }
    c.finished.wait(held, [&call] { return call->left == 0; });
    held.unlock();
    for (const std::exception_ptr& failure : call->failed)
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
