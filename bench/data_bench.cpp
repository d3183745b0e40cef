// Speed of the data file's busiest roads against the bare engine doing the
// same work, on a real data file: storing 100,000 entries and loading them.
// Compare BM_RecordSave with BM_BareInsert, BM_LoadEntries with
// BM_BareSelect, BM_RerateAll (the re-rate of every entry at start-up)
// with BM_BareRerate and BM_UpdateTaxes (the taxes of every entry figured
// again) with BM_BareTaxUpdate; the memory counters give what each load
// holds at its peak.
#include "BenchSupport.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"
#include "data/DataEntry.h"
#include "data/EntryType.h"
#include "data/EntryRerate.h"
#include "data/OBDataBase.h"
#include "data/QMDFiles.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kRows = 100000;

// The note every benchmark entry carries.
const char kNote[] = "Drafted the reply to opposing counsel's motion";

// One open data file for the whole run, made the way the program makes one.
struct DataFile {
    DataFile()
    {
        BenchSupport::MakeDataFile(folder);
        category = std::make_shared<CategoryListing>(db(), QStringLiteral("Research"), 100);
        if (!category->Save())
            qFatal("The benchmark category could not be saved.");
    }
    [[nodiscard]] static OBDataBase* db() { return DBOps::DataDB(); }

    BenchSupport::RunFolder folder;
    QMDFiles files;
    std::shared_ptr<CategoryListing> category;
};

DataFile& dataFile()
{
    static DataFile file;
    return file;
}

void clearEntries()
{
    DataFile::db()->DBExecute(QStringLiteral("DELETE FROM DataEntryTable"));
}

int entryCount()
{
    const auto rs = DataFile::db()->DBSelect(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable"));
    return rs ? rs->IdxField(0).toInt() : -1;
}

// The rows inserted on a bare connection of their own.
void bareInsert(sqlite3* engine, int rows, int categoryID)
{
    sqlite3_exec(engine, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(engine, BenchSupport::kBareEntryInsert, -1, &statement, nullptr);
    BenchSupport::BareEntry row;
    row.category = categoryID;
    row.job = 12;
    row.client = 3;
    row.timekeeper = 4;
    row.note = QByteArray::fromRawData(kNote, sizeof kNote - 1);
    for (int i = 0; i < rows; ++i) {
        row.initialID = i + 1;
        row.day = 40000 + i % 365;
        BenchSupport::InsertBareEntry(engine, statement, row);
    }
    sqlite3_finalize(statement);
    sqlite3_exec(engine, "COMMIT", nullptr, nullptr, nullptr);
}

void ensureEntries()
{
    // The data file first: a benchmark run on its own opens it here.
    const int categoryID = dataFile().category->GetID();
    if (entryCount() != kRows) {
        clearEntries();
        const BenchSupport::BareConnection connection(SQLITE_OPEN_READWRITE);
        bareInsert(connection.get(), kRows, categoryID);
    }
}

using BenchSupport::MemoryProbe;

void reportRows(benchmark::State& state)
{
    state.counters["rows_per_s"] =
        benchmark::Counter(static_cast<double>(kRows) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_BareInsert(benchmark::State& state)
{
    const int categoryID = dataFile().category->GetID();
    const BenchSupport::BareConnection connection(SQLITE_OPEN_READWRITE);
    for (auto _ : state) {
        state.PauseTiming();
        clearEntries();
        state.ResumeTiming();
        bareInsert(connection.get(), kRows, categoryID);
    }
    reportRows(state);
}
BENCHMARK(BM_BareInsert)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once);

void BM_RecordSave(benchmark::State& state)
{
    DataFile& file = dataFile();
    const QString note = QString::fromUtf8(kNote);
    for (auto _ : state) {
        state.PauseTiming();
        clearEntries();
        state.ResumeTiming();
        OBDataBase* db = DataFile::db();
        db->Begin();
        for (int i = 0; i < kRows; ++i) {
            DataEntry entry(db);
            entry.SetCategory(file.category, false);
            entry.Client = 3;
            entry.JobID = 12;
            entry.Timekeeper = 4;
            entry.DateSecs = (40000.0 + i % 365) * 86400;
            entry.Note = note;
            entry.Hours(1.5);
            if (!entry.Save())
                qFatal("Record save failed: %s", qPrintable(db->ErrorMessage()));
        }
        db->Commit();
    }
    reportRows(state);
}
BENCHMARK(BM_RecordSave)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once);

// A bare program's own row: every column in a plain struct.
struct BareRow {
    qint64 id, jobID, client, category, entryDate, timekeeper, invoiceNumber, invoiceDate, type, initialID;
    double billingRate, charges, elapsedSecs, entryTotal, markupAmt, hours, tax1, tax2, tax3, startTime, endTime,
        writeoffAmount;
    bool hasMark, applyToRetainer, iCalImport, hasTax1, hasTax2, hasTax3, exported, archived;
    QString markupName, note, importID, entryID, extraData;
};

QString text(sqlite3_stmt* statement, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                             sqlite3_column_bytes(statement, column));
}

void BM_BareSelect(benchmark::State& state)
{
    ensureEntries();
    const BenchSupport::BareConnection connection;
    sqlite3* engine = connection.get();
    MemoryProbe memory;
    for (auto _ : state) {
        std::vector<BareRow> rows;
        sqlite3_stmt* statement = nullptr;
        // The table's columns in their order.
        sqlite3_prepare_v2(engine, "SELECT * FROM DataEntryTable", -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            BareRow r;
            const auto i = [&](int c) { return sqlite3_column_int64(statement, c); };
            const auto d = [&](int c) { return sqlite3_column_double(statement, c); };
            r.id = i(0);
            r.jobID = i(1);
            r.client = i(2);
            r.category = i(3);
            r.billingRate = d(4);
            r.charges = d(5);
            r.entryDate = i(6);
            r.elapsedSecs = d(7);
            r.entryTotal = d(8);
            r.timekeeper = i(9);
            r.hasMark = i(10) == 1;
            r.applyToRetainer = i(11) == 1;
            r.iCalImport = i(12) == 1;
            r.hasTax1 = i(13) == 1;
            r.hasTax2 = i(14) == 1;
            r.hasTax3 = i(15) == 1;
            r.markupName = text(statement, 16);
            r.markupAmt = d(17);
            r.note = text(statement, 18);
            r.hours = d(19);
            r.tax1 = d(20);
            r.tax2 = d(21);
            r.tax3 = d(22);
            r.startTime = d(23);
            r.endTime = d(24);
            r.writeoffAmount = d(25);
            r.importID = text(statement, 26);
            r.invoiceNumber = i(27);
            r.invoiceDate = i(28);
            r.entryID = text(statement, 29);
            r.extraData = text(statement, 30);
            r.exported = i(31) == 1;
            r.type = i(32);
            r.initialID = i(33);
            r.archived = i(34) == 1;
            rows.push_back(std::move(r));
        }
        sqlite3_finalize(statement);
        if (rows.size() != kRows)
            qFatal("Bare select read %zu rows", rows.size());
        memory.Measure();
    }
    memory.Report(state);
    reportRows(state);
}
BENCHMARK(BM_BareSelect)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once);

