// The tab-delimited export of 10,000 to 1,000,000 entries against the bare
// engine doing the same work: BM_TabExport runs the program's whole export
// (the query, every column of every line, the file and the marks) into a
// saving file on disk, as the program saves it; BM_BareTab steps the same
// query on a bare connection, writes the same text to a file through stdio
// and marks the same entries with one plain UPDATE. Compare their real
// times and their run_peak_MB: both should stay flat with the entries but
// for the ids they mark.
#include "BenchApplication.h"
#include "BenchSupport.h"
#include "data/DBOps.h"
#include "data/EntrySelections.h"
#include "transfer/TabbedTextExporter.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cinttypes>
#include <cstdio>
#include <string>
#include <strings.h>

namespace {

constexpr int kProjects = 100;
constexpr int kTimekeepers = 10;
constexpr int kFirstDay = 40000;
const char kNote[] = "Drafted the reply to opposing counsel's motion";

// One data file of lists and unexported entries, every tenth with a
// markup, made once for each size.
struct DataFile {
    explicit DataFile(int rows) : entries(rows)
    {
        BenchSupport::EnsureApplication();
        // The plain forms of numbers and dates, which no locale changes.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        BenchSupport::MakeDataFile(folder);
        BenchSupport::AddExportEntries(entries, kProjects, kTimekeepers, kFirstDay, kNote);
        Prefs::StringPrefs(Prefs::kExportColumnOrder).clear(); // all 22 columns
        Prefs::BoolPrefs(Prefs::kExportHeadingLine) = true;
        Prefs::BytePrefs(Prefs::kExportLineEnds) = 0;
        Prefs::BytePrefs(Prefs::kExportValueForms) = 0;
    }
    QString Out(const char* name) const { return folder.filePath(QLatin1String(name)); }

    int entries;
    BenchSupport::RunFolder folder;
};

DataFile& dataFile(int entries)
{
    return BenchSupport::FixtureOfSize<DataFile>(entries);
}

void resetMarks() { BenchSupport::Exec(DBOps::DataDB(), QStringLiteral("UPDATE DataEntryTable SET de_Exported = 0")); }

int exported()
{
    BenchSupport::BareConnection check;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(check.get(), "SELECT COUNT(*) FROM DataEntryTable WHERE de_Exported = 1", -1, &s, nullptr);
    sqlite3_step(s);
    const int count = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    return count;
}

// The program's export into the file, as the program saves it; the file's
// size.
qint64 programExport(const QString& path, int rows)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        qFatal("The export file could not be made.");
    TabbedTextExporter exporter(TabbedTextExporter::kSystem);
    if (exporter.DBToTabOutput(out) != ExportOutcome::Written(rows) || !out.commit())
        qFatal("The tab-delimited export did not write every entry.");
    return QFileInfo(path).size();
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The export file could not be read.");
    return file.readAll();
}

// --- The bare engine --------------------------------------------------------

// yyyy-MM-dd, the export's plain date form.
void appendDate(std::string& out, int dayNumber)
{
    const BenchSupport::CivilDate date = BenchSupport::CivilDateOf(dayNumber);
    char text[48];
    std::snprintf(text, sizeof text, "%04" PRId64 "-%02" PRId64 "-%02" PRId64, date.year, date.month, date.day);
    out += text;
}

// A text column as one field: tabs and line ends become spaces.
void appendText(std::string& out, sqlite3_stmt* s, int c)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
    if (!text)
        return;
    const size_t start = out.size();
    out.append(text, static_cast<size_t>(sqlite3_column_bytes(s, c)));
    for (size_t i = start; i < out.size(); ++i) {
        if (out[i] == '\t' || out[i] == '\r' || out[i] == '\n')
            out[i] = ' ';
    }
}

