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
    mPicture = picture;
    mScale = scale < 1 ? 100 : scale;
    Width(ReportPoints::Whole(mPicture.width() * mScale / 100.0));
    Height(ReportPoints::Whole(mPicture.height() * mScale / 100.0));
    update();
}

bool LogoCanvas::PressAt(const QPointF& scenePos)
{
    return TrailHandler("LogoCanvas.MouseDown", [&] {
        const QPointF local = scenePos - QPointF(Left(), Top());
        if (!GetEditMode()) {
            emit MousePressed(qFloor(local.x()), qFloor(local.y()));
            return false;
        }
        mClick = scenePos;
        mStartLeft = Left();
        mStartTop = Top();
        mDragging = true;
        emit MousePressed(qFloor(local.x()), qFloor(local.y()));
        return true;
    });
}

void LogoCanvas::DragTo(const QPointF& scenePos)
{
    TrailHandler("LogoCanvas.MouseDrag", [&] {
        if (!mDragging || !GetEditMode())
            return;
        Left(ReportPoints::Whole(scenePos.x() + mStartLeft - mClick.x()));
        Top(ReportPoints::Whole(scenePos.y() + mStartTop - mClick.y()));
        update();
    });
}

void LogoCanvas::ReleaseAt(const QPointF& scenePos)
{
    TrailHandler("LogoCanvas.MouseUp", [&] {
        const bool dragged = mDragging;
        mDragging = false;
        update();
        if (!dragged || HeaderBounds.isEmpty())
            return;
        const QRect& header = HeaderBounds;
        if (Left() < header.left())
            Left(header.left());
        if (Top() < header.top())
            Top(header.top());
        if (Top() < 0 || header.height() < Top() + Height())
            Top(mStartTop);
        if (header.width() < Left() + Width())
            Left(mStartLeft);
        emit MoveArt(Left(), Top());
        const QPointF local = scenePos - QPointF(Left(), Top());
        emit MouseReleased(qFloor(local.x()), qFloor(local.y()));
    });
}

void LogoCanvas::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!mPicture.isNull())
        painter->drawImage(QRectF(0, 0, Width(), Height()), mPicture);
    if (mDragging) {
        painter->setPen(QPen(QColor(140, 140, 140), 2));
        painter->setBrush(Qt::NoBrush);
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
