#pragma once

// The data file and the report shared by the project-report benchmarks.
#include "BenchApplication.h"
#include "BenchSupport.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDFiles.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/engine/modReport.h"
#include "reports/output/PDFReportPrinter.h"
#include "reports/window/ReportPageBuild.h"
#include "reports/window/items/ReportPage.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <vector>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace ProjectReportData {

// The note of an entry, as a firm's timekeepers write them: one to four
// clauses of what was done, with whom and on what, many naming a page
// count, an exhibit or a date, so most notes differ and their lengths run
// from a few words to a paragraph. The same entry has the same note on
// every run: each is worked out from the entry's number alone.
inline QByteArray noteOf(int entry)
{
    static constexpr const char* kActs[] = {
        "Telephone conference with", "Email exchange with", "Meeting with", "Drafted letter to",
        "Reviewed correspondence from", "Prepared memorandum for", "Conference call with", "Follow-up with"};
    static constexpr const char* kParties[] = {
        "client", "opposing counsel", "co-counsel", "the court clerk", "expert witness", "insurance adjuster",
        "the mediator", "in-house counsel", "the title company", "the trustee"};
    static constexpr const char* kTopics[] = {
        "settlement terms", "the discovery schedule", "the deposition of plaintiff", "the motion to compel",
        "summary judgment briefing", "the lease amendment", "closing documents", "trial exhibits",
        "the privilege log", "the expert report", "the subpoena response", "the estate inventory",
        "the purchase agreement", "board minutes", "the audit response letter", "interrogatory answers"};
    static constexpr const char* kWorks[] = {
        "Reviewed and revised draft", "Legal research on", "Attended hearing on", "Organized documents for",
        "Analyzed and annotated", "Finalized and filed", "Outlined arguments for", "Proofread"};
    // The entry's own stream of numbers: splitmix64, started from its
    // number mixed, so no two entries' streams run alike.
    const auto mix = [](uint64_t z) {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    };
    uint64_t state = mix(uint64_t(entry) + 0x5EED);
    const auto next = [&](uint64_t below) {
        state += 0x9E3779B97F4A7C15ULL;
        return mix(state) % below;
    };
    const auto pick = [&](const auto& words) { return QByteArray(words[next(std::size(words))]); };
    // Mostly one or two clauses, now and then three or four.
    const uint64_t roll = next(20);
    const int clauses = roll < 9 ? 1 : roll < 16 ? 2 : roll < 19 ? 3 : 4;
    QByteArray note;
    for (int c = 0; c < clauses; ++c) {
        if (c > 0)
            note += "; ";
        QByteArray clause = next(2) == 0 ? pick(kActs) + ' ' + pick(kParties) + " regarding " + pick(kTopics)
                                         : pick(kWorks) + ' ' + pick(kTopics);
        if (c > 0)
            clause[0] = char(std::tolower(static_cast<unsigned char>(clause[0])));
        switch (next(6)) {
        case 0:
            clause += " (" + QByteArray::number(next(60) + 2) + " pages)";
            break;
        case 1:
            clause += ", exhibit " + QByteArray::number(next(120) + 1);
            break;
        case 2:
            clause += " dated " + QByteArray::number(next(12) + 1) + '/' + QByteArray::number(next(28) + 1);
            break;
        case 3:
            clause += " and noted open issues for " + pick(kParties);
            break;
        default:
            break;
        }
        note += clause;
    }
    return note;
}

// The shapes a project report is measured on: every entry in one project,
// or a firm's file of 200 clients of 5 projects each, 20 timekeepers and the
// entries spread over every project (about 1,000 entries a project at
// 1,000,000), reported on all at once.
enum class Shape { OneProject = 0, Firm = 1 };
inline constexpr int kFirmClients = 200;
inline constexpr int kFirmProjects = 1000;
inline constexpr int kFirmTimekeepers = 20;

