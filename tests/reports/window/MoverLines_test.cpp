// The mover lines: where each stands for a text item and for a label, and
// the set made, shown and discarded on a scene.
#include "reports/window/MoverLines.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <gtest/gtest.h>

TEST(MoverLines, EachLineMarksItsEdgeOfATextItemOrOfALabel)
{
    using P = MoverLines::Places;
    const QRect field(100, 40, 80, 15);
    const QRect label(50, 42, 40, 12);
    // A field with a visible label: six lines.
    EXPECT_EQ(MoverLines::ForText(field, 11, label), (P{50, 180, 40, 51, 90, 100}));
    // Without a label: 0 to 3, line 0 at the field's own left edge.
    EXPECT_EQ(MoverLines::ForText(field, 11, std::nullopt), (P{100, 180, 40, 51, std::nullopt, std::nullopt}));
    // No ascent: no baseline.
    EXPECT_EQ(MoverLines::ForText(field, 0, std::nullopt), (P{100, 180, 40, std::nullopt, std::nullopt, std::nullopt}));
    // A label with a visible field, and without one.
    EXPECT_EQ(MoverLines::ForLabel(label, field), (P{50, 180, 42, 54, 90, 100}));
    EXPECT_EQ(MoverLines::ForLabel(label, std::nullopt), (P{50, 90, 42, 54, std::nullopt, std::nullopt}));
    for (int n = 0; n < MoverLines::kCount; ++n)
        EXPECT_EQ(MoverLines::IsVertical(n), n != 2 && n != 3) << n;
}

TEST(MoverLines, ASetIsMadeWhenShownSpansThePageAndGoesWhenHidden)
{
    QGraphicsScene scene;
    const int before = int(scene.items().size());
    MoverLines lines(scene);
    EXPECT_FALSE(lines.Made());
    const QRectF page(0, 0, 612, 792);
    lines.Show(MoverLines::ForText(QRect(100, 40, 80, 15), 11, std::nullopt), page);
    ASSERT_TRUE(lines.Made());
    EXPECT_EQ(int(scene.items().size()), before + 6);
    for (int n = 0; n < 4; ++n)
        EXPECT_TRUE(lines.Shown(n)) << n;
    EXPECT_FALSE(lines.Shown(4));
    EXPECT_FALSE(lines.Shown(5));
    // One point thick, across the whole page, in the violet of the lines.
    EXPECT_EQ(lines.Line(0)->sceneBoundingRect(), QRectF(100, 0, 1, 792));
    EXPECT_EQ(lines.Line(2)->sceneBoundingRect(), QRectF(0, 40, 612, 1));
    EXPECT_EQ(lines.Line(3)->sceneBoundingRect(), QRectF(0, 51, 612, 1));
    EXPECT_EQ(lines.Line(1)->brush().color(), QColor(224, 45, 255));
    EXPECT_EQ(lines.Line(1)->acceptedMouseButtons(), Qt::NoButton);

    lines.Hide();
    EXPECT_FALSE(lines.Made());
    EXPECT_EQ(int(scene.items().size()), before);

    // The tab stop drag: line 0 alone.
    lines.ShowVertical(250, page);
    EXPECT_TRUE(lines.Shown(0));
    EXPECT_EQ(lines.Line(0)->sceneBoundingRect(), QRectF(250, 0, 1, 792));
    for (int n = 1; n < MoverLines::kCount; ++n)
        EXPECT_FALSE(lines.Shown(n)) << n;
    lines.Hide();
    EXPECT_EQ(int(scene.items().size()), before);
}
