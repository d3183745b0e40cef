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

} // namespace PreviewFit
