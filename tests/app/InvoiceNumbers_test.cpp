#include "app/App.h"

#include "app/InvoiceNumbers.h"
#include "data/InvoiceDBBase.h"
#include "data/QueriesTestFile.h"

#include <gtest/gtest.h>

namespace {

// The main data file and a new invoice file beside it.
class InvoiceNumbersTest : public QueriesTestFile {
protected:
    InvoiceNumbersTest()
    {
        EXPECT_TRUE(DBOps::NewInvoiceFile(folders.DataFile(QStringLiteral("Invoices.qmmi"))));
        invoices = DBOps::InvoiceDB();
    }

    // An invoice line of the invoice with the number.
    void AddLine(qint64 number) const
    {
        EXPECT_TRUE(invoices->Execute(QStringLiteral("INSERT INTO InvoiceDataTable (ind_EntryID, ind_JobID, "
                                                     "ind_InvoiceNum, ind_GridNum) VALUES (1, 1, ?, 0)"),
                                      {number}));
    }

    // A saved invoice with the number.
    void AddInvoice(int number) const
    {
        EXPECT_TRUE(invoices->Execute(QStringLiteral("INSERT INTO InvoiceTable (in_Date, in_Number, in_Client, "
                                                     "in_Balance, in_HeaderHeight, in_FooterHeight, in_FieldInfo, "
                                                     "in_ColumnInfo) VALUES (0, ?, 1, 0, 0, 0, '', '')"),
                                      {number}));
    }

    OBDataBase* invoices = nullptr;
};

} // namespace

TEST_F(InvoiceNumbersTest, ProposalFollowsTheHighestNumber)
{
    struct Case {
        std::vector<qint64> lines;
        std::vector<int> saved;
        int expected;
    };
    const Case cases[] = {
        {{}, {}, 1001},                   // a new file
        {{1001, 1003}, {1001}, 1004},     // a gap is never offered
        {{5}, {}, 6},                     // 1001 is the start, not a floor
        {{0}, {}, 1001},                  // nothing above 0
        {{-7, -2}, {}, 1001},
        {{1001}, {1500}, 1501},           // a saved invoice without lines keeps its number
        {{2147483647}, {}, -1},           // no number left above it
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(invoices->Execute(QStringLiteral("DELETE FROM InvoiceDataTable")));
        EXPECT_TRUE(invoices->Execute(QStringLiteral("DELETE FROM InvoiceTable")));
        for (const qint64 n : c.lines)
            AddLine(n);
        for (const int n : c.saved)
            AddInvoice(n);
        EXPECT_EQ(InvoiceNumbers::GetNextInvoiceNum(), c.expected) << c.expected;
    }
}

TEST_F(InvoiceNumbersTest, NumbersInUseAreRefused)
{
    AddLine(1001);
    AddInvoice(1001);
    AddLine(1002); // an invoice being built, not saved yet
    AddInvoice(1005); // saved, its lines gone

    struct Case {
        int number;
        bool unique;  // no saved invoice has it
        bool usable;  // DupInvoiceNumberCheck
    };
    const Case cases[] = {
        {1001, false, false}, {1002, true, false}, {1003, true, true}, {1005, false, false}, {0, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InvoiceNumbers::IsUniqueInvoiceNumber(c.number), c.unique) << c.number;
        EXPECT_EQ(InvoiceNumbers::DupInvoiceNumberCheck(c.number), c.usable) << c.number;
    }
    const QStringList told = prompter->Messages();
    ASSERT_EQ(told.size(), 3);
    EXPECT_EQ(told.at(1), QStringLiteral("You have entries in your invoice database with the invoice number 1002. "
                                         "Please enter a different invoice number."));
    EXPECT_TRUE(told.at(2).contains(QStringLiteral("invoice number 1005.")));
    EXPECT_EQ(prompter->Beeps(), 3);
}

TEST_F(InvoiceNumbersTest, WithoutFilesOrWhenTheFileCannotBeRead)
{
    EXPECT_TRUE(invoices->Execute(QStringLiteral("DROP TABLE InvoiceDataTable")));
    EXPECT_EQ(InvoiceNumbers::GetNextInvoiceNum(), -1);
    EXPECT_FALSE(InvoiceNumbers::DupInvoiceNumberCheck(1001));
    EXPECT_EQ(prompter->Messages().size(), 1);
    EXPECT_TRUE(invoices->Execute(QStringLiteral("DROP TABLE InvoiceTable")));
    EXPECT_FALSE(InvoiceNumbers::IsUniqueInvoiceNumber(1001));

    DBOps::CloseInvoiceBase();
    EXPECT_EQ(InvoiceNumbers::GetNextInvoiceNum(), -1);
    EXPECT_TRUE(InvoiceNumbers::IsUniqueInvoiceNumber(1001));
    EXPECT_FALSE(InvoiceNumbers::DupInvoiceNumberCheck(1001));
    EXPECT_EQ(prompter->Messages().last(), QStringLiteral("Can't access the invoice database."));

    DBOps::SetDataDB(nullptr);
    EXPECT_FALSE(InvoiceNumbers::IsUniqueInvoiceNumber(1001));
}

TEST_F(InvoiceNumbersTest, DeletedInvoicesKeepTheirNumbers)
{
    AddInvoice(1001);
    // As a deletion keeps the number.
    ASSERT_TRUE(invoices->Execute(
        QStringLiteral("CREATE TABLE %1 (inu_Number INTEGER PRIMARY KEY)").arg(QLatin1String(InvoiceNumbers::kUsedNumberTable))));
    ASSERT_TRUE(invoices->Execute(
        QStringLiteral("INSERT INTO %1 (inu_Number) VALUES (1007)").arg(QLatin1String(InvoiceNumbers::kUsedNumberTable))));
    EXPECT_EQ(InvoiceNumbers::GetNextInvoiceNum(), 1008);
    EXPECT_FALSE(InvoiceNumbers::IsUniqueInvoiceNumber(1007));
    EXPECT_TRUE(InvoiceNumbers::IsUniqueInvoiceNumber(1004));
    EXPECT_FALSE(InvoiceNumbers::DupInvoiceNumberCheck(1007));
    EXPECT_EQ(prompter->Messages().last(),
              QStringLiteral("A deleted invoice had the invoice number 1007. Please enter a different invoice number."));
    EXPECT_TRUE(InvoiceNumbers::DupInvoiceNumberCheck(1004));
}
