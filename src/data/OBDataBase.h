#pragma once

#include "core/SqlErrorSource.h"
#include "data/RecordSet.h"

#include <QPair>
#include <QString>
#include <QVariant>
#include <memory>

struct sqlite3;

// Column name and value pairs for one new row, in column order.
using DatabaseRecord = QList<QPair<QString, QVariant>>;

// The one class through which the program talks to an SQLite database file.
// Every operation is safe before a connection is attached: it then does
// nothing and reports no error. SQL failures never raise; they leave the
// error state of the statement that failed, which callers read at once.
//
// Values from users, imported files or other databases are always bound as
// parameters ("?" in the SQL text); SQL text itself only ever holds table and
// column names from the program's own lists.
class OBDataBase : public SqlErrorSource {
public:
    // The wrapper of a database file, which need not exist yet.
    explicit OBDataBase(QString file);
    ~OBDataBase() override;
    OBDataBase(const OBDataBase&) = delete;
    OBDataBase& operator=(const OBDataBase&) = delete;

    // Attaches a connection to the file, creating the file only when asked.
    // A file from outside (an invoice file, the companion program's data
    // file) is opened defensively: its schema cannot run our statements
    // through triggers or views it brings, and no extension can load.
    // False when it cannot be opened; then no connection is attached.
    bool Connect(bool createIfMissing, bool defensive = false);

    // Closes and detaches the connection; later operations do nothing.
    void Close();

    // Executes SQL text (one statement, or several ended by semicolons) and
    // keeps its result as the error state. Does nothing without a connection.
    void DBExecute(const QString& sql);
    // The same as DBExecute.
    void SQLExecute(const QString& sql);

    // Executes one statement with the values bound to its "?" parameters, in
    // order; true when it succeeded. The result is also the error state.
    bool Execute(const QString& sql, const QVariantList& values = {});

    // Runs one query with bound values and returns its rows; null when the
    // query fails (the error state says why) or without a connection.
    std::unique_ptr<RecordSet> DBSelect(const QString& sql, const QVariantList& values = {});
    // The same as DBSelect.
    std::unique_ptr<RecordSet> SQLSelect(const QString& sql, const QVariantList& values = {});

    // Inserts one row into the named table (a name from the program's own
    // lists) from column names and values.
    void InsertRecord(const QString& table, const DatabaseRecord& record);

    // Updates the row whose idColumn holds id with the record's values.
    // With the row's record set, only the columns it has are written, so an
    // older table missing a column is updated in what it has. True when
    // there was nothing to write or the update succeeded.
    bool UpdateRow(const QString& table, const QString& idColumn, const QVariant& id, const DatabaseRecord& record,
                   const RecordSet* row = nullptr);

    // Starts a transaction (BEGIN IMMEDIATE: the write lock is taken at once,
    // so a locked file fails here and not halfway through a change).
    bool Begin();
    // Commits the open transaction; does nothing when none is open.
    void Commit();
    // The same as Commit.
    void DBCommit();
    // Rolls back the open transaction; does nothing when none is open.
    void Rollback();
    // Whether a transaction is open.
    [[nodiscard]] bool InTransaction() const;

    // The connection's tables, one row each, the name in the first column.
    std::unique_ptr<RecordSet> TableSchema();
    // Whether the database holds a table of that name.
    [[nodiscard]] bool TableExists(const QString& table);
    // The table's column names in their order; empty when there is no table.
    [[nodiscard]] QStringList ColumnNames(const QString& table);

    // Writes the schema version into the first row of a one-row version
    // table (FileInfoDataTable, InvoiceFileDataTable), adding the row when
    // the table has none. No commit: outside a transaction the statement
    // commits itself, inside one it lands with the caller's change. Each
    // failure is logged under the label; true when the version was written.
    bool WriteVersionRow(const QString& table, double version, const QString& label);

    // The row id of the last INSERT on this connection; 0 without one.
    [[nodiscard]] qint64 LastInsertRowID() const;

    // Whether the last statement failed; false without a connection.
    [[nodiscard]] bool Error() const;
    // The last statement's result code; 0 on success or without a connection.
    [[nodiscard]] int ErrorCode() const override;
    // The last statement's failure message; empty on success or without a
    // connection.
    [[nodiscard]] QString ErrorMessage() const override;

    // The database file's path while a connection is attached, else empty.
    [[nodiscard]] QString file() const;
    // The database file's path, attached or not.
    [[nodiscard]] const QString& FilePath() const { return DBFile; }
    // The attached SQLite connection, or null.
    [[nodiscard]] sqlite3* GetEngineDB() const { return m_database; }

    // Whether the result code says another program holds the file.
    [[nodiscard]] static bool IsLockCode(int code);
    // Tells the user why a file would not open, when the result code says
    // it plainly: another program's lock, or a file that is no database
    // (which is what an encrypted one looks like). True when it alerted.
    static bool AlertOpenFailure(int code);

protected:
    QString DBFile;

private:
    void execute(const QString& sql);
    void keepResult(int rc, const QString& message = {});
    std::unique_ptr<RecordSet> select(const QString& sql, const QVariantList& values);

    sqlite3* m_database = nullptr;
    int m_errorCode = 0;
    QString m_errorMessage;
};
