#include "entries/DataViewMarks.h"

#include "core/Trail.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/Transaction.h"

namespace DataViewMarks {

bool SetMarks(OBDataBase& database, const QList<qint64>& entryIDs, bool marked)
{
    return Trail("DataViewMarks.SetMarks", [&] {
        if (entryIDs.isEmpty())
            return true;
        const char* const label = "DataViewMarks.SetMarks";
        Transaction change(&database, label);
        if (!change.Ready())
            return false;
        // One statement per entry: a list of any length binds no more
        // values than the engine allows per statement.
        const QString sql = QStringLiteral("UPDATE DataEntryTable SET de_HasMark = ? WHERE de_ID = ?");
        for (qint64 id : entryIDs) {
            if (!QMDQuery::executeBound(&database, label, sql,
                                        [&](BoundValues& values) { values.Bool(marked).Int(id); }))
                return false;
        }
        return change.Finish();
    });
}

} // namespace DataViewMarks
