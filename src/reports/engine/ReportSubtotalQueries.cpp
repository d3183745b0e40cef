// Subtotals computed by the engine over exactly the entries a group's
// conditions select, and the list of sub-sort values a report subtotals by.

#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportConstants.h"

#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "data/DBOps.h"
#include "data/EntryType.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportEntryAmounts.h"
#include "reports/engine/ReportGroupSums.h"
#include "reports/engine/ReportQueryFailure.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <optional>

using ReportConstants::ExpenseFirstSetting;
using ReportConstants::TimeFirstSetting;
using ReportConstants::SameText;

namespace {

// The sub-sort choices that ask for time and expense subtotals.

// Ends the run; a failed statement was logged under the place.
[[noreturn]] void Fail(const QString& place)
{
    throw ReportQueryFailure(place);
}

// The main data file; a run without one cannot total anything.
OBDataBase& DataFile(const QString& place)
{
    OBDataBase* db = DBOps::DataDB();
    if (!db)
        Fail(place);
    return *db;
}

// The data file's retainer entries, read in one pass while the entry table
// stays as it was (a report asks once per group): whether they sum above 0,
// and the entries themselves while they are few enough to look up by id.
struct FileRetainers {
    quint64 stamp = 0;
    bool present = false;
    std::optional<QList<int>> ids;
};

// The most retainer entries a group's are looked up among.
constexpr qsizetype kListedRetainers = 500;

const FileRetainers& KnownRetainers(OBDataBase& db, const QString& place)
{
    static std::optional<FileRetainers> known;
    const quint64 stamp = db.ChangeStamp("DataEntryTable");
    if (known && known->stamp == stamp)
        return *known;
    const auto records = QMDQuery::selectRows(
        &db, place,
        QStringLiteral("SELECT SUM(de_Charges) AS Retainers, COUNT(*) AS Entries, GROUP_CONCAT(de_ID) AS IDs "
                       "FROM DataEntryTable WHERE de_Type = ?"),
        {StoredNumber(EntryType::Retainer)});
    if (!records)
        Fail(place);
    const int sum = records->ColumnIndex(QStringLiteral("Retainers"));
    const int entries = records->ColumnIndex(QStringLiteral("Entries"));
    const int listed = records->ColumnIndex(QStringLiteral("IDs"));
    FileRetainers read;
    read.stamp = stamp;
    read.present = !records->AtEnd() && sum >= 0 && records->Double(sum) > 0;
    if (!records->AtEnd() && entries >= 0 && listed >= 0 && records->Int(entries) <= kListedRetainers) {
        QList<int> ids;
        const QString text = records->IsNull(listed) ? QString() : records->Text(listed);
        for (const QStringView id : QStringView(text).split(QLatin1Char(','), Qt::SkipEmptyParts))
            ids.append(id.toInt());
        read.ids = std::move(ids);
    }
    known = std::move(read);
    return *known;
}

// Whether the retainer entries of the whole data file sum above 0.
bool RetainersPresent(OBDataBase& db, const QString& place)
{
    return KnownRetainers(db, place).present;
}

} // namespace

bool ReportControl::IsSubSortColumn(const QString& column)
{
    const std::optional<ReportColumn> found = ReportCriteria::FindColumn(column);
    return found && (*found == ReportColumn::JobID || *found == ReportColumn::Client || *found == ReportColumn::Category
                     || *found == ReportColumn::Timekeeper || *found == ReportColumn::EntryDate);
}

void ReportControl::SubtotalSetup(QList<int>& subSortIds, const QString& subSortColumn, const QList<int>& groupValues,
                                  const QString& groupColumn, const ReportCriteria& criteria)
{
    Trail("ReportControl.SubtotalSetup", [&] {
        // The user's own pick of sub-sort values stands as it is.
        if (!subSetIDs.isEmpty()) {
            subSortIds.append(subSetIDs);
            return;
        }
        const QString place = QStringLiteral("ReportControl.SubtotalSetup");
        const bool timeAndExpense = SameText(SubSortCol, ExpenseFirstSetting()) || SameText(SubSortCol, TimeFirstSetting());
        // Time and expense subtotals go by billing category; any other
        // sub-sort needs a column of the program's list, and none means no
        // sub-sort values at all.
        if (!timeAndExpense && !IsSubSortColumn(subSortColumn))
            return;
        const std::optional<ReportColumn> column =
            timeAndExpense ? std::optional(ReportColumn::Category) : ReportCriteria::FindColumn(subSortColumn);

        // The values of the entries the report shows: its conditions, its
        // projects and its group values.
        ReportCriteria where = criteria;
        if (GroupsByProject(RType) && RType != ReportType::ProjectTotals)
            where.AddGroupIn(ReportColumn::JobID, m_jobID);
        if (!groupValues.isEmpty()) {
            if (const auto group = ReportCriteria::FindColumn(groupColumn))
                where.AddGroupIn(*group, groupValues);
        }
        const QString name = where.ColumnName(*column);
        const QString table = where.IsDailyLog() ? QStringLiteral("DLEntriesTable") : QStringLiteral("DataEntryTable");
        QString order = name;
        if (SameText(SubSortCol, ExpenseFirstSetting()))
            order = QStringLiteral("MAX(") + where.ColumnName(ReportColumn::Type) + QStringLiteral(") DESC, ") + name;
        const ReportStatement statement =
            where.Statement(QStringLiteral("SELECT ") + name + QStringLiteral(" AS SubSortID FROM ") + table,
                            QStringLiteral(" GROUP BY ") + name + QStringLiteral(" ORDER BY ") + order);

        OBDataBase& db = DataFile(place);
        const auto records = QMDQuery::selectRows(&db, place, statement.sql, statement.values);
        if (!records)
            Fail(place);
        const int id = records->ColumnIndex(QStringLiteral("SubSortID"));
        for (; id >= 0 && !records->AtEnd(); records->MoveNext()) {
            if (!records->IsNull(id))
                subSortIds.append(static_cast<int>(records->Int(id)));
        }
    });
}

