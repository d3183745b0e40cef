// The report of every project in each sort and subtotal choice of the report
// setup, at 10,000, 100,000 and 1,000,000 entries, on two shapes of file (a
// firm's 200 clients of 5 projects each, 20 timekeepers, six billing
// categories and notes that differ entry by entry; and every entry in one
// project): page 1 in the report's window (the report made to page 1
// painted on the screen) and then End (the last page on show, end_ms, as
// report_lastpage_bench times it; the pages about it drawn too,
// end_about_ms; its memory, end_run_peak_MB), and the window closed with
// its report let go (close_ms, what the window's thread is held for; what
// goes behind it has gone before the next run). Beside it the bare
// engine doing the same grouping and subtotals (BM_SortedBare): page 1 as
// one statement of the report's rows in its order drawn until the page is
// full, and End as one grouped count-and-sum pass over every group the
// report subtotals (each sub-sort value of each project), the pages counted
// from it, and the last group's last page-full of rows read and drawn.
// The data file lies in QM_BENCH_DIR, or under the build folder: on a disk,
// never in a file system held in memory.
#include "BenchApplication.h"
#include "BenchSupport.h"
#include "ProjectReportData.h"
#include "core/LetGoBehind.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/engine/modReport.h"
#include "reports/output/PDFCanvas.h"
#include "reports/output/PreviewNavigator.h"
#include "reports/window/ReportOutput.h"
#include "reports/window/ReportWin.h"
#include "reports/window/ReportWinController.h"
#include "reports/window/ReportWindows.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

using ProjectReportData::Shape;

// The time categories (id, name, rate) and the expense ones after them.
struct Category {
    int id;
    const char* name;
    double rate;
    int type;
};
constexpr Category kCategories[] = {
    {1, "Research", 100, 0}, {2, "Drafting", 150, 0}, {3, "Court Appearance", 220, 0},
    {4, "Travel", 80, 0},    {5, "Copies", 0, 1},     {6, "Filing Fees", 0, 1},
};

// The words a note is made of, so that each entry's differs.
constexpr const char* kVerbs[] = {"Drafted", "Reviewed", "Revised", "Discussed", "Prepared", "Filed", "Researched"};
constexpr const char* kThings[] = {"the reply to opposing counsel's motion", "deposition outline",
                                   "settlement terms with the client", "discovery requests", "the lease schedule",
                                   "exhibits for the hearing", "case law on the limitation period"};

// A scrambled number of the entry: its day and its other values spread as
// a firm's do rather than in turn.
unsigned scrambled(unsigned e)
{
    e ^= e >> 16;
    e *= 0x7feb352dU;
    e ^= e >> 15;
    e *= 0x846ca68bU;
    e ^= e >> 16;
    return e;
}

// The shape's data file, grown to the entries asked: each entry on a day of
// a year, in one of the six categories (about one in eight an expense), of
// one of the timekeepers, with a note of its own.
struct SortedDataFile {
    explicit SortedDataFile(Shape fileShape)
        : shape(fileShape)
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
        for (const Category& category : kCategories)
            BenchSupport::Exec(db, QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type) "
                                                  "VALUES (?, ?, ?, ?, ?)"),
                               {category.id, QString::fromLatin1(category.name), QString::fromLatin1(category.name),
                                category.rate, category.type});
        for (int u = 1; u <= ProjectReportData::kFirmTimekeepers; ++u)
            BenchSupport::Exec(db, QStringLiteral("INSERT INTO UserTable (us_ID, us_Name) VALUES (?, ?)"),
                               {u, QStringLiteral("Timekeeper %1").arg(u)});
        if (shape == Shape::Firm)
            BenchSupport::AddClientsAndProjects(db, ProjectReportData::kFirmClients, ProjectReportData::kFirmProjects);
        else
            BenchSupport::AddClientsAndProjects(db, 1, 1);
        db->Commit();
    }

    void Hold(int count)
    {
        if (count <= held)
            return;
        const int projects = ProjectReportData::projectsOf(shape);
        BenchSupport::AppendBareEntries(held, count, [&](int e, BenchSupport::BareEntry& row) {
            const unsigned mix = scrambled(unsigned(e));
            const Category& category = e % 8 == 0 ? kCategories[4 + (mix >> 3) % 2] : kCategories[(mix >> 5) % 4];
            row.category = category.id;
            row.type = category.type;
            row.initialID = e + 1;
            row.day = 43830 + int(mix % 365);
            row.job = e % projects + 1;
            row.client = (row.job - 1) % (shape == Shape::Firm ? ProjectReportData::kFirmClients : 1) + 1;
            row.timekeeper = int((mix >> 9) % ProjectReportData::kFirmTimekeepers) + 1;
            row.rate = category.rate;
            row.hours = category.type == 0 ? 0.1 * double(1 + (mix >> 12) % 40) : 0;
            row.charges = category.type == 0 ? row.hours * row.rate : double(100 + (mix >> 14) % 9000) / 100.0;
            row.note = QByteArray(kVerbs[(mix >> 17) % 7]) + ' ' + kThings[(mix >> 20) % 7] + " (" +
                       QByteArray::number(e % 997) + ")";
        });
        held = count;
    }

    Shape shape;
    BenchSupport::RunFolder folder;
    // The lists kept open as the program keeps them: a report looks its
    // clients' details up there.
    QMDFiles lists;
    int held = 0;
};

