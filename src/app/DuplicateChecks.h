#pragma once

#include "data/ListKind.h"

#include <QString>

class ListItemInterface;
class ProjectListing;

// The uniqueness rules of the list records, checked before an editor or an
// import stores one: a client's name and code, a project's name (within its
// client) and job number, a billing category's, markup's and timekeeper's
// name. Values compare as names do everywhere in the program: surrounding
// blanks aside and letter case ignored in every alphabet (QString::compare
// with Qt::CaseInsensitive, as the QMNOCASE collation of name lookups), so
// two records that a lookup would take for one cannot both be stored.
// The messages about a duplicate belong to the callers; a check that cannot
// be made is told here and counts as a duplicate.
namespace DuplicateChecks {

// Whether two stored values are the same for the uniqueness rules.
[[nodiscard]] bool SameValue(const QString& a, const QString& b);

// True when no other record of the list (clients, projects, categories,
// markups, timekeepers) holds the item's value in the field: "Name" (also
// for an empty field), "Code" of a client or "JobNum" of a project, the
// latter two read through GetCodeOrRate. The record whose id is `id` is the
// one under test and never conflicts (callers pass 0 or -1000 for one not
// stored yet). Every matching row is looked at. Project names need only be
// unique within their client; job numbers of archived projects count as
// taken, and with kJobNumbersPerClient a job number needs only be unique
// within the project's client. False without a data file, without an item,
// for an item without a name, for a project item that is no ProjectListing,
// and when the query fails (logged and told). A field that carries no rule
// for the list, and a list without uniqueness rules, are a fault of the
// caller and raise.
[[nodiscard]] bool DupeItemCheck(ListKind kind, const QString& field, const ListItemInterface* item,
                                 int id);

// True when a stored project, active or archived, already uses the job
// number (within the client with kJobNumbersPerClient); no record is left
// out. Also true when the query fails (logged and told). Without a data file
// it raises.
[[nodiscard]] bool CheckForDuplicateJobNum(const QString& jobNumber, int clientID);

// Leaves the project as it is; the list import calls it while it brings
// projects in line.
void MakeCleanJobNum(ProjectListing& project, const QString& text);

} // namespace DuplicateChecks