void ReportControl::LoadSetSubtotals(const ReportCriteria& where, ReportSubTotals* totals)
{
    Trail("ReportControl.LoadSetSubtotals", [&] {
        if (totals)
            LoadSums(where, *totals, QStringLiteral("ReportControl.LoadSetSubtotals"));
    });
}

bool ReportControl::LeavesAppliedOut() const
{
    return LeavesAppliedOut(QStringLiteral("ReportControl.LeavesAppliedOut"));
}

bool ReportControl::LeavesAppliedOut(const QString& place) const
{
    if (!IncludeRetainers)
        return false;
    // Without a data file there are no retainers to pay from.
    OBDataBase* db = DBOps::DataDB();
    return db && RetainersPresent(*db, place);
}

std::optional<bool> ReportControl::HoldsRetainerEntries(const ReportCriteria& where, const QString& place) const
{
    OBDataBase& db = DataFile(place);
    const FileRetainers& retainers = KnownRetainers(db, place);
    if (!retainers.ids)
        return std::nullopt;
    if (retainers.ids->isEmpty())
        return false;
    ReportCriteria among = where;
    among.AddGroupIn(ReportColumn::ID, *retainers.ids);
    const ReportStatement statement =
        among.Statement(QStringLiteral("SELECT 1 AS Held FROM DataEntryTable"), QStringLiteral(" LIMIT 1"));
    const auto records = QMDQuery::selectRows(&db, place, statement.sql, statement.values);
    if (!records)
        Fail(place);
    return !records->AtEnd();
}

bool ReportControl::ListsRowsPaidFromRetainer(const ReportData& group) const
{
    return Trail("ReportControl.ListsRowsPaidFromRetainer", [&]() -> bool {
        const QString place = QStringLiteral("ReportControl.ListsRowsPaidFromRetainer");
        if (group.Criteria.IsDailyLog() || !LeavesAppliedOut(place))
            return false;
        const ReportRows& rows = group.DataArr();
        if (std::any_of(rows.cbegin(), rows.cend(),
                        [](const ReportRow& row) { return row.Text(QStringLiteral("ATR")) == QLatin1String("1"); }))
            return true;
        if (!group.RestRows)
            return false;
        ReportCriteria paid = group.Criteria;
        paid.Add(ReportColumn::ApplyToRetainer, ReportOperator::Equal, 1);
        const ReportStatement statement =
            paid.Statement(QStringLiteral("SELECT 1 AS Paid FROM DataEntryTable"), QStringLiteral(" LIMIT 1"));
        const auto records = QMDQuery::selectRows(&DataFile(place), place, statement.sql, statement.values);
        if (!records)
            Fail(place);
        return !records->AtEnd();
    });
}

void ReportControl::LoadSums(const ReportCriteria& where, ReportSubTotals& totals, const QString& place,
                             QHash<int, qsizetype>* rowsByType, ReportKindSums* kinds)
{
    Trail("ReportControl.LoadSums", [&] {
        OBDataBase& db = DataFile(place);
        // A report that shows retainers leaves the entries paid from a
        // retainer out of its money sums while the data file holds
        // retainers, and counts their hours; an invoice leaves their hours
        // out too, so its subtotals count the rows it bills. The daily log
        // has no retainers to pay from.
        const bool leaveApplied = !where.IsDailyLog() && LeavesAppliedOut(place);
        const ReportStatement statement = ReportGroupSums::Statement(where, leaveApplied);
        // Each row is added as the engine steps to it: the sums hold no rows.
        ReportGroupSums::Pass pass(leaveApplied, ReportEntryAmounts::HoursInMinutes(), IsInvoice());
        if (kinds)
            pass.KeepKinds();
        const bool read = QMDQuery::forEachRow(&db, place, statement.sql, statement.values, [&](const QueryRow& row) {
            pass.Add(row);
            return true;
        });
        if (!read)
            Fail(place);
        ReportGroupSums::Result result = pass.Take();
        if (rowsByType)
            *rowsByType = std::move(result.rowsByType);
        if (kinds)
            *kinds = result.kindSums.value_or(ReportKindSums{});
        const ReportSubTotals& sums = result.sums;
        totals.Net = sums.Net;
        totals.Markup = sums.Markup;
        totals.Tax1 = sums.Tax1;
        totals.Tax2 = sums.Tax2;
        totals.Tax3 = sums.Tax3;
        totals.Total = sums.Total;
        totals.Writeoff = sums.Writeoff;
        totals.hours = sums.hours;
    });
}

void ReportControl::RecordSetToTotals(RecordSet& records, ReportSubTotals& totals)
{
    Trail("ReportControl.RecordSetToTotals", [&] {
        if (records.AtEnd())
            return;
        // Each amount only when the row has its column; a NULL sum is 0.
        const auto read = [&](const char* name, double& target) {
            if (const int column = records.ColumnIndex(QString::fromLatin1(name)); column >= 0)
                target = records.Double(column);
        };
        read("Net", totals.Net);
        read("Markup", totals.Markup);
        read("Tax1", totals.Tax1);
        read("Tax2", totals.Tax2);
        read("Tax3", totals.Tax3);
        read("Writeoff", totals.Writeoff);
        read("Charges", totals.Total);
    });
}
