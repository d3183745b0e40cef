#include "invoices/Invoice.h"

#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportQueryFailure.h"
#include "reports/engine/modReport.h"

#include <algorithm>

InvoiceRecordSet::InvoiceRecordSet(std::unique_ptr<RecordSet> records, int gridNum)
    : GridNum(gridNum), rs(std::move(records))
{
}
InvoiceRecordSet::InvoiceRecordSet(InvoiceRecordSet&&) noexcept = default;
InvoiceRecordSet& InvoiceRecordSet::operator=(InvoiceRecordSet&&) noexcept = default;
InvoiceRecordSet::~InvoiceRecordSet() = default;

Invoice::Invoice(int reportID) : ReportControl(reportID) {}

Invoice::~Invoice() = default;

void Invoice::SetInvoiceTotal(int jobID, double amount)
{
    if (!InvoiceTotals)
        InvoiceTotals.emplace();
    InvoiceTotals->insert(jobID, amount);
}

ReportGroups Invoice::GenerateReport()
{
    SummaryEntryIDs.clear();
    m_retainerRowsMarked = false;
    m_taxesCarried.clear();
    ReportGroups groups = ReportControl::GenerateReport();
    if (JobIDs().isEmpty())
        return groups;
    if (IncludeRetainerActivity)
        FigureRetainerActivity();
    MarkRowsChargedToRetainer(groups);
    FindTaxesCarried(groups);
    return groups;
}

QString Invoice::BuildRowsSelectClause() const
{
    return Trail("Invoice.BuildRowsSelectClause", [&]() -> QString {
        const auto shows = [&](FieldId field) {
            return std::any_of(Layout().columns.cbegin(), Layout().columns.cend(),
                               [&](const GridColumnSpec& column) { return column.Field() == field; });
        };
        // The client and project are the group's: a row shows them only
        // through the report's joins, and a text export names categories
        // as the report does.
        if (IsExport())
            return BuildReportSelectClause();
        for (const FieldId field : {FieldId::Client, FieldId::Project, FieldId::ClientCode, FieldId::JobNumber,
                                    FieldId::Description}) {
            if (shows(field))
                return BuildReportSelectClause();
        }
        // A summary's row names a timekeeper only where its entries share
        // one, and sorts by its category's name.
        const bool category = shows(FieldId::Category) || Summarize;
        const bool timekeeper = shows(FieldId::Timekeeper) || Summarize;
        QStringList items;
        if (category)
            items << QStringLiteral("B.bc_Alias AS Category");
        if (timekeeper)
            items << QStringLiteral("U.us_Name AS Timekeeper");
        items << QStringLiteral("D.de_EntryDate AS Date") << QStringLiteral("D.de_Category")
              << QStringLiteral("D.de_BillingRate AS Rate") << QStringLiteral("D.de_Charges AS Net")
              << QStringLiteral("D.de_EntryTotal AS EntryTotal") << QStringLiteral("D.de_MarkupAmt AS MarkupPct");
        if (shows(FieldId::Notes))
            items << QStringLiteral("D.de_Note AS Note");
        items << QStringLiteral("D.de_Hours AS Hours") << QStringLiteral("D.de_Tax1 AS Tax1")
              << QStringLiteral("D.de_Tax2 AS Tax2") << QStringLiteral("D.de_Tax3 AS Tax3")
              << QStringLiteral("D.de_WriteOffAmount AS Writeoff") << QStringLiteral("D.de_JobID AS JobID")
              << QStringLiteral("D.de_Type AS Type") << QStringLiteral("D.de_ID AS EntryID")
              << QStringLiteral("D.de_InitialID AS exportID")
              << QStringLiteral("COALESCE(D.de_ApplyToRetainer, 0) AS ATR")
              // The shown amounts' markup, worked out as the rows are shown:
              // each row is read with room for it.
              << QStringLiteral("NULL AS Markup");
        QString sql = QStringLiteral("SELECT ") + items.join(QStringLiteral(", "))
                      + QStringLiteral(" FROM DataEntryTable D");
        if (category)
            sql += QStringLiteral(" LEFT JOIN BillCatTable B ON (D.de_Category = B.bc_ID)");
        if (timekeeper)
            sql += QStringLiteral(" LEFT JOIN UserTable U ON D.de_Timekeeper = U.us_ID");
        return sql;
    });
}

void Invoice::GetSummaryInvoiceIDs(const ReportCriteria& where)
{
    Trail("Invoice.GetSummaryInvoiceIDs", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return;
        const QString place = QStringLiteral("Invoice.GetSummaryInvoiceIDs");
        const ReportStatement statement = where.Statement(QStringLiteral("SELECT de_ID AS EntryID FROM DataEntryTable"));
        const auto records = QMDQuery::selectRows(db, place, statement.sql, statement.values);
        // The invoice would bill entries it could not list: the run ends.
        if (!records)
            throw ReportQueryFailure(place);
        for (; !records->AtEnd(); records->MoveNext())
            SummaryEntryIDs.append(static_cast<int>(records->Int(0)));
    });
}

bool Invoice::IsAddedLine(const ReportData& group)
{
    // The previous-balance line takes its invoice's first job id, so the
    // mark tells it apart, not the id alone.
    return group.JobID < 0 || group.InvoiceAddition;
}

namespace modReport {

std::shared_ptr<Invoice> NewInvoice()
{
    return Trail("modReport.NewInvoice", [&] {
        auto invoice = std::make_shared<Invoice>(NewReportID());
        Add(invoice);
        return invoice;
    });
}

} // namespace modReport
