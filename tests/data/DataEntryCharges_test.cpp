/*
 * Checks how DataEntry turns hours, rate, markup, write-off and tax switches into net charges,
 * three taxes and a total, with no database behind it. The fixture sets tax rates of 8, 5 and 2
 * percent in the global Prefs; a test picks the tax base or the time rounding there, fills a
 * ProbeEntry and reads the amounts back. Hours and NetCharges recalculate at once, while some
 * other setters merely store. Whether taxes are recomputed depends on the tax base and on a flag
 * that CalculateTaxes(true) arms, so the order of calls matters.
 */
#include "core/Prefs.h"
#include "core/UtilitiesNumbers.h"
#include "data/CategoryListing.h"
#include "data/DataEntry.h"
#include "data/EntryType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// An entry that lets the test see whether the tax computation is armed.
class ProbeEntry : public DataEntry {
public:
    ProbeEntry() : DataEntry(nullptr, false) {}
    // On the marked-up base a recalculation uses the flag up; on net charges and with base 2 it
    // stays set.
    [[nodiscard]] bool Armed() const { return m_taxCalc; }
};

// With a rate of 0 the net charges are whatever is typed in, and hours do not bill.
std::shared_ptr<CategoryListing> amountCategory()
{
    return std::make_shared<CategoryListing>(nullptr, QStringLiteral("Supplies"), 0.0, EntryType::Expense,
                                             true);
}

std::shared_ptr<CategoryListing> hourlyCategory(double rate)
{
    return std::make_shared<CategoryListing>(nullptr, QStringLiteral("Work"), rate);
}

class DataEntryCharges : public testing::Test {
protected:
    void SetUp() override
    {
        // Prefs are global to the process, so values left by an earlier test would otherwise leak
        // into this one.
        Prefs::ResetArrays();
        Prefs::DoublePrefs(13) = 8;
        Prefs::DoublePrefs(14) = 5;
        Prefs::DoublePrefs(15) = 2;
    }
    void TearDown() override { Prefs::ResetArrays(); }
};

// The expected taxes are the unrounded values the entry holds in memory, whereas total is already
// to the cent. The write-off lowers the total alone, not the amount that is taxed.
struct TaxCase {
    const char* name;
    int taxesOn;     // BytePrefs 14: 0 net, 1 marked-up, other: none
    bool cumulative; // BoolPrefs 120
    double net;
    double markup;
    bool tax1, tax2, tax3;
    double writeoff;
    double tax1Expected, tax2Expected, tax3Expected, total;
};

// First row: 50 plus 10% is 55, tax 1 is 8% of that, 4.40, and tax 2 is 5% of 59.40, 2.97, because
// cumulative adds tax 1 to its base; the total is 62.37. Without cumulative, tax 2 is 5% of 55,
// 2.75. On net charges the markup is left out of the base, giving 4.00 and then 5% of 54, 2.70,
// but it still counts in the total, 61.70.
constexpr TaxCase kTaxCases[] = {
    {"marked-up cumulative", 1, true, 50, 10, true, true, false, 0, 4.40, 2.97, 0, 62.37},
    {"marked-up not cumulative", 1, false, 50, 10, true, true, false, 0, 4.40, 2.75, 0, 62.15},
    {"net cumulative", 0, true, 50, 10, true, true, false, 0, 4.00, 2.70, 0, 61.70},
    {"marked-up cumulative with write-off", 1, true, 50, 10, true, true, false, 10, 4.40, 2.97, 0, 52.37},
    {"no markup", 1, true, 50, 0, true, true, false, 0, 4.00, 2.70, 0, 56.70},
    {"negative markup is no discount", 1, true, 50, -10, true, true, false, 0, 4.00, 2.70, 0, 56.70},
    // The total adds the taxes as they are written: 2.67 and 1.67.
    {"unrounded taxes on net", 0, false, 33.33, 0, true, true, false, 0, 2.6664, 1.6665, 0, 37.67},
    {"three taxes cumulative", 0, true, 100, 0, true, true, true, 0, 8, 5.4, 2.268, 115.67},
    {"three taxes not cumulative", 0, false, 100, 0, true, true, true, 0, 8, 5, 2, 115},
    {"only tax 2, cumulative base without tax 1", 1, true, 100, 0, false, true, false, 0, 0, 5, 0, 105},
    {"no taxes applied", 1, true, 50, 10, false, false, false, 0, 0, 0, 0, 55},
};

