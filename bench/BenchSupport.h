#pragma once

#include "BenchCheckRun.h"
#include "core/Prefs.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/TextCollation.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include <benchmark/benchmark.h>
#include <linux/magic.h>
#include <malloc.h>
#include <sqlite3.h>
#include <sys/vfs.h>

namespace BenchSupport {

// The folder every benchmark keeps its files in: QM_BENCH_DIR when set,
// else bench-data in the build folder (QM_BENCH_DEFAULT_DIR), made when
// missing. A benchmark times what a user waits for, and a user's data file
// is on a disk: a folder on a file system in memory (tmpfs, ramfs) ends the
// run, unless QM_BENCH_ALLOW_MEMORY is set (the suite's check runs, which
// time nothing). The files the program makes for itself while a benchmark
// runs (SQLite's sorts, a printout's temporary files, a report's preview)
// go there too, into a folder of the run's own that goes when the run ends:
// TMPDIR is pointed at it the first time the folder is asked for, before
// the data file is opened.
inline const QString& DiskFolder()
{
    static const QString folder = [] {
        const auto refuse = [](const QString& why) {
            std::fprintf(stderr, "%s\n", qPrintable(why));
            std::exit(1);
        };
        QString path = qEnvironmentVariable("QM_BENCH_DIR");
        if (path.isEmpty())
            path = QStringLiteral(QM_BENCH_DEFAULT_DIR);
        path = QDir(path).absolutePath();
        if (!QDir().mkpath(path))
            refuse(QStringLiteral("The benchmarks' folder %1 could not be made.").arg(path));
        struct statfs system {};
        if (statfs(QFile::encodeName(path).constData(), &system) != 0)
            refuse(QStringLiteral("The file system of the benchmarks' folder %1 could not be told.").arg(path));
        const bool inMemory = system.f_type == TMPFS_MAGIC || system.f_type == RAMFS_MAGIC;
        if (inMemory && !qEnvironmentVariableIsSet("QM_BENCH_ALLOW_MEMORY"))
            refuse(QStringLiteral("The benchmarks' folder %1 is on a file system in memory, so its figures would not "
                                  "be a disk's: name a folder on a disk in QM_BENCH_DIR (or set "
                                  "QM_BENCH_ALLOW_MEMORY to run there all the same).")
                       .arg(path));
        static QTemporaryDir temporary(path + QStringLiteral("/tmp-XXXXXX"));
        if (!temporary.isValid())
            refuse(QStringLiteral("No folder could be made in the benchmarks' folder %1.").arg(path));
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        return path;
    }();
    return folder;
}

// A folder of its own in DiskFolder(), removed with it: a benchmark's data
// file, its HOME and XDG folders and the files it writes.
class RunFolder : public QTemporaryDir {
public:
    RunFolder() : QTemporaryDir(DiskFolder() + QStringLiteral("/run-XXXXXX"))
    {
        if (!isValid())
            qFatal("No folder could be made in %s: %s", qPrintable(DiskFolder()), qPrintable(errorString()));
    }
};

// A field of /proc/self/status in kB ("VmHWM", "VmRSS"); 0 when unknown.
inline long StatusKB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// Memory: the peak resident size while a load runs, from a reset of the
// kernel's high-water mark, and the heap the loaded rows hold. Made before
// the load (with nothing of an earlier load held); Measure is called while
// the loaded rows are still held.
class MemoryProbe {
public:
    MemoryProbe() { Start(); }
    // Starts over from what the process holds now.
    void Start()
    {
        malloc_trim(0);
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        m_rssKB = StatusKB("VmRSS");
        m_heap = heapBytes();
    }
    void Measure()
    {
        m_peakMB = std::max(m_peakMB, static_cast<double>(StatusKB("VmHWM") - m_rssKB) / 1024.0);
        m_heapMB = std::max(m_heapMB,
                            (static_cast<double>(heapBytes()) - static_cast<double>(m_heap)) / (1024.0 * 1024.0));
    }
    void Report(benchmark::State& state) const
    {
        state.counters["peak_MB"] = m_peakMB;
        state.counters["heap_MB"] = m_heapMB;
    }

private:
    // Small blocks and the large ones malloc maps on their own.
    static size_t heapBytes()
    {
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
    }

