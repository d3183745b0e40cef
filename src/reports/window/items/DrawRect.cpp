#include "reports/window/items/DrawRect.h"

#include <QPainter>
#include <QPen>

DrawRect::DrawRect(QGraphicsItem* parent) : QGraphicsObject(parent), TypeName(QStringLiteral("DrawRect")) {}

DrawRect::~DrawRect() = default;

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

void DrawRect::SetSection(const QString& section)
{
    mSection = section.left(1).toUpper();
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
    if (TypeName == QLatin1String("HLineItem"))
        painter->drawLine(QPointF(0, mHeight / 2.0), QPointF(mWidth, mHeight / 2.0));
    else if (TypeName == QLatin1String("VLineItem"))
        painter->drawLine(QPointF(mWidth / 2.0, 0), QPointF(mWidth / 2.0, mHeight));
    else
        painter->drawRect(r);
}