TEST_F(DataEntryCharges, TaxesMarkupWriteoffAndTotal)
{
    for (const TaxCase& c : kTaxCases) {
        SCOPED_TRACE(c.name);
        Prefs::BytePrefs(14) = c.taxesOn;
        Prefs::BoolPrefs(120) = c.cumulative;

        ProbeEntry entry;
        entry.SetCategory(amountCategory(), false);
        entry.NetCharges(c.net);
        entry.Markup(c.markup);
        entry.WriteoffAmount = c.writeoff;
        entry.HasT1(c.tax1);
        entry.HasT2(c.tax2);
        entry.HasT3(c.tax3);
        // Arming comes after the inputs, since on the marked-up base one recalculation uses it up.
        // CalculateCharges then computes the taxes and takes in the write-off.
        entry.CalculateTaxes(true);
        entry.CalculateCharges();

        EXPECT_DOUBLE_EQ(entry.NetCharges(), c.net);
        EXPECT_NEAR(entry.GetTax1(), c.tax1Expected, 1e-9);
        EXPECT_NEAR(entry.GetTax2(), c.tax2Expected, 1e-9);
        EXPECT_NEAR(entry.GetTax3(), c.tax3Expected, 1e-9);
        EXPECT_NEAR(entry.EntryTotal(), c.total, 1e-9);
    }
}

struct HoursCase {
    const char* name;
    double hours;
    double rate;
    double net;
};

// Hours are turned into whole minutes before they bill: 0.33 times 60 is 19.8, which becomes 20
// minutes, and a third of 150 is 50.00, where 0.33 times 150 would give 49.50. In the same way
// 1.26 hours are 75.6, so 76 minutes.
constexpr HoursCase kHoursCases[] = {
    {"a third of an hour bills 20 minutes", 0.33, 150, 50.00},
    {"1.26 hours bill 76 minutes", 1.26, 100, 126.67},
    {"whole hours", 2, 100, 200},
    {"no hours", 0, 100, 0},
    {"negative hours", -0.5, 100, -50},
};

TEST_F(DataEntryCharges, NetChargesFromBilledMinutes)
{
    for (const HoursCase& c : kHoursCases) {
        SCOPED_TRACE(c.name);
        ProbeEntry entry;
        entry.SetCategory(hourlyCategory(c.rate), false);
        entry.Hours(c.hours);
        EXPECT_NEAR(entry.NetCharges(), c.net, 1e-9);
        EXPECT_NEAR(entry.EntryTotal(), c.net, 1e-9);
        EXPECT_DOUBLE_EQ(entry.Rate(), c.rate);
    }
}

TEST_F(DataEntryCharges, NoCategoryChargesNothingButTaxesLessWriteoff)
{
    // Base 2 leaves the typed tax alone. Without a category the 80 and its markup both drop out,
    // and what remains is the tax of 3 less the write-off of 1.
    Prefs::BytePrefs(14) = 2;
    ProbeEntry entry;
    entry.NetCharges(80);
    entry.Markup(10);
    entry.Tax1(3);
    entry.WriteoffAmount = 1;
    entry.CalculateCharges();
    EXPECT_EQ(entry.NetCharges(), 0);
    EXPECT_NEAR(entry.EntryTotal(), 2, 1e-9);
    EXPECT_EQ(entry.CategoryID(), DataEntry::kNoCategoryID);
}

TEST_F(DataEntryCharges, AmountOfCategoryWithoutRateStandsWithItsMarkup)
{
    ProbeEntry entry;
    entry.SetCategory(amountCategory(), false);
    entry.Hours(3);
    entry.NetCharges(75);
    entry.Markup(10);
    EXPECT_DOUBLE_EQ(entry.NetCharges(), 75);
    EXPECT_NEAR(entry.EntryTotal(), 82.50, 1e-9);
}

