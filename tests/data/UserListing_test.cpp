/*
 * Checks how a timekeeper's record splits its name, prints itself as a list line, and travels to
 * and from its row in UserTable. Tests that pass a null database look at the object alone. The
 * others each open a SmallListsTestFile of their own, save through the object and then read the
 * result back with plain SQL or through loadUser, so a value held only in memory cannot pass for a
 * stored one. Billing rates come from a second table by a separate load call, after which a loaded
 * rate can be saved by itself.
 */
#include "data/UserListing.h"

#include "data/BillingRate.h"
#include "SmallListsTestFile.h"

#include <gtest/gtest.h>

namespace {

// Reads through the constructor that takes a result row, which is the one under test in the
// reloads. The result is null when no row has the id, so callers assert the pointer before they
// use it.
std::unique_ptr<UserListing> loadUser(OBDataBase* db, int id)
{
    auto rs = db->DBSelect(QStringLiteral("SELECT * FROM UserTable WHERE us_ID = ?"), {id});
    if (!rs || rs->AtEnd())
        return nullptr;
    return std::make_unique<UserListing>(db, *rs);
}

} // namespace

TEST(UserListing, NamesAreDerivedFromTheFullName)
{
    // The ends are trimmed first, then the name is split at its first space and nowhere else.
    // "Mary Ann Smith" gives "Mary" and "Ann Smith"; the doubled space in "Ann  Smith" leaves one
    // space at the front of the last name. Without a space everything goes to the first name, and
    // a name of blanks only counts as empty.
    const struct {
        const char* name;
        const char* stored;
        const char* first;
        const char* last;
    } cases[] = {
        {"  Ann Smith ", "Ann Smith", "Ann", "Smith"},
        {"Mary Ann Smith", "Mary Ann Smith", "Mary", "Ann Smith"},
        {"Ann  Smith", "Ann  Smith", "Ann", " Smith"},
        {"José Pérez", "José Pérez", "José", "Pérez"},
        {"Cher", "Cher", "Cher", ""},
        {"", "", "", ""},
        {"   ", "", "", ""},
        {"O'Brien Zoë", "O'Brien Zoë", "O'Brien", "Zoë"},
    };
    for (const auto& c : cases) {
        const UserListing user(nullptr, QString::fromUtf8(c.name), -1);
        EXPECT_EQ(user.Name(), QString::fromUtf8(c.stored)) << c.name;
        EXPECT_EQ(user.FirstName, QString::fromUtf8(c.first)) << c.name;
        EXPECT_EQ(user.LastName, QString::fromUtf8(c.last)) << c.name;
        EXPECT_EQ(user.GetID(), -1);
    }
    // A string as third argument sets a code in place of an id, so the id reads 0 here and not the
    // -1 of the cases above.
    const UserListing coded(nullptr, QStringLiteral(" Lee Chan"), QStringLiteral("E-7"));
    EXPECT_EQ(coded.Name(), QStringLiteral("Lee Chan"));
    EXPECT_EQ(coded.FirstName, QStringLiteral("Lee"));
    EXPECT_EQ(coded.LastName, QStringLiteral("Chan"));
    EXPECT_EQ(coded.GetCodeOrRate().toString(), QStringLiteral("E-7"));
    EXPECT_EQ(coded.GetID(), 0);
}

TEST(UserListing, FirstAndLastNameConstructor)
{
    // The two parts are joined with a space and the full name is split again, so they may come
    // back divided differently: "Mary Ann" and "Smith" end as "Mary" and "Ann Smith". With an
    // empty first name the full name is just "Smith"; it becomes the first name while the last
    // name keeps its value.
    const struct {
        const char* first;
        const char* last;
        const char* name;
        const char* firstAfter;
        const char* lastAfter;
    } cases[] = {
        {"Mary Ann", "Smith", "Mary Ann Smith", "Mary", "Ann Smith"},
        {"", "Smith", "Smith", "Smith", "Smith"},
        {"Ann", "", "Ann", "Ann", ""},
        {"Ann", "Smith", "Ann Smith", "Ann", "Smith"},
    };
    for (const auto& c : cases) {
        const UserListing user(nullptr, QString::fromUtf8(c.first), QString::fromUtf8(c.last), QStringLiteral("X1"));
        EXPECT_EQ(user.Name(), QString::fromUtf8(c.name)) << c.first << "|" << c.last;
        EXPECT_EQ(user.FirstName, QString::fromUtf8(c.firstAfter)) << c.first << "|" << c.last;
        EXPECT_EQ(user.LastName, QString::fromUtf8(c.lastAfter)) << c.first << "|" << c.last;
        EXPECT_EQ(user.ExternalReference, QStringLiteral("X1"));
    }
}

