#pragma once

#include <QColor>
#include <QGraphicsObject>
#include <QPointer>

class QGraphicsRectItem;

// The boundary between the body and the header (the header's lowest four
// rows) or the footer (the footer's top five rows), while the layout is
// edited: drawn as a line, shown with the up-down resize cursor, and dragged
// with a black drag line that follows the pointer. The release hands the
// page point where the line was dropped to Dropped; the owner decides the new
// height. Items standing over the boundary take their presses first.
class SectionBoundary : public QGraphicsObject {
    Q_OBJECT

public:
    enum class Kind { Header, Footer };

    explicit SectionBoundary(Kind kind, QGraphicsItem* parent = nullptr);
    ~SectionBoundary() override;

    [[nodiscard]] Kind BoundaryKind() const { return m_kind; }
    // Places the boundary: the header's bottom or the footer's top, across
    // the page's width.
    void Place(int y, int pageWidth);
    [[nodiscard]] int Position() const { return m_y; }
    // The line drawn along the boundary: its thickness and colour.
    void SetLine(int width, const QColor& color);
    [[nodiscard]] int LineWidth() const { return m_lineWidth; }
    [[nodiscard]] QColor LineColor() const { return m_lineColor; }

    // The drag, in page points; Drop ends it and reports where.
    void Press(int y);
    void Drag(int y);
    void Drop();
    // Ends a drag without a change.
    void Cancel();
    [[nodiscard]] bool Dragging() const { return m_dragLine != nullptr; }
    // The drag line's top while dragging; -1 otherwise.
    [[nodiscard]] int DragLineTop() const;

    [[nodiscard]] QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void Pressed();
    void Dropped(int y);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // The rows that take the boundary, in page points.
    [[nodiscard]] QRectF zone() const;

    Kind m_kind;
    int m_y = 0;
    int m_width = 0;
    int m_lineWidth = 1;
    QColor m_lineColor{170, 170, 170};
    QGraphicsRectItem* m_dragLine = nullptr;
};
