#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

// A tool button of the layout tools palette: a small square with a black
// frame, highlighted while selected, whose icon its window paints
// (PaintIcon). A press selects it (and deselects every other tool button
// of its window) and is then passed on through MouseDown.
class Toolholder : public QWidget {
    Q_OBJECT

public:
    explicit Toolholder(int index, QWidget* parent = nullptr);

    // The button's place in its window's tool array.
    [[nodiscard]] int Index() const { return m_index; }
    // The tool name a drag from this button carries ("" for the arrow).
    QString Tag;
    // The size of the rectangle dragged from this button.
    int DragWidth = 20;
    int DragHeight = 20;
    [[nodiscard]] bool Selected() const { return m_selected; }
    void SetSelected(bool selected);
    // The button's picture: frame, background and icon as last painted; made
    // at the first paint with the button's size then, kept afterwards.
    [[nodiscard]] const QPixmap& Pic();

    // Deselects the other tool buttons of the window, then highlights this one.
    void SelectMe();
    // Every other tool button of this button's window is deselected and
    // repainted; those of other windows are left alone.
    void ClearOtherSelectedItems();

signals:
    // After a press selected the button, at the press point.
    void MouseDown(Toolholder* button, int x, int y);
    // The icon is painted into the button's picture (black pen set).
    void PaintIcon(Toolholder* button, QPainter* painter);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void renderPic();

    int m_index;
    bool m_selected = false;
    QPixmap m_pic;
};
