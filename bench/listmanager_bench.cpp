// Speed of the list manager's busiest loads on a real data file of 20,000
// clients and 100,000 projects: the client and project panes read, put in
// their models and sorted on the kept column, against a bare SELECT of the
// same rows in the shown order (by name: the engine's NOCASE orders these
// plain ASCII names as the program's comparison does), held in memory as
// the pane holds them. Both sides' row counts and first screenful are
// checked equal. Compare BM_ClientPane with BM_BareClients and
// BM_ProjectPane with BM_BareProjects, in time and run_peak_MB.
#include "BenchSupport.h"
#include "core/Prefs.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDFiles.h"
#include "lists/ListManagerModel.h"
#include "lists/ListManagerRows.h"

#include <QCoreApplication>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kClients = 20000;
constexpr int kProjects = 100000;
constexpr int kScreenRows = 40;

// One open data file for the whole run, filled once.
struct DataFile {
    DataFile()
    {
        BenchSupport::MakeDataFile(folder);
        OBDataBase* db = DBOps::DataDB();
        if (!db->Begin())
            qFatal("The benchmark data could not be written.");
        for (int c = 1; c <= kClients; ++c)
            db->ExecuteBound(QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name, cl_Code, cl_BillRate, cl_Exclude) "
                                            "VALUES (?, ?, ?, ?, 0)"),
                             [&](BoundValues& v) {
                                 v.Int(c).Text(QStringLiteral("Client %1").arg((qint64(c) * 7919) % kClients))
                                     .Text(QStringLiteral("C%1").arg(c)).Double(c % 3 ? 150 : 0);
                             });
        for (int p = 1; p <= kProjects; ++p)
            db->ExecuteBound(QStringLiteral("INSERT INTO ProjectTable (pr_ID, pr_Client, pr_Name, pr_JobNum, "
                                            "pr_Archive, pr_Exclude, pr_BillRate) VALUES (?, ?, ?, ?, 0, 0, ?)"),
                             [&](BoundValues& v) {
                                 v.Int(p).Int(1 + p % kClients).Text(QStringLiteral("Matter %1").arg((qint64(p) * 104729) % kProjects))
                                     .Text(QString::number(p)).Double(p % 5 ? 200 : 0);
                             });
        db->Commit();
        Prefs::BytePrefs(Prefs::kStandardRateMode) = 2;
        Prefs::BoolPrefs(Prefs::kRequireClientCodes) = true;
    }
    BenchSupport::RunFolder folder;
    QMDFiles files;
};

DataFile& dataFile()
{
    static DataFile file;
    return file;
}