    long m_rssKB = 0;
    size_t m_heap = 0;
    double m_peakMB = 0;
    double m_heapMB = 0;
};

// Peak memory of each timed run: before a run the kernel's high-water mark
// is reset to what the process holds then, after it the mark is read, so
// what one run raised the resident size by is counted, not the fixture or
// an earlier benchmark. Both sides of a comparison report it the same way:
// run_peak_MB, the most any one run rose above its start, and peak_MB, the
// resident size at that run's top.
class RunMemory {
public:
    // Call with the timing paused, right before the run.
    void Begin()
    {
        malloc_trim(0);
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        m_startKB = StatusKB("VmRSS");
    }
    // Call with the timing paused, right after the run.
    void End()
    {
        const long top = StatusKB("VmHWM");
        if (top - m_startKB > m_riseKB) {
            m_riseKB = top - m_startKB;
            m_topKB = top;
        }
    }
    // The most any one run rose above its start, in MB.
    [[nodiscard]] double RiseMB() const { return static_cast<double>(m_riseKB) / 1024.0; }
    // The runs so far are not counted.
    void Forget()
    {
        m_riseKB = 0;
        m_topKB = 0;
    }
    void Report(benchmark::State& state) const
    {
        state.counters["run_peak_MB"] = RiseMB();
        state.counters["peak_MB"] = static_cast<double>(m_topKB) / 1024.0;
    }

private:
    long m_startKB = 0;
    long m_riseKB = 0;
    long m_topKB = 0;
};

// One run of a side's work between its memory marks: its wall-clock
// milliseconds.
template <typename Work>
double TimedRun(RunMemory& memory, Work&& work)
{
    memory.Begin();
    QElapsedTimer clock;
    clock.start();
    work();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    memory.End();
    return ms;
}

// The median of a benchmark's figures, run by run.
inline double MedianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A window's wait and the bare engine's same work, side by side: each run
// times both, the one first and then the other in turn, so what else the
// machine does meanwhile falls on both alike. The run's time is the
// window's; bare_ms and window_ms are the two sides' medians, ratio the
// median of each run's window over bare; bare_run_peak_MB and
// window_run_peak_MB each side's most (its RunMemory, which its runs mark).
// Before the first run each side runs once uncounted: a process's first
// window also brings the program's code and fonts into memory from their
// files, which only the benchmark run first in the process would count.
class SideBySide {
public:
    [[nodiscard]] RunMemory& WindowMemory() { return m_windowMemory; }
    [[nodiscard]] RunMemory& BareMemory() { return m_bareMemory; }
    // One run of both sides, each giving its wall-clock milliseconds; the
    // window's side nothing when it failed (false: the benchmark stops).
    template <typename WindowSide, typename BareSide>
    bool Run(benchmark::State& state, WindowSide&& window, BareSide&& bare)
    {
        if (!std::exchange(m_warm, true)) {
            if (!window())
                return false;
            (void)bare();
            m_windowMemory.Forget();
            m_bareMemory.Forget();
        }
        std::optional<double> windowMs;
        double bareMs = 0;
        if (m_windowFirst) {
            windowMs = window();
            bareMs = bare();
        } else {
            bareMs = bare();
            windowMs = window();
        }
        m_windowFirst = !m_windowFirst;
        if (!windowMs)
            return false;
        state.SetIterationTime(*windowMs / 1000);
        m_bare.push_back(bareMs);
        m_window.push_back(*windowMs);
        m_ratios.push_back(*windowMs / std::max(bareMs, 1e-6));
        return true;
    }
    void Report(benchmark::State& state) const
    {
        state.counters["bare_ms"] = MedianOf(m_bare);
        state.counters["window_ms"] = MedianOf(m_window);
        state.counters["ratio"] = MedianOf(m_ratios);
        state.counters["bare_run_peak_MB"] = m_bareMemory.RiseMB();
        state.counters["window_run_peak_MB"] = m_windowMemory.RiseMB();
    }

private:
    RunMemory m_windowMemory;
    RunMemory m_bareMemory;
    bool m_warm = false;
    bool m_windowFirst = false;
    std::vector<double> m_bare;
    std::vector<double> m_window;
    std::vector<double> m_ratios;
};

// Runs each timed pass of a benchmark between RunMemory's marks, with the
// timing paused around them and around the optional untimed preparation.
template <typename Prepare, typename Run>
void MeasuredRuns(benchmark::State& state, RunMemory& memory, Prepare&& prepare, Run&& run)
{
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        memory.Begin();
        state.ResumeTiming();
        run();
        state.PauseTiming();
        memory.End();
        state.ResumeTiming();
    }
    memory.Report(state);
}

