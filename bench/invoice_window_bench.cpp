// Making an invoice of every entry of ten projects, at 5,000 and 50,000
// lines: in its window (gathered, laid out, page 1 on show; the time to the
// last page beside it as last_page_s), the same invoice made, laid out and
// its first pages rendered without a window, and the bare engine reading
// the same rows. Then the invoice made and saved without a window, at
// 50,000 and 500,000 lines, beside the bare engine reading the same rows
// and writing the same invoice rows and marks. Each run is timed alone, with
// its peak resident memory (peak_MB) beside its time; each three times, so
// the medians can be read side by side.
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
#include "reports/window/items/ReportPage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int kProjects = 10;
constexpr int kNumber = 1001;
constexpr int kDay = 44000;
constexpr char kNote[] = "Drafted the reply to opposing counsel's motion";

// The data file of the size in use: made again when a benchmark of
// another size starts.
struct Fixture {
    explicit Fixture(int entries) : lines(entries)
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
        BenchSupport::Exec(db, QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type) "
                                              "VALUES (1, 'Research', 'Research', 100, 0)"));
        BenchSupport::Exec(db, QStringLiteral("INSERT INTO UserTable (us_ID, us_Name) VALUES (1, 'Pat Lee')"));
        BenchSupport::AddClientsAndProjects(db, 1, kProjects);
        db->Commit();
        sqlite3* engine = db->GetEngineDB();
        sqlite3_exec(engine, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(engine, BenchSupport::kBareEntryInsert, -1, &statement, nullptr);
        for (int e = 0; e < entries; ++e) {
            BenchSupport::BareEntry entry;
            entry.category = 1;
            entry.day = kDay - 1 - e % 300;
            entry.job = e % kProjects + 1;
            entry.client = 1;
            entry.timekeeper = 1;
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
    QTemporaryDir folder;
    QString invoiceFile;
    QMDFiles files;
};

Fixture& fixture(int entries)
{
    static std::unique_ptr<Fixture> f;
    if (!f || f->lines != entries) {
        f.reset();
        f = std::make_unique<Fixture>(entries);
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
    invoice->PageSetupString = Prefs::StringPrefs(Prefs::kPageSetup);
    QList<int> jobs;
    for (int p = 1; p <= kProjects; ++p)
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
    Fixture& f = fixture(entries);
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
    Fixture& f = fixture(entries);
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
        const QRectF full = PDFReportPrinter::PageLayout(invoice->PageSetupString).fullRectPoints();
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
    Fixture& f = fixture(entries);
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

// One line as the bare engine holds it: the entry, its texts and amounts.
struct BareLine {
    int id = 0;
    QByteArray date;
    QByteArray timekeeper;
    QByteArray category;
    QByteArray note;
    QByteArray hours;
    QByteArray rate;
    QByteArray net;
    QByteArray total;
    double hoursValue = 0;
    double totalValue = 0;
};

QByteArray money(double amount)
{
    char text[32];
    std::snprintf(text, sizeof text, "$%.2f", amount);
    return text;
}

// Every project's lines, read with one reused statement: the entries of the
// project in the invoice's dates, with their category and timekeeper names,
// in date order, each made into the texts the invoice shows.
QList<QList<BareLine>> bareGather(sqlite3* engine)
{
    sqlite3_stmt* read = BenchSupport::BarePrepare(engine, "SELECT de_ID, de_EntryDate, us_Name, bc_Name, de_Note, de_Hours, "
                                         "de_BillingRate, de_Charges, de_EntryTotal FROM DataEntryTable "
                                         "LEFT JOIN BillCatTable ON bc_ID = de_Category "
                                         "LEFT JOIN UserTable ON us_ID = de_Timekeeper "
                                         "WHERE de_JobID = ? AND de_EntryDate >= ? AND de_EntryDate <= ? "
                                         "AND de_InvoiceNumber = 0 ORDER BY de_EntryDate, de_ID");
    QList<QList<BareLine>> projects;
    for (int p = 1; p <= kProjects; ++p) {
        sqlite3_bind_int(read, 1, p);
        sqlite3_bind_int(read, 2, kDay - 400);
        sqlite3_bind_int(read, 3, kDay);
        QList<BareLine>& lines = projects.emplace_back();
        while (sqlite3_step(read) == SQLITE_ROW) {
            BareLine& line = lines.emplace_back();
            line.id = sqlite3_column_int(read, 0);
            const BenchSupport::CivilDate date = BenchSupport::CivilDateOf(sqlite3_column_int(read, 1));
            char text[32];
            std::snprintf(text, sizeof text, "%d/%d/%d", int(date.month), int(date.day), int(date.year));
            line.date = text;
            line.timekeeper = reinterpret_cast<const char*>(sqlite3_column_text(read, 2));
            line.category = reinterpret_cast<const char*>(sqlite3_column_text(read, 3));
            line.note = reinterpret_cast<const char*>(sqlite3_column_text(read, 4));
            line.hoursValue = sqlite3_column_double(read, 5);
            std::snprintf(text, sizeof text, "%.2f", line.hoursValue);
            line.hours = text;
            line.rate = money(sqlite3_column_double(read, 6));
            line.net = money(sqlite3_column_double(read, 7));
            line.totalValue = sqlite3_column_double(read, 8);
            line.total = money(line.totalValue);
        }
        sqlite3_reset(read);
    }
    sqlite3_finalize(read);
    return projects;
}

int bareLines(const QList<QList<BareLine>>& projects)
{
    int lines = 0;
    for (const QList<BareLine>& project : projects)
        lines += static_cast<int>(project.size());
    return lines;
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
    Fixture& f = fixture(entries);
    const QByteArray invoicePath = f.invoiceFile.toUtf8();
    int lines = 0;
    BenchSupport::MemoryProbe memory;
    for (auto _ : state) {
        state.PauseTiming();
        memory.Start();
        state.ResumeTiming();
        const BenchSupport::BareConnection connection(SQLITE_OPEN_READWRITE);
        sqlite3* engine = connection.get();
        attach(engine, invoicePath);
        bareClear(engine);
        const QList<QList<BareLine>> projects = bareGather(engine);
        state.PauseTiming();
        memory.Measure();
        lines = bareLines(projects);
        state.ResumeTiming();
    }
    requireLines(state, lines, entries);
    memory.Report(state);
}

void BM_BareInvoiceSaved(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    Fixture& f = fixture(entries);
    const QByteArray invoicePath = f.invoiceFile.toUtf8();
    int lines = 0;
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
        const QList<QList<BareLine>> projects = bareGather(engine);
        BenchSupport::BareExec(engine, "BEGIN IMMEDIATE");
        sqlite3_stmt* invoice = BenchSupport::BarePrepare(engine, "INSERT INTO inv.InvoiceTable (in_Number, in_Date, in_Client, "
                                                "in_Balance, in_HeaderHeight, in_FooterHeight, in_FieldInfo, "
                                                "in_ColumnInfo, in_Version) VALUES (?, ?, 1, 0, 0, 0, '', '', 5)");
        sqlite3_bind_int(invoice, 1, kNumber);
        sqlite3_bind_int(invoice, 2, kDay);
        BenchSupport::BareStep(engine, invoice);
        sqlite3_finalize(invoice);
        sqlite3_stmt* project = BenchSupport::BarePrepare(engine, BenchSupport::kBareInvoiceProjectInsert);
        sqlite3_stmt* line = BenchSupport::BarePrepare(engine, BenchSupport::kBareInvoiceLineInsert);
        sqlite3_stmt* totals = BenchSupport::BarePrepare(engine, BenchSupport::kBareInvoiceTotalsInsert);
        sqlite3_stmt* stamp = BenchSupport::BarePrepare(engine, BenchSupport::kBareInvoiceStamp);
        sqlite3_stmt* sheet = BenchSupport::BarePrepare(engine, BenchSupport::kBareEntryInsert);
        const QByteArray zero = money(0);
        const QByteArray client = QByteArrayLiteral("Client 0");
        for (int p = 0; p < kProjects; ++p) {
            const QByteArray name = QStringLiteral("Matter %1").arg(p).toUtf8();
            sqlite3_bind_int(project, 1, kNumber);
            sqlite3_bind_int(project, 2, p + 1);
            sqlite3_bind_int(project, 3, p + 1);
            sqlite3_bind_text(project, 4, client.constData(), static_cast<int>(client.size()), SQLITE_STATIC);
            sqlite3_bind_text(project, 5, name.constData(), static_cast<int>(name.size()), SQLITE_STATIC);
            BenchSupport::BareStep(engine, project);
            double hours = 0;
            qint64 cents = 0;
            for (const BareLine& values : projects.at(p)) {
                sqlite3_bind_int(line, 1, kNumber);
                sqlite3_bind_int(line, 2, p + 1);
                sqlite3_bind_int(line, 3, p + 1);
                sqlite3_bind_int(line, 4, 0);
                sqlite3_bind_int(line, 5, values.id);
                int n = 6;
                for (const QByteArray* text : {&values.date, &values.timekeeper, &values.category, &values.note,
                                               &values.hours, &values.rate, &values.net, &zero, &zero, &zero, &zero,
                                               &zero, &values.total})
                    sqlite3_bind_text(line, n++, text->constData(), static_cast<int>(text->size()), SQLITE_STATIC);
                BenchSupport::BareStep(engine, line);
                sqlite3_bind_int(stamp, 1, kDay);
                sqlite3_bind_int(stamp, 2, kNumber);
                sqlite3_bind_int(stamp, 3, values.id);
                BenchSupport::BareStep(engine, stamp);
                hours += values.hoursValue;
                cents += std::llround(values.totalValue * 100);
            }
            sqlite3_bind_int(totals, 1, kNumber);
            sqlite3_bind_int(totals, 2, p + 1);
            sqlite3_bind_int(totals, 3, p + 1);
            sqlite3_bind_double(totals, 4, hours);
            sqlite3_bind_double(totals, 5, static_cast<double>(cents) / 100.0);
            BenchSupport::BareStep(engine, totals);
            BenchSupport::BareEntry entry;
            entry.category = -11;
            entry.day = kDay;
            entry.job = p + 1;
            entry.client = 1;
            entry.charges = -static_cast<double>(cents) / 100.0;
            entry.note = QByteArray("Invoice 1001");
            BenchSupport::InsertBareEntry(engine, sheet, entry);
        }
        for (sqlite3_stmt* statement : {project, line, totals, stamp, sheet})
            sqlite3_finalize(statement);
        BenchSupport::BareExec(engine, "INSERT OR IGNORE INTO main.InvoiceFileIDTable (infi_ID, infi_FileName, infi_FileInfo) "
                     "VALUES (1001, 'Bench Invoices.qmmi', 'QmVuY2g=')");
        BenchSupport::BareExec(engine, "INSERT OR IGNORE INTO main.InvoiceIDMasterTable (inid_FileID, inid_InvoiceID) VALUES (1001, 1001)");
        BenchSupport::BareExec(engine, "COMMIT");
        state.PauseTiming();
        memory.Measure();
        lines = bareLines(projects);
        state.ResumeTiming();
    }
    requireLines(state, lines, entries);
    memory.Report(state);
}

} // namespace

// The window and its bare sides, side by side per size.
BENCHMARK(BM_InvoiceInWindow)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_InvoiceWithoutWindow)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_BareInvoice)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_InvoiceInWindow)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_InvoiceWithoutWindow)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_BareInvoice)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_InvoiceSavedWithoutWindow)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_BareInvoiceSaved)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_InvoiceSavedWithoutWindow)->Arg(500000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_BareInvoiceSaved)->Arg(500000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
