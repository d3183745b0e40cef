#include "reports/engine/ReportControl.h"

QStringList ReportControl::SetupLayout()
{
    return {};
}

void ReportControl::MakeDateReportColumnAndFieldStrings() {}
void ReportControl::MakeCategoryReportColumnAndFieldStrings() {}
void ReportControl::MakeProjectReportColumnAndFieldStrings(QStringList&) {}
void ReportControl::MakeEmployeeReportColumnAndFieldStrings(QStringList&) {}
