#pragma once

#include <functional>

// Work split into runs done side by side: run 0 on the calling thread, the
// others by background jobs kept from one call to the next, so that what a
// job's thread keeps of its own (fonts found, formats made) is made once. A
// call returns once every run of it has returned, and throws the first
// failure of its runs, in run order, on the calling thread. The kept jobs
// are stopped and joined as the application object goes (or with StopAll,
// or BackgroundJob::StopAll), each once its run is done; a run no job has
// taken is done by its caller.
namespace ParallelRuns {

// How many runs are worth splitting work into on this machine: one a
// processor, at most eight.
[[nodiscard]] int Lanes();
// Calls run(r) for every r from 0 up to count. A run on a kept job that asks
// for runs of its own does them one after another on the job's thread.
void Run(int count, const std::function<void(int run)>& run);
// Stops the kept jobs and joins each; the next call keeps new ones.
void StopAll();
// The jobs kept now, not stopped.
[[nodiscard]] int Kept();

} // namespace ParallelRuns