TEST_F(DataEntryCharges, TaxesOnMarkedUpChargesKeptUnlessArmed)
{
    Prefs::BytePrefs(14) = 1;
    ProbeEntry entry;
    entry.SetCategory(amountCategory(), false);
    entry.HasT1(true);
    entry.Tax1(1.25);
    entry.Tax2(0.5);
    // HasT1 is on, yet the typed taxes survive, because this base recomputes taxes only when
    // armed: 50 + 1.25 + 0.5 = 51.75.
    entry.NetCharges(50);
    EXPECT_DOUBLE_EQ(entry.GetTax1(), 1.25);
    EXPECT_DOUBLE_EQ(entry.GetTax2(), 0.5);
    EXPECT_NEAR(entry.EntryTotal(), 51.75, 1e-9);
    EXPECT_FALSE(entry.Armed());

    // Once armed, tax 1 becomes 8% of 50, and the typed tax 2 is cleared to 0 since HasT2 was not
    // switched on.
    entry.CalculateTaxes(true);
    entry.CalculateCharges();
    EXPECT_NEAR(entry.GetTax1(), 4.0, 1e-9);
    EXPECT_EQ(entry.GetTax2(), 0);
    EXPECT_FALSE(entry.Armed());
}

TEST_F(DataEntryCharges, TaxesOnNetChargesFollowTaxOne)
{
    Prefs::BytePrefs(14) = 0;
    ProbeEntry withoutTax1;
    withoutTax1.SetCategory(amountCategory(), false);
    withoutTax1.Tax2(0.5);
    // On net charges it is HasT1 that arms the computation; HasT2 alone does not, so the typed 0.5
    // stays.
    withoutTax1.HasT2(true);
    withoutTax1.NetCharges(50);
    EXPECT_DOUBLE_EQ(withoutTax1.GetTax2(), 0.5);
    EXPECT_FALSE(withoutTax1.Armed());

    ProbeEntry withTax1;
    withTax1.SetCategory(amountCategory(), false);
    withTax1.HasT2(true);
    withTax1.HasT1(true);
    withTax1.NetCharges(50);
    EXPECT_NEAR(withTax1.GetTax1(), 4.0, 1e-9);
    EXPECT_NEAR(withTax1.GetTax2(), 2.5, 1e-9);
    // The flag outlasts the recalculation here, so the next CalculateCharges picks up the changed
    // rate of 10%: 5.0 instead of 4.0.
    EXPECT_TRUE(withTax1.Armed());
    Prefs::DoublePrefs(13) = 10;
    withTax1.CalculateCharges();
    EXPECT_NEAR(withTax1.GetTax1(), 5.0, 1e-9);
}

TEST_F(DataEntryCharges, OtherTaxBaseLeavesTaxesAndArming)
{
    Prefs::BytePrefs(14) = 2;
    ProbeEntry entry;
    entry.SetCategory(amountCategory(), false);
    entry.HasT1(true);
    entry.CalculateTaxes(true);
    // With base 2 this recalculation neither computes the taxes nor spends the flag.
    entry.NetCharges(50);
    EXPECT_EQ(entry.GetTax1(), 0);
    EXPECT_TRUE(entry.Armed());
}

TEST_F(DataEntryCharges, StoreOnlySettersLeaveTheTotal)
{
    ProbeEntry entry;
    entry.SetCategory(hourlyCategory(100), false);
    entry.Hours(1);
    ASSERT_NEAR(entry.EntryTotal(), 100, 1e-9);
    entry.Tax1(7);
    entry.Rate(300);
    entry.type(EntryType::Expense);
    EXPECT_NEAR(entry.EntryTotal(), 100, 1e-9);
    EXPECT_DOUBLE_EQ(entry.Rate(), 300);
    EXPECT_EQ(entry.GetType(), EntryType::Expense);
    // The rate on the entry is a record; the category's rate is what bills.
    entry.CalculateCharges();
    EXPECT_NEAR(entry.NetCharges(), 100, 1e-9);
}

