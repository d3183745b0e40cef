#include "ui/SelfAdjustingCheckBox.h"

#include "core/StringUtils.h"

#include <QFontMetricsF>
#include <cmath>

SelfAdjustingCheckBox::SelfAdjustingCheckBox(QWidget* parent) : QCheckBox(parent) {}

void SelfAdjustingCheckBox::SetCaption(const QString& caption)
{
    // A tax name may hold "&", which a check box would take as a shortcut.
    setText(StringUtils::MenuText(caption));
    SetWidth();
}

void SelfAdjustingCheckBox::SetWidth()
{
    // Rounded up, so the last letter is never clipped.
    const double captionWidth = QFontMetricsF(font()).horizontalAdvance(StringUtils::FromMenuText(text()));
    resize(static_cast<int>(std::ceil(captionWidth)) + 20, height());
}
