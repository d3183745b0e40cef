#include "preferences/ReportLayoutSamples.h"

namespace ReportLayoutSamples {

namespace {
constexpr int kLeft = 20;
constexpr int kTop = 40;
// The field starts this far right of the label's left edge past its width.
constexpr int kFieldGap = 4;
} // namespace

const QList<int>& GridSizes()
{
    static const QList<int> sizes{6, 8, 10, 12, 14, 16, 18, 20, 22, 24};
    return sizes;
}

int GridSizeRow(int stored)
{
    const QList<int>& sizes = GridSizes();
    if (stored < sizes.first() || stored > sizes.last())
        return static_cast<int>(sizes.indexOf(kStandardGridSize));
    const auto row = sizes.indexOf(stored);
    return row < 0 ? 0 : static_cast<int>(row);
}

MoverSample Layout(QSize canvas, int textHeight, int labelWidth, int fieldWidth, bool omitLines)
{
    MoverSample sample;
    const int fieldLeft = kLeft + labelWidth + kFieldGap;
    sample.labelBox = QRect(kLeft, kTop, labelWidth, textHeight);
    sample.fieldBox = QRect(fieldLeft, kTop, fieldWidth, textHeight);
    sample.labelAt = QPoint(kLeft, kTop + textHeight);
    sample.fieldAt = QPoint(fieldLeft, kTop + textHeight);
    if (omitLines)
        return sample;
    const int w = canvas.width();
    const int h = canvas.height();
    sample.lines = {QLine(0, kTop, w, kTop),
                    QLine(0, kTop + textHeight, w, kTop + textHeight),
                    QLine(kLeft, 0, kLeft, h),
                    QLine(kLeft + labelWidth, 0, kLeft + labelWidth, h),
                    QLine(fieldLeft, 0, fieldLeft, h),
                    QLine(fieldLeft + fieldWidth, 0, fieldLeft + fieldWidth, h)};
    return sample;
}

} // namespace ReportLayoutSamples