TEST(UserListing, ListLine)
{
    UserListing user(nullptr, QStringLiteral("Ann Smith"), 12);
    // The heading line and the value line must keep the same columns in the same order, both
    // separated by tabs.
    EXPECT_EQ(user.DataFields(), QStringLiteral("Name\tID"));
    EXPECT_EQ(user.FlattenData(), QStringLiteral("Ann Smith\t12"));
    // A tab or line break inside the name would open a further column or row, so both turn into
    // spaces in the list line.
    user.Name(QStringLiteral("Ann\tSmith\nJr"));
    EXPECT_EQ(user.FlattenData(), QStringLiteral("Ann Smith Jr\t12"));
    // Without a name there is no line at all, not even the tab and the id 12.
    user.Name(QString());
    EXPECT_EQ(user.FlattenData(), QString());
}

TEST(UserListing, LoadsFromItsRowAndSavesItBack)
{
    SmallListsTestFile file;
    // The stored parts differ on purpose from what splitting "Ann Smith" would give, so a load
    // that worked them out afresh would show "Ann" and "Smith" and fail.
    file.Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name, us_FirstName, us_LastName, us_ExtrnRef, "
                             "us_LEDESRole, us_Exclude) VALUES (5, 'Ann Smith', 'Annie', 'Smith-Jones', 'E5', 'PT', 1)"));
    auto user = loadUser(file.db, 5);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->GetID(), 5);
    EXPECT_EQ(user->Name(), QStringLiteral("Ann Smith"));
    // Names are taken as stored, not derived again.
    EXPECT_EQ(user->FirstName, QStringLiteral("Annie"));
    EXPECT_EQ(user->LastName, QStringLiteral("Smith-Jones"));
    EXPECT_EQ(user->ExternalReference, QStringLiteral("E5"));
    EXPECT_EQ(user->LEDESRole, QStringLiteral("PT"));
    EXPECT_TRUE(user->GetExluded());

    // A rename changes the name only.
    user->Name(QStringLiteral("Ann Smith-Jones"));
    ASSERT_TRUE(user->Save());
    EXPECT_EQ(file.Count(QStringLiteral("SELECT COUNT(*) FROM UserTable")), 1);
    const auto reloaded = loadUser(file.db, 5);
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->Name(), QStringLiteral("Ann Smith-Jones"));
    EXPECT_EQ(reloaded->FirstName, QStringLiteral("Annie"));
    EXPECT_EQ(reloaded->LastName, QStringLiteral("Smith-Jones"));
    EXPECT_EQ(reloaded->LEDESRole, QStringLiteral("PT"));
    EXPECT_EQ(reloaded->ExternalReference, QStringLiteral("E5"));
    EXPECT_TRUE(reloaded->GetExluded());

    // The flag has to be written when it is cleared as well as when it is set. The table holds a
    // single row, so the query needs no condition.
    reloaded->Exclude = false;
    ASSERT_TRUE(reloaded->Save());
    EXPECT_EQ(file.Value(QStringLiteral("SELECT us_Exclude FROM UserTable")).toInt(), 0);
}

TEST(UserListing, NewTimekeepersTakeTheEnginesIdOrTheirOwnPositiveOne)
{
    SmallListsTestFile file;
    // With -1 the record has no id yet. Save lets the engine pick one and puts it into the object,
    // which must then agree with the row.
    UserListing newcomer(file.db, QStringLiteral("Ann Smith"), -1);
    newcomer.LEDESRole = QStringLiteral("AS");
    ASSERT_TRUE(newcomer.Save());
    EXPECT_GT(newcomer.GetID(), 0);
    EXPECT_EQ(file.Value(QStringLiteral("SELECT us_ID FROM UserTable WHERE us_Name = 'Ann Smith'")).toInt(),
              newcomer.GetID());
    // A new row has no exclude value; it reads as not hidden.
    const auto reloaded = loadUser(file.db, newcomer.GetID());
    ASSERT_TRUE(reloaded);
    EXPECT_FALSE(reloaded->GetExluded());
    EXPECT_EQ(reloaded->LEDESRole, QStringLiteral("AS"));
    EXPECT_EQ(reloaded->FirstName, QStringLiteral("Ann"));
    EXPECT_EQ(reloaded->LastName, QStringLiteral("Smith"));

    // A positive id without a row is inserted under that very id; it must not be taken for an
    // update that finds nothing.
    UserListing seven(file.db, QStringLiteral("Bo Lee"), 7);
    ASSERT_TRUE(seven.Save());
    EXPECT_EQ(seven.GetID(), 7);
    EXPECT_EQ(file.Value(QStringLiteral("SELECT us_Name FROM UserTable WHERE us_ID = 7")).toString(),
              QStringLiteral("Bo Lee"));

    // A second save updates the same row.
    seven.LEDESRole = QStringLiteral("OC");
    ASSERT_TRUE(seven.Save());
    // Two rows are Ann and Bo; a third would mean that the second save had inserted again.
    EXPECT_EQ(file.Count(QStringLiteral("SELECT COUNT(*) FROM UserTable")), 2);
    EXPECT_TRUE(file.Integrity());
}

