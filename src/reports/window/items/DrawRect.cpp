/*
 * Holds a page item's rectangle and drawing values, links it to its selection overlay and paints
 * it as a fill, a line or a frame. Moves go straight to setPos, while a real size change warns the
 * scene, runs the SizeChanged hook and then repaints. Edits, presses and selection leave as
 * signals, so the item needs no knowledge of the window that handles them.
 */
#include "reports/window/items/DrawRect.h"

#include "core/Trail.h"
#include "reports/window/items/Overlay.h"
#include "reports/window/items/TextRect.h"

#include <QPainter>
#include <QPen>

DrawRect::DrawRect(QGraphicsItem* parent) : QGraphicsObject(parent) {}

DrawRect::~DrawRect()
{
    // An overlay never outlives its item: it would frame nothing.
    if (Overlay* overlay = m_overlay.data()) {
        // Both links are cut before the delete, so neither object can reach the other through them
        // while the overlay is being destroyed.
        m_overlay = nullptr;
        overlay->m_child = nullptr;
        delete overlay;
    }
}

Overlay* DrawRect::MyOverlay() const
{
    return m_overlay.data();
}

int DrawRect::MinimumWidth() const
{
    // A vertical line with LineWidth 3 cannot get narrower than 3; with LineWidth 0 the limit is
    // still 1.
    return m_resizeConstraint == FixedDimension::Width ? qMax(1, LineWidth) : 1;
}

int DrawRect::MinimumHeight() const
{
    return m_resizeConstraint == FixedDimension::Height ? qMax(1, LineWidth) : 1;
}

void DrawRect::SetFldTop(int top)
{
    // The layout top is stored apart from the position: a plain Top call moves the item and leaves
    // this value as it was.
    m_fldTop = top;
    Top(top);
}

void DrawRect::SetLineColor(const QColor& color)
{
    LineColor = color;
    if (IsLineKind(Kind))
        FillColor = color;
    update();
}

void DrawRect::SetLineWidth()
{
    if (m_resizeConstraint == FixedDimension::Width)
        Width(LineWidth);
    else if (m_resizeConstraint == FixedDimension::Height)
        Height(LineWidth);
}

void DrawRect::AdjustOverlay()
{
    Trail("DrawRect.AdjustOverlay", [&] {
        if (Overlay* overlay = m_overlay.data()) {
            overlay->SetChild(this);
            overlay->setVisible(isVisible());
        }
    });
}

void DrawRect::Update(Overlay* overlay, bool changed)
{
    Trail("DrawRect.Update", [&] {
        m_overlay = overlay;
        // The repaint happens even without a change, since attaching an overlay alone also comes
        // through here.
        update();
        if (!changed)
            return;
        if (auto* text = qobject_cast<TextRect*>(this)) {
            text->Magnetize();
            text->NeedsUpdate = true;
        }
        // Dirty is set before the signal, so a slot called directly already sees the item as
        // changed.
        Dirty = true;
        emit UpdateSpec();
    });
}

bool DrawRect::HandleMouseDown(int x, int y)
{
    RaiseMouseDown(x, y);
    return false;
}

bool DrawRect::RaiseMouseDown(int x, int y)
{
    bool taken = false;
    // Slots answer through a pointer to a local variable, so they must run during the emit; a
    // queued connection would come too late for the answer.
    emit MouseDown(x, y, &taken);
    return taken;
}

void DrawRect::SelectRect(bool selected)
{
    if (selected)
        emit RegisterForNudge(this);
    emit ShowMoverLines(selected);
}

void DrawRect::Left(int left)
{
    m_left = left;
    setPos(m_left, m_top);
}

void DrawRect::Top(int top)
{
    m_top = top;
    setPos(m_left, m_top);
}

void DrawRect::Width(int width)
{
    // An unchanged width ends here, so a SizeChanged override that sets the same width again does
    // not recurse.
    if (width == m_width)
        return;
    // The scene must hear of the change while boundingRect still gives the old size, or its index
    // and the area to repaint go stale.
    prepareGeometryChange();
    m_width = width;
    SizeChanged();
    update();
}

void DrawRect::Height(int height)
{
    if (height == m_height)
        return;
    prepareGeometryChange();
    m_height = height;
    SizeChanged();
    update();
}

void DrawRect::SetRect(const QRect& rect)
{
    Left(rect.left());
    Top(rect.top());
    // Width and height are set one after the other, so when both change SizeChanged runs twice,
    // the first time with the old height.
    Width(rect.width());
    Height(rect.height());
}

void DrawRect::Close()
{
    // The scene forgets the item as it goes, and the page's lists follow.
    delete this;
}

QRectF DrawRect::boundingRect() const
{
    // The pen is centred on the edge, so half of it falls outside: a line width of 3 on a 100 by
    // 40 item gives a 103 by 43 rectangle.
    const qreal pad = LineWidth / 2.0;
    return QRectF(-pad, -pad, m_width + 2 * pad, m_height + 2 * pad);
}

void DrawRect::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF r(0, 0, m_width, m_height);
    if (Filled)
        painter->fillRect(r, FillColor);
    // Qt draws a pen of width 0 as a one pixel line, so a zero width has to be stopped here.
    if (NoLine || LineWidth <= 0)
        return;
    painter->setPen(QPen(LineColor, LineWidth));
    // The line runs through the middle of the item: at height 4 with a line width of 4 it is drawn
    // at 2 and fills 0 to 4.
    if (Kind == SceneItemKind::HorizontalLine)
        painter->drawLine(QPointF(0, m_height / 2.0), QPointF(m_width, m_height / 2.0));
    else if (Kind == SceneItemKind::VerticalLine)
        painter->drawLine(QPointF(m_width / 2.0, 0), QPointF(m_width / 2.0, m_height));
    else
        painter->drawRect(r);
}
