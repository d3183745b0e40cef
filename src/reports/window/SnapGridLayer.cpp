#include "reports/window/SnapGridLayer.h"

#include "reports/window/GridCanvas.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

SnapGridLayer::SnapGridLayer(QGraphicsItem* parent) : QGraphicsItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    // Under every item of the page and the section boundaries.
    setZValue(-2);
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
}

void SnapGridLayer::SetPage(int width, int height, int spacing)
{
    prepareGeometryChange();
    m_width = qMax(0, width);
    m_height = qMax(0, height);
    m_spacing = spacing;
    update();
}

QRectF SnapGridLayer::boundingRect() const
{
    return QRectF(0, 0, m_width, m_height);
}

void SnapGridLayer::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    if (m_spacing < 1)
        return;
    const QRectF area = option ? option->exposedRect.intersected(boundingRect()) : boundingRect();
    painter->setPen(QPen(QColor(221, 221, 221), 0));
    for (const int x : GridCanvas::LinePositions(m_width, m_spacing))
        if (x >= area.left() && x <= area.right())
            painter->drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    for (const int y : GridCanvas::LinePositions(m_height, m_spacing))
        if (y >= area.top() && y <= area.bottom())
            painter->drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
}
