#include "core/ParallelRuns.h"

#include "core/ApplicationGoing.h"

#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr int kMostLanes = 8;

// One call's runs on the kept threads, and what became of them.
struct Call {
    const std::function<void(int)>* run = nullptr;
    std::vector<std::exception_ptr> failed;
    int left = 0;
};

struct Task {
    std::shared_ptr<Call> call;
    int run = 0;
};

// The kept threads and the runs waiting for one.
struct Crew {
    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable finished;
    std::deque<Task> waiting;
    std::vector<std::thread> threads;
    // The threads kept since the last Stop; those of an earlier one end once
    // no run is waiting.
    unsigned generation = 0;

    // Ends the threads, each once the runs waiting are done, and joins them.
    void Stop()
    {
        std::vector<std::thread> ending;
        {
            const std::lock_guard held(lock);
            ++generation;
            ending.swap(threads);
        }
        wake.notify_all();
        for (std::thread& thread : ending)
            thread.join();
    }
    ~Crew() { Stop(); }
};

Crew& crew()
{
    static Crew kept;
    return kept;
}

thread_local bool tOnCrew = false;

// Does the first run waiting, the crew's lock held on entry and on return.
void doNext(Crew& c, std::unique_lock<std::mutex>& held)
{
    const Task task = c.waiting.front();
    c.waiting.pop_front();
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

void serve(Crew& c, unsigned generation)
{
    tOnCrew = true;
    pthread_setname_np(pthread_self(), "Runs");
    std::unique_lock held(c.lock);
    for (;;) {
        c.wake.wait(held, [&] { return c.generation != generation || !c.waiting.empty(); });
        if (c.waiting.empty())
            return;
        doNext(c, held);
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
    call->left = count - 1;
    Crew& c = crew();
    {
        const std::lock_guard held(c.lock);
        ApplicationGoing::Call(&ParallelRuns::StopAll);
        for (int r = 1; r < count; ++r)
            c.waiting.push_back({call, r});
        // A thread more for each run past those kept, up to eight.
        while (static_cast<int>(c.threads.size()) < std::min(count - 1, kMostLanes)) {
            try {
                c.threads.emplace_back(serve, std::ref(c), c.generation);
            } catch (const std::system_error&) {
                break;
            }
        }
    }
    c.wake.notify_all();
    try {
        run(0);
    } catch (...) {
        call->failed[0] = std::current_exception();
    }
    std::unique_lock held(c.lock);
    // Without a kept thread the runs waiting are done here.
    while (c.threads.empty() && !c.waiting.empty())
        doNext(c, held);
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
    return static_cast<int>(c.threads.size());
}

} // namespace ParallelRuns
