#include "data/MarkupItem.h"

#include "SmallListsTestFile.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

std::unique_ptr<MarkupItem> loadMarkup(OBDataBase* db, int id)
{
    auto rs = db->DBSelect(QStringLiteral("SELECT * FROM MarkupTable WHERE mu_ID = ?"), {id});
    if (!rs || rs->AtEnd())
        return nullptr;
    return std::make_unique<MarkupItem>(*rs);
}

QStringList names(const MarkupItem::List& list)
{
    QStringList result;
    for (const auto& item : list)
        result << item->Name();
    return result;
}

} // namespace

TEST(MarkupItem, LoadsFromItsRow)
{
    SmallListsTestFile file;
    file.Exec(QStringLiteral("INSERT INTO MarkupTable (mu_ID, mu_Name, mu_Percentage, mu_Exclude) VALUES (3, ?, 12.5, 1)"),
              {QStringLiteral("Rush")});
    file.Exec(QStringLiteral("INSERT INTO MarkupTable (mu_ID, mu_Name, mu_Percentage) VALUES (4, 'Plain', 10)"));
    const auto rush = loadMarkup(file.db, 3);
    ASSERT_TRUE(rush);
    EXPECT_EQ(rush->GetID(), 3);
    EXPECT_EQ(rush->Name(), QStringLiteral("Rush"));
    EXPECT_DOUBLE_EQ(rush->Percent, 12.5);
    EXPECT_TRUE(rush->GetExluded());
    // The unrounded percentage.
    EXPECT_DOUBLE_EQ(rush->GetCodeOrRate().toDouble(), 12.5);
    // No exclude value reads as not excluded.
    const auto plain = loadMarkup(file.db, 4);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->GetExluded());
}

