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
// it is set, else in bench-data in the build folder (BenchSupport::DiskFolder).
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
using BenchInvoiceRows::BareInvoice;
using BenchInvoiceRows::BareOutcome;
using BenchInvoiceRows::BareSaveSetup;
using BenchInvoiceRows::kBareRows;
using BenchInvoiceRows::ProgramSave;
using namespace BenchInvoiceRows::Columns;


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
    Fixture(int entries, int kind)
        : lines(entries), shape(kind), projects(kind == kOneMatter ? 1 : 10)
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
    // Which of the fixtures made in this run it is: a new one may take the
    // address of the one it replaces.
    int serial = ++madeSoFar;
    static inline int madeSoFar = 0;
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
    static int madeFor = 0;
    if (made && madeFor == f.serial)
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
    madeFor = f.serial;
    return *made;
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

// Whether the bare side's lines and total are the program's.
bool sameAs(const BareOutcome& outcome, const ProgramInvoice& program)
{
    return outcome.entryIDs == program.entryIDs && outcome.totalCents == program.totalCents;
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
    const std::vector<int> named = BenchInvoiceRows::NamedColumns(read);
    QStringList shownNames;
    for (const ProgramInvoice::Column& column : program.columns)
        shownNames << column.name;
    const std::vector<int> shown = BenchInvoiceRows::ResultColumns(read, shownNames);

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
        BenchInvoiceRows::Attach(engine, invoicePath);
        BenchInvoiceRows::BareClear(engine, kNumber);
        HeldRows held;
        outcome = bareInvoice(engine, program, pdf, held);
        state.PauseTiming();
        memory.Measure();
        same = same && sameAs(outcome, program);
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

// The invoice the bare save makes: the program's number, day, period,
// client, projects and shown columns.
BareInvoice bareInvoiceOf(const ProgramInvoice& program)
{
    BareInvoice invoice;
    invoice.number = kNumber;
    invoice.day = kDay;
    invoice.firstDay = kDay - 400;
    invoice.lastDay = kDay;
    invoice.client = 1;
    invoice.jobs = program.jobs;
    for (const ProgramInvoice::Column& column : program.columns)
        invoice.shown << column.name;
    return invoice;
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

void BM_BareInvoiceSaved(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    Fixture& f = fixture(state);
    f.Reset();
    const ProgramInvoice& program = programInvoice(f);
    const BareInvoice bare = bareInvoiceOf(program);
    const BareSaveSetup setup = BenchInvoiceRows::BareSaveSetupOf(bare, programSave(f), DBOps::gDataFile(), f.invoiceFile);
    int lines = 0;
    bool same = true;
    BenchSupport::MemoryProbe memory;
    for (auto _ : state) {
        state.PauseTiming();
        f.Reset();
        memory.Start();
        state.ResumeTiming();
        BareOutcome outcome;
        BenchInvoiceRows::BareSave(bare, setup, outcome);
        state.PauseTiming();
        memory.Measure();
        lines = outcome.lines;
        same = same && sameAs(outcome, program);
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
    const BareInvoice bare = bareInvoiceOf(program);
    const BareSaveSetup setup = BenchInvoiceRows::BareSaveSetupOf(bare, programSave(f), DBOps::gDataFile(), f.invoiceFile);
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
            const double ms = BenchSupport::TimedRun(sides.BareMemory(), [&] { BenchInvoiceRows::BareSave(bare, setup, outcome); });
            same = same && sameAs(outcome, program);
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