void BM_LoadEntries(benchmark::State& state)
{
    ensureEntries();
    MemoryProbe memory;
    for (auto _ : state) {
        const auto entries = DataEntry::LoadEntries(DataFile::db(), QStringLiteral("SELECT * FROM DataEntryTable"));
        if (entries.size() != kRows)
            qFatal("Loaded %zu entries", entries.size());
        memory.Measure();
    }
    memory.Report(state);
    reportRows(state);
}
BENCHMARK(BM_LoadEntries)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once);

// Every entry stored at a rate its category no longer has, so a re-rate
// rewrites each one.
void staleRates()
{
    BenchSupport::Exec(DataFile::db(), QStringLiteral("UPDATE DataEntryTable SET de_BillingRate = 90, "
                                                      "de_Charges = de_Hours * 90, de_EntryTotal = de_Hours * 90"));
}

// An amount to the cent, half up, as the program rounds money.
double bareCents(double amount)
{
    return std::floor(amount * 100 + 0.5) / 100;
}

// The bare engine re-rating the same entries as the program does its work:
// the categories and the billing rates read once, every entry a re-rate
// figures read with the program's statement (its columns, conditions and
// order), each one's rate, charges, markup, taxes and total figured to the
// cent from its row, and a changed one written at once through one reused
// UPDATE binding every column the program's write binds, in one
// transaction.
void BM_BareRerate(benchmark::State& state)
{
    ensureEntries();
    const BenchSupport::BareConnection connection(SQLITE_OPEN_READWRITE);
    sqlite3* engine = connection.get();
    // The page cache the program's connection keeps.
    BenchSupport::BareExec(engine, "PRAGMA cache_size = -32768");
    for (auto _ : state) {
        state.PauseTiming();
        // Through its own connection, as the program's side makes its rates
        // stale through the program's: each side then starts with the pages
        // in its own cache.
        BenchSupport::BareExec(engine, "UPDATE DataEntryTable SET de_BillingRate = 90, de_Charges = de_Hours * 90, "
                                       "de_EntryTotal = de_Hours * 90");
        state.ResumeTiming();
        sqlite3_exec(engine, "BEGIN", nullptr, nullptr, nullptr);
        struct Category {
            double rate = 0;
            int type = 0;
            bool noRate = false;
        };
        std::unordered_map<sqlite3_int64, Category> categories;
        sqlite3_stmt* read = BenchSupport::BarePrepare(engine, "SELECT bc_ID, bc_Rate, bc_Type, bc_NoRate FROM BillCatTable");
        while (sqlite3_step(read) == SQLITE_ROW)
            categories[sqlite3_column_int64(read, 0)] = {sqlite3_column_double(read, 1), sqlite3_column_int(read, 2),
                                                         sqlite3_column_int(read, 3) != 0};
        sqlite3_finalize(read);
        std::map<std::array<sqlite3_int64, 3>, double> rates;
        read = BenchSupport::BarePrepare(engine, "SELECT brt_clientID, brt_categoryID, brt_userID, brt_rate FROM "
                                                 "BillingRates ORDER BY brt_id");
        while (sqlite3_step(read) == SQLITE_ROW)
            rates.emplace(std::array<sqlite3_int64, 3>{sqlite3_column_int64(read, 0), sqlite3_column_int64(read, 1),
                                                        sqlite3_column_int64(read, 2)},
                          sqlite3_column_double(read, 3));
        sqlite3_finalize(read);
        read = BenchSupport::BarePrepare(
            engine, "SELECT de_ID, de_Category, de_Client, de_Timekeeper, de_Hours, de_BillingRate, de_Charges, "
                    "de_MarkupAmt, de_HasTax1, de_HasTax2, de_HasTax3, de_Tax1, de_Tax2, de_Tax3, de_WriteoffAmount, "
                    "de_EntryTotal, de_Type FROM DataEntryTable WHERE de_ID > 0 AND de_Category > 0 "
                    "AND IFNULL(de_InvoiceNumber, 0) = 0 AND IFNULL(de_Exported, 0) = 0 ORDER BY de_ID");
        sqlite3_stmt* write = BenchSupport::BarePrepare(
            engine, "UPDATE DataEntryTable SET de_BillingRate = ?, de_Charges = ?, de_Tax1 = ?, de_Tax2 = ?, "
                    "de_Tax3 = ?, de_EntryTotal = ?, de_MarkupAmt = ?, de_WriteoffAmount = ?, de_Type = ?, "
                    "de_InitialID = CASE WHEN IFNULL(de_InitialID, 0) = 0 THEN de_ID ELSE de_InitialID END "
                    "WHERE de_ID = ?");
        while (sqlite3_step(read) == SQLITE_ROW) {
            const auto found = categories.find(sqlite3_column_int64(read, 1));
            if (found == categories.end() || found->second.type == StoredNumber(EntryType::Retainer)
                || sqlite3_column_int(read, 16) == StoredNumber(EntryType::Retainer))
                continue;
            const Category& category = found->second;
            double rate = sqlite3_column_double(read, 5);
            double net = sqlite3_column_double(read, 6);
            if (!category.noRate) {
                const auto rated = rates.find({sqlite3_column_int64(read, 2), sqlite3_column_int64(read, 1),
                                               sqlite3_column_int64(read, 3)});
                rate = rated != rates.end() && rated->second != 0 ? rated->second : category.rate;
                net = bareCents(rate * sqlite3_column_double(read, 4));
            }
            const double percent = sqlite3_column_double(read, 7);
            const double markup = bareCents(net * percent / 100);
            // The benchmark's entries carry no tax: an untaxed entry's taxes are 0.
            std::array<double, 3> taxes{};
            for (int t = 0; t < 3; ++t)
                taxes[static_cast<size_t>(t)] =
                    sqlite3_column_int(read, 8 + t) == 1 ? bareCents(sqlite3_column_double(read, 11 + t)) : 0.0;
            const double writeoff = sqlite3_column_double(read, 14);
            const std::array<double, 6> stored{bareCents(rate), net, taxes[0], taxes[1], taxes[2],
                                               bareCents(net + markup + taxes[0] + taxes[1] + taxes[2] - writeoff)};
            // The rate, charges, three taxes and total as the row holds them.
            constexpr std::array<int, 6> held{5, 6, 11, 12, 13, 15};
            bool same = true;
            for (size_t c = 0; c < held.size(); ++c)
                same = same && stored[c] == sqlite3_column_double(read, held[c]);
            if (same)
                continue;
            int n = 0;
            for (const double amount : stored)
                sqlite3_bind_double(write, ++n, amount);
            sqlite3_bind_double(write, ++n, bareCents(percent));
            sqlite3_bind_double(write, ++n, bareCents(writeoff));
            sqlite3_bind_int(write, ++n, category.noRate ? sqlite3_column_int(read, 16) : category.type);
            sqlite3_bind_int64(write, ++n, sqlite3_column_int64(read, 0));
            BenchSupport::BareStep(engine, write);
        }
        sqlite3_finalize(read);
        sqlite3_finalize(write);
        sqlite3_exec(engine, "COMMIT", nullptr, nullptr, nullptr);
    }
    const auto rs = DataFile::db()->DBSelect(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_BillingRate = 100 "
                                                            "AND de_Charges = de_Hours * 100"));
    if (!rs || rs->IdxField(0).toInt() != kRows)
        qFatal("The bare re-rate left entries at their old rate.");
    reportRows(state);
}
BENCHMARK(BM_BareRerate)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once);

