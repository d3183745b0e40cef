// Retainer rows of a report (moved out of a group value's groups and put
// back on top or in a group of their own) and the retainer figures of an
// invoice.

#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportConstants.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "data/DBOps.h"
#include "data/EntryType.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportQueryFailure.h"

#include <algorithm>

namespace {

// A retainer row taken out of its group, with the day it sorts by and the
// group it came from.
struct RetainerRow {
    int day = 0;
    ReportRow row;
    ReportData* from = nullptr;
};

// The day of a date text; 0 for a text that is no date.
int DayOf(const QString& text)
{
    QDate date;
    return Utilities::validDate(text, date) ? Utilities::DateInteger(date) : 0;
}

// Takes the retainer rows out of the group, in their order, each with its
// day: the group's own date when the groups are told apart by date (or the
// rows summarised), else the row's date.
void MoveRetainers(const ReportControl& report, ReportData& group, QList<RetainerRow>& retainers,
                   const QString& subSortColumn)
{
    Trail("ReportControl.MoveRetainers", [&] {
        if (!report.IncludeRetainers)
            return;
        int headerDay = 0;
        if (subSortColumn.compare(QLatin1String("de_EntryDate"), Qt::CaseInsensitive) == 0 || report.Summarize)
            headerDay = DayOf(group.dateStr);
        const QString retainerType = QString::number(StoredNumber(EntryType::Retainer));
        ReportRows kept;
        for (const ReportRow& row : std::as_const(group.DataArr())) {
            if (row.Text(QStringLiteral("Type")) == retainerType)
                retainers.append({headerDay > 0 ? headerDay : DayOf(row.Text(QStringLiteral("Date"))), row, &group});
            else
                kept.append(row);
        }
        if (kept.size() != group.DataArr().size())
            group.SetData(std::move(kept));
    });
}

} // namespace

void ReportControl::SeparateRetainers(ReportGroups& valueGroups, const QString& subSortColumn,
                                      const ReportCriteria& where)
{
    Trail("ReportControl.SeparateRetainers", [&] {
        if (!IncludeRetainers || valueGroups.isEmpty() || !valueGroups.first())
            return;
        QList<RetainerRow> retainers;
        for (const auto& group : std::as_const(valueGroups)) {
            if (group)
                MoveRetainers(*this, *group, retainers, subSortColumn);
        }
        if (retainers.isEmpty())
            return;
        // By day; rows of one day in the order they had.
        std::stable_sort(retainers.begin(), retainers.end(),
                         [](const RetainerRow& a, const RetainerRow& b) { return a.day < b.day; });

        // InsertRetainersIntoDataArray: the rows go back as the options say.
        Trail("ReportControl.InsertRetainersIntoDataArray", [&] {
            const std::shared_ptr<ReportData> first = valueGroups.first();
            ReportRows rows;
            for (const RetainerRow& retainer : std::as_const(retainers))
                rows.append(retainer.row);

            if (!SubtotalOnSubsort && !ShowTimeExpenseSubtotals) {
                // On top of the first group's rows, which keeps its subtotal.
                rows.append(first->DataArr());
                first->SetData(std::move(rows));
                return;
            }

            // A group of their own, with the retainer entries' subtotal, after
            // the value's heading when it has one.
            const qsizetype insertAt = first->BodyFldOnly ? 1 : 0;
            auto retainerGroup = first->Copy();
            retainerGroup->SetData(std::move(rows));
            retainerGroup->isRetainerData = true;
            retainerGroup->Criteria = where;
            retainerGroup->Criteria.Add(ReportColumn::Type, ReportOperator::Equal, EntryType::Retainer);
            auto totals = std::make_shared<ReportSubTotals>();
            LoadRetainersTotal(where, totals.get());
            totals->SetName(Prefs::StringPrefs(Prefs::kRetainerTerm) + QLatin1Char(' ') +
                            Prefs::StringPrefs(Prefs::kSubtotalTerm));
            retainerGroup->Subtotals(totals);

            // The retainer amounts count once: a group that gave up rows
            // subtotals what it still shows. One left without rows shows no
            // subtotal; past the first group, where the value's heading
            // texts are, it is not shown at all, as a sub-group without rows
            // never is.
            QList<ReportData*> gave;
            for (const RetainerRow& retainer : std::as_const(retainers)) {
                if (!gave.contains(retainer.from))
                    gave.append(retainer.from);
            }
            for (ReportData* group : std::as_const(gave)) {
                group->Criteria.Add(ReportColumn::Type, ReportOperator::NotEqual, EntryType::Retainer);
                if (group->DataArr().isEmpty())
                    group->Subtotals(nullptr);
                else if (const auto own = group->Subtotals())
                    LoadSums(group->Criteria, *own, QStringLiteral("ReportControl.InsertRetainersIntoDataArray"));
            }
            valueGroups.removeIf([&](const std::shared_ptr<ReportData>& group) {
                return group != first && gave.contains(group.get()) && group->DataArr().isEmpty();
            });

            valueGroups.insert(insertAt, retainerGroup);
            // The project's heading texts stay on the group at position 0; the
            // groups of a sub-sorted value keep their own body fields.
            for (qsizetype i = 1; i < valueGroups.size(); ++i) {
                ReportData* group = valueGroups.at(i).get();
                if (!group || group->JobID != retainerGroup->JobID)
                    continue;
                group->ProjectDescription.clear();
                if (insertAt == 0 || group == retainerGroup.get())
                    group->MainBodyFldStr.clear();
            }
        });
    });
}

