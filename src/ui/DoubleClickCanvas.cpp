#include "ui/DoubleClickCanvas.h"

#include "core/Trail.h"
#include "ui/Ticks.h"

#include <QMouseEvent>
#include <cstdlib>

DoubleClickCanvas::DoubleClickCanvas(QWidget* parent) : QWidget(parent) {}

bool DoubleClickCanvas::Press(int x, int y)
{
    return TrailHandler("DoubleClickCanvas.MouseDown", [&] {
        const double interval = Ticks::DoubleClickInterval();
        emit HandleMouseDown();
        const double now = Ticks::Now();
        if (now - m_lastClickTicks <= interval && std::abs(x - m_lastClickX) <= 5 && std::abs(y - m_lastClickY) <= 5) {
            // The completing press is no new reference: a third quick press
            // near the first makes another double click.
            inited = true;
            emit HandleDoubleClick();
            return true;
        }
        m_lastClickTicks = now;
        m_lastClickX = x;
        m_lastClickY = y;
        return m_mouseDown ? m_mouseDown(x, y) : false;
    });
}

void DoubleClickCanvas::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    Press(at.x(), at.y());
    event->accept();
}

void DoubleClickCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The canvas judges double clicks itself; Qt's is one more press.
    mousePressEvent(event);
}
