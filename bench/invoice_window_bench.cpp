// Making an invoice of every entry of a client, at 5,000 and 50,000 lines,
// in two shapes: a firm's (ten matters, twenty timekeepers and five billing
// categories) and one big matter. Each is made in its window (gathered,
// laid out, page 1 on show; the time to the last page beside it as
// last_page_s), made, laid out and its first pages rendered without a
// window, and done by the bare engine: the rows read through a statement
// of its own that reads only what the invoice prints and stores (the
// entry's columns, its category's alias and its timekeeper's name, each
// project's conditions and order, one reused prepared statement), laid out
// in the invoice's columns and the pages the window shows at once drawn to
// a PDF file. Then the invoice made and saved without a window, at 5,000,
// 50,000 and 500,000 lines in both shapes, beside the bare engine reading
// the same rows and writing each line as it reads it, holding none: the
// very rows the program's save writes (its lines' texts in the saved form,
// only of the columns the grid shows, and its project, subtotal,
// job-sheet, invoice and link rows), which the run checks, every row of
// both files read back with SQLite after each side's save. The bare
// side's lines, project by project, and its total are checked equal to the
// program's too. Each run is timed alone, with its peak resident memory
// (peak_MB) beside its time; each three times, so the medians can be read
// side by side; BM_InvoiceSavedSideBySide runs both saves in turn, run
// after run, and gives both sides' medians and the median of the runs'
// ratios. The files are kept in a folder on disk: under QM_BENCH_DIR when
// it is set, else beside the benchmark program in the build folder.
#include "BenchApplication.h"
#include "BenchSupport.h"
#include "InvoiceBareRows.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/ClientListing.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDFiles.h"
#include "data/RecordSet.h"
#include "reports/engine/ReportData.h"
#include "invoices/Invoice.h"
#include "invoices/InvoiceStore.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/engine/modReport.h"
#include "reports/output/PDFReportPrinter.h"
#include "reports/window/ReportPageBuild.h"
#include "reports/window/ReportWin.h"
#include "reports/window/ReportWinController.h"
#include "reports/window/ReportWindows.h"
#include "reports/window/items/ReportFonts.h"
#include "reports/window/items/ReportPage.h"
#include "reports/engine/ReportCriteria.h"
#include "reports/engine/ReportLayout.h"
#include "reports/engine/ReportRow.h"
#include "reports/engine/ReportSubTotals.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextLayout>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <sqlite3.h>

namespace {

using BenchInvoiceRows::BareLineColumn;
using BenchInvoiceRows::BareSums;
using BenchInvoiceRows::BareText;
using BenchInvoiceRows::kBareLineColumns;
using BenchInvoiceRows::ProgramSave;


constexpr int kNumber = 1001;
constexpr int kDay = 44000;
constexpr char kNote[] = "Drafted the reply to opposing counsel's motion";

// The shapes of the client's work: a firm's ten matters, or one matter.
enum Shape { kFirm = 0, kOneMatter = 1 };
constexpr int kTimekeepers = 20;
constexpr int kCategories = 5;

// The data file of the size and shape in use: made again when a benchmark
// of another starts.
// The folder the benchmark's files go in, on a disk: under QM_BENCH_DIR
// when it is set, else beside the benchmark program in the build folder
// (never the system's temporary folder, which may be held in memory).
QString benchFolderPattern()
{
    BenchSupport::EnsureApplication();
    const QString base = qEnvironmentVariableIsSet("QM_BENCH_DIR")
                             ? qEnvironmentVariable("QM_BENCH_DIR")
                             : QCoreApplication::applicationDirPath() + QStringLiteral("/bench-files");
    if (!QDir().mkpath(base))
        qFatal("The benchmark folder %s could not be made.", qPrintable(base));
    return base + QStringLiteral("/invoice-window-XXXXXX");
}

struct Fixture {
    Fixture(int entries, int kind)
        : lines(entries), shape(kind), projects(kind == kOneMatter ? 1 : 10), folder(benchFolderPattern())
    {
        BenchSupport::EnsureApplication();
        BenchSupport::MakeDataFile(folder);
        Prefs::BytePrefs(Prefs::kBillingIncrement) = 6;
        Prefs::StringPrefs(Prefs::kReportFontName) = QStringLiteral("DejaVu Sans");
        Prefs::StringPrefs(Prefs::kPageSetup) = QStringLiteral("qm-page-setup;612x792;portrait;36,36,36,36");
        Prefs::StringPrefs(68) = QStringLiteral("Invoice");
        OBDataBase* db = DBOps::DataDB();
        DBOps::VerifyTable(QStringLiteral("UserTable"), db);
        db->Begin();
        for (int c = 1; c <= kCategories; ++c)
            BenchSupport::Exec(db, QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type) "
                                                  "VALUES (?, ?, ?, 100, 0)"),
                               {c, QStringLiteral("Category %1").arg(c), QStringLiteral("Research %1").arg(c)});
        for (int t = 1; t <= kTimekeepers; ++t)
            BenchSupport::Exec(db, QStringLiteral("INSERT INTO UserTable (us_ID, us_Name) VALUES (?, ?)"),
                               {t, QStringLiteral("Timekeeper %1").arg(t)});
        BenchSupport::AddClientsAndProjects(db, 1, projects);
        db->Commit();
        sqlite3* engine = db->GetEngineDB();
        sqlite3_exec(engine, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(engine, BenchSupport::kBareEntryInsert, -1, &statement, nullptr);
        for (int e = 0; e < entries; ++e) {
            BenchSupport::BareEntry entry;
            entry.category = e % kCategories + 1;
            entry.day = kDay - 1 - e % 300;
            entry.job = e % projects + 1;
            entry.client = 1;
            entry.timekeeper = e % kTimekeepers + 1;
            entry.note = QByteArray(kNote) + ", part " + QByteArray::number(e + 1);
            BenchSupport::InsertBareEntry(engine, statement, entry);
        }
        sqlite3_finalize(statement);
        sqlite3_exec(engine, "COMMIT", nullptr, nullptr, nullptr);
        invoiceFile = folder.filePath(QStringLiteral("Bench Invoices.qmmi"));
        if (!DBOps::NewInvoiceFile(invoiceFile))
            qFatal("The benchmark invoice file could not be made.");
    }