// The open data file on a connection of its own, as a program on the bare
// engine opens it: SQLite's default cache, nothing else set, and the
// program's text collation, which the viewer's and the lists' orders name.
class BareConnection {
public:
    explicit BareConnection(int flags = SQLITE_OPEN_READONLY)
    {
        if (sqlite3_open_v2(DBOps::DataDB()->FilePath().toUtf8().constData(), &m_engine, flags, nullptr)
                != SQLITE_OK
            || !RegisterTextCollation(m_engine))
            qFatal("The data file could not be opened on a connection of its own.");
    }
    ~BareConnection() { sqlite3_close(m_engine); }
    BareConnection(const BareConnection&) = delete;
    BareConnection& operator=(const BareConnection&) = delete;

    [[nodiscard]] sqlite3* get() const { return m_engine; }

private:
    sqlite3* m_engine = nullptr;
};

// Points HOME and the XDG folders into the folder, resets the preferences
// and makes a new main data file there, the way the program makes one, as
// the open data file.
inline void MakeDataFile(const RunFolder& folder)
{
    qputenv("HOME", folder.path().toUtf8());
    qputenv("XDG_DATA_HOME", folder.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")).toUtf8());
    Prefs::ResetArrays();
    if (!DBOps::NewDataFile(folder.filePath(QStringLiteral("Bench.qm7m"))))
        qFatal("The benchmark data file could not be made.");
}

// Runs one statement of the fixture's own; a failure ends the benchmark.
inline void Exec(OBDataBase* db, const QString& sql, const QVariantList& values = {})
{
    if (!db->Execute(sql, values))
        qFatal("%s: %s", qPrintable(sql), qPrintable(db->ErrorMessage()));
}

// Clients numbered from 1 and projects numbered from 1, each project of
// client (its index modulo clients) + 1, inside the caller's transaction.
inline void AddClientsAndProjects(OBDataBase* db, int clients, int projects)
{
    for (int c = 0; c < clients; ++c)
        Exec(db, QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name) VALUES (?, ?)"),
             {c + 1, QStringLiteral("Client %1").arg(c)});
    for (int p = 0; p < projects; ++p)
        Exec(db, QStringLiteral("INSERT INTO ProjectTable (pr_ID, pr_Client, pr_JobNum, pr_Name) VALUES (?, ?, ?, ?)"),
             {p + 1, p % clients + 1, QString::number(p), QStringLiteral("Matter %1").arg(p)});
}

// The bare engine's own steps, ending the run at the first failure: a
// benchmark whose bare side went wrong measures nothing.
inline sqlite3_stmt* BarePrepare(sqlite3* engine, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(engine, sql, -1, &statement, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql, sqlite3_errmsg(engine));
    return statement;
}

inline void BareStep(sqlite3* engine, sqlite3_stmt* statement)
{
    if (sqlite3_step(statement) != SQLITE_DONE)
        qFatal("Bare statement failed: %s", sqlite3_errmsg(engine));
    sqlite3_reset(statement);
}

