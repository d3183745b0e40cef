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

// A cut keeps what it leaves out, highest first, for the chart's "Other";
// a chart of a table not cut draws its first 16 and puts the rest there.
TEST(AnalysisTableTest, ACutKeepsWhatItLeavesOutAndTheChartPutsItInOther)
{
    const auto tableOf = [](int count) {
        AnalysisTable table;
        table.total = 100;
        for (int i = 0; i < count; ++i)
            table.items.append({QStringLiteral("Client %1").arg(i + 1), double((i * 7) % count + 1), double(i)});
        return table;
    };
    const auto names = [](const QList<AnalysisItem>& items) {
        QStringList list;
        for (const AnalysisItem& item : items)
            list << item.name;
        return list;
    };

    AnalysisTable cut = tableOf(19);
    const QList<AnalysisItem> all = cut.items;
    CutTo16Highest(cut);
    EXPECT_EQ(cut.items, Select16Highest(all));
    ASSERT_EQ(cut.leftOut.size(), 3);
    // The three lowest shares (3, 2, 1), highest first.
    for (qsizetype i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(cut.leftOut.at(i).share, double(3 - i));
    EXPECT_EQ(ChartedItems(cut), cut.items);
    EXPECT_EQ(OtherItems(cut), cut.leftOut);
    // Nothing is lost: kept and left out are the items cut, each once.
    QStringList every = names(cut.items + cut.leftOut);
    QStringList before = names(all);
    every.sort();
    before.sort();
    EXPECT_EQ(every, before);

    // A table not cut: the chart draws the first 16, "Other" the rest.
    const AnalysisTable whole = tableOf(18);
    EXPECT_EQ(ChartedItems(whole), whole.items.mid(0, 16));
    EXPECT_EQ(names(OtherItems(whole)), (QStringList{QStringLiteral("Client 17"), QStringLiteral("Client 18")}));

    // 16 items or fewer: nothing is cut, nothing is "Other".
    AnalysisTable small = tableOf(16);
    const QList<AnalysisItem> sixteen = small.items;
    CutTo16Highest(small);
    EXPECT_EQ(small.items, sixteen);
    EXPECT_TRUE(small.leftOut.isEmpty());
    EXPECT_TRUE(OtherItems(small).isEmpty());
}
