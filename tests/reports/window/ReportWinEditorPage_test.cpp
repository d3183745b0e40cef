// The layout editor's page driven through a report window's page view as a
// clerk uses it: snapping and nudging on the grid, dropping palette tools,
// typing places and sizes; and on the window's logic alone, where new
// fields land, labels, columns and rebuilds.
#include "reports/window/ReportWinStandInFixture.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportLayout.h"
#include "reports/output/PDFReportPrinter.h"
#include "reports/window/LayoutPageFrame.h"
#include "reports/window/ReportFontValues.h"
#include "reports/window/ReportLayoutEditor.h"
#include "reports/window/ToolPaletteWin.h"
#include "reports/window/Toolholder.h"
#include "reports/window/items/TabMover.h"
#include "reports/window/items/TextRect.h"

#include "ui/HCMenu.h"

#include <QDrag>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QGraphicsSceneDragDropEvent>
#include <QMouseEvent>
#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>

namespace {

// Linear search over one section's fields that passes over null entries and returns null when no
// field has the id. The tests call it again after a drag or a typed size instead of relying on the
// pointer they had before.
TextRect* FieldWithID(const QList<TextRect*>& fields, int id)
{
    for (TextRect* field : fields)
        if (field && field->ID == id)
            return field;
    return nullptr;
}

// A fresh install: no grid size chosen yet.
void FreshEditorPrefs()
{
    // With 0 stored here, the tests below still expect snapping and arrow steps of 12 points, so
    // 12 is the step the editor falls back to.
    Prefs::BytePrefs(Prefs::kLayoutGridSize) = 0;
    Prefs::BoolPrefs(Prefs::kSnapToGrid) = true;
    Prefs::BoolPrefs(Prefs::kShowGuidelines) = false;
    // With the palette not wanted, a test that needs it has to call ShowToolPalette(true) before
    // it asks for ToolWin().
    Prefs::BoolPrefs(Prefs::kToolPaletteWanted) = false;
}

// Drives a shown window with synthetic mouse and key events. The constructor sets the preferences
// before a test body runs, so a test wanting another value, such as snapping off, sets it before
// calling Editing().
class ReportWinEditorPageTest : public ReportWinTest {
protected:
    ReportWinEditorPageTest() { FreshEditorPrefs(); }

    // Adds the entries before the report is opened, so the page has rows and grids to edit, and
    // turns editing on only after the window has its size and is shown.
    ReportWinController& Editing()
    {
        AddEntries(6);
        window = Open(ReportType::MultiProject);
        EXPECT_NE(window, nullptr);
        window->resize(900, 1000);
        window->show();
        window->SetEditMode(true);
        // Delivers the pending resize and show events now, because Mouse() and PointerDrag() map
        // page points through the view and need its geometry settled.
        QApplication::processEvents();
        return window->Controller();
    }

    ReportWinController& C() const { return window->Controller(); }

    TextRect* HeaderField(int id) const { return FieldWithID(C().Page().HeaderFields(), id); }
    TextRect* FooterField(int id) const { return FieldWithID(C().Page().FooterFields(), id); }

    // Takes a page point, maps it to the viewport and sends the event there directly, so the page
    // has handled it by the time this returns. By Qt's convention a move names no button of its
    // own and reports the held ones in buttons, while a release names the left button and passes
    // what is still down, which is none.
    void Mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons) const
    {
        QGraphicsView& view = window->PageView();
        const QPoint local = view.mapFromScene(at);
        QMouseEvent event(type, local, view.viewport()->mapToGlobal(local),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    }
    // Moves in two steps, first to the midpoint and then to the end. A drag by (17, 5) thus passes
    // through (8.5, 2.5) before it arrives, and the page sees movement with the button held before
    // the release.
    void Drag(QPointF from, QPointF to) const
    {
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        Mouse(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        Mouse(QEvent::MouseMove, to, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    void Key(Qt::Key key) const { QTest::keyClick(window->PageView().viewport(), key); }
    // The pointer on the page view, as QTest moves it: pressed at from,
    // through each of the points, let go at the last.
    void PointerDrag(QPointF from, const QList<QPointF>& through,
                     const std::function<void()>& whileHeld = {}) const
    {
        QGraphicsView& view = window->PageView();
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(from));
        for (const QPointF& at : through)
            QTest::mouseMove(view.viewport(), view.mapFromScene(at));
        // Runs after the last move and before the release. What the editor shows only during a
        // drag, such as the pointer's shape or the refusal text, has to be read here, since
        // letting go puts it back.
        if (whileHeld)
            whileHeld();
        // With no points to go through, the button is let go where it was pressed, which makes
        // this a plain click.
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(through.isEmpty() ? from : through.last()));
    }

    // The palette's tool dragged and dropped at a page point.
    void DropTool(int toolIndex, QPointF at)
    {
        // Needs the palette to be up already. The assertion leaves only this helper when it is
        // not, so the test calling it carries on and meets its own checks.
        ToolPaletteWin* palette = C().Palette().ToolWin();
        ASSERT_NE(palette, nullptr);
        QGraphicsScene& scene = C().Page().Scene();
        // Replaces the running of the drag, which would otherwise wait for a real pointer. The
        // palette still builds the QDrag itself; this function turns it into a drop event for the
        // page's scene.
        palette->DragRunner = [&](QDrag& drag) {
            // The event carries the palette's own mime data and the widget the drag belongs to, so
            // the scene can judge the tool as it would in a real drop. The place is given in scene
            // coordinates, so it does not matter which part of the page the view shows.
            QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
            drop.setMimeData(drag.mimeData());
            drop.setSource(qobject_cast<QWidget*>(drag.parent()));
            drop.setScenePos(at);
            drop.setPossibleActions(Qt::CopyAction);
            drop.setProposedAction(Qt::CopyAction);
            QCoreApplication::sendEvent(&scene, &drop);
        };
        // The press alone starts the drag, so DragRunner and the drop have finished before the
        // next statement runs.
        QTest::mousePress(palette->tool(toolIndex), Qt::LeftButton, {}, QPoint(5, 5));
        // A real drag ends with the button let go; the stand-in lets it go here.
        QTest::mouseRelease(palette->tool(toolIndex), Qt::LeftButton, {}, QPoint(5, 5));
    }

    // Goes through key presses rather than setText(), so the edit's validator and its editing
    // signals take part as they do for a user. The old text is selected and deleted first, and
    // Return commits the value.
    void Type(QLineEdit* edit, const QString& text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Set by Editing() or by the test itself. C(), the field lookups and the mouse and key helpers
    // all go through it, so one of those has to come first.
    ReportWin* window = nullptr;
};

// The editor's page on the window's logic alone, its view a recording
// stand-in.
class ReportWinEditorPageStandInTest : public ReportWinStandInTest {
protected:
    ReportWinEditorPageStandInTest() { FreshEditorPrefs(); }

    // A project report's window, in preview.
    ReportWinController& Opened()
    {
        // Only borrowed: get() leaves ownership with the smart pointer in what OpenStandIn() hands
        // back.
        controller = OpenStandIn(ReportType::MultiProject).controller.get();
        return *controller;
    }
    // The same in layout editing.
    ReportWinController& Editing()
    {
        // The entries go in before the report is opened, and editing is switched on last, once
        // there is a controller to switch.
        AddEntries(6);
        Opened();
        Edit(*controller, true);
        EXPECT_TRUE(controller->EditMode());
        return *controller;
    }

    ReportWinController& C() const { return *controller; }
    TextRect* HeaderField(int id) const { return FieldWithID(C().Page().HeaderFields(), id); }
    TextRect* FooterField(int id) const { return FieldWithID(C().Page().FooterFields(), id); }

    // Null until Opened() or Editing() has run; C() and the field lookups dereference it without a
    // check.
    ReportWinController* controller = nullptr;
};

} // namespace

// The numbers are chosen so that only snapping can pass. An item at (49, 61) moved by (17, 5)
// would stand at (66, 66), and one already snapped to (48, 60) at (65, 65); neither is a multiple
// of 12.
TEST_F(ReportWinEditorPageTest, OnAFreshInstallDragsSnapAndArrowsStepOnTheDrawnGrid)
{
    ReportWinController& c = Editing();
    ASSERT_TRUE(c.LayoutEditor().Selection().DropTool(QStringLiteral("TextItem"), QPointF(49, 61)));
    // A new field is appended to the layout, so the last entry is the one just dropped. Its id is
    // kept as a value read as text and is turned into the number the page's fields carry.
    const int id = c.Report()->Layout().fields.last().id.Text().toInt();
    TextRect* item = HeaderField(id);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->MyOverlay(), nullptr);
    // Grabs the overlay a little inside its top left corner, so that the press lands on the item
    // and not beside it.
    const QPointF grip = item->MyOverlay()->sceneBoundingRect().topLeft() + QPointF(12, 8);
    Drag(grip, grip + QPointF(17, 5));
    item = HeaderField(id);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Left() % 12, 0) << item->Left();
    EXPECT_EQ(item->Top() % 12, 0) << item->Top();
    // A remainder of 0 could not come from 49, but this says outright that the drag moved the
    // item.
    EXPECT_NE(item->Left(), 49);

