#include "data/OBDataBase.h"

#include "core/WriteFailure.h"

#include "core/AppConstants.h"
#include "core/Globals.h"
#include "core/Trail.h"
#include "core/WriteFailure.h"
#include "data/DataFileCheck.h"
#include "data/EntryMoney.h"
#include "data/QMDQuery.h"
#include "data/RawRows.h"
#include "data/TextCollation.h"

#include <QStringEncoder>
#include <QThread>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <utility>

namespace {

// Statements kept per connection before the unused ones are let go: texts
// that differ only in their values would otherwise pile up.
constexpr int kMaxKeptStatements = 200;

// The journal of an open savepoint (a merge import holds each source file
// as a savepoint of its run's change) or of a statement stays in memory up
// to this size before it spills into a temporary file. Under the engine's
// 64 KiB a file of a few hundred entries already spills, and every page the
// savepoint changes is written out; past this bound a journal still spills,
// so the memory stays bounded.
constexpr int kJournalInMemoryBytes = 8 * 1024 * 1024;

// The engine takes its settings only before it starts, so they are given
// as the program loads; one refused leaves the engine's default.
// - The journal in memory, as above.
// - No count of the engine's memory in use, which the program never asks:
//   kept, it takes one lock for the whole process at every allocation, and
//   the connections that read a report's rows side by side wait on it.
[[maybe_unused]] const bool kJournalInMemorySet =
    sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, kJournalInMemoryBytes) == SQLITE_OK;
[[maybe_unused]] const bool kMemoryUncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;

// Stamps come from one counter for every wrapper, so none is ever given twice.
quint64 nextStamp()
{
    static std::atomic<quint64> counter{0};
    return ++counter;
}

// Whether the statement's text begins with the keyword (letter case ignored).
bool beginsWith(const QString& sql, QLatin1String keyword)
{
    qsizetype start = 0;
    while (start < sql.size() && sql.at(start).isSpace())
        ++start;
    return QStringView(sql).mid(start).startsWith(keyword, Qt::CaseInsensitive);
}

// The value of a column whose type the caller has asked for already.
QVariant columnValue(sqlite3_stmt* statement, int column, int type)
{
    switch (type) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(statement, column)));
    }
    case SQLITE_NULL:
        return QVariant();
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(statement, column)));
    }
    }
}

QVariant columnValue(sqlite3_stmt* statement, int column)
{
    return columnValue(statement, column, sqlite3_column_type(statement, column));
}

} // namespace

// --- Binding values --------------------------------------------------------

bool BoundValues::next()
{
    ++m_index;
    return m_rc == SQLITE_OK;
}

BoundValues& BoundValues::Int(qint64 value)
{
    if (next())
        m_rc = sqlite3_bind_int64(m_statement, m_index, value);
    return *this;
}

BoundValues& BoundValues::Double(double value)
{
    if (next())
        m_rc = sqlite3_bind_double(m_statement, m_index, value);
    return *this;
}

BoundValues& BoundValues::Bool(bool value)
{
    return Int(value ? 1 : 0);
}

