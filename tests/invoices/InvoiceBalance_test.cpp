#include "InvoiceItemsFixture.h"

#include "data/CurrencyFormat.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportSubTotals.h"

#include <gtest/gtest.h>

namespace {

class InvoiceBalanceTest : public InvoiceItemsFixture {
protected:
    // An InvoiceTable row for the number with its stored charges and balance.
    void StoreInvoiceRow(int number, double charges, double balance) const
    {
        ASSERT_TRUE(invoices->Execute(
            QStringLiteral("INSERT INTO InvoiceTable(in_Date, in_Number, in_Client, in_Balance, in_HeaderHeight, "
                           "in_FooterHeight, in_FieldInfo, in_ColumnInfo, in_TotalCharges) "
                           "VALUES (39000, ?, 1, ?, 144, 72, '', '', ?)"),
            {number, balance, charges}))
            << invoices->ErrorMessage().toStdString();
    }

    [[nodiscard]] std::pair<long long, long long> StoredChargesAndBalance(int number) const
    {
        auto rows = invoices->DBSelect(
            QStringLiteral("SELECT in_TotalCharges, in_Balance FROM InvoiceTable WHERE in_Number = ?"), {number});
        EXPECT_TRUE(rows && !rows->AtEnd());
        if (!rows || rows->AtEnd())
            return {-1, -1};
        return {std::llround(rows->IdxField(0).toDouble() * 100), std::llround(rows->IdxField(1).toDouble() * 100)};
    }

    // Invoice 57 with charges of 250 and, carried from before, a balance
    // of 300.
    static void SetUp57(InvoiceUnderTest& invoice, bool saved, int window)
    {
        invoice.InvoiceNum = 57;
        invoice.Layout().columns.append(LayoutTest::ColumnOf(7));
        invoice.Layout().columns.append(LayoutTest::ColumnOf(14));
        invoice.isExisting = saved;
        invoice.Balance(300);
        invoice.ReportTotals->AddTotal(250, ReportSubTotals::kTotalID);
        invoice.SetWindow(window);
    }

    static std::shared_ptr<ReportData> Add(Invoice& invoice, const QString& code, double amount)
    {
        auto group = invoice.AddItem(code, amount, CurrencyFormat::FormatCurr(amount, false), QDate(2026, 3, 12),
                                     QStringLiteral("cheque"));
        if (group) {
            ReportGroups groups = invoice.GetInvoiceData();
            groups.append(group);
            invoice.SetReportData(groups);
        }
        return group;
    }
};

} // namespace

// The stored charges are the grand total and the balance the balance, both
// written after every counted line of a saved invoice, with or without its
// window; an unsaved invoice never writes the row under its number.
TEST_F(InvoiceBalanceTest, ASavedInvoiceStoresItsChargesAndBalanceAfterEveryCountedLine)
{
    struct Case {
        const char* name;
        bool saved;
        int window;
        bool windowExists;
        QString code;
        std::pair<long long, long long> stored; // charges, balance in cents
        long long balance;
        int hookCalls;
    };
    const std::vector<Case> cases{
        {"saved, window open", true, 3, true, InvoiceLineCode::kPayment, {15000, 20000}, 20000, 1},
        {"saved, no window", true, 0, false, InvoiceLineCode::kPayment, {15000, 20000}, 20000, 1},
        {"saved, window gone", true, 3, false, InvoiceLineCode::kPayment, {15000, 20000}, 20000, 1},
        {"saved, retainer line", true, 0, false, InvoiceLineCode::kRetainer, {99900, 88800}, 30000, 0},
        {"another invoice's row under the number", false, 0, false, InvoiceLineCode::kPayment, {99900, 88800}, 20000,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(invoices->Execute(QStringLiteral("DELETE FROM InvoiceTable")));
        StoreInvoiceRow(57, 999, 888);
        presenter->windowExists = c.windowExists;
        QList<std::pair<int, double>> hooked;
        Invoice::BalanceChangedHook = [&](int number, double balance) { hooked.append({number, balance}); };
        InvoiceUnderTest invoice;
        SetUp57(invoice, c.saved, c.window);
        ASSERT_TRUE(Add(invoice, c.code, -100));
        Invoice::BalanceChangedHook = nullptr;
        EXPECT_EQ(StoredChargesAndBalance(57), c.stored);
        EXPECT_EQ(std::llround(invoice.Balance() * 100), c.balance);
        ASSERT_EQ(hooked.size(), c.hookCalls);
        if (c.hookCalls > 0) {
            EXPECT_EQ(hooked.first(), std::make_pair(57, invoice.Balance()));
        }
    }
}

TEST_F(InvoiceBalanceTest, TakingAPaymentOffASavedInvoiceStoresTheFiguresBackAndAFailedWriteIsTold)
{
    StoreInvoiceRow(57, 250, 300);
    InvoiceUnderTest invoice;
    SetUp57(invoice, true, 0);
    const auto payment = Add(invoice, InvoiceLineCode::kPayment, -100);
    ASSERT_TRUE(payment);
    EXPECT_EQ(StoredChargesAndBalance(57), std::make_pair(15000LL, 20000LL));
    ASSERT_TRUE(invoice.RemovePayment(LineID(*payment)));
    EXPECT_EQ(StoredChargesAndBalance(57), std::make_pair(25000LL, 30000LL));
    EXPECT_TRUE(prompter->Log().empty());

    // The line is in the file; a balance the file refuses is told.
    ASSERT_TRUE(invoices->Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON InvoiceTable "
                                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    ASSERT_TRUE(Add(invoice, InvoiceLineCode::kAdjustment, 40));
    EXPECT_EQ(std::llround(invoice.Balance() * 100), 34000);
    ASSERT_EQ(prompter->Messages().size(), 1);
    EXPECT_TRUE(prompter->Messages().first().contains(QStringLiteral("balance of invoice 57")));
}
