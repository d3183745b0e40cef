// The layout editor on a page scene: overlay handles, drags and resizes,
// the grid, nudges, double clicks, the rubber band, deleting, dropping and
// undo, and a picture of a selected item for review.
#include "core/Prefs.h"
#include "reports/window/items/DrawRect.h"
#include "reports/window/items/LayoutClicks.h"
#include "reports/window/items/Overlay.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/SelectionRect.h"
#include "reports/window/items/TextRect.h"
#include "reports/window/items/ToolboxItemWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsSceneDragDropEvent>
#include <QWidget>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPalette>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The handles by the edges they move.
constexpr Qt::Edges kBody = Overlay::kBody;
constexpr Qt::Edges kTopLeft = Qt::TopEdge | Qt::LeftEdge;
constexpr Qt::Edges kTop = Qt::TopEdge;
constexpr Qt::Edges kTopRight = Qt::TopEdge | Qt::RightEdge;
constexpr Qt::Edges kRight = Qt::RightEdge;
constexpr Qt::Edges kBottomRight = Qt::BottomEdge | Qt::RightEdge;
constexpr Qt::Edges kBottom = Qt::BottomEdge;
constexpr Qt::Edges kBottomLeft = Qt::BottomEdge | Qt::LeftEdge;
constexpr Qt::Edges kLeft = Qt::LeftEdge;

// Gives each test its own page, a grid of 12 with snapping off, and a clock that moves only when
// the test changes now. The preferences and the clock are reached through static calls and outlive
// a test, so they are set before each one, and snapping and the clock are reset after it.
class OverlayTest : public testing::Test {
protected:
    OverlayTest()
    {
        Prefs::BoolPrefs(Prefs::kSnapToGrid) = false;
        Prefs::BytePrefs(Prefs::kLayoutGridSize) = 12;
        // The lambda reads now afresh at each call, so a test sets the time of its next click just
        // by assigning to now.
        LayoutClicks::SetClock([this] { return now; });
    }
    ~OverlayTest() override
    {
        // The clock holds the address of this fixture. It is taken away here, before the members
        // go, so that no later click reads now from a destroyed test.
        LayoutClicks::SetClock({});
        Prefs::BoolPrefs(Prefs::kSnapToGrid) = false;
    }

    // A rectangle the user may resize, with its overlay in edit mode.
    DrawRect* Item(int left, int top, int width, int height, FixedDimension constraint = FixedDimension::None)
    {
        // The page makes the item and NewFor ties the overlay to it. Callers get only the item
        // back and reach the overlay through MyOverlay().
        DrawRect* item = page.NewDrawItem(SceneItemKind::Rectangle, left, top, width, height,
                                          LayoutSection::Header);
        item->IsResizable(true);
        item->ResizeConstraint(constraint);
        Overlay::NewFor(item, true);
        return item;
    }

    // Presses the handle's middle (kBody: the body's middle) and drags by
    // (dx, dy).
    static void DragHandle(Overlay& overlay, Qt::Edges handle, int dx, int dy)
    {
        // Points are in the overlay's own coordinates. A handle is a square five points wide, so
        // its corner plus (2, 2) is its middle. For a 60 by 40 item the frame is 70 by 50 and the
        // body press lands at (42, 28), clear of the squares along the edges.
        const QPoint at = handle == Overlay::kBody ? QPoint(overlay.Width() / 2 + 7, overlay.Height() / 2 + 3)
                                      : overlay.HandleCorner(handle) + QPoint(2, 2);
        overlay.PressAt(at.x(), at.y());
        // A failed ASSERT leaves only this helper, not the test that called it, and it compiles
        // only because the helper returns void.
        ASSERT_EQ(overlay.DraggingHandle(), handle);
        // There is no release here, so callers see the item as it stands in mid-drag. A test that
        // needs the effects of a release calls Release itself.
        overlay.DragTo(at.x() + dx, at.y() + dy);
    }

    // A release well apart in time from any other.
    void Release(Overlay& overlay, int x, int y)
    {
        // Without the jump, two releases close together in time and place would count as a double
        // click and take a different path through ReleaseAt.
        now += 10000;
        overlay.ReleaseAt(x, y);
    }

    ReportPage page;
    // In the same unit as LayoutClicks::Interval(), which the double click test adds to it.
    qint64 now = 100000;
};

