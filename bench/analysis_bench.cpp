// Speed of the analysis charts' sums against the bare engine: 100,000
// entries over 1,000 projects, 200 clients, 20 billing categories and 25
// timekeepers, summed for the time analysis by category (every project
// chosen), the client analysis (every client) and the timekeeper analysis
// (every timekeeper), side by side with a bare GROUP BY of the same sums
// over the same entries. Compare BM_Analysis/<kind> with BM_BareGroupBy/<kind>.
#include "BenchSupport.h"
#include "analysis/AnalysisQueries.h"
#include "core/Prefs.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// The counts divide one another so the modulo arithmetic in Fixture spreads entries evenly: each
// project gets 100 entries, each client five projects and 500 entries.
constexpr int kClients = 200;
constexpr int kProjects = 1000;
constexpr int kCategories = 20;
constexpr int kTimekeepers = 25;
constexpr int kEntries = 100000;
constexpr int kFirstDay = 43830;

// Builds the data once, in two stages: categories, timekeepers, clients and projects through the
// program's database object, then the entries through the raw SQLite handle with one reused
// statement.
struct Fixture {
    Fixture()
    {
        BenchSupport::MakeDataFile(folder);
        OBDataBase* db = DBOps::DataDB();
        DBOps::VerifyTable(QStringLiteral("UserTable"), db);
        db->Begin();
        for (int c = 1; c <= kCategories; ++c)
            BenchSupport::Exec(db, QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type) "
                                                  "VALUES (?, ?, ?, 100, ?)"),
                               {c, QStringLiteral("Category %1").arg(c), QStringLiteral("C%1").arg(c), c % 5 == 0 ? 1 : 0});
        for (int t = 1; t <= kTimekeepers; ++t)
            BenchSupport::Exec(db, QStringLiteral("INSERT INTO UserTable (us_ID, us_Name) VALUES (?, ?)"),
                               {t, QStringLiteral("Timekeeper %1").arg(t)});
        BenchSupport::AddClientsAndProjects(db, kClients, kProjects);
        db->Commit();

        // The commit above has to come first, because SQLite refuses a BEGIN inside an open
        // transaction. The entries then share one transaction, which spares a commit per row.
        sqlite3* engine = db->GetEngineDB();
        sqlite3_exec(engine, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(engine, BenchSupport::kBareEntryInsert, -1, &statement, nullptr);
        BenchSupport::BareEntry row;
        row.rate = 100;
        for (int e = 0; e < kEntries; ++e) {
            const int project = e % kProjects;
            row.initialID = e + 1;
            row.job = project + 1;
            // Clients repeat every 200 projects, so client 1 owns jobs 1, 201, 401, 601 and 801.
            row.client = project % kClients + 1;
            row.category = e % kCategories + 1;
            row.timekeeper = e % kTimekeepers + 1;
            row.day = kFirstDay + e % 365;
            row.hours = 0.25 + (e % 8) * 0.25;
            // Charges stay equal to hours times the rate of 100: e = 3 gives 1.0 hour and 100.0,
            // and the hours run from 0.25 to 2.0.
            row.charges = 25.0 + (e % 8) * 25.0;
            // Must match the bc_Type given to the category above: 5, 10, 15 and 20 are type 1, the
            // others 0.
            row.type = row.category % 5 == 0 ? 1 : 0;
            BenchSupport::InsertBareEntry(engine, statement, row);
        }
        sqlite3_finalize(statement);
        sqlite3_exec(engine, "COMMIT", nullptr, nullptr, nullptr);
    }

    // A member, so the folder exists before the constructor body fills it and lasts as long as the
    // fixture.
    BenchSupport::RunFolder folder;
};

Fixture& fixture()
{
    // Built on the first call, so either benchmark can run alone, and later runs reuse the same
    // entries, which they only read.
    static Fixture f;
    return f;
}

// Indexed by the benchmark argument, so /0, /1 and /2 mean the same kind on both sides of the
// comparison.
const int kKinds[] = {AnalysisKind::kTime, AnalysisKind::kClients, AnalysisKind::kTimekeepers};

