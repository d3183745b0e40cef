// Speed of the timekeeper data import against the bare engine: 10,000,
// 100,000 and 1,000,000 entries from 20 source files (10 timekeepers, 200
// clients and 1,000 projects already listed) into a data file already
// holding as many entries, side by side with a bare import doing the same
// work: the same
// files read and split into lines and fields, each entry's import id looked
// up for a duplicate, the same rows inserted with one reused prepared
// statement in one transaction with the record of each merged line and of
// each file merged whole (its SHA-256 sum, from the bytes read once), the
// files moved to the Trash, and then the record of their lines let go, as
// no file of their names stays. Both sides' new rows are checked equal.
// What the bare side leaves out: the program reads each file once more,
// before the run, to gather the names its lists lack before anything is
// written (the bare side knows every name is listed); either side takes a
// file's sum from the bytes it merged. Compare the rows_per_s of BM_Import
// with BM_BareImport; run_peak_MB is how far one run raised the resident
// size.
#include "BenchSupport.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/CategoryCache.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"
#include "data/DataEntry.h"
#include "data/OBDataBase.h"
#include "data/QMDFiles.h"
#include "data/RecordSet.h"
#include "import/ImportRun.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kFiles = 20;
constexpr int kTimekeepers = 10;
constexpr int kClients = 200;
constexpr int kProjects = 1000;
constexpr int kProjectsPerFile = kProjects / kFiles;

const char kNote[] = "Drafted the reply to opposing counsel's motion";
// The tables of the files merged whole and of the lines merged, as the
// import makes them.
const char kMergedFilesSchema[] = "CREATE TABLE IF NOT EXISTS ImportedSourceFileTable (isf_Name Text NOT NULL, "
                                  "isf_Sum Text NOT NULL, PRIMARY KEY (isf_Name, isf_Sum))";
const char kMergedLinesSchema[] = "CREATE TABLE IF NOT EXISTS ImportedSourceLineTable (isl_File Text NOT NULL, "
                                  "isl_ImportID Text NOT NULL, PRIMARY KEY (isl_File, isl_ImportID)) WITHOUT ROWID";
// What the import keeps of the source file's path with each entry.
const char kSource[] = "/tmp/qm-bench/Source/timekeeper 1.txt\t";

QString clientName(int c) { return QStringLiteral("Client %1").arg(c); }
QString projectName(int p) { return QStringLiteral("Matter %1").arg(p); }
QString userName(int u) { return QStringLiteral("Timekeeper %1").arg(u); }
QString importID(int p, int e) { return QStringLiteral("QM-%1-%2").arg(p).arg(e); }
// Day numbers within one year.
QString entryDate(int e) { return QDate(2024, 1, 1).addDays(e % 365).toString(Qt::ISODate); }

