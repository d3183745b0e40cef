#include "reports/window/ReportGuide.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace {

// The line takes the pointer a little either side of its one point.
constexpr qreal kReportGuideReach = 2;

} // namespace

ReportGuide::ReportGuide(Orientation orientation, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_orientation(orientation)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setCursor(QCursor(orientation == Orientation::Vertical ? Qt::SplitHCursor : Qt::SplitVCursor));
    // Over every item of the page.
    setZValue(9000);
}

ReportGuide::~ReportGuide() = default;

void ReportGuide::SetPosition(int position)
{
    prepareGeometryChange();
    m_position = position;
    update();
}

void ReportGuide::SetLength(int length)
{
    prepareGeometryChange();
    m_length = qMax(0, length);
    update();
}

QRectF ReportGuide::boundingRect() const
{
    if (m_orientation == Orientation::Vertical)
        return QRectF(m_position - kReportGuideReach, 0, 1 + 2 * kReportGuideReach, m_length);
    return QRectF(0, m_position - kReportGuideReach, m_length, 1 + 2 * kReportGuideReach);
}

void ReportGuide::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(255, 0, 0));
    if (m_orientation == Orientation::Vertical)
        painter->drawRect(QRectF(m_position, 0, 1, m_length));
    else
        painter->drawRect(QRectF(0, m_position, m_length, 1));
}

void ReportGuide::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    emit Pressed();
}

void ReportGuide::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    const QPointF p = event->scenePos();
    SetPosition(static_cast<int>(m_orientation == Orientation::Vertical ? p.x() : p.y()));
}

void ReportGuide::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    mouseMoveEvent(event);
    emit Moved(m_position);
}