SortedDataFile& sortedDataFile(int entries, Shape shape)
{
    static std::unique_ptr<SortedDataFile> file;
    if (!file || file->shape != shape || file->held > entries) {
        file.reset();
        file = std::make_unique<SortedDataFile>(shape);
    }
    file->Hold(entries);
    return *file;
}

// The sorts and subtotals a clerk picks for a report of every project, in
// the order the report's setup offers them, each with the bare engine's
// same grouping: the column each project's rows are subtotalled by (none
// for a plain project group), the report's order of the rows within a
// project, and that order turned about.
struct SortChoice {
    const char* label;
    const char* subSort;
    bool subtotals;
    bool timeExpense;
    const char* groupedBy;
    const char* order;
    const char* reversed;
};
constexpr SortChoice kSortChoices[] = {
    {"by date", "", false, false, "", "d.de_EntryDate, d.de_ID", "d.de_EntryDate DESC, d.de_ID DESC"},
    {"by billing category", "Billing Category", false, false, "", "d.de_EntryDate, d.de_ID",
     "d.de_EntryDate DESC, d.de_ID DESC"},
    {"by billing category, subtotals", "Billing Category", true, false, "d.de_Category",
     "d.de_Category, d.de_EntryDate, d.de_ID", "d.de_Category DESC, d.de_EntryDate DESC, d.de_ID DESC"},
    {"by date, subtotals", "Date", true, false, "d.de_EntryDate", "d.de_EntryDate, d.de_ID",
     "d.de_EntryDate DESC, d.de_ID DESC"},
    {"by timekeeper", "Timekeeper", false, false, "", "d.de_EntryDate, d.de_ID", "d.de_EntryDate DESC, d.de_ID DESC"},
    {"by timekeeper, subtotals", "Timekeeper", true, false, "d.de_Timekeeper",
     "d.de_Timekeeper, d.de_EntryDate, d.de_ID", "d.de_Timekeeper DESC, d.de_EntryDate DESC, d.de_ID DESC"},
    {"expenses first", "Show Expense entries first", false, false, "", "d.de_Type DESC, d.de_EntryDate, d.de_ID",
     "d.de_Type, d.de_EntryDate DESC, d.de_ID DESC"},
    {"expenses first, time and expense subtotals", "Show Expense entries first", false, true, "d.de_Type",
     "d.de_Type DESC, d.de_EntryDate, d.de_ID", "d.de_Type, d.de_EntryDate DESC, d.de_ID DESC"},
    {"time first", "Show Time entries first", false, false, "", "d.de_Type, d.de_EntryDate, d.de_ID",
     "d.de_Type DESC, d.de_EntryDate DESC, d.de_ID DESC"},
    {"time first, time and expense subtotals", "Show Time entries first", false, true, "d.de_Type",
     "d.de_Type, d.de_EntryDate, d.de_ID", "d.de_Type DESC, d.de_EntryDate DESC, d.de_ID DESC"},
};