void ReportControl::LoadRetainersTotal(const ReportCriteria& where, ReportSubTotals* totals)
{
    Trail("ReportControl.LoadRetainersTotal", [&] {
        if (!totals)
            return;
        ReportCriteria retainers = where;
        retainers.Add(ReportColumn::Type, ReportOperator::Equal, EntryType::Retainer);
        LoadSums(retainers, *totals, QStringLiteral("ReportControl.LoadRetainersTotal"));
        totals->hours = 0;
    });
}

namespace {

// The first column of a one-row sum over the invoice's projects and
// conditions; a sum of no rows is 0.
double InvoiceSum(const QString& select, const ReportCriteria& where, const QString& place)
{
    OBDataBase* db = DBOps::DataDB();
    if (!db)
        throw ReportQueryFailure(place);
    const ReportStatement statement = where.Statement(select);
    const auto records = QMDQuery::selectRows(db, place, statement.sql, statement.values);
    if (!records)
        throw ReportQueryFailure(place);
    return records->AtEnd() ? 0 : records->Double(0);
}

} // namespace

void ReportControl::GetRetainerActivityTotal()
{
    Trail("ReportControl.GetRetainerActivityTotal", [&] {
        if (!IsInvoice())
            return;
        // The net charges of the invoice's entries paid from a retainer.
        ReportCriteria where = BuildQueryWhereClause(true);
        where.AddGroupIn(ReportColumn::JobID, m_jobID);
        where.Add(ReportColumn::ApplyToRetainer, ReportOperator::Equal, 1);
        m_retainerActivityTotal =
            InvoiceSum(QStringLiteral("SELECT ROUND(SUM(de_Charges), 2) AS Activity FROM DataEntryTable"), where,
                       QStringLiteral("ReportControl.GetRetainerActivityTotal"));
    });
}

void ReportControl::GetRetainerTotal()
{
    Trail("ReportControl.GetRetainerTotal", [&] {
        if (!IsInvoice())
            return;
        // The totals of the retainer entries of the invoice's projects that
        // the invoice's conditions take.
        ReportCriteria where = BuildQueryWhereClause(false);
        where.AddGroupIn(ReportColumn::JobID, m_jobID);
        where.Add(ReportColumn::Type, ReportOperator::Equal, EntryType::Retainer);
        m_retainerBalance =
            InvoiceSum(QStringLiteral("SELECT ROUND(SUM(de_EntryTotal), 2) AS Retainers FROM DataEntryTable"), where,
                       QStringLiteral("ReportControl.GetRetainerTotal"));
    });
}