    // Both files back as they were before a save.
    void Reset() const
    {
        OBDataBase* db = DBOps::DataDB();
        db->Begin();
        BenchSupport::Exec(db, QStringLiteral("UPDATE DataEntryTable SET de_InvoiceNumber = 0, de_InvoiceDate = 0 "
                                              "WHERE de_InvoiceNumber <> 0"));
        BenchSupport::Exec(db, QStringLiteral("DELETE FROM DataEntryTable WHERE de_ID > ?"), {lines});
        BenchSupport::Exec(db, QStringLiteral("DELETE FROM InvoiceFileIDTable"));
        BenchSupport::Exec(db, QStringLiteral("DELETE FROM InvoiceIDMasterTable"));
        db->Commit();
        OBDataBase* inv = DBOps::InvoiceDB();
        inv->Begin();
        for (const char* table : {"InvoiceTable", "InvoiceDataTable", "InvoiceProjectTable", "InvoiceTotalsTable"})
            BenchSupport::Exec(inv, QStringLiteral("DELETE FROM %1").arg(QLatin1StringView(table)));
        inv->Commit();
    }

    int lines;
    int shape;
    int projects;
    QTemporaryDir folder;
    QString invoiceFile;
    QMDFiles files;
};

Fixture& fixture(const benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    const int shape = static_cast<int>(state.range(1));
    static std::unique_ptr<Fixture> f;
    if (!f || f->lines != entries || f->shape != shape) {
        f.reset();
        f = std::make_unique<Fixture>(entries, shape);
    }
    return *f;
}

// A new invoice of every project's unbilled entries, made as the invoice
// window's maker makes it; the window's handle, or 0 without a window.
int makeInvoice(Fixture& f, std::shared_ptr<Invoice>& invoice)
{
    invoice = modReport::NewInvoice();
    invoice->IncludeTime = invoice->IncludeExpenses = true;
    invoice->IncludeMarked = invoice->IncludeUnmarked = true;
    invoice->FirstDate = kDay - 400;
    invoice->LastDate = kDay;
    invoice->Page.PageSetupString = Prefs::StringPrefs(Prefs::kPageSetup);
    QList<int> jobs;
    for (int p = 1; p <= f.projects; ++p)
        jobs.append(p);
    const auto client = std::dynamic_pointer_cast<ClientListing>(f.files.FindItemByID(ListKind::Clients, 1));
    return invoice->MakeInvoice(jobs, client, kDay, kNumber, false, QStringLiteral("March"), false);
}

int shownLines(const Invoice& invoice)
{
    int lines = 0;
    for (const auto& group : invoice.GetInvoiceData())
        lines += group ? static_cast<int>(group->DataArr().size()) : 0;
    return lines;
}

void requireLines(benchmark::State& state, int lines, int expected)
{
    if (lines != expected)
        state.SkipWithError("The invoice does not list every entry.");
}

void BM_InvoiceInWindow(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    Fixture& f = fixture(state);
    ReportWindows::Install();
    double lastPage = 0;
    int lines = 0;
    int pages = 0;
    BenchSupport::MemoryProbe memory;
    for (auto _ : state) {
        state.PauseTiming();
        memory.Start();
        state.ResumeTiming();
        std::shared_ptr<Invoice> invoice;
        const int handle = makeInvoice(f, invoice);
        ReportWin* window = handle > 0 ? ReportWindows::RptWin(handle) : nullptr;
        if (!window) {
            state.SkipWithError("The invoice window did not open.");
            break;
        }
        // Page 1 on show.
        window->repaint();
        state.PauseTiming();
        QElapsedTimer rest;
        rest.start();
        window->Controller().Output().FinishPreview();
        lastPage = static_cast<double>(rest.nsecsElapsed()) / 1e9;
        pages = window->Controller().Output().PDFPageCount();
        memory.Measure();
        lines = shownLines(*invoice);
        window->close();
        QApplication::processEvents();
        invoice->bail(true);
        state.ResumeTiming();
    }
    requireLines(state, lines, entries);
    ReportPresenter::Install(nullptr);
    modReport::SetWindowCloser(nullptr);
    state.counters["last_page_s"] = lastPage;
    state.counters["pages"] = pages;
    memory.Report(state);
}

void BM_InvoiceWithoutWindow(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    Fixture& f = fixture(state);
    ReportPresenter::Install(nullptr);
    int lines = 0;
    BenchSupport::MemoryProbe memory;
    for (auto _ : state) {
        state.PauseTiming();
        memory.Start();
        state.ResumeTiming();
        std::shared_ptr<Invoice> invoice;
        makeInvoice(f, invoice);
        ReportPage page;
        ReportPageBuild build(page, invoice->ReportID);
        const QRectF full = PDFReportPrinter::PageLayout(invoice->Page.PageSetupString).fullRectPoints();
        build.Specs = {int(full.width()), int(full.height())};
        build.Build(invoice->GetInvoiceData());
        // The pages the window shows at once.
        PDFReportPrinter printer(*invoice, build.PrintModel());
        printer.SetPageLimit(ReportOutput::kFirstPreviewPages);
        const QString file = printer.PrintDoc();
        state.PauseTiming();
        memory.Measure();
        lines = shownLines(*invoice);
        QFile::remove(file);
        modReport::RemoveReportDictEntry(invoice->ReportID);
        state.ResumeTiming();
    }
    requireLines(state, lines, entries);
    memory.Report(state);
}

void BM_InvoiceSavedWithoutWindow(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    Fixture& f = fixture(state);
    ReportPresenter::Install(nullptr);
    int lines = 0;
    BenchSupport::MemoryProbe memory;
    for (auto _ : state) {
        state.PauseTiming();
        f.Reset();
        memory.Start();
        state.ResumeTiming();
        std::shared_ptr<Invoice> invoice;
        makeInvoice(f, invoice);
        if (!InvoiceStore(*invoice).SaveInvoice())
            state.SkipWithError("The invoice was not saved.");
        state.PauseTiming();
        memory.Measure();
        lines = shownLines(*invoice);
        modReport::RemoveReportDictEntry(invoice->ReportID);
        state.ResumeTiming();
    }
    requireLines(state, lines, entries);
    const auto written = DBOps::InvoiceDB()->DBSelect(QStringLiteral("SELECT COUNT(*) FROM InvoiceDataTable"));
    if (!written || written->Rows().empty() || written->Rows().front().value(0).toInt() < entries)
        state.SkipWithError("The invoice's lines were not written.");
    memory.Report(state);
}

