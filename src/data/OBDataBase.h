#pragma once

#include "core/SqlErrorSource.h"
#include "data/RecordSet.h"

#include <QByteArrayView>
#include <QHash>
#include <QPair>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// Column name and value pairs for one new row, in column order.
using DatabaseRecord = QList<QPair<QString, QVariant>>;

// Binds values to a prepared statement's "?" parameters in order, straight
// from their C++ types. The first failure is kept; later values are skipped.
class BoundValues {
public:
    explicit BoundValues(sqlite3_stmt* statement) : m_statement(statement) {}
    // The statement reads texts from this object's own room.
    BoundValues(const BoundValues&) = delete;
    BoundValues& operator=(const BoundValues&) = delete;

    BoundValues& Int(qint64 value);
    BoundValues& Double(double value);
    // Stored as 1 or 0.
    BoundValues& Bool(bool value);
    // Always a text, the empty text for a null QString; never NULL.
    BoundValues& Text(const QString& value);
    BoundValues& Null();
    // By the value's type: NULL for a null or invalid value, integers,
    // doubles, blobs for byte arrays, text for everything else.
    BoundValues& Value(const QVariant& value);

    // The result code of the first failed binding, else 0.
    [[nodiscard]] int Result() const { return m_rc; }
    // How many values were given.
    [[nodiscard]] int Count() const { return m_index; }

private:
    bool next();

    sqlite3_stmt* m_statement;
    int m_index = 0;
    int m_rc = 0;
    // The UTF-8 of the short texts bound so far. Every statement is stepped
    // while its values live and its bindings are cleared before they go, so
    // the engine reads the texts here rather than copying each one.
    static constexpr qsizetype kRoom = 2048;
    qsizetype m_used = 0;
    char m_room[kRoom];
};

// The current row of a query whose rows are read while the statement runs,
// by column index; a column's index is asked once per query.
class QueryRow : public ResultRow {
public:
    [[nodiscard]] int ColumnIndex(const QString& name) const override;
    [[nodiscard]] bool IsNull(int column) const override;
    [[nodiscard]] qint64 Int(int column) const override;
    [[nodiscard]] double Double(int column) const override;
    [[nodiscard]] QString Text(int column) const override;
    [[nodiscard]] QVariant Value(int column) const override;
    // The column's text as the engine holds it (UTF-8), valid until the next
    // row; a null view unless the column holds text.
    [[nodiscard]] QByteArrayView TextBytes(int column) const;
    // The result's column names, in order.
    [[nodiscard]] const QStringList& ColumnNames() const { return m_names; }

private:
    friend class OBDataBase;
    friend class RawRows;
    explicit QueryRow(sqlite3_stmt* statement);