    // Selected, the arrows move it one grid step.
    ASSERT_FALSE(c.Editor().SelectedOverlays().isEmpty());
    // The step is measured from wherever the drag left the item, so an item at 60 has to arrive at
    // 72.
    const int left = item->Left();
    Key(Qt::Key_Right);
    EXPECT_EQ(item->Left(), left + 12);
}

// Follows one drop through everything that has to agree on it: the layout's list of fields, the
// page's item, the editor's selection and the palette's number boxes.
TEST_F(ReportWinEditorPageTest, ADroppedItemIsSelectedAndNudgesShowInThePalette)
{
    ReportWinController& c = Editing();
    c.Palette().ShowToolPalette(true);
    ToolPaletteWin* palette = c.Palette().ToolWin();
    ASSERT_NE(palette, nullptr);
    const int fields = int(c.Report()->Layout().fields.size());
    // Tool 4 adds a field rather than a drawn item, and a height of 40 lies in the header, which
    // is why the new item is looked up among the header fields.
    DropTool(4, QPointF(300, 40));
    ASSERT_EQ(c.Report()->Layout().fields.size(), fields + 1);
    TextRect* item = HeaderField(c.Report()->Layout().fields.last().id.Text().toInt());
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->MyOverlay(), nullptr);
    EXPECT_TRUE(item->MyOverlay()->Selected());
    EXPECT_EQ(c.Editor().SelectedOverlays().size(), 1);
    EXPECT_EQ(palette->SelectedControl.data(), item->MyOverlay());
    // Compared with the item's own place and not with 300 and 40, because snapping may have moved
    // it. Boxes 0 and 1 hold left and top.
    EXPECT_EQ(palette->ef(0)->text(), QString::number(item->Left()));
    EXPECT_EQ(palette->ef(1)->text(), QString::number(item->Top()));

    // Arrow keys on the page: the palette follows.
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    EXPECT_EQ(palette->ef(0)->text(), QString::number(item->Left()));
    EXPECT_EQ(palette->ef(1)->text(), QString::number(item->Top()));
}

TEST_F(ReportWinEditorPageTest, TheSelectionArrowDroppedOnThePageAddsNothing)
{
    ReportWinController& c = Editing();
    c.Palette().ShowToolPalette(true);
    // A copy of the layout, not a reference, so its counts stay as they were before the two drops.
    const auto before = c.Report()->Layout();
    // Counted before both drops. The later check for exactly one more beep therefore covers the
    // pair: the drop in the body answers with the message alone, and the one in the header with
    // the beep alone.
    const int beeps = prompter->Beeps();
    // Halfway between the top of the body and the top of the footer, so the point is inside the
    // body whatever the sizes of the sections. Dividing by 2.0 keeps a half point.
    DropTool(5, QPointF(300, (c.Page().body.Top + c.Page().footer.Top) / 2.0));
    ASSERT_FALSE(Told().isEmpty());
    EXPECT_EQ(Told().last(), QStringLiteral("Items can only be added to the report header or footer."));
    DropTool(5, QPointF(300, 40));
    EXPECT_EQ(prompter->Beeps(), beeps + 1);
    EXPECT_EQ(c.Report()->Layout().fields.size(), before.fields.size());
    EXPECT_EQ(c.Report()->Layout().drawItems.size(), before.drawItems.size());
}

