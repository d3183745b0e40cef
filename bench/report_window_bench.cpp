// Opening a project report of 10,000, 100,000 and 1,000,000 entries in its window
// (gathering, laying out, rendering page 1 into the preview and painting
// it in the window as the screen shows it), on two shapes of file: every entry in one project, and a firm's
// 1,000 projects (200 clients, 20 timekeepers, about 1,000 entries a project
// at 1,000,000) reported on all at once. Beside it: the bare engine's first
// page-full of the same rows, read in the report's order and drawn as read
// onto a page-sized image (BM_BareFirstPage: the goal for page 1), and the
// same report gathered, laid out and rendered whole without a window; and
// the window's wait for its last page, and the time to close the window
// after its last page and right after page 1. Compare BM_ReportInWindow with
// BM_BareFirstPage, time and run_peak_MB, at each size and shape.
#include "BenchApplication.h"
#include "BenchSupport.h"
#include "ProjectReportData.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportGridSet.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/engine/modReport.h"
#include "reports/output/PDFCanvas.h"
#include "reports/output/PDFReportPrinter.h"
#include "reports/output/PrintModelBuilder.h"
#include "reports/window/ReportPageBuild.h"
#include "reports/window/ReportWin.h"
#include "reports/window/ReportWindows.h"
#include "reports/window/items/ReportPage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <optional>
#include <sqlite3.h>

namespace {

using ProjectReportData::Shape;

void BM_ReportWithoutWindow(benchmark::State& state)
{
    const Shape shape = ProjectReportData::shapeOf(state);
    (void)ProjectReportData::dataFile(int(state.range(0)), shape);
    ReportPresenter::Install(nullptr);
    int pages = 0;
    BenchSupport::RunMemory memory;
    for (auto _ : state) {
        state.PauseTiming();
        memory.Begin();
        state.ResumeTiming();
        const auto report = ProjectReportData::newProjectReport(shape);
        report->MakeReport(false, true);
        PDFReportPrinter printer(*report, ProjectReportData::laidOutModel(*report));
        const QString file = printer.PrintDoc();
        pages = printer.PagesDrawn();
        state.PauseTiming();
        memory.End();
        state.ResumeTiming();
        QFile::remove(file);
        modReport::RemoveReportDictEntry(report->ReportID);
    }
    memory.Report(state);
    state.counters["pages"] = pages;
}

// The report of the shape made in its window, until page 1 is painted on
// the screen (the program's event loop run meanwhile); nothing when the
// window did not open or show page 1 (the run is then skipped).
ReportWin* openWithFirstPage(benchmark::State& state, Shape shape)
{
    const auto report = ProjectReportData::newProjectReport(shape);
    report->MakeReport(false, true);
    ReportWin* window = ReportWindows::RptWin(report->RWin());
    if (!window) {
        state.SkipWithError("The report window did not open.");
        return nullptr;
    }
    if (!BenchSupport::PaintedOnScreen(&window->PreviewCanvas())) {
        state.SkipWithError("The report window did not paint page 1.");
        BenchSupport::CloseWindow(window);
        return nullptr;
    }
    return window;
}

void BM_ReportInWindow(benchmark::State& state)
{
    const Shape shape = ProjectReportData::shapeOf(state);
    (void)ProjectReportData::dataFile(int(state.range(0)), shape);
    ReportWindows::Install();
    int pages = 0;
    double lastPage = 0;
    double closing = 0;
    double previewMB = 0;
    BenchSupport::RunMemory memory;
    for (auto _ : state) {
        state.PauseTiming();
        memory.Begin();
        state.ResumeTiming();
        ReportWin* window = openWithFirstPage(state, shape);
        if (!window)
            break;
        // The wait for the last page, outside the time to page 1.
        state.PauseTiming();
        QElapsedTimer rest;
        rest.start();
        window->Controller().Output().FinishPreview();
        lastPage = double(rest.elapsed());
        pages = window->Controller().Output().PDFPageCount();
        previewMB = double(QFileInfo(window->Controller().Output().PDFPreviewFile()).size()) / (1024.0 * 1024.0);
        memory.End();
        // The window closed after its last page, timed apart too.
        QElapsedTimer shut;
        shut.start();
        const bool gone = BenchSupport::CloseWindow(window);
        closing = double(shut.elapsed());
        state.ResumeTiming();
        if (!gone) {
            state.SkipWithError("The report window did not go.");
            break;
        }
    }
    ReportPresenter::Install(nullptr);
    modReport::SetWindowCloser(nullptr);
    memory.Report(state);
    state.counters["pages"] = pages;
    state.counters["rest_ms"] = lastPage;
    state.counters["close_ms"] = closing;
    state.counters["preview_file_MB"] = previewMB;
}

// Closing the window right after page 1 shows, while the rest of the
// preview is still rendered and the totals still summed behind it: the
// time from the close to the window gone.
void BM_CloseAfterFirstPage(benchmark::State& state)
{
    const Shape shape = ProjectReportData::shapeOf(state);
    (void)ProjectReportData::dataFile(int(state.range(0)), shape);
    ReportWindows::Install();
    for (auto _ : state) {
        state.PauseTiming();
        ReportWin* window = openWithFirstPage(state, shape);
        if (!window)
            break;
        state.ResumeTiming();
        if (!BenchSupport::CloseWindow(window)) {
            state.SkipWithError("The report window did not go.");
            break;
        }
    }
    ReportPresenter::Install(nullptr);
    modReport::SetWindowCloser(nullptr);
}

// The bare engine's page 1: the report's rows read in its order through
// one statement and drawn as they are read, in the report's columns, onto an
// image of the page, until the page is full.
void BM_BareFirstPage(benchmark::State& state)
{
    const bool byDate = state.range(2) == 1;
    const Shape shape = ProjectReportData::shapeOf(state);
    const std::unique_ptr<ProjectReportData::BareSide> bare = ProjectReportData::bareSide(state, shape);
    if (!bare)
        return;
    sqlite3_stmt* statement = ProjectReportData::bareRowsStatement(bare->connection.get(), shape, byDate);
    int rows = 0;
    BenchSupport::RunMemory memory;
    // Each run draws on a new page, as the report's window draws its page 1
    // on one (the statement, like the program's, is prepared once).
    BenchSupport::MeasuredRuns(state, memory, [] {}, [&] {
        QImage image = ProjectReportData::newPageImage();
        QPainter painter(&image);
        const auto none = [] { return false; };
        rows = ProjectReportData::drawBareRows(painter, image, bare->road, statement, bare->cents, none).rows;
    });
    sqlite3_finalize(statement);
    if (rows < 1)
        state.SkipWithError("The bare side drew no rows.");
    state.counters["rows"] = rows;
    if (byDate)
        state.SetLabel(std::string(ProjectReportData::nameOf(shape)) + ", read through the entry date's index");
}

// Page 1 in its window and the bare first page side by side, run by run
// (BenchSupport::SideBySide). The bare page of one project is read through
// the entry date's index. The run peaks are each side's most.
void BM_FirstPageSideBySide(benchmark::State& state)
{
    const Shape shape = ProjectReportData::shapeOf(state);
    const std::unique_ptr<ProjectReportData::BareSide> bare = ProjectReportData::bareSide(state, shape);
    if (!bare)
        return;
    ReportWindows::Install();
    sqlite3_stmt* statement =
        ProjectReportData::bareRowsStatement(bare->connection.get(), shape, shape == Shape::OneProject);
    BenchSupport::SideBySide sides;
    int rows = 0;
    for (auto _ : state) {
        const auto drawBare = [&] {
            return BenchSupport::TimedRun(sides.BareMemory(), [&] {
                QImage image = ProjectReportData::newPageImage();
                QPainter painter(&image);
                const auto none = [] { return false; };
                rows = ProjectReportData::drawBareRows(painter, image, bare->road, statement, bare->cents, none).rows;
            });
        };
        const auto openWindow = [&]() -> std::optional<double> {
            ReportWin* window = nullptr;
            const double windowMs =
                BenchSupport::TimedRun(sides.WindowMemory(), [&] { window = openWithFirstPage(state, shape); });
            if (!window)
                return std::nullopt;
            // The window goes before the bare page is drawn, its work behind
            // page 1 with it.
            if (!BenchSupport::CloseWindow(window)) {
                state.SkipWithError("The report window did not go.");
                return std::nullopt;
            }
            return windowMs;
        };
        if (!sides.Run(state, openWindow, drawBare))
            break;
    }
    sqlite3_finalize(statement);
    ReportPresenter::Install(nullptr);
    modReport::SetWindowCloser(nullptr);
    if (rows < 1)
        state.SkipWithError("The bare side drew no rows.");
    sides.Report(state);
    state.SetLabel(ProjectReportData::nameOf(shape));
}

// The bare sides of a size and shape: the rows read through the statement's
// own choice of index, and for one project also through the entry date's
// index, as the report reads a project that is most of the file (the goal
// for page 1 of one big project).
template <int Entries, int ShapeNumber>
void BareSides(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Args({Entries, ShapeNumber, 0});
    if (ShapeNumber == int(Shape::OneProject))
        benchmark->Args({Entries, ShapeNumber, 1});
}

} // namespace

