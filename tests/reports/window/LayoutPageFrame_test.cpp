// The layout editor's page frame driven through the page view: header and
// footer boundaries, tab stops and column widths, wrapping, guides and
// scrolling.
#include "reports/window/ReportWinTestFixture.h"
#include "reports/window/FakeLayoutEditorHost.h"
#include "reports/window/LayoutContent.h"
#include "reports/window/LayoutOverlays.h"
#include "reports/window/LayoutPageFrame.h"
#include "reports/window/LayoutPageWriteBack.h"
#include "reports/window/LayoutSelection.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Prompter.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportGrid.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/engine/modReport.h"
#include "reports/window/ReportGuide.h"
#include "reports/window/ReportPageBuild.h"
#include "reports/window/ReportWin.h"
#include "reports/window/ReportWinController.h"
#include "reports/window/ReportWindows.h"
#include "reports/window/SectionBoundary.h"
#include "reports/window/SnapGridLayer.h"
#include "reports/window/items/LabelText.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/TabMover.h"
#include "reports/window/items/TextColumn.h"
#include "reports/window/items/TextRect.h"
#include "ui/HCMenu.h"

#include <QApplication>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

class ReportWinFrameTest : public ReportWinTest {
protected:
    ReportWinFrameTest()
    {
        Prefs::BoolPrefs(Prefs::kSnapToGrid) = false;
        Prefs::BoolPrefs(Prefs::kShowGuidelines) = false;
        Prefs::ShortPrefs(Prefs::kGuideLineLeft) = 0;
        Prefs::ShortPrefs(Prefs::kGuideLineTop) = 0;
    }

    // A report of entries on several days, its window in layout editing.
    ReportWin* OpenEditing()
    {
        for (int i = 0; i < 6; ++i)
            Add({.project = i % 2 ? Beta : Alpha, .category = i % 3 ? Research : Copies, .type = i % 3 ? 0 : 1,
                 .day = kDay + i, .hours = double(1 + i % 4), .net = 10.0 * (1 + i)});
        ReportWin* window = Open(ReportType::MultiProject);
        if (!window)
            return nullptr;
        window->resize(900, 1000);
        window->SetEditMode(true);
        QApplication::processEvents();
        return window;
    }