// Types values that would push a rectangle off the page or turn it inside out, and checks after
// each one that the whole rectangle is still on the page and no smaller than its minimum.
TEST_F(ReportWinEditorPageTest, TypedPlacesAndSizesKeepTheItemOnThePage)
{
    ReportWinController& c = Editing();
    ASSERT_TRUE(c.LayoutEditor().Selection().DropTool(QStringLiteral("Rect"), QPointF(300, 40)));
    c.Palette().ShowToolPalette(true);
    ToolPaletteWin* palette = c.Palette().ToolWin();
    ASSERT_NE(palette, nullptr);
    DrawRect* rect = nullptr;
    // The loop does not stop at the first hit, so the last rectangle in the page's list is the one
    // used.
    for (int n = 0; n < c.Page().GetDrawItemCount(); ++n)
        if (DrawRect* item = c.Page().GetNthDrawItem(n); item && item->Kind == SceneItemKind::Rectangle)
            rect = item;
    ASSERT_NE(rect, nullptr);
    // Points the palette at this rectangle by sending the editor's signal directly, without a
    // click. The number boxes typed into below then act on it.
    emit c.Editor().ShowCoordinates(rect->MyOverlay());
    // The first two entries of Specs are the page's width and height, in the units the item's
    // rectangle uses.
    const QSize page(c.Page().Specs.at(0), c.Page().Specs.at(1));
    ASSERT_GT(page.width(), 0);

    struct Case {
        const char* name;
        int field;
        const char* typed;
    };
    // The cases run in this order on one rectangle, each starting from what the last one left. The
    // oversized width, for instance, is typed while the item already stands far to the right, so
    // place and size have to be reconciled. Field 0 is left, 1 top, 2 width and 3 height.
    const Case cases[] = {
        {"a left far off the page", 0, "99999"},
        {"a top far off the page", 1, "99999"},
        {"a width wider than the page", 2, "60120"},
        {"a height taller than the page", 3, "60120"},
        {"a negative height", 3, "-5"},
        {"a negative width", 2, "-40"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Type(palette->ef(k.field), QString::fromLatin1(k.typed));
        const QRect r = rect->Rect();
        EXPECT_GE(r.left(), 0);
        EXPECT_GE(r.top(), 0);
        // QRect::right() is left + width - 1, so one is added to get the true edge. A rectangle at
        // 500 with a width of 100 has right() 599 and ends at 600, which may equal the page's
        // width but not pass it.
        EXPECT_LE(r.right() + 1, page.width());
        EXPECT_LE(r.bottom() + 1, page.height());
        EXPECT_GE(r.width(), rect->MinimumWidth());
        EXPECT_GE(r.height(), rect->MinimumHeight());
    }
    // A negative size is refused: the item keeps the size it had.
    const QSize kept = rect->Rect().size();
    Type(palette->ef(3), QStringLiteral("-5"));
    Type(palette->ef(2), QStringLiteral("-40"));
    EXPECT_EQ(rect->Rect().size(), kept);
    // Tells refusal from shrinking. Had -5 been turned into the minimum height, the size kept
    // above would be that minimum and the comparison before this one would still hold.
    EXPECT_GT(kept.height(), rect->MinimumHeight());
}

TEST_F(ReportWinEditorPageStandInTest, NewFooterAndHeaderFieldsTakeAFreeSpot)
{
    ReportWinController& c = Editing();
    c.Report()->Page.PageCountType = 4;
    c.Report()->Page.PrintDateType = 3;
    c.LayoutEditor().Content().ShowSpecialFooterField(FieldId::PageCount);
    c.LayoutEditor().Content().ShowSpecialFooterField(FieldId::PrintDate);
    // 32 and 33 are the ids under which the page count and the print date appear among the
    // footer's fields.
    TextRect* count = FooterField(32);
    TextRect* date = FooterField(33);
    ASSERT_NE(count, nullptr);
    ASSERT_NE(date, nullptr);
    // QRect counts two rectangles as intersecting only when they share a point, so fields standing
    // edge to edge pass.
    EXPECT_FALSE(count->Rect().intersects(date->Rect())) << count->Left() << "," << count->Top() << " "
                                                          << date->Left() << "," << date->Top();

    // A second custom header field lands on nothing in the header, the
    // first one included.
    prompter->AnswerText(QStringLiteral("Privileged and confidential"));
    // The answer is queued before the call because the prompt comes up inside it. The same holds
    // for the second field.
    c.LayoutEditor().Content().MakeCustomHeaderFooterField(LayoutSection::Header);
    prompter->AnswerText(QStringLiteral("Prepared for the partners"));
    c.LayoutEditor().Content().MakeCustomHeaderFooterField(LayoutSection::Header);
    // The call does not hand back the new field, so it is found by the text typed for it, which no
    // earlier field in this test was given.
    TextRect* added = nullptr;
    for (TextRect* field : c.Page().HeaderFields())
        if (field && field->Text == QLatin1String("Prepared for the partners"))
            added = field;
    ASSERT_NE(added, nullptr);
    for (TextRect* field : c.Page().HeaderFields()) {
        // The new field is left out because it would intersect itself, and hidden fields because
        // they do not count as taking up a spot.
        if (field && field != added && field->Visible()) {
            EXPECT_FALSE(field->Rect().intersects(added->Rect())) << field->ID << " " << field->Text.toStdString();
        }
    }
    // Lines, boxes and other drawn items are kept apart from the text fields, so they need a pass
    // of their own, limited to those in the header.
    for (int n = 0; n < c.Page().GetDrawItemCount(); ++n) {
        if (DrawRect* item = c.Page().GetNthDrawItem(n); item && item->GetSection() == LayoutSection::Header) {
            EXPECT_FALSE(item->Rect().intersects(added->Rect())) << SceneItemKindName(item->Kind).toStdString();
        }
    }
}

TEST_F(ReportWinEditorPageStandInTest, ColumnWidthsAndWrappingFollowTheirOwnColumns)
{
    ReportWinController& c = Editing();
    const auto report = c.Report();
    // A live reference into the report's layout: the swap, the widths and the wrapping set below
    // change the report itself.
    QList<GridColumnSpec>& columns = report->Layout().columns;
    ASSERT_GE(columns.size(), 3);
    // The layout's rows in another order than the grid's columns, each
    // with a width of its own.
    std::swap(columns[0], columns[2]);
    // Gives the rows 50, 60, 70 and so on, so no two are alike. After the swap the row that was
    // first stands third and gets 70; matching by position instead of by id would give its column
    // 50.
    for (qsizetype i = 0; i < columns.size(); ++i)
        columns[i].width = 50 + 10 * int(i);
    columns[0].wrap = 1;
    c.RefreshReport();
    bool compared = false;
    // Tries every index from 0 up to and including the count, and skips those for which there is
    // no grid.
    for (int n = 0; n <= c.Build().GetGridCount(); ++n) {
        ReportGrid* grid = c.Build().GetNthGrid(n);
        if (!grid)
            continue;
        c.Build().ApplyGridSpecs(*grid);
        for (TextColumn* column : grid->Columns()) {
            const GridColumnSpec* spec = nullptr;
            // Matches the column to its row by id, as the order of the rows no longer says
            // anything. std::as_const keeps the loop from detaching the shared list, so the
            // pointer taken here stays valid.
            for (const GridColumnSpec& row : std::as_const(columns))
                if (row.id.Is(column->ID))
                    spec = &row;
            // A grid column with no row in the layout has nothing to be compared with.
            if (!spec)
                continue;
            compared = true;
            EXPECT_EQ(column->Width(), int(spec->width.Number())) << column->ID;
            EXPECT_EQ(column->WrapText, spec->wrap.Is(1)) << column->ID;
        }
    }
    // Without this the test would pass when no grid, or no column with a matching row, was found
    // at all.
    EXPECT_TRUE(compared);
}

TEST_F(ReportWinEditorPageTest, WideningAColumnNeverSqueezesTheNextBelowItsLabel)
{
    // Snapping would move the stop in jumps of 12 points and blur the limit under test, so it is
    // turned off before the window opens.
    Prefs::BoolPrefs(Prefs::kSnapToGrid) = false;
    ReportWinController& c = Editing();
    const auto report = c.Report();
    // References to the live lists: the stops move and the widths change during the drag, and the
    // checks at the end read the new values through these names.
    QList<QPointer<TabMover>>& stops = c.Build().ColumnTabs;
    const QList<GridColumnSpec>& columns = report->Layout().columns;
    // The column labelled "Hours" and the stop at its left edge.
    int hours = -1;
    for (qsizetype k = 0; k < columns.size(); ++k)
        if (columns.at(k).name == QLatin1String("Hours"))
            hours = int(k);
    // Stop k stands at the left edge of column k. Hours must not be the first column, so that
    // there is one to its left to widen, and it needs a stop after it to mark its right edge.
    ASSERT_GT(hours, 0);
    ASSERT_GT(stops.size(), hours + 1);
    TabMover* stop = stops.at(hours);
    const int next = stops.at(hours + 1)->Left();
    const int left = stop->Left();
    Mouse(QEvent::MouseButtonPress, QPointF(left + 3, stop->Top() + 4), Qt::LeftButton);
    // Advances in steps of 2 points, so the limit is reached gradually and not jumped over. With
    // stops at 300 and 360 the pointer goes from 303 to about 346; a stop that followed freely
    // would end near 343 and leave the column some 17 points.
    for (int x = left + 3; x <= next - 14; x += 2)
        Mouse(QEvent::MouseMove, QPointF(x, stop->Top() + 4), Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, QPointF(next - 14, stop->Top() + 4), Qt::NoButton);
    // The stop must have moved some way, or the checks below would pass on a drag that did
    // nothing.
    EXPECT_GT(stop->Left(), left);
    LabelText* label = nullptr;
    // A column's label shares the column's id, and the section tells it from other labels that
    // carry the same one.
    for (int n = 0; n < c.Page().GetLabelCount(); ++n)
        if (LabelText* l = c.Page().GetNthLabel(n);
            l && l->GetSection() == LayoutSection::ColumnHeading && columns.at(hours).id.Is(l->ID))
            label = l;
    ASSERT_NE(label, nullptr);
    EXPECT_GE(label->Width(), label->GetTextWidth(label->Text)) << label->Text.toStdString();
    // The stored width has to hold the label's text and 12 points more, so a text 30 points wide
    // needs a column of at least 42.
    EXPECT_GE(int(columns.at(hours).width.Number()), label->GetTextWidth(label->Text) + 12);
}

TEST_F(ReportWinEditorPageTest, AStopHeldBackByTheNextColumnsLabelSaysWhy)
{
    Prefs::BoolPrefs(Prefs::kSnapToGrid) = false;
    ReportWinController& c = Editing();
    QList<QPointer<TabMover>>& stops = c.Build().ColumnTabs;
    const QList<GridColumnSpec>& columns = c.Report()->Layout().columns;
    int hours = -1;
    for (qsizetype k = 0; k < columns.size(); ++k)
        if (columns.at(k).name == QLatin1String("Hours"))
            hours = int(k);
    ASSERT_GT(hours, 0);
    ASSERT_GT(stops.size(), hours + 1);
    TabMover* stop = stops.at(hours);
    const int left = stop->Left();
    const int next = stops.at(hours + 1)->Left();
    const qreal y = stop->Top() + 4;
    // overrideCursor() is null while no override is set, and the plain arrow is reported in that
    // case.
    const auto cursorShape = [] {
        return QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
    };
    // Dragged right until the next column is as narrow as its label, and on.
    QList<QPointF> path;
    // Goes on to within 2 points of the next stop, well past the place where the label has to hold
    // the stop back.
    for (int x = left + 3; x <= next - 2; x += 2)
        path << QPointF(x, y);
    // Starts at a value no stop can have, so the comparison with left fails if the reading during
    // the drag never took place.
    int held = -1;
    QString told;
    Qt::CursorShape shape = Qt::ArrowCursor;
    PointerDrag(QPointF(left + 3, y), path, [&] {
        held = stop->Left();
        told = c.LayoutEditor().Frame().TabRefusalText();
        shape = cursorShape();
    });
    EXPECT_GT(held, left);
    // The pointer goes nearly to the next stop, so a stop left to follow it would end only a few
    // points short. A gap of more than 12 shows that it was held.
    EXPECT_LT(held, next - 12) << "held back short of the next stop";
    EXPECT_EQ(shape, Qt::ForbiddenCursor) << "the pointer shows the stop may go no further";
    EXPECT_EQ(told, QStringLiteral("The column to the right is already as narrow as its label."));
    // Let go, the pointer and the text are as before.
    EXPECT_NE(cursorShape(), Qt::ForbiddenCursor);
    EXPECT_TRUE(c.LayoutEditor().Frame().TabRefusalText().isEmpty());

    // A stop dragged onto its left neighbour says so too, and follows the
    // pointer again once it is back where it may go.
    const int before = stops.at(hours - 1)->Left();
    // Grabbed 3 points in, the stop would go first to before + 7, less than 15 from its neighbour
    // and refused, and then to before + 37, which is allowed. The reading is taken at the second
    // point, so the refusal has to be gone by then.
    PointerDrag(QPointF(stop->Left() + 3, y), {QPointF(before + 10, y), QPointF(before + 40, y)}, [&] {
        shape = cursorShape();
        told = c.LayoutEditor().Frame().TabRefusalText();
    });
    const int back = stop->Left();
    EXPECT_LT(back, held);
    EXPECT_GT(back, before + 15);
    EXPECT_NE(shape, Qt::ForbiddenCursor);
    EXPECT_TRUE(told.isEmpty());
    // The same forbidden point again, this time as the end of the drag, so the refusal is still
    // showing when it is read.
    PointerDrag(QPointF(stop->Left() + 3, y), {QPointF(before + 10, y)}, [&] {
        shape = cursorShape();
        told = c.LayoutEditor().Frame().TabRefusalText();
    });
    // A refused move leaves the stop where it was; it is not brought up to the nearest place
    // allowed.
    EXPECT_EQ(stop->Left(), back);
    EXPECT_EQ(shape, Qt::ForbiddenCursor);
    EXPECT_EQ(told, QStringLiteral("Column stops stay more than 15 points apart."));
}

TEST_F(ReportWinEditorPageTest, AFieldDraggedSidewaysKeepsItsSize)
{
    Prefs::BoolPrefs(Prefs::kSnapToGrid) = true;
    ReportWinController& c = Editing();
    ASSERT_TRUE(c.LayoutEditor().Selection().DropTool(QStringLiteral("TextItem"), QPointF(48, 60)));
    const int id = c.Report()->Layout().fields.last().id.Text().toInt();
    c.Palette().ShowToolPalette(true);
    ToolPaletteWin* palette = c.Palette().ToolWin();
    ASSERT_NE(palette, nullptr);
    TextRect* item = HeaderField(id);
    ASSERT_NE(item, nullptr);
    // Makes this item the palette's subject, so the sizes typed next go to it.
    emit c.Editor().ShowCoordinates(item->MyOverlay());
    // A size off the grid, as a clerk types it.
    Type(palette->ef(2), QStringLiteral("129"));
    Type(palette->ef(3), QStringLiteral("16"));
    item = HeaderField(id);
    ASSERT_NE(item, nullptr);
    // Neither number is a multiple of 12: 129 is 10 steps and 9 points, 16 is one step and 4. Were
    // the size snapped along with the place, the width would become 120 or 132 and the height 12
    // or 24.
    ASSERT_EQ(item->Rect().size(), QSize(129, 16));
    // The centre is as far from the edges as possible, so the drag is taken as a move and not as a
    // resize.
    const QPointF grip = item->MyOverlay()->sceneBoundingRect().center();
    // 19 points from 48 would be 67, which is off the grid, so a left that divides by 12 shows
    // that the place was snapped while the size was not.
    PointerDrag(grip, {grip + QPointF(9, 0), grip + QPointF(19, 1)});
    item = HeaderField(id);
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->Left(), 48) << "moved";
    EXPECT_EQ(item->Left() % 12, 0) << "on the grid";
    EXPECT_EQ(item->Rect().size(), QSize(129, 16));
    EXPECT_EQ(palette->ef(2)->text(), QStringLiteral("129"));
    EXPECT_EQ(palette->ef(3)->text(), QStringLiteral("16"));
}

