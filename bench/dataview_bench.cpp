// Speed and memory of the data viewer's list against the bare engine:
// 10,000, 100,000 and 1,000,000 entries (10 timekeepers, 200 clients, 1,000
// projects; time entries with a few expenses and retainer entries) grouped
// by client and project, side by side with the bare SELECT of the same rows
// in the same order on a connection of its own, every column of every row
// read into a plain struct. Compare the wall-clock time of BM_GroupedRows
// with BM_BareSelect; run_peak_MB is how far one run raised the resident
// size while its rows were read and held.
#include "BenchSupport.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "entries/DataViewModel.h"
#include "entries/DataViewQuery.h"
#include "entries/DataViewRows.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <vector>

namespace {

constexpr int kTimekeepers = 10;
constexpr int kClients = 200;
constexpr int kProjects = 1000;

const char kNote[] = "Drafted the reply to opposing counsel's motion\tfrom the timekeeper's file";

// The data file of the size in use: made again when a benchmark of another
// size starts.
struct Fixture {
    explicit Fixture(int entryCount) : entries(entryCount)
    {
        BenchSupport::MakeDataFile(folder);
        Prefs::BytePrefs(Prefs::kBillingIncrement) = 6;
        OBDataBase* db = DBOps::DataDB();
        DBOps::VerifyTable(QStringLiteral("UserTable"), db);
        db->Begin();
        int type = 0;
        for (const char* category : {"Research", "Copies", "Retainer"}) {
            BenchSupport::Exec(db, QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type) "
                                    "VALUES (?, ?, ?, 100, ?)"),
                 {type == 0 ? 1 : type == 1 ? 2 : 3, QString::fromUtf8(category), QString::fromUtf8(category), type == 2 ? -4 : type});
            ++type;
        }
        for (int u = 0; u < kTimekeepers; ++u)
            BenchSupport::Exec(db, QStringLiteral("INSERT INTO UserTable (us_Name) VALUES (?)"),
                 {QStringLiteral("Timekeeper %1").arg(u)});
        BenchSupport::AddClientsAndProjects(db, kClients, kProjects);
        db->Commit();

