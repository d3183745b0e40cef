/*
 * Directs a data entry to the daily-log table and hooks into its save at two points. Before the
 * write, the entry's id is copied to DailyLogID, which InsertID then reports. Afterwards an UPDATE
 * keyed on m_id fills the remaining columns, so m_id must still match the inserted row.
 */
#include "data/DLDataEntry.h"

#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"

namespace {

void placeInDailyLog(QString& tableName, QString& prefix)
{
    tableName = QStringLiteral("DLEntriesTable");
    prefix = QStringLiteral("dle_");
}

} // namespace

DLDataEntry::DLDataEntry(qint64 serial) : DataEntry(DBOps::DataDB(), true)
{
    placeInDailyLog(tableName, m_prefix);
    if (serial > 0)
        SetSerial(static_cast<double>(serial));
}

DLDataEntry::DLDataEntry(OBDataBase* database, const RecordSet* rs, const QString& columnPrefix)
    : DataEntry(database, rs, columnPrefix)
{
    // Runs after the base constructor has received columnPrefix, so m_prefix ends as dle_ even
    // when the row was read under another prefix.
    placeInDailyLog(tableName, m_prefix);
}

std::unique_ptr<DLDataEntry> DLDataEntry::NewDataEntry(const RecordSet* rs, const QString& columnPrefix,
                                                       bool recalculate)
{
    try {
        auto entry = std::make_unique<DLDataEntry>(DBOps::DataDB(), rs, columnPrefix);
        if (recalculate)
            entry->CalculateCharges();
        return entry;
    } catch (...) {
        // An exception from CalculateCharges also lands here, with the entry already freed, so
        // callers must check for null.
        return nullptr;
    }
}

std::optional<qint64> DLDataEntry::InsertID() const
{
    // An id of 12 yields 12; 0 or -3 yields no value.
    if (DailyLogID > 0)
        return DailyLogID;
    return std::nullopt;
}

bool DLDataEntry::Event_PreSave()
{
    return Trail("DLDataEntry.Event_PreSave", [&] {
        DailyLogID = m_id;
        return false;
    });
}

bool DLDataEntry::Event_Saved()
{
    return Trail("DLDataEntry.Event_Saved", [&] {
        if (!m_db)
            return true;
        // Null characters are stripped from a copy; DLEntryID itself stays unchanged.
        const bool ok = QMDQuery::execute(
            m_db, "DLDataEntry.Event_Saved",
            QStringLiteral(
                "UPDATE DLEntriesTable SET dle_IsTiming = ?, dle_StartSecs = ?, dle_SortOrder = ? WHERE dle_id = ?"),
            {Utilities::BoolToNum(Timing), TimerStart, QString(DLEntryID).remove(QChar(u'\0')), m_id});
        if (!ok)
            return true;
        // No commit of its own: the update stands by itself, or belongs to
        // the change the caller holds open.
        return false;
    });
}
