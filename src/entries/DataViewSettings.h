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

    // The order inside a group, known by its item whatever the user's terms
    // call it.
    enum class SubSort { None, Date, Project, Category, Timekeeper, Charges, Client };

    int include = AllEntries;
    int group = ByClient;
    SubSort sort = SubSort::None;
    // The date range; a null date is "none".
    QDate first;
    QDate last;
    // Ids of the chosen clients, projects, categories or timekeepers (of the
    // group's kind), in the order chosen; empty for no subset.
    QList<int> subset;

    friend bool operator==(const DataViewSettings&, const DataViewSettings&) = default;
};
