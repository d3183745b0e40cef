#include "entries/DataViewMarks.h"

#include "core/FailureLogs.h"
#include "core/Trail.h"
#include "data/OBDataBase.h"
#include "data/Transaction.h"

namespace DataViewMarks {

bool SetMarks(OBDataBase& database, const QList<qint64>& entryIDs, bool marked)
{
    return Trail("DataViewMarks.SetMarks", [&] {
        if (entryIDs.isEmpty())
            return true;
        Transaction change(&database);
        if (!change.Ready()) {
            Globals::SQLError(QStringLiteral("DataViewMarks.SetMarks"), &database);
            return false;
        }
        // One statement per entry: a list of any length binds no more
        // values than the engine allows per statement.
        const QString sql = QStringLiteral("UPDATE DataEntryTable SET de_HasMark = ? WHERE de_ID = ?");
        for (qint64 id : entryIDs) {
            if (!database.ExecuteBound(sql, [&](BoundValues& values) { values.Bool(marked).Int(id); })) {
                Globals::SQLError(QStringLiteral("DataViewMarks.SetMarks"), &database);
                return false;
            }
        }
        if (!change.Finish()) {
            Globals::SQLError(QStringLiteral("DataViewMarks.SetMarks"), &database);
            return false;
        }
        return true;
    });
}

} // namespace DataViewMarks
