#include "reports/window/SectionBoundary.h"

#include "core/Trail.h"

#include <QBrush>
#include <QCursor>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPen>

SectionBoundary::SectionBoundary(Kind kind, QGraphicsItem* parent) : QGraphicsObject(parent), m_kind(kind)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    setCursor(QCursor(Qt::SplitVCursor));
    // Below the page's items: a tab stop or field over the boundary keeps
    // its press.
    setZValue(-1);
}

SectionBoundary::~SectionBoundary()
{
    Cancel();
}

void SectionBoundary::Place(int y, int pageWidth)
{
    prepareGeometryChange();
    m_y = y;
    m_width = pageWidth;
    update();
}

void SectionBoundary::SetLine(int width, const QColor& color)
{
    prepareGeometryChange();
    m_lineWidth = qMax(1, width);
    m_lineColor = color;
    update();
}

QRectF SectionBoundary::zone() const
{
    if (m_kind == Kind::Header)
        return QRectF(0, m_y - 4, m_width, 4);
    return QRectF(0, m_y, m_width, 5);
}

QRectF SectionBoundary::boundingRect() const
{
    return zone().united(QRectF(0, m_kind == Kind::Header ? m_y - m_lineWidth : m_y, m_width, m_lineWidth));
}

void SectionBoundary::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    TrailHandler(m_kind == Kind::Header ? "ReportWin.header_Paint" : "ReportWin.footer_Paint", [&] {
        painter->setPen(Qt::NoPen);
        painter->setBrush(m_lineColor);
        if (m_kind == Kind::Header)
            painter->drawRect(QRectF(0, m_y - m_lineWidth, m_width, m_lineWidth));
        else
            painter->drawRect(QRectF(0, m_y, m_width, 1));
    });
}

void SectionBoundary::Press(int y)
{
    Cancel();
    m_dragLine = new QGraphicsRectItem;
    m_dragLine->setBrush(QColor(127, 127, 127));
    m_dragLine->setPen(QPen(Qt::black, 0));
    m_dragLine->setZValue(10000);
    if (scene())
        scene()->addItem(m_dragLine);
    Drag(y);
    emit Pressed();
}

void SectionBoundary::Drag(int y)
{
    if (m_dragLine)
        m_dragLine->setRect(0, y, m_width, 2);
}

int SectionBoundary::DragLineTop() const
{
    return m_dragLine ? static_cast<int>(m_dragLine->rect().top()) : -1;
}

void SectionBoundary::Drop()
{
    if (!m_dragLine)
        return;
    const int y = DragLineTop();
    Cancel();
    emit Dropped(y);
}

void SectionBoundary::Cancel()
{
    delete m_dragLine;
    m_dragLine = nullptr;
}

void SectionBoundary::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (!zone().contains(event->pos())) {
        event->ignore();
        return;
    }
    event->accept();
    Press(static_cast<int>(event->scenePos().y()));
}

void SectionBoundary::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    Drag(static_cast<int>(event->scenePos().y()));
}

void SectionBoundary::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    Drag(static_cast<int>(event->scenePos().y()));
    Drop();
}