BoundValues& BoundValues::Text(const QString& value)
{
    if (!next())
        return *this;
    if (value.isEmpty()) {
        m_rc = sqlite3_bind_text64(m_statement, m_index, "", 0, SQLITE_STATIC, SQLITE_UTF8);
        return *this;
    }
    // Short texts (names, notes, ids: nearly all) are encoded into the
    // values' own room and read from there; a text that no longer fits is
    // encoded on the stack and copied by the engine.
    constexpr qsizetype kShort = 256;
    if (value.size() <= kShort) {
        QStringEncoder utf8(QStringEncoder::Utf8);
        if (m_used + value.size() * 3 <= kRoom) {
            char* const start = m_room + m_used;
            char* const end = utf8.appendToBuffer(start, value);
            m_used = end - m_room;
            m_rc = sqlite3_bind_text64(m_statement, m_index, start, static_cast<sqlite3_uint64>(end - start),
                                       SQLITE_STATIC, SQLITE_UTF8);
            return *this;
        }
        char buffer[kShort * 3];
        char* end = utf8.appendToBuffer(buffer, value);
        m_rc = sqlite3_bind_text64(m_statement, m_index, buffer, static_cast<sqlite3_uint64>(end - buffer),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
        return *this;
    }
    const QByteArray text = value.toUtf8();
    m_rc = sqlite3_bind_text64(m_statement, m_index, text.constData(), static_cast<sqlite3_uint64>(text.size()),
                               SQLITE_TRANSIENT, SQLITE_UTF8);
    return *this;
}

BoundValues& BoundValues::Null()
{
    if (next())
        m_rc = sqlite3_bind_null(m_statement, m_index);
    return *this;
}

BoundValues& BoundValues::Value(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return Null();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return Bool(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::UShort:
        return Int(value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return Int(static_cast<qint64>(value.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return Double(value.toDouble());
    case QMetaType::QByteArray: {
        if (!next())
            return *this;
        const QByteArray bytes = value.toByteArray();
        m_rc = sqlite3_bind_blob64(m_statement, m_index, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                                   SQLITE_TRANSIENT);
        return *this;
    }
    default: {
        if (!next())
            return *this;
        const QByteArray text = value.toString().toUtf8();
        m_rc = sqlite3_bind_text64(m_statement, m_index, text.constData(), static_cast<sqlite3_uint64>(text.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
        return *this;
    }
    }
}

// --- Rows of a running query ------------------------------------------------

QueryRow::QueryRow(sqlite3_stmt* statement) : m_statement(statement), m_columns(sqlite3_column_count(statement))
{
    m_names.reserve(m_columns);
    for (int c = 0; c < m_columns; ++c)
        m_names << QString::fromUtf8(sqlite3_column_name(statement, c));
    m_indexes = ColumnIndexes(m_names);
}

int QueryRow::ColumnIndex(const QString& name) const
{
    return m_indexes.Find(name);
}

bool QueryRow::IsNull(int column) const
{
    return column < 0 || column >= m_columns || sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

qint64 QueryRow::Int(int column) const
{
    if (column < 0 || column >= m_columns)
        return 0;
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(m_statement, column);
    case SQLITE_NULL:
        return 0;
    default:
        return Value(column).toLongLong();
    }
}

double QueryRow::Double(int column) const
{
    if (column < 0 || column >= m_columns)
        return 0;
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, column);
    case SQLITE_NULL:
        return 0;
    default:
        return Value(column).toDouble();
    }
}

QString QueryRow::Text(int column) const
{
    if (column < 0 || column >= m_columns)
        return {};
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column));
    }
    case SQLITE_NULL:
        return {};
    default:
        return Value(column).toString();
    }
}

QByteArrayView QueryRow::TextBytes(int column) const
{
    if (column < 0 || column >= m_columns || sqlite3_column_type(m_statement, column) != SQLITE_TEXT)
        return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return QByteArrayView(text, sqlite3_column_bytes(m_statement, column));
}

QVariant QueryRow::Value(int column) const
{
    if (column < 0 || column >= m_columns)
        return {};
    return columnValue(m_statement, column);
}

// --- Kept statements ---------------------------------------------------------

struct OBDataBase::CachedStatement {
    sqlite3_stmt* statement = nullptr;
    // Handed out and not given back yet.
    bool busy = false;
    // Let go of by the connection while in use: finalized when given back.
    bool orphaned = false;
    // A statement whose changes the row hook cannot see (deletions that may
    // empty a table at once, schema changes, rollbacks).
    bool changesAll = false;
};

