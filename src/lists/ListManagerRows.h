#pragma once

#include "data/ListKind.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class OBDataBase;

// The list manager's five lists. A list's index is also its tab's index and
// the offset of its preferences (hide marked listings, kept sort).
namespace ListManagerLists {

enum List : int { kClients = 0, kProjects = 1, kCategories = 2, kMarkups = 3, kTimekeepers = 4, kCount = 5 };

// The list kind the rest of the program knows the list by; the list must
// be one of the five (kClients to kTimekeepers).
[[nodiscard]] ListKind TypeOf(int list);
// The list showing the kind; the glossary counts as the timekeepers' (the
// window has no glossary list); -1 for archived projects.
[[nodiscard]] int ListOfType(ListKind kind);

} // namespace ListManagerLists

// One listing as a list shows it: its id, its mark (the stored Exclude
// value), whether it lacks what the preferences require (painted red), and
// the texts of the columns after the check-box column.
struct ListManagerRow {
    qint64 id = 0;
    bool marked = false;
    bool incomplete = false;
    // Clients: name, code. Projects: client, name, full job number.
    // Categories: name, type, rate ("NR" without one). Markups: name,
    // percentage. Timekeepers: name, code.
    QString text[3];
};
using ListManagerRows = std::vector<ListManagerRow>;

// Reads the lists from the main data file with one bound query each, in the
// query's order, honouring the hide-marked preferences (BoolPrefs 146-150).
// Every load answers nothing (nullopt) without a database or when its query
// failed (logged to the SQL error log); the caller keeps what it showed.
// A load fills the storage it is handed (emptied first), so that a list read
// again reuses the memory of the rows it showed before.
namespace ListManagerLoads {

// The clients by name. Incomplete: a required code is missing
// (kRequireClientCodes), or rates are kept on clients (kStandardRateMode 1)
// and the client's rate is empty or 0.
[[nodiscard]] std::optional<ListManagerRows> Clients(OBDataBase* db, ListManagerRows storage = {});
// The active projects of the client with the id (every client's when the
// id is below 0) that have a client row, by client and project name;
// hidden marked projects and the projects of hidden marked clients left
// out. Incomplete: rates are kept on projects (kStandardRateMode 2) and the
// project's rate is empty or 0.
[[nodiscard]] std::optional<ListManagerRows> Projects(OBDataBase* db, qint64 clientID, ListManagerRows storage = {});
// The billing categories by name, without the standard category (id 0),
// the invoice category (type 3) and the excluded names. Incomplete, only
// with the LEDES export chosen: the category has no code.
[[nodiscard]] std::optional<ListManagerRows> Categories(OBDataBase* db, const QStringList& excludedNames, ListManagerRows storage = {});
// The markups by name; the percentage as "#.0#" followed by "%".
[[nodiscard]] std::optional<ListManagerRows> Markups(OBDataBase* db, ListManagerRows storage = {});
// The timekeepers by last name. Incomplete: no code, or with the LEDES
// export chosen no LEDES role.
[[nodiscard]] std::optional<ListManagerRows> Timekeepers(OBDataBase* db, ListManagerRows storage = {});

// The headings of the list's columns as shown now: " " over the check-box
// column, the texts' headings, and an empty one over the last column, which
// is never seen (clients have their code column only while codes are
// required).
[[nodiscard]] QStringList Headings(int list);

// A percentage as "#.0#": no leading zero, one or two decimals, the
// locale's decimal symbol (10 "10.0", 7.25 "7.25", 0.5 ".5").
[[nodiscard]] QString PercentText(double percent);

} // namespace ListManagerLoads
