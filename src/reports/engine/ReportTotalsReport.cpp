#include "reports/engine/ReportControl.h"

#include "reports/engine/ReportData.h"

void ReportControl::ConsolidateDataForTotalsReport(ReportGroups&) {}