// The program's re-rate of every entry, as at start-up, in one transaction.
void BM_RerateAll(benchmark::State& state)
{
    ensureEntries();
    OBDataBase* db = DataFile::db();
    for (auto _ : state) {
        state.PauseTiming();
        staleRates();
        state.ResumeTiming();
        BenchSupport::Exec(db, QStringLiteral("BEGIN"));
        if (!EntryRerate::RerateAll(db))
            qFatal("Re-rate failed: %s", qPrintable(db->ErrorMessage()));
        BenchSupport::Exec(db, QStringLiteral("COMMIT"));
    }
    const auto rs = db->DBSelect(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_BillingRate = 100"));
    if (!rs || rs->IdxField(0).toInt() != kRows)
        qFatal("The re-rate left entries at their old rate.");
    reportRows(state);
}
BENCHMARK(BM_RerateAll)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once);

// Every entry taxed by Tax 1 and Tax 2 at rates it was not figured at, so a
// recomputation of the taxes rewrites each one.
void staleTaxes()
{
    BenchSupport::Exec(DataFile::db(), QStringLiteral("UPDATE DataEntryTable SET de_HasTax1 = 1, de_HasTax2 = 1, "
                                                      "de_Tax1 = 0, de_Tax2 = 0, de_EntryTotal = de_Charges"));
    Prefs::DoublePrefs(Prefs::kTax1Rate) = 5;
    Prefs::DoublePrefs(Prefs::kTax2Rate) = 2.25;
}

