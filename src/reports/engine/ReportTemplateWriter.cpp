#include "reports/engine/ReportControl.h"

bool ReportControl::SaveReportTemplate(const QString&, QString*)
{
    return false;
}
