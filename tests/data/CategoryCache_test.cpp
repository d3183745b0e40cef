/*
 * Checks what CategoryCache::Find returns for rows of BillCatTable, and when a kept answer has to
 * be read again. Each test opens its own EntryTestFile, writes rows by SQL or through
 * CategoryListing::Save, and then asks Find by id. The result also depends on program-wide state:
 * the Prefs arrays, the standard category registered with DBOps, and the data file that is open.
 */
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/CategoryCache.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"

#include "EntryTestSupport.h"

#include <gtest/gtest.h>

TEST(CategoryCache, FollowsTheLookupRules)
{
    EntryTestFile file;
    Prefs::StringPrefs(68) = QStringLiteral("Invoice");
    const struct {
        int id;
        const char* name;
    } rows[] = {{0, "Standard"}, {-11, "Invoice"}, {4, "Research"}, {5, ""}};
    for (const auto& r : rows) {
        ASSERT_TRUE(file.db()->Execute(
            QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type) VALUES (?, ?, '', 1, 0)"),
            {r.id, QString::fromLatin1(r.name)}));
    }
    // Built apart from row 0 of the table, so the pointer comparison below shows that Find(0)
    // hands out this registered object, not one loaded from the row.
    auto standard = std::make_shared<CategoryListing>(file.db(), QStringLiteral("Standard"), 0.0);
    standard->SetID(CategoryListing::kStandardRateID);
    DBOps::SetStandardRateCategory(standard);

    EXPECT_EQ(CategoryCache::Find(4)->Name(), QStringLiteral("Research"));
    EXPECT_EQ(CategoryCache::Find(-11)->Name(), QStringLiteral("Invoice"));
    EXPECT_FALSE(CategoryCache::Find(5)) << "a category without a name";
    EXPECT_FALSE(CategoryCache::Find(6)) << "no row";
    // The standard category only while the standard-rate mode is on.
    EXPECT_FALSE(CategoryCache::Find(0));
    Prefs::BytePrefs(Prefs::kStandardRateMode) = 1;
    EXPECT_EQ(CategoryCache::Find(0), standard);
    // The object stays registered and the mode stays on; losing the row alone is enough to make
    // Find(0) come back empty.
    ASSERT_TRUE(file.db()->Execute(QStringLiteral("DELETE FROM BillCatTable WHERE bc_ID = 0")));
    EXPECT_FALSE(CategoryCache::Find(0)) << "the standard category's row is gone";
}

TEST(CategoryCache, ReadsAgainAfterEveryChange)
{
    EntryTestFile file;
    CategoryListing research(file.db(), QStringLiteral("Research"), 100);
    ASSERT_TRUE(research.Save());
    const auto first = CategoryCache::Find(research.GetID());
    ASSERT_TRUE(first);
    EXPECT_EQ(CategoryCache::Find(research.GetID()), first) << "kept between look-ups";

    research.Rate = 120;
    ASSERT_TRUE(research.Save());
    EXPECT_DOUBLE_EQ(CategoryCache::Find(research.GetID())->Rate, 120);

    const struct {
        const char* what;
        const char* sql;
        double rate; // -1: gone
    } changes[] = {
        {"an update", "UPDATE BillCatTable SET bc_Rate = 130", 130},
        {"a rolled back change", "BEGIN", 130},
        {"a deletion of every row", "DELETE FROM BillCatTable", -1},
    };
    // The order matters, as the cases share one row: 120 becomes 130, the rollback has to lead
    // back to 130, then the row goes.
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        // BEGIN is only a marker here. A look-up inside the transaction sees rate 1, and that
        // answer must not outlive the rollback.
        if (QString::fromLatin1(c.sql).startsWith(QLatin1String("BEGIN"))) {
            ASSERT_TRUE(file.db()->Begin());
            ASSERT_TRUE(file.db()->Execute(QStringLiteral("UPDATE BillCatTable SET bc_Rate = 1")));
            EXPECT_DOUBLE_EQ(CategoryCache::Find(research.GetID())->Rate, 1);
            file.db()->Rollback();
        } else {
            ASSERT_TRUE(file.db()->Execute(QString::fromLatin1(c.sql)));
        }
        const auto found = CategoryCache::Find(research.GetID());
        if (c.rate < 0)
            EXPECT_FALSE(found);
        else
            EXPECT_DOUBLE_EQ(found ? found->Rate : -1, c.rate);
    }
}

TEST(CategoryCache, OneCachePerDataFile)
{
    int researchID = 0;
    {
        EntryTestFile file;
        CategoryListing research(file.db(), QStringLiteral("Research"), 100);
        ASSERT_TRUE(research.Save());
        researchID = research.GetID();
        ASSERT_TRUE(CategoryCache::Find(researchID));
    }
    EXPECT_FALSE(CategoryCache::Find(researchID)) << "no data file open";
    // A fresh file has no row under that id, so an answer carried over from the first file would
    // show here.
    EntryTestFile other;
    EXPECT_FALSE(CategoryCache::Find(researchID)) << "another file's categories";
}
