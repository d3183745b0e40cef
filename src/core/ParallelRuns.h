#pragma once

#include <functional>
#include <memory>

// Work split into runs done side by side: run 0 on the calling thread, the
// others by background jobs kept from one call to the next, so that what a
// job's thread keeps of its own (fonts found, formats made) is made once.
// Every run formats in the locale its caller had as it called. A
// call returns once every run of it has returned, and throws the first
// failure of its runs, in run order, on the calling thread. The kept jobs
// are stopped and joined as the application object goes (or with StopAll,
// or BackgroundJob::StopAll), each once its run is done; a run no job has
// taken is done by its caller.
namespace ParallelRuns {

// How many runs are worth splitting work into on this machine: one a
// processor, at most sixteen.
[[nodiscard]] int Lanes();
// Calls run(r) for every r from 0 up to count. A run on a kept job that asks
// for runs of its own does them one after another on the job's thread.
void Run(int count, const std::function<void(int run)>& run);

// Runs begun on the kept jobs and waited for one at a time, so that the
// caller goes on with the first while the others are still being done:
// each run is done by a job, or by the caller that waits for it where no
// job has taken it yet (and where the caller is a kept job itself). Going,
// it waits for the runs being done and drops those not begun.
class Begun {
public:
    Begun(int count, std::function<void(int run)> run);
    ~Begun();
    Begun(const Begun&) = delete;
    Begun& operator=(const Begun&) = delete;
    // Returns once run r is done, and throws its failure, once.
    void Wait(int r);
    struct Call;

private:
    std::shared_ptr<Call> m_call;
};

// Stops the kept jobs and joins each; the next call keeps new ones.
void StopAll();
// The jobs kept now, not stopped.
[[nodiscard]] int Kept();

} // namespace ParallelRuns
