#include "reports/window/PreviewFit.h"

namespace PreviewFit {

QSize Fit(const QSize& page, const QSize& area)
{
    const double w = page.width();
    const double h = page.height();
    const double a = area.width();
    const double b = area.height();
    if (w <= 0 || h <= 0 || a <= 0 || b <= 0)
        return {};
    if (w > h) {
        // Landscape: full width while the height fits.
        const double height = a * h / w;
        if (height <= b)
            return {int(a), int(height)};
        return {int(b * w / h), int(b)};
    }
    // Portrait: full height while the width fits.
    const double width = b * w / h;
    if (width <= a)
        return {int(width), int(b)};
    return {int(a), int(a * h / w)};
}

QSize FitWidth(const QSize& page, int width)
{
    if (page.width() <= 0 || page.height() <= 0 || width <= 0)
        return {};
    return {width, int(double(width) * page.height() / page.width())};
}

QSize Scaled(const QSize& page, int percent)
{
    if (page.width() <= 0 || page.height() <= 0 || percent <= 0)
        return {};
    return {int(page.width() * percent / 100.0), int(page.height() * percent / 100.0)};
}

QList<int> Steps()
{
    return {25, 33, 50, 75, 100, 125, 150, 200, 300, 400};
}

int StepPercent(int shownPercent, bool larger)
{
    const QList<int> steps = Steps();
    if (larger) {
        for (const int step : steps) {
            if (step > shownPercent)
                return step;
        }
        return steps.last();
    }
    for (auto step = steps.crbegin(); step != steps.crend(); ++step) {
        if (*step < shownPercent)
            return *step;
    }
    return steps.first();
}

} // namespace PreviewFit