// What the program's invoice showed, from one invoice made before the
// timing: its projects in order, the columns its grid shows, and what each
// side must reach: every project's entries in their order and the
// invoice's total.
struct ProgramInvoice {
    QList<int> jobs;
    std::vector<QList<int>> entryIDs;
    // The shown columns: the result column each reads, its width, whether
    // its texts wrap and whether they line up on the right.
    struct Column {
        QString name;
        int width = 60;
        bool wrap = false;
        bool right = false;
    };
    std::vector<Column> columns;
    long long totalCents = 0;
};

const ProgramInvoice& programInvoice(Fixture& f)
{
    static std::unique_ptr<ProgramInvoice> made;
    static const Fixture* madeFor = nullptr;
    if (made && madeFor == &f)
        return *made;
    ReportPresenter::Install(nullptr);
    std::shared_ptr<Invoice> invoice;
    makeInvoice(f, invoice);

    auto program = std::make_unique<ProgramInvoice>();
    for (const auto& group : invoice->GetInvoiceData()) {
        if (!group || group->DataArr().isEmpty() || Invoice::IsAddedLine(*group))
            continue;
        program->jobs.append(group->JobID);
        QList<int>& ids = program->entryIDs.emplace_back();
        for (const ReportRow& row : group->DataArr())
            ids.append(row.Text(QStringLiteral("ID")).toInt());
        if (program->columns.empty()) {
            const QList<GridColumnSpec>& specs = invoice->Layout().columns;
            const QStringList& names = group->ColumnOrderNames();
            for (qsizetype c = 0; c < names.size(); ++c) {
                ProgramInvoice::Column column;
                column.name = names.at(c);
                if (c < specs.size()) {
                    column.width = std::max(20, static_cast<int>(specs.at(c).width.Number()));
                    column.wrap = specs.at(c).wrap.Is(1);
                    column.right = specs.at(c).Alignment() == ColumnAlign::Right;
                }
                program->columns.push_back(column);
            }
        }
    }
    program->totalCents = std::llround(invoice->GetReportTotal(ReportSubTotals::kTotalID) * 100);
    modReport::RemoveReportDictEntry(invoice->ReportID);
    made = std::move(program);
    madeFor = &f;
    return *made;
}

// The bare engine's own statement of a project's rows: what the invoice
// prints and stores of each unbilled entry of the period (its columns, its
// category's alias, its timekeeper's name), in the invoice's order.
constexpr char kBareRows[] =
    "SELECT D.de_ID AS EntryID, D.de_EntryDate AS Date, U.us_Name AS Timekeeper, B.bc_Alias AS Category, "
    "D.de_Note AS Note, D.de_Hours AS Hours, D.de_BillingRate AS Rate, D.de_Charges AS Net, "
    "D.de_EntryTotal AS EntryTotal, D.de_MarkupAmt AS MarkupPct, D.de_Tax1 AS Tax1, D.de_Tax2 AS Tax2, "
    "D.de_Tax3 AS Tax3, D.de_WriteOffAmount AS Writeoff, D.de_Type AS Type, "
    "COALESCE(D.de_ApplyToRetainer, 0) AS ATR FROM DataEntryTable D "
    "LEFT JOIN BillCatTable B ON D.de_Category = B.bc_ID LEFT JOIN UserTable U ON D.de_Timekeeper = U.us_ID "
    "WHERE D.de_JobID = ? AND D.de_EntryDate >= ? AND D.de_EntryDate <= ? AND IFNULL(D.de_InvoiceDate, 0) = 0 "
    "AND IFNULL(D.de_InvoiceNumber, 0) = 0 ORDER BY D.de_EntryDate, D.de_ID";

// The result column of each name, letter case ignored; -1 for none.
std::vector<int> resultColumns(sqlite3_stmt* statement, const QStringList& names)
{
    std::vector<int> columns;
    for (const QString& name : names) {
        int found = -1;
        for (int c = 0; c < sqlite3_column_count(statement) && found < 0; ++c) {
            if (name.compare(QString::fromUtf8(sqlite3_column_name(statement, c)), Qt::CaseInsensitive) == 0)
                found = c;
        }
        columns.push_back(found);
    }
    return columns;
}

// The bare statement of rows, prepared once and run for each project of
// the invoice: each row handed to line with the project's place.
template <typename Line>
void bareRows(sqlite3_stmt* read, const ProgramInvoice& program, Line&& line)
{
    for (qsizetype p = 0; p < program.jobs.size(); ++p) {
        sqlite3_bind_int(read, 1, program.jobs.at(p));
        sqlite3_bind_int(read, 2, kDay - 400);
        sqlite3_bind_int(read, 3, kDay);
        while (sqlite3_step(read) == SQLITE_ROW)
            line(static_cast<size_t>(p), read);
        sqlite3_reset(read);
    }
}

// The columns both bare sides read by name from the program's statement.
enum Named { kIDColumn, kDateColumn, kTimekeeperColumn, kCategoryColumn, kNoteColumn, kHoursColumn, kRateColumn, kNetColumn, kTotalColumn, kMarkupColumn, kTax1Column, kTax2Column, kTax3Column, kWriteoffColumn, kATRColumn };
std::vector<int> namedColumns(sqlite3_stmt* read)
{
    const std::vector<int> named = resultColumns(
        read, {QStringLiteral("EntryID"), QStringLiteral("Date"), QStringLiteral("Timekeeper"),
               QStringLiteral("Category"), QStringLiteral("Note"), QStringLiteral("Hours"), QStringLiteral("Rate"),
               QStringLiteral("Net"), QStringLiteral("EntryTotal"), QStringLiteral("MarkupPct"), QStringLiteral("Tax1"),
               QStringLiteral("Tax2"), QStringLiteral("Tax3"), QStringLiteral("Writeoff"), QStringLiteral("ATR")});
    if (std::find(named.cbegin(), named.cend(), -1) != named.cend())
        qFatal("The bare statement lacks a column the invoice shows or saves.");
    return named;
}

