// Speed of gathering a project report against the bare engine: 100,000
// entries over 1,000 projects (time entries with some expenses), gathered
// as a multi-project report: every group's count and sums and the grand
// totals, and the rows the report holds (its first groups' rows, one row of
// each group after them; the rest of a group is read when its pages are
// drawn). Side by side with the bare engine doing the same: one GROUP BY of
// each project's count, sums and first entry in the report's order, then
// the rows the report holds, read through the report's own select clause
// and conditions (each first group's first rows by its own statement, the
// first rows of the others in one statement by their entries) and held in
// memory. Both sides' groups, held rows and grand totals are checked equal.
// Compare the times and run_peak_MB of BM_GatherProjectReport and
// BM_BareRowsAndSums.
#include "BenchSupport.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportSubTotals.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kClients = 200;
constexpr int kProjects = 1000;
constexpr int kEntries = 100000;

const char kNote[] = "Drafted the reply to opposing counsel's motion";

// The options of a multi-project report of every entry, over the grid of a
// project report (date, category, hours, rate, net, markup, total).
void SetUp(ReportControl& report)
{
    report.RType = ReportType::MultiProject;
    report.IncludeTime = report.IncludeExpenses = true;
    report.IncludeMarked = report.IncludeUnmarked = true;
    report.IncludeInvoicedEntries = report.IncludeInvoices = true;
    report.FirstDate = 1;
    report.LastDate = 100000;
    QList<int> projects;
    for (int p = 1; p <= kProjects; ++p)
        projects << p;
    report.SetJobID(projects);
    for (int id : {7, 11, 13, 5, 12, 31, 42}) {
        GridColumnSpec column;
        column.id = id;
        report.Layout().columns.append(column);
    }
    report.SetInited(true);
}

