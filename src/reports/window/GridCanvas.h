#pragma once

#include <QImage>
#include <QList>
#include <QWidget>

// A sample of the layout editor's snap grid, as the preferences show it
// beside the grid-size choice: light grey lines every `size` pixels on
// white, none along the top and left edges. The canvas draws on a surface
// of its own, kept at the widget's size and shown as it stands; its owner
// calls DrawGrid when the size changes and may add to each paint (a frame)
// through Paint.
class GridCanvas : public QWidget {
    Q_OBJECT

public:
    // The sample's standard size in pixels.
    static constexpr int kSampleSize = 100;

    explicit GridCanvas(QWidget* parent = nullptr);

    // Where the lines of one direction fall along a side of that length:
    // size, 2 * size, ... while below the length. None for a size below 1.
    [[nodiscard]] static QList<int> LinePositions(int length, int size);

    // Fills the whole surface with white.
    void FillWhite();
    // FillWhite, then the grid lines of that spacing (none below 1).
    void DrawGrid(int size);

    // The surface as last drawn, at the widget's size.
    [[nodiscard]] const QImage& Surface() const { return m_surface; }

    [[nodiscard]] QSize sizeHint() const override;

signals:
    // Raised after the surface is shown, on the paint's own painter.
    void Paint(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitSurface();
    // Draws the surface anew at the widget's size with the kept spacing.
    void render();

    QImage m_surface;
    // The spacing last drawn, redrawn at a new widget size; 0: plain white.
    int m_size = 0;
};
