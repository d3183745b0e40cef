#include "data/OBDataBase.h"

#include "core/Trail.h"

#include <sqlite3.h>

OBDataBase::OBDataBase(QString file) : DBFile(std::move(file))
{
}

OBDataBase::~OBDataBase()
{
    Close();
}

bool OBDataBase::Connect(bool createIfMissing)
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
            sqlite3_close(connection);
            return false;
        }
        m_database = connection;
        m_errorCode = 0;
        m_errorMessage.clear();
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
    // Captured now, so a later statement (a logger's, say) cannot change
    // what this statement's caller reads.
    m_errorCode = rc;
    if (rc == SQLITE_OK)
        m_errorMessage.clear();
    else
        m_errorMessage = QString::fromUtf8(message ? message : sqlite3_errmsg(m_database));
    sqlite3_free(message);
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
