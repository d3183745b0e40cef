#include "analysis/AnalysisQueries.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "data/CategoryListing.h"
#include "data/EntryType.h"
#include "data/ListNames.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"

namespace {

// How one kind groups the entries: the entries' column that the chosen ids
// name, the column the groups go by, the list table that names a group, and
// the code that tells apart two groups whose names read alike (none for
// categories, told apart by their numbers).
struct Grouping {
    const char* chosenColumn;
    const char* groupColumn;
    const char* nameJoin;
    const char* nameColumn;
    const char* codeColumn;
};

Grouping groupingFor(int kind)
{
    switch (kind) {
    case AnalysisKind::kProjects:
        // A project's slice names its client: matters of two clients often
        // share a name.
        return {"de_JobID", "de_JobID",
                "ProjectTable n ON n.pr_ID = d.de_JobID LEFT JOIN ClientTable c ON c.cl_ID = n.pr_Client",
                "CASE WHEN COALESCE(n.pr_Name, '') <> '' AND COALESCE(c.cl_Name, '') <> '' "
                "THEN c.cl_Name || ': ' || n.pr_Name ELSE n.pr_Name END",
                "n.pr_JobNum"};
    case AnalysisKind::kClients:
        return {"de_Client", "de_Client", "ClientTable n ON n.cl_ID = d.de_Client", "n.cl_Name", "n.cl_Code"};
    case AnalysisKind::kTimekeepers:
        return {"de_Timekeeper", "de_Timekeeper", "UserTable n ON n.us_ID = d.de_Timekeeper", "n.us_Name",
                "n.us_ExtrnRef"};
    default:
        return {"de_JobID", "de_Category", "BillCatTable n ON n.bc_ID = d.de_Category", "n.bc_Name", "''"};
    }
}

const char* queryLabel(int kind)
{
    switch (kind) {
    case AnalysisKind::kClients:
        return "AnalysisReportSetupDlg.AnalyzeClients";
    case AnalysisKind::kTimekeepers:
        return "AnalysisReportSetupDlg.AnalyzeTimekeepers";
    default:
        return "AnalysisReportSetupDlg.ShowReport";
    }
}

} // namespace

AnalysisChoices AnalysisChoices::FromPrefs(qint32 from, qint32 to)
{
    AnalysisChoices c;
    c.kind = Prefs::BytePrefs(Prefs::kAnalysisKind);
    c.expenses = Prefs::BoolPrefs(Prefs::kAnalysisExpenses);
    c.invoiced = Prefs::BoolPrefs(Prefs::kAnalysisInvoiced);
    c.retainers = Prefs::BoolPrefs(Prefs::kAnalysisRetainers);
    c.chargedToRetainer = Prefs::BoolPrefs(Prefs::kAnalysisChargedToRetainer);
    c.from = from;
    c.to = to;
    return c;
}

namespace AnalysisQueries {

Filter EntryFilter(const AnalysisChoices& choices)
{
    Filter f;
    if (!choices.chargedToRetainer)
        f.sql += QStringLiteral(" AND IFNULL(d.de_ApplyToRetainer, 0) = 0");
    // Retainer entries by their type: a retainer category has an id of its
    // own, never the retainer type's number.
    if (!choices.retainers) {
        f.sql += QStringLiteral(" AND d.de_Type <> ?");
        f.values << StoredNumber(EntryType::Retainer);
    }
    if (!choices.invoiced)
        f.sql += QStringLiteral(" AND IFNULL(d.de_InvoiceNumber, 0) = 0");
    // Hours are those of time entries alone: an expense's or a retainer's
    // "hours" are its units (copies, miles), never time worked.
    if (choices.kind != AnalysisKind::kCharges || !choices.expenses) {
        f.sql += QStringLiteral(" AND d.de_Type = ?");
        f.values << StoredNumber(EntryType::Activity);
    }
    // The invoice category by its fixed id and by its type, so a user's
    // category that happens to have some small id still counts.
    f.sql += QStringLiteral(" AND d.de_Category <> ?"
                            " AND d.de_Category NOT IN (SELECT bc_ID FROM BillCatTable WHERE bc_Type = ?)");
    f.values << CategoryListing::kInvoiceCategoryID << StoredNumber(EntryType::Invoice);
    f.sql += QStringLiteral(" AND d.de_EntryDate >= ? AND d.de_EntryDate <= ?");
    f.values << choices.from << choices.to;
    return f;
}

std::optional<AnalysisTable> Aggregate(OBDataBase* db, const AnalysisChoices& choices, const QList<int>& ids)
{
    return Trail(queryLabel(choices.kind), [&]() -> std::optional<AnalysisTable> {
        if (!db)
            return std::nullopt;
        const Grouping g = groupingFor(choices.kind);
        const char* measure = choices.kind == AnalysisKind::kCharges ? "de_EntryTotal" : "de_Hours";
        const Filter filter = EntryFilter(choices);

        // The chosen ids travel as one bound list, so a choice of any size
        // fits in one statement.
        QVariantList values;
        values.reserve(1 + filter.values.size());
        values << QMDQuery::IdList(ids);
        values << filter.values;
        // One pass: the groups' sums add up to the analysis total, so the
        // total needs no statement of its own.
        const QString sql =
            QStringLiteral("SELECT %1, SUM(d.%2), %7, d.%6 FROM DataEntryTable d LEFT JOIN %3 WHERE d.%4 IN "
                           "(SELECT value FROM json_each(?))%5 GROUP BY d.%6")
                .arg(QLatin1String(g.nameColumn), QLatin1String(measure), QLatin1String(g.nameJoin),
                     QLatin1String(g.chosenColumn), filter.sql, QLatin1String(g.groupColumn),
                     QLatin1String(g.codeColumn));

        struct Group {
            QString name;
            double sum;
            QString code;
            qint64 id;
        };
        QList<Group> groups;
        AnalysisTable table;
        table.kind = choices.kind;
        table.from = choices.from;
        table.to = choices.to;
        const bool ok = QMDQuery::forEachRow(db, queryLabel(choices.kind), sql, values, [&](const QueryRow& row) {
            const double sum = row.Double(1);
            table.total += sum;
            groups.append({row.Text(0), sum, row.Text(2), row.Int(3)});
            return true;
        });
        if (!ok)
            return std::nullopt;
        QList<Group> shown;
        for (const Group& group : groups) {
            switch (choices.kind) {
            case AnalysisKind::kClients:
                break;
            case AnalysisKind::kTimekeepers:
                if (group.sum <= 0)
                    continue;
                break;
            default:
                if (group.name.isEmpty())
                    continue;
                break;
            }
            shown.append(group);
        }
        // Two items whose names read alike each show their code, in the
        // chart, its legend and the details alike.
        QList<ListNames::Shown> listings;
        listings.reserve(shown.size());
        for (const Group& group : shown)
            listings.append({group.name, group.code, group.id});
        const QStringList names = ListNames::Distinguished(listings);
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const double share = table.total != 0 ? shown.at(i).sum / table.total * 100.0 : 0.0;
            table.items.append({names.at(i), share, shown.at(i).sum});
        }
        return table;
    });
}

} // namespace AnalysisQueries
