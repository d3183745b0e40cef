// The layout options dialog on a report window: OK, Cancel, the offset
// check and the window's command.
#include "reports/window/ReportWinTestFixture.h"

#include "reports/dialogs/ReportLayoutPrefs.h"
#include "reports/window/LineMenu.h"
#include "ui/ColorChooserRect.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Opens a report window with known layout settings, so the tests can tell what the dialog changed
// from what was there before.
class ReportLayoutPrefsTest : public ReportWinTest {
protected:
    ReportWinController& OpenLined()
    {
        AddEntries(6);
        window = Open(ReportType::MultiProject);
        // The ASSERT macros need a function that returns void, so this helper, which returns a
        // reference, has to use EXPECT.
        EXPECT_NE(window, nullptr);
        // The layout commands are there while the layout is edited.
        window->SetEditMode(true);
        ReportWinController& controller = window->Controller();
        const auto report = controller.Report();
        report->Page.ShowHeaderLine = true;
        report->Page.HeaderLineWidth = 7;
        report->Page.HeaderLineColor = Qt::red;
        report->Page.IncludeColumnLabels = true;
        report->Page.ColumnLabelTextColor = Qt::blue;
        report->Page.FirstGroupOffset = 10;
        report->Page.InterProjectOffset = 20;
        controller.RefreshReport();
        // Clears the dirty state left by the setup, so that Dirty in the tests speaks only of what
        // the dialog did.
        controller.MakeClean();
        return controller;
    }

    ReportWin* window = nullptr;
};

} // namespace

TEST_F(ReportLayoutPrefsTest, LayoutOptionsCommandChecksOffsetsAndAppliesOnOk)
{
    bool stayedOpen = false;
    // Stands in for the user while the command runs: one OK that is refused, then corrections,
    // then one that is accepted. The checks sit inside because the dialog exists only during this
    // call.
    const auto optionsDialog = [&](ReportWinController& w, QWidget* parent) {
        ReportLayoutPrefs dialog(w, parent);
        // open() returns at once, unlike exec(), so the following lines can work the controls of
        // the visible dialog.
        dialog.open();
        // A width the list lacks is offered, and selected.
        EXPECT_EQ(dialog.LineWidthPop()->Width(), 7);
        EXPECT_EQ(dialog.OffsetEF(0)->text(), QStringLiteral("10"));
        // 31 is one above the limit of 30, so the first OK must show the message, leave the dialog
        // open and leave the report at 10.
        dialog.OffsetEF(0)->setText(QStringLiteral("31"));
        dialog.OKBtn()->click();
        stayedOpen = dialog.isVisible() && dialog.result() == QDialog::Rejected;
        EXPECT_EQ(w.Report()->Page.FirstGroupOffset, 10);
        // The down arrow takes the refused 31 to 30, and the up arrow then stays at 30 because
        // that is the maximum.
        dialog.OffsetArrow(0, false)->click();
        EXPECT_EQ(dialog.OffsetEF(0)->text(), QStringLiteral("30"));
        dialog.OffsetArrow(0, true)->click();
        EXPECT_EQ(dialog.OffsetEF(0)->text(), QStringLiteral("30"));
        dialog.HeaderLineCB()->setChecked(false);
        EXPECT_FALSE(dialog.LineWidthPop()->isEnabled());
        dialog.IncludeColumnLabelsCB()->setChecked(false);
        EXPECT_FALSE(dialog.ColumnLabelColorSelector()->isEnabled());
        dialog.OKBtn()->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    };
    ReportWinController& controller = OpenLined();
    // The hook is replaced so that the real menu command opens the scripted dialog. It captures
    // locals by reference, so it must not be called after this test has returned.
    controller.LayoutEditor().TextFormat().LayoutOptionsDialog = [&](QWidget* parent) {
        optionsDialog(controller, parent);
    };
    emit controller.StateChanged();
    const auto report = controller.Report();
    window->Menus().Item(QStringLiteral("ReportLayoutOptions"))->trigger();
    // The flag starts as false, so this also fails if the command never reached the dialog.
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(Told(), QStringList{QStringLiteral("The offset to the first listing must be between 4 and 30 pixels.")});
    EXPECT_FALSE(controller.Ignore());
    EXPECT_EQ(report->Page.FirstGroupOffset, 30);
    EXPECT_FALSE(report->Page.ShowHeaderLine);
    EXPECT_EQ(report->Page.HeaderLineWidth, 7);
    EXPECT_EQ(report->Page.HeaderLineColor, QColor(Qt::red));
    EXPECT_FALSE(report->Page.IncludeColumnLabels);
    EXPECT_EQ(report->Page.ColumnLabelTextColor, QColor(Qt::blue));
    EXPECT_TRUE(controller.Dirty());
    // One Undo brings back both the header line and the offset, so everything a single OK changed
    // forms one step in the history.
    controller.Undo();
    EXPECT_TRUE(report->Page.ShowHeaderLine);
    EXPECT_EQ(report->Page.FirstGroupOffset, 10);
}

TEST_F(ReportLayoutPrefsTest, CancelAppliesNothingAndOkWithoutChangeStillMarksTheWindow)
{
    ReportWinController& controller = OpenLined();
    const auto report = controller.Report();
    {
        ReportLayoutPrefs dialog(controller);
        dialog.open();
        // 40 lies within the 10 to 50 that the offset accepts, so only Cancel can be the reason it
        // does not reach the report.
        dialog.OffsetEF(1)->setText(QStringLiteral("40"));
        // The picker is replaced by one that answers green at once; returning true stands for a
        // colour having been chosen.
        dialog.LineColorRect()->SetColorPicker([](QColor& color, const QString&, QWidget*) {
            color = Qt::green;
            return true;
        });
        dialog.LineColorRect()->ChooseColor();
        dialog.CancelBtn()->click();
    }
    EXPECT_EQ(report->Page.InterProjectOffset, 20);
    EXPECT_EQ(report->Page.HeaderLineColor, QColor(Qt::red));
    EXPECT_FALSE(controller.Dirty());

    // A new dialog starts from the report again, so the 40 typed before Cancel plays no part here.
    // Only the colour is changed, and the width of 7 must come through OK as it was.
    ReportLayoutPrefs dialog(controller);
    dialog.open();
    dialog.LineColorRect()->SetColorPicker([](QColor& color, const QString&, QWidget*) {
        color = Qt::green;
        return true;
    });
    dialog.LineColorRect()->ChooseColor();
    dialog.OKBtn()->click();
    EXPECT_EQ(report->Page.HeaderLineColor, QColor(Qt::green));
    EXPECT_EQ(report->Page.HeaderLineWidth, 7);
    EXPECT_TRUE(controller.Dirty());
}
