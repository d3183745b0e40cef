/*
 * Checks the accumulator that holds a group's money sums and hours. Amounts go in through AddTotal
 * under a FieldId and come out through GetTotal, and some tests also read them through member
 * pointers, so two fields swapped in both calls would still show up. Accumulators are joined by
 * operator+ on shared pointers or by AddSums into an existing object, and the two ways must agree.
 * The last test repeats the lookup through ReportControl and its ReportTotals. Doubles are
 * compared for exact equality throughout, which leaves no room for rounding drift.
 */
#include "invoices/Invoice.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportSubTotals.h"
#include "core/Utilities.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Ties a field ID to the data member expected to hold its sum. The names need not match: Charges
// is held in Total.
struct AmountField {
    FieldId id;
    double ReportSubTotals::*member;
};

constexpr std::array kFields{
    AmountField{FieldId::Net, &ReportSubTotals::Net},       AmountField{FieldId::Hours, &ReportSubTotals::hours},
    AmountField{FieldId::Tax1, &ReportSubTotals::Tax1},     AmountField{FieldId::Tax2, &ReportSubTotals::Tax2},
    AmountField{FieldId::Tax3, &ReportSubTotals::Tax3},     AmountField{FieldId::Writeoff, &ReportSubTotals::Writeoff},
    AmountField{FieldId::Markup, &ReportSubTotals::Markup}, AmountField{FieldId::Charges, &ReportSubTotals::Total},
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
        // The unsigned arithmetic wraps modulo 2^32, so a seed gives the same sequence on every
        // run. Seed 0 steps to 1013904223, whose remainder 154223 less 20000 gives 134223 cents,
        // or 1342.23.
        seed = seed * 1664525u + 1013904223u;
        // The cast comes before the subtraction because an unsigned remainder below 20000 would
        // wrap to a huge positive number instead of going negative. Results lie between -20000 and
        // 229999.
        cents.push_back(static_cast<qint64>(seed % 250000) - 20000);
    }
    return cents;
}

} // namespace

TEST(ReportSubTotalsTest, EachFieldIDReachesItsOwnAmount)
{
    const ReportSubTotals fresh;
    for (const AmountField& field : kFields)
        EXPECT_EQ(fresh.GetTotal(field.id), 0.0) << Id(field.id);
    EXPECT_TRUE(fresh.GetName().isEmpty());
    EXPECT_EQ(fresh.ID, 0);

    for (const AmountField& field : kFields) {
        ReportSubTotals totals;
        // 5.5 + 5.5 - 1.25 is 9.75, and all of these are exact in binary, so exact comparison is
        // fair. Adding twice and then a negative amount shows that AddTotal accumulates rather
        // than overwrites.
        totals.AddTotal(5.5, field.id);
        totals.AddTotal(5.5, field.id);
        totals.AddTotal(-1.25, field.id);
        EXPECT_EQ(totals.GetTotal(field.id), 9.75) << Id(field.id);
        EXPECT_EQ(totals.*field.member, 9.75) << Id(field.id);
        for (const AmountField& other : kFields) {
            if (other.id != field.id) {
                EXPECT_EQ(totals.GetTotal(other.id), 0.0) << Id(field.id) << " " << Id(other.id);
            }
        }
    }
}

TEST(ReportSubTotalsTest, OtherIDsHoldNothing)
{
    ReportSubTotals totals;
    // None of these IDs may leak into a real sum. 75 is InvoiceBalance, which an accumulator does
    // not hold itself; only a report answers for it.
    for (int id : {0, 14, 18, 43, 75, -12})
        totals.AddTotal(1, FieldIdOf(id));
    for (const AmountField& field : kFields)
        EXPECT_EQ(totals.GetTotal(field.id), 0.0);
    EXPECT_EQ(totals.GetTotal(FieldId::Notes), 0.0);
    EXPECT_EQ(totals.GetTotal(FieldId::InvoiceBalance), 0.0);
}

TEST(ReportSubTotalsTest, AddingMakesANewAccumulatorAndLeavesTheOperands)
{
    auto a = std::make_shared<ReportSubTotals>();
    a->SetName(QStringLiteral("Acme:Audit Subtotal"));
    auto b = std::make_shared<ReportSubTotals>();
    b->SetName(QStringLiteral("Travel Subtotal"));
    // Each field gets its own number, 1 to 8 in a and 10 to 80 in b, so a sum that landed in the
    // wrong field would not match its expected 11 to 88.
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
        EXPECT_EQ(sum->GetTotal(field.id), value * 11) << Id(field.id);
        EXPECT_EQ(a->GetTotal(field.id), value) << Id(field.id);
        EXPECT_EQ(b->GetTotal(field.id), value * 10) << Id(field.id);
        value += 1;
    }
    EXPECT_TRUE(sum->GetName().isEmpty());
    EXPECT_EQ(sum->ID, 0);
    EXPECT_EQ(a->GetName(), QStringLiteral("Acme:Audit Subtotal"));
    EXPECT_EQ(b->GetName(), QStringLiteral("Travel Subtotal"));

    // Adding nothing hands back the accumulator itself.
    const auto same = a + std::shared_ptr<ReportSubTotals>();
    EXPECT_EQ(same, a);
    // Net is the first field and holds 1 from the loop, so 100 added through same must appear in a
    // as 101.
    same->AddTotal(100, FieldId::Net);
    EXPECT_EQ(a->GetTotal(FieldId::Net), 101.0);

    // Adding a new, empty one gives a detached copy without the name.
    const auto copy = a + std::make_shared<ReportSubTotals>();
    EXPECT_NE(copy, a);
    EXPECT_EQ(copy->GetTotal(FieldId::Net), 101.0);
    EXPECT_TRUE(copy->GetName().isEmpty());
    copy->AddTotal(1, FieldId::Net);
    EXPECT_EQ(a->GetTotal(FieldId::Net), 101.0);
}