// The IDs run from 1 without gaps, as Fixture numbers its rows. The time analysis takes project
// IDs although its sums are by category.
QList<int> idsFor(int kind)
{
    const int count = kind == AnalysisKind::kClients ? kClients
                      : kind == AnalysisKind::kTimekeepers ? kTimekeepers
                                                           : kProjects;
    QList<int> ids;
    for (int i = 1; i <= count; ++i)
        ids << i;
    return ids;
}

AnalysisChoices choicesFor(int kind)
{
    AnalysisChoices c;
    c.kind = kind;
    c.from = kFirstDay;
    // The last day Fixture writes, 43830 + 364 = 44194, so the range covers every entry.
    c.to = kFirstDay + 364;
    return c;
}

void report(benchmark::State& state)
{
    // Counts all stored entries, including those a filter drops; ten iterations give 1,000,000
    // rows, divided by the elapsed time.
    state.counters["rows_per_s"] = benchmark::Counter(
        static_cast<double>(kEntries) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The sums, total and items of one analysis, as the chart gets them.
void BM_Analysis(benchmark::State& state)
{
    // Must run before DataDB() is used below, since it creates the data file.
    fixture();
    const int kind = kKinds[state.range(0)];
    const QList<int> ids = idsFor(kind);
    const AnalysisChoices choices = choicesFor(kind);
    for (auto _ : state) {
        const auto table = AnalysisQueries::Aggregate(DBOps::DataDB(), choices, ids);
        if (!table || table->items.isEmpty() || table->total <= 0)
            state.SkipWithError("The analysis found nothing.");
        benchmark::DoNotOptimize(table);
    }
    report(state);
}
BENCHMARK(BM_Analysis)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime()->Apply(BenchSupport::Once);

// The same sums in one bare GROUP BY over the same entries, on a bare
// connection, with the dates bound.
void BM_BareGroupBy(benchmark::State& state)
{
    fixture();
    const int kind = kKinds[state.range(0)];
    // Only the category statement asks for de_Type = 0, which drops categories 5, 10, 15 and 20
    // and leaves at most 16 groups.
    const char* sql = kind == AnalysisKind::kClients
                          ? "SELECT de_Client, SUM(de_Hours) FROM DataEntryTable WHERE de_ApplyToRetainer = 0 "
                            "AND de_Category <> -4 AND de_InvoiceNumber = 0 AND de_Category <> -11 "
                            "AND de_EntryDate >= ? AND de_EntryDate <= ? GROUP BY de_Client"
                      : kind == AnalysisKind::kTimekeepers
                          ? "SELECT de_Timekeeper, SUM(de_Hours) FROM DataEntryTable WHERE de_ApplyToRetainer = 0 "
                            "AND de_Category <> -4 AND de_InvoiceNumber = 0 AND de_Category <> -11 "
                            "AND de_EntryDate >= ? AND de_EntryDate <= ? GROUP BY de_Timekeeper"
                          : "SELECT de_Category, SUM(de_Hours) FROM DataEntryTable WHERE de_ApplyToRetainer = 0 "
                            "AND de_Category <> -4 AND de_InvoiceNumber = 0 AND de_Type = 0 AND de_Category <> -11 "
                            "AND de_EntryDate >= ? AND de_EntryDate <= ? GROUP BY de_Category";
    // Opened after the fixture has committed, because a separate connection sees only committed
    // rows.
    const BenchSupport::BareConnection connection;
    sqlite3* engine = connection.get();
    for (auto _ : state) {
        // Prepared anew in each iteration, so the time includes compiling the SQL as well as
        // running it.
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(engine, sql, -1, &statement, nullptr) != SQLITE_OK)
            qFatal("%s", sqlite3_errmsg(engine));
        sqlite3_bind_int(statement, 1, kFirstDay);
        sqlite3_bind_int(statement, 2, kFirstDay + 364);
        double sum = 0;
        size_t bytes = 0;
        const int groups = BenchSupport::ReadAll(statement, sum, bytes);
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(sum);
        if (groups == 0)
            state.SkipWithError("The bare statement found nothing.");
    }
    report(state);
}
BENCHMARK(BM_BareGroupBy)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime()->Apply(BenchSupport::Once);

} // namespace
