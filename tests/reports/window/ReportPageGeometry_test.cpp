// The page frame's arithmetic: sections, boundaries, scrolling, tab stops,
// column widths and guide starts.
#include "reports/window/ReportPageGeometry.h"

#include <gtest/gtest.h>

namespace G = ReportPageGeometry;

TEST(ReportPageGeometry, SectionsStayInsideThePage)
{
    struct Case {
        int page, header, footer;
        G::Sections expected;
    };
    const Case cases[] = {
        // Header 100, footer 50 on a Letter page.
        {792, 100, 50, {100, 100, 642, 742, 50}},
        // A negative header or footer counts as 0.
        {792, -30, 50, {0, 0, 742, 742, 50}},
        {792, 100, -8, {100, 100, 692, 792, 0}},
        // A footer taller than the page is the page; the header gets nothing.
        {792, 100, 900, {0, 0, 0, 0, 792}},
        // A header taller than what the footer leaves ends at the footer.
        {792, 780, 50, {742, 742, 0, 742, 50}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(G::LayOut(c.page, c.header, c.footer), c.expected) << c.header << "/" << c.footer;
    }
}

TEST(ReportPageGeometry, BoundaryZonesAndDrops)
{
    // Header 100: 96..99 take the boundary, 95 does not.
    EXPECT_TRUE(G::InHeaderBoundary(96, 100));
    EXPECT_TRUE(G::InHeaderBoundary(99, 100));
    EXPECT_FALSE(G::InHeaderBoundary(95, 100));
    EXPECT_FALSE(G::InHeaderBoundary(100, 100));
    // Footer from 742: 742..746 take it, 747 does not.
    EXPECT_TRUE(G::InFooterBoundary(742, 742));
    EXPECT_TRUE(G::InFooterBoundary(746, 742));
    EXPECT_FALSE(G::InFooterBoundary(747, 742));
    EXPECT_FALSE(G::InFooterBoundary(741, 742));

    EXPECT_EQ(G::HeaderHeightFromDrop(130, 792, 50), 130);
    EXPECT_EQ(G::HeaderHeightFromDrop(-20, 792, 50), 0);
    EXPECT_EQ(G::HeaderHeightFromDrop(780, 792, 50), 742);
    // A drop 30 above the page's bottom with footer fields 40 deep leaves the
    // footer 50 high.
    EXPECT_EQ(G::FooterHeightFromDrop(762, 792, 100, 40), 50);
    EXPECT_EQ(G::FooterHeightFromDrop(700, 792, 100, 40), 92);
    // Never above the header; dropped below the page, the footer keeps 10.
    EXPECT_EQ(G::FooterHeightFromDrop(20, 792, 100, 0), 692);
    EXPECT_EQ(G::FooterHeightFromDrop(900, 792, 100, 0), 10);
    EXPECT_EQ(G::FooterHeightFromDrop(900, 792, 790, 40), 2);
}

TEST(ReportPageGeometry, ScrollingReachesTheContentsAndThePage)
{
    // Contents ending at 1500 in a 600 high view: 1040 down; no stops: the
    // page's own width decides across.
    G::Scrolling s = G::ScrollingFor(612, 792, 1500, 0, 500, 600, 642, 12);
    EXPECT_EQ(s.verticalMax, 1500 - 600 + 140);
    EXPECT_EQ(s.horizontalMax, 112);
    EXPECT_EQ(s.pageStep, 602);
    EXPECT_EQ(s.lineStep, 12);
    EXPECT_EQ(s.sceneRect, QRectF(0, 0, 612, 1640));
    // Stops reaching 700 scroll to 700 - 500 + 100.
    s = G::ScrollingFor(612, 792, 300, 700, 500, 600, 642, 0);
    EXPECT_EQ(s.horizontalMax, 300);
    EXPECT_EQ(s.sceneRect.width(), 800);
    // Short contents: the page itself still scrolls into view.
    EXPECT_EQ(s.verticalMax, 192);
    EXPECT_EQ(s.lineStep, 1);
    // A view larger than everything scrolls nowhere.
    s = G::ScrollingFor(612, 792, 300, 400, 1000, 1000, 642, 10);
    EXPECT_EQ(s.verticalMax, 0);
    EXPECT_EQ(s.horizontalMax, 0);
    EXPECT_EQ(s.sceneRect, QRectF(0, 0, 1000, 1000));

    // Down stops at the maximum, up at 0.
    EXPECT_EQ(G::ScrollPage(true, 12, 100, 1040), 112);
    EXPECT_EQ(G::ScrollPage(true, 12, 1035, 1040), 1040);
    EXPECT_EQ(G::ScrollPage(false, 12, 100, 1040), 88);
    EXPECT_EQ(G::ScrollPage(false, 12, 12, 1040), 0);
    EXPECT_EQ(G::ScrollPage(false, 12, 5, 1040), 0);
}

TEST(ReportPageGeometry, TabStopsKeepTheirDistanceAndSnap)
{
    const QList<int> stops{40, 110, 200};
    struct Case {
        int p, x;
        bool allowed;
    };
    const Case cases[] = {
        {1, 55, false}, {1, 56, true}, {1, 184, true}, {1, 185, false},
        {0, 94, true},  {0, -50, true}, {0, 95, false},
        {2, 126, true}, {2, 900, true}, {2, 125, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(G::TabMayMoveTo(stops, c.p, c.x), c.allowed) << c.p << " to " << c.x;
    // A column without a stop is passed over: the neighbours are the stops
    // that exist.
    const QList<int> gap{40, 110, -1, 300};
    EXPECT_TRUE(G::TabMayMoveTo(gap, 1, 280));
    EXPECT_FALSE(G::TabMayMoveTo(gap, 1, 290));
    EXPECT_FALSE(G::TabMayMoveTo(gap, 2, 200));
    EXPECT_FALSE(G::TabMayMoveTo(QList<int>{40}, 0, 20));
    // The column right of a stop keeps its label's room (48 for the column
    // ending at stop 2); one already narrower is not narrowed further, and
    // moving left is never held back by it.
    const QList<int> least{0, 0, 48};
    EXPECT_TRUE(G::TabMayMoveTo(stops, 1, 152, least));
    EXPECT_FALSE(G::TabMayMoveTo(stops, 1, 153, least));
    EXPECT_TRUE(G::TabMayMoveTo(stops, 1, 60, least));
    const QList<int> narrow{40, 100, 130};
    EXPECT_FALSE(G::TabMayMoveTo(narrow, 1, 101, least));
    EXPECT_TRUE(G::TabMayMoveTo(narrow, 1, 99, least));

    // Grid 12: the stem (left + 3) to the nearest line, a half going right.
    EXPECT_EQ(G::SnapTabLeft(22, 12), 21);
    EXPECT_EQ(G::SnapTabLeft(27, 12), 33);
    EXPECT_EQ(G::SnapTabLeft(21, 12), 21);
    EXPECT_EQ(G::SnapTabLeft(22, 0), 22);
}

TEST(ReportPageGeometry, AStopHeldBackSaysWhy)
{
    using R = G::TabRefusal;
    const QList<int> stops{40, 110, 200};
    const QList<int> least{0, 0, 48};
    const struct Case {
        QList<int> lefts;
        int p, x;
        R why;
    } cases[] = {
        {stops, 1, 152, R::Allowed},  {stops, 1, 153, R::LabelRoom}, {stops, 1, 55, R::TooClose},
        {stops, 2, 125, R::TooClose}, {stops, 0, 95, R::TooClose},   {stops, 5, 60, R::Fixed},
        {{40}, 0, 20, R::Fixed},      {{40, -1}, 1, 90, R::Fixed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(G::TabRefusalAt(c.lefts, c.p, c.x, least), c.why) << c.p << " to " << c.x;
        EXPECT_EQ(G::TabMayMoveTo(c.lefts, c.p, c.x, least), c.why == R::Allowed) << c.p << " to " << c.x;
    }
}

TEST(ReportPageGeometry, StopsGiveColumnWidthsAndLabels)
{
    G::ColumnGeometry g = G::ColumnsFromStops({40, 110, 200, 300});
    EXPECT_EQ(g.leftMargin, 40);
    EXPECT_EQ(g.widths, (QList<int>{70, 90, 100}));
    EXPECT_EQ(g.labelLefts, (QList<int>{48, 118, 208}));
    EXPECT_EQ(g.labelWidths, (QList<int>{58, 78, 88}));
    g = G::ColumnsFromStops({20, 110, 200, 300});
    EXPECT_EQ(g.leftMargin, 20);
    EXPECT_EQ(g.widths.first(), 90);
    // A column row without a stop keeps its width; the next column spans from
    // the stop before the gap.
    g = G::ColumnsFromStops({40, 110, -1, 300});
    EXPECT_EQ(g.widths, (QList<int>{70, -1, 190}));
    EXPECT_EQ(g.labelLefts, (QList<int>{48, -1, 118}));
}

TEST(ReportPageGeometry, GuidesStartWhereStoredWhenInside)
{
    EXPECT_EQ(G::GuideStart(0, 612), 20);
    EXPECT_EQ(G::GuideStart(300, 612), 300);
    EXPECT_EQ(G::GuideStart(300, 316), 300);
    EXPECT_EQ(G::GuideStart(300, 315), 20);
    EXPECT_EQ(G::GuideStart(-4, 612), 20);
}
