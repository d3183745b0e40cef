#pragma once

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportPresenter.h"

#include <vector>

// Stands in for the report windows: records the reports shown and exported
// and the export format in force at each export.
class RecordingPresenter : public ReportPresenter {
public:
    int NewReportWin(int id) override
    {
        shown.push_back(id);
        return 0;
    }
    void BuildReport(int, const ReportGroups&, bool, bool) override {}
    void ExportReport(ReportControl& report) override
    {
        exported.push_back(report.ReportID);
        formatAtExport = Prefs::BytePrefs(Prefs::kReportExportFormat);
    }
    std::vector<int> shown;
    std::vector<int> exported;
    int formatAtExport = -1;
};
