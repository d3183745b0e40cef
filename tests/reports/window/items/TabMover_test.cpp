// The column tab stop: drawn only when shown, grey while pressed, a half bar
// for a margin stop.
#include "reports/window/items/TabMover.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The stop painted on a white image of its size.
QImage PaintedTab(TabMover& tab)
{
    QImage image(tab.Width(), tab.Height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    tab.paint(&painter, nullptr, nullptr);
    painter.end();
    return image;
}

bool Inked(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y) != QColor(Qt::white);
}

} // namespace

TEST(TabMover, AStopDrawsNothingUntilShownAndAMarginStopDrawsHalfTheBar)
{
    TabMover tab;
    ASSERT_EQ(tab.Width(), 9);
    ASSERT_EQ(tab.Height(), 9);
    const QImage hidden = PaintedTab(tab);
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            ASSERT_FALSE(Inked(hidden, x, y));

    tab.SetVisible(true);
    for (const QString& type : {QString(), QStringLiteral("Normal"), QStringLiteral("Margin")}) {
        tab.type = type;
        const QImage shown = PaintedTab(tab);
        // The bar at 3 (6 above the bottom), the stem at x 3 to the bottom.
        EXPECT_TRUE(Inked(shown, 4, 3)) << type.toStdString();
        EXPECT_TRUE(Inked(shown, 3, 8)) << type.toStdString();
        EXPECT_EQ(Inked(shown, 0, 3), type != QLatin1String("Margin")) << type.toStdString();
        EXPECT_FALSE(Inked(shown, 8, 8));
    }
    // A taller stop keeps its bar 6 above its bottom edge.
    tab.Height(15);
    tab.type = QStringLiteral("Normal");
    const QImage tall = PaintedTab(tab);
    EXPECT_TRUE(Inked(tall, 1, 9));
    EXPECT_FALSE(Inked(tall, 1, 3));
}

TEST(TabMover, APressedStopIsGreyUntilReleasedWhateverTheOwnerAnswers)
{
    TabMover tab;
    tab.SetVisible(true);
    EXPECT_EQ(tab.PenColor(), QColor(0, 0, 0));
    QList<QPoint> presses;
    tab.MouseDown = [&](int x, int y) {
        presses << QPoint(x, y);
        return false;
    };
    tab.Press(3, 4);
    EXPECT_TRUE(tab.IsPressed());
    EXPECT_EQ(tab.PenColor(), QColor(140, 140, 140));
    EXPECT_EQ(PaintedTab(tab).pixelColor(3, 8), QColor(140, 140, 140));
    tab.Release(3, 4);
    EXPECT_FALSE(tab.IsPressed());
    EXPECT_EQ(tab.PenColor(), QColor(0, 0, 0));
    EXPECT_EQ(presses, (QList<QPoint>{QPoint(3, 4)}));
    // A hidden stop still takes the press.
    tab.SetVisible(false);
    tab.Press(1, 1);
    EXPECT_TRUE(tab.IsPressed());
}
