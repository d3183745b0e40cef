/*
 * Keeps one rectangle and paints it as a translucent band with a thin frame. SetRect stores it and
 * moves the item to its top left corner, so boundingRect and paint work from 0, 0 and read only
 * the size.
 */
#include "reports/window/items/SelectionRect.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

SelectionRect::SelectionRect(QGraphicsItem* parent) : QGraphicsObject(parent)
{
    setZValue(kZ);
    setVisible(false);
    // The band only shows the selection; presses go to what lies under it.
    setAcceptedMouseButtons(Qt::NoButton);
}

SelectionRect::~SelectionRect() = default;

void SelectionRect::SetRect(const QRect& rect)
{
    // Qt must hear of a new size before boundingRect changes, so this precedes the store; setPos
    // covers a plain move.
    if (rect.size() != m_rect.size())
        prepareGeometryChange();
    m_rect = rect;
    setPos(rect.topLeft());
    update();
}

QRectF SelectionRect::boundingRect() const
{
    return QRectF(0, 0, m_rect.width() + 1, m_rect.height() + 1);
}

void SelectionRect::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    QColor highlight = QGuiApplication::palette().color(QPalette::Highlight);
    const QColor frame = highlight;
    // Four tenths opaque: the page shows through.
    highlight.setAlpha(102);
    painter->fillRect(QRectF(0, 0, m_rect.width(), m_rect.height()), highlight);
    painter->setPen(QPen(frame, 1));
    painter->setBrush(Qt::NoBrush);
    // Half a point in, the pen stays inside the band: for a width of 10 it runs from 0.5 to 9.5.
    painter->drawRect(QRectF(0.5, 0.5, qMax(0, m_rect.width() - 1), qMax(0, m_rect.height() - 1)));
}
