#pragma once

#include <functional>

// Work split into runs done side by side: run 0 on the calling thread, the
// others on threads kept from one call to the next, so that what a thread
// keeps of its own (fonts found, formats made) is made once. A call returns
// once every run of it has returned, and throws the first failure of its
// runs, in run order, on the calling thread. The kept threads end as the
// application object goes (or with StopAll), each once its run is done.
namespace ParallelRuns {

// How many runs are worth splitting work into on this machine: one a
// processor, at most eight.
[[nodiscard]] int Lanes();
// Calls run(r) for every r from 0 up to count. A run on a kept thread that
// asks for runs of its own does them one after another on that thread.
void Run(int count, const std::function<void(int run)>& run);
// Ends the kept threads and waits for each; the next call keeps new ones.
void StopAll();
// The threads kept now.
[[nodiscard]] int Kept();

} // namespace ParallelRuns