// The data file and source files of the size in use: made again when a
// benchmark of another size starts.
struct Fixture {
    explicit Fixture(int entryCount) : entries(entryCount), perProject(entryCount / kProjects)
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
                for (int e = 0; e < perProject; ++e)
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
            for (int e = 0; e < perProject; ++e) {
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

    // Back to the fixture's own entries, and fresh source files.
    void reset(bool writeSources)
    {
        OBDataBase* db = DBOps::DataDB();
        BenchSupport::Exec(db, QStringLiteral("DELETE FROM DataEntryTable WHERE de_ID > ?"), {firstNewID});
        // The records of merged files and lines as a first import finds them.
        BenchSupport::Exec(db, QString::fromLatin1(kMergedFilesSchema));
        BenchSupport::Exec(db, QString::fromLatin1(kMergedLinesSchema));
        BenchSupport::Exec(db, QStringLiteral("DELETE FROM ImportedSourceFileTable"));
        BenchSupport::Exec(db, QStringLiteral("DELETE FROM ImportedSourceLineTable"));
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

    int entries;
    int perProject;
    BenchSupport::RunFolder folder;
    QMDFiles files;
    int categoryID = 0;
    qint64 firstNewID = 0;
    std::vector<QByteArray> sources;
    // The digest of the rows the program's import wrote; empty until it ran.
    QString programDigest;
};

Fixture& fixture(int entries)
{
    return BenchSupport::FixtureOfSize<Fixture>(entries);
}

// What a run left of its records: the lines merged (none, every file having
// gone) and the files merged whole, as "lines/files".
QString recordsLeft()
{
    OBDataBase* db = DBOps::DataDB();
    const auto count = [db](const char* table) {
        const auto rows = db->SQLSelect(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table));
        return rows ? rows->IdxField(0).toInt() : -1;
    };
    return QStringLiteral("%1/%2").arg(count("ImportedSourceLineTable")).arg(count("ImportedSourceFileTable"));
}

const QString& recordsExpected()
{
    static const QString expected = QStringLiteral("0/%1").arg(kFiles);
    return expected;
}

// What a run left in the data file: its new rows' count and the sums of the
// columns the import fills, to tell two runs wrote the same rows.
QString newRowsDigest(qint64 firstNewID)
{
    OBDataBase* db = DBOps::DataDB();
    const QString sql = QStringLiteral(
        "SELECT COUNT(*), TOTAL(de_Hours), TOTAL(de_Charges), TOTAL(de_EntryTotal), TOTAL(de_BillingRate), "
        "TOTAL(de_EntryDate), TOTAL(de_JobID), TOTAL(de_Client), TOTAL(de_Timekeeper), TOTAL(de_Category), "
        "TOTAL(de_Type), TOTAL(LENGTH(de_ImportID)), TOTAL(LENGTH(de_Note)), TOTAL(LENGTH(de_extraData)), "
        "COUNT(DISTINCT de_ImportID) FROM DataEntryTable WHERE de_ID > ?");
    QString digest;
    if (!db->ForEachRow(sql, {firstNewID}, [&](const QueryRow& row) {
            for (int c = 0; c < 15; ++c)
                digest += row.Value(c).toString() + QLatin1Char(' ');
            return true;
        }))
        qFatal("The new rows could not be read.");
    return digest;
}

// Day number (day 0 is 1 January 1904) of an ISO date, without Qt.
int dayNumberOf(int year, int month, int day)
{
    const int a = (14 - month) / 12;
    const int y = year + 4800 - a;
    const int m = month + 12 * a - 3;
    const int jd = day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
    return jd - 2416481;
}

// The fields of one tab-split line.
std::vector<std::string_view> splitTabs(std::string_view line)
{
    std::vector<std::string_view> fields;
    size_t from = 0;
    for (;;) {
        const size_t tab = line.find('\t', from);
        fields.push_back(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
        if (tab == std::string_view::npos)
            return fields;
        from = tab + 1;
    }
}

// One query's first two columns as a name → id map.
std::unordered_map<std::string, int> namesToIDs(sqlite3* engine, const char* sql)
{
    std::unordered_map<std::string, int> ids;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(engine, sql, -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        ids.emplace(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), sqlite3_column_int(statement, 1));
    sqlite3_finalize(statement);
    return ids;
}

// The source files imported by a program on the bare engine: each file read
// whole and split into lines and fields, its timekeeper, clients, projects
// and category named in it found among the lists, each entry's import id
// looked up first, the rows inserted with one reused statement in one
// transaction, and each file moved to the Trash once the rows committed.
int bareImport(const QString& folder, sqlite3* engine)
{
    const auto users = namesToIDs(engine, "SELECT us_Name, us_ID FROM UserTable");
    const auto clients = namesToIDs(engine, "SELECT cl_Name, cl_ID FROM ClientTable");
    const auto projects =
        namesToIDs(engine, "SELECT c.cl_Name || char(9) || p.pr_Name, p.pr_ID FROM ProjectTable p JOIN ClientTable c "
                           "ON p.pr_Client = c.cl_ID");
    std::unordered_map<std::string, std::pair<int, double>> categories;
    {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(engine, "SELECT bc_Name, bc_ID, bc_Rate FROM BillCatTable", -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW)
            categories.emplace(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                               std::make_pair(sqlite3_column_int(statement, 1), sqlite3_column_double(statement, 2)));
        sqlite3_finalize(statement);
    }
    sqlite3_stmt* duplicate = nullptr;
    sqlite3_prepare_v2(engine, "SELECT 1 FROM DataEntryTable WHERE de_ImportID = ? LIMIT 1", -1, &duplicate, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(engine, BenchSupport::kBareEntryInsert, -1, &insert, nullptr);
    sqlite3_exec(engine, kMergedFilesSchema, nullptr, nullptr, nullptr);
    sqlite3_exec(engine, kMergedLinesSchema, nullptr, nullptr, nullptr);
    sqlite3_stmt* mergedLine = nullptr;
    sqlite3_prepare_v2(engine, "INSERT OR IGNORE INTO ImportedSourceLineTable (isl_File, isl_ImportID) VALUES (?, ?)",
                       -1, &mergedLine, nullptr);
    sqlite3_stmt* mergedFile = nullptr;
    sqlite3_prepare_v2(engine, "INSERT OR IGNORE INTO ImportedSourceFileTable (isf_Name, isf_Sum) VALUES (?, ?)", -1,
                       &mergedFile, nullptr);
    sqlite3_exec(engine, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* last = nullptr;
    sqlite3_prepare_v2(engine, "SELECT MAX(de_ID) FROM DataEntryTable", -1, &last, nullptr);
    sqlite3_step(last);
    qint64 nextID = sqlite3_column_int64(last, 0) + 1;
    sqlite3_finalize(last);

    QStringList read;
    int added = 0;
    for (const QFileInfo& info : QDir(folder).entryInfoList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        QFile file(info.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly))
            qFatal("A source file could not be read.");
        const QByteArray bytes = file.readAll();
        const QByteArray source = (info.absoluteFilePath() + QLatin1Char('\t')).toUtf8();
        const QByteArray name = info.fileName().toUtf8();
        sqlite3_bind_text(mergedLine, 1, name.constData(), static_cast<int>(name.size()), SQLITE_STATIC);
        BenchSupport::BareEntry row;
        row.extraData = source;
        std::string client;
        std::string_view text(bytes.constData(), static_cast<size_t>(bytes.size()));
        while (!text.empty()) {
            const size_t end = text.find('\n');
            const std::string_view line = text.substr(0, end);
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
            const auto fields = splitTabs(line);
            if (fields.size() < 2)
                continue;
            if (fields[0] == "User:") {
                row.timekeeper = users.at(std::string(fields[1]));
            } else if (fields[0] == "Client:") {
                client = std::string(fields[1]);
                row.client = clients.at(client);
            } else if (fields[0] == "Project:") {
                row.job = projects.at(client + '\t' + std::string(fields[1]));
            } else if (fields[0] != "ID" && fields.size() >= 7) {
                sqlite3_bind_text(duplicate, 1, fields[0].data(), static_cast<int>(fields[0].size()), SQLITE_STATIC);
                const bool known = sqlite3_step(duplicate) == SQLITE_ROW;
                sqlite3_reset(duplicate);
                if (known)
                    continue;
                const std::string_view date = fields[1];
                row.day = dayNumberOf(std::stoi(std::string(date.substr(0, 4))), std::stoi(std::string(date.substr(5, 2))),
                                      std::stoi(std::string(date.substr(8, 2))));
                const auto& [category, rate] = categories.at(std::string(fields[2]));
                row.category = category;
                row.rate = rate;
                std::string_view hours = fields[3];
                if (!hours.empty() && hours.front() == '*')
                    hours.remove_prefix(1);
                row.hours = std::stod(std::string(hours));
                row.charges = static_cast<double>(std::llround(row.hours * rate * 100)) / 100;
                row.note = QByteArray(fields[4].data(), static_cast<qsizetype>(fields[4].size()));
                row.importID = QByteArray(fields[0].data(), static_cast<qsizetype>(fields[0].size()));
                row.initialID = static_cast<int>(nextID++);
                BenchSupport::InsertBareEntry(engine, insert, row);
                sqlite3_bind_text(mergedLine, 2, fields[0].data(), static_cast<int>(fields[0].size()), SQLITE_STATIC);
                if (sqlite3_step(mergedLine) != SQLITE_DONE)
                    qFatal("A merged line could not be recorded.");
                sqlite3_reset(mergedLine);
                ++added;
            }
        }
        const QByteArray sum = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
        sqlite3_bind_text(mergedFile, 1, name.constData(), static_cast<int>(name.size()), SQLITE_STATIC);
        sqlite3_bind_text(mergedFile, 2, sum.constData(), static_cast<int>(sum.size()), SQLITE_STATIC);
        if (sqlite3_step(mergedFile) != SQLITE_DONE)
            qFatal("A merged file could not be recorded.");
        sqlite3_reset(mergedFile);
        read << info.absoluteFilePath();
    }
    sqlite3_exec(engine, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(insert);
    sqlite3_finalize(duplicate);
    sqlite3_finalize(mergedLine);
    sqlite3_finalize(mergedFile);
    for (const QString& path : read) {
        if (!QFile::moveToTrash(path))
            qFatal("A source file could not be moved to the Trash.");
    }
    // No file of those names stays: the record of their lines goes.
    sqlite3_stmt* forget = nullptr;
    sqlite3_prepare_v2(engine, "DELETE FROM ImportedSourceLineTable WHERE isl_File = ?", -1, &forget, nullptr);
    sqlite3_exec(engine, "BEGIN", nullptr, nullptr, nullptr);
    for (const QString& path : read) {
        const QByteArray name = QFileInfo(path).fileName().toUtf8();
        sqlite3_bind_text(forget, 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(forget) != SQLITE_DONE)
            qFatal("The record of merged lines could not be let go.");
        sqlite3_reset(forget);
    }
    sqlite3_exec(engine, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(forget);
    return added;
}

void report(benchmark::State& state, int entries, const BenchSupport::RunMemory& memory)
{
    state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(entries) * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
    memory.Report(state);
}

// The program's import of the fixture's files, once per size; the digest
// of its rows.
QString programDigest(Fixture& f)
{
    if (f.programDigest.isEmpty()) {
        f.reset(true);
        ImportRun run(f.source());
        if (run.Run().entriesAdded != f.entries)
            qFatal("The program's import did not add every entry.");
        f.programDigest = newRowsDigest(f.firstNewID);
    }
    return f.programDigest;
}

// The bare side runs on a connection of its own, with the engine's default
// cache, as a program that only imports would.
void BM_BareImport(benchmark::State& state)
{
    Fixture& f = fixture(static_cast<int>(state.range(0)));
    const QString expected = programDigest(f);
    BenchSupport::BareConnection connection(SQLITE_OPEN_READWRITE);
    BenchSupport::RunMemory memory;
    int added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.reset(true);
        memory.Begin();
        state.ResumeTiming();
        added = bareImport(f.source(), connection.get());
        state.PauseTiming();
        memory.End();
        state.ResumeTiming();
    }
    if (added != f.entries)
        state.SkipWithError("The bare import did not add every entry.");
    else if (recordsLeft() != recordsExpected())
        state.SkipWithError(qPrintable(QStringLiteral("The bare import left records %1").arg(recordsLeft())));
    else if (const QString digest = newRowsDigest(f.firstNewID); digest != expected)
        state.SkipWithError(qPrintable(QStringLiteral("The bare rows differ from the program's: %1 against %2")
                                           .arg(digest, expected)));
    report(state, f.entries, memory);
}

// The same rows saved as entry records in one transaction, nothing parsed:
// what the import's saving costs by itself.
void BM_RecordSave(benchmark::State& state)
{
    Fixture& f = fixture(static_cast<int>(state.range(0)));
    const auto category = CategoryCache::Find(f.categoryID);
    const QString note = QString::fromUtf8(kNote);
    BenchSupport::RunMemory memory;
    for (auto _ : state) {
        state.PauseTiming();
        f.reset(false);
        memory.Begin();
        state.ResumeTiming();
        OBDataBase* db = DBOps::DataDB();
        db->Begin();
        for (int p = 0; p < kProjects; ++p) {
            for (int e = 0; e < f.perProject; ++e) {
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
        state.PauseTiming();
        memory.End();
        state.ResumeTiming();
    }
    report(state, f.entries, memory);
}

void BM_Import(benchmark::State& state)
{
    Fixture& f = fixture(static_cast<int>(state.range(0)));
    const QString expected = programDigest(f);
    BenchSupport::RunMemory memory;
    for (auto _ : state) {
        state.PauseTiming();
        f.reset(true);
        memory.Begin();
        state.ResumeTiming();
        ImportRun run(f.source());
        const ImportSummary summary = run.Run();
        state.PauseTiming();
        memory.End();
        state.ResumeTiming();
        if (summary.entriesAdded != f.entries || summary.filesMoved.size() != kFiles)
            state.SkipWithError(qPrintable(summary.summaryText));
    }
    if (newRowsDigest(f.firstNewID) != expected)
        state.SkipWithError("The import wrote other rows than its first run.");
    else if (recordsLeft() != recordsExpected())
        state.SkipWithError(qPrintable(QStringLiteral("The import left records %1").arg(recordsLeft())));
    report(state, f.entries, memory);
}
} // namespace

// The three sides side by side per size, so each size's files are made once.
BENCHMARK(BM_BareImport)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_RecordSave)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_Import)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_BareImport)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_RecordSave)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_Import)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_BareImport)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_RecordSave)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_Import)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime()->Apply(BenchSupport::Once);
