#pragma once

#include <QString>
#include <QStringList>

class OBDataBase;

// The indexes the main data file carries for the program's lookups: entries
// by import id, project, client and date, and the lists by name. Each is
// named qm_<table>_<column>. An index changes no row and no version, so an
// older program reads the file as before.
namespace LookupIndexes {

// Creates, in one change, each lookup index the file lacks. A table or
// column the file does not have (yet) is left out, and so is a column that
// an index of the file already leads with (a unique constraint's). When
// nothing is missing nothing is written. False when a statement failed
// (logged under the caller's label); the change is then rolled back, or left
// to the caller's transaction it joined.
bool Create(OBDataBase& database, const QString& label = QStringLiteral("LookupIndexes.Create"));

// The names of the lookup indexes, "qm_DataEntryTable_de_JobID" and so on.
[[nodiscard]] QStringList Names();

// Whether a lookup index leads with the table's column (names matched
// without regard to case).
[[nodiscard]] bool Leads(QStringView table, QStringView column);

} // namespace LookupIndexes