TEST_F(OverlayTest, FrameIsFivePointsLargerAndHandlesAreFoundInTheirOrder)
{
    // The frame starts five points up and left of the item and is ten larger each way: 50 - 5 = 45
    // and 100 + 10 = 110.
    DrawRect* item = Item(50, 50, 100, 40);
    Overlay* overlay = item->MyOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Rect(), QRect(45, 45, 110, 50));
    EXPECT_EQ(overlay->ChildControl(), item);

    // In a 110 by 50 frame the middle squares start at 110 / 2 - 2 = 53 and 50 / 2 - 2 = 23, the
    // far ones at 105 and 45. A square also answers one point past its five, so (5, 5) is still
    // the top left handle and (6, 6) is the body.
    const struct {
        int x, y;
        Qt::Edges handle;
    } wide[] = {{0, 0, kTopLeft},         {53, 0, kTop},     {105, 0, kTopRight},   {105, 23, kRight},
                {105, 45, kBottomRight},  {53, 45, kBottom}, {0, 45, kBottomLeft},  {0, 23, kLeft},
                {30, 20, kBody},          {5, 5, kTopLeft},  {6, 6, kBody},         {110, 50, kBottomRight}};
    for (const auto& c : wide)
        EXPECT_EQ(overlay->CheckDragHandle(c.x, c.y), c.handle) << c.x << "," << c.y;

    // On a 0 by 0 item the squares overlap: top left, top, top right, left,
    // right, bottom left, bottom, bottom right decide.
    DrawRect* dot = Item(200, 200, 0, 0);
    Overlay* small = dot->MyOverlay();
    // The frame is 10 by 10, so the squares start at 0, 3 and 5 and each reaches five points
    // further. At (8, 2) both top and top right match and top wins by being asked first; at (9, 2)
    // only top right is left. Changing the order in which handles are tried changes these answers.
    const struct {
        int x, y;
        Qt::Edges handle;
    } overlapping[] = {{5, 5, kTopLeft}, {6, 0, kTop},         {8, 2, kTop},     {9, 2, kTopRight},
                       {4, 8, kLeft},    {8, 8, kRight},       {2, 10, kBottomLeft},
                       {8, 10, kBottom}, {10, 10, kBottomRight}};
    for (const auto& c : overlapping)
        EXPECT_EQ(small->CheckDragHandle(c.x, c.y), c.handle) << c.x << "," << c.y;
}

// Where a dimension may not change, its left or top handle moves the item instead, and its right
// or bottom handle does nothing. A fixed item dragged by its left handle by 10 goes from 100 to
// 110 and stays 60 wide; dragged by its right handle it stays where it is.
TEST_F(OverlayTest, HandlesMoveAndResizeAsTheItemAllows)
{
    const struct {
        bool resizable;
        FixedDimension constraint;
        Qt::Edges handle;
        int dx, dy;
        QRect after;
    } cases[] = {
        {true, FixedDimension::None, kTop, 0, -7, {100, 93, 60, 47}},
        {true, FixedDimension::None, kTopLeft, 4, 3, {104, 103, 56, 37}},
        {true, FixedDimension::None, kBottomRight, 10, 5, {100, 100, 70, 45}},
        {true, FixedDimension::None, kLeft, -6, 0, {94, 100, 66, 40}},
        {true, FixedDimension::None, kBody, 15, 9, {115, 109, 60, 40}},
        {false, FixedDimension::None, kRight, 10, 0, {100, 100, 60, 40}},
        {false, FixedDimension::None, kLeft, 10, 0, {110, 100, 60, 40}},
        {false, FixedDimension::None, kTop, 0, -5, {100, 95, 60, 40}},
        {false, FixedDimension::None, kBottomRight, 10, 10, {100, 100, 60, 40}},
        {true, FixedDimension::Height, kBottom, 0, 10, {100, 100, 60, 40}},
        {true, FixedDimension::Height, kTop, 0, -5, {100, 95, 60, 40}},
        {true, FixedDimension::Height, kRight, 10, 0, {100, 100, 70, 40}},
        {true, FixedDimension::Height, kLeft, -10, 0, {90, 100, 70, 40}},
        {true, FixedDimension::Width, kRight, 10, 0, {100, 100, 60, 40}},
        {true, FixedDimension::Width, kLeft, 10, 0, {110, 100, 60, 40}},
        {true, FixedDimension::Width, kBottom, 0, 10, {100, 100, 60, 50}},
        // Never below one point; the opposite edge stays put.
        {true, FixedDimension::None, kRight, -100, 0, {100, 100, 1, 40}},
        {true, FixedDimension::None, kLeft, 100, 0, {159, 100, 1, 40}},
        {true, FixedDimension::None, kBottom, 0, -100, {100, 100, 60, 1}},
        {true, FixedDimension::None, kTopLeft, 100, 100, {159, 139, 1, 1}},
    };
    // Each case starts from a new item at (100, 100) sized 60 by 40. The right edge is therefore
    // at 160 and the bottom at 140, which is why a left edge pushed too far stops at 159 and a top
    // edge at 139.
    for (const auto& c : cases) {
        DrawRect* item = Item(100, 100, 60, 40, c.constraint);
        // Item always makes a resizable one, so the flag is set again here, after the overlay
        // exists. The overlay has to go by the item's present flag when the drag starts.
        item->IsResizable(c.resizable);
        DragHandle(*item->MyOverlay(), c.handle, c.dx, c.dy);
        EXPECT_EQ(item->Rect(), c.after) << "handle " << c.handle.toInt() << " constraint " << static_cast<int>(c.constraint)
                                         << (c.resizable ? " resizable" : " fixed");
        // The frame follows the item.
        EXPECT_EQ(item->MyOverlay()->Rect(), item->Rect().adjusted(-5, -5, 5, 5));
        // Removes the item and its overlay, so the cases do not pile up on one page.
        item->Close();
    }
}

