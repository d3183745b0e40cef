#include "reports/engine/ReportControl.h"

#include "data/RecordSet.h"
#include "reports/engine/ReportData.h"

void ReportControl::SubtotalSetup(QList<int>&, const QString&, const QList<int>&, const QString&,
                                  const ReportCriteria&)
{
}

void ReportControl::LoadSetSubtotals(const ReportCriteria&, ReportSubTotals*) {}

void ReportControl::RecordSetToTotals(RecordSet&, ReportSubTotals&) {}