    // A mouse event at a page point on the page view.
    static void Mouse(ReportWin& window, QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        QGraphicsView& view = window.PageView();
        const QPoint local = view.mapFromScene(at);
        QMouseEvent event(type, local, view.viewport()->mapToGlobal(local),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    }
    static void Drag(ReportWin& window, QPointF from, QPointF to)
    {
        Mouse(window, QEvent::MouseButtonPress, from, Qt::LeftButton);
        Mouse(window, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        Mouse(window, QEvent::MouseMove, to, Qt::LeftButton);
        Mouse(window, QEvent::MouseButtonRelease, to, Qt::NoButton);
    }


};

QList<int> widthsOf(const ReportControl& report)
{
    QList<int> widths;
    for (const GridColumnSpec& column : report.Layout().columns)
        widths.append(static_cast<int>(column.width.Number()));
    return widths;
}

} // namespace

TEST_F(ReportWinFrameTest, BoundaryDragsStoreHeightsInsideThePage)
{
    ReportWin* window = OpenEditing();
    ASSERT_NE(window, nullptr);
    ReportWinController& c = window->Controller();
    const auto report = c.Report();
    ReportPage& page = c.Page();
    ASSERT_NE(c.LayoutEditor().Frame().HeaderBoundary(), nullptr);
    EXPECT_TRUE(c.LayoutEditor().Frame().HeaderBoundary()->isVisible());
    EXPECT_EQ(c.LayoutEditor().Frame().HeaderBoundary()->Position(), page.header.Bottom());
    EXPECT_EQ(c.LayoutEditor().Frame().FooterBoundary()->Position(), page.footer.Top);

    // The header's foot dragged down 30 points, left of every column.
    const int header = page.header.Height;
    Drag(*window, QPointF(4, header - 2), QPointF(4, header + 28));
    EXPECT_EQ(report->GetHeaderHeight(), header + 28);
    EXPECT_EQ(page.header.Height, header + 28);
    EXPECT_TRUE(c.Dirty());
    // The tab stops stand at the new foot of the header.
    ASSERT_FALSE(c.Build().ColumnTabs.isEmpty());
    const int line = report->Page.ShowHeaderLine ? report->Page.HeaderLineWidth : 0;
    EXPECT_EQ(c.Build().ColumnTabs.first()->Top(), header + 28 - TabMover::kSize - line);

    // The footer's top dragged up 40: the footer is 40 taller, the totals
    // stand 10 below its top and a footer item keeps its place in the
    // footer.
    ASSERT_TRUE(c.LayoutEditor().Selection().DropTool(QStringLiteral("TextItem"), QPointF(300, page.footer.Top + 20)));
    const int itemTop = static_cast<int>(report->Layout().Field(FieldIdOf(201))->top.Number());
    const int footer = page.footer.Height;
    const int footerTop = page.footer.Top;
    Drag(*window, QPointF(4, footerTop + 2), QPointF(4, footerTop - 40));
    EXPECT_EQ(report->GetFooterHeight(), footer + 40);
    EXPECT_EQ(page.footer.Top, footerTop - 40);
    ASSERT_FALSE(page.ReportTotals().isEmpty());
    for (TextRect* total : page.ReportTotals())
        EXPECT_EQ(total->Top(), page.footer.Top + 10);
    int footerItems = 0;
    for (TextRect* field : page.FooterFields()) {
        if (field->ID != 201)
            continue;
        ++footerItems;
        EXPECT_EQ(field->Top(), page.footer.Top + itemTop);
    }
    EXPECT_EQ(footerItems, 1);

    // Dropped off the page, the heights stay inside it.
    c.LayoutEditor().Frame().HeaderBoundary()->Press(page.header.Height - 1);
    c.LayoutEditor().Frame().HeaderBoundary()->Drag(-60);
    c.LayoutEditor().Frame().HeaderBoundary()->Drop();
    EXPECT_EQ(report->GetHeaderHeight(), 0);
    c.LayoutEditor().Frame().FooterBoundary()->Press(page.footer.Top);
    c.LayoutEditor().Frame().FooterBoundary()->Drag(-300);
    c.LayoutEditor().Frame().FooterBoundary()->Drop();
    EXPECT_EQ(report->GetFooterHeight(), 792 - page.header.Height);
    EXPECT_GE(page.body.Height, 0);
    EXPECT_EQ(page.header.Height + page.body.Height + page.footer.Height, 792);

    // Outside editing (the changes given up) no boundary shows and no drop
    // changes a height.
    prompter->AnswerSave(Prompter::kDiscard);
    window->SetEditMode(false);
    ASSERT_FALSE(c.EditMode());
    EXPECT_FALSE(c.LayoutEditor().Frame().HeaderBoundary()->isVisible());
    const int stored = report->GetHeaderHeight();
    c.LayoutEditor().Frame().HandleHeaderDrop(150);
    EXPECT_EQ(report->GetHeaderHeight(), stored);
}

TEST_F(ReportWinFrameTest, TabStopDragsSetTheColumnWidthsOfTheirOwnRows)
{
    ReportWin* window = OpenEditing();
    ASSERT_NE(window, nullptr);
    ReportWinController& c = window->Controller();
    const auto report = c.Report();
    // The second column without a heading: only the stops' own reach
    // limits how narrow it gets.
    report->Layout().columns[1].name.clear();
    for (int n = 0; n < c.Page().GetLabelCount(); ++n) {
        LabelText* label = c.Page().GetNthLabel(n);
        if (label && label->GetSection() == LayoutSection::ColumnHeading && report->Layout().columns.at(1).id.Is(label->ID))
            label->SetText(QString(), false);
    }
    QList<QPointer<TabMover>>& stops = c.Build().ColumnTabs;
    ASSERT_GE(stops.size(), 4);
    for (const QPointer<TabMover>& stop : stops)
        ASSERT_NE(stop, nullptr);
    const QList<int> before = widthsOf(*report);

    // Stop 1 dragged 20 right (its left follows the pointer): column 1 is
    // 20 wider, column 2 20 narrower.
    TabMover* stop = stops.at(1);
    const int left = stop->Left();
    Drag(*window, QPointF(left + 3, stop->Top() + 4), QPointF(left + 20, stop->Top() + 4));
    EXPECT_EQ(stop->Left(), left + 20);
    QList<int> after = widthsOf(*report);
    EXPECT_EQ(after.at(0), before.at(0) + 20);
    EXPECT_EQ(after.at(1), before.at(1) - 20);
    EXPECT_EQ(after.mid(2), before.mid(2));
    EXPECT_TRUE(c.Dirty());
    // Every grid's second column starts at the stop; its label 8 right of it.
    for (int n = 0; n <= c.Build().GetGridCount(); ++n) {
        ReportGrid* grid = c.Build().GetNthGrid(n);
        if (grid && grid->Columns().size() > 1) {
            EXPECT_EQ(grid->Columns().at(1)->Left(), left + 20);
        }
    }
    for (int n = 0; n < c.Page().GetLabelCount(); ++n) {
        LabelText* label = c.Page().GetNthLabel(n);
        if (label && label->GetSection() == LayoutSection::ColumnHeading && report->Layout().columns.at(1).id.Is(label->ID)) {
            EXPECT_EQ(label->Left(), left + 28);
        }
    }

    // Past its neighbour's reach it waits at the last allowed place.
    const int next = stops.at(2)->Left();
    c.LayoutEditor().Frame().TabMouseDown(stop);
    c.LayoutEditor().Frame().TabMouseDrag(stop, next - 10);
    EXPECT_EQ(stop->Left(), left + 20);
    c.LayoutEditor().Frame().TabMouseDrag(stop, next - 16);
    EXPECT_EQ(stop->Left(), next - 16);
    // Released with Snap to Grid on (grid 12), its stem lands on the grid.
    Prefs::BoolPrefs(Prefs::kSnapToGrid) = true;
    Prefs::BytePrefs(Prefs::kLayoutGridSize) = 12;
    c.LayoutEditor().Frame().TabMouseDrag(stop, next - 30);
    c.LayoutEditor().Frame().TabMouseUp(stop);
    EXPECT_EQ((stop->Left() + 3) % 12, 0);
    EXPECT_LE(std::abs(stop->Left() - (next - 30)), 6);
    // With Shift held it stays where it was dropped.
    c.LayoutEditor().Frame().KeyboardModifiers = [] { return Qt::KeyboardModifiers(Qt::ShiftModifier); };
    const int dropped = stop->Left() + 5;
    c.LayoutEditor().Frame().TabMouseDrag(stop, dropped);
    c.LayoutEditor().Frame().TabMouseUp(stop);
    EXPECT_EQ(stop->Left(), dropped);
    c.LayoutEditor().Frame().KeyboardModifiers = nullptr;

    // The margin stop sets the left margin and column 1 only.
    after = widthsOf(*report);
    TabMover* margin = stops.at(0);
    Prefs::BoolPrefs(Prefs::kSnapToGrid) = false;
    c.LayoutEditor().Frame().TabMouseDrag(margin, margin->Left() - 10);
    c.LayoutEditor().Frame().TabMouseUp(margin);
    EXPECT_EQ(report->Page.LeftMargin, margin->Left());
    EXPECT_EQ(report->Layout().gridLeft.Number(), margin->Left());
    EXPECT_EQ(widthsOf(*report).at(0), after.at(0) + 10);
    EXPECT_EQ(widthsOf(*report).mid(1), after.mid(1));

    // A column row without a stop keeps its width; the stop after it
    // measures from the stop before the gap.
    after = widthsOf(*report);
    const int stop1 = stops.at(1)->Left();
    stops[2] = nullptr;
    stops.at(3)->Left(stops.at(3)->Left() + 14);
    c.LayoutEditor().Frame().ResetColumnWidths();
    EXPECT_EQ(widthsOf(*report).at(1), after.at(1));
    EXPECT_EQ(widthsOf(*report).at(2), stops.at(3)->Left() - stop1);
}

TEST_F(ReportWinFrameTest, OnlyOneColumnWrapsAndASecondIsRefusedByName)
{
    ReportWin* window = OpenEditing();
    ASSERT_NE(window, nullptr);
    ReportWinController& c = window->Controller();
    const auto report = c.Report();
    ReportGrid* grid = nullptr;
    for (int n = 0; n <= c.Build().GetGridCount() && !grid; ++n)
        if (ReportGrid* g = c.Build().GetNthGrid(n); g && g->Columns().size() >= 3)
            grid = g;
    ASSERT_NE(grid, nullptr);
    for (GridColumnSpec& column : report->Layout().columns)
        column.wrap = 0;
    c.MakeClean();

    QStringList offered;
    bool choose = true;
    c.LayoutEditor().Selection().MenuChooser = [&](HCMenu& menu) -> HCMenu* {
        offered << menu.Items.front()->Text;
        menu.SelectedItem = 0;
        return choose ? &menu : nullptr;
    };
    // A contextual click on the third column, through the page.
    TextColumn* third = grid->Columns().at(2);
    QGraphicsSceneContextMenuEvent click(QEvent::GraphicsSceneContextMenu);
    click.setScenePos(third->sceneBoundingRect().center());
    QApplication::sendEvent(&c.Page().Scene(), &click);
    EXPECT_EQ(offered, QStringList{QStringLiteral("Wrap text")});
    EXPECT_TRUE(report->Layout().columns.at(2).wrap.Is(1));
    EXPECT_TRUE(third->WrapText);
    EXPECT_TRUE(c.Dirty());

    // A second column is refused with the application's name.
    c.MakeClean();
    TextColumn* first = grid->Columns().at(0);
    c.LayoutEditor().Frame().HandleColumnMouseDown(first);
    EXPECT_EQ(offered.last(), QStringLiteral("Wrap text"));
    ASSERT_FALSE(Told().isEmpty());
    EXPECT_EQ(Told().last(), QStringLiteral("You already have a wrapped column in this layout. Quillmark Manager can "
                                            "only wrap one column of text in a layout."));
    EXPECT_FALSE(report->Layout().columns.at(0).wrap.Is(1));
    EXPECT_FALSE(first->WrapText);
    EXPECT_FALSE(c.Dirty());

    // Dismissed, nothing changes; chosen, the third column unwraps.
    choose = false;
    c.LayoutEditor().Frame().HandleColumnMouseDown(third);
    EXPECT_TRUE(report->Layout().columns.at(2).wrap.Is(1));
    choose = true;
    c.LayoutEditor().Frame().HandleColumnMouseDown(third);
    EXPECT_EQ(offered.last(), QStringLiteral("Unwrap text"));
    EXPECT_TRUE(report->Layout().columns.at(2).wrap.Is(0));
    EXPECT_FALSE(third->WrapText);
}

TEST_F(ReportWinFrameTest, GuidesShowOnlyWhileEditingAndKeepTheirOwnPlaces)
{
    ReportWin* window = OpenEditing();
    ASSERT_NE(window, nullptr);
    ReportWinController& c = window->Controller();

    c.LayoutEditor().Frame().HandleShowGuidelinesSelection();
    ASSERT_NE(c.LayoutEditor().Frame().VGuide(), nullptr);
    ASSERT_NE(c.LayoutEditor().Frame().HGuide(), nullptr);
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kShowGuidelines));
    EXPECT_EQ(c.LayoutEditor().Frame().VGuide()->Position(), 20);
    EXPECT_EQ(c.LayoutEditor().Frame().HGuide()->Position(), 20);
    EXPECT_EQ(c.LayoutEditor().Frame().HGuide()->Length(), 612);
    EXPECT_EQ(c.LayoutEditor().Frame().VGuide()->Length(), 792);

    // The vertical guide dragged to 300 through the page; the horizontal
    // one stays.
    Drag(*window, QPointF(20, 400), QPointF(300, 420));
    EXPECT_EQ(c.LayoutEditor().Frame().VGuide()->Position(), 300);
    EXPECT_EQ(c.LayoutEditor().Frame().HGuide()->Position(), 20);

    // Hidden, the lines go; each remembered its own place.
    c.LayoutEditor().Frame().HandleShowGuidelinesSelection();
    EXPECT_EQ(c.LayoutEditor().Frame().VGuide(), nullptr);
    EXPECT_EQ(c.LayoutEditor().Frame().HGuide(), nullptr);
    EXPECT_FALSE(Prefs::BoolPrefs(Prefs::kShowGuidelines));
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kGuideLineLeft), 300);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kGuideLineTop), 20);
    c.LayoutEditor().Frame().HandleShowGuidelinesSelection();
    ASSERT_NE(c.LayoutEditor().Frame().VGuide(), nullptr);
    EXPECT_EQ(c.LayoutEditor().Frame().VGuide()->Position(), 300);

    // Leaving editing takes them off the page; editing again brings them
    // back where they were.
    window->SetEditMode(false);
    EXPECT_EQ(c.LayoutEditor().Frame().VGuide(), nullptr);
    window->SetEditMode(true);
    ASSERT_NE(c.LayoutEditor().Frame().VGuide(), nullptr);
    EXPECT_EQ(c.LayoutEditor().Frame().VGuide()->Position(), 300);
    // Asked for outside editing, they are hidden and stay off.
    window->SetEditMode(false);
    c.LayoutEditor().Frame().ShowGuides(true);
    EXPECT_EQ(c.LayoutEditor().Frame().VGuide(), nullptr);
    EXPECT_FALSE(Prefs::BoolPrefs(Prefs::kShowGuidelines));
    window->SetEditMode(true);
    EXPECT_EQ(c.LayoutEditor().Frame().VGuide(), nullptr);

    // Show Grid turns the grid on and off; it is drawn only while editing.
    Prefs::BoolPrefs(Prefs::kShowGrid) = false;
    Prefs::BytePrefs(Prefs::kLayoutGridSize) = 16;
    c.LayoutEditor().Frame().HandleShowGridSelection();
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kShowGrid));
    EXPECT_TRUE(c.LayoutEditor().Frame().GridShown());
    ASSERT_NE(c.LayoutEditor().Frame().GridLayer(), nullptr);
    EXPECT_EQ(c.LayoutEditor().Frame().GridLayer()->Spacing(), 16);
    EXPECT_EQ(c.LayoutEditor().Frame().GridLayer()->boundingRect(), QRectF(0, 0, 612, 792));
    // Light grey lines every 16 points, under the page's items.
    QImage picture(612, 792, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        c.LayoutEditor().Frame().GridLayer()->paint(&painter, nullptr, nullptr);
    }
    EXPECT_EQ(picture.pixelColor(16, 5), QColor(221, 221, 221));
    EXPECT_EQ(picture.pixelColor(20, 5), QColor(Qt::white));
    c.LayoutEditor().Frame().HandleShowGridSelection();
    EXPECT_FALSE(c.LayoutEditor().Frame().GridShown());
    EXPECT_EQ(c.LayoutEditor().Frame().GridLayer()->Spacing(), 0);
    Prefs::BytePrefs(Prefs::kLayoutGridSize) = 40;
    EXPECT_EQ(LayoutPageFrame::GridSize(), 12);
    // Outside editing no grid is drawn.
    Prefs::BoolPrefs(Prefs::kShowGrid) = true;
    window->SetEditMode(false);
    EXPECT_EQ(c.LayoutEditor().Frame().GridLayer()->Spacing(), 0);
    Prefs::BoolPrefs(Prefs::kShowGrid) = false;
}