// A statement handed out for one run. Given back, a kept statement is reset
// with its bindings cleared; a statement made only for this run is finalized.
class OBDataBase::Lease {
public:
    Lease() = default;
    ~Lease() { release(); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    [[nodiscard]] sqlite3_stmt* get() const { return m_statement; }
    [[nodiscard]] bool ChangesAll() const { return m_changesAll; }

private:
    friend class OBDataBase;
    void release()
    {
        if (!m_statement)
            return;
        if (m_kept && !m_kept->orphaned) {
            sqlite3_reset(m_statement);
            sqlite3_clear_bindings(m_statement);
            m_kept->busy = false;
        } else {
            sqlite3_finalize(m_statement);
        }
        m_statement = nullptr;
        m_kept.reset();
    }

    sqlite3_stmt* m_statement = nullptr;
    std::shared_ptr<CachedStatement> m_kept;
    bool m_changesAll = false;
};

bool OBDataBase::leased(const QString& sql, Lease& lease)
{
    if (!m_database)
        return false;
    const int prepared = acquire(sql, lease);
    if (prepared != SQLITE_OK) {
        keepResult(prepared);
        return false;
    }
    return true;
}

int OBDataBase::acquire(const QString& sql, Lease& lease)
{
    lease.release();
    const auto remember = [&](const std::shared_ptr<CachedStatement>& kept) {
        for (const auto& recent : m_recent) {
            if (recent.second == kept)
                return;
        }
        m_recent[m_recentNext] = {sql, kept};
        m_recentNext = (m_recentNext + 1) % kRecent;
    };
    const auto handOut = [&](const std::shared_ptr<CachedStatement>& kept) {
        kept->busy = true;
        lease.m_statement = kept->statement;
        lease.m_kept = kept;
        lease.m_changesAll = kept->changesAll;
        remember(kept);
        return SQLITE_OK;
    };
    // A run saving many rows uses the very same text objects over and over:
    // they skip hashing their long SQL.
    for (const auto& recent : m_recent) {
        if (recent.second && !recent.second->busy && sql.isSharedWith(recent.first))
            return handOut(recent.second);
    }
    auto found = m_statements.constFind(sql);
    if (found != m_statements.constEnd() && !(*found)->busy)
        return handOut(*found);
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v2(m_database, text.constData(), static_cast<int>(text.size()), &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        return rc;
    }
    // An empty text prepares to no statement at all.
    if (!statement)
        return SQLITE_MISUSE;
    const bool changesAll = beginsWith(sql, QLatin1String("ROLLBACK"))
                            || (!sqlite3_stmt_readonly(statement) && !beginsWith(sql, QLatin1String("INSERT"))
                                && !beginsWith(sql, QLatin1String("UPDATE")) && !beginsWith(sql, QLatin1String("REPLACE")));
    lease.m_statement = statement;
    lease.m_changesAll = changesAll;
    // A text whose kept statement is in use (a query whose rows are being
    // read runs the same text again) gets a statement of its own.
    if (found != m_statements.constEnd())
        return SQLITE_OK;
    if (m_statements.size() >= kMaxKeptStatements) {
        m_recent = {};
        for (auto it = m_statements.begin(); it != m_statements.end();) {
            if ((*it)->busy) {
                ++it;
                continue;
            }
            sqlite3_finalize((*it)->statement);
            it = m_statements.erase(it);
        }
    }
    auto kept = std::make_shared<CachedStatement>();
    kept->statement = statement;
    kept->busy = true;
    kept->changesAll = changesAll;
    m_statements.insert(sql, kept);
    remember(kept);
    lease.m_kept = std::move(kept);
    return SQLITE_OK;
}

void OBDataBase::finalizeStatements()
{
    for (const auto& kept : std::as_const(m_statements)) {
        if (kept->busy)
            kept->orphaned = true;
        else
            sqlite3_finalize(kept->statement);
    }
    m_statements.clear();
    m_recent = {};
    sqlite3_finalize(std::exchange(m_dataVersion, nullptr));
}

// --- Change stamps ------------------------------------------------------------

quint64 OBDataBase::ChangeStamp(const char* table)
{
    for (const auto& [name, stamp] : m_watched) {
        if (qstricmp(name.constData(), table) == 0)
            return std::max(stamp, m_allStamp);
    }
    m_watched.emplace_back(QByteArray(table), m_allStamp);
    return m_allStamp;
}

std::pair<quint64, qint64> OBDataBase::TableStamp(const char* table)
{
    qint64 version = -1;
    if (m_database && !m_dataVersion
        && sqlite3_prepare_v2(m_database, "PRAGMA data_version", -1, &m_dataVersion, nullptr) != SQLITE_OK) {
        sqlite3_finalize(m_dataVersion);
        m_dataVersion = nullptr;
    }
    if (m_dataVersion) {
        if (sqlite3_step(m_dataVersion) == SQLITE_ROW)
            version = sqlite3_column_int64(m_dataVersion, 0);
        sqlite3_reset(m_dataVersion);
    }
    return {ChangeStamp(table), version};
}

void OBDataBase::changedAll()
{
    m_allStamp = nextStamp();
}

void OBDataBase::rowChanged(void* self, int /*operation*/, const char* /*database*/, const char* table,
                            long long /*rowid*/)
{
    auto* wrapper = static_cast<OBDataBase*>(self);
    for (auto& [name, stamp] : wrapper->m_watched) {
        if (qstricmp(name.constData(), table) == 0)
            stamp = nextStamp();
    }
}

void OBDataBase::rolledBack(void* self)
{
    static_cast<OBDataBase*>(self)->changedAll();
}

OBDataBase::OBDataBase(QString file) : m_dbFile(std::move(file)), m_allStamp(nextStamp())
{
}

OBDataBase::~OBDataBase()
{
    Close();
}

bool OBDataBase::Connect(bool createIfMissing, bool defensive, bool readOnly)
{
    return Trail("OBDataBase.Connect", [&] {
        Close();
        // A connection serves the thread that opened it only: the engine's
        // own locking of every call is not needed.
        int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
        if (createIfMissing && !readOnly)
            flags |= SQLITE_OPEN_CREATE;
        sqlite3* connection = nullptr;
        const int rc = sqlite3_open_v2(m_dbFile.toUtf8().constData(), &connection, flags, nullptr);
        if (rc != SQLITE_OK) {
            // SQLite hands back a connection even when the open fails.
            keepResult(rc, QString::fromUtf8(sqlite3_errstr(rc)));
            sqlite3_close(connection);
            return false;
        }
        if (defensive) {
            sqlite3_db_config(connection, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
            sqlite3_db_config(connection, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        }
        sqlite3_db_config(connection, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
        RegisterTextCollation(connection);
        RegisterMoneyFunctions(connection);
        // Wait a little for another program's lock instead of failing at once.
        sqlite3_busy_timeout(connection, 2000);
        // Room for the pages a long run of writes touches (a merge import of
        // many thousands of entries), so the cache does not spill into the
        // file before the commit. A read-only connection reads its pages
        // once (a report's rows, another program's lists) and keeps SQLite's
        // default cache.
        if (!readOnly)
            sqlite3_exec(connection, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
        // A sort too long for the cache (a project's entries in another
        // order than its index's) is sorted in runs, on helper threads where
        // the machine has processors to spare.
        sqlite3_limit(connection, SQLITE_LIMIT_WORKER_THREADS, SortHelpers());
        // Caches of table rows learn of every change through the stamps.
        sqlite3_update_hook(connection, &OBDataBase::rowChanged, this);
        sqlite3_rollback_hook(connection, &OBDataBase::rolledBack, this);
        changedAll();
        m_database = connection;
        keepResult(SQLITE_OK);
        return true;
    });
}

int OBDataBase::SortHelpers()
{
    return std::clamp(QThread::idealThreadCount() - 1, 0, 2);
}

void OBDataBase::Close()
{
    if (!m_database)
        return;
    finalizeStatements();
    changedAll();
    // sqlite3_close_v2 lets go of the file once the last statement is
    // finalised, so a forgotten statement cannot keep the wrapper half-open.
    sqlite3_close_v2(m_database);
    m_database = nullptr;
    m_errorCode = 0;
    m_errorMessage.clear();
}

void OBDataBase::keepResult(int rc, const QString& message)
{
    // Captured now, so a later statement (a logger's, say) cannot change what
    // this statement's caller reads.
    m_errorCode = rc;
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) {
        m_errorCode = SQLITE_OK;
        m_errorMessage.clear();
    } else {
        m_errorMessage = !message.isEmpty() ? message
                         : m_database      ? QString::fromUtf8(sqlite3_errmsg(m_database))
                                           : QString::fromUtf8(sqlite3_errstr(rc));
        // The engine refuses every write to a file that was renamed, moved
        // or replaced under it as "a readonly database": the cause is told.
        if ((rc & 0xff) == SQLITE_READONLY && m_database &&
            sqlite3_extended_errcode(m_database) == SQLITE_READONLY_DBMOVED)
            m_errorMessage = QStringLiteral("the file was moved, renamed or replaced by another since it was opened, "
                                            "so nothing more can be written into it");
        if ((rc & 0xff) == SQLITE_FULL || (rc & 0xff) == SQLITE_IOERR) {
            m_writeFaultCode = rc;
            m_writeFaultMessage = m_errorMessage;
        }
    }
    if (!DataFileCheck::IsMalformedCode(rc))
        return;
    for (const QString& file : malformedFiles())
        DataFileCheck::ReportMalformed(rc, file);
}

QStringList OBDataBase::malformedFiles() const
{
    if (!m_database)
        return {m_dbFile};
    // Raw statements: their results must not replace the one just kept.
    std::vector<std::pair<QByteArray, QString>> attached;
    sqlite3_stmt* list = nullptr;
    if (sqlite3_prepare_v2(m_database, "PRAGMA database_list", -1, &list, nullptr) == SQLITE_OK) {
        while (sqlite3_step(list) == SQLITE_ROW) {
            const QByteArray schema(reinterpret_cast<const char*>(sqlite3_column_text(list, 1)));
            const QString file = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 2)));
            if (schema != "main" && schema != "temp" && !file.isEmpty())
                attached.emplace_back(schema, file);
        }
    }
    sqlite3_finalize(list);
    // The attached files are the small ones (an invoice file, a companion's
    // lists): they are checked, and the main file is named when none of
    // them is damaged.
    QStringList damaged;
    for (const auto& [schema, file] : attached) {
        QByteArray quoted = schema;
        quoted.replace('"', "\"\"");
        const QByteArray sql = "PRAGMA \"" + quoted + "\".quick_check(1)";
        sqlite3_stmt* check = nullptr;
        bool sound = false;
        if (sqlite3_prepare_v2(m_database, sql.constData(), -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW)
            sound = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
        sqlite3_finalize(check);
        if (!sound)
            damaged << file;
    }
    if (damaged.isEmpty())
        damaged << m_dbFile;
    return damaged;
}

void OBDataBase::DBExecute(const QString& sql)
{
    Trail("OBDataBase.DBExecute", [&] { execute(sql); });
}

void OBDataBase::execute(const QString& sql, bool changesRows)
{
    if (!m_database)
        return;
    char* message = nullptr;
    const int rc = sqlite3_exec(m_database, sql.toUtf8().constData(), nullptr, nullptr, &message);
    keepResult(rc, message ? QString::fromUtf8(message) : QString());
    sqlite3_free(message);
    // Free text may delete or rebuild tables in ways the row hook misses.
    if (changesRows)
        changedAll();
}

bool OBDataBase::Execute(const QString& sql, const QVariantList& values)
{
    return Trail("OBDataBase.Execute", [&] {
        return ExecuteBound(sql, [&](BoundValues& bound) {
            for (const QVariant& value : values)
                bound.Value(value);
        });
    });
}

bool OBDataBase::ExecuteBound(const QString& sql, const std::function<void(BoundValues&)>& bind)
{
    return Trail("OBDataBase.ExecuteBound", [&] {
        return executeRuns(sql, 1, [&](qsizetype, BoundValues& values) { bind(values); }, false);
    });
}

bool OBDataBase::ExecuteEach(const QString& sql, qsizetype count,
                             const std::function<void(qsizetype, BoundValues&)>& bind)
{
    return Trail("OBDataBase.ExecuteEach", [&] { return executeRuns(sql, count, bind, true); });
}

bool OBDataBase::executeRuns(const QString& sql, qsizetype count,
                             const std::function<void(qsizetype, BoundValues&)>& bind, bool everyParameter)
{
    Lease statement;
    if (!leased(sql, statement))
        return false;
    const int parameters = everyParameter ? sqlite3_bind_parameter_count(statement.get()) : 0;
    int rc = SQLITE_OK;
    QString message;
    for (qsizetype n = 0; n < count; ++n) {
        // Each run's texts are read from its own values' room: every
        // parameter is bound again before the statement steps.
        BoundValues bound(statement.get());
        bind(n, bound);
        rc = bound.Result();
        if (rc == SQLITE_OK && bound.Count() < parameters) {
            rc = SQLITE_RANGE;
            message = QStringLiteral("not every value of the statement was given");
        }
        if (rc == SQLITE_OK) {
            do {
                rc = sqlite3_step(statement.get());
            } while (rc == SQLITE_ROW);
            if (rc == SQLITE_DONE)
                rc = SQLITE_OK;
        }
        // The error of a failed step stays the statement's until its reset,
        // which is after it is kept.
        if (rc != SQLITE_OK)
            break;
        if (n + 1 < count)
            sqlite3_reset(statement.get());
    }
    keepResult(rc, message);
    if (statement.ChangesAll())
        changedAll();
    return m_errorCode == SQLITE_OK;
}

std::unique_ptr<RecordSet> OBDataBase::DBSelect(const QString& sql, const QVariantList& values)
{
    return Trail("OBDataBase.DBSelect", [&] { return select(sql, values); });
}

bool OBDataBase::ForEachRow(const QString& sql, const QVariantList& values,
                            const std::function<bool(const QueryRow&)>& each)
{
    return Trail("OBDataBase.ForEachRow", [&] {
        Lease statement;
        if (!leased(sql, statement))
            return false;
        BoundValues bound(statement.get());
        for (const QVariant& value : values)
            bound.Value(value);
        if (bound.Result() != SQLITE_OK) {
            keepResult(bound.Result());
            return false;
        }
        // The columns are found after the first step, as in select().
        int rc = sqlite3_step(statement.get());
        const QueryRow row(statement.get());
        for (; rc == SQLITE_ROW; rc = sqlite3_step(statement.get())) {
            if (!each(row)) {
                rc = SQLITE_DONE;
                break;
            }
        }
        keepResult(rc);
        return m_errorCode == SQLITE_OK;
    });
}

std::optional<bool> OBDataBase::HasRow(const QString& sql, const std::function<void(BoundValues&)>& bind)
{
    return Trail("OBDataBase.HasRow", [&]() -> std::optional<bool> {
        Lease statement;
        if (!leased(sql, statement))
            return std::nullopt;
        BoundValues bound(statement.get());
        bind(bound);
        int rc = bound.Result();
        if (rc == SQLITE_OK)
            rc = sqlite3_step(statement.get());
        const bool found = rc == SQLITE_ROW;
        keepResult(found ? SQLITE_OK : rc);
        if (m_errorCode != SQLITE_OK)
            return std::nullopt;
        return found;
    });
}

std::unique_ptr<RecordSet> OBDataBase::select(const QString& sql, const QVariantList& values)
{
    std::unique_ptr<RecordSet> result;
    const bool read = readRows(sql, values, 0, [&](std::unique_ptr<RecordSet> rows) {
        result = std::move(rows);
        return true;
    });
    return read ? std::move(result) : nullptr;
}

bool OBDataBase::SelectInBatches(const QString& sql, const QVariantList& values, qsizetype batchRows,
                                 const std::function<bool(RecordSet&)>& each)
{
    return Trail("OBDataBase.SelectInBatches", [&] {
        return readRows(sql, values, std::max<qsizetype>(batchRows, 1),
                        [&](std::unique_ptr<RecordSet> rows) { return each(*rows); });
    });
}

bool OBDataBase::readRows(const QString& sql, const QVariantList& values, qsizetype batchRows,
                          const std::function<bool(std::unique_ptr<RecordSet>)>& each)
{
    Lease statement;
    if (!leased(sql, statement))
        return false;
    BoundValues bound(statement.get());
    for (const QVariant& value : values)
        bound.Value(value);
    int rc = bound.Result();
    if (rc != SQLITE_OK) {
        keepResult(rc);
        return false;
    }
    // The columns are read after the first step: a kept statement is
    // prepared again there when the schema changed, "*" taking in new columns.
    rc = sqlite3_step(statement.get());
    const int columns = sqlite3_column_count(statement.get());
    QStringList names;
    for (int c = 0; c < columns; ++c)
        names << QString::fromUtf8(sqlite3_column_name(statement.get(), c));
    std::vector<QVariantList> rows;
    // A text that repeats the one above it in its column (a client's or a
    // project's name on each of its entries) is held once, shared by the rows,
    // from one batch to the next too.
    RawRows::TextsAbove textsAbove;
    bool stopped = false;
    for (; rc == SQLITE_ROW && !stopped; rc = sqlite3_step(statement.get())) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            if (const int type = sqlite3_column_type(statement.get(), c); type != SQLITE_TEXT) {
                row << columnValue(statement.get(), c, type);
                continue;
            }
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), c));
            row << textsAbove.Of(c, text, sqlite3_column_bytes(statement.get(), c));
        }
        rows.push_back(std::move(row));
        // A full batch is handed on while the statement runs.
        if (batchRows > 0 && static_cast<qsizetype>(rows.size()) >= batchRows)
            stopped = !each(std::make_unique<RecordSet>(names, std::exchange(rows, {})));
    }
    keepResult(stopped ? SQLITE_OK : rc);
    if (statement.ChangesAll())
        changedAll();
    if (m_errorCode != SQLITE_OK)
        return false;
    // The last rows; without batches, every row, even none.
    if (!stopped && (batchRows == 0 || !rows.empty()))
        return each(std::make_unique<RecordSet>(std::move(names), std::move(rows)));
    return true;
}