    sqlite3_stmt* m_statement;
    int m_columns;
    QStringList m_names;
    ColumnIndexes m_indexes;
};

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
    // A read-only connection never writes the file (and never creates it).
    // False when it cannot be opened; then no connection is attached.
    bool Connect(bool createIfMissing, bool defensive = false, bool readOnly = false);

    // Closes and detaches the connection; later operations do nothing.
    void Close();

    // How many helper threads a connection may sort a long sort on (one too
    // long for its cache, sorted in runs): one less than the processors, at
    // most two.
    [[nodiscard]] static int SortHelpers();

    // Executes SQL text (one statement, or several ended by semicolons) and
    // keeps its result as the error state. Does nothing without a connection.
    void DBExecute(const QString& sql);

    // Executes one statement with the values bound to its "?" parameters, in
    // order; true when it succeeded. The result is also the error state.
    // The statement is prepared once and kept for the next run of the same
    // text (every statement below is, too).
    bool Execute(const QString& sql, const QVariantList& values = {});
    // The same with the values bound by the function, from their own types.
    bool ExecuteBound(const QString& sql, const std::function<void(BoundValues&)>& bind);
    // Runs one statement once for each of count rows, in order, the values
    // of row n bound by bind(n, values): prepared and looked up once for
    // them all. Each run binds every parameter of the statement; a run that
    // binds fewer is a failure (SQLITE_RANGE), and nothing is run after a
    // failure. True when every run succeeded.
    bool ExecuteEach(const QString& sql, qsizetype count,
                     const std::function<void(qsizetype, BoundValues&)>& bind);

    // Runs one query with bound values and returns its rows; null when the
    // query fails (the error state says why) or without a connection.
    std::unique_ptr<RecordSet> DBSelect(const QString& sql, const QVariantList& values = {});

    // Runs one query with bound values and hands each row to the function
    // while the statement runs, without keeping the rows; the function
    // returns false to stop early. False when the query failed.
    bool ForEachRow(const QString& sql, const QVariantList& values, const std::function<bool(const QueryRow&)>& each);
    // Runs one query with bound values and hands its rows to the function
    // in sets of at most batchRows rows (at least 1), in order, while the
    // statement runs, so no more than one set is held at a time; the
    // function returns false to stop early. No set when the query gives no
    // row. False when the query failed.
    bool SelectInBatches(const QString& sql, const QVariantList& values, qsizetype batchRows,
                         const std::function<bool(RecordSet&)>& each);

    // Whether the query with the values bound by the function gives a row;
    // nothing when it failed (the error state says why).
    std::optional<bool> HasRow(const QString& sql, const std::function<void(BoundValues&)>& bind);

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
    // Rolls back the open transaction; does nothing when none is open.
    void Rollback();
    // Whether a transaction is open.
    [[nodiscard]] bool InTransaction() const;
    // Marks a point inside the open transaction to return to; false when no
    // transaction is open or the mark could not be set.
    bool BeginSavepoint();
    // Forgets the latest mark, keeping what was written since; true when it
    // succeeded.
    bool ReleaseSavepoint();
    // Undoes what was written since the latest mark and forgets it; true
    // when it succeeded. The transaction stays open.
    bool RollbackToSavepoint();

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

    // Why the latest change failed, in the words the user is told
    // (WriteFailure): the cause a full disk or an I/O failure gave since the
    // last ClearWriteFault, which neither a rollback nor any later statement
    // hides, else the last statement's message.
    [[nodiscard]] QString FailureCause() const;
    // Forgets the full disk or I/O failure kept for FailureCause; a writer
    // calls it before the change it may have to tell about.
    void ClearWriteFault();
    // Whether a full disk or an I/O failure was met since the last
    // ClearWriteFault.
    [[nodiscard]] bool WriteFaulted() const { return m_writeFaultCode != 0; }

    // A number that changes whenever rows of the table may have changed
    // through this wrapper: a row inserted, updated or deleted, a statement
    // that deletes or changes the schema, a rollback, another connection.
    // Numbers are never reused, not even by another wrapper, so a value kept
    // by a cache also tells one open file from the next.
    [[nodiscard]] quint64 ChangeStamp(const char* table);
    // What the table's rows are as this connection reads them: its change
    // stamp, and the file's data version, which each commit of another
    // connection to the file moves on (-1 where it cannot be read).
    [[nodiscard]] std::pair<quint64, qint64> TableStamp(const char* table);

    // The database file's path while a connection is attached, else empty.
    [[nodiscard]] QString file() const;
    // The database file's path, attached or not.
    [[nodiscard]] const QString& FilePath() const { return m_dbFile; }
    // The attached SQLite connection, or null.
    [[nodiscard]] sqlite3* GetEngineDB() const { return m_database; }
    // Whether the connection reads only (opened read-only, or the file
    // could not be opened for writing); false without a connection.
    [[nodiscard]] bool IsReadOnly() const;

    // Whether the result code says another program holds the file.
    [[nodiscard]] static bool IsLockCode(int code);

    // --- Other names ---
    void SQLExecute(const QString& sql) { DBExecute(sql); }
    std::unique_ptr<RecordSet> SQLSelect(const QString& sql, const QVariantList& values = {})
    {
        return DBSelect(sql, values);
    }
    void DBCommit() { Commit(); }

protected:
    QString m_dbFile;

private:
    struct CachedStatement;
    class Lease;

    void execute(const QString& sql, bool changesRows = true);
    // Runs a savepoint statement inside the open transaction; false, running
    // nothing, when none is open (a savepoint would then start one).
    bool savepointStatement(const QString& sql);
    void keepResult(int rc, const QString& message = {});
    // The kept statement of the text, ready to be bound; false without a
    // connection, or when it could not be prepared (its failure then the
    // error state).
    bool leased(const QString& sql, Lease& lease);
    // Runs the statement count times, the values of run n bound by bind;
    // with everyParameter, a run that leaves a parameter unbound fails.
    bool executeRuns(const QString& sql, qsizetype count, const std::function<void(qsizetype, BoundValues&)>& bind,
                     bool everyParameter);
    // The files a malformed result may have come from: each attached file
    // its own quick check finds damaged, else the connection's own file.
    [[nodiscard]] QStringList malformedFiles() const;
    std::unique_ptr<RecordSet> select(const QString& sql, const QVariantList& values);
    // The rows of the query handed to each in sets of batchRows rows (0: all
    // of them in one set, even none); false when the query failed or each
    // said false.
    bool readRows(const QString& sql, const QVariantList& values, qsizetype batchRows,
                  const std::function<bool(std::unique_ptr<RecordSet>)>& each);
    // A prepared statement of the text: the kept one, or a fresh one while
    // the kept one is in use. The result code of the preparation.
    int acquire(const QString& sql, Lease& lease);
    void finalizeStatements();
    // Every watched table's stamp changes.
    void changedAll();
    static void rowChanged(void* self, int operation, const char* database, const char* table, long long rowid);
    static void rolledBack(void* self);

    sqlite3* m_database = nullptr;
    int m_errorCode = 0;
    QString m_errorMessage;
    int m_writeFaultCode = 0;
    QString m_writeFaultMessage;
    QHash<QString, std::shared_ptr<CachedStatement>> m_statements;
    // The statements handed out last, with their texts: a run that saves
    // many rows alternates a few texts of its own, found again without
    // hashing their long SQL.
    static constexpr int kRecent = 4;
    std::array<std::pair<QString, std::shared_ptr<CachedStatement>>, kRecent> m_recent;
    int m_recentNext = 0;
    // The file's data version is asked for once a group of a report or
    // more: its statement is kept ready.
    sqlite3_stmt* m_dataVersion = nullptr;
    quint64 m_allStamp = 0;
    std::vector<std::pair<QByteArray, quint64>> m_watched;
};
