/*
 * Turns the viewer's settings into one parameterised SELECT. The text grows clause by clause, and
 * each "?" goes in together with its value, so the order of the clauses is also the order of the
 * bound values. The sort begins with the group's name and key, because DataViewRows::Load closes a
 * group as soon as the key changes from one row to the next. GroupKeyColumn serves both the subset
 * filter here and the retainer query in DataViewRows.cpp.
 */
#include "entries/DataViewQuery.h"

#include "core/Trail.h"
#include "core/UtilitiesDates.h"

#include <QStringList>
#include <array>

namespace {

// The result's columns, in the order of DataViewQuery::Column.
constexpr std::array<const char*, DataViewQuery::ColumnCount> kColumns{
    "d.de_ID AS EntryID",
    "d.de_EntryDate AS EntryDate",
    "d.de_Client AS ClientID",
    "d.de_JobID AS ProjectID",
    "d.de_Category AS CategoryID",
    "d.de_Timekeeper AS TimekeeperID",
    "c.cl_Name AS ClientName",
    "p.pr_Name AS ProjectName",
    "b.bc_Name AS CategoryName",
    "u.us_Name AS TimekeeperName",
    "d.de_Note AS Note",
    // The rate the entry was charged at, which its charges come from.
    "d.de_BillingRate AS Rate",
    "d.de_Type AS EntryType",
    "b.bc_Type AS CategoryType",
    "d.de_Hours AS Hours",
    "d.de_BillingRate AS BillingRate",
    "d.de_EntryTotal AS EntryTotal",
    "(d.de_MarkupAmt <> 0 OR d.de_Tax1 <> 0 OR d.de_Tax2 <> 0 OR d.de_Tax3 <> 0 OR d.de_WriteoffAmount <> 0) "
    "AS HasExtras",
    "d.de_HasMark AS HasMark",
    "d.de_Exported AS Exported",
    "d.de_ApplyToRetainer AS ApplyToRetainer",
};

// The group's own order: its name (case folded as the program compares
// text), then its key, so that two groups of the same name never mix.
QString groupOrder(int group)
{
    // Projects sort by client name first, so two projects of one name under different clients
    // stand apart. The date order adds no key, since the date is the key itself.
    switch (group) {
    case DataViewSettings::ByClient:
        return QStringLiteral("c.cl_Name COLLATE QMNOCASE, d.de_Client");
    case DataViewSettings::ByProject:
        return QStringLiteral("c.cl_Name COLLATE QMNOCASE, p.pr_Name COLLATE QMNOCASE, d.de_JobID");
    case DataViewSettings::ByCategory:
        return QStringLiteral("b.bc_Name COLLATE QMNOCASE, d.de_Category");
    case DataViewSettings::ByTimekeeper:
        return QStringLiteral("u.us_Name COLLATE QMNOCASE, d.de_Timekeeper");
    default:
        return QStringLiteral("d.de_EntryDate");
    }
}

// The sub-sort key; empty for none.
QString subSortOrder(DataViewSettings::SubSort sort)
{
    using SubSort = DataViewSettings::SubSort;
    // SubSort::None leaves the switch and yields the empty string, which Build takes as nothing to
    // append.
    switch (sort) {
    case SubSort::Date:
        return QStringLiteral("d.de_EntryDate");
    case SubSort::Project:
        return QStringLiteral("p.pr_Name COLLATE QMNOCASE");
    case SubSort::Category:
        return QStringLiteral("b.bc_Name COLLATE QMNOCASE");
    case SubSort::Timekeeper:
        return QStringLiteral("u.us_Name COLLATE QMNOCASE");
    case SubSort::Charges:
        return QStringLiteral("d.de_EntryTotal");
    case SubSort::Client:
        return QStringLiteral("c.cl_Name COLLATE QMNOCASE");
    case SubSort::None:
        break;
    }
    return {};
}

} // namespace