// The pages the process was handed since it started: each is memory the
// system gave anew, which costs far more on some machines than the work
// done in it.
long minorFaults()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void reportFaults(benchmark::State& state, long before)
{
    state.counters["faults"] =
        static_cast<double>(minorFaults() - before) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

// A pane's load: rows read, handed to the model, sorted by name, and the
// first screenful shown; the names shown, or nothing when the load failed.
std::optional<QStringList> showPane(int list, ListManagerModel& model, ListManagerSortProxy& proxy)
{
    auto rows = list == ListManagerLists::kClients
                    ? ListManagerLoads::Clients(DBOps::DataDB(), model.TakeSpareRows())
                    : ListManagerLoads::Projects(DBOps::DataDB(), -1, model.TakeSpareRows());
    if (!rows)
        return std::nullopt;
    const int nameColumn = list == ListManagerLists::kClients ? 1 : 2;
    model.SetRows(std::move(*rows), ListManagerLoads::Headings(list));
    proxy.sort(nameColumn, Qt::AscendingOrder);
    // What a view shows first: a screenful of rows from the top.
    QStringList shown;
    for (int row = 0; row < std::min(kScreenRows, proxy.rowCount()); ++row)
        shown << proxy.index(row, nameColumn).data().toString();
    return shown;
}

// The pane is shown once before the timing, as the engine's read below is
// run once: what is timed is the list read again, which the window does on
// every change to it, against the same read again through the bare engine.
QStringList loadPane(int list, benchmark::State& state)
{
    (void)dataFile();
    ListManagerModel model(list);
    ListManagerSortProxy proxy;
    proxy.setSourceModel(&model);
    std::optional<QStringList> shown = showPane(list, model, proxy);
    if (!shown) {
        state.SkipWithError("The load failed.");
        return {};
    }
    const long faults = minorFaults();
    BenchSupport::RunMemory memory;
    BenchSupport::MeasuredRuns(state, memory, [] {}, [&] {
        if (!(shown = showPane(list, model, proxy)))
            state.SkipWithError("The load failed.");
    });
    reportFaults(state, faults);
    state.counters["rows"] = model.rowCount();
    return shown.value_or(QStringList());
}

// The rows a bare program holds once read: every cell as the engine gives
// it, numbers in one array and texts in one arena.
struct HeldRows {
    std::vector<double> numbers;
    std::string texts;
    std::vector<size_t> textEnds;
    int rows = 0;
};

// The same rows through the bare engine on a connection of its own, in the
// shown order, each column read once and held; the first screenful of the
// name column's texts must be the pane's.
void bareSelect(const char* sql, int nameColumn, const QStringList& paneShows, benchmark::State& state)
{
    (void)dataFile();
    const BenchSupport::BareConnection connection;
    sqlite3* engine = connection.get();
    QStringList shown;
    const auto read = [&] {
        HeldRows held;
        shown.clear();
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(engine, sql, -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                if (sqlite3_column_type(statement, c) == SQLITE_TEXT) {
                    held.texts.append(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                                      static_cast<size_t>(sqlite3_column_bytes(statement, c)));
                    held.textEnds.push_back(held.texts.size());
                } else {
                    held.numbers.push_back(sqlite3_column_double(statement, c));
                }
            }
            if (held.rows < kScreenRows)
                shown << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, nameColumn)));
            ++held.rows;
        }
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(held.texts.data());
        return held.rows;
    };
    read();
    const long faults = minorFaults();
    BenchSupport::RunMemory memory;
    int rows = 0;
    BenchSupport::MeasuredRuns(state, memory, [] {}, [&] { rows = read(); });
    state.counters["rows"] = rows;
    reportFaults(state, faults);
    if (shown != paneShows)
        state.SkipWithError(qPrintable(QStringLiteral("The bare rows are not the pane's: %1 against %2")
                                           .arg(shown.join(QLatin1Char('|')), paneShows.join(QLatin1Char('|')))));
}

// What each pane shows first, from one load outside any timing.
QStringList paneShows(int list)
{
    (void)dataFile();
    ListManagerModel model(list);
    ListManagerSortProxy proxy;
    proxy.setSourceModel(&model);
    return showPane(list, model, proxy).value_or(QStringList());
}

void BM_ClientPane(benchmark::State& state) { (void)loadPane(ListManagerLists::kClients, state); }
void BM_ProjectPane(benchmark::State& state) { (void)loadPane(ListManagerLists::kProjects, state); }
void BM_BareClients(benchmark::State& state)
{
    bareSelect("SELECT cl_Name, cl_Code, cl_ID, cl_Exclude, cl_BillRate FROM ClientTable "
               "ORDER BY cl_Name COLLATE NOCASE",
               0, paneShows(ListManagerLists::kClients), state);
}
void BM_BareProjects(benchmark::State& state)
{
    bareSelect("SELECT c.cl_Name, c.cl_Code, p.pr_Name, p.pr_JobNum, p.pr_Exclude, p.pr_ID, p.pr_BillRate "
               "FROM ProjectTable p JOIN ClientTable c ON p.pr_Client = c.cl_ID "
               "WHERE (p.pr_Archive = 0 OR p.pr_Archive ISNULL) ORDER BY p.pr_Name COLLATE NOCASE",
               2, paneShows(ListManagerLists::kProjects), state);
}

BENCHMARK(BM_BareClients)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_ClientPane)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_BareProjects)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_ProjectPane)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(BenchSupport::Once);

} // namespace
