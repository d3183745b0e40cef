#pragma once

#include <QColor>
#include <QWidget>

// A rectangle in a fill colour with a top-left and a bottom-right edge
// colour (swatches, separators, guide lines). All three start black; every
// change repaints at once.
class RectangleCanvas : public QWidget {
    Q_OBJECT

public:
    explicit RectangleCanvas(QWidget* parent = nullptr);

    [[nodiscard]] QColor TopLeftColor() const { return m_topleftcolor; }
    void TopLeftColor(const QColor& color);
    [[nodiscard]] QColor FillColor() const { return m_fillcolor; }
    void FillColor(const QColor& color);
    [[nodiscard]] QColor BottomRightColor() const { return m_bottomrightcolor; }
    void BottomRightColor(const QColor& color);
    // Both edges in one colour; the fill stays.
    void LineColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_topleftcolor = Qt::black;
    QColor m_fillcolor = Qt::black;
    QColor m_bottomrightcolor = Qt::black;
};
