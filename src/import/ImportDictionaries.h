#pragma once

#include "data/ListNames.h"

#include <QHash>
#include <QString>

#include <memory>

class CategoryListing;
class OBDataBase;

// The lists of the main data file by name, for the import's lookups: every
// name is found exactly and without regard to letter case (the listing named
// in the very same letter case first), never as a pattern. Loaded once per
// search and again after the missing items were dealt with; each header and
// entry line is then checked by a keyed lookup, not a query.
class ImportDictionaries {
public:
    // Reads the clients, projects, billing categories and timekeepers of
    // the database. False when a query failed (the database says why).
    bool Load(OBDataBase* db);

    // The id of the client: one the user matched to the name for this
    // import first (App's client matches), then the data file's client of
    // that name or, for a name holding ":", of the name as a client's name is
    // stored (ListNames::ClientName); 0 when none has the name.
    [[nodiscard]] int Client(const QString& name) const;
    // The id of the project of the client (found as Client finds it); 0
    // when none.
    [[nodiscard]] int Project(const QString& client, const QString& project) const;
    // The billing category (not the standard hourly-rate one, not the
    // invoice one); null when none has the name.
    [[nodiscard]] std::shared_ptr<CategoryListing> Category(const QString& name) const;
    // The timekeeper's id: one the user gave for this import first (App's
    // timekeepers of the import), then the data file's; 0 when none, and
    // the id as found (0 or below for a timekeeper of this import that has
    // no row).
    [[nodiscard]] int Timekeeper(const QString& name) const;
    [[nodiscard]] bool HasTimekeeper(const QString& name) const;

private:
    // Names to ids by the one rule of ListNames: the exact spelling first,
    // then the one listing of the name; a name two listings hold, spelled
    // like neither, finds none, never a guess. Projects are grouped by
    // their client's id.
    class NameIndex {
    public:
        void Clear() { m_table.Clear(); }
        void Add(const QString& name, int id, int group = 0) { m_table.Add(group, name, id); }
        [[nodiscard]] int Find(const QString& name, int group = 0) const { return m_table.Find(group, name).id; }

    private:
        ListNameTable m_table;
    };

    NameIndex m_clients;
    NameIndex m_projects;
    NameIndex m_categories;
    NameIndex m_users;
    QHash<int, std::shared_ptr<CategoryListing>> m_categoryListings;
};
