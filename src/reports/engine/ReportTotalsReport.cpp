// The project totals report: one line per project in a single group.

#include "reports/engine/ReportControl.h"

#include "core/Trail.h"
#include "data/CurrencyFormat.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "reports/engine/ReportQueryFailure.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportSubTotals.h"

#include <array>
#include <utility>

namespace {

// The row keys a project line takes from its project's subtotals, by the
// field id of the sum.
struct SummedKey {
    const char* key;
    FieldId field;
};
constexpr std::array kMoneyKeys{
    SummedKey{"Net", ReportSubTotals::kNetID},       SummedKey{"Markup", ReportSubTotals::kMarkupID},
    SummedKey{"Tax1", ReportSubTotals::kTax1ID},     SummedKey{"Tax2", ReportSubTotals::kTax2ID},
    SummedKey{"Tax3", ReportSubTotals::kTax3ID},     SummedKey{"Writeoff", ReportSubTotals::kWriteoffID},
    SummedKey{"EntryTotal", ReportSubTotals::kTotalID},
};

// The names of the timekeepers of the project's entries, as stored, in
// name order and joined by ", ": what the project's line holds in its
// timekeeper column, whichever of its entries its first row came from.
QString projectTimekeepers(const ReportCriteria& where)
{
    const QString place = QStringLiteral("ReportControl.ConsolidateDataForTotalsReport");
    OBDataBase* db = DBOps::DataDB();
    if (!db)
        throw ReportQueryFailure(place);
    const ReportStatement statement = where.Statement(
        QStringLiteral("SELECT DISTINCT UserTable.us_Name AS Keeper FROM DataEntryTable LEFT JOIN UserTable ON "
                       "UserTable.us_ID = DataEntryTable.de_Timekeeper"),
        QStringLiteral(" ORDER BY Keeper"));
    QStringList names;
    const bool read = QMDQuery::forEachRow(db, place, statement.sql, statement.values, [&](const QueryRow& row) {
        const QString name = row.Text(0);
        if (!name.isEmpty())
            names << name;
        return true;
    });
    if (!read)
        throw ReportQueryFailure(place);
    return names.join(QStringLiteral(", "));
}

} // namespace

void ReportControl::ConsolidateDataForTotalsReport(ReportGroups& groups)
{
    Trail("ReportControl.ConsolidateDataForTotalsReport", [&] {
        if (groups.isEmpty() || !groups.first())
            return;
        const QString money = CurrencyFormat::CurrencyFormatStr(CurrencyFormat::kAmount);
        std::shared_ptr<ReportData> totals = groups.first()->Copy();
        totals->MainBodyFldStr.clear();
        // The group's conditions take the report's conditions over every
        // project it lists, so a sum over them never reaches further.
        QList<int> projects;
        for (const std::shared_ptr<ReportData>& group : std::as_const(groups)) {
            if (group && !projects.contains(group->JobID))
                projects.append(group->JobID);
        }
        totals->Criteria.RemoveGroupConditions();
        totals->Criteria.AddGroupIn(ReportColumn::JobID, projects);

        ReportRows lines;
        lines.reserve(groups.size());
        for (const std::shared_ptr<ReportData>& group : std::as_const(groups)) {
            if (!group)
                continue;
            ReportRow* first = group->FirstDataEntry();
            // The line shows the project's sums; a group without them (no
            // project) has no line, as it adds nothing to the report's totals.
            const std::shared_ptr<ReportSubTotals> sums = group->Subtotals();
            if (!first || !sums)
                continue;
            ReportRow line = std::move(*first);
            line.Set(QStringLiteral("Category"), group->MainBodyFldStr);
            if (!group->StoredBodyFldStr.isEmpty())
                line.Set(ReportData::StoredCategoryKey(), group->StoredBodyFldStr);
            // A name cut to its column keeps what tells the line apart.
            if (!group->MainBodyFldKeptEnd.isEmpty())
                line.Set(ReportData::KeptEndKey(QStringLiteral("Category")), group->MainBodyFldKeptEnd);
            // The page shows no timekeeper column; the export's names
            // every timekeeper of the project.
            if (!group->Criteria.IsDailyLog())
                line.Set(ReportData::ProjectTimekeepersKey(), projectTimekeepers(group->Criteria));
            line.Set(QStringLiteral("Date"), QString());
            line.Set(QStringLiteral("Note"), QString());
            // Only the columns the line already has: a layout without a
            // column keeps it out of the line too.
            if (line.HasKey(QStringLiteral("Hours")))
                line.Set(QStringLiteral("Hours"), CurrencyFormat::FormatHoursTotal(sums->hours));
            for (const SummedKey& summed : kMoneyKeys) {
                const QString key = QString::fromLatin1(summed.key);
                if (line.HasKey(key))
                    line.Set(key, CurrencyFormat::FormatWithPattern(sums->GetTotal(summed.field), money));
            }
            lines.append(std::move(line));
        }
        totals->SetData(std::move(lines));
        groups.clear();
        groups.append(std::move(totals));
    });
}
