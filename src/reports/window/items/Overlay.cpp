/*
 * Puts a selectable frame round one layout item and keeps the two in step both ways: SetChild fits
 * the frame to the item, Update fits the item to the frame. A press finds the handle and selects,
 * a drag turns the pointer's step into a move and a size change through DoDragResize, and a
 * release places, snaps and writes back. The position noted at the press or selection
 * (m_leftClick, m_topClick) tells later steps whether the overlay has moved since.
 */
#include "reports/window/items/Overlay.h"

#include "core/Prefs.h"
#include "core/Trail.h"
#include "reports/window/items/DrawRect.h"
#include "reports/window/items/LayoutGrid.h"
#include "reports/window/items/LayoutClicks.h"
#include "reports/window/items/TextRect.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QtMath>
#include <algorithm>
#include <array>

namespace {

// Raised before it is used, so the first overlay gets 1 and 0 stays free for Hash to mean no
// overlay.
int overlaySerialCounter = 0;

} // namespace

Overlay::Overlay(QGraphicsItem* parent)
    : QGraphicsObject(parent), m_serial(++overlaySerialCounter), m_lastClickTicks(LayoutClicks::kNever)
{
    setZValue(kZ);
    setAcceptHoverEvents(true);
}

Overlay::~Overlay()
{
    if (DrawRect* item = m_child.data()) {
        // Both links are cut before the delete, so that the item, while it is being destroyed, no
        // longer points back at an overlay that is itself going away.
        m_child = nullptr;
        item->m_overlay = nullptr;
        delete item;
    }
}

// EditMode is set before SetChild because SetChild hands the overlay to the item's Update. Without
// an item, or with one outside a scene, the new overlay is in no scene either and only the caller
// holds it.
Overlay* Overlay::NewFor(DrawRect* item, bool editMode)
{
    auto* overlay = new Overlay;
    if (item && item->scene())
        item->scene()->addItem(overlay);
    overlay->EditMode = editMode;
    overlay->SetChild(item);
    return overlay;
}

QList<Overlay*> Overlay::InScene(const QGraphicsScene* scene)
{
    QList<Overlay*> out;
    if (!scene)
        return out;
    const QList<QGraphicsItem*> items = scene->items();
    for (QGraphicsItem* item : items) {
        if (auto* overlay = qobject_cast<Overlay*>(item->toGraphicsObject()))
            out.append(overlay);
    }
    // The scene lists its items by stacking, not by age; the serials give back the order of
    // making.
    std::sort(out.begin(), out.end(), [](const Overlay* a, const Overlay* b) { return a->m_serial < b->m_serial; });
    return out;
}

int Overlay::Hash(const Overlay* overlay)
{
    return overlay ? overlay->m_serial : 0;
}

void Overlay::SetFrame(int left, int top, int width, int height)
{
    // Qt must hear of a new size before boundingRect starts to return it, or its index of the
    // scene goes stale. A mere move needs no such notice, as setPos sees to it.
    if (width != m_width || height != m_height) {
        prepareGeometryChange();
        m_width = width;
        m_height = height;
    }
    m_left = left;
    m_top = top;
    setPos(m_left, m_top);
    update();
}

void Overlay::SetRect(const QRect& rect)
{
    SetFrame(rect.left(), rect.top(), rect.width(), rect.height());
}

void Overlay::SetChild(DrawRect* item)
{
    Trail("Overlay.SetChild", [&] {
        // Null detaches the item and leaves the frame, visibility and selection as they are.
        m_child = item;
        if (!item)
            return;
        // An item at (20, 30) of 100 by 40 gets a frame at (15, 25) of 110 by 50.
        SetFrame(item->Left() - kMargin, item->Top() - kMargin, item->Width() + 2 * kMargin,
                 item->Height() + 2 * kMargin);
        setVisible(true);
        setEnabled(true);
        item->Update(this, false);
    });
}

void Overlay::Update()
{
    Trail("Overlay.Update", [&] {
        DrawRect* item = ChildControl();
        if (!item)
            return;
        item->Left(m_left + kMargin);
        item->Top(m_top + kMargin);
        // The reverse of SetChild: a frame 110 wide gives an item 100 wide, unless the item's
        // minimum is greater.
        item->Width(std::max(item->MinimumWidth(), m_width - 2 * kMargin));
        item->Height(std::max(item->MinimumHeight(), m_height - 2 * kMargin));
        HandleTextRectPositionChange();
    });
}

