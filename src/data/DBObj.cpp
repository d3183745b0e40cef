#include "data/DBObj.h"

#include "core/FailureLogs.h"
#include "core/Trail.h"
#include "data/OBDataBase.h"
#include "data/Transaction.h"

bool DBObj::Save()
{
    return Trail("DBObj.Save", [&] {
        if (tableName.isEmpty())
            return false;
        if (Event_PreSave())
            return false;
        bool written = false;
        const bool failed = isNew() ? AddListing(written) : EditListing(written);
        if (!written)
            return false;
        Event_IDAssigned();
        if (failed)
            return false;
        return !Event_Saved();
    });
}

DatabaseRecord DBObj::fieldsWithoutID(const FieldDictionary& fields) const
{
    // The id column is the engine's (or InsertID's) to fill, and the key of
    // an update: never written from the dictionary.
    const QString idColumn = prefix + QStringLiteral("id");
    DatabaseRecord record;
    for (const auto& field : fields) {
        if (field.first.compare(idColumn, Qt::CaseInsensitive) != 0)
            record.append(field);
    }
    return record;
}

bool DBObj::AddListing(bool& written)
{
    return Trail("DBObj.AddListing", [&] {
        written = false;
        if (!db || tableName.isEmpty() || prefix.isEmpty())
            return false;
        const std::optional<FieldDictionary> fields = GetFields();
        if (!fields)
            return false;

        DatabaseRecord record = fieldsWithoutID(*fields);
        const std::optional<qint64> fixedID = InsertID();
        if (fixedID)
            record.append({prefix + QStringLiteral("id"), *fixedID});

        // Each insert is its own transaction, unless the caller's change
        // already holds one: then the insert is part of that change.
        Transaction own(db->InTransaction() ? nullptr : db);
        written = true;
        if (record.isEmpty())
            return true;
        db->InsertRecord(tableName, record);
        if (db->Error()) {
            Globals::SQLError(QStringLiteral("DBObj.AddListing"), db);
            return true;
        }
        const qint64 newID = db->LastInsertRowID();
        if (own.Begun() && !own.Commit()) {
            Globals::SQLError(QStringLiteral("DBObj.AddListing"), db);
            return true;
        }
        if (fixedID)
            id = static_cast<int>(*fixedID);
        else if (newID >= 1)
            id = static_cast<int>(newID);
        return false;
    });
}

bool DBObj::EditListing(bool& written)
{
    return Trail("DBObj.EditListing", [&] {
        written = false;
        if (!db || tableName.isEmpty() || prefix.isEmpty())
            return false;
        const std::optional<FieldDictionary> fields = GetFields();
        if (!fields)
            return false;

        const DatabaseRecord record = fieldsWithoutID(*fields);
        if (record.isEmpty())
            return false;
        written = true;
        if (!db->UpdateRow(tableName, prefix + QStringLiteral("id"), id, record)) {
            Globals::SQLError(QStringLiteral("DBObj.EditListing"), db);
            return true;
        }
        return false;
    });
}
