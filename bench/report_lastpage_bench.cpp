// Paging to the last page of a project report of 10,000, 100,000 and
// 1,000,000 entries in its window, on two shapes of file (every entry in one
// project, and a firm's 1,000 projects of 200 clients), with the report's
// default columns or with its notes column wrapped: the wait from End,
// pressed as soon as page 1 shows, to the last page on show, and then the
// wait for a page halfway (middle_ms). The entries' notes vary as a firm's
// do (ProjectReportData::noteOf), so a wrapped report measures each of its
// own. Beside it the bare engine's reader of the same last page
// (BM_BareLastPage): with the default columns one grouped count-and-sum
// pass over the report's rows, then the last page's rows read through the
// date order and drawn onto a page-sized image; with the notes wrapped every
// row read in the report's order and its note broken into the note column's
// lines to find where the pages end, then the last page's rows drawn with
// their notes on their lines. Compare BM_LastPageInWindow with
// BM_BareLastPage, time and run_peak_MB, at each size and shape; or take
// BM_LastPageSideBySide, which runs the two in turn, run after run. The
// window's run peak is its most from the report made to the last page on
// show and the pages about it drawn in BM_LastPageSideBySide, and from End
// pressed to then in BM_LastPageInWindow.
#include "BenchApplication.h"
#include "BenchSupport.h"
#include "ProjectReportData.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/engine/modReport.h"
#include "reports/output/PDFCanvas.h"
#include "reports/output/PreviewNavigator.h"
#include "reports/window/ReportOutput.h"
#include "reports/window/ReportWin.h"
#include "reports/window/ReportWinController.h"
#include "reports/window/ReportWindows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <benchmark/benchmark.h>
#include <memory>
#include <optional>
#include <vector>
#include <sqlite3.h>

