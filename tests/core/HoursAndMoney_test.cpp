/*
 * Checks the conversions between typed text, hours, seconds and money, mostly with tables of
 * inputs and expected results. The functions take their rules from global state: billing
 * increment, rounding direction and currency symbol from Prefs, separators from the current
 * locale. A test therefore sets what it needs before the call, and the fixture resets the
 * preferences around it. Typed hours pass through TypedNumber::Hours and then BilledHours, while
 * RoundHours and RoundSeconds start from plain numbers.
 */
#include "core/HoursAndMoney.h"

#include "PinnedLocale.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/TypedNumber.h"

#include <climits>
#include <gtest/gtest.h>

using namespace Globals;

namespace {

// Resetting afterwards as well keeps an increment or currency symbol set here from leaking into
// other suites in the same process.
class HoursAndMoney : public testing::Test {
protected:
    void SetUp() override { Prefs::ResetArrays(); }
    void TearDown() override { Prefs::ResetArrays(); }
};

} // namespace

TEST_F(HoursAndMoney, RoundHoursToTheBillingIncrement)
{
    struct Case {
        int increment;
        bool alwaysUp;
        double hours;
        double expected;
    };
    // Hours become units of the increment, and an exact half goes down: 1.25 hours at 6 minutes is
    // 12.5 units, giving 12 or 1.2 hours, while 1.26 gives 13. Always up takes the next whole
    // unit. Down means towards minus infinity, so -0.25 hours, or -2.5 units, becomes -0.3, and
    // always up makes it -0.2.
    const Case cases[] = {
        {6, false, 1.25, 1.2},  {6, true, 1.25, 1.3},  {6, false, 1.26, 1.3},   {6, false, 1.24, 1.2},
        {6, true, 1.24, 1.3},   {15, false, 1.125, 1.0}, {15, false, 1.13, 1.25}, {6, false, 0, 0},
        {6, true, 0, 0},        {6, false, 0.01, 0},   {6, true, 0.01, 0.1},    {1, false, 1.0083, 1.0},
        {6, false, -0.25, -0.3}, {6, true, -0.25, -0.2}, {6, false, 2.0, 2.0},   {60, false, 1.5, 1.0},
        {60, false, 1.51, 2.0},
    };
    for (const Case& c : cases) {
        Prefs::BytePrefs(2) = c.increment;
        Prefs::BoolPrefs(17) = c.alwaysUp;
        EXPECT_NEAR(RoundHours(c.hours), c.expected, 1e-6)
            << c.hours << " hours, " << c.increment << " minutes, always up " << c.alwaysUp;
    }
}

TEST_F(HoursAndMoney, RoundHoursWorksInSinglePrecision)
{
    // 60 / 7 has no exact binary form, so the precision used shows in the result; an increment of
    // 6 gives exactly 10 units per hour and would hide it.
    Prefs::BytePrefs(2) = 7;
    // 9 units over the single-precision 60 / 7, not 1.05 exactly.
    EXPECT_DOUBLE_EQ(RoundHours(1), 9.0 / static_cast<double>(static_cast<float>(60.0 / 7)));
    EXPECT_NEAR(RoundHours(1), 1.0500000334, 1e-9);
    EXPECT_NE(RoundHours(1), 1.05);
}

TEST_F(HoursAndMoney, IncrementOfZeroOrLessCountsAsOneMinute)
{
    for (int increment : {0, -5}) {
        // One-minute units apply here: 1.01 hours is 60.6 units and becomes 61, and 90 seconds is
        // 1.5 units and drops to 1.
        Prefs::BytePrefs(2) = increment;
        EXPECT_NEAR(RoundHours(1.0083), 1.0, 1e-9) << increment;
        EXPECT_NEAR(RoundHours(1.01), 1.0 + 1.0 / 60, 1e-6) << increment;
        EXPECT_FLOAT_EQ(RoundSeconds(90), 1.0f / 60) << increment;
        EXPECT_FLOAT_EQ(RoundSeconds(91), 2.0f / 60) << increment;
    }
}