TEST_F(ReportWinFrameTest, TheViewScrollsOverThePageAndItsContents)
{
    ReportWin* window = OpenEditing();
    ASSERT_NE(window, nullptr);
    ReportWinController& c = window->Controller();
    QGraphicsView view(&c.Page().Scene());
    view.resize(400, 300);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view.show();
    QApplication::processEvents();
    const QSize area = view.viewport()->size();
    const ReportPageGeometry::Scrolling scrolling = c.LayoutEditor().Frame().ScrollSetup(area.width(), area.height());
    LayoutPageFrame::ApplyScrolling(view, scrolling);
    EXPECT_EQ(view.verticalScrollBar()->maximum(), scrolling.verticalMax);
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), scrolling.horizontalMax);
    EXPECT_GE(scrolling.verticalMax, 792 - area.height());
    EXPECT_EQ(view.verticalScrollBar()->singleStep(), c.Report()->Page.FontSize);
    view.verticalScrollBar()->setValue(50);
    LayoutPageFrame::SetScrollToZero(view);
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
}

TEST_F(ReportWinFrameTest, ResetBodyCarriesTheBodyTabStopsAndLabelsWithTheHeader)
{
    ReportWin* window = OpenEditing();
    ASSERT_NE(window, nullptr);
    ReportWinController& c = window->Controller();
    const auto report = c.Report();
    ReportPage& page = c.Page();
    ReportGrid* grid = c.Build().GetNthGrid(0);
    ASSERT_NE(grid, nullptr);
    ASSERT_FALSE(grid->Columns().isEmpty());
    const int columnTop = grid->Columns().first()->Top();
    const int bodyTop = page.body.Top;

    // A header 20 taller with a header line 2 wide.
    report->Page.ShowHeaderLine = true;
    report->Page.HeaderLineWidth = 2;
    report->SetHeaderHeight(page.header.Height + 20);
    c.LayoutEditor().Frame().ResetBody();
    EXPECT_EQ(page.body.Top, bodyTop + 20);
    EXPECT_EQ(grid->Columns().first()->Top(), columnTop + 20);
    for (const QPointer<TabMover>& stop : c.Build().ColumnTabs) {
        if (stop) {
            EXPECT_EQ(stop->Top(), page.header.Height - TabMover::kSize - 2);
        }
    }
    for (int n = 0; n < page.GetLabelCount(); ++n) {
        LabelText* label = page.GetNthLabel(n);
        if (label && label->GetSection() == LayoutSection::ColumnHeading) {
            EXPECT_EQ(label->Top(), page.header.Height - label->Height() + 1 - 2);
        }
    }
    EXPECT_EQ(c.LayoutEditor().Frame().HeaderBoundary()->Position(), page.header.Bottom());
    EXPECT_EQ(c.LayoutEditor().Frame().HeaderBoundary()->LineWidth(), 2);

    // A field whose row hides its label loses it before the next render.
    // (The group caption's field gets a row of its own for this.)
    report->Layout().AddField(FieldIdOf(-1)).showLabel = 1;
    bool checked = false;
    for (int n = 0; n < page.GetFieldCount(); ++n) {
        TextRect* field = page.GetNthField(n);
        if (!field || qobject_cast<LabelText*>(field) || !field->GetFieldLabel())
            continue;
        FieldSpec* spec = report->Layout().Field(FieldIdOf(field->ID));
        if (!spec)
            continue;
        spec->showLabel = 0;
        field->GetFieldLabel()->Visible(true);
        c.LayoutEditor().Frame().ShowVisibleText();
        EXPECT_FALSE(field->GetFieldLabel()->isVisible());
        spec->showLabel = 1;
        c.LayoutEditor().Frame().ShowVisibleText();
        EXPECT_TRUE(field->GetFieldLabel()->isVisible());
        checked = true;
        break;
    }
    EXPECT_TRUE(checked);
}

