/*
 * Renders grey lines into an image once and copies that image at each paint. Both drawing calls
 * store the spacing in m_size and go through render, so a resize can repeat the grid unaided.
 * DrawGrid and FillWhite also ask for a repaint.
 */
#include "reports/window/GridCanvas.h"

#include "core/Trail.h"

#include <QPainter>
#include <QResizeEvent>

GridCanvas::GridCanvas(QWidget* parent) : QWidget(parent)
{
    resize(kSampleSize, kSampleSize);
    render();
}

QSize GridCanvas::sizeHint() const
{
    return {kSampleSize, kSampleSize};
}

QList<int> GridCanvas::LinePositions(int length, int size)
{
    QList<int> positions;
    // Also keeps the loop finite: a step of 0 would never reach the length.
    if (size < 1)
        return positions;
    // Length 100 and size 20 give 20, 40, 60, 80; 100 lies outside the image.
    for (int at = size; at < length; at += size)
        positions.append(at);
    return positions;
}

void GridCanvas::fitSurface()
{
    // A widget without area would give a null image, which no painter can open.
    const QSize wanted = size().expandedTo(QSize(1, 1));
    if (m_surface.size() != wanted)
        m_surface = QImage(wanted, QImage::Format_RGB32);
}

void GridCanvas::render()
{
    fitSurface();
    m_surface.fill(Qt::white);
    if (m_size < 1)
        return;
    const int width = m_surface.width();
    const int height = m_surface.height();
    QPainter painter(&m_surface);
    painter.setPen(QPen(QColor(221, 221, 221), 1));
    for (int x : LinePositions(width, m_size))
        painter.drawLine(x, 0, x, height);
    for (int y : LinePositions(height, m_size))
        painter.drawLine(0, y, width, y);
}

void GridCanvas::FillWhite()
{
    Trail("GridCanvas.FillWhite", [&] {
        m_size = 0;
        render();
        update();
    });
}

void GridCanvas::DrawGrid(int size)
{
    Trail("GridCanvas.DrawGrid", [&] {
        m_size = size;
        render();
        update();
    });
}

void GridCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    TrailHandler("GridCanvas.Resize", [&] { render(); });
}

void GridCanvas::paintEvent(QPaintEvent*)
{
    // A canvas resized while hidden gets its surface at the first paint.
    if (m_surface.size() != size().expandedTo(QSize(1, 1)))
        TrailHandler("GridCanvas.Paint", [&] { render(); });
    QPainter painter(this);
    painter.drawImage(0, 0, m_surface);
    // The painter is still open here, so receivers draw over the grid and must not keep the
    // reference.
    TrailHandler("GridCanvas.Paint", [&] { emit Paint(painter); });
}
