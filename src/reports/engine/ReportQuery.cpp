// The report's SQL: the select clause with its joins and named result
// columns, the option conditions, and the daily-log statement.

#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportConstants.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/EntryType.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportEntryAmounts.h"
#include "reports/engine/ReportSubTotals.h"

#include <QStringList>
#include <array>

using ReportConstants::kInvoiceCategory;

namespace {

// A project's columns come from ProjectTable (P), or, for an archived
// project, from ArchiveTable (A), which is joined only where P has no row;
// archived projects keep their ids, so one of the two rows is the project.
struct ProjectColumn {
    const char* column;
    const char* alias;
};
constexpr std::array<ProjectColumn, 6> kProjectNameColumns{{
    {"Name", "ProjName"},
    {"JobNum", "JobNum"},
    {"Estimate", "Estimate"},
    {"CustomData", "Custom"},
    {"PONum", "POnum"},
    {"Description", "Description"},
}};

QString projectColumn(const ProjectColumn& item)
{
    return QStringLiteral("COALESCE(P.pr_%1, A.ar_%1) AS %2")
        .arg(QLatin1StringView(item.column), QLatin1StringView(item.alias));
}

// The joins of the project (active or archived) and its client, on the
// entry column that holds the project id.
QString projectJoins(const QString& jobColumn)
{
    return QStringLiteral(" LEFT JOIN ProjectTable P ON %1 = P.pr_ID "
                          " LEFT JOIN ArchiveTable A ON (P.pr_ID IS NULL AND %1 = A.ar_ID) "
                          " LEFT JOIN ClientTable C ON (C.cl_id = COALESCE(P.pr_client, A.ar_Client)) ")
        .arg(jobColumn);
}

// The stored columns as they are: the amounts a report shows and every sum
// of them are worked out from these (ReportEntryAmounts), never rounded or
// summed here.
QString dataColumns(bool dailyLog)
{
    const QString d = dailyLog ? QStringLiteral("D.dle_") : QStringLiteral("D.de_");
    QStringList items;
    items << d + QStringLiteral("EntryDate AS Date");
    items << d + QStringLiteral("Category");
    if (dailyLog)
        items << d + QStringLiteral("Timekeeper");
    for (const char* column : {"BillingRate AS Rate", "Charges AS Net", "EntryTotal AS EntryTotal",
                               "MarkupAmt AS MarkupPct", "Note AS Note", "Hours AS Hours", "Tax1 AS Tax1",
                               "Tax2 AS Tax2", "Tax3 AS Tax3", "WriteOffAmount AS Writeoff", "JobID AS JobID"})
        items << d + QLatin1StringView(column);
    items << QStringLiteral("C.cl_Name AS ClientName");
    items << QStringLiteral("C.cl_Code AS ClientCode");
    for (const auto& column : kProjectNameColumns)
        items << projectColumn(column);
    items << d + QStringLiteral("Type AS Type");
    items << d + QStringLiteral("ID AS EntryID");
    if (!dailyLog) {
        items << d + QStringLiteral("InitialID AS exportID");
        items << QStringLiteral("COALESCE(") + d + QStringLiteral("ApplyToRetainer, 0) AS ATR");
    }
    return items.join(QStringLiteral(", "));
}

// A report's select clause with its joins, over the entries or the daily
// log, showing each category's name or its report alias.
QString selectClause(bool dailyLog, bool categoryName)
{
    const QString table = dailyLog ? QStringLiteral("DLEntriesTable") : QStringLiteral("DataEntryTable");
    const QString d = dailyLog ? QStringLiteral("D.dle_") : QStringLiteral("D.de_");
    QString sql = QStringLiteral("SELECT  B");
    sql += categoryName ? QStringLiteral(".bc_Name AS Category, ") : QStringLiteral(".bc_Alias AS Category, ");
    sql += QStringLiteral("UserTable.us_Name AS Timekeeper,");
    sql += dataColumns(dailyLog);
    sql += QStringLiteral(" FROM ") + table + QStringLiteral(" D ");
    sql += QStringLiteral(" LEFT JOIN BillCatTable B ON (") + d + QStringLiteral("Category = B.bc_ID) ");
    sql += projectJoins(d + QStringLiteral("JobID"));
    sql += QStringLiteral(" LEFT JOIN UserTable ON ") + d + QStringLiteral("Timekeeper = UserTable.us_ID");
    return sql;
}

} // namespace

QString ReportControl::BuildReportSelectClause() const
{
    return Trail("ReportControl.BuildReportSelectClause", [&]() -> QString {
        // A text export in the merge format shows the category's name; every
        // other report its report alias. The four texts are made once: every
        // group of a report asks for its own.
        const bool categoryName = m_exportRun && Prefs::BoolPrefs(Prefs::kReportMergeExport);
        static const std::array<QString, 4> kSelects{selectClause(false, false), selectClause(false, true),
                                                     selectClause(true, false), selectClause(true, true)};
        return kSelects.at((m_dlQuery ? 2 : 0) + (categoryName ? 1 : 0));
    });
}

QString ReportControl::BuildDataColumnQuery() const
{
    return Trail("ReportControl.BuildDataColumnQuery", [&]() -> QString { return dataColumns(m_dlQuery); });
}

