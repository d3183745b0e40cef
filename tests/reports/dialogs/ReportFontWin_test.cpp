// The report font dialog on a report window: Apply, OK and Cancel, and the
// window's font command.
#include "reports/window/ReportWinTestFixture.h"

#include "reports/dialogs/ReportFontWin.h"
#include "reports/window/FontPopupMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

class ReportFontWinTest : public ReportWinTest {
protected:

    // A window whose report has its column font and size and nothing else
    // of its own, and one header field with a font of its own.
    ReportWinController& OpenPlain()
    {
        AddEntries(6);
        window = Open(ReportType::MultiProject);
        EXPECT_NE(window, nullptr) << Told().join(QStringLiteral(" | ")).toStdString();
        // The layout commands are there while the layout is edited.
        window->SetEditMode(true);
        ReportWinController& controller = window->Controller();
        const auto report = controller.Report();
        report->Page.TextFont = QStringLiteral("DejaVu Sans");
        report->Page.FontSize = 12;
        report->Page.ColumnTextLeading = 0;
        report->Page.FieldFont.clear();
        report->Page.FieldSize = 0;
        report->Page.TitleFont.clear();
        report->Page.TitleSize = 0;
        FieldSpec& field = report->Layout().AddField(FieldIdOf(101));
        field.SetSection(LayoutSection::Header);
        field.font = QStringLiteral("Courier");
        field.size = 15;
        controller.RefreshReport();
        controller.MakeClean();
        return controller;
    }

    static void Choose(QComboBox* pop, int size) { pop->setCurrentIndex(pop->findData(size)); }

    ReportWin* window = nullptr;
};

} // namespace

