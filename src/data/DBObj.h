#pragma once

#include "data/OBDataBase.h"

#include <QString>
#include <optional>

// A record's column values: full column names (prefix included) with typed
// values, in the order they are written. Values are bound as parameters,
// never spliced into SQL text: texts as they are, Booleans as 1/0, dates as
// day numbers, money already rounded by the record.
using FieldDictionary = DatabaseRecord;

// The base of every record that maps one row of one table and stores itself.
// Save inserts a record not stored yet and updates a stored one; subclasses
// adjust the record through the three events.
class DBObj {
public:
    virtual ~DBObj() = default;

    // Writes the record. True when the row was written and Event_Saved did
    // not object; false when nothing was written (no table, database, prefix
    // or fields; cancelled by Event_PreSave) or the database reported an
    // error, which the failed statement itself leaves on the database.
    bool Save();

    [[nodiscard]] int ID() const { return id; }
    [[nodiscard]] OBDataBase* Database() const { return db; }
    [[nodiscard]] const QString& Prefix() const { return prefix; }

    QString tableName;

protected:
    // The record's column values; none when the record cannot be stored.
    [[nodiscard]] virtual std::optional<FieldDictionary> GetFields() { return std::nullopt; }

    // Whether Save inserts (true) or updates (false).
    [[nodiscard]] virtual bool isNew() const { return id == 0; }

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

    OBDataBase* db = nullptr;
    int id = 0;
    QString prefix;

private:
    // The dictionary as a row to write, without the id column.
    [[nodiscard]] DatabaseRecord fieldsWithoutID(const FieldDictionary& fields) const;

    // Each returns true when the write failed, and sets written when a
    // statement ran at all.
    bool AddListing(bool& written);
    bool EditListing(bool& written);
};