// The same query stepped on a bare connection, written as the same text to
// the file a line at a time, then one UPDATE marking every entry written;
// the file's size.
long bareExport(sqlite3* engine, const QString& path)
{
    FILE* file = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!file)
        qFatal("The bare export file could not be made.");
    const QByteArray sql = EntrySelections::UnexportedEntries().toUtf8();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(engine, sql.constData(), -1, &s, nullptr);
    const char* const names[] = {"cl_Name",  "pr_Name",    "cl_Code",   "pr_JobNum",   "pr_CustomData", "de_EntryDate",
                                 "bc_Name",  "de_Note",    "de_BillingRate", "de_Hours", "de_Charges", "de_MarkupAmt",
                                 "de_Tax1",  "de_Tax2",    "de_Tax3",   "de_WriteoffAmount", "de_EntryTotal",
                                 "pr_Estimate", "pr_PONum", "us_Name",  "de_Type",     "de_ExtraData"};
    int columns[22] = {};
    int idColumn = -1;
    for (int c = 0; c < sqlite3_column_count(s); ++c) {
        const std::string name = sqlite3_column_name(s, c);
        if (strcasecmp(name.c_str(), "de_ID") == 0)
            idColumn = c;
        for (int n = 0; n < 22; ++n) {
            if (strcasecmp(name.c_str(), names[n]) == 0) // names match as the program's do
                columns[n] = c;
        }
    }
    std::string text;
    text.reserve(4096);
    text += "Client\tProject\tClient code\tJob number\tCustom\tDate\tCategory\tNotes\tRate\tHours\tNet\t"
                       "Markup\tTax1\tTax2\tTax3\tWriteoff\tCharges\tEstimate\tPO number\tEmployee name\t"
                       "Entry type\tFile source\t\n";
    std::string ids = "UPDATE DataEntryTable SET de_Exported = 1 WHERE de_ID IN (";
    char number[48];
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int n = 0; n < 22; ++n) {
            if (n == 5) {
                const int day = sqlite3_column_int(s, columns[n]);
                if (day > 0)
                    appendDate(text, day);
            } else if (n >= 8 && n <= 17) {
                std::snprintf(number, sizeof number, "%.2f", sqlite3_column_double(s, columns[n]));
                text += number;
            } else {
                appendText(text, s, columns[n]);
            }
            text += '\t';
        }
        text += '\n';
        std::fwrite(text.data(), 1, text.size(), file);
        text.clear();
        ids += std::to_string(sqlite3_column_int64(s, idColumn));
        ids += ',';
    }
    sqlite3_finalize(s);
    ids.back() = ')';
    sqlite3_exec(engine, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(engine, ids.c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(engine, "COMMIT", nullptr, nullptr, nullptr);
    const long size = std::ftell(file);
    std::fclose(file);
    return size;
}

void BM_TabExport(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const DataFile& file = dataFile(rows);
    const QString path = file.Out("program.txt");
    BenchSupport::RunMemory memory;
    qint64 bytes = 0;
    BenchSupport::MeasuredRuns(state, memory, resetMarks, [&] { bytes = programExport(path, rows); });
    if (exported() != rows)
        qFatal("The tab-delimited export did not mark every entry.");
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_BareTab(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const DataFile& file = dataFile(rows);
    const QString program = file.Out("program.txt");
    const QString bare = file.Out("bare.txt");
    {
        // Both sides write the same bytes and mark the same entries.
        resetMarks();
        programExport(program, rows);
        resetMarks();
        BenchSupport::BareConnection check(SQLITE_OPEN_READWRITE);
        bareExport(check.get(), bare);
        BenchSupport::RequireSameText(fileBytes(bare), fileBytes(program));
        if (exported() != rows)
            qFatal("The bare export did not mark every entry.");
    }
    BenchSupport::BareConnection engine(SQLITE_OPEN_READWRITE);
    BenchSupport::RunMemory memory;
    long bytes = 0;
    BenchSupport::MeasuredRuns(state, memory, resetMarks, [&] { bytes = bareExport(engine.get(), bare); });
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * rows);
}

BENCHMARK(BM_TabExport)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_BareTab)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_TabExport)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_BareTab)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_TabExport)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_BareTab)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once);

} // namespace
