#include "ui/BandedScrollBars.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

// The most rows of the paint device one band covers: under the count of
// rows at which the raster painter shares a fill out among its threads.
constexpr int kBandDeviceRows = 48;

// The application's style, its tall scroll bars drawn a band at a time on a
// picture of the band's rows, each picture then put in place. The style
// sets clips of its own while it draws, so a clip of the painter could not
// hold it to a band.
class BandedStyle : public QProxyStyle {
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        // The device's pixels to the control's, the screen's scale among them;
        // a band of a scale between whole pixels would not meet the next.
        const QTransform toDevice = painter ? painter->deviceTransform() : QTransform();
        const qreal ratio = toDevice.m11();
        const bool whole = ratio >= 1 && ratio == std::floor(ratio);
        const int rows = whole ? std::max(8, qFloor(kBandDeviceRows / ratio)) : 0;
        if (control != CC_ScrollBar || !painter || rows == 0 || option->rect.height() <= rows || painter->opacity() < 1
            || toDevice.type() > QTransform::TxScale || toDevice.m22() != ratio) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QRect bar = option->rect;
        QImage band(qCeil(bar.width() * ratio), qCeil(rows * ratio), QImage::Format_ARGB32_Premultiplied);
        band.setDevicePixelRatio(ratio);
        for (int top = bar.top(); top <= bar.bottom(); top += rows) {
            band.fill(Qt::transparent);
            QPainter onBand(&band);
            onBand.setRenderHints(painter->renderHints());
            onBand.setPen(painter->pen());
            onBand.setBrush(painter->brush());
            onBand.setFont(painter->font());
            onBand.setLayoutDirection(painter->layoutDirection());
            onBand.translate(-bar.left(), -top);
            QProxyStyle::drawComplexControl(control, option, &onBand, widget);
            onBand.end();
            const int height = std::min(rows, bar.bottom() + 1 - top);
            painter->drawImage(QRectF(bar.left(), top, bar.width(), height), band,
                               QRectF(0, 0, band.width(), qCeil(height * ratio)));
        }
    }
};

// One style for every banded scroll bar, going with the application.
QStyle* bandedStyle()
{
    static QPointer<BandedStyle> style;
    if (!style) {
        style = new BandedStyle;
        style->setParent(qApp);
    }
    return style;
}

} // namespace

void BandedScrollBars::Apply(QAbstractScrollArea& area)
{
    area.verticalScrollBar()->setStyle(bandedStyle());
}
