/*
 * Works out what a pie or bar chart is to draw: the parts with their values and colours, the bars'
 * scale and a note for the user. Pie and Bars both pass the shares through drawable, gather the
 * others into one part and end with finish. The clamped flag travels by reference through these
 * steps, so finish has to come last, when the flag and the parts are complete.
 */
#include "analysis/ChartPlan.h"

#include "core/Trail.h"

#include <algorithm>
#include <cmath>

namespace {

// The values as a chart can draw them: a negative value stands as 0, and
// the plan says so.
QList<double> drawable(const QList<AnalysisItem>& items, bool& clamped)
{
    QList<double> values;
    values.reserve(items.size());
    for (const AnalysisItem& item : items) {
        // NaN compares false with everything, so "< 0" alone would let it through and it would
        // spoil each sum it enters.
        const bool negative = item.share < 0 || std::isnan(item.share);
        // The flag is only ever raised, so a later call for the others cannot clear what the items
        // set.
        clamped = clamped || negative;
        values << (negative ? 0.0 : item.share);
    }
    return values;
}

// The others' shares together, a negative one standing as 0.
double othersShare(const QList<AnalysisItem>& others, bool& clamped)
{
    // Each value is clamped before it is added: 5 and -3 give 5, not 2.
    double sum = 0;
    for (const double value : drawable(others, clamped))
        sum += value;
    return sum;
}

void finish(ChartPlan& plan, bool clamped, const QList<AnalysisItem>& others)
{
    double total = 0;
    for (const ChartPart& part : plan.parts)
        total += part.value;
    // A plan without parts also has a total of 0 and counts as empty.
    plan.empty = !(total > 0);
    QStringList notes;
    if (plan.empty)
        notes << ChartPlan::EmptyNote();
    if (clamped)
        notes << ChartPlan::NegativeNote();
    if (!others.isEmpty())
        notes << ChartPlan::OthersNote(others);
    plan.note = notes.join(QLatin1Char(' '));
}

} // namespace

QString ChartPlan::EmptyNote() { return QStringLiteral("Nothing to chart: the values add up to zero or less."); }

QString ChartPlan::NegativeNote() { return QStringLiteral("Negative values are shown as 0."); }

QString ChartPlan::OthersNote(const QList<AnalysisItem>& others)
{
    const QString count =
        others.size() == 1 ? QStringLiteral("the value") : QStringLiteral("the %1 values").arg(others.size());
    // The three-string form of arg fills all places in one pass, so a percent sign in an inserted
    // text is not taken for a place marker.
    return QStringLiteral("%1 holds %2 past the first %3.")
        .arg(OtherName(), count, QString::number(AnalysisTexts::kMaxChartItems));
}

QColor ChartPlan::ColorAt(const QList<QColor>& palette, int index)
{
    if (palette.isEmpty() || index < 0)
        return QColor(Qt::black);
    const qsizetype size = palette.size();
    const QColor base = palette.at(index % size);
    // The round counts how often the palette has been used up: with 8 colours, index 10 gives
    // colour 2 in round 1.
    const qsizetype round = index / size;
    if (round == 0)
        return base;
    // A darker shade of a light colour, a lighter one of a dark colour,
    // moved on until no palette colour has it.
    int hue = 0;
    int saturation = 0;
    int value = 0;
    base.getHsv(&hue, &saturation, &value);
    const int towards = value > 127 ? -1 : 1;
    // Each round starts 70 further from the base: a brightness of 200 gives 130 in round 1. The
    // clamp brings the brightness to 0 or 255 in the end, which stops the loop.
    for (int shift = static_cast<int>(round) * 70;; shift += 13) {
        const int shaded = std::clamp(value + towards * shift, 0, 255);
        const QColor shade = QColor::fromHsv(hue, saturation, shaded);
        if (!palette.contains(shade) || shaded == 0 || shaded == 255)
            return shade;
    }
}

