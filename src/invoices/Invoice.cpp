#include "invoices/Invoice.h"

#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportQueryFailure.h"
#include "reports/engine/modReport.h"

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
    FindTaxesCarried();
    return groups;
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
