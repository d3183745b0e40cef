// The program's start-up to the main window on a data file of 10,000,
// 100,000 and 1,000,000 entries, beside the bare engine doing the same work:
//
// - BM_StartUpRatesChanged: the category rates moved since the entries were
//   last figured, so every entry neither invoiced nor exported (71.5 % of
//   them) is figured again and written; BM_BareRerate reads the same rows
//   on a fresh connection with one reused statement, figures the same
//   amounts, writes the same changed rows with one reused UPDATE in one
//   transaction and marks the file, and the money of both files is checked
//   equal afterwards.
// - BM_StartUpNothingChanged: nothing moved; BM_BareMarkCheck opens the file
//   and reads what telling that takes (the rate rows, the categories, the
//   mark and the highest entry id).
//
// Wall clock, and the peak resident memory of each run (peak_MB, from a
// reset of the kernel's high-water mark before the run), medians of five
// runs. Each run starts from a fresh copy of a file made once per size.
#include "BenchApplication.h"
#include "BenchSupport.h"

#include "app/App.h"
#include "app/MainWindow.h"
#include "core/Locations.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesNumbers.h"
#include "data/DBOps.h"
#include "data/EntryMoney.h"
#include "data/OBDataBase.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <map>
#include <memory>
#include <unordered_map>

