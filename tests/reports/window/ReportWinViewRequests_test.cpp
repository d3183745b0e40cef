// What the report window's logic asks of its window, seen on a recording
// stand-in: the shown preview and title of a new report, the turn to the
// editable page and back, and the modified mark following the layout's
// history.
#include "reports/window/ReportWinStandInFixture.h"

#include <QFile>
#include <gtest/gtest.h>

// Opens a multi-project report on a recording view, drives its controller and compares what the
// view was asked for with the controller's own state. The record keeps earlier requests in lists,
// so a list's last element is what the window shows now and its size tells how often it was asked.
// Each test adds its entries before opening, because the first preview is rendered during the
// opening.
TEST_F(ReportWinStandInTest, ANewReportIsShownWithItsPreviewOnPageOneUnderItsTitle)
{
    AddEntries(6);
    RecordingReportWindows::Shown& shown = OpenStandIn(ReportType::MultiProject);
    const RecordingReportWinView& view = *shown.view;
    ReportWinController& controller = *shown.controller;
    EXPECT_TRUE(view.shown);
    EXPECT_TRUE(view.previewShown);
    EXPECT_TRUE(view.editLayoutEnabled);
    ASSERT_EQ(view.previews.size(), 1);
    EXPECT_EQ(view.previews.first(), controller.Output().PDFPreviewFile());
    EXPECT_EQ(view.previewPage, 1);
    EXPECT_EQ(view.previewPages, controller.Output().PDFPageCount());
    ASSERT_FALSE(view.titles.isEmpty());
    EXPECT_EQ(view.titles.last(), controller.WindowTitleShown());
    EXPECT_FALSE(view.pending);
    EXPECT_EQ(view.closeRequests, 0);
}

TEST_F(ReportWinStandInTest, EditingDropsThePreviewAndLeavingItRendersANewOne)
{
    AddEntries(6);
    RecordingReportWindows::Shown& shown = OpenStandIn(ReportType::MultiProject);
    const RecordingReportWinView& view = *shown.view;
    ReportWinController& controller = *shown.controller;
    // The path is copied while the preview exists; once editing starts the controller's own path
    // is empty and could no longer name the file to look for.
    const QString first = controller.Output().PDFPreviewFile();

    Edit(controller, true);
    EXPECT_FALSE(view.previewShown);
    EXPECT_TRUE(view.calls.contains(QStringLiteral("ReleasePreview")));
    EXPECT_TRUE(controller.Output().PDFPreviewFile().isEmpty());
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_EQ(view.previews.size(), 1) << "no preview is rendered for the editable page";

    Edit(controller, false);
    EXPECT_TRUE(view.previewShown);
    ASSERT_EQ(view.previews.size(), 2);
    EXPECT_EQ(view.previews.last(), controller.Output().PDFPreviewFile());
    EXPECT_TRUE(QFile::exists(view.previews.last()));
}

TEST_F(ReportWinStandInTest, TheModifiedMarkFollowsTheLayoutsHistory)
{
    AddEntries(6);
    RecordingReportWindows::Shown& shown = OpenStandIn(ReportType::MultiProject);
    const RecordingReportWinView& view = *shown.view;
    ReportWinController& controller = *shown.controller;
    Edit(controller, true);
    // A clean start is required here, so that the marks read below come from the changes made in
    // this test.
    ASSERT_FALSE(controller.Dirty());

    const auto report = controller.Report();
    report->Page.ShowLabels = !report->Page.ShowLabels;
    controller.RecordLayoutChange();
    ASSERT_FALSE(view.modifiedMarks.isEmpty());
    EXPECT_TRUE(view.modifiedMarks.last());

    controller.Undo();
    EXPECT_FALSE(view.modifiedMarks.last()) << "back at the saved point";

    // After the undo the flag has its saved value again, so one more flip makes a real difference.
    // MakeClean then clears the mark without taking the change back: it moves the saved point to
    // the present layout, where Undo moved the layout to the saved point.
    report->Page.ShowLabels = !report->Page.ShowLabels;
    controller.RecordLayoutChange();
    EXPECT_TRUE(view.modifiedMarks.last());
    controller.MakeClean();
    EXPECT_FALSE(view.modifiedMarks.last());
}