namespace {

using ProjectReportData::Shape;

// The report of the shape in its window, page 1 on show (painted on the
// screen, the program's event loop run until then: the clerk turns the
// page once page 1 is there), its notes wrapped when asked; null (the run
// skipped) when the window did not open or show page 1.
ReportWin* openReport(benchmark::State& state, Shape shape, bool wrapped)
{
    const auto report = ProjectReportData::newProjectReport(shape);
    for (GridColumnSpec& column : report->Layout().columns)
        if (column.id == 14)
            column.wrap = wrapped ? 1 : 0;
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

// Waits until the page is on show with nothing still drawn for it, the
// pages about it perhaps still drawn behind it (-1: the last page); false
// after ten minutes.
bool waitForPage(ReportWin& window, int page)
{
    ReportOutput& output = window.Controller().Output();
    const PreviewNavigator& navigator = window.Navigator();
    const auto shown = [&] {
        const int current = navigator.CurrentPage();
        return (output.PreviewComplete() || output.PagesAboutPending()) && navigator.WaitingPage() == 0
               && current == (page > 0 ? page : navigator.PageCount());
    };
    return BenchSupport::WaitUntil(shown);
}

// End pressed, and the last page on show painted as the screen shows it;
// false when it did not show.
bool pressEnd(ReportWin& window)
{
    window.Navigator().LastPage();
    if (!waitForPage(window, -1))
        return false;
    // Painted on the window's own backing store, as the screen shows it (a
    // grab would paint a picture of the whole window besides).
    window.PreviewCanvas().repaint();
    return true;
}

// Waits until nothing of the preview is still drawn; false after ten
// minutes.
bool waitForPreview(ReportWin& window)
{
    return BenchSupport::WaitUntil([&] { return window.Controller().Output().PreviewComplete(); });
}

void BM_LastPageInWindow(benchmark::State& state)
{
    const Shape shape = ProjectReportData::shapeOf(state);
    const bool wrapped = state.range(2) == 1;
    state.SetLabel(QStringLiteral("%1%2")
                       .arg(QString::fromLatin1(ProjectReportData::nameOf(shape)),
                            wrapped ? QStringLiteral(", notes wrapped") : QString())
                       .toStdString());
    (void)ProjectReportData::dataFile(int(state.range(0)), shape);
    ReportWindows::Install();
    int pages = 0;
    double middle = 0;
    double previewMB = 0;
    BenchSupport::RunMemory memory;
    // A process's first window also brings the program's code and fonts
    // into memory from their files: one run goes uncounted first, as the
    // side-by-side runs do.
    if (ReportWin* window = openReport(state, shape, wrapped)) {
        (void)(pressEnd(*window) && waitForPreview(*window));
        window->Controller().MakeClean();
        (void)BenchSupport::CloseWindow(window);
    }
    for (auto _ : state) {
        state.PauseTiming();
        ReportWin* window = openReport(state, shape, wrapped);
        if (!window)
            break;
        // The run's memory is what paging to the last page adds to the
        // window on show, page 1 painted (its work behind page 1 still going
        // on): from End pressed to the last page and the pages about it
        // drawn. BM_LastPageSideBySide's counts from the report made.
        memory.Begin();
        state.ResumeTiming();
        const bool last = pressEnd(*window);
        state.PauseTiming();
        // The pages about it, drawn behind it, are the run's memory too.
        ReportOutput& output = window->Controller().Output();
        const bool about = last && waitForPreview(*window);
        memory.End();
        pages = output.PDFPageCount();
        previewMB = double(QFileInfo(output.PDFPreviewFile()).size()) / (1024.0 * 1024.0);
        if (!last || !about || window->Navigator().CurrentPage() != pages) {
            state.ResumeTiming();
            state.SkipWithError("The last page did not show.");
            break;
        }
        // The preview holds the pages about the last, not every page.
        if (pages > ReportOutput::kWholePreviewPages
            && output.PreviewFirstPage() != pages - ReportOutput::kFirstPreviewPages + 1) {
            state.ResumeTiming();
            state.SkipWithError("The preview does not hold the last pages.");
            break;
        }
        // Then a page halfway, timed apart.
        QElapsedTimer halfway;
        halfway.start();
        window->ShowPreviewPage(pages / 2);
        if (!waitForPage(*window, pages / 2)) {
            state.ResumeTiming();
            state.SkipWithError("The page halfway did not show.");
            break;
        }
        window->PreviewCanvas().repaint();
        middle = double(halfway.elapsed());
        window->Controller().MakeClean();
        const bool gone = BenchSupport::CloseWindow(window);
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
    state.counters["middle_ms"] = middle;
    state.counters["preview_file_MB"] = previewMB;
}

// The bare engine's last page, its statements prepared once on the bare
// side's connection, as the program prepares its own.
class BareLastPage {
public:
    BareLastPage(const ProjectReportData::BareSide& bare, Shape shape) : m_bare(bare)
    {
        sqlite3* const engine = bare.connection.get();
        m_groups = BenchSupport::BarePrepare(
            engine, "SELECT d.de_JobID, COUNT(*), SUM(d.de_Hours), SUM(d.de_EntryTotal) FROM DataEntryTable d "
                    "WHERE d.de_JobID BETWEEN 1 AND ? AND d.de_EntryDate BETWEEN 1 AND 100000 "
                    "GROUP BY d.de_JobID ORDER BY d.de_JobID");
        sqlite3_bind_int(m_groups, 1, ProjectReportData::projectsOf(shape));
        m_lastRows = BenchSupport::BarePrepare(
            engine, "SELECT d.de_EntryDate, b.bc_Name, d.de_Note, d.de_Hours, d.de_BillingRate, d.de_Charges, "
                    "d.de_EntryTotal, d.de_Type FROM DataEntryTable d LEFT JOIN BillCatTable b "
                    "ON d.de_Category = b.bc_ID WHERE d.de_JobID = ? AND d.de_EntryDate BETWEEN 1 AND 100000 "
                    "ORDER BY d.de_EntryDate DESC, d.de_ID DESC LIMIT ?");
        m_perPage = std::max(1, (bare.road.bottom - bare.road.top) / (bare.road.lineHeight + bare.road.gap));
    }
    ~BareLastPage()
    {
        sqlite3_finalize(m_groups);
        sqlite3_finalize(m_lastRows);
    }
    BareLastPage(const BareLastPage&) = delete;
    BareLastPage& operator=(const BareLastPage&) = delete;

    // One run: the rows counted, and the rows of the last page drawn.
    struct Run {
        long long rows = 0;
        int drawn = 0;
    };
    Run operator()()
    {
        Run run;
        int lastProject = 0;
        double hours = 0;
        double total = 0;
        sqlite3_reset(m_groups);
        while (sqlite3_step(m_groups) == SQLITE_ROW) {
            lastProject = sqlite3_column_int(m_groups, 0);
            run.rows += sqlite3_column_int64(m_groups, 1);
            hours += sqlite3_column_double(m_groups, 2);
            total += sqlite3_column_double(m_groups, 3);
        }
        benchmark::DoNotOptimize(hours);
        benchmark::DoNotOptimize(total);
        sqlite3_reset(m_lastRows);
        sqlite3_bind_int(m_lastRows, 1, lastProject);
        sqlite3_bind_int(m_lastRows, 2, m_perPage);
        // A new page each run, as the report's window draws its last on one.
        QImage image = ProjectReportData::newPageImage();
        QPainter painter(&image);
        const auto none = [] { return false; };
        run.drawn = ProjectReportData::drawBareRows(painter, image, m_bare.road, m_lastRows, m_bare.cents, none).rows;
        return run;
    }

private:
    const ProjectReportData::BareSide& m_bare;
    sqlite3_stmt* m_groups = nullptr;
    sqlite3_stmt* m_lastRows = nullptr;
    int m_perPage = 1;
};

// The bare engine's last page of a report whose notes wrap: a row is as
// tall as its note's lines, so every row is read in the report's order and
// its note broken into lines at the note column's width (as the report
// breaks a wrapped cell, QTextLayout at word boundaries) to find where each
// page ends; the rows of the page under way are kept, and those of the last
// page drawn, each note on its lines.
class BareWrappedLastPage {
public:
    BareWrappedLastPage(const ProjectReportData::BareSide& bare, Shape shape)
        : m_bare(bare), m_rows(ProjectReportData::bareRowsStatement(bare.connection.get(), shape)),
          m_font(bare.road.font)
    {
        m_font.setStyleStrategy(QFont::StyleStrategy(m_font.styleStrategy() | QFont::PreferNoShaping));
        m_option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_option.setUseDesignMetrics(true);
    }
    ~BareWrappedLastPage() { sqlite3_finalize(m_rows); }
    BareWrappedLastPage(const BareWrappedLastPage&) = delete;
    BareWrappedLastPage& operator=(const BareWrappedLastPage&) = delete;

    BareLastPage::Run operator()()
    {
        const ProjectReportData::RoadPage& road = m_bare.road;
        QImage image = ProjectReportData::newPageImage();
        const int noteWidth = std::max(0, road.columns[2].width - 4);
        BareLastPage::Run run;
        std::vector<Row> page;
        int y = road.top;
        int pages = 1;
        double hours = 0;
        long long totalCents = 0;
        sqlite3_reset(m_rows);
        while (sqlite3_step(m_rows) == SQLITE_ROW) {
            Row row;
            row.day = sqlite3_column_int(m_rows, 0);
            row.category = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_rows, 1)));
            row.note = std::make_shared<QTextLayout>(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_rows, 2))), m_font, &image);
            for (int c = 0; c < 4; ++c)
                row.amounts[c] = sqlite3_column_double(m_rows, 3 + c);
            if (sqlite3_column_int(m_rows, 7) == 0)
                hours += row.amounts[0];
            totalCents += std::llround(row.amounts[3] * 100);
            QTextLayout& note = *row.note;
            note.setTextOption(m_option);
            int noteHeight = 0;
            note.beginLayout();
            for (QTextLine line = note.createLine(); line.isValid(); line = note.createLine()) {
                line.setLineWidth(noteWidth);
                line.setPosition(QPointF(0, noteHeight));
                noteHeight += int(std::lround(line.ascent() + line.descent()));
            }
            note.endLayout();
            row.height = std::max(noteHeight, road.lineHeight) + road.gap;
            if (y + row.height > road.bottom && !page.empty()) {
                ++pages;
                y = road.top;
                page.clear();
            }
            y += row.height;
            page.push_back(std::move(row));
            ++run.rows;
        }
        benchmark::DoNotOptimize(hours);
        benchmark::DoNotOptimize(totalCents);
        run.drawn = draw(image, page);
        m_pages = pages;
        return run;
    }
    [[nodiscard]] int Pages() const { return m_pages; }