// The bare engine taxing the same entries: one set-based UPDATE in one
// transaction, each tax and the total rounded by the engine.
void BM_BareTaxUpdate(benchmark::State& state)
{
    ensureEntries();
    const BenchSupport::BareConnection connection(SQLITE_OPEN_READWRITE);
    sqlite3* engine = connection.get();
    for (auto _ : state) {
        state.PauseTiming();
        staleTaxes();
        state.ResumeTiming();
        sqlite3_exec(engine, "BEGIN", nullptr, nullptr, nullptr);
        if (sqlite3_exec(engine,
                         "UPDATE DataEntryTable SET de_Tax1 = ROUND(de_Charges * 0.05, 2), "
                         "de_Tax2 = ROUND(de_Charges * 0.0225, 2), de_EntryTotal = ROUND(de_Charges "
                         "+ ROUND(de_Charges * 0.05, 2) + ROUND(de_Charges * 0.0225, 2) "
                         "- IFNULL(de_WriteoffAmount, 0), 2) WHERE (de_HasTax1 <> 0 OR de_HasTax2 <> 0) "
                         "AND IFNULL(de_InvoiceNumber, 0) = 0 AND IFNULL(de_Exported, 0) = 0",
                         nullptr, nullptr, nullptr)
            != SQLITE_OK)
            qFatal("Bare tax update failed: %s", sqlite3_errmsg(engine));
        sqlite3_exec(engine, "COMMIT", nullptr, nullptr, nullptr);
    }
    reportRows(state);
}
BENCHMARK(BM_BareTaxUpdate)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once);

// The program's recomputation of the taxes of every entry, figured as each
// entry figures them.
void BM_UpdateTaxes(benchmark::State& state)
{
    ensureEntries();
    for (auto _ : state) {
        state.PauseTiming();
        staleTaxes();
        state.ResumeTiming();
        if (!dataFile().files.UpdateTaxes())
            qFatal("Tax update failed: %s", qPrintable(DataFile::db()->ErrorMessage()));
    }
    const auto rs = DataFile::db()->DBSelect(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_Tax1 = 7.5 "
                                                            "AND de_Tax2 = 3.38 AND de_EntryTotal = 160.88"));
    if (!rs || rs->IdxField(0).toInt() != kRows)
        qFatal("The tax update left entries unfigured.");
    reportRows(state);
}
BENCHMARK(BM_UpdateTaxes)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once);

} // namespace