struct Fixture {
    Fixture()
    {
        BenchSupport::MakeDataFile(folder);
        Prefs::BytePrefs(Prefs::kBillingIncrement) = 6;
        OBDataBase* db = DBOps::DataDB();
        DBOps::VerifyTable(QStringLiteral("UserTable"), db);
        DBOps::VerifyTable(QStringLiteral("ArchiveTable"), db);
        db->Begin();
        BenchSupport::Exec(db, QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type) "
                                              "VALUES (1, 'Research', 'Research', 100, 0), "
                                              "(2, 'Copies', 'Copies', 0, 1)"));
        BenchSupport::Exec(db, QStringLiteral("INSERT INTO UserTable (us_ID, us_Name) VALUES (1, 'Pat Lee')"));
        BenchSupport::AddClientsAndProjects(db, kClients, kProjects);
        db->Commit();

        sqlite3* engine = db->GetEngineDB();
        sqlite3_exec(engine, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(engine,
                           "INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_Timekeeper, "
                           "de_EntryDate, de_Hours, de_BillingRate, de_Charges, de_EntryTotal, de_Type, de_Note, "
                           "de_MarkupAmt, de_HasMark, de_ApplyToRetainer, de_InvoiceDate, de_InvoiceNumber, "
                           "de_Tax1, de_Tax2, de_Tax3, de_WriteoffAmount) "
                           "VALUES (?,?,?,1,?,?,?,?,?,?,?,?,0,0,0,0,0,0,0,0)",
                           -1, &statement, nullptr);
        for (int e = 0; e < kEntries; ++e) {
            const int project = e % kProjects;
            // One entry in 20 an expense; one in 4 marked up by 10 %.
            const bool expense = e % 20 == 0;
            const double charges = expense ? 12.5 : 150;
            const double markup = e % 4 == 0 ? 10 : 0;
            int n = 0;
            sqlite3_bind_int(statement, ++n, project + 1);
            sqlite3_bind_int(statement, ++n, project % kClients + 1);
            sqlite3_bind_int(statement, ++n, expense ? 2 : 1);
            sqlite3_bind_int(statement, ++n, 43830 + e % 365);
            sqlite3_bind_double(statement, ++n, expense ? 1 : 1.5);
            sqlite3_bind_double(statement, ++n, 100);
            sqlite3_bind_double(statement, ++n, charges);
            sqlite3_bind_double(statement, ++n, charges * (1 + markup / 100));
            sqlite3_bind_int(statement, ++n, expense ? 1 : 0);
            sqlite3_bind_text(statement, ++n, kNote, sizeof kNote - 1, SQLITE_STATIC);
            sqlite3_bind_double(statement, ++n, markup);
            if (sqlite3_step(statement) != SQLITE_DONE)
                qFatal("Bare insert failed: %s", sqlite3_errmsg(engine));
            sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
        sqlite3_exec(engine, "COMMIT", nullptr, nullptr, nullptr);
    }

    BenchSupport::RunFolder folder;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void report(benchmark::State& state, const BenchSupport::RunMemory& memory)
{
    state.counters["rows_per_s"] = benchmark::Counter(
        static_cast<double>(kEntries) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    memory.Report(state);
}

// The grand totals both sides must reach, in cents (hours in hundredths).
struct GrandTotals {
    long long net = 0;
    long long markup = 0;
    long long total = 0;
    long long hours = 0;
    bool operator==(const GrandTotals&) const = default;
};

long long cents(double amount) { return std::llround(amount * 100); }

// The rows a bare program holds once read: every cell as the engine gives
// it, numbers in one array and texts in one arena.
struct HeldRows {
    std::vector<double> numbers;
    std::string texts;
    std::vector<size_t> textEnds;
    qsizetype rows = 0;
};

void holdRow(sqlite3_stmt* statement, HeldRows& held)
{
    for (int c = 0; c < sqlite3_column_count(statement); ++c) {
        if (sqlite3_column_type(statement, c) == SQLITE_TEXT) {
            held.texts.append(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                              static_cast<size_t>(sqlite3_column_bytes(statement, c)));
            held.textEnds.push_back(held.texts.size());
        } else {
            held.numbers.push_back(sqlite3_column_double(statement, c));
        }
    }
    ++held.rows;
}

sqlite3_stmt* Prepare(sqlite3* engine, const QString& sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(engine, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(engine));
    return statement;
}

// What one gathering of the report holds: its groups' rows, group by group
// (its groups are its projects, in order), and its grand totals.
struct Gathered {
    std::vector<qsizetype> heldRows;
    GrandTotals totals;
};

Gathered gathered()
{
    ReportControl program(1);
    SetUp(program);
    const ReportGroups groups = program.GenerateReport();
    Gathered made;
    for (const auto& group : groups)
        made.heldRows.push_back(static_cast<qsizetype>(group->DataArr().size()));
    made.totals = {cents(program.GetReportTotal(ReportSubTotals::kNetID)),
                   cents(program.GetReportTotal(ReportSubTotals::kMarkupID)),
                   cents(program.GetReportTotal(ReportSubTotals::kTotalID)), cents(program.GetTotalHours())};
    return made;
}

// The report's gathering on the bare engine: each project's count and sums
// and its first entry in the report's order (date, then entry) in one
// GROUP BY, then the rows the report holds of each project, read through
// the report's select clause and conditions: a project holding more than
// its first row by a statement of its own, the first rows of the others in
// one statement by their entries.
void BM_BareRowsAndSums(benchmark::State& state)
{
    fixture();
    ReportControl control(1);
    SetUp(control);
    const ReportCriteria where = control.BuildQueryWhereClause(false);
    const QString select = control.BuildReportSelectClause();
    // An entry's place in the report's order within its project, as one
    // number: its date, then its entry number.
    const ReportStatement sums = where.Statement(
        QStringLiteral("SELECT de_JobID, COUNT(*), ROUND(SUM(de_Charges), 2), "
                       "ROUND(SUM(CASE WHEN de_MarkupAmt > 0 THEN de_Charges * de_MarkupAmt / 100.0 ELSE 0 END), 2), "
                       "ROUND(SUM(de_Tax1), 2), ROUND(SUM(de_Tax2), 2), ROUND(SUM(de_Tax3), 2), "
                       "ROUND(SUM(de_EntryTotal), 2), ROUND(SUM(de_WriteOffAmount), 2), "
                       "SUM(CASE WHEN de_Type = 0 THEN de_Hours END), "
                       "MIN(de_EntryDate * 4294967296 + de_ID) FROM DataEntryTable"),
        QStringLiteral(" GROUP BY de_JobID ORDER BY de_JobID"));
    const BenchSupport::BareConnection connection;
    sqlite3* engine = connection.get();
    const auto bind = [](sqlite3_stmt* statement, const QVariantList& values) {
        for (int i = 0; i < values.size(); ++i)
            sqlite3_bind_int64(statement, i + 1, values.at(i).toLongLong());
    };
    // What the report holds and its totals, from one gathering before the
    // timing.
    const Gathered expected = gathered();
    // Each project's own statement of its first rows, for those that hold
    // more than one.
    std::vector<std::pair<int, ReportStatement>> firstRows;
    for (size_t g = 0; g < expected.heldRows.size(); ++g) {
        if (expected.heldRows[g] <= 1)
            continue;
        const int project = static_cast<int>(g) + 1;
        ReportCriteria own = where;
        own.Remove(ReportColumn::JobID);
        own.AddGroupCondition(ReportColumn::JobID, ReportOperator::Equal, project);
        firstRows.emplace_back(project, own.Statement(select, QStringLiteral(" ORDER BY de_EntryDate, de_ID LIMIT %1")
                                                                  .arg(expected.heldRows[g])));
    }
    BenchSupport::RunMemory memory;
    qsizetype held = 0;
    int groups = 0;
    GrandTotals totals;
    const auto run = [&] {
        HeldRows rows;
        sqlite3_stmt* statement = Prepare(engine, sums.sql);
        bind(statement, sums.values);
        totals = {};
        groups = 0;
        // The first entries of the projects that hold one row only.
        QList<int> firstEntries;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            totals.net += cents(sqlite3_column_double(statement, 2));
            totals.markup += cents(sqlite3_column_double(statement, 3));
            totals.total += cents(sqlite3_column_double(statement, 7));
            totals.hours += cents(sqlite3_column_double(statement, 9));
            const size_t g = static_cast<size_t>(sqlite3_column_int(statement, 0) - 1);
            if (g < expected.heldRows.size() && expected.heldRows[g] == 1)
                firstEntries << static_cast<int>(sqlite3_column_int64(statement, 10) & 0xFFFFFFFF);
            ++groups;
        }
        sqlite3_finalize(statement);
        for (const auto& [project, own] : firstRows) {
            statement = Prepare(engine, own.sql);
            bind(statement, own.values);
            while (sqlite3_step(statement) == SQLITE_ROW)
                holdRow(statement, rows);
            sqlite3_finalize(statement);
        }
        if (!firstEntries.isEmpty()) {
            ReportCriteria byEntry;
            byEntry.AddGroupIn(ReportColumn::ID, firstEntries);
            const ReportStatement firsts = byEntry.Statement(select);
            statement = Prepare(engine, firsts.sql);
            bind(statement, firsts.values);
            while (sqlite3_step(statement) == SQLITE_ROW)
                holdRow(statement, rows);
            sqlite3_finalize(statement);
        }
        held = rows.rows;
        benchmark::DoNotOptimize(rows.numbers.data());
        benchmark::DoNotOptimize(rows.texts.data());
    };
    BenchSupport::MeasuredRuns(state, memory, [] {}, run);
    qsizetype expectedHeld = 0;
    for (const qsizetype rows : expected.heldRows)
        expectedHeld += rows;
    if (groups != kProjects || static_cast<qsizetype>(expected.heldRows.size()) != kProjects)
        state.SkipWithError("The bare statements or the report missed groups.");
    else if (held != expectedHeld)
        state.SkipWithError("The bare side did not hold the rows the report holds.");
    else if (!(totals == expected.totals))
        state.SkipWithError("The bare sums differ from the report's grand totals.");
    state.counters["held_rows"] = static_cast<double>(held);
    report(state, memory);
}
BENCHMARK(BM_BareRowsAndSums)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime()->Apply(BenchSupport::Once);

// The report's groups with their rows, subtotals and grand totals.
void BM_GatherProjectReport(benchmark::State& state)
{
    fixture();
    BenchSupport::RunMemory memory;
    bool complete = true;
    qsizetype held = 0;
    const auto run = [&] {
        ReportControl control(1);
        SetUp(control);
        const ReportGroups groups = control.GenerateReport();
        qsizetype rows = 0;
        held = 0;
        for (const auto& group : groups) {
            rows += group->RowCount();
            held += static_cast<qsizetype>(group->DataArr().size());
        }
        complete = complete && groups.size() == kProjects && rows == kEntries && control.GetTotalHours() > 0;
    };
    BenchSupport::MeasuredRuns(state, memory, [] {}, run);
    if (!complete)
        state.SkipWithError("The report missed groups or rows.");
    state.counters["held_rows"] = static_cast<double>(held);
    report(state, memory);
}
BENCHMARK(BM_GatherProjectReport)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime()->Apply(BenchSupport::Once);

} // namespace
