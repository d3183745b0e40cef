/*
 * Fits a label's width to its text each time the text is set, capped at a remembered width.
 */
#include "ui/SelfsizingStaticText.h"

#include "core/Trail.h"

#include <QFontMetricsF>
#include <cmath>

SelfsizingStaticText::SelfsizingStaticText(QWidget* parent) : QLabel(parent) {}

void SelfsizingStaticText::SetText(const QString& text)
{
    Trail("SelfsizingStaticText.SetText", [&] {
        setText(text);
        SetWidth();
    });
}

void SelfsizingStaticText::SetWidth()
{
    // Negative means not yet known: the first call records the current width before the resize
    // below can shrink it.
    if (m_laidOutWidth < 0)
        m_laidOutWidth = width();
    // Rounded up: a cut-off last pixel would clip the text.
    const QFontMetricsF metrics(font());
    const int needed = static_cast<int>(std::ceil(metrics.horizontalAdvance(text())))
        + contentsMargins().left() + contentsMargins().right() + 2 * margin();
    resize(std::min(needed, m_laidOutWidth), height());
}