void OBDataBase::InsertRecord(const QString& table, const DatabaseRecord& record)
{
    Trail("OBDataBase.InsertRecord", [&] {
        if (!m_database || record.isEmpty())
            return;
        QStringList columns;
        QStringList marks;
        QVariantList values;
        for (const auto& [column, value] : record) {
            columns << QLatin1Char('"') + column + QLatin1Char('"');
            marks << QStringLiteral("?");
            values << value;
        }
        Execute(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                    .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                values);
    });
}

bool OBDataBase::UpdateRow(const QString& table, const QString& idColumn, const QVariant& id,
                           const DatabaseRecord& record, const RecordSet* row)
{
    return Trail("OBDataBase.UpdateRow", [&] {
        if (!m_database)
            return false;
        QStringList assignments;
        QVariantList values;
        for (const auto& [column, value] : record) {
            if (row && !row->HasField(column))
                continue;
            assignments << QLatin1Char('"') + column + QStringLiteral("\" = ?");
            values << value;
        }
        if (assignments.isEmpty())
            return true;
        values << id;
        return Execute(QStringLiteral("UPDATE \"%1\" SET %2 WHERE \"%3\" = ?")
                           .arg(table, assignments.join(QLatin1Char(',')), idColumn),
                       values);
    });
}

bool OBDataBase::Begin()
{
    return Trail("OBDataBase.Begin", [&] {
        if (!m_database)
            return false;
        // A new change: a full disk told of an earlier one is not its cause.
        ClearWriteFault();
        execute(QStringLiteral("BEGIN IMMEDIATE TRANSACTION"), false);
        return m_errorCode == SQLITE_OK;
    });
}

