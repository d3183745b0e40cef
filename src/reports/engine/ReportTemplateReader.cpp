#include "reports/engine/ReportControl.h"

bool ReportControl::ReadReportTemplateFile()
{
    return false;
}