void Overlay::Close()
{
    // The destructor takes the item along, so neither pointer may be used after this call.
    delete this;
}

void Overlay::Selected(bool selected)
{
    Trail("Overlay.Selected", [&] {
        m_selected = selected;
        if (DrawRect* item = ChildControl()) {
            item->Selected = selected;
            SetChild(item);
            // The place where the selection found the overlay: a release or
            // a deselection records the item only when it has moved since.
            if (selected) {
                m_leftClick = m_left;
                m_topClick = m_top;
            } else if (m_leftClick != m_left || m_topClick != m_top) {
                item->Update(this, true);
            }
        }
        update();
        // Raised on every call, even when the state is unchanged or there is no item.
        emit WasSelected(selected);
    });
}

void Overlay::SetSelected(bool selected)
{
    Trail("Overlay.SetSelected", [&] {
        if (selected) {
            // Read once at selection and kept for NudgeMe; SnapToGrid asks for the preference
            // afresh instead.
            m_doGridSnap = Prefs::BoolPrefs(Prefs::kSnapToGrid);
            Selected(true);
            // Uses the last noted drag point, so a caller that wants the handle of a new press
            // must store that point first, as PressAt does.
            CheckDragHandle(m_lastDragX, m_lastDragY);
        }
        update();
    });
}

// Deselecting goes through Selected(false), so an item whose overlay has moved is written back
// here too. Outside a scene the list is empty and only this overlay's tooltip is cleared.
void Overlay::ClearOtherSelected()
{
    Trail("Overlay.ClearOtherSelected", [&] {
        const QList<Overlay*> overlays = InScene(scene());
        for (Overlay* other : overlays) {
            if (other == this || !other->Selected())
                continue;
            other->Selected(false);
            other->update();
            other->setToolTip(QString());
        }
        setToolTip(QString());
    });
}

// The body's (0, 0) is also the top left handle's corner, so the handle itself has to be compared
// to tell them apart.
QPoint Overlay::HandleCorner(Qt::Edges handle) const
{
    if (handle == kBody)
        return {};
    // A middle handle sits at the middle of the side it moves.
    int x = m_width / 2 - 2;
    if (handle.testFlag(Qt::LeftEdge))
        x = 0;
    else if (handle.testFlag(Qt::RightEdge))
        x = m_width - kHandle;
    int y = m_height / 2 - 2;
    if (handle.testFlag(Qt::TopEdge))
        y = 0;
    else if (handle.testFlag(Qt::BottomEdge))
        y = m_height - kHandle;
    return {x, y};
}

bool Overlay::PtInHandle(int x, int y, int hx, int hy)
{
    return hx <= x && x <= hx + kHandle && hy <= y && y <= hy + kHandle;
}

bool Overlay::ItemResizable() const
{
    const DrawRect* item = ChildControl();
    return item && item->IsResizable();
}

Qt::Edges Overlay::CheckDragHandle(int x, int y)
{
    // Where squares overlap (a small item), the top row wins, then the
    // middle row, left before right.
    static constexpr std::array kOrder{kHandles[0], kHandles[1], kHandles[2], kHandles[7],
                                       kHandles[3], kHandles[6], kHandles[5], kHandles[4]};
    // Starts from the body, so a search that hits no square leaves kBody rather than the handle
    // found last time.
    m_draggingHandle = kBody;
    for (const Qt::Edges handle : kOrder) {
        const QPoint corner = HandleCorner(handle);
        if (PtInHandle(x, y, corner.x(), corner.y())) {
            m_draggingHandle = handle;
            break;
        }
    }
    // Over the body the cursor is left alone here; HoverAt chooses that one.
    if (m_draggingHandle == kHandles[0] || (m_draggingHandle != kBody && ItemResizable()))
        setCursor(Qt::ArrowCursor);
    return m_draggingHandle;
}

