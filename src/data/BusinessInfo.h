#pragma once

#include <QString>

class OBDataBase;

// The data file's default business information, the text reports and
// invoices show in their business information field: one column of the
// file's one row of FileInfoDataTable.
namespace BusinessInfo {

// The stored text; empty when none is stored, without a data file, or when
// the query failed (logged).
[[nodiscard]] QString Stored(OBDataBase* database);

// Stores the text, bound as a value. Runs in the caller's transaction when
// one is open (that transaction commits it), else in its own. False without
// a data file or when a statement failed (logged).
[[nodiscard]] bool Store(OBDataBase* database, const QString& text);

} // namespace BusinessInfo
