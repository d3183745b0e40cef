#pragma once

#include <QString>

class RecordSet;

// One task detail of a time entry, a row of TaskTable.
class DetailItem {
public:
    DetailItem() = default;
    // A detail from the current row of the record set (columns "tsk_").
    explicit DetailItem(const RecordSet& rs);

    int id = 0;
    // The id of the entry the detail belongs to.
    int EntryID = 0;
    // When the detail was saved, in seconds; unique over the table.
    double SaveSecs = 0;
    QString Task;
};
