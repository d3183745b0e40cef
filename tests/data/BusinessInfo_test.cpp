// The data file's default business information, as stored and read back.
#include "data/BusinessInfo.h"

#include "data/QueriesTestFile.h"
#include "data/Transaction.h"

#include <gtest/gtest.h>

namespace {

class BusinessInfoFile : public QueriesTestFile {
protected:
    [[nodiscard]] QString Held() const
    {
        return Value(QStringLiteral("SELECT fi_BusinessInfo FROM FileInfoDataTable")).toString();
    }
};

TEST_F(BusinessInfoFile, TheTextIsStoredAsTypedQuotesAndAll)
{
    const QString text = QStringLiteral("O'Brien & Sons'\rMain St.; DROP TABLE x; --\r\"Suite\" 5");
    ASSERT_TRUE(BusinessInfo::Store(db, text));
    EXPECT_EQ(Held(), text);
    EXPECT_EQ(BusinessInfo::Stored(db), text);
    EXPECT_FALSE(db->InTransaction());
    EXPECT_TRUE(Integrity());
    EXPECT_FALSE(BusinessInfo::Store(nullptr, text));
    EXPECT_EQ(BusinessInfo::Stored(nullptr), QString());
}

TEST_F(BusinessInfoFile, NothingStoredReadsAsTheEmptyText)
{
    EXPECT_EQ(BusinessInfo::Stored(db), QString());
    Exec(QStringLiteral("DELETE FROM FileInfoDataTable"));
    EXPECT_EQ(BusinessInfo::Stored(db), QString());
}

// A caller that stores the text as one step of a larger change keeps its
// transaction: the text lands with the change, or goes with it.
TEST_F(BusinessInfoFile, TheTextTakesPartInTheCallersTransaction)
{
    const QString before = QStringLiteral("Before\r");
    ASSERT_TRUE(BusinessInfo::Store(db, before));
    {
        Transaction change(db);
        ASSERT_TRUE(change.Begun());
        ASSERT_TRUE(BusinessInfo::Store(db, QStringLiteral("Given up\r")));
        EXPECT_TRUE(db->InTransaction());
        // Leaving without Commit rolls the caller's change back.
    }
    EXPECT_EQ(Held().toStdString(), before.toStdString());
    {
        Transaction change(db);
        ASSERT_TRUE(change.Begun());
        ASSERT_TRUE(BusinessInfo::Store(db, QStringLiteral("Kept\r")));
        ASSERT_TRUE(change.Commit());
    }
    EXPECT_EQ(Held(), QStringLiteral("Kept\r"));
}

} // namespace
