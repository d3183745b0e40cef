#pragma once

#include <QList>
#include <QtGlobal>

class OBDataBase;

// The marks (de_HasMark) of entries the data viewer lists. Only the entries
// named are written, so marks of entries that the list does not show are
// never touched.
namespace DataViewMarks {

// Sets the mark of every entry named, in one change that lands whole or
// not at all; true when it landed (also for no entries). A failure is
// logged to the SQL error log.
bool SetMarks(OBDataBase& database, const QList<qint64>& entryIDs, bool marked);

} // namespace DataViewMarks
