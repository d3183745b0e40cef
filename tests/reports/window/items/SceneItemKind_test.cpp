// The kinds of page items and the names layouts store the drawn ones by.
#include "reports/window/items/SceneItemKind.h"

#include <gtest/gtest.h>

namespace {

TEST(SceneItemKind, ALayoutRowNamesADrawnKindInEitherCase)
{
    struct Case {
        const char* name;
        std::optional<SceneItemKind> kind;
    };
    const Case cases[] = {
        {"HLineItem", SceneItemKind::HorizontalLine}, {"vlineitem", SceneItemKind::VerticalLine},
        {"FILLRECTITEM", SceneItemKind::Rectangle},   {"FillRectItem", SceneItemKind::Rectangle},
        {"TextRect", std::nullopt},                   {"HLine", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DrawnKindNamed(QLatin1String(c.name)), c.kind) << c.name;
}

TEST(SceneItemKind, EachDrawnKindIsStoredUnderTheNameItIsReadBy)
{
    struct Case {
        SceneItemKind kind;
        const char* stored;
        bool line;
    };
    const Case cases[] = {{SceneItemKind::HorizontalLine, "HLineItem", true},
                          {SceneItemKind::VerticalLine, "VLineItem", true},
                          {SceneItemKind::Rectangle, "FillRectItem", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(SceneItemKindName(c.kind), QLatin1String(c.stored));
        EXPECT_EQ(DrawnKindNamed(SceneItemKindName(c.kind)), c.kind) << c.stored;
        EXPECT_EQ(IsLineKind(c.kind), c.line) << c.stored;
    }
    for (const SceneItemKind other : {SceneItemKind::Plain, SceneItemKind::Text, SceneItemKind::Label,
                                      SceneItemKind::GridColumn, SceneItemKind::Logo, SceneItemKind::TabStop}) {
        EXPECT_FALSE(DrawnKindNamed(SceneItemKindName(other))) << SceneItemKindName(other).toStdString();
        EXPECT_FALSE(IsLineKind(other));
    }
}

} // namespace
