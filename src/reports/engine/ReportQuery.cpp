#include "reports/engine/ReportControl.h"

#include "reports/engine/ReportData.h"

QString ReportControl::BuildReportSelectClause() const
{
    return {};
}

QString ReportControl::BuildDataColumnQuery(bool) const
{
    return {};
}

QString ReportControl::MakeSumString(const QString&, bool)
{
    return {};
}

ReportCriteria ReportControl::BuildQueryWhereClause(bool) const
{
    return {};
}

ReportCriteria ReportControl::ReplaceJobIDInWhereClause(const ReportCriteria& where, int)
{
    return where;
}

std::optional<int> ReportControl::BuildDailyLogReportQuery(ReportData&) const
{
    return std::nullopt;
}
