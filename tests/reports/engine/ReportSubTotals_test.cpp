#include "invoices/Invoice.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportSubTotals.h"

#include <gtest/gtest.h>

#include <array>

namespace {

struct AmountField {
    int id;
    double ReportSubTotals::*member;
};

constexpr std::array kFields{
    AmountField{12, &ReportSubTotals::Net},      AmountField{13, &ReportSubTotals::hours},
    AmountField{20, &ReportSubTotals::Tax1},     AmountField{21, &ReportSubTotals::Tax2},
    AmountField{22, &ReportSubTotals::Tax3},     AmountField{27, &ReportSubTotals::Writeoff},
    AmountField{31, &ReportSubTotals::Markup},   AmountField{42, &ReportSubTotals::Total},
};

// The printable list of saved invoices, as far as the totals care.
class SubTotalsListReport : public ReportControl {
public:
    SubTotalsListReport() : ReportControl(3) {}
    [[nodiscard]] bool IsInvoiceReport() const override { return true; }
};

// A fixed sequence of amounts in whole cents, some negative.
std::vector<qint64> CentAmounts(int count, quint32 seed)
{
    std::vector<qint64> cents;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        cents.push_back(static_cast<qint64>(seed % 250000) - 20000);
    }
    return cents;
}

} // namespace

TEST(ReportSubTotalsTest, EachFieldIDReachesItsOwnAmount)
{
    const ReportSubTotals fresh;
    for (const AmountField& field : kFields)
        EXPECT_EQ(fresh.GetTotal(field.id), 0.0) << field.id;
    EXPECT_TRUE(fresh.GetName().isEmpty());
    EXPECT_EQ(fresh.ID, 0);

    for (const AmountField& field : kFields) {
        ReportSubTotals totals;
        totals.AddTotal(5.5, field.id);
        totals.AddTotal(5.5, field.id);
        totals.AddTotal(-1.25, field.id);
        EXPECT_EQ(totals.GetTotal(field.id), 9.75) << field.id;
        EXPECT_EQ(totals.*field.member, 9.75) << field.id;
        for (const AmountField& other : kFields) {
            if (other.id != field.id) {
                EXPECT_EQ(totals.GetTotal(other.id), 0.0) << field.id << " " << other.id;
            }
        }
    }
}

TEST(ReportSubTotalsTest, OtherIDsHoldNothing)
{
    ReportSubTotals totals;
    for (int id : {0, 14, 18, 43, 75, -12})
        totals.AddTotal(1, id);
    for (const AmountField& field : kFields)
        EXPECT_EQ(totals.GetTotal(field.id), 0.0);
    EXPECT_EQ(totals.GetTotal(14), 0.0);
    EXPECT_EQ(totals.GetTotal(75), 0.0);
}

TEST(ReportSubTotalsTest, AddingMakesANewAccumulatorAndLeavesTheOperands)
{
    auto a = std::make_shared<ReportSubTotals>();
    a->SetName(QStringLiteral("Acme:Audit Subtotal"));
    auto b = std::make_shared<ReportSubTotals>();
    b->SetName(QStringLiteral("Travel Subtotal"));
    double value = 1;
    for (const AmountField& field : kFields) {
        a->AddTotal(value, field.id);
        b->AddTotal(value * 10, field.id);
        value += 1;
    }

    const auto sum = a + b;
    ASSERT_TRUE(sum);
    EXPECT_NE(sum, a);
    EXPECT_NE(sum, b);
    value = 1;
    for (const AmountField& field : kFields) {
        EXPECT_EQ(sum->GetTotal(field.id), value * 11) << field.id;
        EXPECT_EQ(a->GetTotal(field.id), value) << field.id;
        EXPECT_EQ(b->GetTotal(field.id), value * 10) << field.id;
        value += 1;
    }
    EXPECT_TRUE(sum->GetName().isEmpty());
    EXPECT_EQ(sum->ID, 0);
    EXPECT_EQ(a->GetName(), QStringLiteral("Acme:Audit Subtotal"));
    EXPECT_EQ(b->GetName(), QStringLiteral("Travel Subtotal"));

    // Adding nothing hands back the accumulator itself.
    const auto same = a + std::shared_ptr<ReportSubTotals>();
    EXPECT_EQ(same, a);
    same->AddTotal(100, 12);
    EXPECT_EQ(a->GetTotal(12), 101.0);

    // Adding a new, empty one gives a detached copy without the name.
    const auto copy = a + std::make_shared<ReportSubTotals>();
    EXPECT_NE(copy, a);
    EXPECT_EQ(copy->GetTotal(12), 101.0);
    EXPECT_TRUE(copy->GetName().isEmpty());
    copy->AddTotal(1, 12);
    EXPECT_EQ(a->GetTotal(12), 101.0);
}

TEST(ReportSubTotalsTest, GrandTotalsEqualTheSumOfEveryAmountToTheCent)
{
    // A thousand groups of amounts in cents, summed group by group as a
    // report run does, against the exact sum in whole cents.
    auto grand = std::make_shared<ReportSubTotals>();
    qint64 allCents = 0;
    double allHours = 0;
    for (int group = 0; group < 1000; ++group) {
        auto totals = std::make_shared<ReportSubTotals>();
        qint64 groupCents = 0;
        for (qint64 cents : CentAmounts(7, static_cast<quint32>(group))) {
            totals->AddTotal(static_cast<double>(cents) / 100.0, 42);
            totals->AddTotal(static_cast<double>(cents) / 100.0, 12);
            totals->AddTotal(0.25, 13);
            groupCents += cents;
            allHours += 0.25;
        }
        EXPECT_EQ(totals->GetTotal(42), static_cast<double>(groupCents) / 100.0) << group;
        grand = grand + totals;
        allCents += groupCents;
    }
    EXPECT_EQ(grand->GetTotal(42), static_cast<double>(allCents) / 100.0);
    EXPECT_EQ(grand->GetTotal(12), static_cast<double>(allCents) / 100.0);
    EXPECT_EQ(grand->GetTotal(13), allHours);
}

TEST(ReportSubTotalsTest, ReportTotalsByFieldID)
{
    ReportControl report(1);
    Invoice invoice(2);
    SubTotalsListReport invoiceList;
    for (ReportControl* each : {&report, static_cast<ReportControl*>(&invoice),
                                static_cast<ReportControl*>(&invoiceList)}) {
        ASSERT_TRUE(each->ReportTotals);
        EXPECT_EQ(each->GetTotalHours(), 0.0);
        auto totals = std::make_shared<ReportSubTotals>();
        totals->AddTotal(12.5, 13);
        totals->AddTotal(980.4, 42);
        totals->AddTotal(900, 12);
        each->ReportTotals = each->ReportTotals + totals;
        EXPECT_EQ(each->GetReportTotal(13), 12.5);
        EXPECT_EQ(each->GetTotalHours(), each->GetReportTotal(13));
        EXPECT_EQ(each->GetReportTotal(42), 980.4);
        EXPECT_EQ(each->GetReportTotal(12), 900.0);
    }
    // Field 75 is the invoice list's balance: the sum of its invoices.
    EXPECT_EQ(invoiceList.GetReportTotal(75), 980.4);
    EXPECT_EQ(report.GetReportTotal(75), 0.0);
    EXPECT_EQ(invoice.GetReportTotal(75), 0.0);
}
