#pragma once

#include <QGraphicsItem>

// The snap grid drawn under the page's items while the layout is edited:
// light grey lines every Spacing points across the page, none along its top
// and left edges. It takes no presses.
class SnapGridLayer : public QGraphicsItem {
public:
    explicit SnapGridLayer(QGraphicsItem* parent = nullptr);

    // The page's size and the grid's spacing; nothing is drawn for a
    // spacing below 1.
    void SetPage(int width, int height, int spacing);
    [[nodiscard]] int Spacing() const { return m_spacing; }

    [[nodiscard]] QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    int m_width = 0;
    int m_height = 0;
    int m_spacing = 0;
};
