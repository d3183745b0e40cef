// Renaming the data file's invoice category after the preferences window:
// other categories bearing the new name take free numbered names, all in
// one change that lands whole or not at all, and the user is told what was
// renamed or why nothing was.
#include "data/QueriesTestFile.h"
#include "data/CategoryListing.h"
#include "data/DataDBBase.h"
#include "preferences/InvoiceCategoryRename.h"
#include "preferences/InvoiceOptionsPage.h"

#include <QLineEdit>
#include <QTest>

#include <QStringList>

namespace {

class InvoiceCategoryRenameTest : public QueriesTestFile {
protected:
    InvoiceCategoryRenameTest()
    {
        if (Count(QStringLiteral("SELECT COUNT(*) FROM BillCatTable WHERE bc_ID = ?"),
                  {CategoryListing::kInvoiceCategoryID}) == 0)
            addCategory(QStringLiteral("Invoice"), CategoryListing::kInvoiceCategoryID);
    }

    void addCategory(const QString& name, int id = 0) const
    {
        Exec(QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type) "
                            "VALUES (?, ?, ?, 0, 0)"),
             {id != 0 ? QVariant(id) : QVariant(), name, name});
    }

    [[nodiscard]] QString nameOf(int id) const
    {
        return Value(QStringLiteral("SELECT bc_Name FROM BillCatTable WHERE bc_ID = ?"), {id}).toString();
    }

    // The user's own categories, in the order they were made.
    [[nodiscard]] QStringList otherNames() const
    {
        QStringList names;
        auto rows = db->DBSelect(QStringLiteral("SELECT bc_Name FROM BillCatTable WHERE bc_ID > 0 ORDER BY bc_ID"));
        for (const QVariantList& row : rows->Rows())
            names << row.value(0).toString();
        return names;
    }

    [[nodiscard]] DataDBBase* data() const { return dynamic_cast<DataDBBase*>(db); }
};

TEST_F(InvoiceCategoryRenameTest, OtherCategoriesOfTheNewNameTakeFreeNumberedNames)
{
    const struct {
        const char* typed;
        QStringList before;
        QStringList after;
        bool told;
    } cases[] = {
        // Two categories already bear the name, one of any letter case; a
        // numbered name already taken is skipped.
        {"Fees", {QStringLiteral("Fees"), QStringLiteral("Fees-1"), QStringLiteral("FEES")}, {QStringLiteral("Fees-2"), QStringLiteral("Fees-1"), QStringLiteral("Fees-3")}, true},
        // No other category bears it: only the invoice category changes.
        {"Billing", {QStringLiteral("Travel")}, {QStringLiteral("Travel")}, false},
    };
    for (const auto& row : cases) {
        Exec(QStringLiteral("DELETE FROM BillCatTable WHERE bc_ID > 0"));
        for (const QString& name : row.before)
            addCategory(name);
        InvoiceCategoryRename running;
        Prefs::StringPrefs(Prefs::kInvoiceCategoryName) = QString::fromLatin1(row.typed);
        ASSERT_TRUE(running.Changed()) << row.typed;

        const QString told = running.Run(data());
        EXPECT_EQ(nameOf(CategoryListing::kInvoiceCategoryID), QString::fromLatin1(row.typed)) << row.typed;
        EXPECT_EQ(otherNames(), row.after) << row.typed;
        EXPECT_EQ(!told.isEmpty(), row.told) << told.toStdString();
        for (const QString& renamed : row.after) {
            if (!row.before.contains(renamed)) {
                EXPECT_TRUE(told.contains(renamed)) << told.toStdString();
            }
        }
        // The file in order, a later run changes and tells nothing.
        EXPECT_TRUE(running.Run(data()).isEmpty());
        EXPECT_EQ(otherNames(), row.after) << row.typed;
        Prefs::StringPrefs(Prefs::kInvoiceCategoryName) = QStringLiteral("Invoice");
        Exec(QStringLiteral("UPDATE BillCatTable SET bc_Name = 'Invoice' WHERE bc_ID = ?"),
             {CategoryListing::kInvoiceCategoryID});
    }
    EXPECT_TRUE(Integrity());
}

