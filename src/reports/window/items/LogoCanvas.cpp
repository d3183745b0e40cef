#include "reports/window/items/LogoCanvas.h"

#include "reports/window/items/ReportPoints.h"

#include <QPainter>

LogoCanvas::LogoCanvas(QGraphicsItem* parent) : DrawRect(parent)
{
    TypeName = QStringLiteral("LogoCanvas");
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

void LogoCanvas::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!mPicture.isNull())
        painter->drawImage(QRectF(0, 0, Width(), Height()), mPicture);
}
