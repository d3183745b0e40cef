/*
 * Draws a scaled picture and lets the pointer drag it in edit mode. The Qt mouse events only pass
 * scene points on to PressAt, DragTo and ReleaseAt, which share the press point and the item's
 * position at the press. A press arms the drag, moves place the item from those two values, and a
 * release checks the place against HeaderBounds before it is signalled.
 */
#include "reports/window/items/LogoCanvas.h"

#include "core/Trail.h"
#include "reports/window/items/ReportPoints.h"

#include <QCursor>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QtMath>

LogoCanvas::LogoCanvas(QGraphicsItem* parent) : DrawRect(parent)
{
    Kind = SceneItemKind::Logo;
    setAcceptHoverEvents(true);
}

LogoCanvas::~LogoCanvas() = default;

void LogoCanvas::SetPicture(const QImage& picture, int scale)
{
    m_picture = picture;
    m_scale = scale < 1 ? 100 : scale;
    Width(ReportPoints::Whole(m_picture.width() * m_scale / 100.0));
    Height(ReportPoints::Whole(m_picture.height() * m_scale / 100.0));
    update();
}

bool LogoCanvas::PressAt(const QPointF& scenePos)
{
    return TrailHandler("LogoCanvas.MouseDown", [&] {
        const QPointF local = scenePos - QPointF(Left(), Top());
        if (!GetEditMode()) {
            emit MousePressed(qFloor(local.x()), qFloor(local.y()));
            // False makes mousePressEvent ignore the event, so the scene can offer the press to an
            // item below.
            return false;
        }
        m_click = scenePos;
        m_startLeft = Left();
        m_startTop = Top();
        m_dragging = true;
        emit MousePressed(qFloor(local.x()), qFloor(local.y()));
        return true;
    });
}

void LogoCanvas::DragTo(const QPointF& scenePos)
{
    TrailHandler("LogoCanvas.MouseDrag", [&] {
        if (!m_dragging || !GetEditMode())
            return;
        // Measured from the press, not from the last move, so rounding never adds up: a left of 10
        // pressed at x 50 is 17 with the pointer at 57.
        Left(ReportPoints::Whole(scenePos.x() + m_startLeft - m_click.x()));
        Top(ReportPoints::Whole(scenePos.y() + m_startTop - m_click.y()));
        update();
    });
}

void LogoCanvas::ReleaseAt(const QPointF& scenePos)
{
    TrailHandler("LogoCanvas.MouseUp", [&] {
        const bool dragged = m_dragging;
        // Cleared before the early return, so the drag ends even without a header to check
        // against.
        m_dragging = false;
        update();
        if (!dragged || HeaderBounds.isEmpty())
            return;
        const QRect& header = HeaderBounds;
        if (Left() < header.left())
            Left(header.left());
        if (Top() < header.top())
            Top(header.top());
        // With a header height of 100, a top of 80 and a height of 30 reach 110, so the top
        // returns to its value at the press.
        if (Top() < 0 || header.height() < Top() + Height())
            Top(m_startTop);
        if (header.width() < Left() + Width())
            Left(m_startLeft);
        emit MoveArt(Left(), Top());
        // Taken after the corrections above, so the point is relative to the item's final place.
        const QPointF local = scenePos - QPointF(Left(), Top());
        emit MouseReleased(qFloor(local.x()), qFloor(local.y()));
    });
}

void LogoCanvas::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!m_picture.isNull())
        painter->drawImage(QRectF(0, 0, Width(), Height()), m_picture);
    if (m_dragging) {
        painter->setPen(QPen(QColor(140, 140, 140), 2));
        painter->setBrush(Qt::NoBrush);
        // Inset by 1 so that the 2-point pen stays inside the item.
        painter->drawRect(QRectF(1, 1, Width() - 2, Height() - 2));
    }
}

void LogoCanvas::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (PressAt(event->scenePos()))
        event->accept();
    else
        event->ignore();
}

void LogoCanvas::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    DragTo(event->scenePos());
}

void LogoCanvas::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    ReleaseAt(event->scenePos());
}

void LogoCanvas::hoverMoveEvent(QGraphicsSceneHoverEvent*)
{
    if (GetEditMode())
        setCursor(Qt::SizeAllCursor);
    else
        unsetCursor();
}