private:
    struct Row {
        int day = 0;
        QString category;
        std::shared_ptr<QTextLayout> note;
        double amounts[4] = {};
        int height = 0;
    };

    // The page's rows in the report's columns, each note on its lines and
    // the other cells on one, cut to their columns as the report cuts them.
    int draw(QImage& image, const std::vector<Row>& rows) const
    {
        const ProjectReportData::RoadPage& road = m_bare.road;
        QPainter painter(&image);
        const QFontMetricsF metrics(road.font, &image);
        int y = road.top;
        QString texts[7];
        for (const Row& row : rows) {
            const BenchSupport::CivilDate date = BenchSupport::CivilDateOf(row.day);
            texts[0] = QStringLiteral("%1/%2/%3")
                           .arg(date.month, 2, 10, QLatin1Char('0'))
                           .arg(date.day, 2, 10, QLatin1Char('0'))
                           .arg(date.year);
            texts[1] = row.category;
            char hoursText[32];
            std::snprintf(hoursText, sizeof hoursText, "%.2f", row.amounts[0]);
            texts[3] = QString::fromLatin1(hoursText);
            for (int c = 4; c < 7; ++c)
                ProjectReportData::appendAmount(texts[c], row.amounts[c - 3], m_bare.cents);
            for (int c : {0, 1})
                if (metrics.horizontalAdvance(texts[c]) > road.columns[c].width - 4)
                    texts[c] = metrics.elidedText(texts[c], Qt::ElideRight, road.columns[c].width - 4);
            const int baseline = y + road.font.pixelSize();
            for (int c = 0; c < 7; ++c) {
                const ProjectReportData::RoadColumn& column = road.columns[size_t(c)];
                if (c == 2) {
                    row.note->draw(&painter, QPointF(column.left + 3, y));
                    continue;
                }
                QTextLayout layout(texts[c], road.font, &image);
                layout.beginLayout();
                QTextLine line = layout.createLine();
                line.setNumColumns(int(texts[c].size()));
                layout.endLayout();
                const double x = column.align == 2 ? column.left + column.width - int(line.naturalTextWidth()) - 4
                                                   : column.left + 3;
                line.draw(&painter, QPointF(x, baseline - line.ascent()));
            }
            y += row.height;
        }
        return int(rows.size());
    }

    const ProjectReportData::BareSide& m_bare;
    sqlite3_stmt* m_rows = nullptr;
    QFont m_font;
    QTextOption m_option;
    int m_pages = 0;
};

