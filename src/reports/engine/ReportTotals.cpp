#include "reports/engine/ReportControl.h"

namespace {
// The field id of the invoice list's balance column.
constexpr int kBalanceID = 75;
} // namespace

double ReportControl::GetReportTotal(int fieldID) const
{
    if (!ReportTotals)
        return 0;
    if (IsInvoiceReport() && fieldID == kBalanceID)
        return ReportTotals->Total;
    return ReportTotals->GetTotal(fieldID);
}

double ReportControl::GetTotalHours() const
{
    return GetReportTotal(ReportSubTotals::kHoursID);
}
