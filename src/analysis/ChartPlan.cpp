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
        const bool negative = item.share < 0 || std::isnan(item.share);
        clamped = clamped || negative;
        values << (negative ? 0.0 : item.share);
    }
    return values;
}

void finish(ChartPlan& plan, bool clamped)
{
    double total = 0;
    for (const ChartPart& part : plan.parts)
        total += part.value;
    plan.empty = !(total > 0);
    QStringList notes;
    if (plan.empty)
        notes << ChartPlan::EmptyNote();
    if (clamped)
        notes << ChartPlan::NegativeNote();
    plan.note = notes.join(QLatin1Char(' '));
}

} // namespace

QString ChartPlan::EmptyNote() { return QStringLiteral("Nothing to chart: the values add up to zero or less."); }

QString ChartPlan::NegativeNote() { return QStringLiteral("Negative values are shown as 0."); }

QColor ChartPlan::ColorAt(const QList<QColor>& palette, int index)
{
    if (palette.isEmpty() || index < 0)
        return QColor(Qt::black);
    return palette.at(index % palette.size());
}

double ChartPlan::ScaleTop(const QList<double>& values)
{
    double top = 0;
    for (const double v : values) {
        if (!std::isfinite(v))
            continue;
        top = std::max(top, std::floor(v / 10.0) * 10.0 + 10.0);
    }
    return top > 0 ? top : 10.0;
}

int ChartPlan::GridIntervals(int height) { return std::max(height / 80, 4); }

ChartPlan ChartPlan::Pie(const QList<AnalysisItem>& items, const QList<QColor>& palette)
{
    return Trail("chartingPicture.MassagePieNumbers", [&] {
        ChartPlan plan;
        bool clamped = false;
        const QList<double> values = drawable(items, clamped);
        double small = 0;
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (values.at(i) > 1.0)
                plan.parts.append({items.at(i).name, values.at(i), QColor()});
            else
                small += values.at(i);
        }
        if (small > 0)
            plan.parts.append({OtherName(), small, QColor()});
        for (qsizetype k = 0; k < plan.parts.size(); ++k)
            plan.parts[k].color = ColorAt(palette, static_cast<int>(k));
        finish(plan, clamped);
        return plan;
    });
}

ChartPlan ChartPlan::Bars(const QList<AnalysisItem>& items, const QList<QColor>& palette, int height)
{
    return Trail("chartingPicture.barChart", [&] {
        ChartPlan plan;
        bool clamped = false;
        const QList<double> values = drawable(items, clamped);
        for (qsizetype i = 0; i < items.size(); ++i)
            plan.parts.append({items.at(i).name, values.at(i), ColorAt(palette, static_cast<int>(i))});
        plan.scaleTop = ScaleTop(values);
        plan.intervals = GridIntervals(height);
        finish(plan, clamped);
        return plan;
    });
}
