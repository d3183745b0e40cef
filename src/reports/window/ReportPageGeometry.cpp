#include "reports/window/ReportPageGeometry.h"

#include <QtGlobal>
#include <algorithm>

namespace ReportPageGeometry {

namespace {

// Neighbouring tab stops stay more than this far apart.
constexpr int kTabGap = 15;
// The stop's stem, where snapping aligns it, lies this far right of its left.
constexpr int kTabReference = 3;
// A guide stored outside the page starts here.
constexpr int kGuideDefault = 20;

} // namespace

Sections LayOut(int pageHeight, int headerHeight, int footerHeight)
{
    const int page = std::max(0, pageHeight);
    Sections s;
    s.footerHeight = std::clamp(footerHeight, 0, page);
    s.headerHeight = std::clamp(headerHeight, 0, page - s.footerHeight);
    s.bodyTop = s.headerHeight;
    s.bodyHeight = page - s.headerHeight - s.footerHeight;
    s.footerTop = s.bodyTop + s.bodyHeight;
    return s;
}

bool InHeaderBoundary(int y, int headerHeight)
{
    return y > headerHeight - 5 && y < headerHeight;
}

bool InFooterBoundary(int y, int footerTop)
{
    return y >= footerTop && y < footerTop + 5;
}

int HeaderHeightFromDrop(int y, int pageHeight, int footerHeight)
{
    return LayOut(pageHeight, y, footerHeight).headerHeight;
}

int FooterHeightFromDrop(int y, int pageHeight, int headerHeight, int elementHeight)
{
    int top = y;
    if (pageHeight - top < elementHeight)
        top = pageHeight - elementHeight - 10;
    const int page = std::max(0, pageHeight);
    return std::clamp(page - top, 0, page - std::clamp(headerHeight, 0, page));
}

Scrolling ScrollingFor(int pageWidth, int pageHeight, int bottom, int rightmostStop, int viewWidth, int viewHeight,
                       int bodyHeight, int fontSize)
{
    Scrolling s;
    // The body's contents and the tab strip set the range; the whole page
    // stays reachable besides.
    s.verticalMax = std::max({0, bottom - viewHeight + 140, pageHeight - viewHeight});
    s.horizontalMax = std::max({0, rightmostStop - viewWidth + 100, pageWidth - viewWidth});
    s.pageStep = std::max(1, bodyHeight - 40);
    s.lineStep = fontSize > 0 ? fontSize : 1;
    s.sceneRect = QRectF(0, 0, std::max(pageWidth, viewWidth + s.horizontalMax),
                         std::max(pageHeight, viewHeight + s.verticalMax));
    return s;
}

int ScrollPage(bool down, int amount, int value, int max)
{
    if (down)
        return max < amount + value ? std::max(0, max) : value + amount;
    const int up = value - amount;
    return up < 1 ? 0 : up;
}

int PreviousStop(const QList<int>& lefts, int p)
{
    for (int i = std::min(p, static_cast<int>(lefts.size())) - 1; i >= 0; --i)
        if (lefts.at(i) >= 0)
            return i;
    return -1;
}

int NextStop(const QList<int>& lefts, int p)
{
    for (int i = std::max(p + 1, 0); i < lefts.size(); ++i)
        if (lefts.at(i) >= 0)
            return i;
    return -1;
}

TabRefusal TabRefusalAt(const QList<int>& lefts, int p, int x, const QList<int>& leastWidths)
{
    if (p < 0 || p >= lefts.size() || lefts.at(p) < 0)
        return TabRefusal::Fixed;
    const int before = PreviousStop(lefts, p);
    const int after = NextStop(lefts, p);
    const bool first = before < 0;
    const bool last = after < 0;
    // A stop alone on its strip has no neighbour to keep its distance from.
    if (first && last)
        return TabRefusal::Fixed;
    // The column right of the stop keeps room for its label; one already
    // narrower is not made narrower still.
    if (!last && after < leastWidths.size() && x > lefts.at(p)) {
        const int least = std::min(leastWidths.at(after), lefts.at(after) - lefts.at(p));
        if (lefts.at(after) - x < least)
            return TabRefusal::LabelRoom;
    }
    bool clear = false;
    if (first)
        clear = x < lefts.at(after) - kTabGap;
    else if (last)
        clear = x > lefts.at(before) + kTabGap;
    else
        clear = lefts.at(before) + kTabGap < x && x < lefts.at(after) - kTabGap;
    return clear ? TabRefusal::Allowed : TabRefusal::TooClose;
}

bool TabMayMoveTo(const QList<int>& lefts, int p, int x, const QList<int>& leastWidths)
{
    return TabRefusalAt(lefts, p, x, leastWidths) == TabRefusal::Allowed;
}

int SnapTabLeft(int left, int grid)
{
    if (grid < 1)
        return left;
    int point = left + kTabReference;
    // Grid lines at whole multiples of the grid, left of the page too.
    const int r = ((point % grid) + grid) % grid;
    point = 2 * r < grid ? point - r : point - r + grid;
    return point - kTabReference;
}

ColumnGeometry ColumnsFromStops(const QList<int>& lefts)
{
    ColumnGeometry g;
    if (lefts.isEmpty())
        return g;
    g.leftMargin = lefts.at(0);
    for (int k = 1; k < lefts.size(); ++k) {
        const int before = PreviousStop(lefts, k);
        if (lefts.at(k) < 0 || before < 0) {
            g.widths.append(-1);
            g.labelLefts.append(-1);
            g.labelWidths.append(-1);
            continue;
        }
        const int a = lefts.at(before);
        const int b = lefts.at(k);
        g.widths.append(b - a);
        g.labelLefts.append(a + 8);
        g.labelWidths.append(b - a - 12);
    }
    return g;
}

int GuideStart(int stored, int extent)
{
    return stored >= 1 && stored < extent - 15 ? stored : kGuideDefault;
}

} // namespace ReportPageGeometry
