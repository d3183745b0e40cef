#pragma once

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

    // The id of the client; 0 when none has the name.
    [[nodiscard]] int Client(const QString& name) const { return m_clients.Find(name); }
    // The id of the project of the client; 0 when none.
    [[nodiscard]] int Project(const QString& client, const QString& project) const
    {
        return m_projects.Find(client + QLatin1Char('\t') + project);
    }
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
    // Names to ids: the exact spelling first, then the case-folded one;
    // of two rows folding alike, the lower id is kept.
    class NameIndex {
    public:
        void Clear();
        void Add(const QString& name, int id);
        [[nodiscard]] int Find(const QString& name) const;

    private:
        QHash<QString, int> m_exact;
        QHash<QString, int> m_folded;
    };

    NameIndex m_clients;
    NameIndex m_projects;
    NameIndex m_categories;
    NameIndex m_users;
    QHash<int, std::shared_ptr<CategoryListing>> m_categoryListings;
};