namespace {

constexpr int kCategories = 8;
constexpr double kTax1 = 5;

QString dataFileName() { return QStringLiteral("Quillmark Manager Data.qm7m"); }

// The folders of the run: the program's data and preferences folders, and
// the files made once per size.
struct Folders {
    Folders()
    {
        qputenv("HOME", root.path().toUtf8());
        qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("xdg-data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("xdg-config")).toUtf8());
        QDir().mkpath(data());
        QDir().mkpath(prefs());
        QDir().mkpath(made());
        Locations::SetDataFolderForTesting(data());
        Locations::SetPreferencesFolderForTesting(prefs());
    }
    [[nodiscard]] QString data() const { return root.filePath(QStringLiteral("data")); }
    [[nodiscard]] QString prefs() const { return root.filePath(QStringLiteral("prefs")); }
    [[nodiscard]] QString made() const { return root.filePath(QStringLiteral("made")); }
    [[nodiscard]] QString dataFile() const { return data() + QLatin1Char('/') + dataFileName(); }

    BenchSupport::RunFolder root;
};

Folders& folders()
{
    static Folders instance;
    return instance;
}

// The preferences a user who has started the program before has.
void writePrefs()
{
    Prefs::ResetArrays();
    Prefs::StringPrefs(Prefs::kAdministratorName) = QStringLiteral("Pat");
    Prefs::DoublePrefs(Prefs::kTax1Rate) = kTax1;
    if (!Prefs::WritePrefs())
        qFatal("The preferences could not be written.");
}

// One start of the program, as a user starts it, to the main window; and
// its quit.
class Run {
public:
    bool Start()
    {
        Prefs::ResetArrays();
        m_app = std::make_unique<App>();
        m_app->SetSplashEnabled(false);
        return m_app->Startup();
    }
    void Quit()
    {
        if (QPointer<MainWindow> main = MainWindow::Existing()) {
            main->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        m_app.reset();
    }

private:
    std::unique_ptr<App> m_app;
};

void exec(sqlite3* engine, const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(engine, sql, nullptr, nullptr, &message) != SQLITE_OK)
        qFatal("%s: %s", sql, message);
}

// The files of one size: "settled" was figured at the current rates and
// marked so; "changed" is the same file after every category's rate went up.
struct MadeFiles {
    QString settled;
    QString changed;
};

void copyInto(const QString& from, const QString& to)
{
    QFile::remove(to);
    QFile::remove(to + QStringLiteral("-journal"));
    if (!QFile::copy(from, to))
        qFatal("Could not copy %s", qPrintable(from));
}

const MadeFiles& madeFiles(int rows)
{
    static std::map<int, MadeFiles> made;
    const auto found = made.find(rows);
    if (found != made.end())
        return found->second;
    BenchSupport::EnsureApplication();
    Folders& f = folders();
    writePrefs();
    QFile::remove(f.dataFile());
    // The program makes the file at its first start.
    {
        Run first;
        if (!first.Start())
            qFatal("The first start failed.");
        first.Quit();
    }
    sqlite3* engine = nullptr;
    if (sqlite3_open_v2(f.dataFile().toUtf8().constData(), &engine, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        qFatal("The data file could not be opened.");
    exec(engine, "BEGIN");
    for (int c = 1; c <= kCategories; ++c) {
        const QByteArray sql = QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type, "
                                              "bc_NoRate, bc_Taxable1) VALUES (%1, 'Category %1', 'C%1', %2, 0, 0, %3)")
                                   .arg(c)
                                   .arg(100 + 12.5 * c)
                                   .arg(c % 2)
                                   .toUtf8();
        exec(engine, sql.constData());
    }
    // Timekeeper 2's own rates for client 1.
    exec(engine, "INSERT INTO BillingRates (brt_clientID, brt_categoryID, brt_userID, brt_rate) VALUES "
                 "(1, 1, 2, 140), (1, 2, 2, 155.25), (1, 3, 2, 0)");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(engine, BenchSupport::kBareEntryInsert, -1, &insert, nullptr);
    BenchSupport::BareEntry row;
    row.note = QByteArrayLiteral("Drafted the reply to opposing counsel's motion");
    for (int i = 0; i < rows; ++i) {
        row.category = i % kCategories + 1;
        row.initialID = i + 1;
        row.day = 40000 + i % 365;
        row.job = i % 50 + 1;
        row.client = i % 7 + 1;
        row.timekeeper = i % 3 + 1;
        row.hours = 0.25 * (i % 16 + 1);
        row.rate = 90;
        row.charges = row.hours * 90;
        BenchSupport::InsertBareEntry(engine, insert, row);
    }
    sqlite3_finalize(insert);
    // 28.5 % of the money has left the program.
    exec(engine, "UPDATE DataEntryTable SET de_InvoiceNumber = 1000 + de_ID % 7 WHERE de_ID % 200 < 40");
    exec(engine, "UPDATE DataEntryTable SET de_Exported = 1 WHERE de_ID % 200 BETWEEN 40 AND 56");
    exec(engine, "UPDATE DataEntryTable SET de_HasTax1 = 1 WHERE de_ID % 3 = 0");
    exec(engine, "COMMIT");
    sqlite3_close(engine);
    // The start after figures every entry and marks the file.
    {
        Run second;
        if (!second.Start())
            qFatal("The second start failed.");
        second.Quit();
    }
    MadeFiles files;
    files.settled = f.made() + QStringLiteral("/settled-%1.qm7m").arg(rows);
    files.changed = f.made() + QStringLiteral("/changed-%1.qm7m").arg(rows);
    copyInto(f.dataFile(), files.settled);
    if (sqlite3_open_v2(f.dataFile().toUtf8().constData(), &engine, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        qFatal("The data file could not be opened.");
    exec(engine, "UPDATE BillCatTable SET bc_Rate = bc_Rate + 10 WHERE bc_ID > 0");
    sqlite3_close(engine);
    copyInto(f.dataFile(), files.changed);
    return made.emplace(rows, files).first->second;
}

// The money of the file's entries, summed by the engine, for comparing two
// runs.
QByteArray moneyOf(const QString& file)
{
    sqlite3* engine = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &engine, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(engine,
                       "SELECT COUNT(*), SUM(de_BillingRate), SUM(de_Charges), SUM(de_Tax1), SUM(de_EntryTotal), "
                       "SUM(de_ID * de_EntryTotal) FROM DataEntryTable",
                       -1, &statement, nullptr);
    QByteArray sums;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < 6; ++c)
            sums += QByteArray::number(sqlite3_column_double(statement, c), 'g', 17) + ' ';
    }
    sqlite3_finalize(statement);
    sqlite3_close(engine);
    return sums;
}

void report(benchmark::State& state, int rows)
{
    state.counters["entries"] = rows;
}

// The program's start-up, from the file given, to the main window.
void startUp(benchmark::State& state, bool changed)
{
    const int rows = static_cast<int>(state.range(0));
    const MadeFiles& files = madeFiles(rows);
    BenchSupport::MemoryProbe memory;
    for (auto _ : state) {
        state.PauseTiming();
        copyInto(changed ? files.changed : files.settled, folders().dataFile());
        writePrefs();
        Run run;
        memory.Start();
        state.ResumeTiming();
        if (!run.Start())
            qFatal("The start failed.");
        state.PauseTiming();
        memory.Measure();
        run.Quit();
        state.ResumeTiming();
    }
    memory.Report(state);
    report(state, rows);
}

void BM_StartUpRatesChanged(benchmark::State& state) { startUp(state, true); }
void BM_StartUpNothingChanged(benchmark::State& state) { startUp(state, false); }

// The money each bare run left, by size.
std::map<int, QByteArray>& expectedMoney()
{
    static std::map<int, QByteArray> money;
    return money;
}

// The bare engine's whole re-rate: the rates and categories read into maps,
// every open entry read with one statement, figured by the same rule, the
// changed ones written by one reused UPDATE, and the file marked, in one
// transaction.
int bareRerate(const QString& file)
{
    sqlite3* engine = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &engine, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        qFatal("The bare connection could not open the file.");
    // The program's own page cache.
    exec(engine, "PRAGMA cache_size = -32768");
    exec(engine, "BEGIN IMMEDIATE");
    QCryptographicHash hash(QCryptographicHash::Sha256);
    struct Key {
        qint64 client, category, user;
        bool operator<(const Key& o) const
        {
            return std::tie(client, category, user) < std::tie(o.client, o.category, o.user);
        }
    };
    std::map<Key, double> rates;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(engine, "SELECT brt_clientID, brt_categoryID, brt_userID, brt_rate FROM BillingRates ORDER BY brt_id",
                       -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const Key key{sqlite3_column_int64(statement, 0), sqlite3_column_int64(statement, 1),
                      sqlite3_column_int64(statement, 2)};
        const double rate = sqlite3_column_double(statement, 3);
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(&key), sizeof key));
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(&rate), sizeof rate));
        rates.emplace(key, rate);
    }
    sqlite3_finalize(statement);
    struct Category {
        double rate;
        int type;
        bool noRate;
    };
    std::unordered_map<qint64, Category> categories;
    sqlite3_prepare_v2(engine, "SELECT bc_ID, bc_Name, bc_NoRate, bc_Type, bc_Rate FROM BillCatTable ORDER BY bc_ID", -1,
                       &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const Category category{sqlite3_column_double(statement, 4), sqlite3_column_int(statement, 3),
                                sqlite3_column_int(statement, 2) != 0};
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(&category), sizeof category));
        if (sqlite3_column_bytes(statement, 1) > 0)
            categories.emplace(sqlite3_column_int64(statement, 0), category);
    }
    sqlite3_finalize(statement);

    EntryMoney::TaxRule rule;
    rule.percents = {kTax1, 0, 0};
    sqlite3_prepare_v2(engine,
                       "SELECT de_ID, de_Category, de_Client, de_Timekeeper, de_Hours, de_BillingRate, de_Charges, "
                       "de_MarkupAmt, de_HasTax1, de_HasTax2, de_HasTax3, de_Tax1, de_Tax2, de_Tax3, "
                       "de_WriteoffAmount, de_EntryTotal, de_Type FROM DataEntryTable WHERE de_ID > 0 "
                       "AND de_Category > 0 AND IFNULL(de_InvoiceNumber, 0) = 0 AND IFNULL(de_Exported, 0) = 0 "
                       "ORDER BY de_ID",
                       -1, &statement, nullptr);
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(engine,
                       "UPDATE DataEntryTable SET de_BillingRate = ?, de_Charges = ?, de_Tax1 = ?, de_Tax2 = ?, "
                       "de_Tax3 = ?, de_EntryTotal = ?, de_MarkupAmt = ?, de_WriteoffAmount = ?, de_Type = ?, "
                       "de_InitialID = CASE WHEN IFNULL(de_InitialID, 0) = 0 THEN de_ID ELSE de_InitialID END "
                       "WHERE de_ID = ?",
                       -1, &update, nullptr);
    using Utilities::QMRound;
    int changed = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto d = [&](int c) { return sqlite3_column_double(statement, c); };
        const auto i = [&](int c) { return sqlite3_column_int64(statement, c); };
        const auto category = categories.find(i(1));
        if (category == categories.end() || category->second.noRate || category->second.type == -4 || i(16) == -4)
            continue;
        const auto own = rates.find(Key{i(2), i(1), i(3)});
        double rate = own == rates.end() ? 0.0 : own->second;
        if (rate == 0)
            rate = category->second.rate;
        const double net = EntryMoney::Net(rate, d(4));
        const double percent = d(7);
        const auto taxes = EntryMoney::Taxes(net, {i(8) == 1, i(9) == 1, i(10) == 1}, rule);
        const std::array<double, 6> stored{QMRound(rate),     QMRound(net),      QMRound(taxes[0]),
                                           QMRound(taxes[1]), QMRound(taxes[2]), EntryMoney::Total(net, percent, taxes, d(14))};
        const std::array<double, 6> held{d(5), d(6), d(11), d(12), d(13), d(15)};
        if (stored == held)
            continue;
        int n = 0;
        for (const double amount : stored)
            sqlite3_bind_double(update, ++n, amount);
        sqlite3_bind_double(update, ++n, QMRound(percent));
        sqlite3_bind_double(update, ++n, QMRound(d(14)));
        sqlite3_bind_int(update, ++n, category->second.type);
        sqlite3_bind_int64(update, ++n, i(0));
        if (sqlite3_step(update) != SQLITE_DONE)
            qFatal("Bare update failed: %s", sqlite3_errmsg(engine));
        sqlite3_reset(update);
        ++changed;
    }
    sqlite3_finalize(statement);
    sqlite3_finalize(update);
    // The mark: the fingerprint and the highest id.
    const QByteArray mark = "INSERT OR REPLACE INTO FileSettingsTable (fs_Key, fs_Value) VALUES ('RerateFingerprint', '"
                            + hash.result().toHex() + "'), ('RerateThroughID', (SELECT MAX(de_ID) FROM DataEntryTable))";
    exec(engine, mark.constData());
    exec(engine, "COMMIT");
    sqlite3_close(engine);
    return changed;
}

