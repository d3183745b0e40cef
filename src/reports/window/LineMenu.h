#pragma once

#include <QComboBox>

// A pop-up of line widths in pixels: 0, 1, 2, 3, 4, 5, 6, 8, 10, 12, 14,
// 16, 18 and 20, each row reading "<n> pixel" and tagged with its width.
// The first row (0 pixel) is selected when it is made.
//
// Every change of the selected row, from code or by the user, raises
// Change. While Change runs, LastValue is still the row selected before the
// change, so the owner can refuse the new row by selecting LastValue again;
// once Change has returned, LastValue is the row then selected. Used by the
// tool palette and the layout options.
class LineMenu : public QComboBox {
    Q_OBJECT

public:
    // The widths offered, in order.
    static constexpr const char* kWidthList = "0,1,2,3,4,5,6,8,10,12,14,16,18,20";

    explicit LineMenu(QWidget* parent = nullptr);

    // The row selected before the change being handled (see above).
    int LastValue = 0;

    // Selects the first row of that width; a width the list lacks leaves
    // the selection as it is.
    void SetSize(int width);
    // The width of a row (its tag); 0 for no row.
    [[nodiscard]] int WidthAt(int row) const;
    // The width of the selected row.
    [[nodiscard]] int Width() const { return WidthAt(currentIndex()); }

signals:
    void Change();
    // A press on the pop-up, before it opens.
    void MouseDown();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void rowChanged();
};
