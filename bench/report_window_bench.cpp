// Opening a project report of 10,000 and 100,000 entries in its window
// (gathering, laying out, rendering the preview's first pages and showing
// page 1) against the same report gathered, laid out and rendered whole
// without a window; and the window's wait for its last page. Compare
// BM_ReportInWindow with BM_ReportWithoutWindow at each size.
#include "BenchApplication.h"
#include "BenchSupport.h"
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

const char kNote[] = "Drafted the reply to opposing counsel's motion";

struct Fixture {
    Fixture()
    {
        BenchSupport::EnsureApplication();
        BenchSupport::MakeDataFile(folder);
        Prefs::BytePrefs(Prefs::kBillingIncrement) = 6;
        Prefs::StringPrefs(Prefs::kReportFontName) = QStringLiteral("DejaVu Sans");
        Prefs::StringPrefs(Prefs::kPageSetup) = QStringLiteral("qm-page-setup;612x792;portrait;36,36,36,36");
        OBDataBase* db = DBOps::DataDB();
        DBOps::VerifyTable(QStringLiteral("UserTable"), db);
        DBOps::VerifyTable(QStringLiteral("ArchiveTable"), db);
        db->Begin();
        BenchSupport::Exec(db, QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type) "
                                              "VALUES (1, 'Research', 'Research', 100, 0), "
                                              "(2, 'Copies', 'Copies', 0, 1)"));
        BenchSupport::Exec(db, QStringLiteral("INSERT INTO UserTable (us_ID, us_Name) VALUES (1, 'Pat Lee')"));
        BenchSupport::AddClientsAndProjects(db, 1, 1);
        db->Commit();
    }

    // Adds entries until the project holds count of them.
    void Hold(int count)
    {
        sqlite3* engine = DBOps::DataDB()->GetEngineDB();
        sqlite3_exec(engine, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(engine, BenchSupport::kBareEntryInsert, -1, &statement, nullptr);
        for (int e = held; e < count; ++e) {
            BenchSupport::BareEntry row;
            row.category = e % 20 == 0 ? 2 : 1;
            row.day = 43830 + e % 365;
            row.job = row.client = row.timekeeper = 1;
            row.note = kNote;
            BenchSupport::InsertBareEntry(engine, statement, row);
        }
        sqlite3_finalize(statement);
        sqlite3_exec(engine, "COMMIT", nullptr, nullptr, nullptr);
        held = std::max(held, count);
    }

    QTemporaryDir folder;
    int held = 0;
};

Fixture& fixture(int entries)
{
    static Fixture f;
    f.Hold(entries);
    return f;
}

// A project report of every entry of the one project, over the grid of a
// project report (date, category, note, hours, rate, net, total).
std::shared_ptr<ReportControl> newReport()
{
    const auto report = modReport::NewReportControl();
    report->RType = ReportType::Project;
    report->IncludeTime = report->IncludeExpenses = true;
    report->IncludeMarked = report->IncludeUnmarked = true;
    report->IncludeInvoicedEntries = report->IncludeInvoices = true;
    report->FirstDate = 1;
    report->LastDate = 100000;
    report->SetJobID(QList<int>{1});
    for (int id : {7, 11, 14, 13, 5, 12, 42}) {
        GridColumnSpec column;
        column.id = id;
        report->Layout().columns.append(column);
    }
    report->PageSetupString = Prefs::StringPrefs(Prefs::kPageSetup);
    report->SetInited(true);
    return report;
}

void BM_ReportWithoutWindow(benchmark::State& state)
{
    (void)fixture(int(state.range(0)));
    ReportPresenter::Install(nullptr);
    int pages = 0;
    BenchSupport::RunMemory memory;
    for (auto _ : state) {
        state.PauseTiming();
        memory.Begin();
        state.ResumeTiming();
        const auto report = newReport();
        report->MakeReport(false, true);
        ReportPage page;
        ReportPageBuild build(page, report->ReportID);
        const QRectF full = PDFReportPrinter::PageLayout(report->PageSetupString).fullRectPoints();
        build.Specs = {int(full.width()), int(full.height())};
        build.Build(report->ShownGroups());
        PDFReportPrinter printer(*report, build.PrintModel());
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
    (void)fixture(int(state.range(0)));
    ReportWindows::Install();
    int pages = 0;
    double lastPage = 0;
    BenchSupport::RunMemory memory;
    for (auto _ : state) {
        state.PauseTiming();
        memory.Begin();
        state.ResumeTiming();
        const auto report = newReport();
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
        window->Controller().FinishPreview();
        lastPage = double(rest.elapsed());
        pages = window->Controller().PDFPageCount();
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