void OBDataBase::Commit()
{
    Trail("OBDataBase.Commit", [&] {
        if (InTransaction())
            execute(QStringLiteral("COMMIT"), false);
    });
}

void OBDataBase::Rollback()
{
    Trail("OBDataBase.Rollback", [&] {
        // The rollback's own result must not hide the failure that caused it.
        if (!InTransaction())
            return;
        const int code = m_errorCode;
        const QString message = m_errorMessage;
        execute(QStringLiteral("ROLLBACK"));
        if (code != SQLITE_OK) {
            m_errorCode = code;
            m_errorMessage = message;
        }
    });
}

QString OBDataBase::FailureCause() const
{
    if (m_writeFaultCode != SQLITE_OK)
        return WriteFailure::CauseOfDatabase(m_writeFaultCode, m_writeFaultMessage);
    return WriteFailure::CauseOfDatabase(ErrorCode(), ErrorMessage());
}

void OBDataBase::ClearWriteFault()
{
    m_writeFaultCode = SQLITE_OK;
    m_writeFaultMessage.clear();
}

bool OBDataBase::InTransaction() const
{
    return m_database && sqlite3_get_autocommit(m_database) == 0;
}

bool OBDataBase::savepointStatement(const QString& sql)
{
    if (!InTransaction())
        return false;
    // A long import marks a savepoint for every row: the statements are
    // kept prepared rather than parsed again each time.
    return ExecuteBound(sql, [](BoundValues&) {});
}

