// The LEDES export of 10,000, 100,000 and 1,000,000 entries against the
// bare engine doing the same work: BM_LEDESExport runs the program's whole
// export (the checks, the invoice plan, the records, the lines and the
// marks) into a file through QSaveFile; BM_BareLEDES reads the same date
// range and line number, sums each client's invoice in one grouped query,
// steps the same records query in the same order (by client, then date) on
// a bare connection, writes the same text to a file as it goes and then
// marks the same entries exported and keeps the next line number, in one
// transaction. Both sides' files and marks are checked equal. Compare their
// real times and run_peak_MB.
#include "BenchApplication.h"
#include "BenchSupport.h"
#include "core/UtilitiesDates.h"
#include "data/DBOps.h"
#include "data/EntrySelections.h"
#include "transfer/LEDESExporter.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kProjects = 100;
constexpr int kTimekeepers = 10;
constexpr int kFirstDay = 40000;
const char kNote[] = "Drafted the reply to opposing counsel's motion";

InvoiceInfo benchInvoice()
{
    InvoiceInfo info;
    info.Description = QStringLiteral("Services");
    info.StartDate = Utilities::DateFromInteger(kFirstDay);
    info.EndDate = Utilities::DateFromInteger(kFirstDay + 365);
    info.InvoiceDate = Utilities::DateFromInteger(kFirstDay + 366);
    info.InvoiceNum = 1002;
    info.FirstNumber = 1;
    info.FirmID = QStringLiteral("FIRM-42");
    return info;
}

// One data file of coded lists and unexported entries, every tenth with a
// markup, made once for the whole run.
struct DataFile {
    explicit DataFile(int entries)
        : rows(entries)
    {
        BenchSupport::EnsureApplication();
        BenchSupport::MakeDataFile(folder);
        BenchSupport::AddExportEntries(rows, kProjects, kTimekeepers, kFirstDay, kNote);
        DataExporter::SetInfoOpener([](int page, DataExporter&, RecordSet*) -> std::optional<InvoiceInfo> {
            if (page != DataExporter::kInvoicePage)
                return std::nullopt;
            return benchInvoice();
        });
        Prefs::StringPrefs(Prefs::kLedesFirmId) = QStringLiteral("FIRM-42");
    }
    [[nodiscard]] QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    BenchSupport::RunFolder folder;
    int rows = 0;
};

// The data file of that many entries; one is kept at a time.
DataFile& dataFile(int rows)
{
    static std::unique_ptr<DataFile> file;
    if (!file || file->rows != rows) {
        file.reset();
        file = std::make_unique<DataFile>(rows);
    }
    return *file;
}

void resetMarks()
{
    OBDataBase* db = DBOps::DataDB();
    BenchSupport::Exec(db, QStringLiteral("UPDATE DataEntryTable SET de_Exported = 0"));
    BenchSupport::Exec(db, QStringLiteral("DELETE FROM LEDESInfoTable"));
}

// The program's export into the file, kept as the export keeps it.
void programExport(const QString& path, int rows)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        qFatal("The LEDES file could not be opened.");
    LEDESExporter exporter;
    if (exporter.DBToLEDESOutput(out) != ExportOutcome::Written(rows) || !out.commit())
        qFatal("The LEDES export did not write every entry.");
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("A LEDES file could not be read back.");
    return file.readAll();
}

// --- The bare engine --------------------------------------------------------

void appendDate(std::string& out, int dayNumber)
{
    const BenchSupport::CivilDate date = BenchSupport::CivilDateOf(dayNumber);
    char text[48];
    std::snprintf(text, sizeof text, "%04" PRId64 "%02" PRId64 "%02" PRId64, date.year, date.month, date.day);
    out += text;
}

void appendMoney(std::string& out, double amount)
{
    const long long cents = std::llround(amount * 100);
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "", std::llabs(cents) / 100,
                  std::llabs(cents) % 100);
    out += text;
}

void appendUnits(std::string& out, double hours)
{
    const long long hundredths = std::llround(hours * 100);
    char text[32];
    if (hundredths % 10 == 0)
        std::snprintf(text, sizeof text, "%lld.%lld", hundredths / 100, hundredths % 100 / 10);
    else
        std::snprintf(text, sizeof text, "%lld.%02lld", hundredths / 100, hundredths % 100);
    out += text;
}

std::string columnText(sqlite3_stmt* s, int c)
{
    const auto* text = sqlite3_column_text(s, c);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(s, c)))
                : std::string();
}

// One value of a one-row query.
long long scalar(sqlite3* engine, const char* sql)
{
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(engine, sql, -1, &s, nullptr);
    const long long value = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
    sqlite3_finalize(s);
    return value;
}

