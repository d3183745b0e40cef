// The layout editor's text format built alone on a stand-in window: the
// font dialog set on the instance and what its answer does.
#include "reports/window/FakeLayoutEditorHost.h"

#include "reports/window/LayoutSelection.h"
#include "reports/window/LayoutTextFormat.h"
#include "reports/window/ReportFontValues.h"

#include <optional>

// The dialog runs with the prompts flag up, after the view went back to the
// start; a changed answer is stored, kept as the default when asked, and
// is one change and one rebuild; an answer equal to what the dialog opened
// with changes nothing; with no dialog the command does nothing.
TEST_F(LayoutPartTest, TheTextFormatAppliesTheFontDialogsAnswerOnce)
{
    LayoutSelection selection(host);
    LayoutTextFormat format(host, selection);
    ReportControl& report = *host.report;

    format.SetReportFontSize();
    EXPECT_EQ(host.refreshes, 0);

    const ReportFontValues opened = ReportFontValues::Of(report);
    std::optional<ReportFontAnswer> answer = ReportFontAnswer{};
    answer->Opened = opened;
    answer->Values = opened;
    answer->Values.ColumnSize = 14;
    answer->Values.TitleSize = 22;
    answer->MakeDefault = true;
    bool raised = false;
    format.ReportFontDialog = [&](QWidget*) {
        raised = host.prompts;
        return answer;
    };
    format.SetReportFontSize();
    EXPECT_TRUE(raised);
    EXPECT_FALSE(host.prompts);
    EXPECT_TRUE(host.told.contains(QStringLiteral("ScrollToZero")));
    EXPECT_EQ(report.Page.FontSize, 14);
    EXPECT_EQ(report.Page.TitleSize, 22);
    ASSERT_TRUE(format.DefaultFontDict());
    EXPECT_EQ(format.DefaultFontDict()->FontSize, 14);
    EXPECT_EQ(host.changes, 1);
    EXPECT_EQ(host.refreshes, 1);

    answer->Opened = answer->Values;
    answer->MakeDefault = false;
    format.SetReportFontSize();
    EXPECT_FALSE(format.ApplyFontAnswer(*answer));
    EXPECT_EQ(host.changes, 1);
    EXPECT_EQ(host.refreshes, 1);
}
