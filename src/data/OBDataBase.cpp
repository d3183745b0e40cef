#include "data/OBDataBase.h"

#include "core/AppConstants.h"
#include "core/FailureLogs.h"
#include "core/Globals.h"
#include "core/Trail.h"
#include "data/DataFileCheck.h"
#include "data/TextCollation.h"

#include <sqlite3.h>

namespace {

// One prepared statement, finalised whatever happens.
class Statement {
public:
    Statement(sqlite3* database, const QString& sql)
    {
        const QByteArray text = sql.toUtf8();
        m_rc = sqlite3_prepare_v2(database, text.constData(), static_cast<int>(text.size()), &m_statement, nullptr);
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    [[nodiscard]] int PrepareResult() const { return m_rc; }
    [[nodiscard]] sqlite3_stmt* get() const { return m_statement; }

    // Binds the values in order; the result code of the first failure.
    int Bind(const QVariantList& values)
    {
        for (int i = 0; i < values.size(); ++i) {
            const int rc = bindOne(i + 1, values.at(i));
            if (rc != SQLITE_OK)
                return rc;
        }
        return SQLITE_OK;
    }

private:
    int bindOne(int index, const QVariant& value)
    {
        if (value.isNull() || !value.isValid())
            return sqlite3_bind_null(m_statement, index);
        switch (value.typeId()) {
        case QMetaType::Bool:
            return sqlite3_bind_int(m_statement, index, value.toBool() ? 1 : 0);
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::UShort:
            return sqlite3_bind_int64(m_statement, index, value.toLongLong());
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            return sqlite3_bind_int64(m_statement, index, static_cast<sqlite3_int64>(value.toULongLong()));
        case QMetaType::Double:
        case QMetaType::Float:
            return sqlite3_bind_double(m_statement, index, value.toDouble());
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            return sqlite3_bind_blob64(m_statement, index, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                                       SQLITE_TRANSIENT);
        }
        default: {
            const QByteArray text = value.toString().toUtf8();
            return sqlite3_bind_text64(m_statement, index, text.constData(), static_cast<sqlite3_uint64>(text.size()),
                                       SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        }
    }

    sqlite3_stmt* m_statement = nullptr;
    int m_rc = SQLITE_OK;
};

QVariant columnValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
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

} // namespace

OBDataBase::OBDataBase(QString file) : DBFile(std::move(file))
{
}

OBDataBase::~OBDataBase()
{
    Close();
}

bool OBDataBase::Connect(bool createIfMissing, bool defensive)
{
    return Trail("OBDataBase.Connect", [&] {
        Close();
        int flags = SQLITE_OPEN_READWRITE;
        if (createIfMissing)
            flags |= SQLITE_OPEN_CREATE;
        sqlite3* connection = nullptr;
        const int rc = sqlite3_open_v2(DBFile.toUtf8().constData(), &connection, flags, nullptr);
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
        // Wait a little for another program's lock instead of failing at once.
        sqlite3_busy_timeout(connection, 2000);
        m_database = connection;
        keepResult(SQLITE_OK);
        return true;
    });
}

void OBDataBase::Close()
{
    if (!m_database)
        return;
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
    }
    DataFileCheck::ReportMalformed(rc, DBFile);
}

void OBDataBase::DBExecute(const QString& sql)
{
    Trail("OBDatabase.DBExecute", [&] { execute(sql); });
}

void OBDataBase::SQLExecute(const QString& sql)
{
    Trail("OBDataBase.SQLExecute", [&] { execute(sql); });
}

void OBDataBase::execute(const QString& sql)
{
    if (!m_database)
        return;
    char* message = nullptr;
    const int rc = sqlite3_exec(m_database, sql.toUtf8().constData(), nullptr, nullptr, &message);
    keepResult(rc, message ? QString::fromUtf8(message) : QString());
    sqlite3_free(message);
}

bool OBDataBase::Execute(const QString& sql, const QVariantList& values)
{
    return Trail("OBDataBase.Execute", [&] {
        if (!m_database)
            return false;
        Statement statement(m_database, sql);
        if (statement.PrepareResult() != SQLITE_OK) {
            keepResult(statement.PrepareResult());
            return false;
        }
        int rc = statement.Bind(values);
        if (rc == SQLITE_OK) {
            do {
                rc = sqlite3_step(statement.get());
            } while (rc == SQLITE_ROW);
        }
        keepResult(rc);
        return m_errorCode == SQLITE_OK;
    });
}

std::unique_ptr<RecordSet> OBDataBase::DBSelect(const QString& sql, const QVariantList& values)
{
    return Trail("OBDatabase.DBSelect", [&] { return select(sql, values); });
}

std::unique_ptr<RecordSet> OBDataBase::SQLSelect(const QString& sql, const QVariantList& values)
{
    return Trail("OBDataBase.SQLSelect", [&] { return select(sql, values); });
}

std::unique_ptr<RecordSet> OBDataBase::select(const QString& sql, const QVariantList& values)
{
    if (!m_database)
        return nullptr;
    Statement statement(m_database, sql);
    if (statement.PrepareResult() != SQLITE_OK) {
        keepResult(statement.PrepareResult());
        return nullptr;
    }
    int rc = statement.Bind(values);
    if (rc != SQLITE_OK) {
        keepResult(rc);
        return nullptr;
    }
    const int columns = sqlite3_column_count(statement.get());
    QStringList names;
    for (int c = 0; c < columns; ++c)
        names << QString::fromUtf8(sqlite3_column_name(statement.get(), c));
    std::vector<QVariantList> rows;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << columnValue(statement.get(), c);
        rows.push_back(std::move(row));
    }
    keepResult(rc);
    if (m_errorCode != SQLITE_OK)
        return nullptr;
    return std::make_unique<RecordSet>(std::move(names), std::move(rows));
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
        execute(QStringLiteral("BEGIN IMMEDIATE TRANSACTION"));
        return m_errorCode == SQLITE_OK;
    });
}