TEST_F(DataEntryCharges, SetCategoryTakesDefaultsOnlyWhenAsked)
{
    auto category = hourlyCategory(120);
    category->Type = EntryType::Activity;
    category->MarkupPct = 15;
    category->MarkupName = QStringLiteral("Rush");
    category->Taxable1 = true;
    category->Taxable3 = true;

    ProbeEntry kept;
    kept.Markup(5);
    kept.MarkupName = QStringLiteral("Own");
    kept.Hours(1);
    // SetCategory recalculates with the hours already present: 120 for one hour plus 5% is 126.
    // The category's rate is taken over even when its other defaults are not.
    kept.SetCategory(category, false);
    EXPECT_DOUBLE_EQ(kept.Markup(), 5);
    EXPECT_EQ(kept.MarkupName, QStringLiteral("Own"));
    EXPECT_FALSE(kept.HasT1());
    EXPECT_DOUBLE_EQ(kept.Rate(), 120);
    EXPECT_NEAR(kept.EntryTotal(), 126, 1e-9);

    ProbeEntry taken;
    taken.Hours(1);
    taken.SetCategory(category, true);
    EXPECT_DOUBLE_EQ(taken.Markup(), 15);
    EXPECT_EQ(taken.MarkupName, QStringLiteral("Rush"));
    EXPECT_TRUE(taken.HasT1());
    EXPECT_FALSE(taken.HasT2());
    EXPECT_TRUE(taken.HasT3());
    // 120 net, 18 markup, taxes 1 and 3 on the net charges: 9.60 and 2.40.
    EXPECT_NEAR(taken.EntryTotal(), 150, 1e-9);
    EXPECT_EQ(taken.Category(), category);
}

struct TimeCase {
    const char* name;
    int incrementMinutes; // BytePrefs 2
    bool roundUp;         // BoolPrefs 17
    double seconds;
    double hours;
};

// 1230 seconds are about 3.42 increments of six minutes, which gives 3, or 4 when rounding up is
// on; 1260 are exactly 3.5 and go down to 3. Hours are then kept at two decimals, so one 20-minute
// increment reads 0.33, and 100 seconds become 2 minutes, 0.03.
constexpr TimeCase kTimeCases[] = {
    {"6 minutes: below half an increment", 6, false, 1230, 0.3},
    {"6 minutes: always round up", 6, true, 1230, 0.4},
    {"6 minutes: an exact half rounds down", 6, false, 1260, 0.3},
    {"6 minutes: over half rounds up", 6, false, 1290, 0.4},
    {"60 minutes: half an hour", 60, false, 1800, 0},
    {"60 minutes: three quarters", 60, false, 2700, 1},
    {"20 minutes: one increment", 20, false, 1200, 0.33},
    {"no increment counts as one minute", 0, false, 100, 0.03},
};

TEST_F(DataEntryCharges, TimeSettersRoundHoursToTheIncrement)
{
    for (const TimeCase& c : kTimeCases) {
        SCOPED_TRACE(c.name);
        Prefs::BytePrefs(2) = c.incrementMinutes;
        Prefs::BoolPrefs(17) = c.roundUp;
        ProbeEntry entry;
        entry.SetCategory(hourlyCategory(150), false);
        entry.StartTime(1000);
        entry.EndTime(1000 + c.seconds, true);
        EXPECT_DOUBLE_EQ(entry.ElapsedSecs, c.seconds);
        EXPECT_NEAR(entry.Hours(), c.hours, 1e-9);
        EXPECT_FALSE(entry.Armed());
    }
}

TEST_F(DataEntryCharges, TwentyMinuteIncrementBillsTwentyMinutes)
{
    Prefs::BytePrefs(2) = 20;
    ProbeEntry entry;
    entry.SetCategory(hourlyCategory(150), false);
    // The hours are stored as 0.33, yet the charge is a full third of 150, because billing goes
    // back to whole minutes.
    entry.EndTime(1200, true);
    EXPECT_NEAR(entry.NetCharges(), 50, 1e-9);
}

TEST_F(DataEntryCharges, TimeSetterWithoutRecalculationChangesOnlyTheTimes)
{
    Prefs::BytePrefs(2) = 6;
    ProbeEntry entry;
    entry.SetCategory(hourlyCategory(100), false);
    entry.Hours(2);
    entry.StartTime(0);
    // Without the second argument EndTime updates the elapsed time, here six hours, but leaves the
    // two hours entered by hand and their charge.
    entry.EndTime(7200 * 3);
    EXPECT_DOUBLE_EQ(entry.ElapsedSecs, 21600);
    EXPECT_DOUBLE_EQ(entry.Hours(), 2);
    EXPECT_NEAR(entry.NetCharges(), 200, 1e-9);
    EXPECT_FALSE(entry.Armed());
}

TEST_F(DataEntryCharges, EndBeforeStartGivesNegativeHours)
{
    Prefs::BytePrefs(2) = 6;
    ProbeEntry entry;
    entry.SetCategory(hourlyCategory(100), false);
    entry.StartTime(3600);
    // An end before the start is not clamped: -3600 seconds give -1 hour and a negative charge.
    entry.EndTime(0, true);
    EXPECT_DOUBLE_EQ(entry.ElapsedSecs, -3600);
    EXPECT_NEAR(entry.Hours(), -1, 1e-9);
    EXPECT_NEAR(entry.NetCharges(), -100, 1e-9);
}

