/*
 * Draws a heading and a text in one 11-point font, bold for the heading. Painting and NeededHeight
 * both take their positions from baselineBelow, so that a measured height matches what is drawn; a
 * change to the margins or fonts has to reach both.
 */
#include "ui/infoCanvas.h"

#include "core/Trail.h"

#include <QFontMetrics>
#include <QPainter>

infoCanvas::infoCanvas(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

void infoCanvas::Update(const QString& heading, const QString& text)
{
    m_heading = heading;
    m_text = text;
    update();
}

QFont infoCanvas::panelFont(bool bold) const
{
    QFont f = font();
    f.setPointSize(11);
    f.setBold(bold);
    return f;
}

int infoCanvas::TextBaseline() const { return baselineBelow(m_heading, wrapWidth()); }

int infoCanvas::baselineBelow(const QString& heading, int wrap) const
{
    const QFontMetrics bold(panelFont(true));
    const int headingHeight =
        heading.isEmpty() ? 0 : bold.boundingRect(QRect(0, 0, wrap, 100000), Qt::TextWordWrap, heading).height();
    return headingHeight + 2 * bold.ascent();
}

int infoCanvas::NeededHeight(const QString& heading, const QString& text, int panelWidth) const
{
    // The 6 is a margin of 3 on each side, as in wrapWidth and the painting; the floor of 1 keeps
    // the rectangle valid in a tiny panel.
    const int wrap = std::max(panelWidth - 6, 1);
    const QFontMetrics plain(panelFont(false));
    // Text is laid out from a top edge, so the ascent comes off the baseline: heading height 14
    // and both ascents 11 give baseline 36 and top 25.
    const int top = baselineBelow(heading, wrap) - plain.ascent();
    return top + plain.boundingRect(QRect(0, 0, wrap, 100000), Qt::TextWordWrap, text).height();
}

void infoCanvas::paintEvent(QPaintEvent*)
{
    TrailHandler("infoCanvas.Paint", [&] {
        QPainter painter(this);
        painter.setFont(panelFont(true));
        painter.drawText(QRect(3, 0, wrapWidth(), height()), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                         m_heading);
        const int baseline = TextBaseline();
        const QFont plain = panelFont(false);
        painter.setFont(plain);
        const int top = baseline - QFontMetrics(plain).ascent();
        painter.drawText(QRect(3, top, wrapWidth(), std::max(height() - top, 0)),
                         Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_text);
    });
}