void BM_BareRerate(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const MadeFiles& files = madeFiles(rows);
    BenchSupport::MemoryProbe memory;
    int changed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        copyInto(files.changed, folders().dataFile());
        memory.Start();
        state.ResumeTiming();
        changed = bareRerate(folders().dataFile());
        state.PauseTiming();
        memory.Measure();
        expectedMoney()[rows] = moneyOf(folders().dataFile());
        state.ResumeTiming();
    }
    memory.Report(state);
    report(state, rows);
    state.counters["refigured"] = changed;
    // The program's start on the same file leaves the same money.
    {
        copyInto(files.changed, folders().dataFile());
        writePrefs();
        Run run;
        if (!run.Start())
            qFatal("The start failed.");
        run.Quit();
        const QByteArray program = moneyOf(folders().dataFile());
        if (program != expectedMoney()[rows])
            qFatal("The bare re-rate left other money than the program: %s against %s", expectedMoney()[rows].constData(),
                   program.constData());
    }
}

// What telling that nothing moved takes on the bare engine.
void BM_BareMarkCheck(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const MadeFiles& files = madeFiles(rows);
    BenchSupport::MemoryProbe memory;
    for (auto _ : state) {
        state.PauseTiming();
        copyInto(files.settled, folders().dataFile());
        memory.Start();
        state.ResumeTiming();
        sqlite3* engine = nullptr;
        sqlite3_open_v2(folders().dataFile().toUtf8().constData(), &engine, SQLITE_OPEN_READWRITE, nullptr);
        exec(engine, "PRAGMA cache_size = -32768");
        int read = BenchSupport::ReadQuery(engine, "SELECT brt_clientID, brt_categoryID, brt_userID, brt_rate FROM "
                                                   "BillingRates ORDER BY brt_id");
        read += BenchSupport::ReadQuery(engine, "SELECT bc_ID, bc_Name, bc_NoRate, bc_Type, bc_Rate FROM BillCatTable "
                                                "ORDER BY bc_ID");
        read += BenchSupport::ReadQuery(engine, "SELECT fs_Key, fs_Value FROM FileSettingsTable");
        read += BenchSupport::ReadQuery(engine, "SELECT MAX(de_ID) FROM DataEntryTable");
        benchmark::DoNotOptimize(read);
        sqlite3_close(engine);
        state.PauseTiming();
        memory.Measure();
        state.ResumeTiming();
    }
    memory.Report(state);
    report(state, rows);
}

} // namespace

BENCHMARK(BM_BareRerate)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_StartUpRatesChanged)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_BareMarkCheck)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_StartUpNothingChanged)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime()->Apply(BenchSupport::Once);
