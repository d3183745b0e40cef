#pragma once

#include <QGraphicsObject>

// A guide line over the page while its layout is edited: a red line one
// point thick across the page (horizontal, "H") or down it (vertical, "V"),
// dragged along its own axis with the matching resize cursor. Nothing snaps
// to it. Its place is a page point: a vertical guide's left, a horizontal
// guide's top.
class ReportGuide : public QGraphicsObject {
    Q_OBJECT

public:
    enum class Orientation { Horizontal, Vertical };

    explicit ReportGuide(Orientation orientation, QGraphicsItem* parent = nullptr);
    ~ReportGuide() override;

    [[nodiscard]] Orientation GuideOrientation() const { return m_orientation; }
    // The line's place: left of a vertical guide, top of a horizontal one.
    [[nodiscard]] int Position() const { return m_position; }
    void SetPosition(int position);
    // Stretches the line across the extent (the page's width for a
    // horizontal guide, its height for a vertical one).
    void SetLength(int length);
    [[nodiscard]] int Length() const { return m_length; }

    [[nodiscard]] QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    // A press on the line (the window ends the nudging).
    void Pressed();
    // A drag ended with the line at that place.
    void Moved(int position);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    Orientation m_orientation;
    int m_position = 0;
    int m_length = 0;
};
