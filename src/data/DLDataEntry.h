#pragma once

#include "data/DataEntry.h"

// A time or expense entry kept in the daily log: a row of DLEntriesTable
// (prefix "dle_") of the open main data file. Every save inserts the entry
// anew under the id it carries, then writes the daily-log columns the entry's
// own fields do not carry: the running timer and the sort order.
class DLDataEntry : public DataEntry {
public:
    // A new entry of the open main data file; a serial of 1 or more becomes
    // its id.
    explicit DLDataEntry(qint64 serial = 0);

    // An entry read from the current row of the record set, whose columns
    // carry columnPrefix; saved to DLEntriesTable whatever the prefix.
    DLDataEntry(OBDataBase* database, const RecordSet* rs, const QString& columnPrefix);

    // An entry of the open main data file built from the current row (null
    // when the row holds none), its charges recomputed when recalculate is
    // set.
    [[nodiscard]] static std::unique_ptr<DLDataEntry> NewDataEntry(const RecordSet* rs, const QString& columnPrefix,
                                                                   bool recalculate);

    // The id the next insert gives the row (dle_ID); taken from the entry's
    // id at the start of every save, none when 0 or below.
    int DailyLogID = 0;

protected:
    // A daily-log entry is always inserted.
    [[nodiscard]] bool isNew() const override { return true; }
    [[nodiscard]] std::optional<qint64> InsertID() const override;
    [[nodiscard]] bool IsDailyLog() const override { return true; }
    bool Event_PreSave() override;
    // Writes the timer and sort-order columns; true when that failed.
    bool Event_Saved() override;
};