// SetRect changes only the frame; Update carries it over to the item, taking the five point margin
// off each side and then applying the lower limits.
TEST_F(OverlayTest, ALineIsNeverThinnerThanItsLineWidth)
{
    DrawRect* line = Item(10, 10, 100, 2, FixedDimension::Height);
    line->LineWidth = 3;
    Overlay* overlay = line->MyOverlay();
    // The frame's height of 10 less both margins leaves 0, which is raised to the line width of 3.
    overlay->SetRect(QRect(5, 5, 110, 10));
    overlay->Update();
    EXPECT_EQ(line->Rect(), QRect(10, 10, 100, 3));
    // A frame width of 4 less the margins would be -6; the width is raised to 1, since the line
    // width limits only the thickness.
    overlay->SetRect(QRect(5, 5, 4, 4));
    overlay->Update();
    EXPECT_EQ(line->Width(), 1);
}

TEST_F(OverlayTest, SnappingRoundsToTheGrid)
{
    // From zero up, a value halfway between two grid lines goes to the higher one: 18 gives 24 and
    // 17 gives 12. The negative rows go to the grid line nearer zero, so -23 gives -12.
    const struct {
        int value, snapped;
    } grid12[] = {{17, 12}, {18, 24}, {30, 36}, {24, 24}, {0, 0}, {6, 12}, {5, 0}, {-17, -12}, {-5, 0}, {-23, -12}};
    for (const auto& c : grid12)
        EXPECT_EQ(Overlay::SnapValue(c.value, 12), c.snapped) << c.value;

    // Set before the item is made and pressed, because an overlay takes up the preference when it
    // is selected.
    Prefs::BoolPrefs(Prefs::kSnapToGrid) = true;
    DrawRect* item = Item(10, 10, 30, 20);
    Overlay* overlay = item->MyOverlay();
    // A move snaps the place and keeps the size.
    DragHandle(*overlay, kBody, 7, 0);
    // The drag itself follows the pointer, 10 + 7 = 17; the grid applies only on release.
    EXPECT_EQ(item->Left(), 17);
    // On release 17 goes to 12 and the untouched top of 10 goes to 12 as well, while 30 by 20 is
    // kept although neither is a multiple of 12.
    Release(*overlay, 30, 20);
    EXPECT_EQ(item->Rect(), QRect(12, 12, 30, 20));
    EXPECT_EQ(overlay->Rect(), QRect(7, 7, 40, 30));

    // A resize by the bottom-right handle alone is not snapped.
    DragHandle(*overlay, kBottomRight, 5, 5);
    // The left and top do not change in this drag. Had the size been snapped, 35 by 25 would have
    // become 36 by 24.
    Release(*overlay, 0, 0);
    EXPECT_EQ(item->Rect(), QRect(12, 12, 35, 25));

    // A resize that moves the item snaps its place and size; a line keeps
    // its thickness and no size snaps to nothing.
    DrawRect* line = Item(40, 100, 50, 2, FixedDimension::Height);
    // Both items are dragged the same way; they differ in that the first has its height fixed and
    // the second does not.
    DrawRect* thin = Item(40, 200, 50, 3);
    for (DrawRect* resized : {line, thin}) {
        Overlay* o = resized->MyOverlay();
        // The press point is taken from the handle before the drag, since the frame moves along
        // with the left edge.
        const QPoint at = o->HandleCorner(kLeft) + QPoint(2, 2);
        o->PressAt(at.x(), at.y());
        ASSERT_EQ(o->DraggingHandle(), kLeft);
        o->DragTo(at.x() - 3, at.y());
        Release(*o, 0, 0);
    }
    // The drag gives left 37 and width 53, which snap to 36 and 48; the top goes from 100 to 96.
    // The fixed height of 2 is left alone.
    EXPECT_EQ(line->Rect(), QRect(36, 96, 48, 2));
    // The top goes from 200 to 204. The height of 3 would round to 0 and is raised to one grid
    // step, 12.
    EXPECT_EQ(thin->Rect(), QRect(36, 204, 48, 12));
}

