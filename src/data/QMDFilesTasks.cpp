// Writing the task details of an entry into TaskTable. A detail's row is
// found by its save moment (unique over the table); its entry key is the
// entry's id, negated for an entry of the daily log, whose ids are counted
// apart from those of DataEntryTable.

#include "data/QMDFiles.h"

#include "core/RuntimeException.h"
#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/DataEntry.h"
#include "data/DetailItem.h"
#include "data/OBDataBase.h"
#include "data/QMDFilesQuery.h"
#include "data/RecordSet.h"
#include "data/Transaction.h"

#include <cstdlib>

namespace {

// The key under which the entry's details are stored.
int entryKey(const DataEntry& entry)
{
    const int id = entry.GetSerial();
    return entry.InDailyLog ? -std::abs(id) : id;
}

} // namespace

bool QMDFiles::WriteEntryDetails(DataEntry& entry)
{
    return Trail("QMDFiles.WriteEntryDetails", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return false;
        if (!entry.Details || entry.Details->isEmpty())
            return true;
        const char* const label = "QMDFiles.WriteEntryDetails";
        // All the entry's details are written, or none.
        Transaction change(db, label);
        if (!change.Ready())
            return false;
        for (const auto& detail : *entry.Details) {
            if (!detail)
                continue;
            // The save moment is looked up and written exactly as the
            // detail holds it, so the next write finds the row again.
            const auto rs = QMDQuery::selectRows(db, label, QStringLiteral("SELECT * FROM TaskTable WHERE tsk_SaveSecs = ?"),
                                                 {detail->SaveSecs});
            if (!rs)
                return false;
            const bool written =
                rs->AtEnd() ? AddEntryDetail(*detail, db, entry) : EditEntryDetail(*detail, entry, *rs, db);
            if (!written)
                return false;
        }
        return change.Finish();
    });
}

bool QMDFiles::AddEntryDetail(DetailItem& detail, OBDataBase* database, const DataEntry& entry)
{
    return Trail("QMDFiles.AddEntryDetail", [&] {
        if (!database)
            return false;
        // The detail is stored under the entry's key, whatever it held.
        const int key = entryKey(entry);
        if (!QMDQuery::execute(database, "QMDFiles.AddEntryDetail",
                               QStringLiteral("INSERT INTO TaskTable (tsk_Task, tsk_EntryID, tsk_SaveSecs) VALUES (?, ?, ?)"),
                               {detail.DetailText, key, detail.SaveSecs}))
            return false;
        detail.entryID = key;
        return true;
    });
}

bool QMDFiles::EditEntryDetail(DetailItem& detail, const DataEntry& entry, const RecordSet& rs, OBDataBase* database)
{
    return Trail("QMDFiles.EditEntryDetail", [&] {
        if (!database || rs.AtEnd())
            return false;
        for (const char* column : {"tsk_id", "tsk_Task", "tsk_SaveSecs", "tsk_EntryID"}) {
            if (!rs.HasField(QLatin1String(column)))
                throw KeyNotFoundException();
        }
        const int key = entryKey(entry);
        if (!QMDQuery::execute(
                database, "QMDFiles.EditEntryDetail",
                QStringLiteral("UPDATE TaskTable SET tsk_Task = ?, tsk_SaveSecs = ?, tsk_EntryID = ? WHERE tsk_id = ?"),
                {detail.DetailText, detail.SaveSecs, key, rs.Field(QStringLiteral("tsk_id"))}))
            return false;
        detail.entryID = key;
        return true;
    });
}
