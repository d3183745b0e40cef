/*
 * Billing rates are saved to a test file and the BillingRates table is then queried directly to
 * see which rows changed. Client, category and user together identify a rate, so Save looks for a
 * row with that combination before adding one. The object takes over the ID of the row it was
 * saved to, and later saves rely on it.
 */
#include "data/BillingRate.h"

#include "RecordsTestFile.h"

#include <gtest/gtest.h>

TEST(BillingRate, SavesOfOneCombinationShareOneRow)
{
    RecordsTestFile file;
    BillingRate first;
    first.clientID = 3;
    first.categoryID = 12;
    first.UserID = 7;
    first.rate = 80;
    first.isDefault = true;
    ASSERT_TRUE(first.Save());

    // A fresh object with the same three keys: its Save has to overwrite the row of the first and
    // adopt its ID.
    BillingRate second;
    second.clientID = 3;
    second.categoryID = 12;
    second.UserID = 7;
    second.rate = 95;
    second.isDefault = false;
    ASSERT_TRUE(second.Save());

    EXPECT_EQ(first.ID(), second.ID());
    EXPECT_EQ(file.Count(QStringLiteral("SELECT count(*) FROM BillingRates")), 1);
    EXPECT_DOUBLE_EQ(file.Value(QStringLiteral("SELECT brt_rate FROM BillingRates")).toDouble(), 95);
    // Count returns the number the query yields, here the stored flag itself: 0 for false.
    EXPECT_EQ(file.Count(QStringLiteral("SELECT brt_isDefault FROM BillingRates")), 0);

    // Another combination is a row of its own.
    BillingRate other;
    // Only the client differs, 4 instead of 3, and that is enough for a new row.
    other.clientID = 4;
    other.categoryID = 12;
    other.UserID = 7;
    ASSERT_TRUE(other.Save());
    EXPECT_NE(other.ID(), first.ID());
    EXPECT_EQ(file.Count(QStringLiteral("SELECT count(*) FROM BillingRates")), 2);
}

TEST(BillingRate, UpdatesTheFirstOfTwoRowsAndItsOwnRow)
{
    RecordsTestFile file;
    // Two rows for one combination are inserted by hand, since saving through BillingRate would
    // have merged them.
    file.Exec(QStringLiteral("INSERT INTO BillingRates (brt_id, brt_userID, brt_clientID, brt_categoryID, brt_rate, "
                             "brt_isDefault) VALUES (5, 0, 0, 12, 10, 1), (9, 0, 0, 12, 20, 1)"));
    // Client and user are left at their defaults, which match the 0 in both rows.
    BillingRate rate;
    rate.categoryID = 12;
    rate.rate = 30;
    rate.isDefault = true;
    ASSERT_TRUE(rate.Save());
    EXPECT_EQ(rate.ID(), 5);
    EXPECT_DOUBLE_EQ(file.Value(QStringLiteral("SELECT brt_rate FROM BillingRates WHERE brt_id = 5")).toDouble(), 30);
    EXPECT_DOUBLE_EQ(file.Value(QStringLiteral("SELECT brt_rate FROM BillingRates WHERE brt_id = 9")).toDouble(), 20);

    // A stored rate moved to a combination nobody has updates its own row.
    rate.categoryID = 13;
    ASSERT_TRUE(rate.Save());
    EXPECT_EQ(rate.ID(), 5);
    EXPECT_EQ(file.Count(QStringLiteral("SELECT brt_categoryID FROM BillingRates WHERE brt_id = 5")), 13);
    // Still two rows: the move to category 13 changed row 5 and inserted nothing.
    EXPECT_EQ(file.Count(QStringLiteral("SELECT count(*) FROM BillingRates")), 2);
}

TEST(BillingRate, CloneIsAnUnstoredCopyForAnotherTimekeeper)
{
    RecordsTestFile file;
    BillingRate rate;
    rate.categoryID = 12;
    rate.rate = 60;
    rate.isDefault = true;
    ASSERT_TRUE(rate.Save());
    const auto copy = rate.Clone(7);
    // An ID of 0 marks the copy as not stored yet. Its user 7 differs from the original's 0, so
    // saving it adds a second row and leaves the first alone.
    EXPECT_EQ(copy->ID(), 0);
    EXPECT_EQ(copy->UserID, 7);
    EXPECT_EQ(copy->clientID, 0);
    EXPECT_EQ(copy->categoryID, 12);
    EXPECT_DOUBLE_EQ(copy->rate, 60);
    EXPECT_TRUE(copy->isDefault);
    ASSERT_TRUE(copy->Save());
    EXPECT_NE(copy->ID(), rate.ID());
    EXPECT_EQ(file.Count(QStringLiteral("SELECT count(*) FROM BillingRates")), 2);
}
