#pragma once

#include <QSize>

// The size at which the preview shows a page: the largest size of the
// page's proportions that fits the area. A page wider than high is fitted
// to the area's width first, any other (a square one too) to its height.
// Sizes are whole points, truncated.
namespace PreviewFit {

[[nodiscard]] QSize Fit(const QSize& page, const QSize& area);

} // namespace PreviewFit
