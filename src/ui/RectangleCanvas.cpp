#include "ui/RectangleCanvas.h"

#include <QPainter>

RectangleCanvas::RectangleCanvas(QWidget* parent) : QWidget(parent) {}

void RectangleCanvas::TopLeftColor(const QColor& color)
{
    m_topleftcolor = color;
    repaint();
}

void RectangleCanvas::FillColor(const QColor& color)
{
    m_fillcolor = color;
    repaint();
}

void RectangleCanvas::BottomRightColor(const QColor& color)
{
    m_bottomrightcolor = color;
    repaint();
}

void RectangleCanvas::LineColor(const QColor& color)
{
    m_topleftcolor = color;
    m_bottomrightcolor = color;
    repaint();
}

void RectangleCanvas::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    QPainter g(this);
    g.fillRect(0, 0, w, h, m_fillcolor);
    g.setPen(QPen(m_topleftcolor, 0));
    g.drawLine(0, 0, 0, h);
    g.drawLine(0, 0, w, 0);
    // Drawn last, so the top-right and bottom-left corners take this colour.
    g.setPen(QPen(m_bottomrightcolor, 0));
    g.drawLine(0, h - 1, w, h - 1);
    g.drawLine(w - 1, 0, w - 1, h);
}