TEST(UserListing, TakenNameIsRefused)
{
    SmallListsTestFile file;
    UserListing first(file.db, QStringLiteral("Ann Smith"), -1);
    ASSERT_TRUE(first.Save());
    UserListing again(file.db, QStringLiteral("Ann Smith"), -1);
    EXPECT_FALSE(again.Save());
    // A refusal leaves the object as unsaved as before: no id is handed out for a row that was not
    // written.
    EXPECT_EQ(again.GetID(), -1);
    EXPECT_EQ(file.Count(QStringLiteral("SELECT COUNT(*) FROM UserTable")), 1);
}

TEST(UserListing, NamesRoundTripAndAreFoundExactly)
{
    SmallListsTestFile file;
    for (const QString& name : AwkwardNames()) {
        // The code holds a quote and both LIKE wildcards, so SQL put together from raw text, or a
        // match by pattern, would break or reach other rows.
        UserListing user(file.db, name, QStringLiteral("code'%_"));
        ASSERT_TRUE(user.Save()) << name.toStdString();
        // Saving again must recognise the name in the table as this record's own and not refuse it
        // as taken.
        ASSERT_TRUE(user.Save());
        const auto reloaded = loadUser(file.db, user.GetID());
        ASSERT_TRUE(reloaded);
        EXPECT_EQ(reloaded->Name(), name.trimmed());
        EXPECT_EQ(reloaded->ExternalReference, QStringLiteral("code'%_"));
        EXPECT_EQ(file.Count(QStringLiteral("SELECT COUNT(*) FROM UserTable WHERE us_Name = ? COLLATE NOCASE"),
                             {name.trimmed()}),
                  1);
    }
    EXPECT_EQ(file.Count(QStringLiteral("SELECT COUNT(*) FROM UserTable")), AwkwardNames().size());
}

TEST(UserListing, NoDatabaseSavesNothing)
{
    UserListing user(nullptr, QStringLiteral("Ann Smith"), 3);
    EXPECT_FALSE(user.Save());
    EXPECT_EQ(user.GetID(), 3);
}

TEST(UserListing, FailedLookupIsLoggedAndWritesNothing)
{
    SmallListsTestFile file;
    // Without the table the first statement of Save fails, which is a different path from finding
    // the name taken.
    file.Exec(QStringLiteral("DROP TABLE UserTable"));
    UserListing user(file.db, QStringLiteral("Ann Smith"), -1);
    EXPECT_FALSE(user.Save());
    EXPECT_EQ(user.GetID(), -1);
    EXPECT_TRUE(file.SQLErrorLog().contains(QStringLiteral("IN: UserListing.Save")));
}

TEST(UserListing, LoadBillingRatesAppendsTheTimekeepersRates)
{
    SmallListsTestFile file;
    // The rows below bring their own ids and are counted at the end, so the table has to start
    // empty.
    file.Exec(QStringLiteral("DELETE FROM BillingRates"));
    // Row 3 has the same client and category as row 1, so only the user id can keep it out of
    // timekeeper 4's list.
    file.Exec(QStringLiteral("INSERT INTO BillingRates (brt_id, brt_userID, brt_clientID, brt_categoryID, brt_rate, "
                             "brt_isDefault) VALUES (1, 4, 10, 20, 125.5, 1), (2, 4, 11, 21, 90, 0), "
                             "(3, 5, 10, 20, 60, 0)"));
    UserListing user(file.db, QStringLiteral("Ann Smith"), 4);
    user.LoadBillingRates();
    ASSERT_EQ(user.rates.size(), 2U);
    const std::shared_ptr<BillingRate> first = user.rates.at(0);
    EXPECT_EQ(first->UserID, 4);
    EXPECT_EQ(first->clientID, 10);
    EXPECT_EQ(first->categoryID, 20);
    EXPECT_DOUBLE_EQ(first->rate, 125.5);
    EXPECT_TRUE(first->isDefault);
    EXPECT_EQ(user.rates.at(1)->clientID, 11);
    EXPECT_FALSE(user.rates.at(1)->isDefault);

    // The list is not emptied first.
    user.LoadBillingRates();
    // Two rates loaded twice make four. A caller that wants a fresh list has to empty it before
    // loading.
    EXPECT_EQ(user.rates.size(), 4U);

    // A loaded rate saved again updates its own row, found by its ids.
    first->rate = 130;
    ASSERT_TRUE(first->Save());
    EXPECT_EQ(file.Count(QStringLiteral("SELECT COUNT(*) FROM BillingRates")), 3);
    EXPECT_DOUBLE_EQ(file.Value(QStringLiteral("SELECT brt_rate FROM BillingRates WHERE brt_id = 1")).toDouble(), 130);
}

TEST(UserListing, LoadBillingRatesWithoutADataFile)
{
    UserListing user(nullptr, QStringLiteral("Ann Smith"), 4);
    user.LoadBillingRates();
    EXPECT_TRUE(user.rates.empty());
}
