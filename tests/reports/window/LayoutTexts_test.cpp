// Typed texts of the layout editor, the height of a new custom field and
// the data file's default business information.
#include "reports/window/LayoutTexts.h"

#include "data/QueriesTestFile.h"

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

class BusinessInfoFile : public QueriesTestFile {};

TEST_F(BusinessInfoFile, TheTextIsStoredAsTypedQuotesAndAll)
{
    const QString text = QStringLiteral("O'Brien & Sons'\rMain St.; DROP TABLE x; --\r\"Suite\" 5");
    ASSERT_TRUE(LayoutTexts::StoreBusinessInfo(db, text));
    const auto rows = db->DBSelect(QStringLiteral("SELECT fi_BusinessInfo FROM FileInfoDataTable"));
    ASSERT_NE(rows, nullptr);
    ASSERT_FALSE(rows->AtEnd());
    EXPECT_EQ(rows->IdxField(0).toString(), text);
    const auto check = db->DBSelect(QStringLiteral("PRAGMA integrity_check"));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->IdxField(0).toString(), QStringLiteral("ok"));
    EXPECT_FALSE(LayoutTexts::StoreBusinessInfo(nullptr, text));
}
