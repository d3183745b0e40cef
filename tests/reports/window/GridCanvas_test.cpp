/*
 * Checks the grid sample in three steps: the line positions worked out for a length and a size,
 * the image DrawGrid paints from them, and the widget as shown once a Paint handler has drawn over
 * it. The image is read pixel by pixel along one row or column, and anything not white counts as a
 * line. The canvas remembers its grid size, so a resize brings the same grid back over the new
 * area.
 */
#include "reports/window/GridCanvas.h"
#include "SmallDialogPictures.h"

#include <QPainter>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

const QRgb kGridWhite = qRgb(255, 255, 255);
const QRgb kGridGrey = qRgb(221, 221, 221);

// The columns of row y (or rows of column x) that are not white.
QList<int> greyAlong(const QImage& image, bool columns, int at)
{
    // With columns true the walk goes along row `at` and finds vertical lines; with false it goes
    // down column `at` and finds horizontal ones. The row or column must lie between lines, or
    // every pixel on it would count.
    QList<int> found;
    const int length = columns ? image.width() : image.height();
    for (int i = 0; i < length; ++i) {
        const QRgb pixel = columns ? image.pixel(i, at) : image.pixel(at, i);
        if (pixel != kGridWhite)
            found.append(i);
    }
    return found;
}

} // namespace

TEST(GridCanvasTest, LinesFallEverySizeFromSizeAndBelowTheLength)
{
    // Lines are the multiples of size strictly below length: 100 at 20 ends at 80, because 100
    // itself is the edge. A size of zero or less must give no lines, as stepping by it would never
    // reach the length.
    const struct {
        int length;
        int size;
        QList<int> lines;
    } cases[] = {
        {100, 12, {12, 24, 36, 48, 60, 72, 84, 96}},
        {100, 24, {24, 48, 72, 96}},
        {100, 6, {6, 12, 18, 24, 30, 36, 42, 48, 54, 60, 66, 72, 78, 84, 90, 96}},
        {100, 20, {20, 40, 60, 80}}, // none on the far edge
        {100, 100, {}},
        {100, 150, {}},
        {100, 0, {}},
        {100, -12, {}},
        {0, 12, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GridCanvas::LinePositions(c.length, c.size), c.lines) << c.length << " at " << c.size;
}

TEST(GridCanvasTest, TheSampleShowsGreyLinesOnWhiteAndIsKeptForReview)
{
    GridCanvas canvas;
    ASSERT_EQ(canvas.size(), QSize(100, 100));
    canvas.DrawGrid(12);
    const QImage& surface = canvas.Surface();
    const QList<int> lines{12, 24, 36, 48, 60, 72, 84, 96};
    // Between two lines a row crosses only the vertical lines, and so on.
    EXPECT_EQ(greyAlong(surface, true, 5), lines);
    EXPECT_EQ(greyAlong(surface, false, 5), lines);
    // Column 12 is the first line; there is none at 0, so the corner stays white.
    EXPECT_EQ(surface.pixel(12, 50), kGridGrey);
    EXPECT_EQ(surface.pixel(0, 0), kGridWhite);

    // The owner frames the sample on each paint.
    QObject::connect(&canvas, &GridCanvas::Paint, &canvas, [&](QPainter& painter) {
        // drawRect with a one-pixel pen covers one pixel more than the width and height given,
        // hence the - 1 to keep the right and bottom edges on the canvas.
        painter.setPen(Qt::black);
        painter.drawRect(0, 0, canvas.width() - 1, canvas.height() - 1);
    });
    // Grabbing renders the widget and so runs the handler above. The frame turns column 0 black,
    // while the grid line at 24 still shows through.
    const QImage shown = canvas.grab().toImage();
    EXPECT_EQ(shown.pixelColor(0, 50), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(24, 50), QColor(kGridGrey));
    EXPECT_TRUE(KeepSmallDialogPicture(shown, QStringLiteral("grid-sample-12.png")));
}

TEST(GridCanvasTest, ASizeAsLargeAsTheCanvasAndFillWhiteLeaveItPlainWhite)
{
    GridCanvas canvas;
    canvas.DrawGrid(100);
    EXPECT_TRUE(greyAlong(canvas.Surface(), true, 5).isEmpty());
    EXPECT_TRUE(greyAlong(canvas.Surface(), false, 50).isEmpty());
    canvas.DrawGrid(24);
    // Makes sure a grid is there first, so that the white found after FillWhite means it was
    // wiped.
    ASSERT_FALSE(greyAlong(canvas.Surface(), true, 5).isEmpty());
    canvas.FillWhite();
    EXPECT_TRUE(greyAlong(canvas.Surface(), true, 5).isEmpty());
    EXPECT_TRUE(greyAlong(canvas.Surface(), false, 50).isEmpty());
}

TEST(GridCanvasTest, AResizedCanvasRedrawsItsGridOverTheNewSize)
{
    GridCanvas canvas;
    canvas.DrawGrid(24);
    // The canvas is not shown, so its resize event waits; the grab below delivers it before the
    // surface is read.
    canvas.resize(130, 60);
    (void)canvas.grab();
    EXPECT_EQ(canvas.Surface().size(), QSize(130, 60));
    // The wider canvas gains a line at 120. In a height of 60 the last is 48, since 72 falls
    // outside.
    EXPECT_EQ(greyAlong(canvas.Surface(), true, 5), (QList<int>{24, 48, 72, 96, 120}));
    EXPECT_EQ(greyAlong(canvas.Surface(), false, 5), (QList<int>{24, 48}));
}
