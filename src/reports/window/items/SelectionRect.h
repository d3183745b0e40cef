#pragma once

#include <QGraphicsObject>
#include <QRect>

// The rubber band of the layout editor: a translucent rectangle in the
// highlight colour with a 1-point frame, above the page's items and
// overlays. One band serves every drag of a window: it is shown while a
// drag lasts and hidden, not destroyed, at its release.
class SelectionRect : public QGraphicsObject {
    Q_OBJECT

public:
    static constexpr qreal kZ = 2000;

    explicit SelectionRect(QGraphicsItem* parent = nullptr);
    ~SelectionRect() override;

    [[nodiscard]] int Left() const { return m_rect.left(); }
    [[nodiscard]] int Top() const { return m_rect.top(); }
    [[nodiscard]] int Width() const { return m_rect.width(); }
    [[nodiscard]] int Height() const { return m_rect.height(); }
    [[nodiscard]] QRect Rect() const { return m_rect; }
    void SetRect(const QRect& rect);

    [[nodiscard]] QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QRect m_rect;
};
