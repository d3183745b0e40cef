#pragma once

#include <QLine>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// The rules of the report layout page: the grid sizes it offers and where
// the mover-line sample draws.
namespace ReportLayoutSamples {

// The grid sizes offered, in pixels, in menu order.
[[nodiscard]] const QList<int>& GridSizes();
// The size the layout editor uses in place of a stored size outside the
// offered range.
inline constexpr int kStandardGridSize = 12;
// The menu row that shows a stored grid size: its own row, the row of the
// standard size for a size below the smallest or above the largest, and the
// first row for an odd size in between.
[[nodiscard]] int GridSizeRow(int stored);

// The mover-line sample of a canvas of that size, from the measured height
// of the label text and the widths of the bold label and the plain field
// text: a grey box behind each text, the texts' baselines and, unless
// omitted, the magenta lines along the boxes' edges.
struct MoverSample {
    QRect labelBox;
    QRect fieldBox;
    QPoint labelAt;
    QPoint fieldAt;
    QList<QLine> lines;
};
[[nodiscard]] MoverSample Layout(QSize canvas, int textHeight, int labelWidth, int fieldWidth, bool omitLines);

} // namespace ReportLayoutSamples