QString DataViewQuery::GroupKeyColumn(int group)
{
    // The names carry no "d." alias, because the retainer query in DataViewRows.cpp reads
    // DataEntryTable without one; Build puts the prefix in front itself.
    switch (group) {
    case DataViewSettings::ByClient:
        return QStringLiteral("de_Client");
    case DataViewSettings::ByProject:
        return QStringLiteral("de_JobID");
    case DataViewSettings::ByCategory:
        return QStringLiteral("de_Category");
    case DataViewSettings::ByTimekeeper:
        return QStringLiteral("de_Timekeeper");
    case DataViewSettings::ByDate:
        return QStringLiteral("de_EntryDate");
    // An unknown group gives an empty name, on which Build drops the subset filter instead of
    // writing a condition without a column.
    default:
        return {};
    }
}

DataViewQuery DataViewQuery::Build(const DataViewSettings& settings, bool hideMarked)
{
    return Trail("DataViewQuery.Build", [&] {
        DataViewQuery query;
        QStringList columns;
        // A value added to DataViewQuery::Column needs its text at the same position in kColumns:
        // the array is sized by ColumnCount, so a missing text would be a null pointer here.
        for (const char* column : kColumns)
            columns << QString::fromLatin1(column);
        QString& text = query.sql;
        // Every entry is listed, whether or not its category, project,
        // client or timekeeper has a row.
        text = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
              QStringLiteral(" FROM DataEntryTable d LEFT JOIN BillCatTable b ON d.de_Category = b.bc_ID"
                             " LEFT JOIN ProjectTable p ON d.de_JobID = p.pr_ID"
                             " LEFT JOIN ClientTable c ON d.de_Client = c.cl_ID"
                             " LEFT JOIN UserTable u ON d.de_Timekeeper = u.us_ID"
                             " WHERE d.de_ID > 0");
        if (settings.include == DataViewSettings::Exported)
            text += QStringLiteral(" AND d.de_Exported = 1");
        // A mark of NULL counts as unmarked. Without IFNULL the comparison would not be true for
        // NULL, and such an entry would drop out of the list.
        if (hideMarked)
            text += QStringLiteral(" AND IFNULL(d.de_HasMark, 0) = 0");
        // A range needs both of its ends; one alone limits nothing.
        if (settings.first.isValid() && settings.last.isValid()) {
            // Both ends are included, so a range whose first and last day are equal lists that one
            // day.
            text += QStringLiteral(" AND d.de_EntryDate >= ? AND d.de_EntryDate <= ?");
            query.values << Utilities::DateInteger(settings.first) << Utilities::DateInteger(settings.last);
        }
        // The date group has no list to choose a subset from.
        if (!settings.subset.isEmpty() && settings.group != DataViewSettings::ByDate) {
            const QString column = GroupKeyColumn(settings.group);
            if (!column.isEmpty()) {
                QStringList marks;
                // One placeholder per id: grouped by client with the subset 7, 12, the text gains
                // " AND d.de_Client IN (?,?)" and the values gain 7 and 12, after the two dates if
                // there are any.
                for (int id : settings.subset) {
                    marks << QStringLiteral("?");
                    query.values << id;
                }
                text += QStringLiteral(" AND d.") + column + QStringLiteral(" IN (") + marks.join(QLatin1Char(',')) +
                       QLatin1Char(')');
            }
        }
        if (settings.include == DataViewSettings::NotExported)
            text += QStringLiteral(" AND IFNULL(d.de_Exported, 0) = 0");
        // Grouped by client and sorted by charges, this gives "c.cl_Name COLLATE QMNOCASE,
        // d.de_Client, d.de_EntryTotal, d.de_EntryDate". The group terms must stay in front, or a
        // group's entries would be scattered and get several subtotals.
        text += QStringLiteral(" ORDER BY ") + groupOrder(settings.group);
        const QString subSort = subSortOrder(settings.sort);
        if (!subSort.isEmpty())
            text += QStringLiteral(", ") + subSort;
        // The entry date always sorts last.
        if (settings.group != DataViewSettings::ByDate && settings.sort != DataViewSettings::SubSort::Date)
            text += QStringLiteral(", d.de_EntryDate");
        return query;
    });
}
