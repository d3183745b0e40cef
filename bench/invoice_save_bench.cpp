// Speed of saving an invoice against the bare engine: an invoice of 10,000
// entries (10 projects of 1,000 lines, each project with its subtotal rows)
// saved into an invoice file attached to the data file's connection, with
// every entry stamped invoiced, side by side with the bare engine doing the
// same work: the same attach, one transaction, the same rows inserted and
// the same entries updated through reused prepared statements. Compare the
// times of BM_SaveInvoice and BM_BareSave (the save alone, of lines made
// before the timing), and of BM_MakeAndSaveInvoice and BM_BareMakeAndSave:
// the invoice made from the data file's entries and saved, beside the bare
// engine reading the same entries (one statement over the entry, its
// category and its timekeeper) and writing each line as it reads it: the
// very rows the program's save writes (BenchInvoiceRows::BareSave), which
// the run checks, every row of both files read back with SQLite. Each side
// reports its peak memory per run: the invoice holds every line it made,
// as its window shows them, until it goes; the bare side holds none. The
// files are kept in a folder on disk: under QM_BENCH_DIR when it is set,
// else in bench-data in the build folder (BenchSupport::DiskFolder).
#include "BenchApplication.h"
#include "BenchSupport.h"
#include "InvoiceBareRows.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/ClientListing.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDFiles.h"
#include "invoices/Invoice.h"
#include "invoices/InvoiceStore.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/engine/modReport.h"
#include "reports/engine/ReportRow.h"
#include "reports/engine/ReportSubTotals.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kProjects = 10;
constexpr int kLinesPerProject = 1000;
constexpr int kEntries = kProjects * kLinesPerProject;
constexpr int kNumber = 1001;
constexpr int kDay = 44000;

const QStringList kLineKeys{
    QStringLiteral("Date"),   QStringLiteral("Timekeeper"), QStringLiteral("Category"), QStringLiteral("Note"),
    QStringLiteral("Hours"),  QStringLiteral("Rate"),       QStringLiteral("Net"),      QStringLiteral("Markup"),
    QStringLiteral("Tax1"),   QStringLiteral("Tax2"),       QStringLiteral("Tax3"),     QStringLiteral("Writeoff"),
    QStringLiteral("EntryTotal"), QStringLiteral("ID"),     QStringLiteral("Type"),     QStringLiteral("ExportID"),
    QStringLiteral("ATR")};

// The texts of one line as the invoice shows them, by key.
QStringList lineTexts(int entryID)
{
    return {QStringLiteral("6/%1/2020").arg(entryID % 28 + 1),
            QStringLiteral("Pat Lee"),
            QStringLiteral("Research"),
            QStringLiteral("Drafted the reply to opposing counsel's motion, part %1").arg(entryID),
            QStringLiteral("1.50"),
            QStringLiteral("$100.00"),
            QStringLiteral("$150.00"),
            QStringLiteral("$0.00"),
            QStringLiteral("$0.00"),
            QStringLiteral("$0.00"),
            QStringLiteral("$0.00"),
            QStringLiteral("$0.00"),
            QStringLiteral("$150.00"),
            QString::number(entryID),
            QStringLiteral("0"),
            QString::number(entryID),
            QStringLiteral("0")};
}

