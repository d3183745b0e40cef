#pragma once

#include <QWidget>
#include <functional>

// A canvas that tells single presses from double clicks itself: a press
// within the user's double-click interval of the last single press and
// within 5 pixels of it (both inclusive) is a double click.
class DoubleClickCanvas : public QWidget {
    Q_OBJECT

public:
    explicit DoubleClickCanvas(QWidget* parent = nullptr);

    // Set by every double click; the canvas never clears it.
    bool inited = false;

    // The owner's handler of a single press at x, y; its answer is the
    // press's answer (false when there is none).
    using MouseDownHandler = std::function<bool(int x, int y)>;
    void SetMouseDownHandler(MouseDownHandler handler) { m_mouseDown = std::move(handler); }

    // One press at x, y in the canvas: raises HandleMouseDown, then
    // HandleDoubleClick (answering true) or the single-press handler.
    bool Press(int x, int y);

signals:
    // Every press, before anything else.
    void HandleMouseDown();
    // A press that completed a double click.
    void HandleDoubleClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    double m_lastClickTicks = 0;
    int m_lastClickX = 0;
    int m_lastClickY = 0;

private:
    MouseDownHandler m_mouseDown;
};