std::string labelOf(Shape shape, const SortChoice& choice)
{
    return std::string(ProjectReportData::nameOf(shape)) + ", " + choice.label;
}

std::shared_ptr<ReportControl> newSortedReport(Shape shape, const SortChoice& choice)
{
    const auto report = ProjectReportData::newProjectReport(shape);
    report->SubSortCol = QString::fromLatin1(choice.subSort);
    report->SubtotalOnSubsort = choice.subtotals;
    report->ShowTimeExpenseSubtotals = choice.timeExpense;
    return report;
}

// Waits until the last page is on show, painted as the screen shows it
// (the time on clock then in shownMs), and then until nothing is still
// drawn of the pages about it; false after ten minutes.
bool pressEnd(ReportWin& window, const QElapsedTimer& clock, double& shownMs)
{
    window.Navigator().LastPage();
    ReportOutput& output = window.Controller().Output();
    const PreviewNavigator& navigator = window.Navigator();
    const bool shown = BenchSupport::WaitUntil([&] {
        return (output.PreviewComplete() || output.PagesAboutPending()) && navigator.WaitingPage() == 0
               && navigator.CurrentPage() == navigator.PageCount();
    });
    if (!shown)
        return false;
    window.PreviewCanvas().repaint();
    shownMs = double(clock.nsecsElapsed()) / 1e6;
    return BenchSupport::WaitUntil([&] { return output.PreviewComplete(); });
}

// Page 1 of the report in its window (the iteration's time), then End
// (end_ms: the last page on show; end_about_ms: the pages about it drawn
// too; what it adds to the memory by then, end_run_peak_MB).
void BM_SortedInWindow(benchmark::State& state)
{
    const Shape shape = state.range(1) == 1 ? Shape::Firm : Shape::OneProject;
    const SortChoice& choice = kSortChoices[state.range(2)];
    (void)sortedDataFile(int(state.range(0)), shape);
    state.SetLabel(labelOf(shape, choice));
    ReportWindows::Install();
    int pages = 0;
    std::vector<double> ends;
    std::vector<double> abouts;
    std::vector<double> closes;
    BenchSupport::RunMemory first;
    BenchSupport::RunMemory end;
    // A process's first window also brings the program's code and fonts
    // into memory from their files: one page 1 goes uncounted first, as the
    // side-by-side runs do.
    {
        auto report = newSortedReport(shape, choice);
        report->MakeReport(false, true);
        if (ReportWin* window = ReportWindows::RptWin(report->RWin())) {
            (void)BenchSupport::PaintedOnScreen(&window->PreviewCanvas());
            window->Controller().MakeClean();
            (void)BenchSupport::CloseWindow(window);
        }
    }
    // Timed by hand: page 1 from the press to its paint, nothing of
    // setting the report up or of closing it and letting it go.
    for (auto _ : state) {
        auto report = newSortedReport(shape, choice);
        first.Begin();
        QElapsedTimer pageOne;
        pageOne.start();
        report->MakeReport(false, true);
        ReportWin* window = ReportWindows::RptWin(report->RWin());
        if (!window) {
            state.SkipWithError("The report window did not open.");
            break;
        }
        const bool painted = BenchSupport::PaintedOnScreen(&window->PreviewCanvas());
        state.SetIterationTime(double(pageOne.nsecsElapsed()) / 1e9);
        first.End();
        if (!painted) {
            state.SkipWithError("The report window did not paint page 1.");
            BenchSupport::CloseWindow(window);
            break;
        }
        end.Begin();
        QElapsedTimer clock;
        clock.start();
        double shownMs = 0;
        const bool last = pressEnd(*window, clock, shownMs);
        abouts.push_back(double(clock.nsecsElapsed()) / 1e6);
        ends.push_back(shownMs);
        end.End();
        pages = window->Controller().Output().PDFPageCount();
        const bool onLast = last && window->Navigator().CurrentPage() == pages;
        window->Controller().MakeClean();
        // The window closed and its report let go, as the clerk waits for
        // the window to go.
        QElapsedTimer shut;
        shut.start();
        const bool gone = BenchSupport::CloseWindow(window);
        report.reset();
        closes.push_back(double(shut.nsecsElapsed()) / 1e6);
        // The next run starts once the groups let go behind have gone.
        LetGoBehind::Wait();
        if (!onLast) {
            state.SkipWithError("The last page did not show.");
            break;
        }
        if (!gone) {
            state.SkipWithError("The report window did not go.");
            break;
        }
    }
    ReportPresenter::Install(nullptr);
    modReport::SetWindowCloser(nullptr);
    first.Report(state);
    state.counters["end_ms"] = BenchSupport::MedianOf(ends);
    state.counters["end_about_ms"] = BenchSupport::MedianOf(abouts);
    state.counters["end_run_peak_MB"] = end.RiseMB();
    state.counters["close_ms"] = BenchSupport::MedianOf(closes);
    state.counters["pages"] = pages;
}