bool OBDataBase::BeginSavepoint()
{
    static const QString begin = QStringLiteral("SAVEPOINT qm_part");
    return Trail("OBDataBase.BeginSavepoint", [&] { return savepointStatement(begin); });
}

bool OBDataBase::ReleaseSavepoint()
{
    static const QString release = QStringLiteral("RELEASE SAVEPOINT qm_part");
    return Trail("OBDataBase.ReleaseSavepoint", [&] { return savepointStatement(release); });
}

bool OBDataBase::RollbackToSavepoint()
{
    static const QString rollback = QStringLiteral("ROLLBACK TO SAVEPOINT qm_part");
    static const QString release = QStringLiteral("RELEASE SAVEPOINT qm_part");
    return Trail("OBDataBase.RollbackToSavepoint", [&] {
        // The rollback's own result must not hide the failure that caused it.
        if (!InTransaction())
            return false;
        const int code = m_errorCode;
        const QString message = m_errorMessage;
        const bool undone = savepointStatement(rollback) && savepointStatement(release);
        if (code != SQLITE_OK) {
            m_errorCode = code;
            m_errorMessage = message;
        }
        return undone;
    });
}

std::unique_ptr<RecordSet> OBDataBase::TableSchema()
{
    return Trail("OBDataBase.TableSchema", [&] {
        return select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"), {});
    });
}

