#pragma once

#include <QtGlobal>

class OBDataBase;

// The mark of a listing (the check box in the first column of the list
// manager's lists): its table's Exclude column, 1 marked, 0 not.
namespace ListManagerMarks {

// Stores the mark on the listing of the list (ListManagerLists) with the
// id. An id of 0 has no mark to store: true, nothing written. Without a
// database, or when the statement fails (logged to the SQL error log), the
// user is told and the answer is false: the stored mark is unchanged.
bool Store(OBDataBase* db, int list, qint64 id, bool mark);

} // namespace ListManagerMarks