        sqlite3* engine = db->GetEngineDB();
        sqlite3_exec(engine, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(engine,
                           "INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_Timekeeper, "
                           "de_EntryDate, de_Hours, de_BillingRate, de_Charges, de_EntryTotal, de_Type, de_Note, "
                           "de_HasMark, de_Exported, de_ApplyToRetainer, de_MarkupAmt, de_Tax1, de_Tax2, de_Tax3, "
                           "de_WriteoffAmount) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,0,0,0,0,0)",
                           -1, &statement, nullptr);
        for (int e = 0; e < entries; ++e) {
            const int project = e % kProjects;
            // One entry in 20 an expense, one in 100 a retainer entry.
            const int category = e % 100 == 0 ? 3 : e % 20 == 0 ? 2 : 1;
            int n = 0;
            sqlite3_bind_int(statement, ++n, project + 1);
            sqlite3_bind_int(statement, ++n, project % kClients + 1);
            sqlite3_bind_int(statement, ++n, category);
            sqlite3_bind_int(statement, ++n, e % kTimekeepers + 1);
            sqlite3_bind_int(statement, ++n, 43830 + e % 365);
            sqlite3_bind_double(statement, ++n, 1.5);
            sqlite3_bind_double(statement, ++n, 100);
            sqlite3_bind_double(statement, ++n, 150);
            sqlite3_bind_double(statement, ++n, 150);
            sqlite3_bind_int(statement, ++n, category == 3 ? -4 : category == 2 ? 1 : 0);
            sqlite3_bind_text(statement, ++n, kNote, sizeof kNote - 1, SQLITE_STATIC);
            sqlite3_bind_int(statement, ++n, e % 50 == 0 ? 1 : 0);
            sqlite3_bind_int(statement, ++n, e % 3 == 0 ? 1 : 0);
            sqlite3_bind_int(statement, ++n, e % 7 == 0 ? 1 : 0);
            if (sqlite3_step(statement) != SQLITE_DONE)
                qFatal("Bare insert failed: %s", sqlite3_errmsg(engine));
            sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
        sqlite3_exec(engine, "COMMIT", nullptr, nullptr, nullptr);
        settings.group = DataViewSettings::ByProject;
    }

    int entries;
    BenchSupport::RunFolder folder;
    DataViewSettings settings;
};

Fixture& fixture(int entries)
{
    return BenchSupport::FixtureOfSize<Fixture>(entries);
}

void report(benchmark::State& state, int entries, const BenchSupport::RunMemory& memory)
{
    state.counters["rows_per_s"] = benchmark::Counter(
        static_cast<double>(entries) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    memory.Report(state);
}

// A bare program's row: the columns of the viewer's query, in a plain struct.
struct BareRow {
    qint64 entryID, entryDate, clientID, projectID, categoryID, timekeeperID;
    QString client, project, category, timekeeper, note;
    double rate;
    qint64 entryType, categoryType;
    double hours, billingRate, total;
    bool hasExtras, marked, exported, applied;
};

// The viewer's query run on the bare engine, each column of each row read
// into the row's struct.
void BM_BareSelect(benchmark::State& state)
{
    Fixture& f = fixture(static_cast<int>(state.range(0)));
    const DataViewQuery query = DataViewQuery::Build(f.settings, false);
    if (!query.values.isEmpty())
        qFatal("The bare select binds no values.");
    const QByteArray sql = query.sql.toUtf8();
    const BenchSupport::BareConnection connection;
    sqlite3* engine = connection.get();
    BenchSupport::RunMemory memory;
    std::vector<BareRow> rows;
    for (auto _ : state) {
        state.PauseTiming();
        rows = {};
        memory.Begin();
        state.ResumeTiming();
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(engine, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
            qFatal("%s", sqlite3_errmsg(engine));
        const auto i = [&](int c) { return sqlite3_column_int64(statement, c); };
        const auto d = [&](int c) { return sqlite3_column_double(statement, c); };
        const auto t = [&](int c) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                                     sqlite3_column_bytes(statement, c));
        };
        while (sqlite3_step(statement) == SQLITE_ROW) {
            using Q = DataViewQuery;
            rows.push_back({i(Q::EntryID), i(Q::EntryDate), i(Q::ClientID), i(Q::ProjectID), i(Q::CategoryID),
                            i(Q::TimekeeperID), t(Q::ClientName), t(Q::ProjectName), t(Q::CategoryName),
                            t(Q::TimekeeperName), t(Q::Note), d(Q::Rate), i(Q::EntryType), i(Q::CategoryType),
                            d(Q::Hours), d(Q::BillingRate), d(Q::EntryTotal), i(Q::HasExtras) != 0,
                            i(Q::HasMark) != 0, i(Q::Exported) != 0, i(Q::ApplyToRetainer) != 0});
        }
        sqlite3_finalize(statement);
        state.PauseTiming();
        memory.End();
        if (rows.size() != size_t(f.entries))
            state.SkipWithError("The bare select missed rows.");
        state.ResumeTiming();
    }
    report(state, f.entries, memory);
}

// The viewer's grouped and subtotalled rows, handed to its model.
void BM_GroupedRows(benchmark::State& state)
{
    Fixture& f = fixture(static_cast<int>(state.range(0)));
    DataViewModel model;
    BenchSupport::RunMemory memory;
    for (auto _ : state) {
        state.PauseTiming();
        model.SetRows(DataViewRows());
        memory.Begin();
        state.ResumeTiming();
        DataViewRows rows;
        if (!rows.Load(*DBOps::DataDB(), f.settings, false))
            state.SkipWithError("The rows could not be read.");
        model.SetRows(std::move(rows));
        state.PauseTiming();
        memory.End();
        if (model.rowCount() != f.entries + 2 * kProjects)
            state.SkipWithError("The list lacks rows.");
        state.ResumeTiming();
    }
    report(state, f.entries, memory);
}

} // namespace

// Both sides side by side per size, so each size's data file is made once.
BENCHMARK(BM_BareSelect)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_GroupedRows)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_BareSelect)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_GroupedRows)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_BareSelect)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_GroupedRows)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once);
