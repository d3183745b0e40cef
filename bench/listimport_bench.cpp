// Speed of the list imports against the bare engine. The text list import:
// 20,000 clients and then 100,000 projects (five per client) read from two
// list files into an empty data file, beside a program on the bare engine
// reading the same files and inserting the same rows, every stored column
// bound, with two reused prepared statements in one transaction
// (BM_ListImport against BM_BareInsert). The
// QuickBooks IIF and AccountEdge list imports: 50,000 customers and 50,000
// jobs (one per customer) each, against a program on the bare engine reading
// the same files and inserting the same rows (BM_QBListImport against
// BM_BareQBInsert, BM_MYOBListImport against BM_BareMYOBInsert). The bare
// side looks up what a correct import must: a client's id by its name for
// each project, and a project's name within its client and (where the
// importer refuses one in use) its job number among those stored, so that
// a file's second listing of one name or number is passed over.
#include "BenchSupport.h"
#include "core/Prefs.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDFiles.h"
#include "transfer/ListImporter.h"
#include "transfer/MYOBListImporter.h"
#include "transfer/QBImporter.h"

#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

constexpr int kClients = 20000;
constexpr int kProjects = 100000;
// The accounting programs' lists: one job per customer.
constexpr int kCustomers = 50000;
constexpr int kJobs = 50000;

QByteArray clientName(int c) { return "Client " + QByteArray::number(c); }
QByteArray clientCode(int c) { return "C" + QByteArray::number(c); }
QByteArray projectName(int p) { return "Matter " + QByteArray::number(p); }
QByteArray jobNumber(int p) { return "J" + QByteArray::number(p); }

struct Fixture {
    Fixture()
    {
        BenchSupport::MakeDataFile(folder);
        QByteArray clients = "\xEF\xBB\xBF";
        for (int c = 0; c < kClients; ++c)
            clients += clientName(c) + '\t' + clientCode(c) + "\t150.00\tPat Lee\tAcme\t1 Main St\t\tSpringfield\tIL"
                       "\t62704\tUSA\t555-0100\tpat@example.com\n";
        QByteArray projects = "\xEF\xBB\xBF";
        for (int p = 0; p < kProjects; ++p)
            projects += clientName(p % kClients) + '\t' + projectName(p) + '\t' + jobNumber(p) +
                        "\t1000.00\tCustom\t175.00\tPO 1\n";
        write(clientFile(), clients);
        write(projectFile(), projects);
        writeQuickBooks();
        writeAccountEdge();
    }

    // The customer section in the order QuickBooks writes its columns.
    void writeQuickBooks() const
    {
        QByteArrayList columns = {"NAME", "REFNUM", "TIMESTAMP", "BADDR1", "BADDR2", "BADDR3", "BADDR4", "BADDR5"};
        for (int n = 1; n <= 5; ++n)
            columns << "SADDR" + QByteArray::number(n);
        columns << QByteArrayList{"PHONE1", "PHONE2", "FAXNUM", "EMAIL", "NOTE", "CONT1", "CONT2", "CTYPE", "TERMS",
                                  "TAXABLE", "SALESTAXCODE", "LIMIT", "RESALENUM", "REP", "TAXITEM", "NOTEPAD",
                                  "SALUTATION", "COMPANYNAME", "FIRSTNAME", "MIDINIT", "LASTNAME"};
        for (int n = 1; n <= 15; ++n)
            columns << "CUSTFLD" + QByteArray::number(n);
        columns << QByteArrayList{"JOBDESC", "JOBTYPE", "JOBSTATUS", "JOBSTART", "JOBPROJEND", "JOBEND", "HIDDEN",
                                  "DELCOUNT", "PRICELEVEL"};
        const auto record = [&](const QHash<QByteArray, QByteArray>& values) {
            QByteArray line = "CUST";
            for (const QByteArray& column : columns)
                line += '\t' + values.value(column);
            return line + "\r\n";
        };
        QByteArray iif = "!CUST\t" + columns.join('\t') + "\r\n";
        for (int c = 0; c < kCustomers; ++c)
            iif += record({{"NAME", clientName(c)}, {"REFNUM", clientCode(c)}, {"BADDR1", "Pat Lee"},
                           {"BADDR2", "Acme"}, {"BADDR3", "1 Main St"}, {"BADDR4", "Springfield, IL 62704"},
                           {"BADDR5", "USA"}, {"PHONE1", "555-0100"}, {"HIDDEN", "N"}, {"DELCOUNT", "0"}});
        for (int p = 0; p < kJobs; ++p)
            iif += record({{"NAME", clientName(p % kCustomers) + ':' + projectName(p)},
                           {"REFNUM", "R" + QByteArray::number(p)},
                           {"CUSTFLD9", jobNumber(p)},
                           {"HIDDEN", "N"},
                           {"DELCOUNT", "0"}});
        write(qbFile(), iif);
    }

