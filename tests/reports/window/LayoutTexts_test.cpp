// Typed texts of the layout editor and the height of a new custom field.
#include "reports/window/LayoutTexts.h"

#include <gtest/gtest.h>

TEST(LayoutTexts, AnAnswerEmptyOrEqualIgnoringCaseChangesNothing)
{
    struct Case {
        const char* current;
        const char* answer;
        std::optional<QString> text;
    };
    const Case cases[] = {
        {"Prepared for", "Prepared for the board", QStringLiteral("Prepared for the board")},
        {"Prepared for", "  PREPARED FOR ", std::nullopt},
        {" Prepared for ", "Prepared for", std::nullopt},
        {"Prepared for", "   ", std::nullopt},
        {"Prepared for", "", std::nullopt},
        {"Prepared for", "\tNew text\n", QStringLiteral("New text")},
        {"", "Line one\rLine two", QStringLiteral("Line one\rLine two")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayoutTexts::NewText(QString::fromUtf8(c.current), QString::fromUtf8(c.answer)), c.text) << c.answer;
}

TEST(LayoutTexts, ACustomFieldIsOnePointFourTimesItsLinesHigh)
{
    struct Case {
        int size;
        const char* text;
        int height;
    };
    const Case cases[] = {
        {10, "one\rtwo\rthree", 42},
        {10, "one\ntwo\r\nthree", 42},
        {10, "one", 14},
        {12, "one\rtwo", 34},
        {9, "a", 13},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayoutTexts::CustomFieldHeight(c.size, QString::fromUtf8(c.text)), c.height) << c.text;
}
