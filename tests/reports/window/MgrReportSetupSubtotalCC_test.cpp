#include "core/Prefs.h"
#include "reports/window/MgrReportSetupSubtotalCC.h"
#include "support/ScriptedPrompter.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Clicks on the box's square, which always takes the click.
void clickBox(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

class SubtotalPanelTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::ResetArrays(); }

    ScriptedPrompter::Scope prompter;
};

} // namespace

TEST_F(SubtotalPanelTest, TheBoxOpensOnThePreferenceAndEveryClickStoresIt)
{
    for (bool stored : {false, true}) {
        Prefs::BoolPrefs(MgrReportSetupSubtotalCC::kPageBreakPref) = stored;
        MgrReportSetupSubtotalCC panel;
        panel.show();
        EXPECT_EQ(panel.PageBreakChk()->isChecked(), stored);
        EXPECT_EQ(panel.PageBreakChk()->text(), QStringLiteral("Break after subtotals"));
        EXPECT_EQ(panel.PageBreakChk()->toolTip(), QStringLiteral("Add page breaks after subtotal sections"));
        EXPECT_EQ(panel.PageBreakSetting(), stored);

        clickBox(panel.PageBreakChk());
        EXPECT_EQ(Prefs::BoolPrefs(MgrReportSetupSubtotalCC::kPageBreakPref), !stored);
        clickBox(panel.PageBreakChk());
        EXPECT_EQ(Prefs::BoolPrefs(MgrReportSetupSubtotalCC::kPageBreakPref), stored);

        // Set by the dialog (a QuickReport's setting): the preference stays.
        panel.SetPageBreakCheck(!stored);
        EXPECT_EQ(panel.PageBreakChk()->isChecked(), !stored);
        EXPECT_EQ(Prefs::BoolPrefs(MgrReportSetupSubtotalCC::kPageBreakPref), stored);
    }
}

TEST_F(SubtotalPanelTest, PageBreaksOnlyFromAnEnabledCheckedBox)
{
    const struct {
        bool enabled;
        bool checked;
        bool setting;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    MgrReportSetupSubtotalCC panel;
    for (const auto& c : cases) {
        panel.EnablePageBreak(c.enabled);
        panel.SetPageBreakCheck(c.checked);
        EXPECT_EQ(panel.PageBreakSetting(), c.setting) << c.enabled << c.checked;
        EXPECT_EQ(panel.PageBreakChk()->isChecked(), c.checked);
    }
}

TEST_F(SubtotalPanelTest, TheButtonTakesItsCaptionAndHandsPressesToWhoeverListens)
{
    MgrReportSetupSubtotalCC panel;
    panel.show();
    EXPECT_TRUE(panel.SubsetSelectBtn()->text().isEmpty());
    EXPECT_FALSE(panel.SubsetSelectBtn()->isVisible());
    panel.SetBtnCaption(QStringLiteral("Choose Billing Categories"));
    EXPECT_EQ(panel.SubsetSelectBtn()->text(), QStringLiteral("Choose Billing Categories"));
    EXPECT_TRUE(panel.SubsetSelectBtn()->isVisible());

    // Unconnected (a window that is not the report setup): nothing happens.
    QTest::mouseClick(panel.SubsetSelectBtn(), Qt::LeftButton);
    EXPECT_TRUE(prompter->Log().empty());

    QSignalSpy presses(&panel, &MgrReportSetupSubtotalCC::SubsetSelect);
    QTest::mouseClick(panel.SubsetSelectBtn(), Qt::LeftButton);
    EXPECT_EQ(presses.count(), 1);
    panel.EnableSubSelectBtn(false);
    panel.SetBtnCaption({});
    // With nothing to choose the button is not shown blank.
    EXPECT_FALSE(panel.SubsetSelectBtn()->isVisible());
    QTest::mouseClick(panel.SubsetSelectBtn(), Qt::LeftButton);
    EXPECT_EQ(presses.count(), 1);
    panel.EnableSubSelectBtn(true);
    panel.SetBtnCaption(QStringLiteral("Choose Timekeepers"));
    EXPECT_TRUE(panel.SubsetSelectBtn()->isVisible());
    QTest::mouseClick(panel.SubsetSelectBtn(), Qt::LeftButton);
    EXPECT_EQ(presses.count(), 2);
}
