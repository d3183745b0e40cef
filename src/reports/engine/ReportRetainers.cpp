#include "reports/engine/ReportControl.h"

#include "reports/engine/ReportData.h"

void ReportControl::SeparateRetainers(ReportGroups&, const QString&, const ReportCriteria&) {}

void ReportControl::GetRetainerActivityTotal() {}

void ReportControl::GetRetainerTotal() {}
