// The rules of the clients, billing, taxes and time entry pages, apart
// from any control.
#include "preferences/PrefsPageRules.h"

#include <gtest/gtest.h>

namespace {

// The rules are called as plain functions on rows of values, with no page, setting or fixture
// involved. An empty refusal text means the change is allowed, and an empty optional means there
// is no value to set.
TEST(PrefsPageRulesTest, ClientCodesCannotBeClearedForTheFormatsThatNeedThem)
{
    // Formats 1 and 3 alone refuse, and only when the box is being cleared. An unknown format such
    // as 7 asks for nothing.
    const struct {
        int format;
        bool checked;
        const char* refusal;
    } cases[] = {
        {0, false, ""},
        {1, false, "Exporting to LEDES requires client codes."},
        {2, false, ""},
        {3, false, "Exporting to MYOB requires client codes."},
        {1, true, ""},
        {3, true, ""},
        {7, false, ""},
    };
    for (const auto& row : cases)
        EXPECT_EQ(PrefsPageRules::ClientCodeRefusal(row.format, row.checked), QString::fromLatin1(row.refusal))
            << row.format << " " << row.checked;
}

TEST(PrefsPageRulesTest, EachTaxRowNeedsARateForTheOneBefore)
{
    // The first rate opens tax2 and taxBase, the second tax3 and cumulative, each on its own:
    // rates 0 and 5 open the third row but not the second. A rate must be above zero, so 0.001
    // counts and -1 does not.
    const struct {
        double rate1, rate2;
        bool tax2, tax3;
    } cases[] = {
        {0, 0, false, false}, {5, 0, true, false}, {0, 5, false, true},
        {7.5, 2, true, true}, {-1, -1, false, false}, {0.001, 0, true, false},
    };
    for (const auto& row : cases) {
        const PrefsPageRules::TaxRows rows = PrefsPageRules::TaxEnabling(row.rate1, row.rate2);
        EXPECT_EQ(rows.tax2, row.tax2) << row.rate1;
        EXPECT_EQ(rows.taxBase, row.tax2) << row.rate1;
        EXPECT_EQ(rows.tax3, row.tax3) << row.rate2;
        EXPECT_EQ(rows.cumulative, row.tax3) << row.rate2;
    }
}

TEST(PrefsPageRulesTest, HourlyControlsNeedHourlyBillingAndATaxBoxARateOtherThanZero)
{
    // Unlike the tax rows above, a rate of -1 does enable its box here, as any rate but zero will
    // do. Markup needs both hourly billing and at least one markup row.
    const struct {
        bool on;
        int markupRows;
        std::array<double, 3> rates;
        bool rateChoices, markup;
        std::array<bool, 3> taxes;
    } cases[] = {
        {false, 3, {5, 5, 5}, false, false, {false, false, false}},
        {true, 0, {0, 0, 0}, true, false, {false, false, false}},
        {true, 2, {0, -1, 8}, true, true, {false, true, true}},
    };
    for (const auto& row : cases) {
        const PrefsPageRules::HourlyControls controls =
            PrefsPageRules::HourlyEnabling(row.on, row.markupRows, row.rates);
        EXPECT_EQ(controls.rateChoices, row.rateChoices);
        EXPECT_EQ(controls.markup, row.markup);
        EXPECT_EQ(controls.taxes, row.taxes);
    }
}

TEST(PrefsPageRulesTest, SwitchingHourlyBillingGivesTheChosenModeOrZero)
{
    // Switching on with nothing chosen gives no mode at all, which differs from the 0 that
    // switching off gives whatever was chosen.
    const struct {
        bool on;
        int chosen;
        std::optional<int> mode;
    } cases[] = {
        {true, 1, 1}, {true, 2, 2}, {true, 0, std::nullopt}, {false, 1, 0}, {false, 2, 0}, {false, 0, 0},
    };
    for (const auto& row : cases)
        EXPECT_EQ(PrefsPageRules::RateModeOnSwitch(row.on, row.chosen), row.mode) << row.on << " " << row.chosen;
}

TEST(PrefsPageRulesTest, AnEmptyTaxNameGoesByItsDefault)
{
    // The index counts from 0 but the default name from 1. Only an empty text is replaced; a
    // single blank stays as it is.
    EXPECT_EQ(PrefsPageRules::TaxNameShown(0, {}), QStringLiteral("Tax 1"));
    EXPECT_EQ(PrefsPageRules::TaxNameShown(2, {}), QStringLiteral("Tax 3"));
    EXPECT_EQ(PrefsPageRules::TaxNameShown(1, QStringLiteral(" ")), QStringLiteral(" "));
    EXPECT_EQ(PrefsPageRules::TaxNameShown(1, QStringLiteral("GST")), QStringLiteral("GST"));
}

TEST(PrefsPageRulesTest, ArrowsStepWithinTheRangeAndStopAtItsEnds)
{
    // A stored value outside the range moves to the nearest end, but only in the arrow's
    // direction: 45 stepped down gives 30, not 44, while 45 stepped up gives nothing, since 30
    // would be a step back.
    const struct {
        int stored, step;
        std::optional<int> stepped;
    } cases[] = {
        {0, 1, 1},   {0, -1, std::nullopt}, {29, 1, 30}, {30, 1, std::nullopt}, {30, -1, 29},
        {45, 1, std::nullopt}, {45, -1, 30}, {-3, -1, std::nullopt}, {-3, 1, 0},
    };
    for (const auto& row : cases)
        EXPECT_EQ(PrefsPageRules::Stepped(row.stored, row.step, 0, 30), row.stepped) << row.stored << " " << row.step;
}

} // namespace
