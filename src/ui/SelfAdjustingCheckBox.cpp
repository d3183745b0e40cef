#include "ui/SelfAdjustingCheckBox.h"

#include <QFontMetricsF>
#include <cmath>

SelfAdjustingCheckBox::SelfAdjustingCheckBox(QWidget* parent) : QCheckBox(parent) {}

void SelfAdjustingCheckBox::SetCaption(const QString& caption)
{
    setText(caption);
    SetWidth();
}

void SelfAdjustingCheckBox::SetWidth()
{
    // Rounded up, so the last letter is never clipped.
    const double captionWidth = QFontMetricsF(font()).horizontalAdvance(text());
    resize(static_cast<int>(std::ceil(captionWidth)) + 20, height());
}
