#pragma once

#include <QList>
#include <QString>

// The selections of the main data file that exports and the report setup
// start from. The project lists themselves come from QMDFiles
// (GetProjRecordSet, ExcludedProjectQueryString).
namespace SelectionQueries {

// The query of every entry not exported yet (de_Exported = 0), with its
// timekeeper (u.), client (c.), project (p.) and billing category (b.),
// and its hourly rate as "Rate": the category's, or for standard-rate
// entries (category 0) the client's or the project's rate as
// kStandardRateMode asks. It starts from the billing categories, so an entry
// whose category has no row is never selected. With forLEDES it also
// selects the timekeeper's external code and LEDES role and the category's
// external code and LEDES type. Callers append their own conditions (" AND
// ...", values bound) and ordering; the text holds no value.
[[nodiscard]] QString ExportDataQueryStr(bool forLEDES);

// The ids of the client's projects, archived ones included (the flag of
// ProjectTable), in the engine's order; empty when it has none, without a
// data file or when the query fails (logged).
[[nodiscard]] QList<int> GetJobIDsForClient(int clientID);

} // namespace SelectionQueries