void Overlay::PressAt(int x, int y, bool contextual)
{
    Trail("Overlay.MouseDown", [&] {
        // The pointer came here before the press; touch input and tests did not.
        CheckDragHandle(x, y);
        if (!m_selected) {
            bool taken = false;
            emit MouseDown(x, y, m_draggingHandle != kBody, &taken);
            // The flag lives on this stack frame, so a slot has to set it while the signal is
            // being raised, as a directly connected one does.
            if (taken)
                return;
        }
        // Returns before the drag point is noted or the selection made, so a context press leaves
        // both as they were.
        if (contextual) {
            emit CMMClick();
            return;
        }
        // Must come before SetSelected, which looks up the handle again at this point.
        m_lastDragX = XClick = x;
        m_lastDragY = YClick = y;
        m_leftClick = m_left;
        m_topClick = m_top;
        DrawRect* item = ChildControl();
        if (item && item->Visible())
            item->HandleMouseDown(x, y);
        SetSelected(true);
        // Asked again instead of testing item: the pointer is weak, and the calls above can run
        // slots that delete the item.
        if (ChildControl())
            emit WasSelected(true);
    });
}

void Overlay::DragTo(int x, int y)
{
    Trail("Overlay.MouseDrag", [&] {
        if (!m_selected)
            return;
        // The step since the last call, not since the press; the last point moves on at once so
        // that no step is counted twice.
        const int dx = x - m_lastDragX;
        const int dy = y - m_lastDragY;
        m_lastDragX = x;
        m_lastDragY = y;
        int mx = 0;
        int my = 0;
        int dw = 0;
        int dh = 0;
        const Qt::Edges h = m_draggingHandle;
        // A top or left drag moves the item and takes the same amount off its size, which keeps
        // the opposite edge still. Corners carry two edges and so pass two of these tests: the top
        // left handle dragged by (3, 2) gives a move of (3, 2) and a size change of (-3, -2).
        if (h.testFlag(Qt::TopEdge)) {
            my = dy;
            dh = -dy;
        }
        if (h.testFlag(Qt::RightEdge))
            dw = dx;
        if (h.testFlag(Qt::BottomEdge))
            dh = dy;
        if (h.testFlag(Qt::LeftEdge)) {
            mx = dx;
            dw = -dx;
        }
        if (h == kBody) {
            mx = dx;
            my = dy;
        }
        DrawRect* item = ChildControl();
        const QPoint before = item ? QPoint(item->Left(), item->Top()) : QPoint();
        DoDragResize(mx, my, dw, dh);
        // The reference point keeps its place on the overlay, which moved
        // with the item.
        if (item && ChildControl()) {
            // Pointer positions are relative to the overlay. If x goes from 20 to 23 and the item
            // moves by 3, the same pointer is at 20 on the moved overlay, so the reference returns
            // to 20; otherwise the next step would be 3 off. Using the item's real movement also
            // covers a move cut short by the minimum size.
            m_lastDragX -= item->Left() - before.x();
            m_lastDragY -= item->Top() - before.y();
        }
        if (auto* text = qobject_cast<TextRect*>(ChildControl()))
            text->Magnetize();
    });
}

void Overlay::DoDragResize(int mx, int my, int dw, int dh)
{
    Trail("Overlay.DoDragResize", [&] {
        DrawRect* item = ChildControl();
        if (!item)
            return;
        const bool resizable = item->IsResizable();
        const bool widthFixed = item->ResizeConstraint() == FixedDimension::Width;
        const bool heightFixed = item->ResizeConstraint() == FixedDimension::Height;
        if (resizable && !widthFixed && item->Width() + dw < item->MinimumWidth()) {
            const int allowed = item->MinimumWidth() - item->Width();
            // A move equal and opposite to the size change marks a drag of the left edge, so it is
            // cut by the same amount. With a width of 30, a minimum of 20 and a drag of 15,
            // allowed is -10: the width drops by 10 and the left moves by 10, leaving the right
            // edge in place.
            if (mx != 0 && mx == -dw)
                mx = -allowed;
            dw = allowed;
        }
        if (resizable && !heightFixed && item->Height() + dh < item->MinimumHeight()) {
            const int allowed = item->MinimumHeight() - item->Height();
            if (my != 0 && my == -dh)
                my = -allowed;
            dh = allowed;
        }
        // Applied whether or not the item is resizable; only the size changes below depend on
        // that.
        item->Left(item->Left() + mx);
        item->Top(item->Top() + my);
        if (resizable) {
            if (!widthFixed)
                item->Width(item->Width() + dw);
            if (!heightFixed)
                item->Height(item->Height() + dh);
        }
        // Called once position and size are both set, so the overlay is adjusted to the finished
        // item and not to a half-applied step.
        item->AdjustOverlay();
        item->HandleMoverLines(true);
    });
}

