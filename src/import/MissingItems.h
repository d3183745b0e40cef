#pragma once

#include <QList>
#include <QStringList>

// A project the lists lack, with its client: the two names are kept apart,
// since either may hold ":".
struct MissingProject {
    QString client;
    QString project;

    // "Client:Project", for showing only.
    [[nodiscard]] QString Name() const { return client + QLatin1Char(':') + project; }
    friend bool operator==(const MissingProject& a, const MissingProject& b)
    {
        return a.client == b.client && a.project == b.project;
    }
};

// The names that the timekeepers' files use and the main data file lacks,
// collected by the search for source files before any entry is merged.
struct MissingItems {
    QStringList clients;
    QList<MissingProject> projects;
    QStringList categories;
    // Of the categories, those an expense line uses (letter case ignored):
    // made as expense categories.
    QStringList expenseCategories;
    QStringList timekeepers;

    [[nodiscard]] bool isEmpty() const
    {
        return clients.isEmpty() && projects.isEmpty() && categories.isEmpty() && timekeepers.isEmpty();
    }
};

// Lets the user deal with the missing items before the run goes on: the
// missing items window, or a scripted one in tests.
class MissingItemsResolver {
public:
    virtual ~MissingItemsResolver() = default;

    // Shows the missing items and lets the user create or match them; true
    // when the user finished with Done (the run goes on), false on Cancel
    // (the run stops before any entry is merged).
    virtual bool Resolve(const MissingItems& items) = 0;
};
