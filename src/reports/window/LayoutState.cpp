/*
 * Copies a report's page values and grid into one value and writes both back together.
 */
#include "reports/window/LayoutState.h"

#include "reports/engine/ReportControl.h"

LayoutState LayoutState::Take(const ReportControl& report)
{
    return {report.Page, report.Layout()};
}

void LayoutState::ApplyTo(ReportControl& report) const
{
    report.Page = Page;
    report.SetLayout(Layout);
}
