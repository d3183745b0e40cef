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
// the same rows and writing the same invoice rows and marks. The bare
// side's lines, project by project, and its total are checked equal to the
// program's. Each run is timed alone, with its peak resident memory
// (peak_MB) beside its time; each three times, so the medians can be read
// side by side.
#include "BenchApplication.h"
#include "BenchSupport.h"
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
#include <QElapsedTimer>
#include <QFile>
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
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include <sqlite3.h>

namespace {

constexpr int kNumber = 1001;
constexpr int kDay = 44000;
constexpr char kNote[] = "Drafted the reply to opposing counsel's motion";

// The shapes of the client's work: a firm's ten matters, or one matter.
enum Shape { kFirm = 0, kOneMatter = 1 };
constexpr int kTimekeepers = 20;
constexpr int kCategories = 5;

// The data file of the size and shape in use: made again when a benchmark
// of another starts.
struct Fixture {
    Fixture(int entries, int kind) : lines(entries), shape(kind), projects(kind == kOneMatter ? 1 : 10)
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
    BenchSupport::RunFolder folder;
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

    void Add(size_t project, int id, double total)
    {
        if (entryIDs.size() <= project)
            entryIDs.resize(project + 1);
        entryIDs[project].append(id);
        totalCents += std::llround(total * 100);
        ++lines;
    }
    [[nodiscard]] bool Same(const ProgramInvoice& program) const
    {
        return entryIDs == program.entryIDs && totalCents == program.totalCents;
    }
};

// The lines as the bare save writes them: each entry, its amounts and the
// texts of its line (date, timekeeper, category, note, hours, rate, net,
// markup, three taxes, write-off and total, in the order the line's insert
// takes them), the texts one after the other in one arena.
struct BareLines {
    enum Text { kDateText, kTimekeeperText, kCategoryText, kNoteText, kHoursText, kRateText, kNetText, kMarkupText, kTax1Text, kTax2Text, kTax3Text, kWriteoffText, kTotalText };
    static constexpr int kTexts = 13;
    struct Line {
        int id = 0;
        int atr = 0;
        double hours = 0;
        double total = 0;
        // Where the line's texts begin in the arena, and where each ends.
        size_t begin = 0;
        std::array<size_t, kTexts> ends{};
    };
    std::string arena;
    // Each project's lines, in the invoice's order.
    std::vector<std::vector<Line>> projects;

