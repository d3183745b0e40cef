#pragma once

#include <QList>
#include <QString>

// The selections of the main data file that exports and the report setup
// start from. The project lists themselves come from QMDFiles
// (GetProjRecordSet, ExcludedProjectQueryString).
namespace EntrySelections {

// The query of every entry not exported yet (de_Exported 0 or unset), with its
// timekeeper (u.), client (c.), project (p.) and billing category (b.),
// and its hourly rate as "Rate": the category's, or for standard-rate
// entries (category 0) the client's or the project's rate as
// kStandardRateMode asks. Every entry is selected, whether or not its
// category, project, client or timekeeper has a row. Callers append their
// own conditions (" AND ...", values bound) and ordering; the text holds no
// value.
[[nodiscard]] QString UnexportedEntries();
// The same entries with the codes the accounting and billing programs
// match them by: the timekeeper's external code and LEDES role and the
// category's external code and LEDES type.
[[nodiscard]] QString UnexportedEntriesWithCodes();
// The same with the SQL value given (of the timekeeper row "u.") as the
// LEDES role, us_LEDESRole.
[[nodiscard]] QString UnexportedEntriesWithCodes(const QString& role);

// The ids of the client's projects, archived ones included (the flag of
// ProjectTable), in the engine's order; empty when it has none, without a
// data file or when the query fails (logged).
[[nodiscard]] QList<int> ProjectIDsOfClient(int clientID);

} // namespace EntrySelections
