#pragma once

#include <functional>
#include <memory>

namespace ParallelRuns {
class Begun;
}

// Steps of work done one at a time in the order they were added, on a kept
// job of ParallelRuns beside the caller, who goes on meanwhile with what
// the next steps take (reading the next rows while the last are built).
// Only a few steps wait: the caller adding one more does the first of them
// itself while no step is being done, and else waits for the one being
// done. A step that fails ends the steps: those after it are not done, and
// Add or Finish throws its failure on the caller's thread, once. With one
// lane (one processor) each step is done as it is added. The steps format
// in the locale the caller had as it made this.
class StepsBehind {
public:
    using Step = std::function<void()>;
    // waiting: how many steps may wait beside the one being done.
    explicit StepsBehind(int waiting = 4);
    // Drops the steps not begun and waits for the one being done: what a
    // caller unwinding from a failure of its own leaves.
    ~StepsBehind();
    StepsBehind(const StepsBehind&) = delete;
    StepsBehind& operator=(const StepsBehind&) = delete;

    void Add(Step step);
    // Returns once every step added is done; whatever they wrote is the
    // caller's to read then.
    void Finish();

    struct State;

private:
    std::shared_ptr<State> m_state;
    std::unique_ptr<ParallelRuns::Begun> m_job;
};
