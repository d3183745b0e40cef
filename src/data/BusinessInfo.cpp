/*
 * Reads and writes the one business information text that a data file holds. Both calls take the
 * database from the caller, and only the write goes through a transaction.
 */
#include "data/BusinessInfo.h"

#include "core/Trail.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "data/Transaction.h"

namespace BusinessInfo {

QString Stored(OBDataBase* database)
{
    return Trail("BusinessInfo.Stored", [&] {
        const auto rows = QMDQuery::selectRows(database, "BusinessInfo.Stored",
                                               QStringLiteral("SELECT fi_BusinessInfo FROM FileInfoDataTable"));
        // A failed query and a table without a row end alike, so a caller can't tell them from a
        // text that is empty.
        if (!rows || rows->AtEnd())
            return QString();
        return rows->IdxField(0).toString();
    });
}

bool Store(OBDataBase* database, const QString& text)
{
    return Trail("BusinessInfo.Store", [&] {
        if (!database)
            return false;
        Transaction change(database, "BusinessInfo.Store");
        if (!change.Ready())
            return false;
        // No WHERE clause, since the table is kept to one row.
        if (!QMDQuery::executeBound(database, "BusinessInfo.Store",
                                    QStringLiteral("UPDATE FileInfoDataTable SET fi_BusinessInfo = ?1"),
                                    [&](BoundValues& values) { values.Text(text); }))
            return false;
        return change.Finish();
    });
}

} // namespace BusinessInfo
