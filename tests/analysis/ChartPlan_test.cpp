/*
 * Checks how a list of items becomes the parts of a pie or bar chart, without a window. Pie()
 * folds small shares into one last "Other" part, Bars() keeps a part for each item and adds a
 * round scale, and both take the items left undrawn as an optional list that goes into "Other"
 * too. The notes, the colours past the end of the palette and the scale steps are checked through
 * the same static functions the plans are compared with.
 */
#include "analysis/ChartPlan.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Amount and share are the same number here, and the names count from 1, so "Item 3" is the share
// at index 2.
QList<AnalysisItem> itemsOf(const QList<double>& shares)
{
    QList<AnalysisItem> items;
    for (qsizetype i = 0; i < shares.size(); ++i)
        items.append({QStringLiteral("Item %1").arg(i + 1), shares.at(i), shares.at(i)});
    return items;
}

// Fifteen different colours, one fewer than the 16 items a chart draws, so the last bar needs a
// colour made for it.
QList<QColor> palette()
{
    QList<QColor> colors;
    for (int i = 0; i < 15; ++i)
        colors << QColor(i * 10, 255 - i * 10, 100);
    return colors;
}

} // namespace

TEST(ChartPlanTest, APieFoldsSharesOfOneOrLessIntoOtherAtTheEnd)
{
    // The slices are listed in the order they are drawn, with "Other" last wherever its shares
    // stood.
    struct Case {
        const char* what;
        QList<double> shares;
        QList<std::pair<QString, double>> slices;
    };
    const QString other = ChartPlan::OtherName();
    // In the first case 0.6 and 0.4 fold into 1.0, and item 3 moves up to second place. The limit
    // itself folds: 1 goes into "Other", 1.01 does not.
    const Case cases[] = {
        {"small ones fold", {50, 0.6, 30, 0.4},
         {{QStringLiteral("Item 1"), 50}, {QStringLiteral("Item 3"), 30}, {other, 1.0}}},
        {"exactly 1 folds, 1.01 keeps its slice", {1, 1.01}, {{QStringLiteral("Item 2"), 1.01}, {other, 1.0}}},
        {"no small share, no Other", {60, 40}, {{QStringLiteral("Item 1"), 60}, {QStringLiteral("Item 2"), 40}}},
        {"all small: one Other slice", {0.3, 0.2}, {{other, 0.5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChartPlan plan = ChartPlan::Pie(itemsOf(c.shares), palette());
        // The sizes must agree before the loop uses one index for both lists.
        ASSERT_EQ(plan.parts.size(), c.slices.size());
        for (qsizetype k = 0; k < plan.parts.size(); ++k) {
            EXPECT_EQ(plan.parts.at(k).name, c.slices.at(k).first);
            EXPECT_DOUBLE_EQ(plan.parts.at(k).value, c.slices.at(k).second);
            // Slices take the colours by their place after folding.
            EXPECT_EQ(plan.parts.at(k).color, palette().at(k));
        }
        EXPECT_FALSE(plan.empty);
        EXPECT_TRUE(plan.note.isEmpty());
    }
}

TEST(ChartPlanTest, ANothingOrNegativeTotalDrawsNothingAndSaysWhy)
{
    // Whether a chart is empty depends on its sum, not on a single value: 60 and -20 still draw,
    // with a note about the negative one.
    struct Case {
        const char* what;
        QList<double> shares;
        bool empty;
        QStringList notes;
    };
    const Case cases[] = {
        {"no values", {}, true, {ChartPlan::EmptyNote()}},
        {"all zero", {0, 0}, true, {ChartPlan::EmptyNote()}},
        {"all negative", {-5, -1}, true, {ChartPlan::EmptyNote(), ChartPlan::NegativeNote()}},
        {"one negative among others", {60, -20}, false, {ChartPlan::NegativeNote()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Pie and bars follow the same rule, so both are held to the same row.
        for (const ChartPlan& plan : {ChartPlan::Pie(itemsOf(c.shares), palette()),
                                      ChartPlan::Bars(itemsOf(c.shares), palette(), 300)}) {
            EXPECT_EQ(plan.empty, c.empty);
            // With two notes, the one for the empty chart comes first and a space parts them.
            EXPECT_EQ(plan.note, c.notes.join(QLatin1Char(' ')));
            for (const ChartPart& part : plan.parts)
                EXPECT_GE(part.value, 0.0);
        }
    }
}

TEST(ChartPlanTest, BarsKeepEveryItemInItsOwnColourOnARoundScaleUpToTheLargest)
{
    QList<double> shares;
    for (int i = 0; i < 16; ++i)
        shares << 6.25;
    // At height 400 five intervals are wanted. Up to 6.25, steps of 1 would give 7 and steps of 2
    // give 4, which is nearer, so the scale ends at 8.
    const ChartPlan plan = ChartPlan::Bars(itemsOf(shares), palette(), 400);
    ASSERT_EQ(plan.parts.size(), 16);
    // Every bar has a colour of its own, the 16th too.
    for (qsizetype i = 0; i < 16; ++i) {
        for (qsizetype k = 0; k < i; ++k)
            EXPECT_NE(plan.parts.at(i).color, plan.parts.at(k).color) << i << " " << k;
    }
    // Index 14 is the palette's last colour; the bar at index 15 is the first to get a made one.
    EXPECT_EQ(plan.parts.at(14).color, palette().at(14));
    EXPECT_DOUBLE_EQ(plan.scaleTop, 8);
    EXPECT_EQ(plan.intervals, 4);

    // Steps of 1, 2 or 5 times a power of ten, as near the wanted count as
    // they come.
    const struct {
        // The values may be empty or all zero and still get a scale, up to 10 in 5 steps. For 30
        // at height 560 seven intervals are wanted, and steps of 5 give 6. The 0.004 gets one step
        // of 0.01, not four of 0.001.
        QList<double> values;
        int height;
        double top;
        int intervals;
    } scales[] = {
        {{37, 12}, 300, 40, 4}, {{40}, 300, 40, 4},    {{0}, 300, 10, 5},     {{}, 300, 10, 5},
        {{99.99}, 300, 100, 5}, {{100}, 300, 100, 5},  {{30}, 560, 30, 6},    {{60}, 560, 60, 6},
        {{50, 30}, 300, 50, 5}, {{3}, 300, 3, 3},      {{0.3}, 300, 0.3, 3},  {{0.004}, 300, 0.01, 1},
    };
    for (const auto& row : scales) {
        const ChartPlan::Scale scale = ChartPlan::RoundScale(row.values, ChartPlan::GridIntervals(row.height));
        EXPECT_NEAR(scale.top, row.top, 1e-9) << row.height << " " << row.top;
        EXPECT_EQ(scale.intervals, row.intervals) << row.top;
        const double step = scale.top / scale.intervals;
        // Divides the step by its power of ten: 20 becomes 2. The small addend keeps a logarithm
        // that lands a hair under a whole number from being floored a decade too low, which would
        // turn a mantissa of 1 into 10.
        const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
        EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 || std::abs(mantissa - 5) < 1e-9)
            << step;
    }
    // A low chart still asks for four intervals: height 100 gets as many as 300.
    const std::pair<int, int> grids[] = {{300, 4}, {400, 5}, {560, 7}, {100, 4}};
    for (const auto& [height, intervals] : grids)
        EXPECT_EQ(ChartPlan::GridIntervals(height), intervals) << height;
}

TEST(ChartPlanTest, ColoursPastThePalettesEndAreShadesItDoesNotHold)
{
    // Black and white are the hard cases: black made darker or white made lighter is the same
    // colour again, which the palette already holds.
    const QList<QColor> blackAndWhite{QColor(Qt::black), QColor(Qt::white), QColor(127, 127, 127)};
    for (const QList<QColor>& colors : {palette(), blackAndWhite}) {
        // One more round past the end: indexes 15 to 29 for the first palette, 3 to 5 for the
        // second.
        for (int index = static_cast<int>(colors.size()); index < 2 * colors.size(); ++index) {
            const QColor shade = ChartPlan::ColorAt(colors, index);
            EXPECT_FALSE(colors.contains(shade)) << index << " " << shade.name().toStdString();
        }
    }
}

// The items a chart does not draw one by one stand together as "Other",
// in a pie with the small shares and as the last bar, so the chart's
// shares add up to those of every item; the note says so.
TEST(ChartPlanTest, ItemsNotDrawnOneByOneStandAsOtherAndTheNoteSaysSo)
{
    // These add up to 96.25 and the others to 3.75, so a chart that loses nothing sums to 100.
    const QList<AnalysisItem> shown = itemsOf({10, 9, 8, 8, 7, 7, 6, 6, 6, 5, 5, 5, 4, 4, 5.75, 0.5});
    const QList<AnalysisItem> others{{QStringLiteral("Kowalski Trust"), 1.5, 3},
                                     {QStringLiteral("Pure Foods"), 1.25, 2.5},
                                     {QStringLiteral("Zenith"), 1.0, 2}};
    const QString note = ChartPlan::OthersNote(others);
    // The note counts just the items handed over as others. The small share of 0.5 that a pie
    // folds in as well is not among the 3.
    EXPECT_EQ(note, QStringLiteral("Other holds the 3 values past the first 16."));
    const auto sum = [](const ChartPlan& plan) {
        double total = 0;
        for (const ChartPart& part : plan.parts)
            total += part.value;
        return total;
    };

    const ChartPlan pie = ChartPlan::Pie(shown, palette(), others);
    ASSERT_EQ(pie.parts.size(), 16); // 15 slices and Other (0.5 folds into it)
    EXPECT_EQ(pie.parts.last().name, ChartPlan::OtherName());
    // 0.5 from the small slice and 3.75 from the others.
    EXPECT_DOUBLE_EQ(pie.parts.last().value, 4.25);
    EXPECT_DOUBLE_EQ(sum(pie), 100);
    EXPECT_EQ(pie.note, note);

    const ChartPlan bars = ChartPlan::Bars(shown, palette(), 400, others);
    // Bars fold no small shares: the 0.5 keeps its bar, and "Other" is the 17th with 3.75 alone.
    ASSERT_EQ(bars.parts.size(), 17);
    EXPECT_EQ(bars.parts.last().name, ChartPlan::OtherName());
    EXPECT_DOUBLE_EQ(bars.parts.last().value, 3.75);
    EXPECT_EQ(bars.parts.last().color, ChartPlan::ColorAt(palette(), 16));
    EXPECT_DOUBLE_EQ(sum(bars), 100);
    EXPECT_EQ(bars.note, note);

    // Without others, no Other bar and no note.
    EXPECT_EQ(ChartPlan::Bars(shown, palette(), 400).parts.size(), 16);
    EXPECT_TRUE(ChartPlan::Bars(shown, palette(), 400).note.isEmpty());

    EXPECT_EQ(ChartPlan::OthersNote(others.mid(0, 1)), QStringLiteral("Other holds the value past the first 16."));
}
