/*
 * Paints a text on white in a fixed small size, with the font family and text kept from the
 * setters.
 */
#include "ui/LMAddressCanvas.h"

#include "core/Trail.h"

#include <QFontMetrics>
#include <QPainter>

LMAddressCanvas::LMAddressCanvas(QWidget* parent) : DoubleClickCanvas(parent) {}

void LMAddressCanvas::SetFont(const QString& fontName)
{
    m_font = fontName;
}

void LMAddressCanvas::SetText(const QString& text)
{
    Trail("LMAddressCanvas.SetText", [&] {
        m_text = text;
        repaint();
    });
}

void LMAddressCanvas::paintEvent(QPaintEvent*)
{
    TrailHandler("LMAddressCanvas.Paint", [&] {
        QPainter g(this);
        g.fillRect(rect(), Qt::white);
        g.setPen(Qt::black);
        QFont textFont = font();
        // Without a font name the widget's own family stays; only this copy of the font is
        // changed.
        if (!m_font.isEmpty())
            textFont.setFamily(m_font);
        textFont.setPixelSize(11);
        g.setFont(textFont);
        // The first baseline sits at 12; the text wraps 8 pixels from each side.
        const int top = 12 - QFontMetrics(textFont).ascent();
        // An ascent of 10 gives a top of 2; qMax keeps the box at least one pixel wide and high in
        // a tiny widget.
        g.drawText(QRect(8, top, qMax(1, width() - 16), qMax(1, height() - top)),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_text);
    });
}
