// Speed of the timekeeper data import against the bare engine: 100,000
// entries from 20 source files (10 timekeepers, 200 clients and 1,000
// projects already listed) into a data file already holding 100,000
// entries, side by side with the same rows inserted into the same table
// with one reused prepared statement in one transaction. Compare the
// rows_per_s of BM_Import with BM_BareInsert; peak_MB is the process's
// peak resident size during the run.
#include "BenchSupport.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/CategoryCache.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"
#include "data/DataEntry.h"
#include "data/OBDataBase.h"
#include "data/QMDFiles.h"
#include "import/ImportRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kFiles = 20;
constexpr int kTimekeepers = 10;
constexpr int kClients = 200;
constexpr int kProjects = 1000;
constexpr int kEntries = 100000;
constexpr int kPerProject = kEntries / kProjects;
constexpr int kProjectsPerFile = kProjects / kFiles;

const char kNote[] = "Drafted the reply to opposing counsel's motion";
// What the import keeps of the source file's path with each entry.
const char kSource[] = "/tmp/qm-bench/Source/timekeeper 1.txt\t";

QString clientName(int c) { return QStringLiteral("Client %1").arg(c); }
QString projectName(int p) { return QStringLiteral("Matter %1").arg(p); }
QString userName(int u) { return QStringLiteral("Timekeeper %1").arg(u); }
QString importID(int p, int e) { return QStringLiteral("QM-%1-%2").arg(p).arg(e); }
// Day numbers within one year.
QString entryDate(int e) { return QDate(2024, 1, 1).addDays(e % 365).toString(Qt::ISODate); }

struct Fixture {
    Fixture()
    {
        BenchSupport::MakeDataFile(folder);
        Prefs::BoolPrefs(Prefs::kSkipDuplicates) = true;
        Prefs::BoolPrefs(Prefs::kMoveImportedToTrash) = true;
        OBDataBase* db = DBOps::DataDB();
        DBOps::VerifyTable(QStringLiteral("UserTable"), db);
        CategoryListing category(db, QStringLiteral("Research"), 100);
        if (!category.Save())
            qFatal("The benchmark category could not be saved.");
        categoryID = category.GetID();
        CategoryCache::Invalidate();

        db->Begin();
        for (int u = 0; u < kTimekeepers; ++u)
            BenchSupport::Exec(db, QStringLiteral("INSERT INTO UserTable (us_Name) VALUES (?)"), {userName(u)});
        for (int c = 0; c < kClients; ++c)
            BenchSupport::Exec(db, QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name) VALUES (?, ?)"), {c + 1, clientName(c)});
        for (int p = 0; p < kProjects; ++p)
            BenchSupport::Exec(db, QStringLiteral("INSERT INTO ProjectTable (pr_ID, pr_Client, pr_JobNum, pr_Name) VALUES (?, ?, ?, ?)"),
                 {p + 1, p % kClients + 1, QString::number(p), projectName(p)});
        db->Commit();
        // The entries the file holds already, with import ids of their own.
        bareInsert(QStringLiteral("OLD-"), db->GetEngineDB());
        firstNewID = static_cast<qint64>(db->LastInsertRowID());

        // Each file: 50 projects of one timekeeper, 100 entries each.
        for (int f = 0; f < kFiles; ++f) {
            QString text = QStringLiteral("User:\t%1\tH\nID\tDate\tCategory\tHours\tNotes\tTax 1\tL\n").arg(userName(f % kTimekeepers));
            for (int k = 0; k < kProjectsPerFile; ++k) {
                const int p = f * kProjectsPerFile + k;
                text += QStringLiteral("Client:\t%1\tH\nProject:\t%2\tH\n").arg(clientName(p % kClients), projectName(p));
                for (int e = 0; e < kPerProject; ++e)
                    text += importID(p, e) + QLatin1Char('\t') + entryDate(e) + QStringLiteral("\tResearch\t*1.5\t")
                            + QString::fromUtf8(kNote) + QStringLiteral("\t0\tD\n");
            }
            sources.push_back(text.toUtf8());
        }
    }