// The bare engine's page 1 and End of the same report.
class BareSorted {
public:
    BareSorted(const ProjectReportData::BareSide& bare, Shape shape, const SortChoice& choice)
        : m_bare(bare), m_grouped(*choice.groupedBy != 0)
    {
        sqlite3* const engine = bare.connection.get();
        const QByteArray columns = "SELECT d.de_EntryDate, b.bc_Name, d.de_Note, d.de_Hours, d.de_BillingRate, "
                                   "d.de_Charges, d.de_EntryTotal, d.de_Type FROM DataEntryTable d LEFT JOIN "
                                   "BillCatTable b ON d.de_Category = b.bc_ID ";
        const QByteArray range = "d.de_EntryDate BETWEEN 1 AND 100000";
        m_first = BenchSupport::BarePrepare(
            engine, QByteArray(columns + "WHERE d.de_JobID BETWEEN 1 AND ? AND " + range + " ORDER BY d.de_JobID, "
                               + choice.order)
                        .constData());
        sqlite3_bind_int(m_first, 1, ProjectReportData::projectsOf(shape));
        const QByteArray key = m_grouped ? QByteArray(", ") + choice.groupedBy : QByteArray();
        m_groups = BenchSupport::BarePrepare(
            engine, QByteArray("SELECT d.de_JobID" + (m_grouped ? key : QByteArray(", 0")) + ", COUNT(*), SUM(CASE "
                               "WHEN d.de_Type = 0 THEN d.de_Hours END), SUM(d.de_Charges), SUM(d.de_EntryTotal) FROM "
                               "DataEntryTable d WHERE d.de_JobID BETWEEN 1 AND ? AND " + range + " GROUP BY "
                               "d.de_JobID" + key + " ORDER BY d.de_JobID" + key)
                        .constData());
        sqlite3_bind_int(m_groups, 1, ProjectReportData::projectsOf(shape));
        m_last = BenchSupport::BarePrepare(
            engine, QByteArray(columns + "WHERE d.de_JobID = ? AND " + (m_grouped ? choice.groupedBy : "0")
                               + " = ? AND " + range + " ORDER BY " + choice.reversed + " LIMIT ?")
                        .constData());
        m_perPage = std::max(1, (bare.road.bottom - bare.road.top) / (bare.road.lineHeight + bare.road.gap));
    }
    ~BareSorted()
    {
        sqlite3_finalize(m_first);
        sqlite3_finalize(m_groups);
        sqlite3_finalize(m_last);
    }
    BareSorted(const BareSorted&) = delete;
    BareSorted& operator=(const BareSorted&) = delete;

    // Page 1: the report's first rows drawn until the page is full.
    int FirstPage()
    {
        QImage image = ProjectReportData::newPageImage();
        QPainter painter(&image);
        const auto none = [] { return false; };
        return ProjectReportData::drawBareRows(painter, image, m_bare.road, m_first, m_bare.cents, none).rows;
    }

