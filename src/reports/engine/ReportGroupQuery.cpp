// The query of one data group: the entries of one group value (and sub-sort
// value) under the report's conditions.

#include "reports/engine/ReportControl.h"

#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportEntryAmounts.h"
#include "reports/engine/ReportQueryFailure.h"

bool ReportControl::GetReportGridSet(int groupValue, const QString& groupColumn, const QString& sortOrder,
                                     ReportData& group, const QString& subSortColumn, int subSortValue,
                                     const ReportCriteria& criteria)
{
    return Trail("ReportControl.GetReportGridSet", [&]() -> bool {
        const QString place = QStringLiteral("ReportControl.GetReportGridSet");
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            throw ReportQueryFailure(place);

        ReportCriteria where = criteria;
        // Date and daily-log reports tell their groups apart by the day.
        std::optional<ReportColumn> column = ReportColumn::EntryDate;
        if (!GroupsByEntryDate(RType) && !DLQuery)
            column = ReportCriteria::FindColumn(groupColumn);
        if (!column)
            return false;
        where.AddGroupCondition(*column, ReportOperator::Equal, groupValue);
        if (!subSortColumn.isEmpty() && subSortValue > kNoSubSortValue) {
            const auto subSort = ReportCriteria::FindColumn(subSortColumn);
            if (!subSort)
                return false;
            where.AddGroupCondition(*subSort, ReportOperator::Equal, subSortValue);
        }

        // A summary's rows per billing category are made from the entries'
        // own rows, so each sums the amounts its entries show.
        QString after;
        if (!sortOrder.isEmpty())
            after += QStringLiteral(" ORDER BY ") + sortOrder;
        const ReportStatement statement = where.Statement(BuildReportSelectClause(), after);
        const auto records = QMDQuery::selectRows(db, place, statement.sql, statement.values);
        if (!records)
            throw ReportQueryFailure(place);
        if (records->RecordCount() == 0)
            return false;
        const std::unique_ptr<RecordSet> shown = ReportEntryAmounts::Shown(std::move(*records), Summarize);
        group.InitializeValues(*shown, m_layout, RType, subSortColumn, exportRun);
        group.Criteria = std::move(where);
        return true;
    });
}