struct Fixture {
    Fixture()
    {
        BenchSupport::EnsureApplication();
        BenchSupport::MakeDataFile(folder);
        Prefs::StringPrefs(68) = QStringLiteral("Invoice");
        Prefs::BytePrefs(Prefs::kBillingIncrement) = 6;
        OBDataBase* db = DBOps::DataDB();
        DBOps::VerifyTable(QStringLiteral("UserTable"), db);
        db->Begin();
        BenchSupport::Exec(db, QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type) "
                                              "VALUES (1, 'Research', 'Research', 100, 0)"));
        BenchSupport::Exec(db, QStringLiteral("INSERT INTO UserTable (us_ID, us_Name) VALUES (1, 'Pat Lee')"));
        BenchSupport::AddClientsAndProjects(db, 2, kProjects);
        sqlite3* engine = db->GetEngineDB();
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(engine, BenchSupport::kBareEntryInsert, -1, &statement, nullptr);
        for (int e = 0; e < kEntries; ++e) {
            BenchSupport::BareEntry entry;
            entry.category = 1;
            entry.day = kDay - e % 300;
            entry.job = e / kLinesPerProject + 1;
            entry.client = (entry.job - 1) % 2 + 1;
            entry.timekeeper = 1;
            entry.note = QByteArray("Drafted the reply, part ") + QByteArray::number(e + 1);
            BenchSupport::InsertBareEntry(engine, statement, entry);
        }
        sqlite3_finalize(statement);
        db->Commit();
        invoiceFile = folder.filePath(QStringLiteral("Bench Invoices.qmmi"));
        if (!DBOps::NewInvoiceFile(invoiceFile))
            qFatal("The benchmark invoice file could not be made.");

        // The lines of every project: entry ids 1 to kEntries, in order.
        for (int p = 0; p < kProjects; ++p) {
            ReportRows rows;
            rows.reserve(kLinesPerProject);
            for (int l = 0; l < kLinesPerProject; ++l) {
                const int id = p * kLinesPerProject + l + 1;
                ReportRow row(kLineKeys);
                const QStringList texts = lineTexts(id);
                for (int k = 0; k < texts.size(); ++k)
                    row.SetValueAt(k, texts.at(k));
                rows.append(row);
            }
            lines.append(rows);
        }
    }

    // Both files back as they were before a save.
    void Reset() const
    {
        OBDataBase* db = DBOps::DataDB();
        db->Begin();
        BenchSupport::Exec(db, QStringLiteral("UPDATE DataEntryTable SET de_InvoiceNumber = 0, de_InvoiceDate = 0 "
                                              "WHERE de_InvoiceNumber <> 0"));
        BenchSupport::Exec(db, QStringLiteral("DELETE FROM DataEntryTable WHERE de_ID > ?"), {kEntries});
        BenchSupport::Exec(db, QStringLiteral("DELETE FROM InvoiceFileIDTable"));
        BenchSupport::Exec(db, QStringLiteral("DELETE FROM InvoiceIDMasterTable"));
        db->Commit();
        OBDataBase* inv = DBOps::InvoiceDB();
        inv->Begin();
        for (const char* table : {"InvoiceTable", "InvoiceDataTable", "InvoiceProjectTable", "InvoiceTotalsTable"})
            BenchSupport::Exec(inv, QStringLiteral("DELETE FROM %1").arg(QLatin1StringView(table)));
        inv->Commit();
    }

    BenchSupport::RunFolder folder;
    QString invoiceFile;
    QMDFiles files;
    QList<ReportRows> lines;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void report(benchmark::State& state)
{
    state.counters["lines_per_s"] = benchmark::Counter(
        static_cast<double>(kEntries) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// An invoice of every project's lines, with subtotals and grand totals.
std::unique_ptr<Invoice> makeInvoice(const Fixture& f)
{
    auto invoice = std::make_unique<Invoice>(1);
    invoice->InvoiceNum = kNumber;
    invoice->InvoiceDateNum = kDay;
    invoice->ClientID = 1;
    ReportGroups groups;
    for (int p = 0; p < kProjects; ++p) {
        auto group = std::make_shared<ReportData>(invoice.get());
        group->JobID = p + 1;
        group->gridNum = p + 1;
        group->client = QStringLiteral("Client %1").arg(p % 2);
        group->project = QStringLiteral("Matter %1").arg(p);
        group->SetData(f.lines.at(p));
        auto totals = std::make_shared<ReportSubTotals>();
        totals->AddTotal(150.0 * kLinesPerProject, ReportSubTotals::kTotalID);
        totals->AddTotal(1.5 * kLinesPerProject, ReportSubTotals::kHoursID);
        group->Subtotals(totals);
        invoice->ReportTotals->AddTotal(150.0 * kLinesPerProject, ReportSubTotals::kTotalID);
        invoice->SetInvoiceTotal(p + 1, -150.0 * kLinesPerProject);
        groups.append(group);
    }
    invoice->SetReportData(groups);
    return invoice;
}

void BM_SaveInvoice(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.Reset();
        std::unique_ptr<Invoice> invoice = makeInvoice(f);
        state.ResumeTiming();
        if (!InvoiceStore(*invoice).SaveInvoice())
            state.SkipWithError("The invoice was not saved.");
    }
    if (DBOps::TableCount(QStringLiteral("DataEntryTable")) != kEntries + kProjects)
        state.SkipWithError("The job-sheet entries are missing.");
    report(state);
}
BENCHMARK(BM_SaveInvoice)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime()->Apply(BenchSupport::Once);

// The same rows through the bare engine: the invoice row, per project its
// project row, lines and subtotal row, one update per entry, the job-sheet
// entries and the links, in one transaction over both files.
void BM_BareSave(benchmark::State& state)
{
    Fixture& f = fixture();
    // The line texts as the bare engine takes them, ready before the save.
    QList<QList<QByteArray>> texts;
    for (const ReportRows& rows : f.lines)
        for (const ReportRow& row : rows) {
            QList<QByteArray>& line = texts.emplace_back();
            for (int k = 0; k < 13; ++k)
                line.append(row.ValueAt(k).toString().toUtf8());
        }
    const QByteArray invoicePath = f.invoiceFile.toUtf8();
    const BenchSupport::BareConnection connection(SQLITE_OPEN_READWRITE);
    sqlite3* engine = connection.get();
    for (auto _ : state) {
        state.PauseTiming();
        f.Reset();
        state.ResumeTiming();
        sqlite3_stmt* attach = BenchSupport::BarePrepare(engine, "ATTACH DATABASE ? AS inv");
        sqlite3_bind_text(attach, 1, invoicePath.constData(), static_cast<int>(invoicePath.size()), SQLITE_STATIC);
        BenchSupport::BareStep(engine, attach);
        sqlite3_finalize(attach);
        const BenchSupport::BareInvoiceSave save = BenchSupport::BareBeginInvoiceSave(engine, kNumber, kDay, 4);
        sqlite3_stmt* const project = save.project;
        sqlite3_stmt* const line = save.line;
        sqlite3_stmt* const totals = save.totals;
        sqlite3_stmt* const stamp = save.stamp;
        sqlite3_stmt* const sheet = save.sheet;
        int index = 0;
        for (int p = 0; p < kProjects; ++p) {
            const QByteArray client = QStringLiteral("Client %1").arg(p % 2).toUtf8();
            const QByteArray name = QStringLiteral("Matter %1").arg(p).toUtf8();
            sqlite3_bind_int(project, 1, kNumber);
            sqlite3_bind_int(project, 2, p + 1);
            sqlite3_bind_int(project, 3, p + 1);
            sqlite3_bind_text(project, 4, client.constData(), static_cast<int>(client.size()), SQLITE_STATIC);
            sqlite3_bind_text(project, 5, name.constData(), static_cast<int>(name.size()), SQLITE_STATIC);
            BenchSupport::BareStep(engine, project);
            for (int l = 0; l < kLinesPerProject; ++l, ++index) {
                const QList<QByteArray>& values = texts.at(index);
                sqlite3_bind_int(line, 1, kNumber);
                sqlite3_bind_int(line, 2, p + 1);
                sqlite3_bind_int(line, 3, p + 1);
                sqlite3_bind_int(line, 4, 0);
                sqlite3_bind_int(line, 5, index + 1);
                for (int k = 0; k < 13; ++k)
                    sqlite3_bind_text(line, 6 + k, values.at(k).constData(), static_cast<int>(values.at(k).size()),
                                      SQLITE_STATIC);
                BenchSupport::BareStep(engine, line);
            }
            sqlite3_bind_int(totals, 1, kNumber);
            sqlite3_bind_int(totals, 2, p + 1);
            sqlite3_bind_int(totals, 3, p + 1);
            sqlite3_bind_double(totals, 4, 1.5 * kLinesPerProject);
            sqlite3_bind_double(totals, 5, 150.0 * kLinesPerProject);
            BenchSupport::BareStep(engine, totals);
        }
        for (int id = 1; id <= kEntries; ++id) {
            sqlite3_bind_int(stamp, 1, kDay);
            sqlite3_bind_int(stamp, 2, kNumber);
            sqlite3_bind_int(stamp, 3, id);
            BenchSupport::BareStep(engine, stamp);
        }
        for (int p = 0; p < kProjects; ++p) {
            BenchSupport::BareEntry entry;
            entry.category = -11;
            entry.day = kDay;
            entry.job = p + 1;
            entry.client = p % 2 + 1;
            entry.charges = -150.0 * kLinesPerProject;
            entry.note = QByteArray("Invoice 1001");
            BenchSupport::InsertBareEntry(engine, sheet, entry);
        }
        save.Finish(engine);
        BenchSupport::BareExec(engine, "COMMIT");
        BenchSupport::BareExec(engine, "DETACH DATABASE inv");
    }
    report(state);
}
BENCHMARK(BM_BareSave)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime()->Apply(BenchSupport::Once);

// The client's projects (the odd-numbered ones: AddClientsAndProjects
// gives the clients their projects in turn).
QList<int> clientProjects()
{
    QList<int> jobs;
    for (int p = 1; p <= kProjects; p += 2)
        jobs.append(p);
    return jobs;
}

// A new invoice of the client's unbilled entries, made as the invoice
// window's maker makes it, without a window.
std::shared_ptr<Invoice> makeFromEntries(Fixture& f)
{
    std::shared_ptr<Invoice> invoice = modReport::NewInvoice();
    invoice->IncludeTime = invoice->IncludeExpenses = true;
    invoice->IncludeMarked = invoice->IncludeUnmarked = true;
    invoice->FirstDate = kDay - 400;
    invoice->LastDate = kDay;
    const auto client = std::dynamic_pointer_cast<ClientListing>(f.files.FindItemByID(ListKind::Clients, 1));
    invoice->MakeInvoice(clientProjects(), client, kDay, kNumber, false, QStringLiteral("March"), false);
    return invoice;
}

constexpr int kClientEntries = kEntries / 2;
// What the client's entries bill, in cents: 1.5 hours at 100 each.
constexpr long long kClientCents = 15000LL * kClientEntries;

// The lines the invoice file holds and the total they bill, from outside.
std::pair<int, long long> savedLines()
{
    const auto rows = DBOps::InvoiceDB()->DBSelect(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM InvoiceDataTable), "
                       "(SELECT SUM(int_ProjectTotal) FROM InvoiceTotalsTable WHERE int_JobID > 0)"));
    if (!rows || rows->Rows().empty())
        return {0, 0};
    return {rows->Rows().front().value(0).toInt(), std::llround(rows->Rows().front().value(1).toDouble() * 100)};
}