// The bare side of the layout: the wrapped reader where the notes wrap.
class BareSideOf {
public:
    BareSideOf(const ProjectReportData::BareSide& bare, Shape shape, bool wrapped)
    {
        if (wrapped)
            m_wrapped = std::make_unique<BareWrappedLastPage>(bare, shape);
        else
            m_plain = std::make_unique<BareLastPage>(bare, shape);
    }
    BareLastPage::Run operator()() { return m_wrapped ? (*m_wrapped)() : (*m_plain)(); }
    // The pages the wrapped reader found (its project headings and
    // subtotals not counted); 0 for the plain one, which counts none.
    [[nodiscard]] int Pages() const { return m_wrapped ? m_wrapped->Pages() : 0; }

private:
    std::unique_ptr<BareLastPage> m_plain;
    std::unique_ptr<BareWrappedLastPage> m_wrapped;
};

// The bare engine's last page: with the default columns each project's
// rows counted and summed in one grouped pass (what the report's pages and
// totals need), then the last project's last page-full of rows read
// through its date order and drawn in the report's columns onto an image of
// the page; with the notes wrapped, BareWrappedLastPage.
void BM_BareLastPage(benchmark::State& state)
{
    const Shape shape = ProjectReportData::shapeOf(state);
    const bool wrapped = state.range(2) == 1;
    const std::unique_ptr<ProjectReportData::BareSide> bare = ProjectReportData::bareSide(state, shape);
    if (!bare)
        return;
    BareSideOf lastPage(*bare, shape, wrapped);
    BareLastPage::Run run;
    BenchSupport::RunMemory memory;
    BenchSupport::MeasuredRuns(state, memory, [] {}, [&] { run = lastPage(); });
    if (run.rows != state.range(0) || run.drawn < 1)
        state.SkipWithError("The bare side did not count every row or drew none.");
    state.counters["rows"] = double(run.rows);
    state.counters["drawn"] = run.drawn;
    if (wrapped)
        state.counters["pages"] = lastPage.Pages();
    state.SetLabel(QStringLiteral("%1%2")
                       .arg(QString::fromLatin1(ProjectReportData::nameOf(shape)),
                            wrapped ? QStringLiteral(", notes wrapped") : QString())
                       .toStdString());
}

