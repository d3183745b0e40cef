#include "core/StepsBehind.h"

#include "core/ParallelRuns.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <utility>

struct StepsBehind::State {
    std::mutex lock;
    std::condition_variable changed;
    std::deque<Step> steps;
    size_t waiting = 0;
    // A step is being done, by the job or by the caller.
    bool doing = false;
    // No step comes after those waiting.
    bool closed = false;
    // The steps left are not done.
    bool dropped = false;
    // The first failure, until it is thrown.
    std::exception_ptr failure;
    bool failed = false;
};

namespace {

using State = StepsBehind::State;

// Does the first step waiting, none being done, with the lock let go
// meanwhile; a failure drops the steps after it.
void doFirst(State& s, std::unique_lock<std::mutex>& held)
{
    StepsBehind::Step step = std::move(s.steps.front());
    s.steps.pop_front();
    s.doing = true;
    held.unlock();
    std::exception_ptr failure;
    try {
        step();
    } catch (...) {
        failure = std::current_exception();
    }
    // What the step took goes before the next begins.
    step = nullptr;
    held.lock();
    s.doing = false;
    if (failure && !s.failed) {
        s.failed = true;
        s.failure = failure;
        s.dropped = true;
        s.steps.clear();
    }
    s.changed.notify_all();
}

// Throws the failure once, with the lock let go.
void throwFailure(State& s, std::unique_lock<std::mutex>& held)
{
    const std::exception_ptr failure = std::exchange(s.failure, nullptr);
    held.unlock();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

StepsBehind::StepsBehind(int waiting) : m_state(std::make_shared<State>())
{
    m_state->waiting = static_cast<size_t>(std::max(waiting, 0));
    if (ParallelRuns::Lanes() < 2)
        return;
    const std::shared_ptr<State> state = m_state;
    m_job = std::make_unique<ParallelRuns::Begun>(1, [state](int) {
        State& s = *state;
        std::unique_lock held(s.lock);
        for (;;) {
            s.changed.wait(held, [&] {
                return s.dropped || (s.closed && s.steps.empty()) || (!s.steps.empty() && !s.doing);
            });
            if (s.dropped || s.steps.empty())
                return;
            doFirst(s, held);
        }
    });
}

StepsBehind::~StepsBehind()
{
    if (!m_job)
        return;
    {
        const std::lock_guard held(m_state->lock);
        m_state->dropped = true;
        m_state->steps.clear();
        m_state->changed.notify_all();
    }
    // The job ends once its step is done, or is never begun.
    m_job.reset();
}

void StepsBehind::Add(Step step)
{
    State& s = *m_state;
    if (!m_job) {
        if (s.failed)
            return;
        try {
            step();
        } catch (...) {
            s.failed = true;
            throw;
        }
        return;
    }
    std::unique_lock held(s.lock);
    if (s.failed) {
        throwFailure(s, held);
        return;
    }
    s.steps.push_back(std::move(step));
    s.changed.notify_all();
    while (s.steps.size() > s.waiting && !s.failed) {
        if (!s.doing)
            doFirst(s, held);
        else
            s.changed.wait(held);
    }
    if (s.failed)
        throwFailure(s, held);
}

void StepsBehind::Finish()
{
    if (!m_job)
        return;
    State& s = *m_state;
    {
        std::unique_lock held(s.lock);
        s.closed = true;
        s.changed.notify_all();
        while (!s.failed && (!s.steps.empty() || s.doing)) {
            if (!s.doing)
                doFirst(s, held);
            else
                s.changed.wait(held);
        }
    }
    // The job has ended, or ends now: nothing is left for it.
    m_job->Wait(0);
    m_job.reset();
    std::unique_lock held(s.lock);
    throwFailure(s, held);
}