TEST(MarkupItem, ListLineCarriesTheFraction)
{
    EXPECT_EQ(MarkupItem({}, 0).DataFields(), QStringLiteral("Name\tPercent"));
    const struct {
        const char* name;
        double percent;
        const char* line;
    } cases[] = {
        {"Std", 15, "Std\t.15"},   {"Std", 10, "Std\t.1"},     {"Std", 0, "Std\t.0"},
        {"Std", 150, "Std\t1.5"},  {"Std", 100, "Std\t1.0"},   {"Std", 12.5, "Std\t.13"},
        {"Std", 28.5, "Std\t.29"}, {"Std", 1234, "Std\t12.34"}, {"Std", -15, "Std\t-.15"},
        {"Std", 0.4, "Std\t.0"},   {"", 15, ""},                {"a\tb\nc", 5, "a b c\t.05"},
        // A percentage too large for the line's form (a list file may have
        // brought it in) is written as the largest the form is given.
        {"Std", 1e22, "Std\t9999999999999.99"}, {"Std", -1e22, "Std\t-9999999999999.99"},
        {"Std", std::numeric_limits<double>::infinity(), "Std\t9999999999999.99"},
        {"Std", std::numeric_limits<double>::quiet_NaN(), "Std\t.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MarkupItem(QString::fromUtf8(c.name), c.percent).FlattenData(), QString::fromUtf8(c.line))
            << c.name << " " << c.percent;
}

TEST(MarkupItem, FirstSaveInsertsLaterSavesUpdate)
{
    SmallListsTestFile file;
    MarkupItem item(QStringLiteral("Rush"), 15);
    ASSERT_TRUE(item.Save());
    const int id = item.GetID();
    EXPECT_GT(id, 0);
    item.Percent = 17.25;
    ASSERT_TRUE(item.Save());
    EXPECT_EQ(item.GetID(), id);
    EXPECT_EQ(file.Count(QStringLiteral("SELECT COUNT(*) FROM MarkupTable")), 1);
    const auto reloaded = loadMarkup(file.db, id);
    ASSERT_TRUE(reloaded);
    EXPECT_DOUBLE_EQ(reloaded->Percent, 17.25);
    EXPECT_FALSE(reloaded->GetExluded());
    EXPECT_TRUE(file.Integrity());
}

TEST(MarkupItem, NamesRoundTripAndAreFoundExactly)
{
    SmallListsTestFile file;
    for (const QString& name : AwkwardNames()) {
        MarkupItem item(name, 5);
        ASSERT_TRUE(item.Save()) << name.toStdString();
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(item.Save());
        const auto reloaded = loadMarkup(file.db, item.GetID());
        ASSERT_TRUE(reloaded);
        EXPECT_EQ(reloaded->Name(), name);
        EXPECT_EQ(file.Count(QStringLiteral("SELECT COUNT(*) FROM MarkupTable WHERE mu_Name = ? COLLATE NOCASE"),
                             {name}),
                  1);
    }
    EXPECT_EQ(file.Count(QStringLiteral("SELECT COUNT(*) FROM MarkupTable")), AwkwardNames().size());
}

TEST(MarkupItem, DuplicateNameIsRefused)
{
    SmallListsTestFile file;
    MarkupItem first(QStringLiteral("Rush"), 15);
    ASSERT_TRUE(first.Save());
    MarkupItem second(QStringLiteral("Rush"), 20);
    EXPECT_FALSE(second.Save());
    EXPECT_EQ(second.GetID(), 0);
    EXPECT_EQ(file.Count(QStringLiteral("SELECT COUNT(*) FROM MarkupTable")), 1);

    // Renaming a stored markup to a taken name is refused too.
    MarkupItem other(QStringLiteral("Slow"), 5);
    ASSERT_TRUE(other.Save());
    other.Name(QStringLiteral("Rush"));
    EXPECT_FALSE(other.Save());
    EXPECT_EQ(file.Value(QStringLiteral("SELECT mu_Name FROM MarkupTable WHERE mu_ID = ?"), {other.GetID()}).toString(),
              QStringLiteral("Slow"));
}

TEST(MarkupItem, ItemGivenAnExistingIdWritesItsExcludeFlag)
{
    SmallListsTestFile file;
    file.Exec(QStringLiteral("INSERT INTO MarkupTable (mu_ID, mu_Name, mu_Percentage, mu_Exclude) VALUES (8, 'Old', 5, 1)"));
    MarkupItem edited(QStringLiteral("New"), 7);
    edited.AssignID(8);
    ASSERT_TRUE(edited.Save());
    const auto reloaded = loadMarkup(file.db, 8);
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->Name(), QStringLiteral("New"));
    EXPECT_DOUBLE_EQ(reloaded->Percent, 7);
    EXPECT_FALSE(reloaded->GetExluded());
    EXPECT_EQ(file.Count(QStringLiteral("SELECT COUNT(*) FROM MarkupTable")), 1);
}

TEST(MarkupItem, NoDataFileSavesNothing)
{
    MarkupItem item(QStringLiteral("Rush"), 15);
    EXPECT_FALSE(item.Save());
    EXPECT_EQ(item.GetID(), 0);
}

TEST(MarkupItem, FailedLookupIsLoggedAndWritesNothing)
{
    SmallListsTestFile file;
    file.Exec(QStringLiteral("DROP TABLE MarkupTable"));
    MarkupItem item(QStringLiteral("Rush"), 15);
    EXPECT_FALSE(item.Save());
    EXPECT_TRUE(file.SQLErrorLog().contains(QStringLiteral("IN: MarkupItem.Save")));
}

TEST(MarkupItem, GetAllSortsWithoutLetterCase)
{
    SmallListsTestFile file;
    for (const char* name : {"banana2", "Banana", "apple", "Zoë", "_under"}) {
        MarkupItem item(QString::fromUtf8(name), 1);
        ASSERT_TRUE(item.Save());
    }
    const auto& all = MarkupItem::GetAll(true);
    EXPECT_EQ(names(all), (QStringList{QStringLiteral("_under"), QStringLiteral("apple"), QStringLiteral("Banana"),
                                       QStringLiteral("banana2"), QStringLiteral("Zoë")}));
    for (const auto& item : all)
        EXPECT_GT(item->GetID(), 0);
}

TEST(MarkupItem, GetAllKeepsItsListUntilAReload)
{
    SmallListsTestFile file;
    // An empty table: an empty list, which counts as not loaded.
    EXPECT_TRUE(MarkupItem::GetAll(true).empty());
    file.Exec(QStringLiteral("INSERT INTO MarkupTable (mu_Name, mu_Percentage) VALUES ('First', 5)"));
    EXPECT_EQ(names(MarkupItem::GetAll(false)), QStringList{QStringLiteral("First")});

    MarkupItem added(QStringLiteral("Second"), 9);
    ASSERT_TRUE(added.Save());
    // The kept list until asked to reload; the answer is that very list.
    const auto* kept = &MarkupItem::GetAll(false);
    EXPECT_EQ(names(*kept), QStringList{QStringLiteral("First")});
    EXPECT_EQ(&MarkupItem::GetAll(true), kept);
    EXPECT_EQ(names(*kept), (QStringList{QStringLiteral("First"), QStringLiteral("Second")}));
    EXPECT_EQ(kept->at(1)->GetID(), added.GetID());
    EXPECT_DOUBLE_EQ(kept->at(1)->Percent, 9);
}

TEST(MarkupItem, GetAllAfterAFailedReload)
{
    {
        SmallListsTestFile file;
        file.Exec(QStringLiteral("INSERT INTO MarkupTable (mu_Name, mu_Percentage) VALUES ('Kept', 5)"));
        ASSERT_EQ(MarkupItem::GetAll(true).size(), 1U);
        // Without a data file the kept list is answered as it is.
    }
    EXPECT_EQ(names(MarkupItem::GetAll(true)), QStringList{QStringLiteral("Kept")});

    SmallListsTestFile file;
    file.Exec(QStringLiteral("DROP TABLE MarkupTable"));
    EXPECT_TRUE(MarkupItem::GetAll(true).empty());
    EXPECT_TRUE(file.SQLErrorLog().contains(QStringLiteral("IN: MarkupItem.GetAll")));
    // The emptied list is read again at the next call.
    file.Exec(QStringLiteral("CREATE TABLE MarkupTable (mu_ID Integer PRIMARY KEY AUTOINCREMENT NOT NULL, mu_Name Text "
                             "NOT NULL, mu_Percentage Double NOT NULL, mu_Exclude, UNIQUE (mu_Name))"));
    file.Exec(QStringLiteral("INSERT INTO MarkupTable (mu_Name, mu_Percentage) VALUES ('Back', 5)"));
    EXPECT_EQ(names(MarkupItem::GetAll(false)), QStringList{QStringLiteral("Back")});
}
