#include "data/DataFileCheck.h"

#include "core/Locations.h"
#include "data/OBDataBase.h"
#include "data/OpenOutcome.h"
#include "data/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <mutex>
#include <sqlite3.h>

namespace {

struct CoreTable {
    const char* table;
    std::initializer_list<const char*> columns; // the key column first
    bool quickCheck;                            // small enough to check on every open
};

// What the program reads in every data file since its first version; newer
// columns come with the upgrade steps. The entries table is too large to
// check on every open: a damaged page there is told when it is read.
const CoreTable kDataCore[] = {
    {"BillCatTable", {"bc_ID", "bc_Name"}, true},
    {"ProjectTable", {"pr_ID", "pr_Client", "pr_Name"}, true},
    {"ClientTable", {"cl_ID", "cl_Name"}, true},
    {"MarkupTable", {"mu_ID", "mu_Name"}, true},
    {"GlossaryTable", {"gl_ID", "gl_Name"}, true},
    {"UserTable", {"us_ID", "us_Name"}, true},
    {"DataEntryTable", {"de_ID", "de_JobID", "de_EntryDate"}, false},
    {"FileInfoDataTable", {"fi_Version"}, true},
};

// Where an interrupted table rebuild leaves the rows of the table it rebuilt.
const char* const kWorkTables[] = {"tempDataEntryTable", "tempTable"};

const char* const kInvoiceTables[] = {"InvoiceTable", "InvoiceDataTable", "InvoiceTotalsTable", "InvoiceProjectTable",
                                      "InvoiceFileDataTable"};

QString latin1Text(const char* name)
{
    return QString::fromLatin1(name);
}

// A file that begins as an SQLite file but cannot be read as one was cut
// short or overwritten; anything else is no database at all.
bool startsAsDatabase(const QString& file)
{
    QFile raw(file);
    if (!raw.open(QIODevice::ReadOnly))
        return false;
    return raw.read(16) == QByteArray("SQLite format 3", 16);
}

// The reads of one inspection, in one read transaction that takes no write
// lock; the first failure ends them and is kept.
class Reader {
public:
    explicit Reader(OBDataBase& database)
        : m_database(database)
        , m_read(&database, {}, Transaction::Mode::Read)
    {
        m_ok = m_read.Ready();
        keepFailure();
    }
    ~Reader()
    {
        if (m_read.Begun())
            m_read.Commit();
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    [[nodiscard]] bool ok() const { return m_ok; }

    // The rows of a query; empty after a failure.
    std::vector<QVariantList> rows(const QString& sql, const QVariantList& values = {})
    {
        if (!m_ok)
            return {};
        auto result = m_database.DBSelect(sql, values);
        if (!result) {
            m_ok = false;
            keepFailure();
            return {};
        }
        return result->Rows();
    }

    // The findings of the failed read.
    [[nodiscard]] DataFileCheck::Findings failure() const
    {
        DataFileCheck::Findings found;
        found.code = m_code;
        found.message = m_message;
        const int primary = m_code & 0xff;
        if (primary == SQLITE_CORRUPT || (primary == SQLITE_NOTADB && startsAsDatabase(m_database.FilePath())))
            found.kind = DataFileCheck::Kind::Damaged;
        return found;
    }

private:
    void keepFailure()
    {
        if (m_ok)
            return;
        m_code = m_database.ErrorCode();
        m_message = m_database.ErrorMessage();
    }

    OBDataBase& m_database;
    Transaction m_read;
    bool m_ok = false;
    int m_code = 0;
    QString m_message;
};

// The tables of the file, names in their stored spelling.
QStringList tablesOf(Reader& reader)
{
    QStringList tables;
    for (const QVariantList& row : reader.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        tables << row.value(0).toString();
    return tables;
}

bool holds(const QStringList& names, const QString& name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

QStringList columnsOf(Reader& reader, const QString& table)
{
    QStringList columns;
    for (const QVariantList& row : reader.rows(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}))
        columns << row.value(0).toString();
    return columns;
}

// Whether SQLite's structure check of the table and its indexes passes.
bool structureSound(Reader& reader, const QString& table)
{
    // The name comes from the fixed list above; a pragma takes no parameters.
    const auto result = reader.rows(QStringLiteral("PRAGMA quick_check(%1)").arg(table));
    return reader.ok() && result.size() == 1 && result.front().value(0).toString() == QStringLiteral("ok");
}

// A stored version is a number a file of this program can carry: not a
// text, not below the first version, not past any version to come. Anything
// else is never a step of the upgrade ladder (or a file "newer" than this
// program): the file is refused as it is, for what its version field holds.
bool plausibleVersion(const QVariant& stored)
{
    const int type = stored.typeId();
    if (type != QMetaType::Double && type != QMetaType::Int && type != QMetaType::LongLong)
        return false;
    const double version = stored.toDouble();
    constexpr double kFirstVersion = 1;
    constexpr double kLastPlausibleVersion = 1000;
    return std::isfinite(version) && version >= kFirstVersion && version <= kLastPlausibleVersion;
}

// Statements on any thread report damage: the sets are shared under a lock.
struct ReportState {
    std::mutex lock;
    QSet<QString> told;
    QSet<QString> quiet;
};

ReportState& reports()
{
    static ReportState state;
    return state;
}

} // namespace

namespace DataFileCheck {

Findings InspectDataFile(OBDataBase& database)
{
    Reader reader(database);
    const QStringList tables = tablesOf(reader);
    if (!reader.ok())
        return reader.failure();
    Findings found;
    if (tables.isEmpty()) {
        found.kind = Kind::Empty;
        return found;
    }

    QList<QStringList> workColumns;
    for (const char* work : kWorkTables) {
        if (holds(tables, latin1Text(work)))
            workColumns << columnsOf(reader, latin1Text(work));
    }

    int present = 0;
    bool damaged = false;
    QVariant noVersion;
    for (const CoreTable& core : kDataCore) {
        const QString table = latin1Text(core.table);
        if (!holds(tables, table)) {
            const QString key = latin1Text(*core.columns.begin());
            const bool recoverable = std::any_of(workColumns.cbegin(), workColumns.cend(), [&](const QStringList& c) {
                return holds(c, key);
            });
            if (recoverable)
                ++present;
            else
                found.missing << table;
            continue;
        }
        ++present;
        const QStringList columns = columnsOf(reader, table);
        for (const char* column : core.columns) {
            if (!holds(columns, latin1Text(column)))
                found.missing << table + QLatin1Char('.') + latin1Text(column);
        }
        if (core.quickCheck && !structureSound(reader, table))
            damaged = true;
        if (!reader.ok())
            return reader.failure();
    }

    if (holds(tables, QStringLiteral("FileInfoDataTable")) &&
        !found.missing.contains(QStringLiteral("FileInfoDataTable.fi_Version"))) {
        const auto version = reader.rows(QStringLiteral("SELECT fi_Version FROM FileInfoDataTable LIMIT 1"));
        if (!reader.ok())
            return reader.failure();
        if (version.empty() || version.front().value(0).isNull())
            found.missing << QStringLiteral("FileInfoDataTable version row");
        else if (!plausibleVersion(version.front().value(0)))
            noVersion = version.front().value(0);
    }

    const bool ours = holds(tables, QStringLiteral("FileInfoDataTable")) ||
                      present * 2 >= static_cast<int>(std::size(kDataCore));
    if (!ours)
        found.kind = Kind::Foreign;
    else if (damaged)
        found.kind = Kind::Damaged;
    else if (!found.missing.isEmpty())
        found.kind = Kind::Incomplete;
    else if (noVersion.isValid())
        found.kind = Kind::NoVersion;
    else
        found.kind = Kind::Usable;
    if (found.kind == Kind::NoVersion)
        found.message = noVersion.toString();
    if (found.kind != Kind::Incomplete)
        found.missing.clear();
    return found;
}

Findings InspectInvoiceFile(OBDataBase& database)
{
    Reader reader(database);
    const QStringList tables = tablesOf(reader);
    if (!reader.ok())
        return reader.failure();
    Findings found;
    if (tables.isEmpty())
        found.kind = Kind::Empty;
    else if (std::none_of(std::begin(kInvoiceTables), std::end(kInvoiceTables),
                          [&](const char* table) { return holds(tables, latin1Text(table)); }))
        found.kind = Kind::Foreign;
    else
        found.kind = Kind::Usable;
    return found;
}

bool IsWritable(OBDataBase& database)
{
    sqlite3* connection = database.GetEngineDB();
    if (!connection || sqlite3_db_readonly(connection, "main") != 0)
        return false;
    // SQLite keeps its rollback journal beside the file.
    return QFileInfo(QFileInfo(database.FilePath()).absolutePath()).isWritable();
}

bool IsMalformedCode(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

void ReportMalformed(int code, const QString& file)
{
    if (!IsMalformedCode(code) || file.isEmpty())
        return;
    {
        ReportState& state = reports();
        const std::lock_guard lock(state.lock);
        if (state.quiet.contains(file))
            return;
    }
    TellMalformed(file);
}

void TellMalformed(const QString& file)
{
    {
        ReportState& state = reports();
        const std::lock_guard lock(state.lock);
        if (state.told.contains(file))
            return;
        // Marked first: the alert must not be told again by a statement run
        // while it shows.
        state.told.insert(file);
    }
    FileNotices::Damaged(file);
}

OpenScope::OpenScope(QString file) : m_file(std::move(file))
{
    ReportState& state = reports();
    const std::lock_guard lock(state.lock);
    state.told.remove(m_file);
    state.quiet.insert(m_file);
}

OpenScope::~OpenScope()
{
    ReportState& state = reports();
    const std::lock_guard lock(state.lock);
    state.quiet.remove(m_file);
}

OpenOutcome ConnectAndInspect(OBDataBase& database, FileKind kind, bool defensive, Findings (*inspect)(OBDataBase&))
{
    const QString file = database.FilePath();
    // The checks' own reads tell nothing: what they find is told once, by
    // the opener.
    OpenScope opening(file);
    OpenOutcome outcome;
    outcome.kind = kind;
    outcome.file = file;
    const auto refuse = [&](OpenOutcome::Failure failure) {
        database.Close();
        outcome.failure = failure;
        return outcome;
    };
    if (QFileInfo(file).isDir())
        return refuse(OpenOutcome::Failure::Folder);
    if (!database.Connect(false, defensive))
        return refuse(OpenOutcome::Failure::ConnectFailed);

    const Findings found = inspect(database);
    if (found.kind == Kind::Damaged) {
        // Told by the opener; statements run later do not tell it again.
        {
            ReportState& state = reports();
            const std::lock_guard lock(state.lock);
            state.told.insert(file);
        }
        return refuse(OpenOutcome::Failure::Damaged);
    }
    if (found.kind == Kind::Unreadable) {
        if (const OpenOutcome::Failure plain = OpenOutcome::FromCode(found.code); plain != OpenOutcome::Failure::None)
            return refuse(plain);
    }
    if (found.kind != Kind::Usable) {
        outcome.findings = found;
        return refuse(OpenOutcome::Failure::Refused);
    }
    return outcome;
}

} // namespace DataFileCheck