// Built alone on a stand-in window: Show Grid flips the preference, puts
// the grid layer on the page, drawn while editing, and tells the window;
// a saved invoice's page shows no grid.
TEST_F(LayoutPartTest, ThePageFrameAloneShowsTheGridOnlyWhileEditing)
{
    Prefs::BoolPrefs(Prefs::kShowGrid) = false;
    LayoutPageWriteBack writeBack(host);
    LayoutSelection selection(host);
    LayoutContent content(host, writeBack);
    LayoutOverlays overlays(host, selection, content, writeBack);
    LayoutPageFrame frame(host, selection, overlays);

    EXPECT_EQ(frame.GridLayer(), nullptr);
    frame.HandleShowGridSelection();
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kShowGrid));
    ASSERT_NE(frame.GridLayer(), nullptr);
    EXPECT_EQ(frame.GridLayer()->scene(), &host.page.Scene());
    EXPECT_TRUE(frame.GridShown());
    EXPECT_TRUE(host.told.contains(QStringLiteral("GridDisplayChanged")));
    EXPECT_TRUE(host.told.contains(QStringLiteral("StateChanged")));
    host.existingInvoice = true;
    EXPECT_FALSE(frame.GridShown());
    host.existingInvoice = false;
    frame.HandleShowGridSelection();
    EXPECT_FALSE(frame.GridShown());
    Prefs::BoolPrefs(Prefs::kShowGrid) = false;
}