void Overlay::ReleaseAt(int x, int y)
{
    TrailHandler("Overlay.MouseUp", [&] {
        // Raised before any return, so the lines go away outside edit mode and on a double click
        // as well.
        emit HideMoverLines();
        if (!EditMode)
            return;
        const qint64 now = LayoutClicks::Now();
        if (LayoutClicks::IsDoubleClick(now, m_lastClickTicks, x, y, m_lastClickX, m_lastClickY)) {
            emit HandleDoubleClick();
            // A double click neither places nor records the item, raises no MouseUp and leaves the
            // stored click as it was, so the next release is still compared with the first click
            // of the pair.
            return;
        }
        m_lastClickTicks = now;
        m_lastClickX = x;
        m_lastClickY = y;
        if (DrawRect* item = ChildControl()) {
            // The order matters: the item is first placed from the frame, then snapped, then
            // matched with its label, and only then written back, so the record holds the final
            // place.
            item->Left(m_left + kMargin);
            item->Top(m_top + kMargin);
            item->HandleMoverLines(false);
            if (Prefs::BoolPrefs(Prefs::kSnapToGrid))
                SnapToGrid();
            HandleTextRectPositionChange();
            if (m_leftClick != m_left || m_topClick != m_top)
                item->Update(this, true);
            // The frame follows the snapped item at once.
            if (ChildControl())
                SetChild(item);
        }
        emit MouseUp(x, y);
    });
}

int Overlay::SnapValue(int v, int grid)
{
    if (grid <= 0)
        return v;
    const int r = v % grid;
    // Dividing by 2.0 keeps the half of an odd grid: on a grid of 5, 12 leaves 2 and goes to 10,
    // while 13 leaves 3 and goes to 15. On a grid of 10, 24 gives 20 and 25 gives 30. A negative
    // value has a negative remainder and so goes toward zero, -7 to 0.
    if (r < grid / 2.0)
        return (v / grid) * grid;
    return ((v + grid) / grid) * grid;
}

void Overlay::SnapToGrid()
{
    Trail("Overlay.SnapToGrid", [&] {
        DrawRect* item = ChildControl();
        const int grid = LayoutGrid::Size();
        if (!Prefs::BoolPrefs(Prefs::kSnapToGrid) || !item || grid <= 0)
            return;
        // An overlay still at its press position is left alone, so a plain click does not shift an
        // item that lies off the grid.
        if (m_left == m_leftClick && m_top == m_topClick)
            return;
        const auto size = [grid](int v) {
            const int snapped = SnapValue(v, grid);
            // A width of 3 on a grid of 10 would round to 0 and vanish; it becomes 10 instead.
            return snapped < 1 ? grid : snapped;
        };
        item->Left(SnapValue(item->Left(), grid));
        item->Top(SnapValue(item->Top(), grid));
        // A move keeps the item's size; only a resize snaps it.
        if (m_draggingHandle == kBody)
            return;
        if (item->ResizeConstraint() != FixedDimension::Width)
            item->Width(size(item->Width()));
        if (item->ResizeConstraint() != FixedDimension::Height)
            item->Height(size(item->Height()));
    });
}

void Overlay::HandleTextRectPositionChange()
{
    Trail("Overlay.HandleTextRectPositionChange", [&] {
        // The cast gives null for no item and for other kinds of item, so only a TextRect is acted
        // on.
        if (auto* text = qobject_cast<TextRect*>(ChildControl()))
            text->Magnetize();
    });
}