TEST_F(InvoiceCategoryRenameTest, ANameChangedAndChangedBackOrNoDataFileChangesNothing)
{
    addCategory(QStringLiteral("Fees"));
    InvoiceCategoryRename rename;
    Prefs::StringPrefs(Prefs::kInvoiceCategoryName) = QStringLiteral("Fees");
    EXPECT_TRUE(rename.Run(nullptr).isEmpty());
    Prefs::StringPrefs(Prefs::kInvoiceCategoryName) = QStringLiteral("invoice");
    EXPECT_FALSE(rename.Changed());
    EXPECT_TRUE(rename.Run(data()).isEmpty());
    EXPECT_EQ(nameOf(CategoryListing::kInvoiceCategoryID), QStringLiteral("Invoice"));
    EXPECT_TRUE(otherNames().contains(QStringLiteral("Fees")));
}

TEST_F(InvoiceCategoryRenameTest, AFailedRenameLeavesTheFileWholeAndIsToldOnce)
{
    addCategory(QStringLiteral("Fees"));
    Exec(QStringLiteral("CREATE TRIGGER refuse_invoice BEFORE UPDATE ON BillCatTable WHEN NEW.bc_ID = -11 "
                        "BEGIN SELECT RAISE(ABORT, 'the invoice category is locked'); END"));
    InvoiceCategoryRename rename;
    Prefs::StringPrefs(Prefs::kInvoiceCategoryName) = QStringLiteral("Fees");

    const QString told = rename.Run(data());
    EXPECT_TRUE(told.contains(QStringLiteral("could not be renamed"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("the invoice category is locked"))) << told.toStdString();
    // The category renamed before the failing statement is back as it was.
    EXPECT_TRUE(otherNames().contains(QStringLiteral("Fees")));
    EXPECT_FALSE(otherNames().contains(QStringLiteral("Fees-1")));
    EXPECT_EQ(nameOf(CategoryListing::kInvoiceCategoryID), QStringLiteral("Invoice"));
    EXPECT_TRUE(rename.Run(data()).isEmpty());

    // Once it can, the next run does it.
    Exec(QStringLiteral("DROP TRIGGER refuse_invoice"));
    EXPECT_FALSE(rename.Run(data()).isEmpty());
    EXPECT_EQ(nameOf(CategoryListing::kInvoiceCategoryID), QStringLiteral("Fees"));
    EXPECT_TRUE(Integrity());
}

TEST_F(InvoiceCategoryRenameTest, LeavingTheOptionsPageRenamesInTheOpenDataFileAndTellsIt)
{
    addCategory(QStringLiteral("Fees"));
    InvoiceOptionsPage page;
    QLineEdit* field = page.CategoryNameField();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Fees"));
    page.Leaving();
    EXPECT_EQ(nameOf(CategoryListing::kInvoiceCategoryID), QStringLiteral("Fees"));
    EXPECT_EQ(otherNames(), QStringList{QStringLiteral("Fees-1")});
    ASSERT_EQ(prompter->Messages().size(), 1);
    EXPECT_TRUE(prompter->Messages().first().contains(QStringLiteral("Fees-1")));
    // Leaving again finds the file in order.
    page.Leaving();
    EXPECT_EQ(prompter->Messages().size(), 1);
}

TEST_F(InvoiceCategoryRenameTest, ANameTypedBackAfterTheWindowWasLeftIsWrittenBack)
{
    InvoiceOptionsPage page;
    QLineEdit* field = page.CategoryNameField();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Fees"));
    page.Leaving();
    ASSERT_EQ(nameOf(CategoryListing::kInvoiceCategoryID), QStringLiteral("Fees"));

    // The name the window opened with, typed back and left again.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Invoice"));
    page.Leaving();
    EXPECT_EQ(nameOf(CategoryListing::kInvoiceCategoryID), QStringLiteral("Invoice"));
    EXPECT_TRUE(prompter->Messages().isEmpty());
    EXPECT_TRUE(Integrity());
}

} // namespace
