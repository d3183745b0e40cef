// The settings a line, rectangle or text item takes when it is dropped.
#include "reports/window/DrawItemTemplates.h"

#include "reports/window/items/DrawRect.h"

#include <gtest/gtest.h>

// Tool names match in any letter case: "filledrect", "VLINE" and "textitem" are taken just as
// "Rect", "HLine" and "TextItem" are.
TEST(DrawItemTemplates, EachToolMakesItsKindWithItsSizeAndSettings)
{
    // Rect and filledrect both give a FillRectItem, so only filled and lineWidth tell them apart:
    // 0 and 1 for the outline, 1 and 0 for the solid one. The lines are filled items too, 2 points
    // thick and 100 long.
    struct Case {
        const char* tool;
        const char* typeName;
        int width, height, filled, lineWidth, fillColor;
    };
    const Case cases[] = {
        {"Rect", "FillRectItem", 60, 60, 0, 1, 0xBBBBBB},
        {"filledrect", "FillRectItem", 60, 60, 1, 0, 0xBBBBBB},
        {"HLine", "HLineItem", 100, 2, 1, 2, 0},
        {"VLINE", "VLineItem", 2, 100, 1, 2, 0},
    };
    for (const Case& c : cases) {
        const std::optional<DrawItemSpec> item =
            DrawItemTemplates::NewDrawItem(QString::fromLatin1(c.tool), 1001, 40, 12, LayoutSection::Footer);
        // Stops here when no item comes back, since the checks below dereference it.
        ASSERT_TRUE(item) << c.tool;
        EXPECT_TRUE(item->id.Is(1001));
        EXPECT_EQ(item->typeName, QLatin1String(c.typeName)) << c.tool;
        EXPECT_TRUE(item->width.Is(c.width)) << c.tool;
        EXPECT_TRUE(item->height.Is(c.height)) << c.tool;
        EXPECT_TRUE(item->filled.Is(c.filled)) << c.tool;
        EXPECT_TRUE(item->lineWidth.Is(c.lineWidth)) << c.tool;
        EXPECT_TRUE(item->fillColor.Is(c.fillColor)) << c.tool;
        EXPECT_TRUE(item->lineColor.Is(0)) << c.tool;
        // The section is kept as a letter in the row, not as the enum value. Left and top are
        // taken as passed, so a footer item's top of 12 already counts from the footer's top.
        EXPECT_EQ(item->section, QStringLiteral("F"));
        EXPECT_TRUE(item->left.Is(40));
        EXPECT_TRUE(item->top.Is(12));
    }
    // A line may grow only along its length, so the constraint names its thickness: the height of
    // a horizontal line, the width of a vertical one.
    EXPECT_EQ(DrawItemTemplates::KindOf(QStringLiteral("HLine"))->resizeConstraint, FixedDimension::Height);
    EXPECT_EQ(DrawItemTemplates::KindOf(QStringLiteral("VLine"))->resizeConstraint, FixedDimension::Width);
    // A text item is refused here because it is a FieldSpec, which NewTextItem makes. It gives the
    // same empty result as a name that is no tool at all, so a caller has to ask IsTextItemTool to
    // tell the two apart.
    EXPECT_FALSE(DrawItemTemplates::NewDrawItem(QStringLiteral("TextItem"), 1001, 0, 0, LayoutSection::Header));
    EXPECT_FALSE(DrawItemTemplates::NewDrawItem(QStringLiteral("Circle"), 1001, 0, 0, LayoutSection::Header));
    EXPECT_TRUE(DrawItemTemplates::IsTextItemTool(QStringLiteral("textitem")));
}

TEST(DrawItemTemplates, ATextItemIsAFieldRowInsetFourPointsUnfilledAndFrameless)
{
    const FieldSpec field =
        DrawItemTemplates::NewTextItem(FieldIdOf(101), 30, 8, LayoutSection::Header, QStringLiteral("DejaVu Sans"), 10);
    EXPECT_TRUE(field.id.Is(101));
    EXPECT_EQ(field.fieldText, QStringLiteral("Lorem ipsum sit amet, consectetuer"));
    EXPECT_EQ(field.Section(), LayoutSection::Header);
    EXPECT_TRUE(field.width.Is(60));
    EXPECT_TRUE(field.height.Is(60));
    EXPECT_TRUE(field.horzTextOffset.Is(4));
    EXPECT_TRUE(field.vertTextOffset.Is(4));
    // Unfilled, yet the row still holds a fill colour, white.
    EXPECT_TRUE(field.filled.Is(0));
    EXPECT_TRUE(field.fillColor.Is(0xFFFFFF));
    EXPECT_TRUE(field.lineWidth.Is(0));
    EXPECT_EQ(field.font, QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(field.size.Is(10));
}

TEST(DrawItemTemplates, AnItemOnThePageIsWrittenBackWholeWithAFooterTopBelowTheFootersTop)
{
    DrawRect line;
    line.Kind = SceneItemKind::HorizontalLine;
    line.SetSection(LayoutSection::Footer);
    // The rectangle is in page coordinates. With the footer's top at 700, passed below, the stored
    // top is 712 - 700 = 12.
    line.SetRect(QRect(40, 712, 150, 3));
    line.Filled = true;
    line.FillColor = QColor(0x12, 0x34, 0x56);
    line.LineColor = QColor(0xAB, 0xCD, 0xEF);
    line.LineWidth = 3;
    DrawItemSpec row;
    // Set beforehand because RecordDrawItem writes the item's geometry, look, section and type but
    // leaves the id alone.
    row.id = 1004;
    DrawItemTemplates::RecordDrawItem(row, line, 700);
    EXPECT_TRUE(row.id.Is(1004));
    EXPECT_TRUE(row.left.Is(40));
    EXPECT_TRUE(row.top.Is(12));
    EXPECT_TRUE(row.width.Is(150));
    EXPECT_TRUE(row.height.Is(3));
    EXPECT_EQ(row.section, QStringLiteral("F"));
    // Colours are packed as 0xRRGGBB: red 0x12, green 0x34 and blue 0x56 give 0x123456.
    EXPECT_TRUE(row.fillColor.Is(0x123456));
    EXPECT_TRUE(row.filled.Is(1));
    EXPECT_TRUE(row.lineWidth.Is(3));
    EXPECT_TRUE(row.lineColor.Is(0xABCDEF));
    EXPECT_EQ(row.typeName, QStringLiteral("HLineItem"));
    // The same line in the header keeps its page top of 712: the 700 passed is subtracted only for
    // a footer item. The second call also shows that a row already filled is overwritten.
    line.SetSection(LayoutSection::Header);
    DrawItemTemplates::RecordDrawItem(row, line, 700);
    EXPECT_TRUE(row.top.Is(712));

    EXPECT_EQ(DrawItemTemplates::ResizeConstraintOf(SceneItemKind::HorizontalLine), FixedDimension::Height);
    EXPECT_EQ(DrawItemTemplates::ResizeConstraintOf(SceneItemKind::VerticalLine), FixedDimension::Width);
    EXPECT_EQ(DrawItemTemplates::ResizeConstraintOf(SceneItemKind::Rectangle), FixedDimension::None);
}
