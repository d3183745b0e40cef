#pragma once

#include <QtGlobal>
#include <benchmark/benchmark.h>

namespace BenchSupport {

// Whether this is the suite's check run of a benchmark (scripts/bench-check.sh):
// each benchmark runs once, at its smallest size, with its own checks on, so a
// benchmark that no longer runs fails the build. The full runs stay out of the
// suite.
inline bool CheckRun()
{
    static const bool on = qEnvironmentVariableIsSet("QM_BENCH_CHECK_RUN");
    return on;
}

// Given to every benchmark's registration last (->Apply(BenchSupport::Once)):
// in the check run one iteration and one repetition, whatever the full run
// asks.
inline void Once(benchmark::internal::Benchmark* benchmark)
{
    if (CheckRun())
        benchmark->Iterations(1)->Repetitions(1);
}

// A full run's minimum time in tenths of a second
// (->Apply(BenchSupport::FullRunMinTime<10>)), in place of MinTime, which the
// check run's single iteration may not follow.
template <int Tenths>
void FullRunMinTime(benchmark::internal::Benchmark* benchmark)
{
    if (!CheckRun())
        benchmark->MinTime(Tenths / 10.0);
}

} // namespace BenchSupport
