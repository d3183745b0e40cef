#pragma once

#include <QList>
#include <QSize>

// The size at which the preview shows a page. Fit: the largest size of the
// page's proportions that fits the area; a page wider than high is fitted
// to the area's width first, any other (a square one too) to its height.
// FitWidth: the page across the width. Scaled: the page at a percentage of
// its own size, 100 showing one point as one pixel. Sizes are whole points,
// truncated.
namespace PreviewFit {

[[nodiscard]] QSize Fit(const QSize& page, const QSize& area);
[[nodiscard]] QSize FitWidth(const QSize& page, int width);
[[nodiscard]] QSize Scaled(const QSize& page, int percent);

// The zoom percentages offered, smallest first.
[[nodiscard]] QList<int> Steps();
// The next step above (larger) or below the percentage shown; the largest
// or smallest step where there is none further.
[[nodiscard]] int StepPercent(int shownPercent, bool larger);

} // namespace PreviewFit