TEST_F(ReportWinEditorPageStandInTest, AStoredLabelAlignmentIsAppliedWhenThePageIsBuilt)
{
    AddEntries(6);
    Opened();
    const auto report = C().Report();
    AddLabelledHeaderField(*report, FieldId::Address);
    // Refers to the entry in the report's own layout, so the values set below are what the rebuild
    // reads. The field has to be added first for the lookup to find it.
    FieldSpec& client = *report->Layout().Field(FieldId::Address);
    // A field taller than its label, its label's bottom level with its own.
    client.width = 160;
    client.height = 60;
    // The two settings contradict each other on purpose: the field's own says tops level, the
    // label's says bottoms. The last check expects the label's to have won.
    client.vAlign = TextRect::kTopsLevel;
    client.labelAlign = TextRect::kBottomsLevel;
    C().RefreshReport();
    // 45 is the id under which the address field stands in the header.
    TextRect* field = HeaderField(45);
    ASSERT_NE(field, nullptr);
    LabelText* label = field->GetFieldLabel();
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->Visible());
    // If both had the same height, level tops and level bottoms would be the same place and the
    // next check could not tell them apart.
    ASSERT_GT(field->Height(), label->Height());
    // Bottoms are compared as top plus height. A field at 100 with a height of 60 ends at 160, so
    // a label 16 high has to start at 144.
    EXPECT_EQ(label->Top() + label->Height(), field->Top() + field->Height());
    EXPECT_EQ(field->VAlign(), TextRect::kBottomsLevel);
}

