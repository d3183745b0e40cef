#pragma once

#include "core/SqlErrorSource.h"

#include <QString>

struct sqlite3;

// The one class through which the program talks to an SQLite database file.
// Every operation is safe before a connection is attached: it then does
// nothing and reports no error. SQL failures never raise; they leave the
// error state of the statement that failed, which callers read at once.
class OBDataBase : public SqlErrorSource {
public:
    // The wrapper of a database file, which need not exist yet.
    explicit OBDataBase(QString file);
    ~OBDataBase() override;
    OBDataBase(const OBDataBase&) = delete;
    OBDataBase& operator=(const OBDataBase&) = delete;

    // Attaches a connection to the file, creating the file only when asked.
    // False when it cannot be opened; then no connection is attached.
    bool Connect(bool createIfMissing);

    // Closes and detaches the connection; later operations do nothing.
    void Close();

    // Executes SQL text (one statement, or several ended by semicolons) and
    // keeps its result as the error state. Does nothing without a connection.
    void DBExecute(const QString& sql);
    // The same as DBExecute.
    void SQLExecute(const QString& sql);

    // Whether the last statement failed; false without a connection.
    [[nodiscard]] bool Error() const;
    // The last statement's result code; 0 on success or without a connection.
    [[nodiscard]] int ErrorCode() const override;
    // The last statement's failure message; empty on success or without a
    // connection.
    [[nodiscard]] QString ErrorMessage() const override;

    // The database file's path while a connection is attached, else empty.
    [[nodiscard]] QString file() const;
    // The attached SQLite connection, or null.
    [[nodiscard]] sqlite3* GetEngineDB() const { return m_database; }

protected:
    QString DBFile;

private:
    void execute(const QString& sql);

    sqlite3* m_database = nullptr;
    int m_errorCode = 0;
    QString m_errorMessage;
};