// A nudge adds a step to the present place and does not align it to the grid: 50 goes to 62, not
// 60. The step is the grid size, or one point with Shift or when snapping was off at selection.
TEST_F(OverlayTest, ArrowsNudgeByTheGridOrOnePoint)
{
    Prefs::BoolPrefs(Prefs::kSnapToGrid) = true;
    DrawRect* item = Item(50, 50, 20, 10);
    Overlay* overlay = item->MyOverlay();
    const QRect container(0, 0, 600, 200);
    QSignalSpy nudged(overlay, &Overlay::Nudged);
    QSignalSpy written(item, &DrawRect::UpdateSpec);

    overlay->NudgeMe(Qt::Key_Right, &container, Qt::NoModifier);
    EXPECT_EQ(item->Left(), 50) << "an unselected overlay does not move";
    overlay->SetSelected(true);
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        QPoint at;
    } steps[] = {
        {Qt::Key_Right, Qt::NoModifier, {62, 50}}, {Qt::Key_Right, Qt::ShiftModifier, {63, 50}},
        {Qt::Key_Down, Qt::NoModifier, {63, 62}},  {Qt::Key_Left, Qt::NoModifier, {51, 62}},
        {Qt::Key_Up, Qt::ShiftModifier, {51, 61}}, {Qt::Key_A, Qt::NoModifier, {51, 61}},
    };
    // The steps build on each other, so each expected place is counted from the row before. Key_A
    // is no arrow and leaves the item at (51, 61).
    for (const auto& s : steps) {
        overlay->NudgeMe(s.key, &container, s.modifiers);
        EXPECT_EQ(QPoint(item->Left(), item->Top()), s.at) << s.key;
    }
    // Seven calls have been made by now and five of them moved the item, so neither signal can be
    // read as a count of moves.
    EXPECT_EQ(nudged.count(), 6);
    EXPECT_EQ(written.count(), 6);
    EXPECT_TRUE(item->Dirty);
    EXPECT_EQ(overlay->Rect(), item->Rect().adjusted(-5, -5, 5, 5));

    // The preference counts from the next selection on.
    Prefs::BoolPrefs(Prefs::kSnapToGrid) = false;
    // Still a step of 12, from 51 to 63: the overlay keeps the step it took when it was selected.
    overlay->NudgeMe(Qt::Key_Right, &container, Qt::NoModifier);
    EXPECT_EQ(item->Left(), 63);
    // Selecting an overlay that is already selected is enough to read the preference again.
    overlay->SetSelected(true);
    overlay->NudgeMe(Qt::Key_Right, &container, Qt::NoModifier);
    EXPECT_EQ(item->Left(), 64);

    // Bounds: left at 0, top one point below the container's top.
    item->Left(0);
    overlay->NudgeMe(Qt::Key_Left, &container, Qt::NoModifier);
    EXPECT_EQ(item->Left(), 0);
    const QRect lower(0, 40, 600, 200);
    item->Top(41);
    overlay->NudgeMe(Qt::Key_Up, &lower, Qt::NoModifier);
    EXPECT_EQ(item->Top(), 41);
    // The item is 10 high, so its bottom is at 239. One point further would put it at 240, the
    // container's bottom edge (40 + 200), and the nudge is refused.
    item->Top(229);
    overlay->NudgeMe(Qt::Key_Down, &lower, Qt::NoModifier);
    EXPECT_EQ(item->Top(), 229);
}

// Both limits are inclusive: a release exactly one interval later and five points away still makes
// a pair. Six points away, or one unit of time later, makes a new first click.
TEST_F(OverlayTest, DoubleClicksWithinTheIntervalAndFivePoints)
{
    const int interval = LayoutClicks::Interval();
    DrawRect* item = Item(10, 10, 40, 20);
    Overlay* overlay = item->MyOverlay();
    QSignalSpy doubles(overlay, &Overlay::HandleDoubleClick);
    QSignalSpy ups(overlay, &Overlay::MouseUp);
    const struct {
        qint64 at;
        int x, y;
        bool isDouble;
    } releases[] = {
        {1000, 10, 10, false},
        {1000 + interval, 15, 15, true},
        // Measured against the first click again: the pair did not renew it.
        {1000 + interval, 12, 12, true},
        {5000, 10, 10, false},
        {5000 + interval, 16, 10, false},
        {5000 + 2 * interval + 1, 16, 10, false},
    };
    // Sets the clock directly instead of calling Release, whose jump in time would keep any pair
    // from forming.
    for (const auto& r : releases) {
        now = r.at;
        const qsizetype before = doubles.count();
        overlay->ReleaseAt(r.x, r.y);
        EXPECT_EQ(doubles.count() - before, r.isDouble ? 1 : 0) << r.at << " " << r.x;
    }
    // Of the six releases two were double clicks, and those send no MouseUp.
    EXPECT_EQ(ups.count(), 4);

    // Outside edit mode a release only hides the mover lines.
    overlay->EditMode = false;
    QSignalSpy hidden(overlay, &Overlay::HideMoverLines);
    overlay->ReleaseAt(16, 10);
    EXPECT_EQ(hidden.count(), 1);
    EXPECT_EQ(ups.count(), 4);
}