// Looks for a step of 1, 2 or 5 times a power of ten whose number of intervals comes closest to
// the wanted one. For a largest value of 37 and 4 wanted, step 5 needs 8 intervals and step 10
// needs 4, so the scale runs to 40 in 4 intervals.
ChartPlan::Scale ChartPlan::RoundScale(const QList<double>& values, int wanted)
{
    double largest = 0;
    for (const double v : values) {
        if (std::isfinite(v))
            largest = std::max(largest, v);
    }
    // Keeps the division and the logarithm below defined when 0 or less is asked for.
    wanted = std::max(wanted, 1);
    // With nothing above 0 the scale runs up to 10.
    const double reach = largest > 0 ? largest : 10.0;
    const int magnitude = static_cast<int>(std::floor(std::log10(reach / wanted)));
    Scale best;
    double bestStep = 0;
    int bestMiss = 0;
    for (int power = magnitude - 1; power <= magnitude + 1; ++power) {
        for (const double mantissa : {1.0, 2.0, 5.0}) {
            const double step = mantissa * std::pow(10.0, power);
            // The small tolerance keeps a step of 0.01 that the power function returns slightly
            // too low.
            if (step < 0.01 - 1e-12)
                continue;
            // The top reaches the largest value (the empty scale's 10).
            const int intervals = std::max(1, static_cast<int>(std::ceil(reach / step - 1e-9)));
            const int miss = std::abs(intervals - wanted);
            // On a tie the smaller step wins, which keeps the top closer to the values: for 25
            // with 4 wanted, steps 5 and 10 both miss by one, and the top becomes 25 instead of
            // 30.
            if (bestStep == 0 || miss < bestMiss || (miss == bestMiss && step < bestStep)) {
                bestStep = step;
                bestMiss = miss;
                best = {step * intervals, intervals};
            }
        }
    }
    return best;
}

// Whole-number division: heights below 400 get 4 intervals, 400 gets 5.
int ChartPlan::GridIntervals(int height) { return std::max(height / 80, 4); }

ChartPlan ChartPlan::Pie(const QList<AnalysisItem>& items, const QList<QColor>& palette,
                         const QList<AnalysisItem>& others)
{
    return Trail("chartingPicture.MassagePieNumbers", [&] {
        ChartPlan plan;
        bool clamped = false;
        const QList<double> values = drawable(items, clamped);
        double small = othersShare(others, clamped);
        // Slices of 1 percent or less join the others: 60, 38.5, 1 and 0.5 become two slices and
        // an "Other" of 1.5. A negative item adds 0 and so gets no slice.
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (values.at(i) > 1.0)
                plan.parts.append({items.at(i).name, values.at(i), QColor()});
            else
                small += values.at(i);
        }
        if (small > 0)
            plan.parts.append({OtherName(), small, QColor()});
        // Colours are given after the merging, so a merged item uses up no palette colour.
        for (qsizetype k = 0; k < plan.parts.size(); ++k)
            plan.parts[k].color = ColorAt(palette, static_cast<int>(k));
        finish(plan, clamped, others);
        return plan;
    });
}

ChartPlan ChartPlan::Bars(const QList<AnalysisItem>& items, const QList<QColor>& palette, int height,
                          const QList<AnalysisItem>& others)
{
    return Trail("chartingPicture.barChart", [&] {
        ChartPlan plan;
        bool clamped = false;
        QList<double> values = drawable(items, clamped);
        for (qsizetype i = 0; i < items.size(); ++i)
            plan.parts.append({items.at(i).name, values.at(i), ColorAt(palette, static_cast<int>(i))});
        // Unlike the pie, the bars keep an "Other" part even when its sum is 0, just as each small
        // or negative item keeps its bar.
        if (!others.isEmpty()) {
            values << othersShare(others, clamped);
            plan.parts.append({OtherName(), values.last(), ColorAt(palette, static_cast<int>(items.size()))});
        }
        // The others' sum is already among the values, so the scale reaches that bar too. The grid
        // count is only a wish: a height of 400 asks for 5 intervals, but a largest value of 37
        // gets 4 of 10.
        const Scale scale = RoundScale(values, GridIntervals(height));
        plan.scaleTop = scale.top;
        plan.intervals = scale.intervals;
        finish(plan, clamped, others);
        return plan;
    });
}
