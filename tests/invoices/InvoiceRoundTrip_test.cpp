// An invoice made from the data file, saved, reopened from the invoice file
// and saved again: nothing is lost, nothing doubled, both files agree.

#include "InvoiceItemsFixture.h"

#include "data/ClientListing.h"
#include "invoices/InvoiceStore.h"
#include "data/CurrencyFormat.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportSubTotals.h"
#include "reports/engine/modReport.h"

#include <gtest/gtest.h>

namespace {

class InvoiceRoundTripTest : public InvoiceItemsFixture {
protected:
    std::shared_ptr<Invoice> Made(int number, QList<int> projects, double balanceForward = 0, int fromNumber = 0)
    {
        auto invoice = NewInvoiceOfEveryEntry();
        invoice->IsBalanceForwardInvoice = balanceForward != 0;
        invoice->BalanceForward = balanceForward;
        invoice->BalanceFromInvoiceNum = fromNumber;
        const int client = projects.first() == Alpha ? acme : baker;
        const auto listing = std::dynamic_pointer_cast<ClientListing>(files.FindItemByID(ListKind::Clients, client));
        EXPECT_GT(invoice->MakeInvoice(projects, listing, kDay + 10, number, false, QStringLiteral("Work"), false), 0);
        return invoice;
    }

    // A payment as the window adds one: the group goes among the invoice's.
    static void Pay(Invoice& invoice, double amount)
    {
        auto group = invoice.AddItem(InvoiceLineCode::kPayment, -amount, CurrencyFormat::FormatCurr(-amount, true),
                                     QDate(2026, 3, 12), QStringLiteral("cheque"));
        ASSERT_TRUE(group);
        ReportGroups groups = invoice.GetInvoiceData();
        groups.append(group);
        invoice.SetInvoiceData(groups);
    }

    [[nodiscard]] int Rows(const QString& table, const QString& where) const
    {
        return InvoiceValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }
    [[nodiscard]] int DataCount(const QString& where) const
    {
        auto rows = DBOps::DataDB()->DBSelect(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE ") + where);
        return rows && !rows->AtEnd() ? static_cast<int>(rows->Int(0)) : -1;
    }

    // Each group's job id, grid number and the shown texts of its rows.
    static QStringList Shown(const Invoice& invoice)
    {
        QStringList shown;
        for (const std::shared_ptr<ReportData>& group : invoice.GetInvoiceData()) {
            QString text = QStringLiteral("%1/%2:").arg(group->JobID).arg(group->gridNum);
            for (const ReportRow& row : group->DataArr()) {
                for (const QString& key : group->ColumnOrderNames())
                    text += QLatin1Char(' ') + row.Text(key);
                text += QLatin1Char(';');
            }
            shown << text;
        }
        return shown;
    }
};

} // namespace

TEST_F(InvoiceRoundTripTest, MadeSavedReopenedAndSavedAgainKeepsEveryLineOnce)
{
    Add({.hours = 1.5, .net = 150, .writeoff = 10});
    Add({.category = Travel, .type = 1, .net = 45.5, .tax1 = 3.25});
    Add({.hours = 2, .net = 200, .markup = 10});
    Add({.project = Beta, .hours = 1, .net = 99});
    const auto invoice = Made(57, {Alpha});
    Pay(*invoice, 50);
    const double charges = invoice->GetReportTotal(ReportSubTotals::kTotalID);
    const double balance = invoice->Balance();
    ASSERT_TRUE(InvoiceStore(*invoice).SaveInvoice());
    EXPECT_FALSE(invoice->Dirty());

    const auto counts = [&] {
        return QList<int>{Rows(QStringLiteral("InvoiceTable"), QStringLiteral("in_Number = 57")),
                          Rows(QStringLiteral("InvoiceDataTable"), QStringLiteral("ind_InvoiceNum = 57")),
                          Rows(QStringLiteral("InvoiceProjectTable"), QStringLiteral("inp_InvoiceNum = 57")),
                          Rows(QStringLiteral("InvoiceTotalsTable"), QStringLiteral("int_InvoiceNumber = 57")),
                          DataCount(QStringLiteral("de_InvoiceNumber = 57 AND de_Type <> 3")),
                          DataCount(QStringLiteral("de_InvoiceNumber = 57 AND de_Type = 3"))};
    };
    const QList<int> saved = counts();
    // Three entry lines, the payment and the line naming the tax the
    // travel entry carries, each added line with its subtotal row.
    EXPECT_EQ(saved, (QList<int>{1, 5, 1, 3, 3, 1}));

    // Reopened: the same groups, rows, totals, balance and payment.
    const auto reopened = modReport::NewInvoice();
    ASSERT_TRUE(reopened->ShowExistingInvoice(57));
    EXPECT_EQ(Shown(*reopened).join(QLatin1Char('\n')).toStdString(), Shown(*invoice).join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(Cents(reopened->GetReportTotal(ReportSubTotals::kTotalID)), Cents(charges));
    EXPECT_EQ(Cents(reopened->Balance()), Cents(balance));
    ASSERT_EQ(reopened->Payments.size(), 1);
    EXPECT_EQ(Cents(reopened->Payments.first().Amount), -5000);

    // Saved again: replaced, never doubled.
    ASSERT_TRUE(InvoiceStore(*invoice).SaveInvoice());
    EXPECT_EQ(counts(), saved);
    const auto again = modReport::NewInvoice();
    ASSERT_TRUE(again->ShowExistingInvoice(57));
    EXPECT_EQ(Shown(*again).join(QLatin1Char('\n')).toStdString(), Shown(*invoice).join(QLatin1Char('\n')).toStdString());
}

// The previous-balance line is written once, when it is added: the save
// neither writes it again nor stamps an entry by its row id.
TEST_F(InvoiceRoundTripTest, ABalanceForwardInvoiceClosesTheEarlierOneOnce)
{
    Add({.project = Beta, .hours = 1, .net = 99});
    const auto earlier = Made(57, {Beta});
    ASSERT_TRUE(InvoiceStore(*earlier).SaveInvoice());
    Add({.project = Beta, .hours = 2, .net = 120});
    const auto later = Made(58, {Beta}, 99, 57);
    ASSERT_TRUE(InvoiceStore(*later).SaveInvoice());
    EXPECT_EQ(Rows(QStringLiteral("InvoiceDataTable"), QStringLiteral("ind_InvoiceNum = 58")), 2);
    EXPECT_EQ(DataCount(QStringLiteral("de_InvoiceNumber = 58 AND de_Type <> 3")), 1);
    EXPECT_EQ(DataCount(QStringLiteral("de_InvoiceNumber = 57 AND de_Type <> 3")), 1);
    // The earlier invoice carries the closing line and owes nothing.
    EXPECT_EQ(Rows(QStringLiteral("InvoiceDataTable"), QStringLiteral("ind_InvoiceNum = 57")), 2);
    EXPECT_EQ(InvoiceValue(QStringLiteral("SELECT in_Balance FROM InvoiceTable WHERE in_Number = 57")).toDouble(), 0);
    ASSERT_TRUE(InvoiceStore(*later).SaveInvoice());
    EXPECT_EQ(Rows(QStringLiteral("InvoiceDataTable"), QStringLiteral("ind_InvoiceNum = 57")), 2);
    EXPECT_EQ(Rows(QStringLiteral("InvoiceDataTable"), QStringLiteral("ind_InvoiceNum = 58")), 2);
}
