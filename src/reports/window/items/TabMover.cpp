/*
 * Draws a small tab stop and passes the mouse on to the owner's handlers. A press sets the flag
 * that PenColor reads and a release clears it, each before the handler runs, so the colour changes
 * even when no handler is set. Scene events go through Press, DragTo and Release, which can also
 * be called directly.
 */
#include "reports/window/items/TabMover.h"

#include "core/Trail.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPen>

TabMover::TabMover(QGraphicsItem* parent) : DrawRect(parent)
{
    Kind = SceneItemKind::TabStop;
    SetSection(LayoutSection::Header);
    Width(kSize);
    Height(kSize);
    setAcceptedMouseButtons(Qt::LeftButton);
}

TabMover::~TabMover() = default;

void TabMover::SetVisible(bool show)
{
    m_showMe = show;
    update();
}

void TabMover::Press(int x, int y)
{
    TrailHandler("tabMover.MouseDown", [&] {
        m_hilite = true;
        update();
        if (MouseDown)
            MouseDown(x, y);
    });
}

void TabMover::Release(int x, int y)
{
    TrailHandler("tabMover.MouseUp", [&] {
        m_hilite = false;
        update();
        if (MouseUp)
            MouseUp(x, y);
    });
}

void TabMover::DragTo(int pageX)
{
    TrailHandler("ReportWin.tabs_MouseDrag", [&] {
        if (MouseDrag)
            MouseDrag(pageX);
    });
}

void TabMover::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // Scene coordinates, unlike the item's own, do not shift when the stop itself is moved during
    // the drag.
    DragTo(static_cast<int>(event->scenePos().x()));
}

void TabMover::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Taken whatever the owner answers, so the release always comes back
    // and the stop turns black again.
    event->accept();
    Press(static_cast<int>(event->pos().x()), static_cast<int>(event->pos().y()));
}

void TabMover::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    Release(static_cast<int>(event->pos().x()), static_cast<int>(event->pos().y()));
}

void TabMover::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    TrailHandler("tabMover.Paint", [&] {
        if (!m_showMe)
            return;
        const int h = Height();
        const int y = h - 6;
        // With the height at 9 the bar lies at y 3 and the stem runs from there to 9. The bar
        // spans x 0 to 5, or 3 to 5 for a margin stop, leaving out the part left of the stem.
        const int x0 = type == QLatin1String("Margin") ? 3 : 0;
        QPen pen(PenColor());
        pen.setWidth(2);
        pen.setCapStyle(Qt::SquareCap);
        painter->setPen(pen);
        painter->drawLine(QPointF(x0, y), QPointF(5, y));
        pen.setWidth(1);
        painter->setPen(pen);
        painter->drawLine(QPointF(3, y), QPointF(3, h));
    });
}
