// Opening a project report of 10,000, 100,000 and 1,000,000 entries in its window
// (gathering, laying out, rendering the preview's first pages and showing
// page 1) against the same report gathered, laid out and rendered whole
// without a window; and the window's wait for its last page. Compare
// BM_ReportInWindow with BM_ReportWithoutWindow at each size.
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
#include "reports/output/PDFReportPrinter.h"
#include "reports/output/PrintModelBuilder.h"
#include "reports/window/ReportPageBuild.h"
#include "reports/window/ReportWin.h"
#include "reports/window/ReportWindows.h"
#include "reports/window/items/ReportPage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

void BM_ReportWithoutWindow(benchmark::State& state)
{
    (void)ProjectReportData::dataFile(int(state.range(0)));
    ReportPresenter::Install(nullptr);
    int pages = 0;
    BenchSupport::RunMemory memory;
    for (auto _ : state) {
        state.PauseTiming();
        memory.Begin();
        state.ResumeTiming();
        const auto report = ProjectReportData::newProjectReport();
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

void BM_ReportInWindow(benchmark::State& state)
{
    (void)ProjectReportData::dataFile(int(state.range(0)));
    ReportWindows::Install();
    int pages = 0;
    double lastPage = 0;
    BenchSupport::RunMemory memory;
    for (auto _ : state) {
        state.PauseTiming();
        memory.Begin();
        state.ResumeTiming();
        const auto report = ProjectReportData::newProjectReport();
        report->MakeReport(false, true);
        ReportWin* window = ReportWindows::RptWin(report->RWin());
        if (!window) {
            state.SkipWithError("The report window did not open.");
            break;
        }
        // The first page on show.
        window->repaint();
        // The wait for the last page, outside the time to page 1.
        state.PauseTiming();
        QElapsedTimer rest;
        rest.start();
        window->Controller().Output().FinishPreview();
        lastPage = double(rest.elapsed());
        pages = window->Controller().Output().PDFPageCount();
        memory.End();
        state.ResumeTiming();
        window->close();
        QApplication::processEvents();
    }
    ReportPresenter::Install(nullptr);
    modReport::SetWindowCloser(nullptr);
    memory.Report(state);
    state.counters["pages"] = pages;
    state.counters["rest_ms"] = lastPage;
}

} // namespace

BENCHMARK(BM_ReportWithoutWindow)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ReportInWindow)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ReportWithoutWindow)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ReportInWindow)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
// A firm's ten years in one project: page 1 on show as soon as at 10,000.
BENCHMARK(BM_ReportWithoutWindow)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ReportInWindow)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