inline void BareExec(sqlite3* engine, const char* sql)
{
    if (sqlite3_exec(engine, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql, sqlite3_errmsg(engine));
}

// The rows a saved invoice writes into the invoice file attached as "inv",
// and the stamp of each entry it bills.
inline constexpr char kBareInvoiceProjectInsert[] =
    "INSERT INTO inv.InvoiceProjectTable (inp_InvoiceNum, inp_JobID, inp_GridNum, inp_Client, inp_Project) "
    "VALUES (?, ?, ?, ?, ?)";
inline constexpr char kBareInvoiceLineInsert[] =
    "INSERT INTO inv.InvoiceDataTable (ind_InvoiceNum, ind_JobID, ind_GridNum, ind_ATR, ind_EntryID, ind_Date, "
    "ind_Timekeeper, ind_Category, ind_Note, ind_Hours, ind_Rate, ind_Net, ind_Markup, ind_Tax1, ind_Tax2, ind_Tax3, "
    "ind_Writeoff, ind_Total) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
inline constexpr char kBareInvoiceTotalsInsert[] =
    "INSERT INTO inv.InvoiceTotalsTable (int_InvoiceNumber, int_JobID, int_GridNum, int_BlockNum, int_HoursTotal, "
    "int_ProjectTotal) VALUES (?, ?, ?, 1, ?, ?)";
inline constexpr char kBareInvoiceStamp[] =
    "UPDATE main.DataEntryTable SET de_InvoiceDate = ?, de_InvoiceNumber = ? WHERE de_ID = ?";

// The INSERT a program on the bare engine would write for an entry: every
// column the entry record writes, the initial id among them.
inline constexpr char kBareEntryInsert[] =
    "INSERT INTO DataEntryTable (de_Category, de_BillingRate, de_InitialID, de_Hours, de_Charges, de_EntryDate, "
    "de_ElapsedSecs, de_EntryTotal, de_HasMark, de_ApplyToRetainer, de_HasTax1, de_HasTax2, de_HasTax3, de_JobID, "
    "de_Client, de_MarkupName, de_MarkupAmt, de_Note, de_Tax1, de_Tax2, de_Tax3, de_StartTime, de_EndTime, de_Type, "
    "de_WriteoffAmount, de_Timekeeper, de_iCalImport, de_InvoiceNumber, de_InvoiceDate, de_ImportID, de_extraData, "
    "de_Exported) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";

// The values of one bare entry row (its total is its charges); the rest of
// its columns are 0 or empty.
struct BareEntry {
    int category = 0;
    int initialID = 0;
    int day = 0;
    int job = 0;
    int client = 0;
    int timekeeper = 0;
    double rate = 100;
    double hours = 1.5;
    double charges = 150;
    int type = 0;
    QByteArray note;
    QByteArray importID;
    QByteArray extraData;
};

// The statements a bare invoice save steps, prepared once the save's
// transaction has begun and its invoice row (number, day and the invoice
// file's version) is written. Finish() finalizes them and records the
// invoice file and the invoice in the data file, as a save does.
struct BareInvoiceSave {
    sqlite3_stmt* project = nullptr;
    sqlite3_stmt* line = nullptr;
    sqlite3_stmt* totals = nullptr;
    sqlite3_stmt* stamp = nullptr;
    sqlite3_stmt* sheet = nullptr;

    void Finish(sqlite3* engine) const
    {
        for (sqlite3_stmt* statement : {project, line, totals, stamp, sheet})
            sqlite3_finalize(statement);
        BareExec(engine, "INSERT OR IGNORE INTO main.InvoiceFileIDTable (infi_ID, infi_FileName, infi_FileInfo) "
                         "VALUES (1001, 'Bench Invoices.qmmi', 'QmVuY2g=')");
        BareExec(engine, "INSERT OR IGNORE INTO main.InvoiceIDMasterTable (inid_FileID, inid_InvoiceID) VALUES (1001, 1001)");
    }
};

inline BareInvoiceSave BareBeginInvoiceSave(sqlite3* engine, int number, int day, int version)
{
    BareExec(engine, "BEGIN IMMEDIATE");
    sqlite3_stmt* invoice = BarePrepare(engine, "INSERT INTO inv.InvoiceTable (in_Number, in_Date, in_Client, "
                                                "in_Balance, in_HeaderHeight, in_FooterHeight, in_FieldInfo, "
                                                "in_ColumnInfo, in_Version) VALUES (?, ?, 1, 0, 0, 0, '', '', ?)");
    sqlite3_bind_int(invoice, 1, number);
    sqlite3_bind_int(invoice, 2, day);
    sqlite3_bind_int(invoice, 3, version);
    BareStep(engine, invoice);
    sqlite3_finalize(invoice);
    return {BarePrepare(engine, kBareInvoiceProjectInsert), BarePrepare(engine, kBareInvoiceLineInsert),
            BarePrepare(engine, kBareInvoiceTotalsInsert), BarePrepare(engine, kBareInvoiceStamp),
            BarePrepare(engine, kBareEntryInsert)};
}


// Binds the row to a statement of kBareEntryInsert, steps and resets it; a
// failure ends the benchmark.
inline void InsertBareEntry(sqlite3* engine, sqlite3_stmt* statement, const BareEntry& row)
{
    const auto text = [&](int n, const QByteArray& value) {
        sqlite3_bind_text(statement, n, value.constData(), static_cast<int>(value.size()), SQLITE_STATIC);
    };
    int n = 0;
    sqlite3_bind_int(statement, ++n, row.category);
    sqlite3_bind_double(statement, ++n, row.rate);
    sqlite3_bind_int(statement, ++n, row.initialID);
    sqlite3_bind_double(statement, ++n, row.hours);
    sqlite3_bind_double(statement, ++n, row.charges);
    sqlite3_bind_int(statement, ++n, row.day);
    sqlite3_bind_double(statement, ++n, 0);
    sqlite3_bind_double(statement, ++n, row.charges);
    for (int flag = 0; flag < 5; ++flag)
        sqlite3_bind_int(statement, ++n, 0);
    sqlite3_bind_int(statement, ++n, row.job);
    sqlite3_bind_int(statement, ++n, row.client);
    text(++n, QByteArray());
    sqlite3_bind_double(statement, ++n, 0);
    text(++n, row.note);
    for (int money = 0; money < 5; ++money)
        sqlite3_bind_double(statement, ++n, 0);
    sqlite3_bind_int(statement, ++n, row.type);
    sqlite3_bind_double(statement, ++n, 0);
    sqlite3_bind_int(statement, ++n, row.timekeeper);
    for (int flag = 0; flag < 3; ++flag)
        sqlite3_bind_int(statement, ++n, 0);
    text(++n, row.importID);
    text(++n, row.extraData);
    sqlite3_bind_int(statement, ++n, 0);
    if (sqlite3_step(statement) != SQLITE_DONE)
        qFatal("Bare insert failed: %s", sqlite3_errmsg(engine));
    sqlite3_reset(statement);
}

// Adds the entries numbered from to before to of the open data file through
// the bare engine, in one transaction: fill(number, row) gives each its
// values (the row keeps what the one before it was given).
template <typename Fill>
void AppendBareEntries(int from, int to, Fill&& fill)
{
    BareConnection engine(SQLITE_OPEN_READWRITE);
    sqlite3_exec(engine.get(), "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(engine.get(), kBareEntryInsert, -1, &statement, nullptr);
    BareEntry row;
    for (int e = from; e < to; ++e) {
        fill(e, row);
        InsertBareEntry(engine.get(), statement, row);
    }
    sqlite3_finalize(statement);
    sqlite3_exec(engine.get(), "COMMIT", nullptr, nullptr, nullptr);
}

// Steps the statement to its end, reading every column as the engine holds
// it; the number of rows.
inline int ReadAll(sqlite3_stmt* statement, double& sum, size_t& bytes)
{
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_TEXT:
                bytes += static_cast<size_t>(sqlite3_column_bytes(statement, c));
                benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
                break;
            case SQLITE_INTEGER:
                sum += static_cast<double>(sqlite3_column_int64(statement, c));
                break;
            default:
                sum += sqlite3_column_double(statement, c);
                break;
            }
        }
        ++rows;
    }
    return rows;
}

