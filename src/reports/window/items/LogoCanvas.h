#pragma once

#include "reports/window/items/DrawRect.h"

#include <QImage>

class QGraphicsSceneMouseEvent;

// The logo of a report page: a picture at Left and Top, drawn at Scale
// percent of its size.
//
// In layout editing the user drags it about the header: it follows the
// pointer point for point, framed in grey, and on release is held inside
// the header (HeaderBounds) and reported through MoveArt, which the window
// answers by storing the position in the layout.
class LogoCanvas : public DrawRect {
    Q_OBJECT

public:
    explicit LogoCanvas(QGraphicsItem* parent = nullptr);
    ~LogoCanvas() override;

    [[nodiscard]] const QImage& Picture() const { return m_picture; }
    // The picture and its scale in percent (below 1 gives 100); the item
    // takes the scaled size in whole points.
    void SetPicture(const QImage& picture, int scale);
    [[nodiscard]] int Scale() const { return m_scale; }
    [[nodiscard]] bool HasPicture() const { return !m_picture.isNull(); }

    // --- Dragging ----------------------------------------------------------------
    // The header's rectangle in page points, set by the window; while it is
    // empty a release keeps the item where it was dropped and reports
    // nothing.
    QRect HeaderBounds;
    // A press at the scene point: in edit mode (SetEditMode) the drag starts and the
    // press is taken (true); outside it only MouseDown is raised.
    bool PressAt(const QPointF& scenePos);
    // The item follows the pointer from where the press left it.
    void DragTo(const QPointF& scenePos);
    // Ends the drag. Within the header: a left or top above the header's is
    // pulled to it; then a top below 0 or a bottom past the header's height
    // goes back to the top at the press, and a right edge past the header's
    // width back to the left at the press (height and width, not bottom
    // and right edge, as layouts have always been checked). Raises MoveArt,
    // then MouseUp.
    void ReleaseAt(const QPointF& scenePos);
    [[nodiscard]] bool Dragging() const { return m_dragging; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    // The window stores the logo's new place and marks the layout changed.
    void MoveArt(int left, int top);
    // Press and release at (x, y) in item points.
    void MousePressed(int x, int y);
    void MouseReleased(int x, int y);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    QImage m_picture;
    int m_scale = 100;
    bool m_dragging = false;
    QPointF m_click;
    int m_startLeft = 0;
    int m_startTop = 0;
};