    // The text of the line.
    [[nodiscard]] std::string_view TextOf(const Line& line, int text) const
    {
        const size_t from = text == 0 ? line.begin : line.ends[text - 1];
        return std::string_view(arena).substr(from, line.ends[text] - from);
    }
};

// Every project's lines, read through the bare statement, each made into
// the texts the invoice saves.
BareLines bareGather(sqlite3* engine, const ProgramInvoice& program, BareOutcome& outcome)
{
    sqlite3_stmt* read = BenchSupport::BarePrepare(engine, kBareRows);
    const std::vector<int> named = namedColumns(read);
    BareLines lines;
    lines.projects.resize(static_cast<size_t>(program.jobs.size()));
    const auto append = [&](BareLines::Line& line, int text, const char* bytes, size_t size) {
        lines.arena.append(bytes, size);
        line.ends[text] = lines.arena.size();
    };
    const auto appendColumn = [&](BareLines::Line& line, int text, sqlite3_stmt* row, int c) {
        append(line, text, reinterpret_cast<const char*>(sqlite3_column_text(row, c)),
               static_cast<size_t>(sqlite3_column_bytes(row, c)));
    };
    const auto appendNumber = [&](BareLines::Line& line, int text, const char* format, double value) {
        char number[48];
        const int size = std::snprintf(number, sizeof number, format, value);
        append(line, text, number, static_cast<size_t>(size));
    };
    bareRows(read, program, [&](size_t p, sqlite3_stmt* row) {
        BareLines::Line& line = lines.projects[p].emplace_back();
        line.begin = lines.arena.size();
        line.id = sqlite3_column_int(row, named[kIDColumn]);
        const QByteArray date = dateText(sqlite3_column_int(row, named[kDateColumn]));
        append(line, BareLines::kDateText, date.constData(), static_cast<size_t>(date.size()));
        appendColumn(line, BareLines::kTimekeeperText, row, named[kTimekeeperColumn]);
        appendColumn(line, BareLines::kCategoryText, row, named[kCategoryColumn]);
        appendColumn(line, BareLines::kNoteText, row, named[kNoteColumn]);
        line.hours = sqlite3_column_double(row, named[kHoursColumn]);
        appendNumber(line, BareLines::kHoursText, "%.2f", line.hours);
        appendNumber(line, BareLines::kRateText, "$%.2f", sqlite3_column_double(row, named[kRateColumn]));
        const double net = sqlite3_column_double(row, named[kNetColumn]);
        appendNumber(line, BareLines::kNetText, "$%.2f", net);
        appendNumber(line, BareLines::kMarkupText, "$%.2f", net * sqlite3_column_double(row, named[kMarkupColumn]) / 100);
        appendNumber(line, BareLines::kTax1Text, "$%.2f", sqlite3_column_double(row, named[kTax1Column]));
        appendNumber(line, BareLines::kTax2Text, "$%.2f", sqlite3_column_double(row, named[kTax2Column]));
        appendNumber(line, BareLines::kTax3Text, "$%.2f", sqlite3_column_double(row, named[kTax3Column]));
        appendNumber(line, BareLines::kWriteoffText, "$%.2f", sqlite3_column_double(row, named[kWriteoffColumn]));
        line.atr = sqlite3_column_int(row, named[kATRColumn]);
        line.total = sqlite3_column_double(row, named[kTotalColumn]);
        appendNumber(line, BareLines::kTotalText, "$%.2f", line.total);
        outcome.Add(p, line.id, line.total);
    });
    sqlite3_finalize(read);
    return lines;
}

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

void BM_BareInvoiceSaved(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    Fixture& f = fixture(state);
    f.Reset();
    const ProgramInvoice& program = programInvoice(f);
    const QByteArray invoicePath = f.invoiceFile.toUtf8();
    int lines = 0;
    bool same = true;
    BenchSupport::MemoryProbe memory;
    for (auto _ : state) {
        state.PauseTiming();
        f.Reset();
        memory.Start();
        state.ResumeTiming();
        const BenchSupport::BareConnection connection(SQLITE_OPEN_READWRITE);
        sqlite3* engine = connection.get();
        attach(engine, invoicePath);
        bareClear(engine);
        BareOutcome outcome;
        const BareLines gathered = bareGather(engine, program, outcome);
        const BenchSupport::BareInvoiceSave save = BenchSupport::BareBeginInvoiceSave(engine, kNumber, kDay, 5);
        sqlite3_stmt* const project = save.project;
        sqlite3_stmt* const line = save.line;
        sqlite3_stmt* const totals = save.totals;
        sqlite3_stmt* const stamp = save.stamp;
        sqlite3_stmt* const sheet = save.sheet;
        // Each project's name and client, as its heading prints them.
        sqlite3_stmt* heading = BenchSupport::BarePrepare(
            engine, "SELECT P.pr_Name, C.cl_Name FROM ProjectTable P LEFT JOIN ClientTable C ON C.cl_ID = P.pr_Client "
                    "WHERE P.pr_ID = ?");
        for (qsizetype p = 0; p < program.jobs.size(); ++p) {
            const int job = program.jobs.at(p);
            const int grid = static_cast<int>(p + 1);
            sqlite3_bind_int(heading, 1, job);
            if (sqlite3_step(heading) != SQLITE_ROW)
                qFatal("The bare side found no project %d.", job);
            sqlite3_bind_int(project, 1, kNumber);
            sqlite3_bind_int(project, 2, job);
            sqlite3_bind_int(project, 3, grid);
            sqlite3_bind_text(project, 4, reinterpret_cast<const char*>(sqlite3_column_text(heading, 1)),
                              sqlite3_column_bytes(heading, 1), SQLITE_TRANSIENT);
            sqlite3_bind_text(project, 5, reinterpret_cast<const char*>(sqlite3_column_text(heading, 0)),
                              sqlite3_column_bytes(heading, 0), SQLITE_TRANSIENT);
            BenchSupport::BareStep(engine, project);
            sqlite3_reset(heading);
            double hours = 0;
            qint64 cents = 0;
            for (const BareLines::Line& values : gathered.projects.at(static_cast<size_t>(p))) {
                sqlite3_bind_int(line, 1, kNumber);
                sqlite3_bind_int(line, 2, job);
                sqlite3_bind_int(line, 3, grid);
                sqlite3_bind_int(line, 4, values.atr);
                sqlite3_bind_int(line, 5, values.id);
                int n = 6;
                for (int text = BareLines::kDateText; text <= BareLines::kTotalText; ++text) {
                    const std::string_view bytes = gathered.TextOf(values, text);
                    sqlite3_bind_text(line, n++, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
                }
                BenchSupport::BareStep(engine, line);
                sqlite3_bind_int(stamp, 1, kDay);
                sqlite3_bind_int(stamp, 2, kNumber);
                sqlite3_bind_int(stamp, 3, values.id);
                BenchSupport::BareStep(engine, stamp);
                hours += values.hours;
                cents += std::llround(values.total * 100);
            }
            sqlite3_bind_int(totals, 1, kNumber);
            sqlite3_bind_int(totals, 2, job);
            sqlite3_bind_int(totals, 3, grid);
            sqlite3_bind_double(totals, 4, hours);
            sqlite3_bind_double(totals, 5, static_cast<double>(cents) / 100.0);
            BenchSupport::BareStep(engine, totals);
            BenchSupport::BareEntry entry;
            entry.category = -11;
            entry.day = kDay;
            entry.job = job;
            entry.client = 1;
            entry.charges = -static_cast<double>(cents) / 100.0;
            entry.note = QByteArray("Invoice 1001");
            BenchSupport::InsertBareEntry(engine, sheet, entry);
        }
        sqlite3_finalize(heading);
        save.Finish(engine);
        BenchSupport::BareExec(engine, "COMMIT");
        state.PauseTiming();
        memory.Measure();
        lines = outcome.lines;
        same = same && outcome.Same(program);
        state.ResumeTiming();
    }
    requireLines(state, lines, entries);
    if (!same)
        state.SkipWithError("The bare side's lines or total differ from the invoice's.");
    memory.Report(state);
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
BENCHMARK(BM_BareInvoiceSaved)->Apply(SavedSizes)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime()->Apply(BenchSupport::Once);
