#include "ui/RectangleCanvas.h"

#include <QPainter>

RectangleCanvas::RectangleCanvas(QWidget* parent) : QWidget(parent) {}

void RectangleCanvas::TopLeftColor(const QColor& color)
{
    mTopleftcolor = color;
    repaint();
}

void RectangleCanvas::FillColor(const QColor& color)
{
    mFillcolor = color;
    repaint();
}

void RectangleCanvas::BottomRightColor(const QColor& color)
{
    mBottomrightcolor = color;
    repaint();
}

void RectangleCanvas::LineColor(const QColor& color)
{
    mTopleftcolor = color;
    mBottomrightcolor = color;
    repaint();
}

void RectangleCanvas::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    QPainter g(this);
    g.fillRect(0, 0, w, h, mFillcolor);
    g.setPen(QPen(mTopleftcolor, 0));
    g.drawLine(0, 0, 0, h);
    g.drawLine(0, 0, w, 0);
    // Drawn last, so the top-right and bottom-left corners take this colour.
    g.setPen(QPen(mBottomrightcolor, 0));
    g.drawLine(0, h - 1, w, h - 1);
    g.drawLine(w - 1, 0, w - 1, h);
}
