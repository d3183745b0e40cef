#pragma once

#include "analysis/AnalysisTable.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

class OBDataBase;

// What an analysis counts: its kind, the setup's four entry filters and the
// date range (day numbers, both ends included).
struct AnalysisChoices {
    int kind = AnalysisKind::kTime;
    bool expenses = false;          // a charges analysis counts expense entries too
    bool invoiced = false;          // entries already on an invoice count
    bool retainers = false;         // entries of the retainer category count
    bool chargedToRetainer = false; // entries charged to a retainer count
    qint32 from = 0;
    qint32 to = 0;

    // The kind and filters as the preferences hold them, over the dates.
    [[nodiscard]] static AnalysisChoices FromPrefs(qint32 from, qint32 to);
};

// The sums behind an analysis chart, read from the main data file with one
// grouped statement: by billing category (time or charges), by project, by
// client or by timekeeper, over the chosen ids. Every value in the SQL is
// bound; only the program's own column names are written into it. Entries
// of the invoice category never count, whichever id the user's own
// categories have; hours are those of time entries alone; a project is
// named with its client ("Acme: Matter 01").
namespace AnalysisQueries {

// The conditions every entry must meet beyond the chosen ids, each
// beginning with " AND ", with the values they bind in order.
struct Filter {
    QString sql;
    QVariantList values;
};
[[nodiscard]] Filter EntryFilter(const AnalysisChoices& choices);

// The analysis of the entries of the chosen projects (kinds 0 to 2),
// clients (3) or timekeepers (4): every group's sum, the total of all of
// them, and the items listed (shares of that total). Billing categories
// and projects without a name are left out of the list, clients without a
// row stay in it, and timekeepers whose hours come to 0 or less are left
// out; the total counts them all. Nothing when the statement failed (it is
// in the SQL error log) or there is no database.
[[nodiscard]] std::optional<AnalysisTable> Aggregate(OBDataBase* db, const AnalysisChoices& choices,
                                                     const QList<int>& ids);

} // namespace AnalysisQueries
