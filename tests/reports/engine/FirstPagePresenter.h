#pragma once

#include "reports/engine/ReportPresenter.h"

// A window that shows its first page at once: a run made for it gathers the
// rest of its groups, and sums its long ones, behind that page.
class FirstPagePresenter final : public ReportPresenter {
public:
    int NewReportWin(int) override { return 17; }
    void BuildReport(int, const ReportGroups&, bool, bool) override {}
    void ExportReport(ReportControl&) override {}
};