// Each shape size by size (a file of another shape is made anew). At
// 1,000,000 entries page 1 should still be on show as soon as at 10,000.
#define QM_OPEN_REPORT(shape)                                                                                          \
    BENCHMARK(BM_BareFirstPage)->Apply(BareSides<10000, shape>)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::FullRunMinTime<10>)->UseRealTime()->Apply(BenchSupport::Once);     \
    BENCHMARK(BM_ReportWithoutWindow)->Args({10000, shape})->Unit(benchmark::kMillisecond)->Apply(BenchSupport::FullRunMinTime<20>)->UseRealTime()->Apply(BenchSupport::Once); \
    BENCHMARK(BM_ReportInWindow)->Args({10000, shape})->Unit(benchmark::kMillisecond)->Apply(BenchSupport::FullRunMinTime<20>)->UseRealTime()->Apply(BenchSupport::Once);    \
    BENCHMARK(BM_BareFirstPage)->Apply(BareSides<100000, shape>)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime()->Apply(BenchSupport::Once);   \
    BENCHMARK(BM_ReportWithoutWindow)->Args({100000, shape})->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once); \
    BENCHMARK(BM_ReportInWindow)->Args({100000, shape})->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once);  \
    BENCHMARK(BM_CloseAfterFirstPage)->Args({100000, shape})->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once); \
    BENCHMARK(BM_BareFirstPage)->Apply(BareSides<1000000, shape>)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once);  \
    BENCHMARK(BM_ReportWithoutWindow)->Args({1000000, shape})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime()->Apply(BenchSupport::Once); \
    BENCHMARK(BM_ReportInWindow)->Args({1000000, shape})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime()->Apply(BenchSupport::Once); \
    BENCHMARK(BM_CloseAfterFirstPage)->Args({1000000, shape})->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once)
QM_OPEN_REPORT(0);
QM_OPEN_REPORT(1);

// Page 1 and the bare page side by side, on both shapes at each size.
BENCHMARK(BM_FirstPageSideBySide)
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(11)
    ->UseManualTime()
    ->Apply(BenchSupport::Once);