QByteArray columnText(sqlite3_stmt* read, int c)
{
    return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(read, c)), sqlite3_column_bytes(read, c));
}

QByteArray money(double amount)
{
    char text[32];
    std::snprintf(text, sizeof text, "$%.2f", amount);
    return text;
}

QByteArray dateText(int day)
{
    const BenchSupport::CivilDate date = BenchSupport::CivilDateOf(day);
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d/%d", int(date.month), int(date.day), int(date.year));
    return text;
}

// What a bare side's invoice came to: each project's entries in their
// order and the total of its lines, to be checked against the program's.
struct BareOutcome {
    std::vector<QList<int>> entryIDs;
    long long totalCents = 0;
    int lines = 0;
    int pages = 0;

    // Each project's lines' total, in cents.
    std::vector<long long> projectCents;

    void Add(size_t project, int id, double total)
    {
        if (entryIDs.size() <= project) {
            entryIDs.resize(project + 1);
            projectCents.resize(project + 1);
        }
        entryIDs[project].append(id);
        const long long cents = std::llround(total * 100);
        projectCents[project] += cents;
        totalCents += cents;
        ++lines;
    }
    [[nodiscard]] long long ProjectCents(size_t project) const
    {
        return project < projectCents.size() ? projectCents[project] : 0;
    }
    [[nodiscard]] bool Same(const ProgramInvoice& program) const
    {
        return entryIDs == program.entryIDs && totalCents == program.totalCents;
    }
};

// The rows a bare program holds once read: every cell of its statement as
// the engine gives it, numbers in one array and texts in one
// arena.
struct HeldRows {
    std::vector<double> numbers;
    std::string texts;
    std::vector<size_t> textEnds;
};

// The invoice made and laid out by the bare engine: every row of its
// statement read and held, each line's shown cells made into
// texts and measured, one wider than its wrapping column broken into the
// lines of the column, each line as tall as its tallest cell, a new page
// where the next line does not fit, and the pages the window shows at once
// drawn to a PDF file.
BareOutcome bareInvoice(sqlite3* engine, const ProgramInvoice& program, const QString& path, HeldRows& held)
{
    sqlite3_stmt* read = BenchSupport::BarePrepare(engine, kBareRows);
    const std::vector<int> named = namedColumns(read);
    QStringList shownNames;
    for (const ProgramInvoice::Column& column : program.columns)
        shownNames << column.name;
    const std::vector<int> shown = resultColumns(read, shownNames);

    const QFont font = ReportFonts::Font(QStringLiteral("DejaVu Sans"), 10, false);
    const QPageLayout pageLayout = PDFReportPrinter::PageLayout(Prefs::StringPrefs(Prefs::kPageSetup));
    const int bottom = int(pageLayout.fullRectPoints().height()) - 60;
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageLayout(pageLayout);
    QPainter painter(&writer);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &writer);
    const int lineStep = int(int(metrics.ascent() + metrics.descent()) * 1.2);
    const size_t columns = program.columns.size();
    std::vector<QString> texts(columns);
    std::vector<QTextLayout> layouts(columns);
    std::vector<bool> broken(columns);
    // A text met before is not measured again: dates, hours, rates and
    // names repeat from line to line.
    QHash<QString, double> measured;
    const auto widthOf = [&](const QString& text) {
        auto found = measured.constFind(text);
        if (found == measured.cend())
            found = measured.insert(text, metrics.horizontalAdvance(text));
        return *found;
    };

    BareOutcome outcome;
    outcome.pages = 1;
    double y = 110;
    bareRows(read, program, [&](size_t p, sqlite3_stmt* row) {
        const int count = sqlite3_column_count(row);
        for (int c = 0; c < count; ++c) {
            if (sqlite3_column_type(row, c) == SQLITE_TEXT) {
                held.texts.append(reinterpret_cast<const char*>(sqlite3_column_text(row, c)),
                                  static_cast<size_t>(sqlite3_column_bytes(row, c)));
                held.textEnds.push_back(held.texts.size());
            } else {
                held.numbers.push_back(sqlite3_column_double(row, c));
            }
        }
        outcome.Add(p, sqlite3_column_int(row, named[kIDColumn]), sqlite3_column_double(row, named[kTotalColumn]));

        int tallest = 1;
        for (size_t c = 0; c < columns; ++c) {
            const int from = shown[c];
            QString& text = texts[c];
            if (from == named[kDateColumn])
                text = QString::fromLatin1(dateText(sqlite3_column_int(row, from)));
            else if (from >= 0 && sqlite3_column_type(row, from) == SQLITE_TEXT)
                text = QString::fromUtf8(columnText(row, from));
            else if (from >= 0)
                text = QString::fromLatin1(money(sqlite3_column_double(row, from)));
            else if (program.columns[c].name.compare(QLatin1String("Markup"), Qt::CaseInsensitive) == 0)
                text = QString::fromLatin1(money(sqlite3_column_double(row, named[kNetColumn])
                                                 * sqlite3_column_double(row, named[kMarkupColumn]) / 100));
            else
                text.clear();
            // Only a wrapping column's text is measured here: a text on one
            // line is measured only where it is drawn on the right.
            const ProgramInvoice::Column& column = program.columns[c];
            broken[c] = column.wrap && widthOf(text) > column.width - 4;
            if (!broken[c])
                continue;
            QTextLayout& layout = layouts[c];
            layout.setText(text);
            layout.setFont(font);
            layout.beginLayout();
            int parts = 0;
            for (QTextLine part = layout.createLine(); part.isValid(); part = layout.createLine()) {
                part.setLineWidth(column.width - 4);
                part.setPosition(QPointF(0, parts * lineStep));
                ++parts;
            }
            layout.endLayout();
            tallest = std::max(tallest, parts);
        }
        const int step = tallest * lineStep + 2;
        if (y + step > bottom) {
            ++outcome.pages;
            y = 110;
            if (outcome.pages <= ReportOutput::kFirstPreviewPages)
                writer.newPage();
        }
        if (outcome.pages <= ReportOutput::kFirstPreviewPages) {
            double left = 36;
            for (size_t c = 0; c < columns; ++c) {
                const ProgramInvoice::Column& column = program.columns[c];
                if (broken[c]) {
                    layouts[c].draw(&painter, QPointF(left + 3, y));
                } else {
                    const double x = column.right ? left + column.width - widthOf(texts[c]) - 4 : left + 3;
                    painter.drawText(QPointF(x, y + metrics.ascent()), texts[c]);
                }
                left += column.width;
            }
        }
        y += step;
    });
    sqlite3_finalize(read);
    painter.end();
    return outcome;
}

