#include "reports/engine/ReportControl.h"
#include "reports/engine/FieldId.h"

double ReportControl::GetReportTotal(int fieldID) const
{
    if (!ReportTotals)
        return 0;
    if (IsInvoiceReport() && fieldID == Id(FieldId::InvoiceBalance))
        return ReportTotals->Total;
    return ReportTotals->GetTotal(fieldID);
}

double ReportControl::GetTotalHours() const
{
    return GetReportTotal(ReportSubTotals::kHoursID);
}
