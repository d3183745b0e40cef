#pragma once

#include "reports/window/items/DrawRect.h"

#include <QGraphicsObject>
#include <QList>
#include <QPointer>
#include <QRect>
#include <array>

class QGraphicsScene;

// The selection overlay of one layout item: a transparent scene item 5
// points larger than its item on every side, stacked above the page's
// items, that takes the item's presses in layout editing. Selected, it
// draws a frame in the highlight colour and eight white handles; a drag on
// its body moves the item, a drag on a handle resizes it; on release the
// item snaps to the grid and is written back (DrawRect::Update).
//
// A handle is named by the edges of the item its drag moves: two for a
// corner, one for a middle handle, none (kBody) for the body. Coordinates
// of the Press/Drag/Release calls are overlay points (origin at the
// overlay's top left).
//
// The overlay holds its item weakly; deleting either deletes the other.
class Overlay : public QGraphicsObject {
    Q_OBJECT

public:
    // The margin around the item and the side of a handle's square.
    static constexpr int kMargin = 5;
    static constexpr int kHandle = 5;
    // Overlays stack above every page item, below the rubber band.
    static constexpr qreal kZ = 1000;
    // No handle: a press or drag on the overlay's body.
    static constexpr Qt::Edges kBody{};
    // The eight handles clockwise from the top left.
    static constexpr std::array<Qt::Edges, 8> kHandles{
        Qt::TopEdge | Qt::LeftEdge,    Qt::Edges(Qt::TopEdge),         Qt::TopEdge | Qt::RightEdge,
        Qt::Edges(Qt::RightEdge),      Qt::BottomEdge | Qt::RightEdge, Qt::Edges(Qt::BottomEdge),
        Qt::BottomEdge | Qt::LeftEdge, Qt::Edges(Qt::LeftEdge)};

    explicit Overlay(QGraphicsItem* parent = nullptr);
    ~Overlay() override;

    // An overlay for the item, in the item's scene, fitted around it.
    static Overlay* NewFor(DrawRect* item, bool editMode);
    // The overlays of a scene in the order they were made.
    [[nodiscard]] static QList<Overlay*> InScene(const QGraphicsScene* scene);
    // The overlay's serial number: the same for the same overlay, never
    // shared by two overlays made in one run; 0 for none.
    [[nodiscard]] static int Hash(const Overlay* overlay);

    // --- Frame, page points ----------------------------------------------------
    [[nodiscard]] int Left() const { return m_left; }
    [[nodiscard]] int Top() const { return m_top; }
    [[nodiscard]] int Width() const { return m_width; }
    [[nodiscard]] int Height() const { return m_height; }
    [[nodiscard]] QRect Rect() const { return {m_left, m_top, m_width, m_height}; }
    // Sets the frame only; Update then places the item inside it.
    void SetRect(const QRect& rect);

    // The overlay acts for layout editing (double clicks, write-back).
    bool EditMode = false;
    // Left and top of the last press in overlay points.
    int XClick = 0;
    int YClick = 0;

    // --- Item ----------------------------------------------------------------------
    [[nodiscard]] DrawRect* ChildControl() const { return m_child.data(); }
    void ChildControl(DrawRect* item) { m_child = item; }
    // Wraps the item: fits the frame around it, shows and enables the
    // overlay and attaches it to the item (Update(this, false)).
    void SetChild(DrawRect* item);
    // Places the item 5 points inside the frame (at least its minimum size)
    // and keeps a field and its label together.
    void Update();
    // Deletes the overlay and its item.
    void Close();

    // --- Selection -------------------------------------------------------------------
    [[nodiscard]] bool Selected() const { return m_selected; }
    // Selects or deselects the overlay and its item, refits the frame; a
    // deselected item whose overlay moved from its click point is written
    // back. Raises WasSelected.
    void Selected(bool selected);
    // The selecting step of a press or a drop: true takes the snap
    // preference for nudges, selects and finds the handle under the last
    // press. Either way the overlay repaints; false deselects nothing.
    void SetSelected(bool selected);
    // Deselects every other selected overlay of the scene.
    void ClearOtherSelected();

    // --- Handles -----------------------------------------------------------------------
    // The top-left corner of a handle's square in overlay points; (0, 0)
    // for the body.
    [[nodiscard]] QPoint HandleCorner(Qt::Edges handle) const;
    // Whether (x, y) lies on the handle square at (hx, hy): both ends count,
    // so the hit area is 6 points square.
    [[nodiscard]] static bool PtInHandle(int x, int y, int hx, int hy);
    // Finds the handle under (x, y), testing top left, top, top right,
    // left, right, bottom left, bottom and bottom right in turn; kBody off
    // the handles. Sets and returns DraggingHandle.
    Qt::Edges CheckDragHandle(int x, int y);
    [[nodiscard]] Qt::Edges DraggingHandle() const { return m_draggingHandle; }

    // --- Mouse and keys ----------------------------------------------------------------
    // A press at (x, y); contextual for the context button. Always taken.
    void PressAt(int x, int y, bool contextual = false);
    // A drag to (x, y) while selected: moves or resizes by the handle.
    void DragTo(int x, int y);
    // A release at (x, y): double click, or place, snap and write back the
    // item; then MouseUp.
    void ReleaseAt(int x, int y);
    // The pointer over the overlay: finds the handle and sets the cursor.
    void HoverAt(int x, int y);

    // Moves the item one step for an arrow key (Qt::Key_Left ...) inside
    // the container rectangle: the grid when the overlay snaps and Shift is
    // up, else 1 point. Raises Nudged for every key, then refits and writes
    // the item back. Nothing unless selected with an item and a container.
    void NudgeMe(int key, const QRect* container, Qt::KeyboardModifiers modifiers);

    // Moves by (mx, my) and resizes by (dw, dh) the item, within what it
    // allows: a fixed dimension keeps its size, an item that may not be
    // resized only moves, and no size falls below the item's minimum (the
    // opposite edge stays put).
    void DoDragResize(int mx, int my, int dw, int dh);
    // Rounds the item's Left and Top to the grid when Snap To Grid is on
    // and the overlay moved since the press; after a resize by a handle its
    // Width and Height too (a move keeps the size). A line's fixed
    // dimension is left alone and no size snaps below one grid step.
    void SnapToGrid();
    // The grid rule: v mod g below g / 2 rounds toward zero to a multiple of
    // g, else to the next multiple up ((v + g) \ g * g).
    [[nodiscard]] static int SnapValue(int v, int grid);

    // --- Scene item --------------------------------------------------------------------
    [[nodiscard]] QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    // A press on an unselected overlay; set *taken to take the click from
    // the overlay (nothing more happens then).
    void MouseDown(int x, int y, bool onHandle, bool* taken);
    void CMMClick();
    void WasSelected(bool selected);
    void HideMoverLines();
    void HandleDoubleClick();
    void MouseUp(int x, int y);
    void Nudged();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    friend class DrawRect;
    void SetFrame(int left, int top, int width, int height);
    void HandleTextRectPositionChange();
    [[nodiscard]] bool ItemResizable() const;

    QPointer<DrawRect> m_child;
    int m_serial = 0;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_selected = false;
    bool m_doGridSnap = false;
    Qt::Edges m_draggingHandle = kBody;
    int m_lastDragX = 0;
    int m_lastDragY = 0;
    int m_leftClick = 0;
    int m_topClick = 0;
    qint64 m_lastClickTicks;
    int m_lastClickX = 0;
    int m_lastClickY = 0;
};
