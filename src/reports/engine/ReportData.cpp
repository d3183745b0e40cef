#include "reports/engine/ReportData.h"

#include "data/RecordSet.h"
#include "reports/engine/ReportSubTotals.h"

ReportData::ReportData(ReportControl* report) : RptCtl(report) {}

ReportData::~ReportData() = default;

void ReportData::InitializeValues(RecordSet&, const std::shared_ptr<MDArray>&, int, const QString&, bool) {}

void ReportData::Subtotals(std::shared_ptr<ReportSubTotals> totals)
{
    m_subtotals = std::move(totals);
}
