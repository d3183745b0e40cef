// The line-width pop-up and its sample.
#include "reports/window/LineCanvas.h"
#include "reports/window/LineMenu.h"

#include <QImage>
#include <gtest/gtest.h>

TEST(LineMenu, RowsSizesAndTheRefusalOfANewRow)
{
    LineMenu menu;
    ASSERT_EQ(menu.count(), 14);
    EXPECT_EQ(menu.itemText(0), QStringLiteral("0 pixel"));
    EXPECT_EQ(menu.itemText(7), QStringLiteral("8 pixel"));
    EXPECT_EQ(menu.itemText(13), QStringLiteral("20 pixel"));
    EXPECT_EQ(menu.currentIndex(), 0);
    EXPECT_EQ(menu.LastValue, 0);

    struct Case {
        int width, row;
    };
    // 7, 25 and negative widths keep the row.
    const Case cases[] = {{4, 4}, {7, 4}, {20, 13}, {25, 13}, {-1, 13}, {0, 0}, {10, 8}, {9, 8}};
    for (const Case& k : cases) {
        menu.SetSize(k.width);
        EXPECT_EQ(menu.currentIndex(), k.row) << k.width;
        EXPECT_EQ(menu.LastValue, k.row) << k.width;
    }
    EXPECT_EQ(menu.Width(), 10);

    // While Change runs LastValue is the row before; refusing by choosing
    // it again leaves that row, and LastValue holds it.
    QList<std::pair<int, int>> seen;
    QObject::connect(&menu, &LineMenu::Change, &menu, [&] {
        seen << std::pair{menu.currentIndex(), menu.LastValue};
        if (menu.Width() == 0)
            menu.setCurrentIndex(menu.LastValue);
    });
    menu.setCurrentIndex(0);
    EXPECT_EQ(menu.currentIndex(), 8);
    EXPECT_EQ(menu.LastValue, 8);
    EXPECT_EQ(seen, (QList<std::pair<int, int>>{{0, 8}, {8, 8}}));
}

TEST(LineCanvas, TheSamplePictureAndItsPlace)
{
    struct Case {
        int width, first, last;  // rows of the bar; -1 for none
    };
    const Case cases[] = {{1, 11, 11}, {4, 10, 13}, {5, 9, 13}, {20, 2, 21}, {0, -1, -1}};
    for (const Case& k : cases) {
        const QImage pic = LineCanvas::LinePic(k.width);
        ASSERT_EQ(pic.size(), QSize(60, 24));
        int first = -1;
        int last = -1;
        for (int y = 0; y < 24; ++y) {
            if (qAlpha(pic.pixel(30, y)) == 255) {
                if (first < 0)
                    first = y;
                last = y;
            }
        }
        EXPECT_EQ(first, k.first) << k.width;
        EXPECT_EQ(last, k.last) << k.width;
        if (k.width > 0) {
            EXPECT_EQ(QColor(pic.pixel(0, k.first)), QColor(Qt::black));
            EXPECT_EQ(QColor(pic.pixel(59, k.first)), QColor(Qt::black));
        }
    }

    // Never told: a 1-pixel line at the first paint, drawn 4 from the left.
    LineCanvas canvas;
    canvas.resize(37, 22);
    EXPECT_EQ(canvas.LineWidth(), 0);
    const QImage shown = canvas.grab().toImage();
    EXPECT_EQ(canvas.LineWidth(), 1);
    EXPECT_EQ(QColor(shown.pixel(4, 11)), QColor(Qt::black));
    EXPECT_NE(QColor(shown.pixel(2, 11)), QColor(Qt::black));
    canvas.Update(0);
    EXPECT_EQ(canvas.LineWidth(), 0);
    EXPECT_NE(QColor(canvas.grab().toImage().pixel(10, 11)), QColor(Qt::black));
}