TEST_F(ReportWinEditorPageStandInTest, HideLabelsKeepsTheTotalsAndSubtotalCaptions)
{
    ReportWinController& c = Editing();
    // Labels have to be showing at first, so that the menu item hides them.
    ASSERT_TRUE(c.Report()->Page.ShowLabels);
    c.LayoutEditor().Overlays().HandleHideLabelsSelection();
    ASSERT_FALSE(c.Report()->Page.ShowLabels);
    ReportPage& page = c.Page();
    ASSERT_NE(c.Build().TotalLabel, nullptr);
    EXPECT_TRUE(c.Build().TotalLabel->Visible());
    EXPECT_TRUE(c.Build().TotalLabel->GetText().startsWith(QLatin1String("Total")))
        << c.Build().TotalLabel->GetText().toStdString();
    int subtotals = 0;
    for (QGraphicsItem* item : page.Scene().items()) {
        // The scene holds items of many kinds, and the cast gives null for those that are not
        // labels.
        auto* label = dynamic_cast<LabelText*>(item);
        if (!label || label->GetSection() != LayoutSection::Subtotal)
            continue;
        ++subtotals;
        EXPECT_TRUE(label->Visible()) << label->GetText().toStdString();
    }
    // Guards the loop above, which checks nothing if the page has no subtotal captions.
    EXPECT_GT(subtotals, 0);

    // Printed, the captions are there too.
    PDFReportPrinter printer(*c.Report(), c.FieldDict());
    const QString file = printer.PrintDoc(output.path());
    ASSERT_FALSE(file.isEmpty());
    const QString text = PdfCheck::Text(file);
    EXPECT_TRUE(text.contains(QLatin1String("Totals"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Subtotal"))) << text.toStdString();
}

// Builds a field and its label by hand, links them and drags the label, checking that the field
// stays clear to the right of it.
TEST_F(ReportWinEditorPageStandInTest, TheDescriptionLabelKeepsItsFieldBesideItWithoutColons)
{
    Prefs::BoolPrefs(Prefs::kHideLabelColons) = true;
    ReportWinController& c = Editing();
    c.LayoutEditor().Overlays().HandleHideLabelsSelection();
    ASSERT_FALSE(c.Report()->Page.ShowLabels);
    ReportPage& page = c.Page();
    // A project description under its label, as the body shows it.
    const int top = page.body.Top + 200;
    // Field and label carry the same id and the same place, so they lie on top of each other until
    // PositionWithLabel() sets the field beside the label.
    TextRect* field = page.NewField(QStringLiteral("Advice on the lease"), -2, 20, top, LayoutSection::Body,
                                    c.Report()->Page.TextFont, c.Report()->Page.FontSize);
    LabelText* label = page.NewLabel(Prefs::StringOrDefault(Prefs::kDescriptionTerm), -2, LayoutSection::Body, 20,
                                     top, nullptr, c.Report()->Page.TextFont, c.Report()->Page.FontSize);
    ASSERT_TRUE(field && label);
    // Asks for a colon, yet the preference set at the top wins and none is added.
    label->SetColon(true, field);
    EXPECT_FALSE(label->GetText().endsWith(QLatin1Char(':')));
    label->Repositionable = true;
    label->Visible(true);
    // The link is made in both directions before the field is placed, because dragging the label
    // has to find the field it belongs to.
    label->myField(field);
    field->MyLabel(label);
    field->PositionWithLabel(label);

    // The body labels dragged 30 points right.
    ASSERT_TRUE(c.LayoutEditor().Overlays().LabelMouseDown(label, 2, 2));
    c.LayoutEditor().Overlays().LabelMouseDrag(label, 30, 2);
    c.LayoutEditor().Overlays().LabelMouseUp(label, 30, 2);
    // The label started at 20, and 30 points more make 50.
    EXPECT_EQ(label->Left(), 50);
    // The field's left edge may touch the label's right edge but not lie under it.
    EXPECT_GE(field->Left(), label->Left() + label->Width()) << field->Left();
}

TEST_F(ReportWinEditorPageStandInTest, AMovedLogoFileIsAskedForOnce)
{
    AddEntries(6);
    Opened();
    ReportWinController& c = C();
    // Names a file in a folder that does not exist, and does so after the window is open, so the
    // first refresh below is the first to look for it.
    c.Report()->Page.LogoFile = QDir(output.path()).filePath(QStringLiteral("moved away/letterhead.png"));
    // Counts only the prompt with this wording, so other files asked for do not disturb the
    // result.
    const auto asked = [this] {
        return int(std::count(chooser->prompts.begin(), chooser->prompts.end(),
                              QStringLiteral("Please locate the graphics file to display in this print layout.")));
    };
    const int before = asked();
    // The user gives up the search; editing goes on with rebuilds.
    c.RefreshReport();
    Edit(C(), true);
    c.RefreshReport();
    ASSERT_TRUE(c.LayoutEditor().Selection().DropTool(QStringLiteral("Rect"), QPointF(100, 60)));
    c.RefreshReport();
    // Three refreshes, the switch to editing and a drop lie between the two counts. One prompt in
    // all means that the answer given the first time is remembered through every one of them.
    EXPECT_EQ(asked() - before, 1);
}

TEST_F(ReportWinEditorPageStandInTest, UndoIsOfferedOnlyWhileTheLayoutsHistoryHoldsAChange)
{
    AddEntries(6);
    Opened();
    ReportWinController& c = C();
    // Builds the menu states afresh at each call, so it sees the history as it is then. Comparing
    // with a filled optional also fails when the state says nothing about the item.
    const auto undo = [&c] { return c.MenuStates(1, 1).Item(QStringLiteral("EditUndo")).enabled; };
    EXPECT_EQ(undo(), std::optional<bool>(false)) << "the preview of a fresh report";
    Edit(C(), true);
    EXPECT_EQ(undo(), std::optional<bool>(false)) << "editing, nothing changed";
    ASSERT_TRUE(c.LayoutEditor().Selection().DropTool(QStringLiteral("Rect"), QPointF(100, 60)));
    EXPECT_EQ(undo(), std::optional<bool>(true));
    c.Undo();
    EXPECT_EQ(undo(), std::optional<bool>(false)) << "the change taken back";
}

// Puts a function in place of each dialog and of the menu, notes from inside it whether the
// palette can be seen, and checks that the palette returns afterwards.
TEST_F(ReportWinEditorPageTest, ThePaletteHidesWhileTheWindowsDialogsAreUp)
{
    ReportWinController& c = Editing();
    c.Palette().ShowToolPalette(true);
    ToolPaletteWin* palette = c.Palette().ToolWin();
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(palette->isVisible());
    struct Case {
        const char* name;
        std::function<void(bool* shown)> run;
    };
    const Case cases[] = {
        {"Report Options",
         [&](bool* shown) {
             // The pointer is captured by value because the parameter ends with this call, while
             // the function stays installed in the controller.
             c.ReportOptionsDialog = [&, shown](ReportControl&, QWidget*) {
                 *shown = palette->isVisible();
                 return false;
             };
             c.HandleReportOptionsSelection();
         }},
        {"Layout Options",
         [&](bool* shown) {
             c.LayoutEditor().TextFormat().LayoutOptionsDialog = [&, shown](QWidget*) {
                 *shown = palette->isVisible();
             };
             c.LayoutEditor().TextFormat().HandleLayoutOptionsSelection();
         }},
        {"a contextual menu",
         [&](bool* shown) {
             c.LayoutEditor().Selection().MenuChooser = [&, shown](HCMenu&) -> HCMenu* {
                 *shown = palette->isVisible();
                 return nullptr;
             };
             TextRect* title = c.Page().TitleText();
             // Inside a lambda this leaves only the lambda. The test still fails, because shown
             // then keeps its starting value of true.
             ASSERT_NE(title, nullptr);
             ASSERT_NE(title->MyOverlay(), nullptr);
             c.LayoutEditor().Overlays().HandleFieldControlClick(title->MyOverlay());
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Starts as true, so a dialog that was never run counts as a failure too.
        bool shown = true;
        k.run(&shown);
        EXPECT_FALSE(shown);
        // The palette has to be the same window, hidden and shown again, not a new one made in its
        // place.
        ASSERT_EQ(c.Palette().ToolWin(), palette);
        EXPECT_TRUE(palette->isVisible()) << "back once it is done";
    }
}

// The companion to the test before it: here each dialog or menu throws, so the palette can come
// back only if it is restored while the exception passes through.
TEST_F(ReportWinEditorPageTest, ADialogThatFailsPutsThePaletteBack)
{
    ReportWinController& c = Editing();
    c.Palette().ShowToolPalette(true);
    ToolPaletteWin* palette = c.Palette().ToolWin();
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(palette->isVisible());
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"Report Options",
         [&] {
             // The return type is written out because a body that only throws is deduced as void,
             // which does not fit a function that has to answer with a bool. The fonts dialog and
             // the menu need theirs for the same reason.
             c.ReportOptionsDialog = [](ReportControl&, QWidget*) -> bool { throw std::runtime_error("no dialog"); };
             c.HandleReportOptionsSelection();
         }},
        {"Layout Options",
         [&] {
             c.LayoutEditor().TextFormat().LayoutOptionsDialog = [](QWidget*) {
                 throw std::runtime_error("no dialog");
             };
             c.LayoutEditor().TextFormat().HandleLayoutOptionsSelection();
         }},
        {"Fonts",
         [&] {
             c.LayoutEditor().TextFormat().ReportFontDialog = [](QWidget*) -> std::optional<ReportFontAnswer> {
                 throw std::runtime_error("no dialog");
             };
             c.LayoutEditor().TextFormat().SetReportFontSize();
         }},
        {"a contextual menu",
         [&] {
             c.LayoutEditor().Selection().MenuChooser = [](HCMenu&) -> HCMenu* { throw std::runtime_error("no menu"); };
             TextRect* title = c.Page().TitleText();
             ASSERT_NE(title, nullptr);
             ASSERT_NE(title->MyOverlay(), nullptr);
             c.LayoutEditor().Overlays().HandleFieldControlClick(title->MyOverlay());
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The exception has to reach the caller; handling it quietly along the way would fail
        // here.
        EXPECT_ANY_THROW(k.run());
        // The controller's Ignore() flag must be down again as well, so the window takes input
        // once more after the failure.
        EXPECT_FALSE(c.Ignore()) << "no prompt is up any more";
        ASSERT_EQ(c.Palette().ToolWin(), palette);
        EXPECT_TRUE(palette->isVisible());
    }
}

TEST_F(ReportWinEditorPageTest, TheSelectionEndsWhenTheWindowIsLeft)
{
    ReportWinController& c = Editing();
    ASSERT_TRUE(c.LayoutEditor().Selection().DropTool(QStringLiteral("Rect"), QPointF(100, 60)));
    DrawRect* rect = nullptr;
    for (int n = 0; n < c.Page().GetDrawItemCount(); ++n)
        if (DrawRect* item = c.Page().GetNthDrawItem(n); item && item->Kind == SceneItemKind::Rectangle)
            rect = item;
    ASSERT_NE(rect, nullptr);
    ASSERT_NE(rect->MyOverlay(), nullptr);
    rect->MyOverlay()->SetSelected(true);
    // Makes sure there is a selection to lose, as an empty one would satisfy the last check from
    // the start.
    ASSERT_FALSE(c.Editor().SelectedOverlays().isEmpty());
    // Into the palette the selection goes on.
    c.Palette().ShowToolPalette(true);
    // The argument is the window that becomes active. The palette works on the selected item, so
    // going there must not clear the selection.
    c.Palette().WindowDeactivated(c.Palette().ToolWin());
    EXPECT_FALSE(c.Editor().SelectedOverlays().isEmpty());
    // Another window: it ends.
    QWidget elsewhere;
    c.Palette().WindowDeactivated(&elsewhere);
    EXPECT_TRUE(c.Editor().SelectedOverlays().isEmpty());
}

// Puts the page through each kind of rebuild and then checks the links both ways: an overlay in
// the scene frames an item on the same page, and that item names this overlay as its own.
TEST_F(ReportWinEditorPageStandInTest, RebuildsLeaveOneOverlayOverEachSelectableItem)
{
    ReportWinController& c = Editing();
    const auto report = c.Report();
    const int left = report->Page.TitleLeft;
    // Rebuilds as the clerk makes them: leaving and entering the editor, a
    // change and its undo, a new text size.
    Edit(C(), false);
    Edit(C(), true);
    // The change is made, recorded and drawn before it is undone, so the undo has an entry in the
    // history to take back and causes a rebuild of its own.
    report->Page.TitleLeft = left + 24;
    c.RecordLayoutChange();
    c.RefreshReport();
    c.Undo();
    report->Page.FontSize = report->Page.FontSize + 1;
    c.RefreshReport();

    const QList<Overlay*> overlays = Overlay::InScene(&c.Page().Scene());
    QList<const DrawRect*> framed;
    for (const Overlay* overlay : overlays) {
        const DrawRect* item = overlay->ChildControl();
        ASSERT_NE(item, nullptr) << "an overlay framing nothing stayed on the page";
        EXPECT_EQ(item->scene(), &c.Page().Scene()) << "an overlay of an item taken off the page";
        // An overlay left from an earlier build would fail here, since the item points to the
        // newer one.
        EXPECT_EQ(item->MyOverlay(), overlay);
        EXPECT_FALSE(framed.contains(item)) << "two overlays over one item";
        framed << item;
    }
    TextRect* title = c.Page().TitleText();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->MyOverlay(), nullptr);
    const QRectF over = title->MyOverlay()->sceneBoundingRect();
    // Also counts by place, since two overlays lying exactly on each other look like one on the
    // page.
    const auto atTitle = std::count_if(overlays.begin(), overlays.end(),
                                       [&](const Overlay* overlay) { return overlay->sceneBoundingRect() == over; });
    EXPECT_EQ(atTitle, 1);
}

TEST_F(ReportWinEditorPageTest, ADroppedTextItemAndItsOverlayShareOneRectangle)
{
    ReportWinController& c = Editing();
    // Looks the item up anew at each step, since a rebuild may replace it, and searches header and
    // footer because one step drops into the footer. The newest field in the layout is the one
    // examined.
    auto framed = [&](const QString& step) {
        TextRect* item = nullptr;
        const int id = c.Report()->Layout().fields.last().id.Text().toInt();
        for (const QList<TextRect*>& fields : {C().Page().HeaderFields(), C().Page().FooterFields()})
            for (TextRect* field : fields)
                if (field && field->ID == id)
                    item = field;
        EXPECT_NE(item, nullptr) << step.toStdString();
        if (!item || !item->MyOverlay())
            return;
        const QRect overlay = item->MyOverlay()->sceneBoundingRect().toRect();
        // An overlay reaches kMargin beyond its item on each of the four sides. Taking the margin
        // off again has to give exactly the item's rectangle, in place and in size.
        EXPECT_EQ(overlay.adjusted(Overlay::kMargin, Overlay::kMargin, -Overlay::kMargin, -Overlay::kMargin),
                  item->Rect())
            << step.toStdString();
    };
    struct Case {
        const char* step;
        std::function<void()> act;
    };
    // The steps build on each other and cannot be reordered: the nudge moves the item selected by
    // the first drop, and the rebuild is judged on the item just dropped in the footer.
    const Case cases[] = {
        {"dropped from the palette", [&] { DropTool(4, QPointF(300, 40)); }},
        {"nudged", [&] { Key(Qt::Key_Right); }},
        {"dropped in the footer",
         [&] {
             ASSERT_TRUE(c.LayoutEditor().Selection().DropTool(QStringLiteral("TextItem"),
                                                               QPointF(200, c.Page().footer.Top + 10)));
         }},
        {"built again", [&] { c.RefreshReport(); }},
        {"resized in the palette",
         [&] {
             c.Palette().ShowToolPalette(true);
             // Clears what was selected before, so that the sizes typed next go to the newly
             // dropped item.
             c.Editor().ClearSelection();
             DropTool(4, QPointF(320, 60));
             Type(c.Palette().ToolWin()->ef(2), QStringLiteral("150"));
             Type(c.Palette().ToolWin()->ef(3), QStringLiteral("40"));
         }},
    };
    // The first step already takes its tool from the palette, so the palette has to be up before
    // the loop.
    c.Palette().ShowToolPalette(true);
    for (const Case& k : cases) {
        k.act();
        framed(QString::fromLatin1(k.step));
    }
}

TEST_F(ReportWinEditorPageTest, ACellTooLongForItsColumnShowsTheCutThePrintoutShows)
{
    AddEntries(6);
    // The notes are lengthened in the database before the report opens, so the page is built with
    // the long text from the start.
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_Note = 'Research into the many long questions of the matter "
                        "at hand, and of every other one'"));
    window = OpenEditing(ReportType::MultiProject);
    ASSERT_NE(window, nullptr);
    ReportWinController& c = C();
    const TextColumn* cut = nullptr;
    int row = 0;
    for (QGraphicsItem* item : c.Page().Scene().items()) {
        // toGraphicsObject() gives null for items that are not graphics objects, and qobject_cast
        // passes null on, so the loop condition below is what guards the column.
        auto* column = qobject_cast<TextColumn*>(item->toGraphicsObject());
        // Cells are numbered from 1. The search stops at the first cell that matches, in whichever
        // column the scene lists first.
        for (int n = 1; column && !cut && n <= column->RowCount(); ++n) {
            if (column->Cell(n).startsWith(QLatin1String("Research into"))) {
                cut = column;
                row = n;
            }
        }
    }
    ASSERT_NE(cut, nullptr);
    const QString shown = cut->ShownCell(row);
    // Cut inside, keeping its start and end.
    EXPECT_EQ(shown.count(QChar(0x2026)), 1) << shown.toStdString();
    // Splits the shown text at the ellipsis. For "Research…one" the part before it, "Research",
    // must begin the full cell, and the part after it, "one", must end it.
    EXPECT_TRUE(cut->Cell(row).startsWith(shown.section(QChar(0x2026), 0, 0))) << shown.toStdString();
    EXPECT_TRUE(cut->Cell(row).endsWith(shown.section(QChar(0x2026), 1))) << shown.toStdString();
    EXPECT_LT(shown.size(), cut->Cell(row).size());

    // The printout of the same page cuts the cell at the same letter.
    window->SetEditMode(false);
    const QString printed = PdfCheck::Text(c.Output().PDFPreviewFile(), false);
    // Looks for the shown text whole, ellipsis included, so a cut even one letter away would fail.
    EXPECT_TRUE(printed.contains(shown)) << shown.toStdString() << "\n" << printed.toStdString();
}

namespace {

// The columns (from the item's left) and rows (from its top) holding ink
// when the item alone is drawn onto a white picture of the size given.
struct Ink {
    // -1 in all four means that no ink was found, which the callers check before they use the
    // numbers.
    int left = -1;
    int right = -1;
    int top = -1;
    int bottom = -1;
};

// Paints one item without its scene or neighbours and scans each pixel for the outermost ones that
// are not white. Ink beyond the picture is lost, so the size passed has to leave room for whatever
// overflow the caller wants to detect.
Ink InkOf(QGraphicsItem& item, const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        // Moves the corner of the bounding rectangle to the picture's origin, so parts left of or
        // above the item's own zero are still caught. The block ends the painter before the pixels
        // are read.
        painter.translate(-item.boundingRect().left(), -item.boundingRect().top());
        item.paint(&painter, nullptr, nullptr);
    }
    Ink ink;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Anything but pure white counts, the pale edge pixels of smoothed letters included.
            if (picture.pixel(x, y) == qRgb(255, 255, 255))
                continue;
            // Undoes the shift made for painting: with a bounding rectangle starting at -5, the
            // pixel at x 12 is the item's 7.
            const int ix = x + int(item.boundingRect().left());
            const int iy = y + int(item.boundingRect().top());
            // Taking the smaller value would never leave the starting -1, so the first hit is
            // stored as it is. The larger values on the right and at the bottom need no such step.
            ink.left = ink.left < 0 ? ix : std::min(ink.left, ix);
            ink.right = std::max(ink.right, ix);
            ink.top = ink.top < 0 ? iy : std::min(ink.top, iy);
            ink.bottom = std::max(ink.bottom, iy);
        }
    }
    return ink;
}

} // namespace

