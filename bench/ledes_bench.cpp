// The LEDES export of 100,000 entries against the bare engine doing the
// same work: BM_LEDESExport runs the program's whole export (the checks,
// the records query, the lines, the file text and the marks) into memory;
// BM_BareLEDES reads the same date range and line number, steps the same
// query on a bare connection, writes the same text and then marks the same
// entries exported and keeps the next line number, in one transaction.
// Both sides' text and marks are checked equal. Compare their real times
// and run_peak_MB.
#include "BenchApplication.h"
#include "BenchSupport.h"
#include "core/UtilitiesDates.h"
#include "data/DBOps.h"
#include "data/EntrySelections.h"
#include "transfer/LEDESExporter.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 100000;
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
    DataFile()
    {
        BenchSupport::EnsureApplication();
        BenchSupport::MakeDataFile(folder);
        BenchSupport::AddExportEntries(kRows, kProjects, kTimekeepers, kFirstDay, kNote);
        DataExporter::SetInfoOpener([](int page, DataExporter&, RecordSet*) -> std::optional<InvoiceInfo> {
            if (page != DataExporter::kInvoicePage)
                return std::nullopt;
            return benchInvoice();
        });
        Prefs::StringPrefs(Prefs::kLedesFirmId) = QStringLiteral("FIRM-42");
    }
    QTemporaryDir folder;
};

DataFile& dataFile()
{
    static DataFile file;
    return file;
}

void resetMarks()
{
    OBDataBase* db = DBOps::DataDB();
    BenchSupport::Exec(db, QStringLiteral("UPDATE DataEntryTable SET de_Exported = 0"));
    BenchSupport::Exec(db, QStringLiteral("DELETE FROM LEDESInfoTable"));
}

// The program's export; the bytes it wrote.
QByteArray programExport()
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    LEDESExporter exporter;
    if (exporter.DBToLEDESOutput(out) != ExportOutcome::Written(kRows))
        qFatal("The LEDES export did not write every entry.");
    return out.data();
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

// The same query stepped on a bare connection and written as the same text;
// then the written entries marked exported and the next line number kept.
std::string bareExport(sqlite3* engine)
{
    // The range and the first line number, as the export reads them.
    const long long firstDay = scalar(engine, "SELECT MIN(de_EntryDate) FROM DataEntryTable WHERE de_Exported = 0");
    const long long lastDay = scalar(engine, "SELECT MAX(de_EntryDate) FROM DataEntryTable WHERE de_Exported = 0");
    benchmark::DoNotOptimize(firstDay + lastDay);
    const long long serial = scalar(engine, "SELECT le_LastSerialNum FROM LEDESInfoTable");
    std::vector<long long> written;
    written.reserve(kRows);
    const QByteArray sql = (EntrySelections::UnexportedEntriesWithCodes() +
                            QStringLiteral(" AND d.de_EntryDate >= ? AND d.de_EntryDate <= ? "
                                           "ORDER BY d.de_EntryDate, d.de_ID"))
                               .toUtf8();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(engine, sql.constData(), -1, &s, nullptr);
    sqlite3_bind_int(s, 1, kFirstDay);
    sqlite3_bind_int(s, 2, kFirstDay + 365);
    std::map<std::string, int> column;
    for (int c = 0; c < sqlite3_column_count(s); ++c)
        column.emplace(sqlite3_column_name(s, c), c);
    long long invoiceTotal = 0;
    long long number = std::max(1LL, serial);
    std::string head;
    appendDate(head, kFirstDay + 366);
    head += "|1002|";
    std::string period;
    period += '|';
    appendDate(period, kFirstDay);
    period += '|';
    appendDate(period, kFirstDay + 365);
    period += "|Services|";
    std::vector<std::pair<std::string, std::string>> parts; // before and after the invoice total
    while (sqlite3_step(s) == SQLITE_ROW) {
        const std::string client = columnText(s, column["cl_Code"]);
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
            std::string before = head + client + '|' + matter + '|';
            std::string after = period + std::to_string(number++) + (adjustment ? "|IF|" : "|F|");
            if (!adjustment)
                appendUnits(after, hours);
            after += '|';
            if (adjustment)
                appendMoney(after, markup);
            after += '|';
            appendMoney(after, adjustment ? markup : charges);
            after += '|';
            appendDate(after, day);
            after += "|||" + code + '|' + tk + '|' + note + "|FIRM-42|";
            appendMoney(after, rate);
            after += '|' + name + '|' + role + '|' + matter + "[]\n";
            invoiceTotal += std::llround((adjustment ? markup : charges) * 100);
            parts.emplace_back(std::move(before), std::move(after));
        };
        if (markup != 0)
            line(true);
        line(false);
    }
    sqlite3_finalize(s);
    std::string total;
    appendMoney(total, static_cast<double>(invoiceTotal) / 100);
    std::string text = LEDESExporter::LEDESFileAndHeaderFieldText().toStdString();
    text.reserve(parts.size() * 220);
    for (const auto& [before, after] : parts)
        text += before + total + after;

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
    return text;
}

void BM_LEDESExport(benchmark::State& state)
{
    dataFile();
    size_t bytes = 0;
    BenchSupport::RunMemory memory;
    BenchSupport::MeasuredRuns(state, memory, resetMarks, [&] { bytes = static_cast<size_t>(programExport().size()); });
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_LEDESExport)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareLEDES(benchmark::State& state)
{
    dataFile();
    // Both sides write the same bytes and leave the same marks.
    resetMarks();
    BenchSupport::BareConnection check(SQLITE_OPEN_READWRITE);
    const QByteArray bare = QByteArray::fromStdString(bareExport(check.get()));
    const std::string bareMarks = marksDigest(check.get());
    resetMarks();
    const QByteArray program = programExport();
    BenchSupport::RequireSameText(bare, program);
    if (marksDigest(check.get()) != bareMarks) {
        state.SkipWithError("The bare export left other marks than the program's.");
        return;
    }
    BenchSupport::BareConnection engine(SQLITE_OPEN_READWRITE);
    size_t bytes = 0;
    BenchSupport::RunMemory memory;
    BenchSupport::MeasuredRuns(state, memory, resetMarks, [&] { bytes = bareExport(engine.get()).size(); });
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BareLEDES)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