bool OBDataBase::IsReadOnly() const
{
    return m_database && sqlite3_db_readonly(m_database, "main") == 1;
}

bool OBDataBase::TableExists(const QString& table)
{
    return Trail("OBDataBase.TableExists", [&] {
        if (!m_database)
            return false;
        auto rows = select(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                           {table});
        return rows && rows->RecordCount() > 0;
    });
}

QStringList OBDataBase::ColumnNames(const QString& table)
{
    return Trail("OBDataBase.ColumnNames", [&] {
        QStringList names;
        if (!m_database)
            return names;
        auto rows = select(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
        if (rows) {
            for (const QVariantList& row : rows->Rows())
                names << row.value(0).toString();
        }
        return names;
    });
}

bool OBDataBase::WriteVersionRow(const QString& table, double version, const QString& label)
{
    return Trail("OBDataBase.WriteVersionRow", [&] {
        if (!m_database)
            return false;
        const QString name = QLatin1Char('"') + table + QLatin1Char('"');
        auto first = QMDQuery::selectRows(this, label, QStringLiteral("SELECT rowid FROM %1 LIMIT 1").arg(name));
        if (!first)
            return false;
        return first->RecordCount() > 0
            ? QMDQuery::execute(this, label, QStringLiteral("UPDATE %1 SET fi_Version = ? WHERE rowid = ?").arg(name),
                                {version, first->IdxField(0)})
            : QMDQuery::execute(this, label, QStringLiteral("INSERT INTO %1 (fi_Version) VALUES (?)").arg(name),
                                {version});
    });
}

qint64 OBDataBase::LastInsertRowID() const
{
    return m_database ? static_cast<qint64>(sqlite3_last_insert_rowid(m_database)) : 0;
}

bool OBDataBase::Error() const
{
    return m_database && m_errorCode != SQLITE_OK;
}

int OBDataBase::ErrorCode() const
{
    return m_database ? m_errorCode : 0;
}

QString OBDataBase::ErrorMessage() const
{
    return m_database ? m_errorMessage : QString();
}

QString OBDataBase::file() const
{
    return m_database ? m_dbFile : QString();
}

bool OBDataBase::IsLockCode(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}
