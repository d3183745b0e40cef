#pragma once

#include "data/OBDataBase.h"

#include <QString>
#include <QStringList>
#include <optional>

// The columns a record class writes into one table, in a fixed order, and
// the statements that write them, built once per class and table. Values
// are bound as parameters in the same order, never spliced into SQL text:
// texts as they are, Booleans as 1/0, dates as day numbers, money already
// rounded by the record.
class RecordColumns {
public:
    // The columns are full names without the id column. A new row sets the
    // initial-id column, when one is named, to its own id unless the record
    // brings an initial id of its own (not 0): the id is chosen inside the
    // INSERT as the engine would choose it, never one a deleted row had, so
    // the row lands whole in one statement.
    RecordColumns(QString table, QString idColumn, QStringList columns, const QString& initialIDColumn = {});

    [[nodiscard]] const QString& Table() const { return m_table; }
    [[nodiscard]] const QString& IDColumn() const { return m_idColumn; }
    [[nodiscard]] const QStringList& Columns() const { return m_columns; }

    // INSERT of the columns; the engine numbers the row.
    [[nodiscard]] const QString& InsertSQL() const { return m_insert; }
    // A query of the id the engine gives the next new row: one above the
    // highest id the table ever had (sqlite_sequence) or has.
    [[nodiscard]] const QString& NextIDSQL() const { return m_nextID; }
    // INSERT of the columns and, last, the id.
    [[nodiscard]] const QString& InsertWithIDSQL() const { return m_insertWithID; }
    // UPDATE of the columns of the row whose id is bound last.
    [[nodiscard]] const QString& UpdateSQL() const { return m_update; }

private:
    QString m_table;
    QString m_idColumn;
    QStringList m_columns;
    QString m_insert;
    QString m_insertWithID;
    QString m_nextID;
    QString m_update;
};

// The base of every record that maps one row of one table and stores itself.
// Save inserts a record not stored yet and updates a stored one; subclasses
// adjust the record through the three events.
class DBObj {
public:
    virtual ~DBObj() = default;

    // Writes the record. True when the row was written and Event_Saved did
    // not object; false when nothing was written (no table, database, prefix
    // or columns; cancelled by Event_PreSave) or the database reported an
    // error, which the failed statement itself leaves on the database. A new
    // row is one INSERT: it lands whole, inside the caller's open change or
    // by itself.
    bool Save();

    [[nodiscard]] int ID() const { return m_id; }
    [[nodiscard]] OBDataBase* Database() const { return m_db; }
    [[nodiscard]] const QString& Prefix() const { return m_prefix; }

    QString tableName;

protected:
    // Readies the record for writing and names the columns it writes into
    // tableName; null when the record cannot be stored.
    [[nodiscard]] virtual const RecordColumns* PrepareWrite() { return nullptr; }
    // Binds the record's value of each of those columns, in their order.
    virtual void BindColumns(BoundValues& values) const { (void)values; }

    // Whether Save inserts (true) or updates (false).
    [[nodiscard]] virtual bool isNew() const { return m_id == 0; }

    // The id an insert must give the row, for records whose id is fixed
    // (a daily-log entry stored again under its own id, the standard and
    // invoice categories); none lets the engine choose.
    [[nodiscard]] virtual std::optional<qint64> InsertID() const { return std::nullopt; }

    // Before anything is written; true cancels the save.
    virtual bool Event_PreSave() { return false; }
    // After every write attempt, successful or not.
    virtual void Event_IDAssigned() {}
    // After a write without a database error; true makes Save report failure.
    virtual bool Event_Saved() { return false; }

    // For a record whose id may name a row that is not there: looks up the
    // row with the record's id. False, logged under the label, when there is
    // no database or the look-up failed; RowFound then tells nothing.
    bool LookUpRow(const char* label);
    // Whether the last LookUpRow found the row.
    [[nodiscard]] bool RowFound() const { return m_rowFound; }

    OBDataBase* m_db = nullptr;
    int m_id = 0;
    QString m_prefix;

private:
    bool m_rowFound = false;

    // Each returns true when the write failed, and sets written when a
    // statement ran at all.
    bool AddListing(bool& written);
    bool EditListing(bool& written);
};