TEST_F(ReportFontWinTest, ApplyChangesTheReportAtOnceAndCancelPutsBackItsOwnValues)
{
    ReportWinController& controller = OpenPlain();
    const auto report = controller.Report();
    ReportFontWin dialog(controller);
    dialog.open();
    EXPECT_EQ(dialog.LeadingST()->text(), QStringLiteral("14"));
    EXPECT_EQ(dialog.TitleSizePop()->currentData().toInt(), 18);
    EXPECT_FALSE(dialog.OKBtn()->isEnabled());

    Choose(dialog.ColumnSizePop(), 14);
    EXPECT_TRUE(dialog.OKBtn()->isEnabled());
    dialog.ApplyBtn()->click();
    EXPECT_EQ(report->Page.FontSize, 14);
    EXPECT_EQ(report->Page.ColumnTextLeading, 14);
    EXPECT_TRUE(controller.Dirty());

    dialog.Tabs()->setCurrentIndex(1);
    Choose(dialog.TitleSizePop(), 30);
    dialog.OverrideCB()->setChecked(true);
    dialog.ApplyBtn()->click();
    EXPECT_EQ(report->Page.TitleSize, 30);
    EXPECT_EQ(report->Page.FieldFont, QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(report->Layout().Field(FieldIdOf(101))->font.isEmpty());

    dialog.CancelBtn()->click();
    EXPECT_FALSE(dialog.Result());
    EXPECT_EQ(report->Page.FontSize, 12);
    EXPECT_EQ(report->Page.ColumnTextLeading, 0);
    EXPECT_TRUE(report->Page.FieldFont.isEmpty());
    EXPECT_EQ(report->Page.FieldSize, 0);
    EXPECT_TRUE(report->Page.TitleFont.isEmpty());
    EXPECT_EQ(report->Page.TitleSize, 0);
    EXPECT_EQ(report->Layout().Field(FieldIdOf(101))->font, QStringLiteral("Courier"));
    EXPECT_EQ(report->Layout().Field(FieldIdOf(101))->size.Number(), 15);
}

TEST_F(ReportFontWinTest, CancelWithoutApplyLeavesTheReportAlone)
{
    ReportWinController& controller = OpenPlain();
    const auto report = controller.Report();
    ReportFontWin dialog(controller);
    dialog.open();
    Choose(dialog.FieldSizePop(), 18);
    dialog.UpArrow()->click();
    dialog.CancelBtn()->click();
    EXPECT_EQ(report->Page.FieldSize, 0);
    EXPECT_EQ(report->Page.ColumnTextLeading, 0);
    EXPECT_FALSE(controller.Dirty());
}

TEST_F(ReportFontWinTest, ASizeTheListLacksIsAddedAndKept)
{
    ReportWinController& controller = OpenPlain();
    controller.Report()->Page.FontSize = 17;
    ReportFontWin dialog(controller);
    dialog.open();
    EXPECT_EQ(dialog.ColumnSizePop()->currentData().toInt(), 17);
    EXPECT_FALSE(dialog.OKBtn()->isEnabled());
    dialog.DefaultCB()->setChecked(true);
    EXPECT_FALSE(dialog.OKBtn()->isEnabled());
    dialog.DownArrow()->click();
    dialog.OKBtn()->click();
    ASSERT_TRUE(dialog.Result());
    EXPECT_EQ(dialog.Result()->Values.ColumnSize, 17);
    EXPECT_EQ(dialog.Result()->Values.Spacing, 19);
    EXPECT_TRUE(dialog.Result()->MakeDefault);
}

TEST_F(ReportFontWinTest, FontSizeCommandAppliesTheAnswerAndKeepsMakeDefaultAfterApply)
{
    // The dialog as a user drives it: a new column size applied, "Make
    // default" ticked, OK with nothing further changed.
    int runs = 0;
    const auto fontDialog = [&runs](ReportWinController& shown, QWidget* parent) {
        ++runs;
        ReportFontWin dialog(shown, parent);
        dialog.open();
        Choose(dialog.ColumnSizePop(), 16);
        dialog.ApplyBtn()->click();
        dialog.DefaultCB()->setChecked(true);
        dialog.OKBtn()->click();
        return dialog.Result();
    };
    ReportWinController& controller = OpenPlain();
    controller.LayoutEditor().TextFormat().ReportFontDialog = [&](QWidget* parent) {
        return fontDialog(controller, parent);
    };
    emit controller.StateChanged();
    const auto report = controller.Report();
    window->Menus().Item(QStringLiteral("ReportFontSize"))->trigger();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(controller.Ignore());
    EXPECT_EQ(report->Page.FontSize, 16);
    EXPECT_EQ(report->Page.TitleSize, 18);  // the size it was drawn at: only the columns grew
    ASSERT_TRUE(controller.LayoutEditor().TextFormat().DefaultFontDict());
    EXPECT_EQ(controller.LayoutEditor().TextFormat().DefaultFontDict()->FontSize, 16);
    EXPECT_EQ(controller.LayoutEditor().TextFormat().DefaultFontDict()->ColumnTextLeading, 14);
    EXPECT_TRUE(controller.Dirty());
    // Apply and OK are a step each to take back.
    controller.Undo();
    EXPECT_EQ(report->Page.FontSize, 16);
    EXPECT_EQ(report->Page.TitleSize, 0);
    controller.Undo();
    EXPECT_EQ(report->Page.FontSize, 12);
    EXPECT_EQ(report->Page.ColumnTextLeading, 0);
}

TEST_F(ReportFontWinTest, AnswersThatChangeNothingAreIgnoredUnlessForced)
{
    ReportWinController& controller = OpenPlain();
    const auto report = controller.Report();
    ReportFontAnswer answer;
    answer.Opened = ReportFontValues::Of(*report).Shown();
    answer.Values = answer.Opened;
    answer.MakeDefault = true;
    EXPECT_FALSE(controller.LayoutEditor().TextFormat().ApplyFontAnswer(answer));
    EXPECT_FALSE(controller.LayoutEditor().TextFormat().DefaultFontDict());
    EXPECT_FALSE(controller.Dirty());
    EXPECT_EQ(report->Layout().Field(FieldIdOf(101))->font, QStringLiteral("Courier"));

    answer.ForceUpdate = true;
    EXPECT_TRUE(controller.LayoutEditor().TextFormat().ApplyFontAnswer(answer));
    EXPECT_TRUE(report->Layout().Field(FieldIdOf(101))->font.isEmpty());
    EXPECT_TRUE(report->Layout().Field(FieldIdOf(101))->size.Text().isEmpty());
    EXPECT_EQ(report->Page.TitleSize, 18);
    EXPECT_TRUE(controller.Dirty());
}
