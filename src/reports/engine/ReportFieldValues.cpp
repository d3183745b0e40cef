#include "reports/engine/ReportControl.h"

#include "reports/engine/ReportData.h"

void ReportControl::LoadFieldValues(const ReportData*) {}

QString ReportControl::GetSpecialFooterFieldText(int) const
{
    return {};
}

QString ReportControl::InvoiceDueDateMessage(const QDate&, bool)
{
    return {};
}