    // The customer card and job files AccountEdge writes.
    void writeAccountEdge() const
    {
        const auto line = [](int count, const QHash<int, QByteArray>& values) {
            QByteArrayList fields;
            for (int i = 0; i < count; ++i)
                fields << values.value(i);
            return fields.join('\t') + '\n';
        };
        QByteArray cards = "Co./Last Name\tFirst Name\tCard ID\tCard Status\tCurrency Code\n";
        for (int c = 0; c < kCustomers; ++c)
            cards += line(124, {{0, clientName(c)}, {2, clientCode(c)}, {3, "N"}, {5, "1 Main St"}, {9, "Springfield"},
                                {10, "IL"}, {11, "62704"}, {12, "USA"}, {13, "555-0100"}, {17, "pat@example.com"},
                                {19, "Pat Lee"}, {94, "$150.00"}});
        QByteArray jobs = "Job Number\tJob Name\tSub Job Of\tHeader\tDescription\n";
        for (int p = 0; p < kJobs; ++p)
            jobs += line(12, {{0, jobNumber(p)}, {1, projectName(p)}, {4, "Audit"}, {10, clientName(p % kCustomers)},
                              {11, "N"}});
        write(cardFile(), cards);
        write(jobFile(), jobs);
    }

    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("A list file could not be written.");
    }

    static void empty()
    {
        BenchSupport::Exec(DBOps::DataDB(), QStringLiteral("DELETE FROM ProjectTable"));
        BenchSupport::Exec(DBOps::DataDB(), QStringLiteral("DELETE FROM ClientTable"));
    }

    [[nodiscard]] QString clientFile() const { return folder.filePath(QStringLiteral("Client.txt")); }
    [[nodiscard]] QString projectFile() const { return folder.filePath(QStringLiteral("Project.txt")); }
    [[nodiscard]] QString qbFile() const { return folder.filePath(QStringLiteral("Lists.iif")); }
    [[nodiscard]] QString cardFile() const { return folder.filePath(QStringLiteral("Customers.txt")); }
    [[nodiscard]] QString jobFile() const { return folder.filePath(QStringLiteral("Jobs.txt")); }

    BenchSupport::RunFolder folder;
    // The importers look names up through the open data file's lists.
    QMDFiles files;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void report(benchmark::State& state, int rows = kClients + kProjects)
{
    state.counters["rows_per_s"] = benchmark::Counter(
        static_cast<double>(rows) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

// The accounting programs' list files as a program on the bare engine would
// import them: the file read whole and checked to be UTF-8 (what the
// importers decode it as), its lines and fields split in place, each
// customer's id kept by its name for its jobs, and the very rows and
// columns the importer stores bound from the file's bytes with two reused
// prepared statements in one transaction. After its runs the bare side's
// rows are held against the importer's, column by column (BM_QBListImport
// and BM_MYOBListImport against BM_BareQBInsert and BM_BareMYOBInsert, and
// the text lists' BM_ListImport against BM_BareInsert). Each side reports
// its peak memory per run.
using Field = std::string_view;

QByteArray readWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("A list file could not be read.");
    QByteArray bytes = file.readAll();
    if (!QUtf8StringView(bytes).isValidUtf8())
        qFatal("A list file is not UTF-8.");
    return bytes;
}

// The lines of the text, whatever their ends.
std::vector<Field> linesOf(const QByteArray& bytes)
{
    std::vector<Field> lines;
    const char* at = bytes.constData();
    const char* const end = at + bytes.size();
    while (at < end) {
        const char* stop = at;
        while (stop < end && *stop != '\n' && *stop != '\r')
            ++stop;
        lines.emplace_back(at, static_cast<size_t>(stop - at));
        at = stop < end && *stop == '\r' && stop + 1 < end && stop[1] == '\n' ? stop + 2 : stop + 1;
    }
    return lines;
}

void fieldsOf(Field line, std::vector<Field>& fields)
{
    fields.clear();
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\t') {
            fields.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    fields.push_back(line.substr(start));
}

Field fieldAt(const std::vector<Field>& fields, int at)
{
    return at >= 0 && static_cast<size_t>(at) < fields.size() ? fields[static_cast<size_t>(at)] : Field();
}

// A project's name within its client's id, as the bare side keeps the
// names it stored, so that a second project of one name under one client
// is passed over as the importers pass it over (the bytes compared as they
// are: the importers also match names of another letter case).
struct ProjectKey {
    sqlite3_int64 client;
    Field name;
    friend bool operator==(const ProjectKey&, const ProjectKey&) = default;
};
struct ProjectKeyHash {
    size_t operator()(const ProjectKey& key) const
    {
        return std::hash<Field>()(key.name) ^ (static_cast<size_t>(key.client) * 0x9E3779B97F4A7C15ULL);
    }
};
using ProjectNames = std::unordered_set<ProjectKey, ProjectKeyHash>;

void step(sqlite3_stmt* statement)
{
    if (sqlite3_step(statement) != SQLITE_DONE)
        qFatal("A bare insert failed: %s", sqlite3_errmsg(sqlite3_db_handle(statement)));
    sqlite3_reset(statement);
}

void bindField(sqlite3_stmt* statement, int index, Field text)
{
    // The file's bytes outlive the statement's step.
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

sqlite3_stmt* prepare(sqlite3* engine, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(engine, sql, -1, &statement, nullptr) != SQLITE_OK)
        qFatal("A bare statement could not be prepared: %s", sqlite3_errmsg(engine));
    return statement;
}

constexpr char kBareClientInsert[] =
    "INSERT INTO ClientTable (cl_Name, cl_BillRate, cl_Code, cl_Contact, cl_Company, cl_Address1, cl_Address2, "
    "cl_City, cl_State, cl_Zip, cl_Country, cl_Email, cl_Phone, cl_Calendar, cl_ExtrnRef, cl_Exclude) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr char kBareProjectInsert[] =
    "INSERT INTO ProjectTable (pr_Client, pr_CustomData, pr_Estimate, pr_JobNum, pr_Name, pr_PONum, pr_BillRate, "
    "pr_Description, pr_Archive, pr_ExtrnRef, pr_Exclude, pr_Launcher) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// The QuickBooks customer section: customers, then the jobs ("client:job")
// of the customers found, by the columns of the "!CUST" header line.
void bareQuickBooks(sqlite3* engine, const QString& path)
{
    const QByteArray bytes = readWhole(path);
    const std::vector<Field> lines = linesOf(bytes);
    std::vector<Field> fields;
    size_t header = 0;
    while (header < lines.size() && lines[header].substr(0, lines[header].find('\t')) != "!CUST")
        ++header;
    if (header == lines.size())
        qFatal("The QuickBooks file has no customers.");
    fieldsOf(lines[header], fields);
    std::unordered_map<Field, int> column;
    for (size_t i = 1; i < fields.size(); ++i)
        column.emplace(fields[i], static_cast<int>(i));
    const auto at = [&](const char* name) {
        const auto found = column.find(name);
        return found == column.end() ? -1 : found->second;
    };
    const int name = at("NAME"), ref = at("REFNUM"), contact = at("BADDR1"), company = at("BADDR2"),
              street = at("BADDR3"), cityLine = at("BADDR4"), country = at("BADDR5"), phone = at("PHONE1"),
              hidden = at("HIDDEN"), jobNumber = at("CUSTFLD9");
    size_t last = header + 1;
    while (last < lines.size() && lines[last].substr(0, lines[last].find('\t')) == "CUST")
        ++last;

    sqlite3_exec(engine, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* client = prepare(engine, kBareClientInsert);
    sqlite3_stmt* project = prepare(engine, kBareProjectInsert);
    std::unordered_map<Field, sqlite3_int64> clientIDs;
    clientIDs.reserve(static_cast<size_t>(kCustomers));
    ProjectNames projectNames;
    projectNames.reserve(static_cast<size_t>(kJobs));
    std::unordered_set<Field> jobNumbers;
    jobNumbers.reserve(static_cast<size_t>(kJobs));
    for (const bool jobs : {false, true}) {
        for (size_t l = header + 1; l < last; ++l) {
            fieldsOf(lines[l], fields);
            const Field full = fieldAt(fields, name);
            const size_t colon = full.find(':');
            if ((colon != Field::npos) != jobs || fieldAt(fields, hidden) != "N")
                continue;
            if (!jobs) {
                // "City, ST 12345": the last word the zip, the one before it the state.
                const Field line = fieldAt(fields, cityLine);
                std::string city(line);
                city.erase(std::remove(city.begin(), city.end(), ','), city.end());
                const size_t zipAt = city.rfind(' ');
                const std::string zip = zipAt == std::string::npos ? city : city.substr(zipAt + 1);
                city = zipAt == std::string::npos ? std::string() : city.substr(0, zipAt);
                const size_t stateAt = city.rfind(' ');
                const std::string state = stateAt == std::string::npos ? city : city.substr(stateAt + 1);
                city = stateAt == std::string::npos ? std::string() : city.substr(0, stateAt);
                bindField(client, 1, full);
                sqlite3_bind_double(client, 2, 0);
                bindField(client, 3, fieldAt(fields, ref));
                bindField(client, 4, fieldAt(fields, contact));
                bindField(client, 5, fieldAt(fields, company));
                bindField(client, 6, fieldAt(fields, street));
                bindField(client, 7, Field());
                bindField(client, 8, city);
                bindField(client, 9, state);
                bindField(client, 10, zip);
                bindField(client, 11, fieldAt(fields, country));
                bindField(client, 12, Field());
                bindField(client, 13, fieldAt(fields, phone));
                bindField(client, 14, Field());
                bindField(client, 15, Field());
                sqlite3_bind_int(client, 16, 0);
                step(client);
                clientIDs.emplace(full, sqlite3_last_insert_rowid(engine));
                continue;
            }
            const auto owner = clientIDs.find(full.substr(0, colon));
            if (owner == clientIDs.end())
                continue;
            // A job of a name its client has, or a job number in use, is
            // passed over.
            if (!projectNames.insert({owner->second, full.substr(colon + 1)}).second ||
                !jobNumbers.insert(fieldAt(fields, jobNumber)).second)
                continue;
            sqlite3_bind_int64(project, 1, owner->second);
            bindField(project, 2, Field());
            sqlite3_bind_double(project, 3, 0);
            bindField(project, 4, fieldAt(fields, jobNumber));
            bindField(project, 5, full.substr(colon + 1));
            bindField(project, 6, Field());
            sqlite3_bind_double(project, 7, 0);
            bindField(project, 8, Field());
            sqlite3_bind_int(project, 9, 0);
            bindField(project, 10, fieldAt(fields, ref));
            sqlite3_bind_int(project, 11, 0);
            bindField(project, 12, Field());
            step(project);
        }
    }
    sqlite3_finalize(client);
    sqlite3_finalize(project);
    sqlite3_exec(engine, "COMMIT", nullptr, nullptr, nullptr);
}

// An AccountEdge amount ("$150.00") as a number.
double bareAmount(Field text)
{
    std::string digits;
    for (const char c : text) {
        if ((c >= '0' && c <= '9') || c == '.')
            digits += c;
    }
    return std::strtod(digits.c_str(), nullptr);
}

// The AccountEdge customer card file, then its job file: records are the
// lines with the list's number of fields whose status reads "N".
void bareAccountEdge(sqlite3* engine, const QString& cardPath, const QString& jobPath)
{
    const QByteArray cards = readWhole(cardPath);
    const QByteArray jobs = readWhole(jobPath);
    std::vector<Field> fields;
    sqlite3_exec(engine, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* client = prepare(engine, kBareClientInsert);
    sqlite3_stmt* project = prepare(engine, kBareProjectInsert);
    std::unordered_map<Field, sqlite3_int64> clientIDs;
    clientIDs.reserve(static_cast<size_t>(kCustomers));
    ProjectNames projectNames;
    projectNames.reserve(static_cast<size_t>(kJobs));
    for (const Field line : linesOf(cards)) {
        fieldsOf(line, fields);
        if (fields.size() < 124 || fields[3] != "N")
            continue;
        bindField(client, 1, fields[0]);
        sqlite3_bind_double(client, 2, bareAmount(fields[94]));
        bindField(client, 3, fields[2]);
        bindField(client, 4, fields[19]);
        bindField(client, 5, fields[0]);
        bindField(client, 6, fields[5]);
        bindField(client, 7, fields[6]);
        bindField(client, 8, fields[9]);
        bindField(client, 9, fields[10]);
        bindField(client, 10, fields[11]);
        bindField(client, 11, fields[12]);
        bindField(client, 12, fields[17]);
        bindField(client, 13, fields[13]);
        bindField(client, 14, Field());
        bindField(client, 15, fields[123]);
        sqlite3_bind_int(client, 16, 0);
        step(client);
        clientIDs.emplace(fields[0], sqlite3_last_insert_rowid(engine));
    }
    for (const Field line : linesOf(jobs)) {
        fieldsOf(line, fields);
        if (fields.size() < 12 || fields[11] != "N")
            continue;
        const auto owner = clientIDs.find(fields[10]);
        if (owner == clientIDs.end())
            continue;
        // A job of a name its client has is passed over.
        if (!projectNames.insert({owner->second, fields[1]}).second)
            continue;
        sqlite3_bind_int64(project, 1, owner->second);
        bindField(project, 2, Field());
        sqlite3_bind_double(project, 3, 0);
        bindField(project, 4, fields[0]);
        bindField(project, 5, fields[1]);
        bindField(project, 6, Field());
        sqlite3_bind_double(project, 7, 0);
        bindField(project, 8, fields[4]);
        sqlite3_bind_int(project, 9, 0);
        bindField(project, 10, fields[0]);
        sqlite3_bind_int(project, 11, 0);
        bindField(project, 12, Field());
        step(project);
    }
    sqlite3_finalize(client);
    sqlite3_finalize(project);
    sqlite3_exec(engine, "COMMIT", nullptr, nullptr, nullptr);
}

// The lines of a list file the program writes: a byte-order mark passed
// over, blank lines skipped.
std::vector<Field> listLines(const QByteArray& bytes)
{
    std::vector<Field> lines = linesOf(bytes);
    if (!lines.empty() && lines.front().substr(0, 3) == "\xEF\xBB\xBF")
        lines.front().remove_prefix(3);
    std::erase_if(lines, [](Field line) { return line.empty(); });
    return lines;
}

// The text list files of clients and of projects as a program on the bare
// engine would import them: each file read whole and checked to be UTF-8,
// its lines and fields split in place, each client's id kept by its name
// for its projects, and every column the importer stores bound from the
// file's bytes (a client's rate read as a number) with two reused prepared
// statements in one transaction.
void bareTextLists(sqlite3* engine, const QString& clientPath, const QString& projectPath)
{
    const QByteArray clients = readWhole(clientPath);
    const QByteArray projects = readWhole(projectPath);
    std::vector<Field> fields;
    sqlite3_exec(engine, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* client = prepare(engine, kBareClientInsert);
    sqlite3_stmt* project = prepare(engine, kBareProjectInsert);
    std::unordered_map<Field, sqlite3_int64> clientIDs;
    clientIDs.reserve(static_cast<size_t>(kClients));
    ProjectNames projectNames;
    projectNames.reserve(static_cast<size_t>(kProjects));
    std::unordered_set<Field> jobNumbers;
    jobNumbers.reserve(static_cast<size_t>(kProjects));
    for (const Field line : listLines(clients)) {
        fieldsOf(line, fields);
        if (fields.size() < 13)
            continue;
        bindField(client, 1, fields[0]);
        sqlite3_bind_double(client, 2, std::strtod(std::string(fields[2]).c_str(), nullptr));
        bindField(client, 3, fields[1]);
        // Contact to country, then e-mail before telephone.
        for (int f = 3; f <= 10; ++f)
            bindField(client, f + 1, fields[static_cast<size_t>(f)]);
        bindField(client, 12, fields[12]);
        bindField(client, 13, fields[11]);
        bindField(client, 14, Field());
        bindField(client, 15, Field());
        sqlite3_bind_int(client, 16, 0);
        step(client);
        clientIDs.emplace(fields[0], sqlite3_last_insert_rowid(engine));
    }
    for (const Field line : listLines(projects)) {
        fieldsOf(line, fields);
        if (fields.size() < 7)
            continue;
        const auto owner = clientIDs.find(fields[0]);
        if (owner == clientIDs.end())
            continue;
        // A project of a name its client has, or a job number in use, is
        // passed over.
        if (!projectNames.insert({owner->second, fields[1]}).second || !jobNumbers.insert(fields[2]).second)
            continue;
        // The preferences use none of the optional fields (estimate, custom
        // data, rate): a new project keeps its own empty values there.
        sqlite3_bind_int64(project, 1, owner->second);
        bindField(project, 2, Field());
        sqlite3_bind_double(project, 3, 0);
        bindField(project, 4, fields[2]);
        bindField(project, 5, fields[1]);
        bindField(project, 6, fields[6]);
        sqlite3_bind_double(project, 7, 0);
        bindField(project, 8, Field());
        sqlite3_bind_int(project, 9, 0);
        bindField(project, 10, Field());
        sqlite3_bind_int(project, 11, 0);
        bindField(project, 12, Field());
        step(project);
    }
    sqlite3_finalize(client);
    sqlite3_finalize(project);
    sqlite3_exec(engine, "COMMIT", nullptr, nullptr, nullptr);
}

// Every stored column of the clients and projects but the ids, a project
// under its client's name, in one order.
QByteArray storedRows()
{
    QByteArray rows;
    sqlite3* engine = nullptr;
    sqlite3_open_v2(DBOps::DataDB()->FilePath().toUtf8().constData(), &engine, SQLITE_OPEN_READONLY, nullptr);
    for (const char* sql :
         {"SELECT cl_Name, cl_BillRate, cl_Code, cl_Contact, cl_Company, cl_Address1, cl_Address2, cl_City, cl_State, "
          "cl_Zip, cl_Country, cl_Email, cl_Phone, cl_Calendar, cl_ExtrnRef, cl_Exclude FROM ClientTable "
          "ORDER BY cl_Name",
          "SELECT cl_Name, pr_CustomData, pr_Estimate, pr_JobNum, pr_Name, pr_PONum, pr_BillRate, pr_Description, "
          "pr_Archive, pr_ExtrnRef, pr_Exclude, pr_Launcher FROM ProjectTable JOIN ClientTable ON cl_ID = pr_Client "
          "ORDER BY cl_Name, pr_Name"}) {
        sqlite3_stmt* statement = prepare(engine, sql);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const int type = sqlite3_column_type(statement, c);
                rows += QByteArray::number(type) + ':';
                if (type != SQLITE_NULL)
                    rows += reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                rows += '\t';
            }
            rows += '\n';
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(engine);
    return rows;
}

// The QuickBooks file through the whole import of its clients and jobs:
// one read, the header's columns, the look-ups of every record and the
// record saves.
void importQuickBooks()
{
    Prefs::BytePrefs(Prefs::kJobNumbering) = 0;
    Prefs::BoolPrefs(Prefs::kListImportKeepDuplicates) = true;
    QBImporter importer(fixture().qbFile());
    importer.Import(ListKind::Clients);
    importer.Import(ListKind::Projects);
    if (importer.AddedCount != kCustomers + kJobs)
        qFatal("The QuickBooks import left rows out: %s", qPrintable(importer.SummaryText()));
}

// The AccountEdge customer card and job files through the whole import.
void importAccountEdge()
{
    Prefs::BoolPrefs(Prefs::kListImportKeepDuplicates) = true;
    MYOBListImporter customers(fixture().cardFile());
    customers.Import(ListKind::Clients);
    MYOBListImporter jobs(fixture().jobFile());
    jobs.Import(ListKind::Projects);
    if (customers.Added != kCustomers || jobs.Added != kJobs)
        qFatal("The AccountEdge import left rows out: %s %s", qPrintable(customers.CountsText()),
               qPrintable(jobs.CountsText()));
}

void importRun(benchmark::State& state, const std::function<void()>& import, int rows = kCustomers + kJobs)
{
    fixture();
    BenchSupport::RunMemory memory;
    for (auto _ : state) {
        state.PauseTiming();
        Fixture::empty();
        memory.Begin();
        state.ResumeTiming();
        import();
        state.PauseTiming();
        memory.End();
        state.ResumeTiming();
    }
    report(state, rows);
    memory.Report(state);
}

// The bare side's runs; the rows the last one stored must be the rows the
// importer stores from the same file.
void bareFileRun(benchmark::State& state, const std::function<void(sqlite3*)>& run,
                 const std::function<void()>& import, int rows = kCustomers + kJobs)
{
    fixture();
    sqlite3* engine = nullptr;
    if (sqlite3_open_v2(DBOps::DataDB()->FilePath().toUtf8().constData(), &engine, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        qFatal("The data file could not be opened on a connection of its own.");
    // The page cache the program's connection keeps for its writes.
    sqlite3_exec(engine, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
    BenchSupport::RunMemory memory;
    for (auto _ : state) {
        state.PauseTiming();
        Fixture::empty();
        memory.Begin();
        state.ResumeTiming();
        run(engine);
        state.PauseTiming();
        memory.End();
        state.ResumeTiming();
    }
    sqlite3_close(engine);
    const QByteArray bare = storedRows();
    Fixture::empty();
    import();
    BenchSupport::RequireSameText(bare, storedRows());
    report(state, rows);
    memory.Report(state);
}

void BM_QBListImport(benchmark::State& state) { importRun(state, importQuickBooks); }
BENCHMARK(BM_QBListImport)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once);

void BM_BareQBInsert(benchmark::State& state)
{
    bareFileRun(
        state, [](sqlite3* engine) { bareQuickBooks(engine, fixture().qbFile()); }, importQuickBooks);
}
BENCHMARK(BM_BareQBInsert)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once);

void BM_MYOBListImport(benchmark::State& state) { importRun(state, importAccountEdge); }
BENCHMARK(BM_MYOBListImport)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once);

void BM_BareMYOBInsert(benchmark::State& state)
{
    bareFileRun(
        state, [](sqlite3* engine) { bareAccountEdge(engine, fixture().cardFile(), fixture().jobFile()); },
        importAccountEdge);
}
BENCHMARK(BM_BareMYOBInsert)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once);

// Both text list files through the whole import: reading, decoding,
// cleaning, the look-ups of every row and the record saves.
void importTextLists()
{
    const Fixture& f = fixture();
    ListImporter clients(f.clientFile(), false);
    if (clients.LoadFile() != ListImporter::LoadStatus::Loaded)
        qFatal("The client list could not be read.");
    clients.ClientImport(false);
    ListImporter projects(f.projectFile(), false);
    if (projects.LoadFile() != ListImporter::LoadStatus::Loaded)
        qFatal("The project list could not be read.");
    projects.ProjImport();
    if (clients.Added != kClients || projects.Added != kProjects)
        qFatal("The list import left rows out: %s %s", qPrintable(clients.ImportResult),
               qPrintable(projects.ImportResult));
}

void BM_ListImport(benchmark::State& state) { importRun(state, importTextLists, kClients + kProjects); }
BENCHMARK(BM_ListImport)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once);

void BM_BareInsert(benchmark::State& state)
{
    bareFileRun(
        state,
        [](sqlite3* engine) { bareTextLists(engine, fixture().clientFile(), fixture().projectFile()); },
        importTextLists, kClients + kProjects);
}
BENCHMARK(BM_BareInsert)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once);

} // namespace