    // End: every group counted and summed, a heading and a subtotal line
    // each beside its rows (and each project's), the pages counted, and the
    // last group's last page-full drawn.
    struct End {
        long long rows = 0;
        long long pages = 0;
        int drawn = 0;
    };
    End LastPage()
    {
        End end;
        int lastProject = 0;
        int project = 0;
        long long lastKey = 0;
        long long lines = 0;
        long long cents = 0;
        double hours = 0;
        sqlite3_reset(m_groups);
        while (sqlite3_step(m_groups) == SQLITE_ROW) {
            project = sqlite3_column_int(m_groups, 0);
            if (project != lastProject)
                lines += 2;
            lastProject = project;
            lastKey = sqlite3_column_int64(m_groups, 1);
            const long long rows = sqlite3_column_int64(m_groups, 2);
            end.rows += rows;
            lines += rows + (m_grouped ? 2 : 0);
            hours += sqlite3_column_double(m_groups, 3);
            cents += std::llround(sqlite3_column_double(m_groups, 5) * 100);
        }
        benchmark::DoNotOptimize(hours);
        benchmark::DoNotOptimize(cents);
        end.pages = (lines + m_perPage - 1) / m_perPage;
        sqlite3_reset(m_last);
        sqlite3_bind_int(m_last, 1, lastProject);
        sqlite3_bind_int64(m_last, 2, lastKey);
        sqlite3_bind_int(m_last, 3, m_perPage);
        QImage image = ProjectReportData::newPageImage();
        QPainter painter(&image);
        const auto none = [] { return false; };
        end.drawn = ProjectReportData::drawBareRows(painter, image, m_bare.road, m_last, m_bare.cents, none).rows;
        return end;
    }

private:
    const ProjectReportData::BareSide& m_bare;
    bool m_grouped = false;
    sqlite3_stmt* m_first = nullptr;
    sqlite3_stmt* m_groups = nullptr;
    sqlite3_stmt* m_last = nullptr;
    int m_perPage = 1;
};

// The bare side's page 1 (the iteration's time) and End (end_ms; its
// memory end_run_peak_MB).
void BM_SortedBare(benchmark::State& state)
{
    const Shape shape = state.range(1) == 1 ? Shape::Firm : Shape::OneProject;
    const SortChoice& choice = kSortChoices[state.range(2)];
    (void)sortedDataFile(int(state.range(0)), shape);
    state.SetLabel(labelOf(shape, choice));
    ReportPresenter::Install(nullptr);
    ProjectReportData::BareSide bare;
    bare.road = ProjectReportData::roadPage(ProjectReportData::newPageImage(), shape);
    if (bare.road.columns.size() != 7) {
        state.SkipWithError("The report's page has not the seven columns of the bare side.");
        return;
    }
    bare.cents = Prefs::BoolPrefs(Prefs::kShowCents);
    BareSorted sorted(bare, shape, choice);
    BenchSupport::RunMemory first;
    BenchSupport::RunMemory end;
    std::vector<double> ends;
    int firstRows = 0;
    BareSorted::End last;
    for (auto _ : state) {
        state.PauseTiming();
        first.Begin();
        state.ResumeTiming();
        firstRows = sorted.FirstPage();
        state.PauseTiming();
        first.End();
        ends.push_back(BenchSupport::TimedRun(end, [&] { last = sorted.LastPage(); }));
        state.ResumeTiming();
    }
    if (firstRows < 1 || last.drawn < 1 || last.rows != state.range(0))
        state.SkipWithError("The bare side drew no rows or did not count every row.");
    first.Report(state);
    state.counters["end_ms"] = BenchSupport::MedianOf(ends);
    state.counters["end_run_peak_MB"] = end.RiseMB();
    state.counters["pages"] = double(last.pages);
}

} // namespace

// Each shape size by size (a file of another shape is made anew), the bare
// side first at each size, every choice of each.
#define QM_SORTED(entries, shape, runs)                                                                                \
    BENCHMARK(BM_SortedBare)->ArgsProduct({{entries}, {shape}, benchmark::CreateDenseRange(0, 9, 1)})                  \
        ->Unit(benchmark::kMillisecond)->Iterations(runs)->UseRealTime()->Apply(BenchSupport::Once);                   \
    BENCHMARK(BM_SortedInWindow)->ArgsProduct({{entries}, {shape}, benchmark::CreateDenseRange(0, 9, 1)})              \
        ->Unit(benchmark::kMillisecond)->Iterations(runs)->UseManualTime()->Apply(BenchSupport::Once)
QM_SORTED(10000, 1, 3);
QM_SORTED(100000, 1, 3);
QM_SORTED(1000000, 1, 1);
QM_SORTED(10000, 0, 3);
QM_SORTED(100000, 0, 3);
QM_SORTED(1000000, 0, 1);