inline int projectsOf(Shape shape) { return shape == Shape::Firm ? kFirmProjects : 1; }
inline const char* nameOf(Shape shape) { return shape == Shape::Firm ? "firm: 1,000 projects" : "one project"; }

// The categories "Research" (time, 100 an hour) and "Copies" (expense), the
// shape's clients, projects and timekeepers, grown to as many entries as
// asked: 1.5 hours at 100, every twentieth an expense, over a year of days,
// each project and timekeeper in turn, written as the program writes entries.
struct DataFile {
    explicit DataFile(Shape fileShape) : shape(fileShape)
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
        const int timekeepers = shape == Shape::Firm ? kFirmTimekeepers : 1;
        for (int u = 1; u <= timekeepers; ++u)
            BenchSupport::Exec(db, QStringLiteral("INSERT INTO UserTable (us_ID, us_Name) VALUES (?, ?)"),
                               {u, u == 1 ? QStringLiteral("Pat Lee") : QStringLiteral("Timekeeper %1").arg(u)});
        if (shape == Shape::Firm)
            BenchSupport::AddClientsAndProjects(db, kFirmClients, kFirmProjects);
        else
            BenchSupport::AddClientsAndProjects(db, 1, 1);
        db->Commit();
    }

    void Hold(int count)
    {
        if (count <= held)
            return;
        const int projects = projectsOf(shape);
        BenchSupport::AppendBareEntries(held, count, [&](int e, BenchSupport::BareEntry& row) {
            row.category = e % 20 == 0 ? 2 : 1;
            row.initialID = e + 1;
            row.note = noteOf(e);
            row.day = 43830 + e % 365;
            row.job = row.client = row.timekeeper = 1;
            if (shape == Shape::Firm) {
                row.job = e % projects + 1;
                // A project's client, as AddClientsAndProjects numbers them.
                row.client = (row.job - 1) % kFirmClients + 1;
                row.timekeeper = e % kFirmTimekeepers + 1;
            }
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

// The open data file of the shape, grown to the entries. A file of another
// shape is made anew (the new one opened before the old one goes), so a
// program's benchmarks run shape by shape.
inline DataFile& dataFile(int entries, Shape shape = Shape::OneProject)
{
    static std::unique_ptr<DataFile> file;
    if (!file || file->shape != shape || file->held > entries) {
        auto next = std::make_unique<DataFile>(shape);
        file = std::move(next);
    }
    file->Hold(entries);
    return *file;
}

// The shape a benchmark's second argument names, shown as its label.
inline Shape shapeOf(benchmark::State& state)
{
    const Shape shape = state.range(1) == 1 ? Shape::Firm : Shape::OneProject;
    state.SetLabel(nameOf(shape));
    return shape;
}

// A project report of every entry of every project of the shape, over the
// grid of a project report (date, category, note, hours, rate, net, total).
inline std::shared_ptr<ReportControl> newProjectReport(Shape shape = Shape::OneProject)
{
    const auto report = modReport::NewReportControl();
    report->RType = ReportType::Project;
    report->IncludeTime = report->IncludeExpenses = true;
    report->IncludeMarked = report->IncludeUnmarked = true;
    report->IncludeInvoicedEntries = report->IncludeInvoices = true;
    report->FirstDate = 1;
    report->LastDate = 100000;
    QList<int> projects;
    for (int p = 1; p <= projectsOf(shape); ++p)
        projects << p;
    report->SetJobID(projects);
    for (int id : {7, 11, 14, 13, 5, 12, 42}) {
        GridColumnSpec column;
        column.id = id;
        report->Layout().columns.append(column);
    }
    report->Page.PageSetupString = Prefs::StringPrefs(Prefs::kPageSetup);
    report->SetInited(true);
    return report;
}

// The gathered report laid out on pages of its page setup's size, as its
// window lays it out: what the printer draws.
inline ReportPrintModel laidOutModel(const ReportControl& report)
{
    ReportPage page;
    ReportPageBuild build(page, report.ReportID);
    const QRectF full = PDFReportPrinter::PageLayout(report.Page.PageSetupString).fullRectPoints();
    build.Specs = {int(full.width()), int(full.height())};
    build.Build(report.ShownGroups());
    return build.PrintModel();
}

// --- The bare engine's side: rows read and drawn at once -------------------

// A bare row's amount as the report shows it: to the cent, or in whole
// units where cents are not shown.
inline void appendAmount(QString& out, double amount, bool cents)
{
    char text[32];
    const long long units = std::llround(amount * (cents ? 100 : 1));
    if (cents)
        std::snprintf(text, sizeof text, "%s%lld.%02lld", units < 0 ? "-" : "", std::llabs(units) / 100,
                      std::llabs(units) % 100);
    else
        std::snprintf(text, sizeof text, "%lld", units);
    out = QString::fromLatin1(text);
}

// A new page image of the page setup's size at 72 dots an inch, white: what
// a program showing a page draws on, made for each page it shows.
inline QImage newPageImage()
{
    const QRectF full = PDFReportPrinter::PageLayout(Prefs::StringPrefs(Prefs::kPageSetup)).fullRectPoints();
    QImage image(int(full.width()), int(full.height()), QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    image.fill(Qt::white);
    return image;
}

// Where the report puts its rows: its columns (left, width, alignment) and
// its body's top and bottom, and the step from one row to the next, taken
// once from the report's own page as its layout lays it out. The bare side
// draws the same cells in the same places on as many pages.
struct RoadColumn {
    int left;
    int width;
    int align;
};
struct RoadPage {
    std::vector<RoadColumn> columns;
    QFont font;
    int top = 0;
    int bottom = 0;
    int lineHeight = 0;
    int gap = 0;
};

inline RoadPage roadPage(const QPaintDevice& device, Shape shape)
{
    RoadPage road;
    const auto report = newProjectReport(shape);
    report->MakeReport(false, true);
    const QRectF full = PDFReportPrinter::PageLayout(report->Page.PageSetupString).fullRectPoints();
    const ReportPrintModel model = laidOutModel(*report);
    const ::PrintGrid first = model.grids.value(0);
    for (const PrintColumn& column : first.Layout())
        road.columns.push_back({column.left, column.width, column.align});
    road.font = first.Layout().value(0).style.font;
    road.top = model.bodyTop + report->Page.FirstGroupOffset;
    road.bottom = int(full.height()) - model.footerHeight;
    const QFontMetricsF metrics(road.font, const_cast<QPaintDevice*>(&device));
    road.lineHeight = int(int(metrics.ascent() + metrics.descent()) * 1.2);
    const int leading = report->Page.ColumnTextLeading;
    road.gap = leading == 0 ? int(report->Page.FontSize * 1.2) : leading - report->Page.FontSize;
    modReport::RemoveReportDictEntry(report->ReportID);
    return road;
}

// What a bare side of the shape's report draws with: the shape's data file
// at the run's size, the report's road (taken with the report presented
// nowhere), the cents setting and a connection of its own. Nothing, the
// run skipped, when the report's page has not the seven columns the bare
// side draws.
struct BareSide {
    RoadPage road;
    bool cents = false;
    BenchSupport::BareConnection connection;
};

inline std::unique_ptr<BareSide> bareSide(benchmark::State& state, Shape shape)
{
    (void)dataFile(int(state.range(0)), shape);
    ReportPresenter::Install(nullptr);
    auto bare = std::make_unique<BareSide>();
    bare->road = roadPage(newPageImage(), shape);
    if (bare->road.columns.size() != 7) {
        state.SkipWithError("The report's page has not the seven columns of the bare side.");
        return nullptr;
    }
    bare->cents = Prefs::BoolPrefs(Prefs::kShowCents);
    return bare;
}

// The report's rows in its order (project by project, each by date), as a
// program on the bare engine reads them: one statement on a connection of
// its own. byDate: read through the entry date's index, the project tested
// on each row, so the first rows come without sorting the project's.
inline sqlite3_stmt* bareRowsStatement(sqlite3* engine, Shape shape, bool byDate = false)
{
    const QByteArray sql =
        QByteArray("SELECT d.de_EntryDate, b.bc_Name, d.de_Note, d.de_Hours, d.de_BillingRate, d.de_Charges, "
                   "d.de_EntryTotal, d.de_Type FROM DataEntryTable d ")
        + (byDate ? "INDEXED BY qm_DataEntryTable_de_EntryDate " : "")
        + "LEFT JOIN BillCatTable b ON d.de_Category = b.bc_ID WHERE "
        + (shape == Shape::Firm ? "d.de_JobID BETWEEN 1 AND ? " : "d.de_JobID = ? ")
        + "AND d.de_EntryDate BETWEEN 1 AND 100000 ORDER BY "
        + (shape == Shape::Firm ? "d.de_JobID, " : "") + "d.de_EntryDate, d.de_ID";
    sqlite3_stmt* statement = BenchSupport::BarePrepare(engine, sql.constData());
    sqlite3_bind_int(statement, 1, projectsOf(shape));
    return statement;
}

// What a bare drawing drew.
struct BareDrawn {
    int rows = 0;
    int pages = 1;
    int y = 0;
    double hours = 0;
    long long totalCents = 0;
};

// Steps the statement from its start, drawing each row as it is read in
// the report's columns, cut to them as the report cuts its cells. When a
// page is full, nextPage starts the next one, or ends the drawing by
// returning false.
template <typename NextPage>
BareDrawn drawBareRows(QPainter& painter, QPaintDevice& device, const RoadPage& road, sqlite3_stmt* statement,
                       bool cents, NextPage&& nextPage)
{
    const QFont& font = road.font;
    const QFontMetricsF metrics(font, &device);
    BareDrawn drawn;
    drawn.y = road.top;
    QString texts[7];
    sqlite3_reset(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        if (drawn.y + road.lineHeight + road.gap > road.bottom) {
            if (!nextPage())
                break;
            ++drawn.pages;
            drawn.y = road.top;
        }
        const BenchSupport::CivilDate date = BenchSupport::CivilDateOf(sqlite3_column_int(statement, 0));
        texts[0] = QStringLiteral("%1/%2/%3")
                       .arg(date.month, 2, 10, QLatin1Char('0'))
                       .arg(date.day, 2, 10, QLatin1Char('0'))
                       .arg(date.year);
        texts[1] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
        texts[2] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 2)));
        char hoursText[32];
        std::snprintf(hoursText, sizeof hoursText, "%.2f", sqlite3_column_double(statement, 3));
        texts[3] = QString::fromLatin1(hoursText);
        for (int c = 4; c < 7; ++c)
            appendAmount(texts[c], sqlite3_column_double(statement, c), cents);
        if (sqlite3_column_int(statement, 7) == 0)
            drawn.hours += sqlite3_column_double(statement, 3);
        drawn.totalCents += std::llround(sqlite3_column_double(statement, 6) * 100);
        for (int c = 0; c < 3; ++c)
            if (metrics.horizontalAdvance(texts[c]) > road.columns[c].width - 4)
                texts[c] = metrics.elidedText(texts[c], Qt::ElideRight, road.columns[c].width - 4);
        const int baseline = drawn.y + font.pixelSize();
        for (int c = 0; c < 7; ++c) {
            QTextLayout layout(texts[c], font, &device);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            line.setNumColumns(int(texts[c].size()));
            layout.endLayout();
            const RoadColumn& column = road.columns[c];
            const double x = column.align == 2 ? column.left + column.width - int(line.naturalTextWidth()) - 4
                                               : column.left + 3;
            line.draw(&painter, QPointF(x, baseline - line.ascent()));
        }
        drawn.y += road.lineHeight + road.gap;
        ++drawn.rows;
    }
    return drawn;
}

} // namespace ProjectReportData