// Runs the query on the connection and reads every row as ReadAll does; the
// number of rows.
inline int ReadQuery(sqlite3* engine, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(engine, sql, -1, &statement, nullptr);
    double sum = 0;
    size_t bytes = 0;
    const int rows = ReadAll(statement, sum, bytes);
    sqlite3_finalize(statement);
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(bytes);
    return rows;
}

// Ends the benchmark unless the bare engine's side wrote the program's very
// bytes, naming where they first part.
inline void RequireSameText(const QByteArray& bare, const QByteArray& program)
{
    if (bare == program)
        return;
    qsizetype at = 0;
    while (at < bare.size() && at < program.size() && bare.at(at) == program.at(at))
        ++at;
    qFatal("The bare export does not write the program's text, from byte %lld: \"%s\" against \"%s\"",
           static_cast<long long>(at), bare.mid(at, 80).constData(), program.mid(at, 80).constData());
}

// The lists and entries of the export benchmarks, on the open data file:
// one client "Acme" (code ACME), projects "Matter N" (job numbers M-N), coded
// timekeepers "Timekeeper N" (codes TKN, classification ASSOC), the category
// "Research" (code A102, rate 200), and unexported time entries at 200 an
// hour, 0.25 to 2 hours, over a year of days from firstDay, each project and
// timekeeper in turn, every tenth with a markup of 5.
inline void AddExportEntries(int rows, int projects, int timekeepers, int firstDay, const char* note)
{
    OBDataBase* db = DBOps::DataDB();
    Exec(db, QStringLiteral("BEGIN"));
    Exec(db, QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name, cl_Code) VALUES (1, 'Acme', 'ACME')"));
    for (int p = 1; p <= projects; ++p)
        Exec(db, QStringLiteral("INSERT INTO ProjectTable (pr_ID, pr_Client, pr_JobNum, pr_Name) VALUES (?, 1, ?, ?)"),
             {p, QStringLiteral("M-%1").arg(p), QStringLiteral("Matter %1").arg(p)});
    for (int u = 1; u <= timekeepers; ++u)
        Exec(db, QStringLiteral("INSERT INTO UserTable (us_ID, us_Name, us_ExtrnRef, us_LEDESRole) VALUES (?, ?, ?, 'ASSOC')"),
             {u, QStringLiteral("Timekeeper %1").arg(u), QStringLiteral("TK%1").arg(u)});
    Exec(db, QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type, bc_NoRate, "
                            "bc_ExtrnRef) VALUES (1, 'Research', 'Research', 200, 0, 0, 'A102')"));
    Exec(db, QStringLiteral("COMMIT"));

    BareConnection engine(SQLITE_OPEN_READWRITE);
    sqlite3_exec(engine.get(), "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(engine.get(), kBareEntryInsert, -1, &statement, nullptr);
    BareEntry row;
    row.category = 1;
    row.client = 1;
    row.rate = 200;
    row.note = QByteArray(note);
    for (int i = 0; i < rows; ++i) {
        row.initialID = i + 1;
        row.day = firstDay + i % 365;
        row.job = i % projects + 1;
        row.timekeeper = i % timekeepers + 1;
        row.hours = (i % 8 + 1) * 0.25;
        row.charges = row.hours * 200;
        InsertBareEntry(engine.get(), statement, row);
    }
    sqlite3_finalize(statement);
    sqlite3_exec(engine.get(), "UPDATE DataEntryTable SET de_MarkupAmt = 5 WHERE de_ID % 10 = 0", nullptr, nullptr,
                 nullptr);
    sqlite3_exec(engine.get(), "COMMIT", nullptr, nullptr, nullptr);
}

// The calendar date of a day number (day 0 is 1 January 1904), worked out
// from its Julian day without Qt, as a program on the bare engine would.
struct CivilDate {
    int64_t year;
    int64_t month;
    int64_t day;
};
inline CivilDate CivilDateOf(int dayNumber)
{
    const int64_t jd = 2416481 + dayNumber;
    int64_t a = jd + 32044;
    const int64_t b = (4 * a + 3) / 146097;
    a -= 146097 * b / 4;
    const int64_t d = (4 * a + 3) / 1461;
    const int64_t e = a - 1461 * d / 4;
    const int64_t m = (5 * e + 2) / 153;
    return {100 * b + d - 4800 + m / 10, m + 3 - 12 * (m / 10), e - (153 * m + 2) / 5 + 1};
}

// The one fixture of a benchmark that is sized by its entries: made again
// when a benchmark of another size starts, so only one size is held.
template <typename Fixture>
Fixture& FixtureOfSize(int entries)
{
    static std::unique_ptr<Fixture> held;
    if (!held || held->entries != entries) {
        held.reset();
        held = std::make_unique<Fixture>(entries);
    }
    return *held;
}

} // namespace BenchSupport
