#include "data/DBObj.h"

#include "core/FailureLogs.h"
#include "core/Trail.h"
#include "data/OBDataBase.h"
#include "data/Transaction.h"

#include <QStringList>

namespace {

QString quoted(const QString& column)
{
    return QLatin1Char('"') + column + QLatin1Char('"');
}

} // namespace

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

bool DBObj::AddListing(bool& written)
{
    return Trail("DBObj.AddListing", [&] {
        written = false;
        if (!db || tableName.isEmpty() || prefix.isEmpty())
            return false;
        const std::optional<FieldDictionary> fields = GetFields();
        if (!fields)
            return false;

        const QString idColumn = prefix + QStringLiteral("id");
        QStringList columns;
        QStringList marks;
        QVariantList values;
        for (const auto& [column, value] : *fields) {
            if (column.compare(idColumn, Qt::CaseInsensitive) == 0)
                continue;
            columns << quoted(column);
            marks << QStringLiteral("?");
            values << value;
        }
        const std::optional<qint64> fixedID = InsertID();
        if (fixedID) {
            columns << quoted(idColumn);
            marks << QStringLiteral("?");
            values << *fixedID;
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(quoted(tableName), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));

        // Each insert is its own transaction, unless the caller's change
        // already holds one: then the insert is part of that change.
        Transaction own(db->InTransaction() ? nullptr : db);
        written = true;
        if (!db->Execute(sql, values)) {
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

        const QString idColumn = prefix + QStringLiteral("id");
        QStringList assignments;
        QVariantList values;
        for (const auto& [column, value] : *fields) {
            if (column.compare(idColumn, Qt::CaseInsensitive) == 0)
                continue;
            assignments << quoted(column) + QStringLiteral(" = ?");
            values << value;
        }
        if (assignments.isEmpty())
            return false;
        values << id;
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                .arg(quoted(tableName), assignments.join(QLatin1Char(',')), quoted(idColumn));
        written = true;
        if (!db->Execute(sql, values)) {
            Globals::SQLError(QStringLiteral("DBObj.EditListing"), db);
            return true;
        }
        return false;
    });
}
