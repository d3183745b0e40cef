/*
 * Draws a sample bar for a line width, building the picture on Update or at the first paint and
 * reusing it afterwards.
 */
#include "reports/window/LineCanvas.h"

#include "core/Trail.h"

#include <QPainter>

LineCanvas::LineCanvas(QWidget* parent) : QWidget(parent) {}

QImage LineCanvas::LinePic(int width)
{
    return Trail("LineCanvas.LinePic", [&] {
        QImage pic(60, 24, QImage::Format_ARGB32_Premultiplied);
        pic.fill(Qt::transparent);
        if (width > 0) {
            QPainter painter(&pic);
            // Whole-number division: a width of 5 starts at row 9, leaving 9 rows above and 10
            // below.
            const int y = (24 - width) / 2;
            painter.fillRect(0, y, 60, width, Qt::black);
        }
        return pic;
    });
}

void LineCanvas::Update(int width)
{
    m_lineWidth = width;
    m_pic = LinePic(width);
    update();
}

void LineCanvas::paintEvent(QPaintEvent*)
{
    // Update(0) leaves a blank but non-null picture, so it is not turned into 1 here.
    if (m_lineWidth == 0 && m_pic.isNull())
        m_lineWidth = 1;
    if (m_pic.isNull())
        m_pic = LinePic(m_lineWidth);
    QPainter painter(this);
    painter.drawImage(4, 0, m_pic);
}

void LineCanvas::mousePressEvent(QMouseEvent* event)
{
    emit MouseDown();
    QWidget::mousePressEvent(event);
}