// MouseDown hands its listeners a flag to set. The overlay reads it once the signal returns, so a
// listener has to be connected directly and answer on the spot.
TEST_F(OverlayTest, APressTheWindowTakesSelectsNothing)
{
    DrawRect* item = Item(10, 10, 40, 20);
    Overlay* overlay = item->MyOverlay();
    QSignalSpy selected(overlay, &Overlay::WasSelected);
    bool take = true;
    QObject::connect(overlay, &Overlay::MouseDown,
                     [&take](int, int, bool, bool* taken) { *taken = take; });
    overlay->PressAt(20, 12);
    EXPECT_FALSE(overlay->Selected());
    EXPECT_EQ(selected.count(), 0);

    take = false;
    overlay->PressAt(20, 12);
    EXPECT_TRUE(overlay->Selected());
    EXPECT_TRUE(item->Selected);
    // One press that selects sends WasSelected twice, so a listener must cope with hearing the
    // same selection again.
    EXPECT_EQ(selected.count(), 2);

    // A context click on a selected overlay only asks for the menu.
    QSignalSpy menu(overlay, &Overlay::CMMClick);
    overlay->PressAt(20, 12, true);
    EXPECT_EQ(menu.count(), 1);
    EXPECT_EQ(selected.count(), 2);

    // Deleting the overlay deletes its item, and the other way round.
    QPointer<DrawRect> gone = item;
    overlay->Close();
    EXPECT_TRUE(gone.isNull());
    DrawRect* other = Item(10, 10, 40, 20);
    QPointer<Overlay> itsOverlay = other->MyOverlay();
    other->Close();
    EXPECT_TRUE(itsOverlay.isNull());
    EXPECT_EQ(page.GetDrawItemCount(), 0);
}

// Adds an editor over the fixture's page and three items 20 points square, with a at the top left,
// b to its right and c below. The editor is a member of the derived class, so it goes before the
// page whose scene it uses.
class ToolboxTest : public OverlayTest {
protected:
    ToolboxTest()
    {
        a = Item(10, 10, 20, 20);
        b = Item(100, 10, 20, 20);
        c = Item(10, 100, 20, 20);
        editor.SetEditMode(true);
    }

    // A band from (x0, y0) to (x1, y1); answers whether the press was taken.
    bool Band(int x0, int y0, int x1, int y1, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Calls the editor's handlers directly, past the scene, so a band may start on top of an
        // item, where a real press would go to that item's overlay.
        if (!editor.HandleMouseDown(x0, y0, modifiers))
            return false;
        editor.HandleMouseDrag(x1, y1);
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(editor.SelRect()->isVisible());
        editor.HandleMouseUp(x1, y1);
        return true;
    }

    // The lists are compared in order, so the tests also fix the order in which SelectedOverlays
    // reports the items.
    QList<DrawRect*> Selected() const
    {
        QList<DrawRect*> out;
        for (Overlay* o : editor.SelectedOverlays())
            out.append(o->ChildControl());
        return out;
    }

    ToolboxItemWindow editor{&page.Scene()};
    DrawRect* a = nullptr;
    DrawRect* b = nullptr;
    DrawRect* c = nullptr;
};

TEST_F(ToolboxTest, TheRubberBandSelectsWhatItTouchesEveryTime)
{
    SelectionRect* band = editor.SelRect();
    ASSERT_NE(band, nullptr);
    // The band is measured against the items and not their frames. In the last row it runs from 31
    // to 99 both ways and crosses the frame of a, which reaches to 35, yet a itself ends at 30 and
    // stays unselected. The second row drags up and to the left.
    const struct {
        int x0, y0, x1, y1;
        QList<DrawRect*> selected;
    } drags[] = {
        {0, 0, 50, 50, {a}},
        {130, 40, 90, 0, {b}},
        {15, 105, 15, 105, {c}},       // a band of no size selects what lies under it
        {0, 0, 10, 10, {a}},           // touching a corner is enough
        {0, 0, 200, 200, {a, b, c}},
        {31, 31, 99, 99, {}},
    };
    for (const auto& d : drags) {
        EXPECT_TRUE(Band(d.x0, d.y0, d.x1, d.y1));
        EXPECT_EQ(Selected(), d.selected) << d.x0 << "," << d.y0 << " to " << d.x1 << "," << d.y1;
        EXPECT_EQ(editor.SelectionCount(), d.selected.size());
        EXPECT_EQ(editor.SelRect(), band) << "one band serves every drag";
        EXPECT_FALSE(band->isVisible());
    }
}

