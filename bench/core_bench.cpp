// Speed of the helpers that report and invoice runs call per row, each
// beside a bare way to the same answers, checked equal before the timing:
// rounding to the cent from the decimal value, a table's rows ordered by one
// column's texts without regard to case, and a typed month/day/year date.
#include "BenchCheckRun.h"
#include "core/MDArray.h"
#include "core/UtilitiesDates.h"
#include "core/UtilitiesNumbers.h"

#include <QDate>
#include <QRandomGenerator>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <vector>

namespace {

// The cent nearest the value's fifteen significant digits, halves up (away
// from zero), worked on the digits of printf's text as a program without
// the helper would.
double bareRound(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", std::fabs(value));
    const char* point = std::strchr(text, '.');
    if (std::strchr(text, 'e'))
        return std::round(value * 100) / 100; // far below a cent, or far above one
    long long cents = std::atoll(text) * 100;
    int digit[3] = {0, 0, 0};
    if (point) {
        for (int d = 0; d < 3 && point[1 + d] >= '0' && point[1 + d] <= '9'; ++d)
            digit[d] = point[1 + d] - '0';
    }
    cents += digit[0] * 10 + digit[1] + (digit[2] >= 5 ? 1 : 0);
    const double rounded = static_cast<double>(cents) / 100;
    return value < 0 ? -rounded : rounded;
}

constexpr double kRoundStep = 0.001;
constexpr int kRoundChecks = 200000;

void BM_QMRound(benchmark::State& state)
{
    double value = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Utilities::QMRound(value));
        value += kRoundStep;
    }
}
BENCHMARK(BM_QMRound)->UseRealTime()->Apply(BenchSupport::Once);

void BM_BareRound(benchmark::State& state)
{
    double value = 0.0;
    for (int i = 0; i < kRoundChecks; ++i, value += kRoundStep) {
        if (bareRound(value) != Utilities::QMRound(value)) {
            state.SkipWithError("The bare rounding differs from the program's.");
            return;
        }
    }
    value = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bareRound(value));
        value += kRoundStep;
    }
}
BENCHMARK(BM_BareRound)->UseRealTime()->Apply(BenchSupport::Once);

// The texts of the sorted column: random whole numbers, as texts.
std::vector<QString> sortTexts(int rows)
{
    QRandomGenerator random(42);
    std::vector<QString> texts;
    texts.reserve(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row)
        texts.push_back(QString::number(random.bounded(100000)));
    return texts;
}

std::unique_ptr<MDArray> sortTable(const std::vector<QString>& texts)
{
    auto table = std::make_unique<MDArray>(static_cast<int>(texts.size()), 2);
    for (int row = 1; row <= static_cast<int>(texts.size()); ++row)
        table->Cell(row, 1, texts[static_cast<size_t>(row - 1)]);
    return table;
}

// The column's texts after a sort, top to bottom.
std::vector<QString> sortedColumn(const MDArray& table, int rows)
{
    std::vector<QString> column;
    for (int row = 1; row <= rows; ++row)
        column.push_back(table.Cell(row, 1));
    return column;
}

// The rows of two columns ordered by the first one's texts: an order of row
// numbers sorted, then the rows copied out in it.
std::vector<std::pair<QString, QString>> bareSort(const std::vector<std::pair<QString, QString>>& rows)
{
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return QString::compare(rows[static_cast<size_t>(a)].first, rows[static_cast<size_t>(b)].first,
                                Qt::CaseInsensitive) < 0;
    });
    std::vector<std::pair<QString, QString>> sorted;
    sorted.reserve(rows.size());
    for (const int row : order)
        sorted.push_back(rows[static_cast<size_t>(row)]);
    return sorted;
}

void BM_SortByColumn(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const std::vector<QString> texts = sortTexts(rows);
    for (auto _ : state) {
        state.PauseTiming();
        const std::unique_ptr<MDArray> table = sortTable(texts);
        state.ResumeTiming();
        table->SortByColN(1, false);
    }
}
BENCHMARK(BM_SortByColumn)->Arg(1000)->Arg(10000)->UseRealTime()->Apply(BenchSupport::Once);

void BM_BareSortByColumn(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const std::vector<QString> texts = sortTexts(rows);
    std::vector<std::pair<QString, QString>> table;
    for (const QString& text : texts)
        table.emplace_back(text, QString());
    // The same order as the table's sort.
    const std::unique_ptr<MDArray> program = sortTable(texts);
    program->SortByColN(1, false);
    const std::vector<QString> expected = sortedColumn(*program, rows);
    std::vector<QString> bare;
    for (const auto& row : bareSort(table))
        bare.push_back(row.first);
    if (bare != expected) {
        state.SkipWithError("The bare sort orders the rows otherwise.");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(bareSort(table).data());
}
BENCHMARK(BM_BareSortByColumn)->Arg(1000)->Arg(10000)->UseRealTime()->Apply(BenchSupport::Once);

void BM_ValidDate(benchmark::State& state)
{
    const Utilities::DateFieldOrder order = Utilities::kMonthDayYear;
    const QDate today(2011, 6, 15);
    QDate date;
    for (auto _ : state)
        benchmark::DoNotOptimize(Utilities::validDate(QStringLiteral("12/31/2010"), date, 0, order, today));
}
BENCHMARK(BM_ValidDate)->UseRealTime()->Apply(BenchSupport::Once);

// A month/day/year text read by Qt's own parser with the one format it
// takes.
void BM_BareValidDate(benchmark::State& state)
{
    QDate program;
    Utilities::validDate(QStringLiteral("12/31/2010"), program, 0, Utilities::kMonthDayYear, QDate(2011, 6, 15));
    if (QDate::fromString(QStringLiteral("12/31/2010"), QStringLiteral("M/d/yyyy")) != program) {
        state.SkipWithError("The bare date differs from the program's.");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(QDate::fromString(QStringLiteral("12/31/2010"), QStringLiteral("M/d/yyyy")));
}
BENCHMARK(BM_BareValidDate)->UseRealTime()->Apply(BenchSupport::Once);

} // namespace