void OBDataBase::Commit()
{
    Trail("OBDataBase.Commit", [&] {
        if (InTransaction())
            execute(QStringLiteral("COMMIT"));
    });
}

void OBDataBase::DBCommit()
{
    Trail("OBDatabase.DBCommit", [&] {
        if (InTransaction())
            execute(QStringLiteral("COMMIT"));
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

bool OBDataBase::InTransaction() const
{
    return m_database && sqlite3_get_autocommit(m_database) == 0;
}

std::unique_ptr<RecordSet> OBDataBase::TableSchema()
{
    return Trail("OBDataBase.TableSchema", [&] {
        return select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"), {});
    });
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
        auto first = select(QStringLiteral("SELECT rowid FROM %1 LIMIT 1").arg(name), {});
        Globals::SQLError(label, this);
        if (!first)
            return false;
        const bool written =
            first->RecordCount() > 0
                ? Execute(QStringLiteral("UPDATE %1 SET fi_Version = ? WHERE rowid = ?").arg(name),
                          {version, first->IdxField(0)})
                : Execute(QStringLiteral("INSERT INTO %1 (fi_Version) VALUES (?)").arg(name), {version});
        Globals::SQLError(label, this);
        return written;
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
    return m_database ? DBFile : QString();
}

bool OBDataBase::IsLockCode(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool OBDataBase::AlertOpenFailure(int code)
{
    if (IsLockCode(code)) {
        Globals::MyAlert(QStringLiteral("The database is locked."), true);
        return true;
    }
    if ((code & 0xff) == SQLITE_NOTADB) {
        Globals::MyAlert(QStringLiteral("This data file appears to be encrypted. ") + AppConstants::kApplicationName()
                             + QStringLiteral(" cannot open an encrypted file."),
                         true);
        return true;
    }
    return false;
}
