// What an invoice asks of its report window while it is made and while lines
// are added to it or taken off.

#include "reports/window/ReportWinController.h"

#include "core/Trail.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportSubTotals.h"
#include "reports/window/LayoutHistory.h"

void ReportWinController::MarkLayoutChanged()
{
    Trail("ReportWin.MarkLayoutChanged", [&] { m_history->MarkChanged(); });
}

void ReportWinController::RefreshReportTotalFields()
{
    Trail("ReportWin.RefreshReportTotalFields", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (report && report->ReportTotals)
            RefreshTotalFields(*report->ReportTotals);
    });
}
