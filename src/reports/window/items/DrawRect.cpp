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
    if (Overlay* overlay = mOverlay.data()) {
        mOverlay = nullptr;
        overlay->mChild = nullptr;
        delete overlay;
    }
}

Overlay* DrawRect::MyOverlay() const
{
    return mOverlay.data();
}

int DrawRect::MinimumWidth() const
{
    return mResizeConstraint == FixedDimension::Width ? qMax(1, LineWidth) : 1;
}

int DrawRect::MinimumHeight() const
{
    return mResizeConstraint == FixedDimension::Height ? qMax(1, LineWidth) : 1;
}

void DrawRect::SetFldTop(int top)
{
    mFldTop = top;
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
    if (mResizeConstraint == FixedDimension::Width)
        Width(LineWidth);
    else if (mResizeConstraint == FixedDimension::Height)
        Height(LineWidth);
}

void DrawRect::AdjustOverlay()
{
    Trail("DrawRect.AdjustOverlay", [&] {
        if (Overlay* overlay = mOverlay.data()) {
            overlay->SetChild(this);
            overlay->setVisible(isVisible());
        }
    });
}

void DrawRect::Update(Overlay* overlay, bool changed)
{
    Trail("DrawRect.Update", [&] {
        mOverlay = overlay;
        update();
        if (!changed)
            return;
        if (auto* text = qobject_cast<TextRect*>(this)) {
            text->Magnetize();
            text->NeedsUpdate = true;
        }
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
    mLeft = left;
    setPos(mLeft, mTop);
}

void DrawRect::Top(int top)
{
    mTop = top;
    setPos(mLeft, mTop);
}

void DrawRect::Width(int width)
{
    if (width == mWidth)
        return;
    prepareGeometryChange();
    mWidth = width;
    SizeChanged();
    update();
}

void DrawRect::Height(int height)
{
    if (height == mHeight)
        return;
    prepareGeometryChange();
    mHeight = height;
    SizeChanged();
    update();
}

void DrawRect::SetRect(const QRect& rect)
{
    Left(rect.left());
    Top(rect.top());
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
    const qreal pad = LineWidth / 2.0;
    return QRectF(-pad, -pad, mWidth + 2 * pad, mHeight + 2 * pad);
}

void DrawRect::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF r(0, 0, mWidth, mHeight);
    if (Filled)
        painter->fillRect(r, FillColor);
    if (NoLine || LineWidth <= 0)
        return;
    painter->setPen(QPen(LineColor, LineWidth));
    if (Kind == SceneItemKind::HorizontalLine)
        painter->drawLine(QPointF(0, mHeight / 2.0), QPointF(mWidth, mHeight / 2.0));
    else if (Kind == SceneItemKind::VerticalLine)
        painter->drawLine(QPointF(mWidth / 2.0, 0), QPointF(mWidth / 2.0, mHeight));
    else
        painter->drawRect(r);
}