TEST_F(DataEntryCharges, LockedEntryStoresWithoutRecalculating)
{
    Prefs::BytePrefs(2) = 6;
    ProbeEntry source;
    source.SetCategory(hourlyCategory(100), false);
    source.Hours(1);
    // A full clone comes with calculation locked and carries the amounts over as they were.
    std::unique_ptr<DataEntry> copy = source.Clone(false, true);
    ASSERT_FALSE(copy->AllowingCalculation());
    ASSERT_NEAR(copy->NetCharges(), 100, 1e-9);

    copy->Hours(2);
    EXPECT_DOUBLE_EQ(copy->Hours(), 2);
    EXPECT_NEAR(copy->NetCharges(), 100, 1e-9);
    copy->CalculateCharges();
    EXPECT_NEAR(copy->NetCharges(), 100, 1e-9);

    const double elapsed = copy->ElapsedSecs;
    // While locked, the entry takes the new end time but keeps its elapsed seconds and hours, even
    // with recalculation requested.
    copy->EndTime(99999, true);
    EXPECT_DOUBLE_EQ(copy->EndTime(), 99999);
    EXPECT_DOUBLE_EQ(copy->ElapsedSecs, elapsed);
    EXPECT_DOUBLE_EQ(copy->Hours(), 2);

    // A new category is computed once, and the lock stays on.
    copy->SetCategory(hourlyCategory(80), false);
    EXPECT_NEAR(copy->NetCharges(), 160, 1e-9);
    EXPECT_FALSE(copy->AllowingCalculation());
}

} // namespace

// A row of a report or an invoice shows each amount to the cent: the net
// charges, the markup worked out from them, the three taxes and the
// write-off. The entry's total is their sum, to the cent, whatever rate,
// hours, markup and taxes give them.
TEST_F(DataEntryCharges, TotalIsTheSumOfTheAmountsShown)
{
    // Amounts are compared as whole cents, so binary fractions cannot make equal sums look
    // different.
    const auto cents = [](double amount) { return std::llround(Utilities::QMRound(amount) * 100); };
    int rows = 0;
    int missed = 0;
    for (const int taxBase : {0, 1}) {
        for (const bool cumulative : {false, true}) {
            Prefs::BytePrefs(14) = taxBase;
            Prefs::BoolPrefs(120) = cumulative;
            for (const double rate : {95.0, 137.5, 212.25, 333.33}) {
                for (const double hours : {0.1, 0.25, 0.33, 0.7, 1.15, 2.45, 3.9}) {
                    for (const double markup : {0.0, 7.0, 12.5, 15.0}) {
                        for (const double writeoff : {0.0, 1.255}) {
                            ProbeEntry entry;
                            entry.SetCategory(hourlyCategory(rate), false);
                            entry.HasT1(true);
                            entry.HasT2(true);
                            entry.HasT3(hours > 1);
                            entry.Markup(markup);
                            entry.WriteoffAmount = writeoff;
                            // Arming must come after the markup and the tax switches and right
                            // before Hours: on the marked-up base the next recalculation spends
                            // the flag, and it is Hours that brings the charges to be taxed.
                            entry.CalculateTaxes(true);
                            entry.Hours(hours);
                            const qint64 net = cents(entry.NetCharges());
                            // The markup is worked out from net charges already rounded to the
                            // cent: 137.5 for 20 minutes is 45.83, and 7% of that is 3.21.
                            const qint64 markupShown = markup > 0 ? cents(double(net) / 100 * markup / 100) : 0;
                            const qint64 sum = net + markupShown + cents(entry.GetTax1()) + cents(entry.GetTax2())
                                               + cents(entry.GetTax3()) - cents(writeoff);
                            ++rows;
                            if (cents(entry.EntryTotal()) != sum) {
                                ++missed;
                                // ADD_FAILURE does not stop the test, so one run reports each
                                // combination that is off; the loops make 896 rows.
                                ADD_FAILURE() << "rate " << rate << " hours " << hours << " markup " << markup
                                              << ": total " << entry.EntryTotal() << ", parts add to " << sum;
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(missed, 0) << "of " << rows << " rows";
}
