#pragma once

#include <QList>
#include <QRectF>

// The arithmetic of the layout editor's page frame: section heights, the
// view's scroll range, the tab stops' drag limits and grid snap, the column
// widths the tab stops give, and where the guide lines start. Plain
// functions of plain values, in page points (scene units: the header starts
// at 0 and the sections follow each other without a gap).
namespace ReportPageGeometry {

// The three sections of a page.
struct Sections {
    int headerHeight = 0;
    int bodyTop = 0;
    int bodyHeight = 0;
    int footerTop = 0;
    int footerHeight = 0;

    bool operator==(const Sections&) const = default;
};

// The sections of a page of that height: the footer between 0 and the page
// height, the header between 0 and what the footer leaves, the body the
// rest (never negative).
[[nodiscard]] Sections LayOut(int pageHeight, int headerHeight, int footerHeight);

// Header and footer boundaries: a press in the header's lowest four rows
// (y measured from the page top) or in the footer's top five rows takes the
// boundary.
[[nodiscard]] bool InHeaderBoundary(int y, int headerHeight);
[[nodiscard]] bool InFooterBoundary(int y, int footerTop);
// The header height a boundary dropped at page y gives, kept inside the
// page above the footer.
[[nodiscard]] int HeaderHeightFromDrop(int y, int pageHeight, int footerHeight);
// The footer height a boundary dropped at page y gives: the footer keeps
// room for its own fields (elementHeight, measured from its top, plus 10)
// and stays below the header.
[[nodiscard]] int FooterHeightFromDrop(int y, int pageHeight, int headerHeight, int elementHeight);

// The view's scrolling while the page is edited.
struct Scrolling {
    // The furthest the page scrolls down and right (never below 0).
    int verticalMax = 0;
    int horizontalMax = 0;
    // A page step (the body less 40, at least 1) and an arrow key's step
    // (the report's text size; 1 when it has none).
    int pageStep = 1;
    int lineStep = 1;
    // The scene area the view scrolls over: the page, widened and
    // lengthened so that the maxima above are the view's.
    QRectF sceneRect;

    bool operator==(const Scrolling&) const = default;
};
// bottom: where the body's contents end; rightmostStop: the largest left of
// a tab stop (0 without one); view: the size of the view's page area.
[[nodiscard]] Scrolling ScrollingFor(int pageWidth, int pageHeight, int bottom, int rightmostStop, int viewWidth,
                                     int viewHeight, int bodyHeight, int fontSize);
// The vertical scroll after scrolling down (down true) or up by amount
// from value: never past max, never above 0.
[[nodiscard]] int ScrollPage(bool down, int amount, int value, int max);

// Tab stops: lefts by column (index 0 the margin stop, index k the right edge
// of column k), -1 where a column has no stop.
// Whether stop p may go to x: more than 15 points from its neighbouring
// stops; the margin stop has no left limit, the last stop no right limit, and
// a stop without a neighbour on a limited side does not move. leastWidths[k]
// is the least width of the column whose right edge is stop k (its label's
// room): a stop moving right leaves the next column at least that wide.
[[nodiscard]] bool TabMayMoveTo(const QList<int>& lefts, int p, int x, const QList<int>& leastWidths = {});
// Why stop p may not go to x, by the rules above; Allowed when it may.
enum class TabRefusal {
    Allowed,
    // No such stop, or one without a neighbour on a limited side.
    Fixed,
    // The column right of the stop is at its label's width.
    LabelRoom,
    // The stop would come within 15 points of a neighbouring stop.
    TooClose,
};
[[nodiscard]] TabRefusal TabRefusalAt(const QList<int>& lefts, int p, int x, const QList<int>& leastWidths = {});
// The nearest stop before p and after p that exists; -1 when none.
[[nodiscard]] int PreviousStop(const QList<int>& lefts, int p);
[[nodiscard]] int NextStop(const QList<int>& lefts, int p);
// The stop's left after a release snapped to a grid of that size: its
// reference point (3 right of its left) to the nearest grid line, an exact
// half going right. Unchanged for a grid below 1.
[[nodiscard]] int SnapTabLeft(int left, int grid);

// What a strip of stops gives the columns.
struct ColumnGeometry {
    // The left margin (stop 0).
    int leftMargin = 0;
    // By column index (0 for column 1): the new width, or -1 where the
    // column has no stop (it keeps its width).
    QList<int> widths;
    // By column index: the column label's left and width (-1, -1 without a
    // stop): 8 right of the column's left stop, ending 4 before its right.
    QList<int> labelLefts;
    QList<int> labelWidths;
};
// Column k spans from the nearest stop before it that exists to its own.
[[nodiscard]] ColumnGeometry ColumnsFromStops(const QList<int>& lefts);

// Where a guide starts: the stored place when it lies inside the page
// extent (at least 1 and more than 15 before its end), else 20.
[[nodiscard]] int GuideStart(int stored, int extent);

} // namespace ReportPageGeometry