void BM_MakeAndSaveInvoice(benchmark::State& state)
{
    Fixture& f = fixture();
    ReportPresenter::Install(nullptr);
    BenchSupport::RunMemory memory;
    for (auto _ : state) {
        state.PauseTiming();
        f.Reset();
        memory.Begin();
        state.ResumeTiming();
        const std::shared_ptr<Invoice> invoice = makeFromEntries(f);
        if (!InvoiceStore(*invoice).SaveInvoice())
            state.SkipWithError("The invoice was not saved.");
        state.PauseTiming();
        memory.End();
        modReport::RemoveReportDictEntry(invoice->ReportID);
        state.ResumeTiming();
    }
    if (savedLines() != std::pair<int, long long>{kClientEntries, kClientCents})
        state.SkipWithError("The invoice's lines or subtotals were not written.");
    memory.Report(state);
    state.counters["lines_per_s"] = benchmark::Counter(
        static_cast<double>(kClientEntries) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MakeAndSaveInvoice)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime()->Apply(BenchSupport::Once);

// What the bare side knows of the invoice, from one the program made and
// saved before the timing (both files put back after it): its projects in
// order and the columns its grid shows, and every row its save wrote.
struct ProgramMade {
    BenchInvoiceRows::BareInvoice invoice;
    BenchInvoiceRows::ProgramSave save;
};

ProgramMade programMade(Fixture& f)
{
    ReportPresenter::Install(nullptr);
    f.Reset();
    const std::shared_ptr<Invoice> invoice = makeFromEntries(f);
    ProgramMade made;
    made.invoice.number = kNumber;
    made.invoice.day = kDay;
    made.invoice.firstDay = kDay - 400;
    made.invoice.lastDay = kDay;
    made.invoice.client = 1;
    for (const auto& group : invoice->GetInvoiceData()) {
        if (!group || group->DataArr().isEmpty() || Invoice::IsAddedLine(*group))
            continue;
        made.invoice.jobs.append(group->JobID);
        if (made.invoice.shown.isEmpty())
            made.invoice.shown = group->ColumnOrderNames();
    }
    if (!InvoiceStore(*invoice).SaveInvoice())
        qFatal("The program's invoice was not saved.");
    made.save = BenchInvoiceRows::ProgramSaveOf(DBOps::gDataFile(), f.invoiceFile);
    modReport::RemoveReportDictEntry(invoice->ReportID);
    f.Reset();
    return made;
}

// The bare engine making and saving the same invoice: whatever the invoice
// file held under the number cleared, then in one transaction over both
// files each project's row, its unbilled entries read in the invoice's
// order with one statement (the entry, its category's alias and its
// timekeeper's name) and each line written as it is read, the very rows
// the program's save writes (BenchInvoiceRows::BareSave), which the run
// checks against the program's, read back with SQLite.
void BM_BareMakeAndSave(benchmark::State& state)
{
    Fixture& f = fixture();
    const ProgramMade made = programMade(f);
    const BenchInvoiceRows::BareSaveSetup setup =
        BenchInvoiceRows::BareSaveSetupOf(made.invoice, made.save, DBOps::gDataFile(), f.invoiceFile);
    BenchSupport::RunMemory memory;
    long long billed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.Reset();
        memory.Begin();
        state.ResumeTiming();
        BenchInvoiceRows::BareOutcome outcome;
        BenchInvoiceRows::BareSave(made.invoice, setup, outcome);
        state.PauseTiming();
        memory.End();
        billed = outcome.totalCents;
        state.ResumeTiming();
    }
    const std::pair<int, long long> saved = savedLines();
    if (saved.first != kClientEntries || saved.second != billed || billed != kClientCents)
        state.SkipWithError("The bare side's lines or total differ from what it read.");
    const QString differs = BenchInvoiceRows::FirstDifference(
        BenchInvoiceRows::SavedRows(DBOps::gDataFile(), f.invoiceFile), made.save.rows);
    if (!differs.isEmpty()) {
        std::fprintf(stderr, "The bare save differs from the program's at %s\n", qPrintable(differs));
        state.SkipWithError("The bare side did not save the rows the program saves.");
    }
    memory.Report(state);
    state.counters["lines_per_s"] = benchmark::Counter(
        static_cast<double>(kClientEntries) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareMakeAndSave)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime()->Apply(BenchSupport::Once);

} // namespace