// Typed hours, read as the clerk means them and rounded to the billing
// increment, are kept as the whole minutes they bill: the figure an entry
// stores is the one it is charged for (charges go by whole minutes).
TEST_F(HoursAndMoney, TypedHoursAreKeptAsTheWholeMinutesTheyBill)
{
    // Minutes above 59 carry over, so 1:90 is 150, and a leading minus covers hours and minutes
    // alike. At increment 15, 1:20 is 5.33 units, giving 5 or 75 minutes; at 7, one hour is 8.57
    // units, giving 9 or 63 minutes.
    const struct {
        const char* typed;
        int increment;
        int minutes;
    } cases[] = {
        // No increment counts as one minute: 1:20 is 80 minutes, not the
        // 79.8 minutes of 1.33 hours.
        {"1:20", 0, 80},  {"1:20", 1, 80},   {"1.33", 1, 80},  {"0:90", 1, 90},  {"1:90", 1, 150},
        {"1:90", 6, 150}, {"1:20", 15, 75},  {"1:22", 6, 84},  {"1", 7, 63},     {"1:05", 7, 63},
        {"-1:30", 6, -90}, {"0:07", 20, 0}, {"0:11", 20, 20}, {"130:45", 1, 7845}, {"", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << ", increment " << c.increment);
        Prefs::BytePrefs(Prefs::kBillingIncrement) = c.increment;
        const std::optional<double> typed = TypedNumber::Hours(QString::fromLatin1(c.typed));
        ASSERT_TRUE(typed.has_value());
        const double hours = BilledHours(*typed);
        // Exact equality is meant. RoundHours(1) at increment 7 leaves 1.0500000334, which is not
        // 63 whole minutes; BilledHours must return 63 / 60.0, so that multiplying by 60 gives the
        // integer back.
        EXPECT_EQ(hours, c.minutes / 60.0);
        EXPECT_EQ(hours * 60, c.minutes);
    }
}

TEST_F(HoursAndMoney, RoundSeconds)
{
    struct Case {
        int increment;
        bool alwaysUp;
        int seconds;
        float expected;
    };
    // Halves go down here too: 180 seconds are half of a 6-minute unit and give 0, one second more
    // gives 0.1. At increment 15, 1350 seconds are 1.5 units, giving 0.25 hours.
    const Case cases[] = {
        {6, false, 5400, 1.5f}, {6, false, 0, 0.0f},   {6, false, 180, 0.0f}, {6, true, 1, 0.1f},
        {6, false, 181, 0.1f},  {15, false, 1350, 0.25f}, {15, false, 1351, 0.5f},
    };
    for (const Case& c : cases) {
        Prefs::BytePrefs(2) = c.increment;
        Prefs::BoolPrefs(17) = c.alwaysUp;
        EXPECT_FLOAT_EQ(RoundSeconds(c.seconds), c.expected) << c.seconds << " seconds";
    }
}

