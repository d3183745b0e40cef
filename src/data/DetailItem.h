#pragma once

#include <QString>
#include <memory>

class RecordSet;

// One task detail of a time entry, a row of TaskTable: a line of task text
// saved with the entry. The row is identified by the detail's save moment
// (tsk_SaveSecs, unique in the table). The entry key (tsk_EntryID) is the
// entry's id, or the negated id of a daily-log entry.
class DetailItem {
public:
    // A detail of the entry key with the text, saved at the moment given in
    // seconds since 1 January 1904 (local time); 0 stands for now.
    explicit DetailItem(int entryKey = 0, const QString& text = {}, double saveSecs = 0);

    // A detail from the current row of the record set, with the stored save
    // moment (0 stays 0); null when there is no set or no current row, or
    // the set lacks tsk_Task, tsk_EntryID or tsk_SaveSecs. The set's cursor
    // does not move.
    [[nodiscard]] static std::shared_ptr<DetailItem> NewDetailItem(const RecordSet* rs);

    // The present moment as seconds since 1 January 1904, local wall-clock
    // time, whole seconds.
    [[nodiscard]] static double CurrentSeconds();

    // The task text (tsk_Task).
    QString DetailText;
    // The owning entry's key (tsk_EntryID).
    int entryID = 0;
    // The save moment in seconds (tsk_SaveSecs).
    double SaveSecs = 0;
};