void Overlay::NudgeMe(int key, const QRect* container, Qt::KeyboardModifiers modifiers)
{
    Trail("Overlay.NudgeMe", [&] {
        DrawRect* item = ChildControl();
        if (!container || !m_selected || !item)
            return;
        int step = 1;
        // Shift gives single points even when the grid is on; the max keeps the step at 1 or more
        // if the grid size is 0.
        if (m_doGridSnap && !(modifiers & Qt::ShiftModifier))
            step = std::max(1, LayoutGrid::Size());
        switch (key) {
        case Qt::Key_Left:
            if (item->Left() > 0)
                item->Left(item->Left() - step);
            break;
        case Qt::Key_Right:
            // The sideways tests run from 0 to the container's width and do not use its left. With
            // a width of 500, an item 100 wide stops at a left of 400.
            if (item->Left() + item->Width() < container->width())
                item->Left(item->Left() + step);
            break;
        case Qt::Key_Up:
            // The container's top counts here: with a top of 50 and steps of 1 point, an item at
            // 52 moves to 51 and stays there.
            if (item->Top() > 0 && container->top() < item->Top() - 1)
                item->Top(item->Top() - step);
            break;
        case Qt::Key_Down:
            // For a container from 0 to 200 and an item 40 high, steps of 1 point end at a top of
            // 159.
            if (item->Top() + 1 < container->top() + container->height() - item->Height())
                item->Top(item->Top() + step);
            break;
        default:
            break;
        }
        emit Nudged();
        HandleTextRectPositionChange();
        // Slots of Nudged have just run and can have deleted the item, so the weak pointer is
        // tested before item is used again.
        if (!ChildControl())
            return;
        SetChild(item);
        item->Update(this, true);
    });
}

void Overlay::HoverAt(int x, int y)
{
    TrailHandler("Overlay.MouseMove", [&] {
        // Also stores the handle, so the cursor below follows the handle just found.
        CheckDragHandle(x, y);
        if (m_selected && m_draggingHandle == kBody)
            setCursor(Qt::SizeAllCursor);
    });
}

QRectF Overlay::boundingRect() const
{
    // In the overlay's own coordinates; SetFrame puts its place on the page into the item's
    // position. All that paint draws has to stay within this rectangle.
    return QRectF(0, 0, m_width, m_height);
}

void Overlay::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!m_selected)
        return;
    TrailHandler("Overlay.Paint", [&] {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        // A 2-point frame just inside the handles' band.
        const QColor highlight = QGuiApplication::palette().color(QPalette::Highlight);
        QPen framePen(highlight, 2);
        framePen.setJoinStyle(Qt::MiterJoin);
        painter->setPen(framePen);
        painter->setBrush(Qt::NoBrush);
        // At a width of 110 the line runs from 3 to 106 and the 2-point pen covers 2 to 107,
        // inside the bounds.
        painter->drawRect(QRectF(3, 3, m_width - 7, m_height - 7));
        const DrawRect* item = ChildControl();
        const bool constrained = item && item->ResizeConstraint() != FixedDimension::None;
        // An item that cannot be resized shows its frame alone: no handle
        // offers what a drag would not do.
        if (!ItemResizable()) {
            // Balances the save above, which this early return would otherwise leave open.
            painter->restore();
            return;
        }
        painter->setPen(QPen(Qt::black, 1));
        for (const Qt::Edges handle : kHandles) {
            const bool corner = handle.testAnyFlags(Qt::LeftEdge | Qt::RightEdge)
                                && handle.testAnyFlags(Qt::TopEdge | Qt::BottomEdge);
            // An item with one fixed dimension shows only its middle handles, since a corner would
            // stand for changing both.
            if (corner && constrained)
                continue;
            const QPoint at = HandleCorner(handle);
            painter->fillRect(QRect(at.x(), at.y(), kHandle, kHandle), Qt::white);
            // The half-point offset puts the 1-point pen on whole pixels, so the black edge lies
            // just within the white square filled before it.
            painter->drawRect(QRectF(at.x() + 0.5, at.y() + 0.5, kHandle - 1, kHandle - 1));
        }
        painter->restore();
    });
}

void Overlay::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    const QPointF p = event->pos();
    TrailHandler("Overlay.MouseDown", [&] {
        // Floor, not truncation: -0.5 becomes -1 and so misses a handle that starts at 0.
        PressAt(qFloor(p.x()), qFloor(p.y()), event->button() == Qt::RightButton);
    });
    // Accepting makes the overlay the scene's mouse grabber, which brings it the moves and the
    // release that follow.
    event->accept();
}

void Overlay::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    const QPointF p = event->pos();
    TrailHandler("Overlay.MouseDrag", [&] { DragTo(qFloor(p.x()), qFloor(p.y())); });
}

void Overlay::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    const QPointF p = event->pos();
    ReleaseAt(qFloor(p.x()), qFloor(p.y()));
}

void Overlay::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    const QPointF p = event->pos();
    HoverAt(qFloor(p.x()), qFloor(p.y()));
}

void Overlay::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    // Undoes whatever cursor the last hover set.
    setCursor(Qt::ArrowCursor);
}
