#pragma once

#include "reports/window/items/DrawRect.h"

#include <QColor>
#include <functional>

// A column tab stop in the page header: a small T marking a column edge
// (a half bar for a margin stop), drawn only while the layout is edited,
// shown grey while pressed. The window places it and does the dragging; the
// stop only reports the press and the release.
class TabMover : public DrawRect {
    Q_OBJECT

public:
    explicit TabMover(QGraphicsItem* parent = nullptr);
    ~TabMover() override;

    // The size of a stop made for the page.
    static constexpr int kSize = 9;

    // "Margin" for a margin stop; any other text for a column stop.
    QString type;
    // Draws the stop (true) or nothing (false); the item stays on the page
    // and still takes presses.
    void SetVisible(bool show);
    [[nodiscard]] bool IsShown() const { return m_showMe; }
    [[nodiscard]] bool IsPressed() const { return m_hilite; }
    // The colour the stop is drawn in now.
    [[nodiscard]] QColor PenColor() const { return m_hilite ? m_grey : m_black; }

    // The owner's handlers, in item coordinates; a stop without a press
    // handler still shows the press.
    std::function<bool(int x, int y)> MouseDown;
    std::function<void(int x, int y)> MouseUp;
    // The pointer dragged to page x while the stop is pressed.
    std::function<void(int pageX)> MouseDrag;

    // The press and release, as the scene delivers them.
    void Press(int x, int y);
    void Release(int x, int y);
    void DragTo(int pageX);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QColor m_black{0, 0, 0};
    QColor m_grey{140, 140, 140};
    bool m_hilite = false;
    bool m_showMe = false;
};
