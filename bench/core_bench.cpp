// Speed of the helpers that report and invoice runs call per row.
#include "core/MDArray.h"
#include "core/UtilitiesDates.h"
#include "core/UtilitiesNumbers.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>

static void BM_QMRound(benchmark::State& state)
{
    double value = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Utilities::QMRound(value));
        value += 0.001;
    }
}
BENCHMARK(BM_QMRound)->UseRealTime();

static void BM_SortByColumn(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        MDArray table(rows, 2);
        QRandomGenerator random(42);
        for (int row = 1; row <= rows; ++row)
            table.Cell(row, 1, QString::number(random.bounded(100000)));
        state.ResumeTiming();
        table.SortByColN(1, false);
    }
}
BENCHMARK(BM_SortByColumn)->Arg(1000)->Arg(10000)->UseRealTime();

static void BM_ValidDate(benchmark::State& state)
{
    const Utilities::DateFieldOrder order = Utilities::kMonthDayYear;
    const QDate today(2011, 6, 15);
    QDate date;
    for (auto _ : state)
        benchmark::DoNotOptimize(Utilities::validDate(QStringLiteral("12/31/2010"), date, 0, order, today));
}
BENCHMARK(BM_ValidDate)->UseRealTime();
