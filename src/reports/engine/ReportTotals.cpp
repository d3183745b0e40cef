/*
 * Reads report-wide sums by field id, giving 0 while ReportTotals is null.
 */
#include "reports/engine/ReportControl.h"
#include "reports/engine/FieldId.h"

double ReportControl::GetReportTotal(FieldId field) const
{
    if (!ReportTotals)
        return 0;
    // An invoice's balance is the Total member, not a GetTotal lookup.
    if (IsInvoiceReport() && field == FieldId::InvoiceBalance)
        return ReportTotals->Total;
    return ReportTotals->GetTotal(field);
}

double ReportControl::GetTotalHours() const
{
    return GetReportTotal(ReportSubTotals::kHoursID);
}
