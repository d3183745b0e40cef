#include "analysis/AnalysisTable.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"

#include <gtest/gtest.h>

TEST(AnalysisTableTest, TheCutKeepsTheSixteenHighestSharesHighestFirst)
{
    QList<AnalysisItem> items;
    // 20 items: shares 1..20 in a shuffled order, with two equal ones.
    const int shares[] = {7, 3, 20, 1, 15, 9, 12, 18, 2, 5, 11, 14, 17, 4, 19, 6, 10, 16, 13, 13};
    for (int i = 0; i < 20; ++i)
        items.append({QStringLiteral("Item %1").arg(i + 1), double(shares[i]), double(shares[i]) * 2});
    const QList<AnalysisItem> cut = Select16Highest(items);
    ASSERT_EQ(cut.size(), 16);
    for (qsizetype i = 1; i < cut.size(); ++i)
        EXPECT_GE(cut.at(i - 1).share, cut.at(i).share);
    EXPECT_EQ(cut.front().name, QStringLiteral("Item 3"));
    // Every row comes from the table that was cut, whole.
    for (const AnalysisItem& item : cut) {
        EXPECT_TRUE(items.contains(item));
        EXPECT_GE(item.share, 5);
    }

    items.resize(16);
    EXPECT_EQ(Select16Highest(items), items);
}

TEST(AnalysisTableTest, EachKindHasItsOwnTitles)
{
    const std::tuple<int, const char*, const char*> titles[] = {
        {0, "Time analysis chart", "Time analysis details"},
        {1, "Charges analysis chart", "Charges analysis details"},
        {2, "Projects analysis chart", "Projects analysis details"},
        {3, "Clients analysis chart", "Clients analysis details"},
        {4, "Timekeepers analysis chart", "Timekeepers analysis details"},
        {7, "Analysis", "Analysis details"},
    };
    for (const auto& [kind, chart, details] : titles) {
        EXPECT_EQ(AnalysisTexts::ChartTitle(kind), QString::fromLatin1(chart));
        EXPECT_EQ(AnalysisTexts::DetailsTitle(kind), QString::fromLatin1(details));
    }
    EXPECT_EQ(AnalysisTexts::Share(12.5), QStringLiteral("12.50%"));
    EXPECT_EQ(AnalysisTexts::Share(100), QStringLiteral("100.00%"));
}

TEST(AnalysisTableTest, TheItemsHeadingNamesTheKindShownInTheUsersTerms)
{
    Prefs::ResetArrays();
    const std::pair<int, const char*> headings[] = {
        {0, "Category"}, {1, "Category"}, {2, "Project"}, {3, "Client"}, {4, "Employee"}, {7, "Category"},
    };
    for (const auto& [kind, heading] : headings)
        EXPECT_EQ(AnalysisTexts::ItemsHeading(kind), QString::fromLatin1(heading)) << kind;
    Prefs::StringPrefs(Prefs::kProjectTerm) = QStringLiteral("Matter");
    EXPECT_EQ(AnalysisTexts::ItemsHeading(2), QStringLiteral("Matter"));
    Prefs::ResetArrays();
}
