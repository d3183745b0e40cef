#pragma once

#include <QImage>
#include <QWidget>

// A small sample of a line width: a black bar of that many pixels across a
// 60 x 24 picture, centred upright, drawn 4 pixels from the left edge
// (cut off by a narrower canvas). Shows 1 pixel until first told.
class LineCanvas : public QWidget {
    Q_OBJECT

public:
    explicit LineCanvas(QWidget* parent = nullptr);

    // Shows a sample of that width.
    void Update(int width);
    // The width shown; 0 until the first paint or Update.
    [[nodiscard]] int LineWidth() const { return m_lineWidth; }
    // The sample picture of a width: transparent, the bar black; no bar for 0.
    [[nodiscard]] static QImage LinePic(int width);

signals:
    void MouseDown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_lineWidth = 0;
    QImage m_pic;
};