TEST_F(HoursAndMoney, StripDollarsReadsGroupedAmounts)
{
    PinnedLocale locale("en_US");
    Prefs::StringPrefs(2) = QStringLiteral("$");
    struct Case {
        const char* text;
        double expected;
    };
    // Unreadable text such as abc gives 0, so the result alone does not tell it from a real zero;
    // ReadTypedAmount makes that distinction.
    const Case cases[] = {
        {"$125.50", 125.5}, {"abc", 0},        {"12.5$", 12.5},     {"$1,234.50", 1234.5},
        {"", 0},            {"-$5.00", -5.0},  {"$1,234,567.89", 1234567.89}, {"$ 7", 7},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(StripDollars(QString::fromLatin1(c.text)), c.expected) << c.text;

    // Without a currency symbol the text is read as it stands.
    Prefs::StringPrefs(2).clear();
    // With no symbol to strip, the dollar sign makes the text unreadable.
    EXPECT_DOUBLE_EQ(StripDollars(QStringLiteral("$125.50")), 0);
    EXPECT_DOUBLE_EQ(StripDollars(QStringLiteral("125.50")), 125.5);
}

TEST_F(HoursAndMoney, StripDollarsInAGermanLocale)
{
    PinnedLocale locale("de_DE");
    Prefs::StringPrefs(2) = QStringLiteral("€");
    EXPECT_DOUBLE_EQ(StripDollars(QStringLiteral("1.234,50 €")), 1234.5);
    EXPECT_DOUBLE_EQ(StripDollars(QStringLiteral("€12,5")), 12.5);
}

// A typed amount is read whole or refused, never read from its leading
// digits or with its letters skipped.
TEST_F(HoursAndMoney, TypedAmountsAreReadWholeOrRefused)
{
    struct Case {
        const char* locale;
        const char* text;
        std::optional<double> expected;
    };
    // Grouping must fit the locale: en_US reads 1,234.5 but refuses 1,23.4 and 12,5, while de_DE
    // reads 12,5 as 12.5 and refuses 0.25. Blanks count as zero, whereas a lone minus or currency
    // symbol is refused. The euro sign passes although the preference holds a dollar.
    const Case cases[] = {
        {"en_US", "125.5", 125.5},        {"en_US", "$0.25", 0.25},        {"en_US", "1,234.5", 1234.5},
        {"en_US", " 1,234,567.89 ", 1234567.89}, {"en_US", "-$5", -5.0},   {"en_US", "$-5.00", -5.0},
        {"en_US", "12.5 $", 12.5},        {"en_US", ".75", 0.75},          {"en_US", "3.", 3.0},
        {"en_US", "", 0.0},               {"en_US", "  ", 0.0},            {"en_US", "abc25x0.5", std::nullopt},
        {"en_US", "12x5.5", std::nullopt}, {"en_US", "abc", std::nullopt}, {"en_US", "-", std::nullopt},
        {"en_US", "$", std::nullopt},     {"en_US", "1.2.3", std::nullopt}, {"en_US", "1,23.4", std::nullopt},
        {"en_US", "12,5", std::nullopt},  {"en_US", "1e5", std::nullopt},  {"en_US", "inf", std::nullopt},
        {"en_US", "5%", std::nullopt},    {"en_US", "99999999999999999", std::nullopt},
        {"C", "1234.5", 1234.5},          {"C", "$0.25", 0.25},            {"C", "1,234.5", 1234.5},
        {"C", "12x5.5", std::nullopt},
        {"de_DE", "1.234,5", 1234.5},     {"de_DE", "12,5 \u20AC", 12.5},  {"de_DE", "0.25", std::nullopt},
        {"fr_FR", "1 234,5", 1234.5},
    };
    for (const Case& c : cases) {
        PinnedLocale locale(c.locale);
        Prefs::StringPrefs(2) = QStringLiteral("$");
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(ReadTypedAmount(text), c.expected) << c.locale << " \"" << c.text << '"';
    }
}

TEST_F(HoursAndMoney, RefusalNamesTheTextAndShowsTheLocalForm)
{
    PinnedLocale locale("de_DE");
    // The message quotes the text without its outer blanks and writes the sample number in the
    // current locale's form.
    EXPECT_EQ(TypedAmountRefusal(QStringLiteral(" 12x5 "), QStringLiteral("rate")),
              QStringLiteral("\u201C12x5\u201D is not an amount. Please type the rate as a number, such as 1.234,50."));
}

TEST_F(HoursAndMoney, TimeEntryToSecs)
{
    PinnedLocale locale("en_US");
    struct Case {
        const char* text;
        int seconds;
    };
    // Without a time separator the text is decimal hours, so 1.5 is 5400 seconds. Missing or
    // unreadable hours count as 0, a third part is ignored, and a value too large for int is
    // capped at INT_MAX.
    const Case cases[] = {
        {"1:30", 5400}, {"2", 7200},      {"0:45", 2700},   {"", 0},       {"1:30:15", 5400},
        {"1.5", 5400},  {"abc:10", 600},  {":15", 900},     {"1:", 3600},  {"99999999999", INT_MAX},
        {"-1:30", -1800},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeEntryToSecs(QString::fromLatin1(c.text)), c.seconds) << c.text;
}

TEST_F(HoursAndMoney, TimeEntryToSecsWithAnotherSeparator)
{
    PinnedLocale locale("fi_FI"); // time 15.04, decimal comma
    // The dot splits hours from minutes here, giving 3600 + 1800; read as a decimal, 1.30 would be
    // 4680 seconds.
    EXPECT_EQ(TimeEntryToSecs(QStringLiteral("1.30")), 5400);
    EXPECT_EQ(TimeEntryToSecs(QStringLiteral("1,5")), 5400);
}

TEST_F(HoursAndMoney, ProjectTerm)
{
    struct Case {
        bool legal;
        int form;
        const char* expected;
    };
    // Form 1 gives the capitalized word; the other values tried, 0 and -1 included, give lower
    // case.
    const Case cases[] = {
        {false, 1, "Project"}, {false, 2, "project"}, {false, 0, "project"},
        {true, 1, "Matter"},   {true, 2, "matter"},   {true, -1, "matter"},
    };
    for (const Case& c : cases) {
        Prefs::BoolPrefs(124) = c.legal;
        EXPECT_EQ(ProjStr(c.form), QString::fromLatin1(c.expected)) << c.form << " legal " << c.legal;
    }
}

TEST_F(HoursAndMoney, TrimArray)
{
    struct Case {
        QStringList list;
        QStringList remove;
        QStringList expected;
    };
    // Each entry to remove takes out the first match, ignoring case, so both a's go when a is
    // listed twice. Entries without a match change nothing.
    const Case cases[] = {
        {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")}, {QStringLiteral("a")}, {QStringLiteral("b"), QStringLiteral("a")}},
        {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")}, {QStringLiteral("a"), QStringLiteral("a")}, {QStringLiteral("b")}},
        {{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("c")}, {QStringLiteral("a"), QStringLiteral("b")}},
        {{QStringLiteral("a"), QStringLiteral("b")}, {}, {QStringLiteral("a"), QStringLiteral("b")}},
        {{}, {QStringLiteral("a")}, {}},
        {{QStringLiteral("Client"), QStringLiteral("Date")}, {QStringLiteral("client")}, {QStringLiteral("Date")}},
    };
    // Taken by value because TrimArray changes the list in place and the table is const.
    for (Case c : cases) {
        TrimArray(c.list, c.remove);
        EXPECT_EQ(c.list, c.expected) << c.remove.join(QStringLiteral(",")).toStdString();
    }
}

TEST_F(HoursAndMoney, VersionAndNames)
{
    // A patch number of zero is left out, while a minor number of zero stays.
    EXPECT_EQ(VersionString(2, 0, 0), QStringLiteral("2.0"));
    EXPECT_EQ(VersionString(1, 1, 3), QStringLiteral("1.1.3"));
    EXPECT_EQ(VersionString(10, 12, 0), QStringLiteral("10.12"));
    EXPECT_EQ(VersionString(), VersionString(QM_VERSION_MAJOR, QM_VERSION_MINOR, QM_VERSION_PATCH));

    EXPECT_EQ(GetUpdateAppName(), QStringLiteral("Quillmark Manager"));
    EXPECT_EQ(GetUserName(), QStringLiteral(""));
    // Set after an earlier GetUserName call, so the next one must read the preference again
    // instead of keeping a cached name.
    Prefs::StringPrefs(96) = QStringLiteral("Ada Admin");
    EXPECT_EQ(GetUserName(), QStringLiteral("Ada Admin"));
}
