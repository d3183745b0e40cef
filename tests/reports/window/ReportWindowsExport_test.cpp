// The window layer's presenter hands an export to the report's file writer.

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/window/ReportWindows.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

TEST(ReportWindowsExport, ThePresenterWritesTheReportsExport)
{
    ScriptedPrompter::Scope prompter;
    Prefs::BytePrefs(Prefs::kReportExportFormat) = 0;
    // A billing category report has no groups to export: the writer says so.
    ReportControl report(1);
    report.RType = ReportType::Category;
    ReportWindows::MakePresenter()->ExportReport(report);
    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("Reports of this kind cannot be exported as text.")});
}