TEST_F(ToolboxTest, ShiftKeepsTheEarlierSelection)
{
    Band(0, 0, 50, 50);
    ASSERT_EQ(Selected(), QList<DrawRect*>{a});
    // The Shift press keeps a, and each drag then works out the band's share again, so b leaves
    // when the band shrinks back but a does not.
    ASSERT_TRUE(editor.HandleMouseDown(90, 0, Qt::ShiftModifier));
    editor.HandleMouseDrag(130, 40);
    // The inner parentheses keep the macro from taking the comma between a and b as the end of its
    // argument.
    EXPECT_EQ(Selected(), (QList<DrawRect*>{a, b}));
    editor.HandleMouseDrag(91, 1);
    EXPECT_EQ(Selected(), QList<DrawRect*>{a}) << "the band left b, a was selected before";
    editor.HandleMouseUp(91, 1);

    // Without Shift a press starts afresh.
    QSignalSpy downs(&editor, &ToolboxItemWindow::MouseDown);
    ASSERT_TRUE(editor.HandleMouseDown(300, 300, Qt::NoModifier));
    // The old selection goes at the press, before any drag or release.
    EXPECT_TRUE(Selected().isEmpty());
    EXPECT_EQ(downs.count(), 1);
    editor.HandleMouseUp(300, 300);
}

// A refused press answers false and starts no band, but the selection is empty afterwards, even
// when Shift was held.
TEST_F(ToolboxTest, PressesOutsideEditingOrClaimedByTheWindowOnlyClear)
{
    Band(0, 0, 50, 50);
    editor.SetEditMode(false);
    // Switching the editor's mode also switches the overlays already on the scene.
    EXPECT_FALSE(a->MyOverlay()->EditMode);
    EXPECT_FALSE(editor.HandleMouseDown(0, 0, Qt::ShiftModifier));
    EXPECT_TRUE(Selected().isEmpty());

    editor.SetEditMode(true);
    Band(0, 0, 50, 50);
    QObject::connect(&editor, &ToolboxItemWindow::MouseCheck, [](int, int y, bool* claimed) { *claimed = y > 500; });
    EXPECT_FALSE(editor.HandleMouseDown(0, 600, Qt::NoModifier));
    EXPECT_TRUE(Selected().isEmpty());
    EXPECT_TRUE(editor.HandleMouseDown(0, 0, Qt::NoModifier));
    editor.HandleMouseUp(0, 0);
}

// The editor passes HandleDelete a pointer to its list of selected overlays, and the listener
// strikes out those that must stay. What is left in the list when the signal returns is deleted,
// together with its items.
TEST_F(ToolboxTest, DeleteKeysRemoveTheSelectedItemsTheWindowAllows)
{
    // The members a and b are plain pointers and a is about to dangle, so the checks after the
    // deletion go through QPointers.
    QPointer<DrawRect> keptA = a;
    QPointer<DrawRect> keptB = b;
    a->Deletable = true;
    QObject::connect(&editor, &ToolboxItemWindow::HandleDelete, [](QList<Overlay*>* overlays) {
        overlays->removeIf([](Overlay* o) { return !o->ChildControl()->Deletable; });
    });
    Band(0, 0, 150, 50);
    ASSERT_EQ(Selected(), (QList<DrawRect*>{a, b}));
    EXPECT_TRUE(editor.HandleKeyDown(Qt::Key_Backspace, QStringLiteral("\b"), Qt::NoModifier));
    EXPECT_TRUE(keptA.isNull());
    EXPECT_FALSE(keptB.isNull());
    EXPECT_TRUE(Selected().isEmpty());

    QSignalSpy asked(&editor, &ToolboxItemWindow::HandleDelete);
    // With nothing selected the key is still taken and the listeners are still asked, so they must
    // accept an empty list.
    EXPECT_TRUE(editor.HandleKeyDown(Qt::Key_Delete, QString(), Qt::NoModifier));
    EXPECT_EQ(asked.count(), 1);
    EXPECT_FALSE(keptB.isNull());

    // Other keys are the window's.
    QSignalSpy keys(&editor, &ToolboxItemWindow::KeyDown);
    EXPECT_FALSE(editor.HandleKeyDown(Qt::Key_Left, QString(), Qt::NoModifier));
    EXPECT_EQ(keys.count(), 1);
}