    // The rows of the source files, as a program on the bare engine would
    // insert them; the prefix keeps the fixture's own rows apart.
    void bareInsert(const QString& prefix, sqlite3* engine) const
    {
        sqlite3_exec(engine, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(engine, BenchSupport::kBareEntryInsert, -1, &statement, nullptr);
        // The values the import gives these rows.
        BenchSupport::BareEntry row;
        row.category = categoryID;
        row.note = QByteArray::fromRawData(kNote, sizeof kNote - 1);
        row.extraData = QByteArray::fromRawData(kSource, sizeof kSource - 1);
        int initialID = 0;
        for (int p = 0; p < kProjects; ++p) {
            for (int e = 0; e < kPerProject; ++e) {
                row.importID = (prefix + importID(p, e)).toUtf8();
                row.initialID = ++initialID;
                row.day = 43830 + e % 365;
                row.job = p + 1;
                row.client = p % kClients + 1;
                row.timekeeper = p % kTimekeepers + 1;
                BenchSupport::InsertBareEntry(engine, statement, row);
            }
        }
        sqlite3_finalize(statement);
        sqlite3_exec(engine, "COMMIT", nullptr, nullptr, nullptr);
    }

    // Back to the fixture's 100,000 entries, and fresh source files.
    void reset(bool writeSources)
    {
        BenchSupport::Exec(DBOps::DataDB(), QStringLiteral("DELETE FROM DataEntryTable WHERE de_ID > ?"), {firstNewID});
        QDir(source()).removeRecursively();
        QDir().mkpath(source());
        if (!writeSources)
            return;
        for (int f = 0; f < kFiles; ++f) {
            QFile file(source() + QStringLiteral("/timekeeper %1.txt").arg(f));
            if (!file.open(QIODevice::WriteOnly) || file.write(sources[f]) != sources[f].size())
                qFatal("A source file could not be written.");
        }
    }
    [[nodiscard]] QString source() const { return folder.filePath(QStringLiteral("Source")); }

    QTemporaryDir folder;
    QMDFiles files;
    int categoryID = 0;
    qint64 firstNewID = 0;
    std::vector<QByteArray> sources;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void report(benchmark::State& state)
{
    state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(kEntries) * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = static_cast<double>(BenchSupport::StatusKB("VmHWM")) / 1024.0;
}

// The bare side runs on a connection of its own, with the engine's default
// cache, as a program that only inserts would.
void BM_BareInsert(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3* engine = nullptr;
    if (sqlite3_open_v2(DBOps::DataDB()->FilePath().toUtf8().constData(), &engine, SQLITE_OPEN_READWRITE, nullptr)
        != SQLITE_OK)
        qFatal("The data file could not be opened on a connection of its own.");
    for (auto _ : state) {
        state.PauseTiming();
        f.reset(false);
        state.ResumeTiming();
        f.bareInsert(QString(), engine);
    }
    sqlite3_close(engine);
    report(state);
}
BENCHMARK(BM_BareInsert)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The same rows saved as entry records in one transaction, nothing parsed:
// what the import's saving costs by itself.
void BM_RecordSave(benchmark::State& state)
{
    Fixture& f = fixture();
    const auto category = CategoryCache::Find(f.categoryID);
    const QString note = QString::fromUtf8(kNote);
    for (auto _ : state) {
        state.PauseTiming();
        f.reset(false);
        state.ResumeTiming();
        OBDataBase* db = DBOps::DataDB();
        db->Begin();
        for (int p = 0; p < kProjects; ++p) {
            for (int e = 0; e < kPerProject; ++e) {
                DataEntry entry(db, true);
                entry.DateSecs = (43830.0 + e % 365) * 86400.0;
                entry.Timekeeper = p % kTimekeepers + 1;
                entry.Client = p % kClients + 1;
                entry.JobID = p + 1;
                entry.SetCategory(category, false);
                entry.Hours(1.5);
                entry.Note = note;
                entry.ImportID = importID(p, e);
                entry.ExtraData = QString::fromUtf8(kSource);
                if (!entry.Save())
                    qFatal("A record could not be saved.");
            }
        }
        db->Commit();
    }
    report(state);
}
BENCHMARK(BM_RecordSave)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_Import(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.reset(true);
        state.ResumeTiming();
        ImportRun run(f.source());
        const ImportSummary summary = run.Run();
        if (summary.entriesAdded != kEntries || summary.filesMoved.size() != kFiles)
            state.SkipWithError(qPrintable(summary.summaryText));
    }
    report(state);
}
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
