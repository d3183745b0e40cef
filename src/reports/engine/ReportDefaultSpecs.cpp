#include "reports/engine/ReportControl.h"

void ReportControl::BuildDefaultDateReportSpecs() {}
void ReportControl::BuildDefaultProjReportSpecs() {}
void ReportControl::BuildDefaultCatReportSpecs() {}
void ReportControl::BuildDefaultEmployeeReportSpecs() {}