TEST_F(ReportWinEditorPageTest, TheEditorDrawsAWrappedColumnAndTheTitleAsTheyPrint)
{
    AddEntries(6);
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_Note = 'Research into the many long questions of the matter "
                        "at hand, and of every other one'"));
    window = OpenEditing(ReportType::MultiProject);
    ASSERT_NE(window, nullptr);
    ReportWinController& c = C();
    TextColumn* notes = nullptr;
    for (QGraphicsItem* item : c.Page().Scene().items()) {
        auto* column = qobject_cast<TextColumn*>(item->toGraphicsObject());
        // The first cell is read only when the column has rows.
        if (column && column->RowCount() > 0 && column->Cell(1).startsWith(QLatin1String("Research into")))
            notes = column;
    }
    ASSERT_NE(notes, nullptr);
    // Wrapped as the column's "Wrap text" menu item wraps it.
    for (GridColumnSpec& spec : c.Report()->Layout().columns)
        if (spec.id.Is(notes->ID))
            spec.wrap = 1;
    // The wrap setting changed in the layout reaches the columns on the page only through
    // ApplyGridSpecs().
    for (int n = 0; n <= c.Build().GetGridCount(); ++n)
        if (ReportGrid* grid = c.Build().GetNthGrid(n))
            c.Build().ApplyGridSpecs(*grid);
    ASSERT_TRUE(notes->WrapText);

    // The picture is 600 points wider than the column. Without that room, text running over the
    // neighbours would be cut off and the check on the right edge could not fail.
    const Ink cells = InkOf(*notes, QSize(notes->Width() + 600, notes->Height() + 20));
    ASSERT_GE(cells.right, 0) << "the cells are drawn";
    EXPECT_LT(cells.right, notes->Width()) << "within the column, not across its neighbours";
    const QString first = notes->ShownCell(1);
    EXPECT_TRUE(notes->Cell(1).startsWith(first));
    // A wrapped cell shows only as much as fits, so the shown text has to be a true beginning of
    // the full one and not the whole of it.
    EXPECT_LT(first.size(), notes->Cell(1).size());

    // A title narrower than its text still prints on one line, and so it is
    // drawn: one line's height, reaching past its own width.
    TextRect* title = c.Page().TitleText();
    ASSERT_NE(title, nullptr);
    title->Text = QStringLiteral("Quarterly Statement of Every Matter Billed");
    // Far too narrow for the text, so a title that wrapped would need several lines and one that
    // was clipped would end at 60.
    title->Width(60);
    const QFontMetricsF metrics(title->GetQFont());
    const Ink heading = InkOf(*title, QSize(1000, 200));
    ASSERT_GE(heading.bottom, 0);
    // The first and last inked rows both count, hence the added one: rows 4 to 15 are 12 rows. A
    // second line would go beyond one line's height in the title's own font.
    EXPECT_LE(heading.bottom - heading.top + 1, metrics.height()) << "one line";
    EXPECT_GT(heading.right, title->Width()) << "the whole line, as it prints";

    // The printout breaks the cell where the editor does and sets the
    // title on one line.
    window->SetEditMode(false);
    const QString printed = PdfCheck::Text(c.Output().PDFPreviewFile(), false);
    // Finding the first line in the printed text ties the editor's break to the printer's.
    EXPECT_TRUE(printed.contains(first)) << first.toStdString() << "\n" << printed.toStdString();
}