// The window's last page (End pressed once page 1 is painted) and the bare
// last page side by side, run by run (BenchSupport::SideBySide). The run
// peaks are each side's most: the window's from the report made (its page 1
// and the work behind it with the last page's), the bare side's over its
// pass and its page.
void BM_LastPageSideBySide(benchmark::State& state)
{
    const Shape shape = ProjectReportData::shapeOf(state);
    const bool wrapped = state.range(2) == 1;
    const std::unique_ptr<ProjectReportData::BareSide> bare = ProjectReportData::bareSide(state, shape);
    if (!bare)
        return;
    ReportWindows::Install();
    BareSideOf lastPage(*bare, shape, wrapped);
    BenchSupport::SideBySide sides;
    BareLastPage::Run bareRun;
    for (auto _ : state) {
        const auto runBare = [&] { return BenchSupport::TimedRun(sides.BareMemory(), [&] { bareRun = lastPage(); }); };
        const auto pageWindow = [&]() -> std::optional<double> {
            sides.WindowMemory().Begin();
            ReportWin* window = openReport(state, shape, wrapped);
            if (!window)
                return std::nullopt;
            QElapsedTimer clock;
            clock.start();
            const bool last = pressEnd(*window);
            const double windowMs = double(clock.nsecsElapsed()) / 1e6;
            // The pages about it, drawn behind it, are the run's memory too;
            // the window goes before the bare side runs, its work with it.
            const bool about = last && waitForPreview(*window);
            sides.WindowMemory().End();
            const bool onLast = window->Navigator().CurrentPage() == window->Controller().Output().PDFPageCount();
            window->Controller().MakeClean();
            const bool gone = BenchSupport::CloseWindow(window);
            if (!last || !about || !onLast) {
                state.SkipWithError("The last page did not show.");
                return std::nullopt;
            }
            if (!gone) {
                state.SkipWithError("The report window did not go.");
                return std::nullopt;
            }
            return windowMs;
        };
        if (!sides.Run(state, pageWindow, runBare))
            break;
    }
    ReportPresenter::Install(nullptr);
    modReport::SetWindowCloser(nullptr);
    if (bareRun.rows != state.range(0) || bareRun.drawn < 1)
        state.SkipWithError("The bare side did not count every row or drew none.");
    sides.Report(state);
    state.SetLabel(QStringLiteral("%1%2")
                       .arg(QString::fromLatin1(ProjectReportData::nameOf(shape)),
                            wrapped ? QStringLiteral(", notes wrapped") : QString())
                       .toStdString());
}

} // namespace

// Each shape size by size (a file of another shape is made anew).
#define QM_LAST_PAGE(shape)                                                                                             \
    BENCHMARK(BM_BareLastPage)->Args({10000, shape, 0})->Unit(benchmark::kMillisecond)->Apply(BenchSupport::FullRunMinTime<10>)->UseRealTime()->Apply(BenchSupport::Once); \
    BENCHMARK(BM_BareLastPage)->Args({10000, shape, 1})->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime()->Apply(BenchSupport::Once); \
    BENCHMARK(BM_LastPageInWindow)->Args({10000, shape, 0})->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime()->Apply(BenchSupport::Once); \
    BENCHMARK(BM_LastPageInWindow)->Args({10000, shape, 1})->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime()->Apply(BenchSupport::Once); \
    BENCHMARK(BM_BareLastPage)->Args({100000, shape, 0})->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime()->Apply(BenchSupport::Once); \
    BENCHMARK(BM_BareLastPage)->Args({100000, shape, 1})->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once); \
    BENCHMARK(BM_LastPageInWindow)->Args({100000, shape, 0})->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once); \
    BENCHMARK(BM_LastPageInWindow)->Args({100000, shape, 1})->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once); \
    BENCHMARK(BM_BareLastPage)->Args({1000000, shape, 0})->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once); \
    BENCHMARK(BM_BareLastPage)->Args({1000000, shape, 1})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime()->Apply(BenchSupport::Once); \
    BENCHMARK(BM_LastPageInWindow)->Args({1000000, shape, 0})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime()->Apply(BenchSupport::Once); \
    BENCHMARK(BM_LastPageInWindow)->Args({1000000, shape, 1})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime()->Apply(BenchSupport::Once)
QM_LAST_PAGE(1);
QM_LAST_PAGE(0);

// The last page and the bare last page side by side, on both shapes at each
// size, with the default layout and with the notes wrapped.
BENCHMARK(BM_LastPageSideBySide)
    ->ArgsProduct({{10000, 100000}, {1, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7)
    ->UseManualTime()
    ->Apply(BenchSupport::Once);
BENCHMARK(BM_LastPageSideBySide)
    ->ArgsProduct({{1000000}, {1, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime()
    ->Apply(BenchSupport::Once);