TEST(ReportSubTotalsTest, GrandTotalsEqualTheSumOfEveryAmountToTheCent)
{
    // A thousand groups of amounts in cents, summed group by group as a
    // report run does, against the exact sum in whole cents. The groups are
    // summed both ways a run sums them: each sum a new accumulator (a + b),
    // and all into one (AddSums); after every group both hold the very same
    // sums, an amount below a cent among them.
    auto grand = std::make_shared<ReportSubTotals>();
    ReportSubTotals inOne;
    double markup = 0;
    qint64 allCents = 0;
    double allHours = 0;
    for (int group = 0; group < 1000; ++group) {
        auto totals = std::make_shared<ReportSubTotals>();
        qint64 groupCents = 0;
        for (qint64 cents : CentAmounts(7, static_cast<quint32>(group))) {
            // Dividing whole cents by 100 gives the double nearest to that amount. The sums must
            // come back to exactly such doubles, which plain repeated addition does not ensure.
            totals->AddTotal(static_cast<double>(cents) / 100.0, FieldId::Charges);
            totals->AddTotal(static_cast<double>(cents) / 100.0, FieldId::Net);
            totals->AddTotal(0.25, FieldId::Hours);
            groupCents += cents;
            allHours += 0.25;
        }
        EXPECT_EQ(totals->GetTotal(FieldId::Charges), static_cast<double>(groupCents) / 100.0) << group;
        // Each money sum is rounded to the cent as it is added to.
        totals->Markup = static_cast<double>(CentAmounts(1, static_cast<quint32>(group)).front()) / 1000.0;
        // The expected value is rounded after every group, because rounding once at the end could
        // give a different sum.
        markup = Utilities::QMRound(markup + totals->Markup);
        grand = grand + totals;
        inOne.AddSums(*totals);
        // Fatal assertions stop at the first group that differs, since a difference would carry on
        // into every later sum.
        ASSERT_EQ(grand->Markup, markup) << "group " << group;
        for (const AmountField& field : kFields)
            ASSERT_EQ(inOne.*field.member, (*grand).*field.member) << "group " << group << " field " << int(field.id);
        allCents += groupCents;
    }
    EXPECT_EQ(grand->GetTotal(FieldId::Charges), static_cast<double>(allCents) / 100.0);
    EXPECT_EQ(grand->GetTotal(FieldId::Net), static_cast<double>(allCents) / 100.0);
    // 7000 additions of 0.25 make 1750 without any binary rounding error.
    EXPECT_EQ(grand->GetTotal(FieldId::Hours), allHours);
}

TEST(ReportSubTotalsTest, ReportTotalsByFieldID)
{
    ReportControl report(1);
    Invoice invoice(2);
    SubTotalsListReport invoiceList;
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (ReportControl* each : {&report, static_cast<ReportControl*>(&invoice),
                                static_cast<ReportControl*>(&invoiceList)}) {
        ASSERT_TRUE(each->ReportTotals);
        EXPECT_EQ(each->GetTotalHours(), 0.0);
        auto totals = std::make_shared<ReportSubTotals>();
        totals->AddTotal(12.5, FieldId::Hours);
        totals->AddTotal(980.4, FieldId::Charges);
        totals->AddTotal(900, FieldId::Net);
        // The sum is a new accumulator, so it has to be assigned back to the report.
        each->ReportTotals = each->ReportTotals + totals;
        EXPECT_EQ(each->GetReportTotal(FieldId::Hours), 12.5);
        EXPECT_EQ(each->GetTotalHours(), each->GetReportTotal(FieldId::Hours));
        EXPECT_EQ(each->GetReportTotal(FieldId::Charges), 980.4);
        EXPECT_EQ(each->GetReportTotal(FieldId::Net), 900.0);
    }
    // Field 75 is the invoice list's balance: the sum of its invoices.
    EXPECT_EQ(invoiceList.GetReportTotal(FieldId::InvoiceBalance), 980.4);
    // All three reports hold the same totals, yet only the invoice list answers for the balance,
    // with its Charges sum of 980.4.
    EXPECT_EQ(report.GetReportTotal(FieldId::InvoiceBalance), 0.0);
    EXPECT_EQ(invoice.GetReportTotal(FieldId::InvoiceBalance), 0.0);
}