// The making's one write: whatever the invoice file held under the number.
void bareClear(sqlite3* engine)
{
    BenchSupport::BareExec(engine, "BEGIN IMMEDIATE");
    BenchSupport::BareExec(engine, "DELETE FROM inv.InvoiceDataTable WHERE ind_InvoiceNum = 1001");
    BenchSupport::BareExec(engine, "DELETE FROM inv.InvoiceTotalsTable WHERE int_InvoiceNumber = 1001 AND int_JobID < 0");
    BenchSupport::BareExec(engine, "COMMIT");
}

void attach(sqlite3* engine, const QByteArray& path)
{
    sqlite3_stmt* statement = BenchSupport::BarePrepare(engine, "ATTACH DATABASE ? AS inv");
    sqlite3_bind_text(statement, 1, path.constData(), static_cast<int>(path.size()), SQLITE_STATIC);
    BenchSupport::BareStep(engine, statement);
    sqlite3_finalize(statement);
}

void BM_BareInvoice(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    Fixture& f = fixture(state);
    const ProgramInvoice& program = programInvoice(f);
    const QByteArray invoicePath = f.invoiceFile.toUtf8();
    const QString pdf = f.folder.filePath(QStringLiteral("bare.pdf"));
    BareOutcome outcome;
    bool same = true;
    BenchSupport::MemoryProbe memory;
    for (auto _ : state) {
        state.PauseTiming();
        memory.Start();
        state.ResumeTiming();
        const BenchSupport::BareConnection connection(SQLITE_OPEN_READWRITE);
        sqlite3* engine = connection.get();
        attach(engine, invoicePath);
        bareClear(engine);
        HeldRows held;
        outcome = bareInvoice(engine, program, pdf, held);
        state.PauseTiming();
        memory.Measure();
        same = same && outcome.Same(program);
        QFile::remove(pdf);
        state.ResumeTiming();
    }
    requireLines(state, outcome.lines, entries);
    if (!same)
        state.SkipWithError("The bare side's lines or total differ from the invoice's.");
    state.counters["pages"] = outcome.pages;
    state.counters["columns"] = static_cast<double>(program.columns.size());
    memory.Report(state);
}

// What the program's save wrote, from an invoice made and saved before the
// timing (both files are put back as they were after it).
ProgramSave programSave(Fixture& f)
{
    ReportPresenter::Install(nullptr);
    f.Reset();
    std::shared_ptr<Invoice> invoice;
    makeInvoice(f, invoice);
    if (!InvoiceStore(*invoice).SaveInvoice())
        qFatal("The program's invoice was not saved.");
    ProgramSave save = BenchInvoiceRows::ProgramSaveOf(DBOps::gDataFile(), f.invoiceFile);
    modReport::RemoveReportDictEntry(invoice->ReportID);
    f.Reset();
    return save;
}

// What the bare save knows before it starts, as a program on the bare
// engine would be written for this invoice: the columns its lines save (those
// the grid shows), its statements' texts, the invoice row's layout as the
// program's, the invoice file's name and reference and the job-sheet note.
struct BareSaveSetup {
    ProgramSave program;
    QByteArray invoicePath;
    std::vector<BareText> texts;
    QByteArray lineInsert;
    QByteArray invoiceInsert;
    QByteArray fileName;
    QByteArray fileReference;
    QByteArray sheetNote;
};

BareSaveSetup bareSaveSetup(Fixture& f, const ProgramInvoice& program)
{
    BareSaveSetup setup;
    setup.program = programSave(f);
    const ProgramSave& programRows = setup.program;
    setup.invoicePath = f.invoiceFile.toUtf8();
    // The saved line's columns, in the grid's order.
    QByteArray& lineInsert = setup.lineInsert;
    lineInsert = "INSERT INTO inv.InvoiceDataTable (ind_InvoiceNum, ind_JobID, ind_GridNum, ind_ATR, ind_EntryID";
    for (const BareLineColumn& column : kBareLineColumns) {
        for (const ProgramInvoice::Column& shown : program.columns) {
            if (shown.name.compare(QLatin1String(column.shown), Qt::CaseInsensitive) == 0) {
                lineInsert += QByteArray(", ") + column.stored;
                setup.texts.push_back(column.text);
                break;
            }
        }
    }
    lineInsert += ") VALUES (?, ?, ?, ?, ?";
    for (size_t t = 0; t < setup.texts.size(); ++t)
        lineInsert += ", ?";
    lineInsert += ")";
    QByteArray& invoiceInsert = setup.invoiceInsert;
    invoiceInsert = "INSERT INTO inv.InvoiceTable (";
    for (size_t c = 0; c < programRows.invoiceRow.size(); ++c)
        invoiceInsert += (c ? ", " : "") + programRows.invoiceRow[c].first;
    invoiceInsert += ") VALUES (?";
    for (size_t c = 1; c < programRows.invoiceRow.size(); ++c)
        invoiceInsert += ", ?";
    invoiceInsert += ")";
    // The link to the invoice file names it relative to the data file's
    // folder, encoded as the program keeps file references.
    setup.fileName = QFileInfo(f.invoiceFile).fileName().toUtf8();
    setup.fileReference =
        QDir(QFileInfo(DBOps::gDataFile()).absolutePath()).relativeFilePath(f.invoiceFile).toUtf8().toBase64();
    setup.sheetNote = QByteArray("Invoice ") + QByteArray::number(kNumber);

    return setup;
}