ReportCriteria ReportControl::BuildQueryWhereClause(bool retainerActivity) const
{
    return Trail("ReportControl.BuildQueryWhereClause", [&]() -> ReportCriteria {
        ReportCriteria where(m_dlQuery ? ReportCriteria::Entries::DailyLog : ReportCriteria::Entries::Time);
        // Date reports select one day per group and the daily log reads its
        // whole table, so only the other reports take the date range here.
        if (!GroupsByEntryDate(RType) && !m_dlQuery) {
            where.Add(ReportColumn::EntryDate, ReportOperator::AtLeast, FirstDate);
            where.Add(ReportColumn::EntryDate, ReportOperator::AtMost, LastDate);
        }
        if (!IncludeMarked)
            where.Add(ReportColumn::HasMark, ReportOperator::Equal, 0);
        if (!IncludeUnmarked)
            where.Add(ReportColumn::HasMark, ReportOperator::NotEqual, 0);
        if (!IncludeExpenses)
            where.Add(ReportColumn::Type, ReportOperator::NotEqual, EntryType::Expense);
        if (!IncludeTime)
            where.Add(ReportColumn::Type, ReportOperator::NotEqual, EntryType::Activity);
        // An invoice takes only entries never invoiced, whatever its options
        // say; a date or number never written is NULL, which counts as none.
        // The daily-log table has no invoice columns: its entries are never
        // invoiced.
        if (!m_dlQuery) {
            if (IsInvoice()) {
                where.Add(ReportColumn::InvoiceDate, ReportOperator::IsNullOrEqual, 0);
                where.Add(ReportColumn::InvoiceNumber, ReportOperator::IsNullOrEqual, 0);
            } else {
                if (!IncludeInvoicedEntries)
                    where.Add(ReportColumn::InvoiceDate, ReportOperator::IsNullOrEqual, 0);
                if (!IncludeInvoices)
                    where.Add(ReportColumn::Category, ReportOperator::NotEqual, kInvoiceCategory);
            }
        }
        // The retainer-activity total sums the charges billed against
        // retainers: never the retainer entries themselves, always the
        // entries charged to a retainer.
        if (!IncludeRetainers || retainerActivity)
            where.Add(ReportColumn::Type, ReportOperator::NotEqual, EntryType::Retainer);
        if (!IncludeAppliedToRetainer && !retainerActivity)
            where.Add(ReportColumn::ApplyToRetainer, ReportOperator::Equal, 0);
        return where;
    });
}

ReportCriteria ReportControl::ReplaceJobIDInWhereClause(const ReportCriteria& where, int jobID)
{
    return Trail("ReportControl.ReplaceJobIDInWhereClause", [&]() -> ReportCriteria {
        ReportCriteria result = where;
        result.ReplaceJobID(jobID);
        return result;
    });
}

ReportGroupLoad ReportControl::BuildDailyLogReportQuery(ReportData& data) const
{
    return Trail("ReportControl.BuildDailyLogReportQuery", [&]() -> ReportGroupLoad {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return {true, 0};
        // The whole daily-log table: an entry whose category, timekeeper,
        // project or client row is missing still shows, with that cell empty.
        QStringList columns{
            QStringLiteral("B.bc_Alias AS Category"),
            QStringLiteral("U.us_Name AS Timekeeper"),
            QStringLiteral("D.dle_EntryDate AS Date"),
            QStringLiteral("D.dle_BillingRate AS Rate"),
            QStringLiteral("D.dle_Charges AS Net"),
            QStringLiteral("D.dle_EntryTotal AS EntryTotal"),
            QStringLiteral("D.dle_MarkupAmt AS MarkupPct"),
            QStringLiteral("D.dle_Note AS Note"),
            QStringLiteral("D.dle_Hours AS Hours"),
            QStringLiteral("D.dle_Tax1 AS Tax1"),
            QStringLiteral("D.dle_Tax2 AS Tax2"),
            QStringLiteral("D.dle_Tax3 AS Tax3"),
            QStringLiteral("D.dle_WriteOffAmount AS Writeoff"),
            QStringLiteral("C.cl_Name AS ClientName"),
            QStringLiteral("C.cl_Code AS ClientCode"),
        };
        for (const auto& column : kProjectNameColumns)
            columns << projectColumn(column);
        columns << QStringLiteral("D.dle_Type AS Type") << QStringLiteral("D.dle_ID AS EntryID");
        const QString sql = QStringLiteral("SELECT  ") + columns.join(QStringLiteral(", ")) +
                            QStringLiteral("  FROM DLEntriesTable D ") + projectJoins(QStringLiteral("D.dle_JobID")) +
                            QStringLiteral(" LEFT JOIN BillCatTable B ON (B.bc_id = D.dle_Category)") +
                            QStringLiteral(" LEFT JOIN UserTable U ON (U.us_ID = D.dle_Timekeeper)");
        auto records = QMDQuery::selectRows(db, "ReportControl.BuildDailyLogReportQuery", sql);
        if (!records)
            return {true, 0};
        if (records->RecordCount() == 0)
            return {false, 0};
        data.Subtotals(std::make_shared<ReportSubTotals>());
        const std::unique_ptr<RecordSet> shown = ReportEntryAmounts::Shown(std::move(*records), false);
        data.InitializeValues(*shown, m_layout, RType, QString(), false);
        return {false, shown->RecordCount()};
    });
}