// What an export left in the data file: the entries marked, the sum of
// their ids and the next line number kept.
std::string marksDigest(sqlite3* engine)
{
    return std::to_string(scalar(engine, "SELECT COUNT(*) FROM DataEntryTable WHERE de_Exported = 1")) + ' ' +
           std::to_string(scalar(engine, "SELECT TOTAL(de_ID) FROM DataEntryTable WHERE de_Exported = 1")) + ' ' +
           std::to_string(scalar(engine, "SELECT le_LastSerialNum FROM LEDESInfoTable"));
}

// The same work on a bare connection: each client's invoice total from one
// grouped query, then the records query stepped in the program's order and
// written as the same text to the file as it goes; then the written entries
// marked exported and the next line number kept. The bytes written.
size_t bareExport(sqlite3* engine, const char* path, int rows)
{
    // The range and the first line number, as the export reads them.
    const long long firstDay = scalar(engine, "SELECT MIN(de_EntryDate) FROM DataEntryTable WHERE de_Exported = 0");
    const long long lastDay = scalar(engine, "SELECT MAX(de_EntryDate) FROM DataEntryTable WHERE de_Exported = 0");
    benchmark::DoNotOptimize(firstDay + lastDay);
    const long long serial = scalar(engine, "SELECT le_LastSerialNum FROM LEDESInfoTable");

    // Each client's total: the cents of its coded entries' charges and markups.
    std::map<long long, long long> totals;
    {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(engine,
                           "SELECT d.de_Client, SUM(ROUND(d.de_Charges * 100) + CASE WHEN d.de_MarkupAmt > 0 THEN "
                           "ROUND(ROUND(d.de_Charges * 100) * d.de_MarkupAmt / 100) ELSE 0 END - "
                           "ROUND(d.de_WriteoffAmount * 100)) FROM DataEntryTable d "
                           "LEFT JOIN BillCatTable b ON d.de_Category = b.bc_ID "
                           "LEFT JOIN ProjectTable p ON d.de_JobID = p.pr_ID "
                           "LEFT JOIN UserTable u ON d.de_Timekeeper = u.us_ID "
                           "WHERE d.de_ID > 0 AND d.de_Exported = 0 AND d.de_EntryDate >= ? AND d.de_EntryDate <= ? "
                           "AND d.de_Type NOT IN (3, -4) AND IFNULL(d.de_ApplyToRetainer, 0) = 0 "
                           "AND TRIM(b.bc_ExtrnRef) <> '' AND TRIM(u.us_ExtrnRef) <> '' AND TRIM(p.pr_JobNum) <> '' "
                           "GROUP BY d.de_Client",
                           -1, &s, nullptr);
        sqlite3_bind_int(s, 1, kFirstDay);
        sqlite3_bind_int(s, 2, kFirstDay + 365);
        while (sqlite3_step(s) == SQLITE_ROW)
            totals[sqlite3_column_int64(s, 0)] = sqlite3_column_int64(s, 1);
        sqlite3_finalize(s);
    }

    std::vector<long long> written;
    written.reserve(static_cast<size_t>(rows));
    const QByteArray sql = (EntrySelections::UnexportedEntriesWithCodes() +
                            QStringLiteral(" AND d.de_EntryDate >= ? AND d.de_EntryDate <= ? "
                                           "ORDER BY IFNULL(c.cl_Name, '') COLLATE QMNOCASE, d.de_Client, "
                                           "d.de_EntryDate, d.de_ID"))
                               .toUtf8();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(engine, sql.constData(), -1, &s, nullptr);
    sqlite3_bind_int(s, 1, kFirstDay);
    sqlite3_bind_int(s, 2, kFirstDay + 365);
    std::map<std::string, int> column;
    for (int c = 0; c < sqlite3_column_count(s); ++c)
        column.emplace(sqlite3_column_name(s, c), c);
    const int clientColumn = column.at("de_Client");
    long long number = std::max(1LL, serial);
    std::string period;
    period += '|';
    appendDate(period, kFirstDay);
    period += '|';
    appendDate(period, kFirstDay + 365);
    period += "|Services|";
    FILE* out = std::fopen(path, "wb");
    if (!out)
        qFatal("The bare LEDES file could not be opened.");
    size_t bytes = 0;
    std::string text = LEDESExporter::LEDESFileAndHeaderFieldText().toStdString();
    text.reserve((1 << 20) + 4096);
    const auto flush = [&] {
        if (std::fwrite(text.data(), 1, text.size(), out) != text.size())
            qFatal("The bare LEDES file could not be written.");
        bytes += text.size();
        text.clear();
    };
    long long client = -1;
    long long invoiceNumber = 1001;
    std::string head;
    std::string total;
    while (sqlite3_step(s) == SQLITE_ROW) {
        if (sqlite3_column_int64(s, clientColumn) != client) {
            client = sqlite3_column_int64(s, clientColumn);
            head.clear();
            appendDate(head, kFirstDay + 366);
            head += '|' + std::to_string(++invoiceNumber) + '|';
            total.clear();
            appendMoney(total, static_cast<double>(totals[client]) / 100);
        }
        const std::string clientCode = columnText(s, column["cl_Code"]);
        const std::string matter = columnText(s, column["pr_JobNum"]);
        const std::string code = columnText(s, column["bc_ExtrnRef"]);
        const std::string tk = columnText(s, column["us_ExtrnRef"]);
        const std::string name = columnText(s, column["us_Name"]);
        const std::string role = columnText(s, column["us_LEDESRole"]);
        const std::string note = columnText(s, column["de_Note"]);
        const double rate = sqlite3_column_double(s, column["de_BillingRate"]);
        const double charges = sqlite3_column_double(s, column["de_Charges"]);
        // The markup is its percent of the net charges, to the cent.
        const double percent = sqlite3_column_double(s, column["de_MarkupAmt"]);
        const double markup =
            percent > 0 ? static_cast<double>(std::llround(std::llround(charges * 100) * percent / 100)) / 100 : 0;
        const double hours = sqlite3_column_double(s, column["de_Hours"]);
        const int day = sqlite3_column_int(s, column["de_EntryDate"]);
        written.push_back(sqlite3_column_int64(s, column.at("de_ID")));
        const auto line = [&](bool adjustment) {
            text += head;
            text += clientCode;
            text += '|';
            text += matter;
            text += '|';
            text += total;
            text += period;
            text += std::to_string(number++);
            text += adjustment ? "|IF|" : "|F|";
            if (!adjustment)
                appendUnits(text, hours);
            text += '|';
            if (adjustment)
                appendMoney(text, markup);
            text += '|';
            appendMoney(text, adjustment ? markup : charges);
            text += '|';
            appendDate(text, day);
            text += "|||";
            text += code;
            text += '|';
            text += tk;
            text += '|';
            text += note;
            text += "|FIRM-42|";
            appendMoney(text, rate);
            text += '|';
            text += name;
            text += '|';
            text += role;
            text += '|';
            text += matter;
            text += "[]\n";
        };
        if (markup != 0)
            line(true);
        line(false);
        if (text.size() >= (1 << 20))
            flush();
    }
    sqlite3_finalize(s);
    flush();
    if (std::fclose(out) != 0)
        qFatal("The bare LEDES file could not be written.");

    sqlite3_exec(engine, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* mark = nullptr;
    sqlite3_prepare_v2(engine, "UPDATE DataEntryTable SET de_Exported = 1 WHERE de_ID = ?", -1, &mark, nullptr);
    for (const long long id : written) {
        sqlite3_bind_int64(mark, 1, id);
        if (sqlite3_step(mark) != SQLITE_DONE)
            qFatal("Bare mark failed: %s", sqlite3_errmsg(engine));
        sqlite3_reset(mark);
    }
    sqlite3_finalize(mark);
    sqlite3_exec(engine, "DELETE FROM LEDESInfoTable", nullptr, nullptr, nullptr);
    sqlite3_stmt* next = nullptr;
    sqlite3_prepare_v2(engine, "INSERT INTO LEDESInfoTable (le_LastSerialNum) VALUES (?)", -1, &next, nullptr);
    sqlite3_bind_int64(next, 1, number);
    sqlite3_step(next);
    sqlite3_finalize(next);
    if (sqlite3_exec(engine, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("Bare marks failed: %s", sqlite3_errmsg(engine));
    return bytes;
}

void BM_LEDESExport(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const DataFile& file = dataFile(rows);
    const QString path = file.Path("Program.txt");
    BenchSupport::RunMemory memory;
    BenchSupport::MeasuredRuns(state, memory, resetMarks, [&] { programExport(path, rows); });
    state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_BareLEDES(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const DataFile& file = dataFile(rows);
    const QByteArray path = file.Path("Bare.txt").toLocal8Bit();
    // Both sides write the same bytes and leave the same marks.
    {
        resetMarks();
        BenchSupport::BareConnection check(SQLITE_OPEN_READWRITE);
        bareExport(check.get(), path.constData(), rows);
        const std::string bareMarks = marksDigest(check.get());
        resetMarks();
        const QString programPath = file.Path("Program.txt");
        programExport(programPath, rows);
        BenchSupport::RequireSameText(fileBytes(QString::fromLocal8Bit(path)), fileBytes(programPath));
        if (marksDigest(check.get()) != bareMarks) {
            state.SkipWithError("The bare export left other marks than the program's.");
            return;
        }
    }
    BenchSupport::BareConnection engine(SQLITE_OPEN_READWRITE);
    size_t bytes = 0;
    BenchSupport::RunMemory memory;
    BenchSupport::MeasuredRuns(state, memory, resetMarks,
                               [&] { bytes = bareExport(engine.get(), path.constData(), rows); });
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * rows);
}

// Size by size, each data file made once for both sides.
BENCHMARK(BM_LEDESExport)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_BareLEDES)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_LEDESExport)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_BareLEDES)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_LEDESExport)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_BareLEDES)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(BenchSupport::Once);

} // namespace
