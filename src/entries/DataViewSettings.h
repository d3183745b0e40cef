#pragma once

#include <QDate>
#include <QList>
#include <QString>

// What the data viewer shows: the choices of its setup dialog, handed to
// the viewer window, which keeps the last ones and rebuilds its list from
// them on every refresh.
struct DataViewSettings {
    // Which entries: all, only those not yet exported, only exported ones.
    enum Include { AllEntries = 0, NotExported = 1, Exported = 2 };
    // How the entries are grouped (the positions of the setup dialog's
    // group pop-up).
    enum Group { ByClient = 0, ByProject = 1, ByCategory = 2, ByTimekeeper = 3, ByDate = 4 };

    int include = AllEntries;
    int group = ByClient;
    // The sub-sort term as the setup dialog shows it (the user's wording);
    // empty for none.
    QString sort;
    // The date range; a null date is "none".
    QDate first;
    QDate last;
    // Ids of the chosen clients, projects, categories or timekeepers (of the
    // group's kind), in the order chosen; empty for no subset.
    QList<int> subset;

    friend bool operator==(const DataViewSettings&, const DataViewSettings&) = default;
};