// The bare engine making and saving the invoice: whatever the invoice file
// held under the number cleared, then in one transaction over both files
// each project's row, its unbilled entries read in the invoice's order
// through its own statement and each written as it is read (its texts, in
// the saved form, of the columns the grid shows, and its stamp), the
// project's subtotal row and job-sheet entry, then the invoice's row with
// the sums and the links to the invoice file. No line is held.
void bareSave(const ProgramInvoice& program, const BareSaveSetup& setup, BareOutcome& outcome)
{
    const std::vector<BareText>& texts = setup.texts;
    const ProgramSave& programRows = setup.program;
    const QByteArray& lineInsert = setup.lineInsert;
    const QByteArray& invoiceInsert = setup.invoiceInsert;
    const QByteArray& fileName = setup.fileName;
    const QByteArray& fileReference = setup.fileReference;
    const QByteArray& sheetNote = setup.sheetNote;
    const BenchSupport::BareConnection connection(SQLITE_OPEN_READWRITE);
    sqlite3* engine = connection.get();
    attach(engine, setup.invoicePath);
    bareClear(engine);
    BenchSupport::BareExec(engine, "BEGIN IMMEDIATE");
    sqlite3_stmt* read = BenchSupport::BarePrepare(engine, kBareRows);
    const std::vector<int> named = namedColumns(read);
    sqlite3_stmt* heading = BenchSupport::BarePrepare(
        engine, "SELECT P.pr_Name, C.cl_Name, IFNULL(P.pr_JobNum, ''), IFNULL(P.pr_PONum, ''), "
                "IFNULL(P.pr_Estimate, 0), IFNULL(P.pr_CustomData, ''), IFNULL(C.cl_Contact, '') "
                "FROM ProjectTable P LEFT JOIN ClientTable C ON C.cl_ID = P.pr_Client WHERE P.pr_ID = ?");
    sqlite3_stmt* project = BenchSupport::BarePrepare(
        engine, "INSERT INTO inv.InvoiceProjectTable (inp_InvoiceNum, inp_JobID, inp_GridNum, inp_Client, "
                "inp_Project, inp_Description, inp_PONum, inp_JobNum, inp_Estimate, inp_Contact, inp_Address, "
                "inp_Custom, inp_MainBodyFld, inp_BodyFldLbl) VALUES (?, ?, ?, ?, ?, '', ?, ?, ?, ?, '', ?, ?, '')");
    sqlite3_stmt* line = BenchSupport::BarePrepare(engine, lineInsert.constData());
    sqlite3_stmt* stamp = BenchSupport::BarePrepare(engine, BenchSupport::kBareInvoiceStamp);
    sqlite3_stmt* totals = BenchSupport::BarePrepare(
        engine, "INSERT INTO inv.InvoiceTotalsTable (int_InvoiceNumber, int_JobID, int_GridNum, int_BlockNum, "
                "int_HoursTotal, int_NetTotal, int_MarkupTotal, int_Tax1Total, int_Tax2Total, int_Tax3Total, "
                "int_WriteoffsTotal, int_ProjectTotal, int_Label, int_TypeStr) "
                "VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')");
    sqlite3_stmt* sheet = BenchSupport::BarePrepare(
        engine, "INSERT INTO main.DataEntryTable (de_JobID, de_Client, de_Category, de_BillingRate, de_Charges, "
                "de_EntryDate, de_ElapsedSecs, de_EntryTotal, de_Timekeeper, de_HasMark, de_ApplyToRetainer, "
                "de_iCalImport, de_HasTax1, de_HasTax2, de_HasTax3, de_MarkupName, de_MarkupAmt, de_Note, "
                "de_Hours, de_Tax1, de_Tax2, de_Tax3, de_StartTime, de_EndTime, de_WriteoffAmount, de_ImportID, "
                "de_InvoiceNumber, de_InvoiceDate, de_extraData, de_Exported, de_Type) VALUES (?, ?, -11, 0, ?, "
                "?, 0, ?, 0, 0, 0, 0, 0, 0, 0, '', 0, ?, 0, 0, 0, 0, 0, 0, 0, '', ?, 0, '', 0, 3)");
    sqlite3_stmt* sheetID = BenchSupport::BarePrepare(
        engine, "UPDATE main.DataEntryTable SET de_InitialID = de_ID WHERE de_ID = last_insert_rowid()");
    BareSums invoiceSums;
    char cells[8][32];
    for (qsizetype p = 0; p < program.jobs.size(); ++p) {
        const int job = program.jobs.at(p);
        const int grid = static_cast<int>(p + 1);
        sqlite3_bind_int(heading, 1, job);
        if (sqlite3_step(heading) != SQLITE_ROW)
            qFatal("The bare side found no project %d.", job);
        const QByteArray name(reinterpret_cast<const char*>(sqlite3_column_text(heading, 0)),
                              sqlite3_column_bytes(heading, 0));
        int n = 0;
        sqlite3_bind_int(project, ++n, kNumber);
        sqlite3_bind_int(project, ++n, job);
        sqlite3_bind_int(project, ++n, grid);
        sqlite3_bind_text(project, ++n, reinterpret_cast<const char*>(sqlite3_column_text(heading, 1)),
                          sqlite3_column_bytes(heading, 1), SQLITE_TRANSIENT);
        sqlite3_bind_text(project, ++n, name.constData(), static_cast<int>(name.size()), SQLITE_STATIC);
        sqlite3_bind_text(project, ++n, reinterpret_cast<const char*>(sqlite3_column_text(heading, 3)),
                          sqlite3_column_bytes(heading, 3), SQLITE_TRANSIENT);
        sqlite3_bind_text(project, ++n, reinterpret_cast<const char*>(sqlite3_column_text(heading, 2)),
                          sqlite3_column_bytes(heading, 2), SQLITE_TRANSIENT);
        sqlite3_bind_double(project, ++n, sqlite3_column_double(heading, 4));
        sqlite3_bind_text(project, ++n, reinterpret_cast<const char*>(sqlite3_column_text(heading, 6)),
                          sqlite3_column_bytes(heading, 6), SQLITE_TRANSIENT);
        sqlite3_bind_text(project, ++n, reinterpret_cast<const char*>(sqlite3_column_text(heading, 5)),
                          sqlite3_column_bytes(heading, 5), SQLITE_TRANSIENT);
        sqlite3_bind_text(project, ++n, name.constData(), static_cast<int>(name.size()), SQLITE_STATIC);
        BenchSupport::BareStep(engine, project);
        sqlite3_reset(heading);

        BareSums sums;
        sqlite3_bind_int(read, 1, job);
        sqlite3_bind_int(read, 2, kDay - 400);
        sqlite3_bind_int(read, 3, kDay);
        while (sqlite3_step(read) == SQLITE_ROW) {
            const int id = sqlite3_column_int(read, named[kIDColumn]);
            const double hours = sqlite3_column_double(read, named[kHoursColumn]);
            const long long net = std::llround(sqlite3_column_double(read, named[kNetColumn]) * 100);
            const long long markup = std::llround(static_cast<double>(net)
                                                  * sqlite3_column_double(read, named[kMarkupColumn]) / 100);
            const long long tax1 = std::llround(sqlite3_column_double(read, named[kTax1Column]) * 100);
            const long long tax2 = std::llround(sqlite3_column_double(read, named[kTax2Column]) * 100);
            const long long tax3 = std::llround(sqlite3_column_double(read, named[kTax3Column]) * 100);
            const long long writeoff = std::llround(sqlite3_column_double(read, named[kWriteoffColumn]) * 100);
            const long long total = std::llround(sqlite3_column_double(read, named[kTotalColumn]) * 100);
            sqlite3_bind_int(line, 1, kNumber);
            sqlite3_bind_int(line, 2, job);
            sqlite3_bind_int(line, 3, grid);
            sqlite3_bind_int(line, 4, sqlite3_column_int(read, named[kATRColumn]));
            sqlite3_bind_int(line, 5, id);
            int at = 6;
            int cell = 0;
            const auto bindCents = [&](long long cents) {
                char* text = cells[cell++];
                sqlite3_bind_text(line, at++, text, BenchInvoiceRows::CentsText(text, sizeof cells[0], cents), SQLITE_STATIC);
            };
            const auto bindColumn = [&](int c) {
                sqlite3_bind_text(line, at++, reinterpret_cast<const char*>(sqlite3_column_text(read, c)),
                                  sqlite3_column_bytes(read, c), SQLITE_STATIC);
            };
            for (const BareText text : texts) {
                switch (text) {
                case BareText::Date: {
                    const BenchSupport::CivilDate date =
                        BenchSupport::CivilDateOf(sqlite3_column_int(read, named[kDateColumn]));
                    char* stored = cells[cell++];
                    sqlite3_bind_text(line, at++, stored,
                                      std::snprintf(stored, sizeof cells[0], "%04d-%02d-%02d", int(date.year),
                                                    int(date.month), int(date.day)),
                                      SQLITE_STATIC);
                    break;
                }
                case BareText::Timekeeper:
                    bindColumn(named[kTimekeeperColumn]);
                    break;
                case BareText::Category:
                    bindColumn(named[kCategoryColumn]);
                    break;
                case BareText::Note:
                    bindColumn(named[kNoteColumn]);
                    break;
                case BareText::Hours:
                    bindCents(std::llround(hours * 100));
                    break;
                case BareText::Rate:
                    bindCents(std::llround(sqlite3_column_double(read, named[kRateColumn]) * 100));
                    break;
                case BareText::Net:
                    bindCents(net);
                    break;
                case BareText::Markup:
                    bindCents(markup);
                    break;
                case BareText::Tax1:
                    bindCents(tax1);
                    break;
                case BareText::Tax2:
                    bindCents(tax2);
                    break;
                case BareText::Tax3:
                    bindCents(tax3);
                    break;
                case BareText::Writeoff:
                    bindCents(writeoff);
                    break;
                case BareText::Total:
                    bindCents(total);
                    break;
                }
            }
            BenchSupport::BareStep(engine, line);
            sqlite3_bind_int(stamp, 1, kDay);
            sqlite3_bind_int(stamp, 2, kNumber);
            sqlite3_bind_int(stamp, 3, id);
            BenchSupport::BareStep(engine, stamp);
            sums.Add({hours, net, markup, tax1, tax2, tax3, writeoff, total});
            outcome.Add(static_cast<size_t>(p), id, static_cast<double>(total) / 100);
        }
        sqlite3_reset(read);
        n = 0;
        sqlite3_bind_int(totals, ++n, kNumber);
        sqlite3_bind_int(totals, ++n, job);
        sqlite3_bind_int(totals, ++n, grid);
        sqlite3_bind_double(totals, ++n, sums.hours);
        for (const long long cents : {sums.net, sums.markup, sums.tax1, sums.tax2, sums.tax3, sums.writeoff,
                                      sums.total})
            sqlite3_bind_double(totals, ++n, static_cast<double>(cents) / 100);
        // The subtotal's label: the project's name and the subtotal
        // term, here none.
        const QByteArray label = name + ' ';
        sqlite3_bind_text(totals, ++n, label.constData(), static_cast<int>(label.size()), SQLITE_STATIC);
        BenchSupport::BareStep(engine, totals);
        invoiceSums.Add(sums);
    }
    // Each project's job-sheet entry, after every line, as the save
    // writes them.
    for (qsizetype p = 0; p < program.jobs.size(); ++p) {
        int n = 0;
        sqlite3_bind_int(sheet, ++n, program.jobs.at(p));
        sqlite3_bind_int(sheet, ++n, 1);
        const long long cents = outcome.ProjectCents(static_cast<size_t>(p));
        sqlite3_bind_double(sheet, ++n, -static_cast<double>(cents) / 100);
        sqlite3_bind_int(sheet, ++n, kDay);
        sqlite3_bind_double(sheet, ++n, -static_cast<double>(cents) / 100);
        sqlite3_bind_text(sheet, ++n, sheetNote.constData(), static_cast<int>(sheetNote.size()), SQLITE_STATIC);
        sqlite3_bind_int(sheet, ++n, kNumber);
        BenchSupport::BareStep(engine, sheet);
        BenchSupport::BareStep(engine, sheetID);
    }
    // The invoice's row: its layout as the program's, its sums its own.
    sqlite3_stmt* invoiceRow = BenchSupport::BarePrepare(engine, invoiceInsert.constData());
    for (size_t c = 0; c < programRows.invoiceRow.size(); ++c) {
        const QByteArray& column = programRows.invoiceRow[c].first;
        const int n = static_cast<int>(c + 1);
        const auto money = [&](long long cents) { sqlite3_bind_double(invoiceRow, n, static_cast<double>(cents) / 100); };
        if (column == "in_Balance" || column == "in_TotalCharges")
            money(invoiceSums.total);
        else if (column == "in_TotalHours")
            sqlite3_bind_double(invoiceRow, n, invoiceSums.hours);
        else if (column == "in_TotalNet")
            money(invoiceSums.net);
        else if (column == "in_TotalMarkup")
            money(invoiceSums.markup);
        else if (column == "in_TotalWriteoff")
            money(invoiceSums.writeoff);
        else if (column == "in_TotalTax1")
            money(invoiceSums.tax1);
        else if (column == "in_TotalTax2")
            money(invoiceSums.tax2);
        else if (column == "in_TotalTax3")
            money(invoiceSums.tax3);
        else
            programRows.invoiceRow[c].second.Bind(invoiceRow, n);
    }
    BenchSupport::BareStep(engine, invoiceRow);
    sqlite3_finalize(invoiceRow);
    sqlite3_stmt* file = BenchSupport::BarePrepare(
        engine, "INSERT OR IGNORE INTO main.InvoiceFileIDTable (infi_ID, infi_FileName, infi_FileInfo) "
                "VALUES (?, ?, ?)");
    sqlite3_bind_int(file, 1, kNumber);
    sqlite3_bind_text(file, 2, fileName.constData(), static_cast<int>(fileName.size()), SQLITE_STATIC);
    sqlite3_bind_text(file, 3, fileReference.constData(), static_cast<int>(fileReference.size()), SQLITE_STATIC);
    BenchSupport::BareStep(engine, file);
    sqlite3_finalize(file);
    BenchSupport::BareExec(engine, "INSERT OR IGNORE INTO main.InvoiceIDMasterTable (inid_FileID, inid_InvoiceID) "
                                   "VALUES (1001, 1001)");
    for (sqlite3_stmt* statement : {read, heading, project, line, stamp, totals, sheet, sheetID})
        sqlite3_finalize(statement);
    BenchSupport::BareExec(engine, "COMMIT");
}

