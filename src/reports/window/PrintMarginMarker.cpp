#include "reports/window/PrintMarginMarker.h"

#include <QPainter>

PrintMarginMarker::PrintMarginMarker(QGraphicsItem* parent) : QGraphicsObject(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    // Over the page's items, under the guides.
    setZValue(8900);
    setVisible(false);
}

PrintMarginMarker::~PrintMarginMarker() = default;

QRectF PrintMarginMarker::boundingRect() const
{
    return QRectF(kLeft, 0, 1, kHeight);
}

void PrintMarginMarker::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->fillRect(boundingRect(), Color());
}