// The editor makes no item itself. It sends DropObject with the tool's name, the place and a
// pointer for the new overlay; if no listener fills that in, the drop fails and the selection
// stays as it was.
TEST_F(ToolboxTest, ADroppedToolBecomesTheOnlySelection)
{
    std::unique_ptr<QMimeData> tool(ToolboxItemWindow::ToolMimeData(QStringLiteral("HLine")));
    QMimeData text;
    text.setText(QStringLiteral("HLine"));
    EXPECT_EQ(ToolboxItemWindow::ToolName(tool.get()), QStringLiteral("HLine"));
    // Plain text with the same wording is no tool, so text dragged onto the page cannot pass for
    // one.
    EXPECT_EQ(ToolboxItemWindow::ToolName(&text), QString());

    Band(0, 0, 50, 50);
    EXPECT_FALSE(editor.HandleDrop(tool.get(), QPointF(200, 200))) << "nobody made an item";
    EXPECT_EQ(Selected(), QList<DrawRect*>{a});

    DrawRect* made = nullptr;
    QObject::connect(&editor, &ToolboxItemWindow::DropObject,
                     [&](const QString& name, const QPointF& at, Overlay** created) {
                         if (name != QLatin1String("HLine"))
                             return;
                         made = Item(static_cast<int>(at.x()), static_cast<int>(at.y()), 100, 2, FixedDimension::Height);
                         *created = made->MyOverlay();
                     });
    QSignalSpy shown(&editor, &ToolboxItemWindow::ShowCoordinates);
    EXPECT_TRUE(editor.HandleDrop(tool.get(), QPointF(200, 200)));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Selected(), QList<DrawRect*>{made});
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.at(0).at(0).value<Overlay*>(), made->MyOverlay());
}

// Sends a mouse event to the scene as a view would; answers whether it
// was taken.
bool toolboxSceneMouse(QGraphicsScene& scene, QEvent::Type type, QPointF at)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setButtonDownScenePos(Qt::LeftButton, at);
    // In Qt button() is the button that caused the event, none for a move, and buttons() is what
    // is still held, none after the release.
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    // A QEvent starts out accepted, so the flag is cleared first; otherwise the answer would be
    // true even if nobody took the event.
    event.setAccepted(false);
    QCoreApplication::sendEvent(&scene, &event);
    return event.isAccepted();
}

// The point (60, 60) lies outside all three frames, so the editor gets that press. The point (110,
// 20) is the middle of b, so its overlay gets it, and the move by (5, 2) takes b from (100, 10) to
// (105, 12).
TEST_F(ToolboxTest, WatchingTheSceneItTakesOnlyWhatNoItemTook)
{
    QGraphicsScene& scene = page.Scene();
    editor.AttachToScene();
    QSignalSpy bandPresses(&editor, &ToolboxItemWindow::MouseDown);

    // A press on the page starts the band.
    EXPECT_TRUE(toolboxSceneMouse(scene, QEvent::GraphicsSceneMousePress, {60, 60}));
    EXPECT_EQ(bandPresses.count(), 1);
    toolboxSceneMouse(scene, QEvent::GraphicsSceneMouseMove, {0, 0});
    EXPECT_TRUE(editor.SelRect()->isVisible());
    toolboxSceneMouse(scene, QEvent::GraphicsSceneMouseRelease, {0, 0});
    EXPECT_FALSE(editor.SelRect()->isVisible());
    EXPECT_EQ(Selected(), QList<DrawRect*>{a});

    // A press on an overlay is the overlay's: it selects and drags its item.
    EXPECT_TRUE(toolboxSceneMouse(scene, QEvent::GraphicsSceneMousePress, {110, 20}));
    EXPECT_EQ(bandPresses.count(), 1);
    EXPECT_TRUE(b->MyOverlay()->Selected());
    toolboxSceneMouse(scene, QEvent::GraphicsSceneMouseMove, {115, 22});
    toolboxSceneMouse(scene, QEvent::GraphicsSceneMouseRelease, {115, 22});
    EXPECT_EQ(QPoint(b->Left(), b->Top()), QPoint(105, 12));

    // Keys and palette drops.
    QSignalSpy deleting(&editor, &ToolboxItemWindow::HandleDelete);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene, &del);
    EXPECT_EQ(deleting.count(), 1);
    QSignalSpy dropped(&editor, &ToolboxItemWindow::DropObject);
    std::unique_ptr<QMimeData> tool(ToolboxItemWindow::ToolMimeData(QStringLiteral("Rect")));
    QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
    drop.setMimeData(tool.get());
    drop.setScenePos({300, 300});
    drop.setPossibleActions(Qt::CopyAction);
    drop.setProposedAction(Qt::CopyAction);
    // A drag from another program (no source) or from a window that is no
    // palette drops nothing.
    QCoreApplication::sendEvent(&scene, &drop);
    EXPECT_EQ(dropped.count(), 0);
    QWidget elsewhere;
    drop.setSource(&elsewhere);
    QCoreApplication::sendEvent(&scene, &drop);
    EXPECT_EQ(dropped.count(), 0);
    QWidget palette;
    palette.setProperty(ToolboxItemWindow::kToolPaletteProperty, true);
    // The button itself lacks the property and is accepted through its parent. It is declared
    // after the palette so that it is destroyed first; a parent that went first would try to
    // delete a child living on the stack.
    QWidget button(&palette);
    drop.setSource(&button);
    QCoreApplication::sendEvent(&scene, &drop);
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.at(0).at(0).toString(), QStringLiteral("Rect"));
}