void BM_BareInvoiceSaved(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    Fixture& f = fixture(state);
    f.Reset();
    const ProgramInvoice& program = programInvoice(f);
    const BareSaveSetup setup = bareSaveSetup(f, program);
    int lines = 0;
    bool same = true;
    BenchSupport::MemoryProbe memory;
    for (auto _ : state) {
        state.PauseTiming();
        f.Reset();
        memory.Start();
        state.ResumeTiming();
        BareOutcome outcome;
        bareSave(program, setup, outcome);
        state.PauseTiming();
        memory.Measure();
        lines = outcome.lines;
        same = same && outcome.Same(program);
        state.ResumeTiming();
    }
    requireLines(state, lines, entries);
    if (!same)
        state.SkipWithError("The bare side's lines or total differ from the invoice's.");
    const QString differs = BenchInvoiceRows::FirstDifference(BenchInvoiceRows::SavedRows(DBOps::gDataFile(), f.invoiceFile), setup.program.rows);
    if (!differs.isEmpty()) {
        std::fprintf(stderr, "The bare save differs from the program's at %s\n", qPrintable(differs));
        state.SkipWithError("The bare side did not save the rows the program saves.");
    }
    memory.Report(state);
}

// The invoice made and saved by the program and by the bare engine in
// turn, run after run (BenchSupport::SideBySide, whose window side is here
// the program's making and saving), so what else the machine and its disk
// do meanwhile falls on both alike: both sides' medians, the median of the
// runs' ratios, and each side's most raised resident size.
void BM_InvoiceSavedSideBySide(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    Fixture& f = fixture(state);
    f.Reset();
    const ProgramInvoice& program = programInvoice(f);
    const BareSaveSetup setup = bareSaveSetup(f, program);
    ReportPresenter::Install(nullptr);
    BenchSupport::SideBySide sides;
    int lines = 0;
    bool same = true;
    for (auto _ : state) {
        const auto programSide = [&]() -> std::optional<double> {
            f.Reset();
            std::shared_ptr<Invoice> invoice;
            bool saved = false;
            const double ms = BenchSupport::TimedRun(sides.WindowMemory(), [&] {
                makeInvoice(f, invoice);
                saved = InvoiceStore(*invoice).SaveInvoice();
            });
            lines = shownLines(*invoice);
            modReport::RemoveReportDictEntry(invoice->ReportID);
            if (!saved) {
                state.SkipWithError("The invoice was not saved.");
                return std::nullopt;
            }
            return ms;
        };
        const auto bareSide = [&] {
            f.Reset();
            BareOutcome outcome;
            const double ms = BenchSupport::TimedRun(sides.BareMemory(), [&] { bareSave(program, setup, outcome); });
            same = same && outcome.Same(program);
            return ms;
        };
        if (!sides.Run(state, programSide, bareSide))
            break;
    }
    requireLines(state, lines, entries);
    if (!same)
        state.SkipWithError("The bare side's lines or total differ from the invoice's.");
    sides.Report(state);
}

} // namespace

// The window and its bare sides, side by side per size and shape.
namespace {

void WindowSizes(benchmark::internal::Benchmark* benchmark)
{
    for (const int entries : {5000, 50000})
        for (const int shape : {kFirm, kOneMatter})
            benchmark->Args({entries, shape});
}

void SavedSizes(benchmark::internal::Benchmark* benchmark)
{
    for (const int entries : {5000, 50000, 500000})
        for (const int shape : {kFirm, kOneMatter})
            benchmark->Args({entries, shape});
}

} // namespace

BENCHMARK(BM_InvoiceInWindow)->Apply(WindowSizes)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_InvoiceWithoutWindow)->Apply(WindowSizes)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_BareInvoice)->Apply(WindowSizes)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_InvoiceSavedWithoutWindow)->Apply(SavedSizes)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_InvoiceSavedSideBySide)->Apply(SavedSizes)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_BareInvoiceSaved)->Apply(SavedSizes)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime()->Apply(BenchSupport::Once);
