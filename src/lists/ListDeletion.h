#pragma once

#include "data/ListKind.h"

#include <QString>

// Deleting one listing of the list manager's lists from the main data file.
//
// Every deletion is refused while something still uses the listing (told in
// a sentence), is asked about first with No as the default answer, and then
// lands whole or not at all: the listing and the rows that belong to it go
// in one transaction, which is rolled back, logged and told when any
// statement fails. After a deletion the application's cached name list of
// that list is read again; reloading the window's own list is the caller's.
class ListDeletion {
public:
    enum class Outcome {
        Deleted,    // the listing and its rows are gone
        Declined,   // the user answered No
        Refused,    // still in use, or the standard hourly category (told)
        Failed,     // a statement failed; nothing was deleted (told)
        NoDataFile, // no main data file is open; nothing asked or told
    };

    // Deletes the listing of the list with the id:
    // - a client while no project, active or archived, belongs to it, with
    //   its billing-rate rows;
    // - a project with its entries (and their task details);
    // - a billing category while no entry uses it and it is not the
    //   standard hourly category (id 0), with its billing-rate rows;
    // - a markup at once (entries keep their own copy of it);
    // - a timekeeper while no entry is theirs, with their billing-rate rows.
    // Another list deletes nothing and answers Refused, silently.
    static Outcome Delete(ListKind kind, int id);
};