TEST_F(ToolboxTest, ClosingTheEditorLeavesNothingOfItsOwnInTheScene)
{
    // The count already includes the band of the fixture's own editor. A second editor adds one
    // item, its band, and must take away only that one.
    const qsizetype withBand = page.Scene().items().size();
    {
        ToolboxItemWindow second(&page.Scene());
        EXPECT_EQ(page.Scene().items().size(), withBand + 1);
    }
    EXPECT_EQ(page.Scene().items().size(), withBand);
}

// A selected text field with its frame and handles, kept as a picture for
// review; a handle is white inside a dark edge.
TEST_F(OverlayTest, PictureOfASelectedItemWithItsHandles)
{
    page.TextFont = QStringLiteral("Helvetica");
    page.FontSize = 14;
    TextRect* field = page.NewField(QStringLiteral("Quillmark Manager"), 1, 40, 30, LayoutSection::Header, {}, 0);
    ASSERT_NE(field, nullptr);
    // Both resizable, as the page build makes a header field and a line.
    field->IsResizable(true);
    Overlay* overlay = Overlay::NewFor(field, true);
    overlay->SetSelected(true);
    DrawRect* line = page.NewDrawItem(SceneItemKind::HorizontalLine, 40, 80, 160, 2, LayoutSection::Header);
    line->IsResizable(true);
    line->ResizeConstraint(FixedDimension::Height);
    Overlay::NewFor(line, true)->SetSelected(true);

    QImage picture(260, 110, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is filled before the scene is drawn over it.
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        // Source and target are the same rectangle, so one scene point is one pixel and the checks
        // below can use overlay positions as pixel positions.
        page.Scene().render(&painter, QRectF(0, 0, 260, 110), QRectF(0, 0, 260, 110));
    }
    const QString folder = qEnvironmentVariableIsSet("QM_TEST_PICTURES")
                               ? qEnvironmentVariable("QM_TEST_PICTURES")
                               : QDir::current().filePath(QStringLiteral("test-pictures"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(picture.save(QDir(folder).filePath(QStringLiteral("selected-item-handles.png"))));

    // The bottom-right handle of the field: white middle, black edge.
    const QPoint corner = overlay->Rect().topLeft() + overlay->HandleCorner(kBottomRight);
    EXPECT_EQ(picture.pixelColor(corner + QPoint(2, 2)), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(corner), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(corner + QPoint(4, 2)), QColor(Qt::black));
    // The frame in the highlight colour between the handles.
    const QColor highlight = QGuiApplication::palette().color(QPalette::Highlight);
    EXPECT_EQ(picture.pixelColor(overlay->Left() + 20, overlay->Top() + 2), highlight);
    // A line shows only its middle handles.
    Overlay* lineOverlay = line->MyOverlay();
    // The line's frame is 170 by 12 at (35, 75). Its top left pixel stays white, while the top
    // handle starts at 170 / 2 - 2 = 83 from the left, which is pixel 118.
    const QPoint lineCorner = lineOverlay->Rect().topLeft() + lineOverlay->HandleCorner(kTopLeft);
    EXPECT_EQ(picture.pixelColor(lineCorner), QColor(Qt::white));
    const QPoint lineMiddle = lineOverlay->Rect().topLeft() + lineOverlay->HandleCorner(kTop);
    EXPECT_EQ(picture.pixelColor(lineMiddle), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(lineMiddle + QPoint(2, 2)), QColor(Qt::white));
}

// An item that cannot be resized is framed with no handles: none offers a
// drag that would do nothing.
TEST_F(OverlayTest, AnItemThatCannotBeResizedShowsNoHandles)
{
    // The fixed pass alone would also succeed if the handles were drawn somewhere else or not at
    // all, so the resizable pass first shows that these pixels are where they appear.
    for (const bool resizable : {true, false}) {
        SCOPED_TRACE(resizable ? "resizable" : "fixed");
        DrawRect* item = Item(40, 30, 100, 40);
        item->IsResizable(resizable);
        Overlay* overlay = item->MyOverlay();
        overlay->SetSelected(true);
        QImage picture(200, 100, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        {
            QPainter painter(&picture);
            page.Scene().render(&painter, QRectF(0, 0, 200, 100), QRectF(0, 0, 200, 100));
        }
        // A handle's dark edge where each handle would stand.
        for (const Qt::Edges handle : Overlay::kHandles) {
            const QPoint corner = overlay->Rect().topLeft() + overlay->HandleCorner(handle);
            // One check serves both passes: the corner pixel must be black exactly when the item
            // is resizable.
            EXPECT_EQ(picture.pixelColor(corner) == QColor(Qt::black), resizable) << handle.toInt();
        }
        // The next pass puts its item in the same place, so this one and its handles must be gone
        // before that picture is drawn.
        item->Close();
    }
}

} // namespace
