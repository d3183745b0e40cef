// The layout tools palette: opened and closed with layout editing, the
// menu and the window's activation, its kept place and preference, and its
// tools dragged onto the page.
#include "reports/window/RecordingReportWinView.h"
#include "reports/window/ReportWinTestFixture.h"

#include "reports/engine/ReportControl.h"
#include "reports/window/ToolPaletteHost.h"
#include "reports/window/ToolPaletteOwner.h"
#include "reports/window/ToolPaletteWin.h"
#include "reports/window/Toolholder.h"

#include <QDrag>
#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>

namespace {

class ToolPaletteWinTest : public ReportWinTest {
protected:
    ToolPaletteWinTest()
    {
        Prefs::BoolPrefs(Prefs::kToolPaletteWanted) = false;
        Prefs::ShortPrefs(Prefs::kToolPaletteLeft) = 0;
        Prefs::ShortPrefs(Prefs::kToolPaletteTop) = 0;
    }

    ReportWinController& Editing()
    {
        AddEntries(5);
        window = Open(ReportType::MultiProject);
        EXPECT_NE(window, nullptr);
        window->SetEditMode(true);
        EXPECT_TRUE(window->Controller().EditMode());
        return window->Controller();
    }

    static bool Wanted() { return Prefs::BoolPrefs(Prefs::kToolPaletteWanted); }

    // Sends a drop of the palette's drag data to the page scene.
    static void DropOnScene(QGraphicsScene& scene, QDrag& drag, const QPointF& at)
    {
        QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
        drop.setMimeData(drag.mimeData());
        drop.setSource(qobject_cast<QWidget*>(drag.parent()));
        drop.setScenePos(at);
        drop.setPossibleActions(Qt::CopyAction);
        drop.setProposedAction(Qt::CopyAction);
        QCoreApplication::sendEvent(&scene, &drop);
    }

    ReportWin* window = nullptr;
};

} // namespace

TEST(ToolPaletteWinPlace, KeptEdgesOfZeroOrLessAndPlacesOffEveryScreen)
{
    const QList<QRect> screens{QRect(0, 0, 1280, 800), QRect(1280, 0, 1024, 768)};
    struct Case {
        int left, top;
        QPoint place;
    };
    const Case cases[] = {
        {0, 0, {100, 100}},          // never kept
        {-5, 300, {100, 300}},       // only the left edge becomes 100
        {400, 0, {400, 100}},
        {1500, 200, {1500, 200}},    // on the second screen
        {5000, 200, {100, 100}},     // off every screen: back on the first
        {1270, 790, {100, 100}},     // its title bar would hang off the screen
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToolPaletteWin::OpeningPlace(c.left, c.top, screens), c.place) << c.left << "," << c.top;
    EXPECT_EQ(ToolPaletteWin::OpeningPlace(0, 50, {}), QPoint(100, 50));
}

TEST_F(ToolPaletteWinTest, EditingOpensThePaletteOnlyWhileWantedAndTheMenuTogglesIt)
{
    ReportWinController& c = Editing();
    EXPECT_EQ(c.Palette().ToolWin(), nullptr) << "not wanted yet";
    EXPECT_TRUE(c.MenuStates(1, 1).items.value(QStringLiteral("ReportShowToolPalette")).enabled);

    // The menu opens a palette at the first place, and it is wanted now.
    c.Palette().HandleShowToolPaletteSelection();
    QPointer<ToolPaletteWin> palette = c.Palette().ToolWin();
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->isVisible());
    EXPECT_EQ(palette->windowTitle(), QStringLiteral("Layout Tools"));
    EXPECT_TRUE(palette->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(palette->pos(), QPoint(100, 100));
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kToolPaletteLeft), 100);
    EXPECT_TRUE(Wanted());
    EXPECT_TRUE(c.MenuStates(1, 1).items.value(QStringLiteral("ReportShowToolPalette")).checked.value_or(false));
    c.Palette().ShowToolPalette(true);
    EXPECT_EQ(c.Palette().ToolWin(), palette.data()) << "the same palette shown again";
    EXPECT_TRUE(palette->TransparentCanv()->isHidden());
    EXPECT_TRUE(palette->TextControlGrouper()->isHidden());

    // The menu again closes it: not wanted, place kept, palette released.
    palette->move(240, 180);
    c.Palette().HandleShowToolPaletteSelection();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(c.Palette().ToolWin(), nullptr);
    EXPECT_EQ(palette, nullptr) << "released, never merely hidden";
    EXPECT_FALSE(Wanted());
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kToolPaletteLeft), 240);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kToolPaletteTop), 180);
    EXPECT_FALSE(c.MenuStates(1, 1).items.value(QStringLiteral("ReportShowToolPalette")).checked.value_or(false));

    // Wanted: leaving editing closes it and it stays wanted; entering
    // editing brings a new one at the kept place.
    c.Palette().ShowToolPalette(true);
    ASSERT_NE(c.Palette().ToolWin(), nullptr);
    window->SetEditMode(false);
    ASSERT_FALSE(c.EditMode());
    EXPECT_EQ(c.Palette().ToolWin(), nullptr);
    EXPECT_TRUE(Wanted());
    window->SetEditMode(true);
    ASSERT_TRUE(c.EditMode());
    ASSERT_NE(c.Palette().ToolWin(), nullptr);
    EXPECT_EQ(c.Palette().ToolWin()->pos(), QPoint(240, 180));

    // Its own close button: not wanted, the window forgets it.
    c.Palette().ToolWin()->close();
    EXPECT_EQ(c.Palette().ToolWin(), nullptr);
    EXPECT_FALSE(Wanted());

    // A close while the application quits keeps it wanted.
    c.Palette().ShowToolPalette(true);
    Globals::ApplicationQuitting() = true;
    c.Palette().ToolWin()->close();
    Globals::ApplicationQuitting() = false;
    EXPECT_TRUE(Wanted());
}

TEST_F(ToolPaletteWinTest, DeactivationClosesThePaletteUnlessTheNewWindowIsOurs)
{
    ReportWinController& c = Editing();
    c.Palette().ShowToolPalette(true);
    ToolPaletteWin* palette = c.Palette().ToolWin();
    ASSERT_NE(palette, nullptr);

    // The palette itself, a dialog over it, a prompt over the report window,
    // or no active window yet: the palette stays.
    QWidget colourDialog(palette, Qt::Dialog);
    QWidget prompt(window, Qt::Dialog);
    for (QWidget* ours : {static_cast<QWidget*>(palette), &colourDialog, &prompt, static_cast<QWidget*>(nullptr)}) {
        c.Palette().WindowDeactivated(ours);
        EXPECT_EQ(c.Palette().ToolWin(), palette);
    }
    // While the window's own prompt is up, nothing closes.
    QWidget elsewhere;
    c.Ignore() = true;
    c.Palette().WindowDeactivated(&elsewhere);
    EXPECT_EQ(c.Palette().ToolWin(), palette);
    c.Ignore() = false;

    // Another window: closed, still wanted, and back on activation.
    c.Palette().WindowDeactivated(&elsewhere);
    EXPECT_EQ(c.Palette().ToolWin(), nullptr);
    EXPECT_TRUE(Wanted());
    c.Palette().WindowActivated();
    EXPECT_NE(c.Palette().ToolWin(), nullptr);

    // Closing the report window keeps the preference as it was.
    window->close();
    EXPECT_TRUE(Wanted());
}

TEST_F(ToolPaletteWinTest, ToolsCarryTheirNamesAndDragSizesAndTheArrowComesBack)
{
    ReportWinController& c = Editing();
    c.Palette().ShowToolPalette(true);
    ToolPaletteWin& palette = *c.Palette().ToolWin();
    struct Case {
        int index;
        const char* tag;
        int width, height;
        const char* tip;
    };
    const Case cases[] = {
        {0, "HLine", 100, 2, "Horizontal line tool"},   {1, "VLine", 2, 100, "Vertical line tool"},
        {2, "Rect", 20, 20, "Unfilled rectangle tool"}, {3, "FilledRect", 20, 20, "Filled rectangle tool"},
        {4, "TextItem", 20, 20, "Text tool"},           {5, "", 20, 20, "Selection tool"},
    };
    for (const Case& t : cases) {
        Toolholder* button = palette.tool(t.index);
        EXPECT_EQ(button->Tag, QLatin1String(t.tag));
        EXPECT_EQ(QSize(button->DragWidth, button->DragHeight), QSize(t.width, t.height)) << t.tag;
        EXPECT_EQ(button->toolTip(), QLatin1String(t.tip));
        EXPECT_FALSE(button->Selected());
        std::unique_ptr<QDrag> drag(palette.MakeToolDrag(button));
        EXPECT_EQ(ToolboxItemWindow::ToolName(drag->mimeData()), QLatin1String(t.tag));
        EXPECT_EQ(drag->pixmap().size(), QSize(20, 20));
    }
    // From the left: arrow, lines, rectangles, text, 24 points apart.
    for (int n : {0, 1, 2, 3, 4})
        EXPECT_EQ(palette.tool(n)->x() - palette.tool(n == 0 ? 5 : n - 1)->x(), 24) << n;

    // A press highlights that tool alone; after its drag the arrow is
    // highlighted again.
    bool highlightedDuringDrag = false;
    palette.DragRunner = [&](QDrag&) {
        highlightedDuringDrag = palette.tool(3)->Selected() && !palette.tool(5)->Selected();
    };
    QTest::mousePress(palette.tool(3), Qt::LeftButton, {}, QPoint(5, 5));
    // A real drag ends with the button let go; the stand-in lets it go here.
    QTest::mouseRelease(palette.tool(3), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(highlightedDuringDrag);
    EXPECT_TRUE(palette.tool(5)->Selected());
    for (int n : {0, 1, 2, 3, 4})
        EXPECT_FALSE(palette.tool(n)->Selected()) << n;

    // The selected button's picture is highlighted inside its black frame.
    const QImage picture = palette.tool(5)->Pic().toImage();
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(18, 1), QColor(0xAA, 0xAA, 0xDD));
}

TEST_F(ToolPaletteWinTest, AToolDroppedFromThePaletteAddsItsItemAndOtherDropsAddNothing)
{
    ReportWinController& c = Editing();
    c.Palette().ShowToolPalette(true);
    ToolPaletteWin& palette = *c.Palette().ToolWin();
    const std::shared_ptr<ReportControl> report = c.Report();
    ASSERT_NE(report, nullptr);
    const qsizetype before = report->Layout().drawItems.size();
    QGraphicsScene& scene = *c.Editor().Scene();

    // Dragged from the rectangle tool and dropped in the header.
    palette.DragRunner = [&](QDrag& drag) { DropOnScene(scene, drag, QPointF(300, 30)); };
    QTest::mousePress(palette.tool(2), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(palette.tool(2), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(report->Layout().drawItems.size(), before + 1);
    const DrawItemSpec& added = report->Layout().drawItems.last();
    EXPECT_TRUE(added.left.Is(300)) << added.left.Text().toStdString();
    EXPECT_TRUE(added.top.Is(30)) << added.top.Text().toStdString();
    EXPECT_TRUE(c.Dirty());

    // The same data from another program (no source) or another window of
    // ours that is no palette: refused.
    std::unique_ptr<QMimeData> data(ToolboxItemWindow::ToolMimeData(QStringLiteral("Rect")));
    QWidget elsewhere;
    for (QWidget* source : {static_cast<QWidget*>(nullptr), &elsewhere, static_cast<QWidget*>(window)}) {
        QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
        drop.setMimeData(data.get());
        drop.setSource(source);
        drop.setScenePos(QPointF(320, 30));
        drop.setPossibleActions(Qt::CopyAction);
        drop.setProposedAction(Qt::CopyAction);
        QCoreApplication::sendEvent(&scene, &drop);
        EXPECT_EQ(report->Layout().drawItems.size(), before + 1);
    }
}

namespace {

// The window as the palette's host sees it: its mode and prompts set by the
// test, the palettes it made and the calls made into it counted.
class FakePaletteOwner final : public ToolPaletteOwner {
public:
    bool editing = true;
    bool promptUp = false;
    int made = 0;
    int stateChanges = 0;
    int unnudged = 0;

    [[nodiscard]] bool EditMode() const override { return editing; }
    [[nodiscard]] bool PromptUp() const override { return promptUp; }
    [[nodiscard]] ToolPaletteWin* NewPalette(QWidget* parent) override
    {
        ++made;
        return new ToolPaletteWin(nullptr, parent);
    }
    void StateChanged() override { ++stateChanges; }
    void MakeUnnudgeable() override { ++unnudged; }
    void RecordLayoutChange() override { ++changes; }
    [[nodiscard]] QSize PageSize() const override { return {612, 792}; }
    [[nodiscard]] PromptFlag& Ignore() override { return prompts; }
    void PaletteClosed() override { ++closed; }
    [[nodiscard]] QObject& Context() override { return context; }

    int changes = 0;
    int closed = 0;
    PromptFlag prompts;
    QObject context;
};

} // namespace

// Built on a fake window: activation brings the palette only while editing
// with it wanted and no prompt up; losing the activation to another window
// closes it (the selection let go of the arrow keys) and keeps it wanted;
// the menu command toggles it, a new palette each time it opens.
TEST_F(ToolPaletteWinTest, TheHostOpensAndClosesThePaletteByItsWindowsModeAndPrompts)
{
    FakePaletteOwner owner;
    RecordingReportWinView view;
    ToolPaletteHost host(owner, view);

    Prefs::BoolPrefs(Prefs::kToolPaletteWanted) = true;
    owner.editing = false;
    host.WindowActivated();
    owner.editing = true;
    owner.promptUp = true;
    host.WindowActivated();
    EXPECT_EQ(host.ToolWin(), nullptr);
    EXPECT_EQ(owner.made, 0);

    owner.promptUp = false;
    host.WindowActivated();
    ASSERT_NE(host.ToolWin(), nullptr);
    EXPECT_TRUE(host.ToolWin()->isVisible());
    EXPECT_EQ(owner.made, 1);
    EXPECT_EQ(owner.stateChanges, 1);
    // Activated again: the palette open stays the one.
    host.WindowActivated();
    EXPECT_EQ(owner.made, 1);

    QWidget elsewhere;
    owner.promptUp = true;
    host.WindowDeactivated(&elsewhere);
    EXPECT_NE(host.ToolWin(), nullptr);
    EXPECT_EQ(owner.unnudged, 0);
    owner.promptUp = false;
    host.WindowDeactivated(host.ToolWin());
    EXPECT_NE(host.ToolWin(), nullptr);
    host.WindowDeactivated(&elsewhere);
    EXPECT_EQ(host.ToolWin(), nullptr);
    EXPECT_EQ(owner.unnudged, 1);
    EXPECT_TRUE(Wanted());

    host.HandleShowToolPaletteSelection();
    EXPECT_NE(host.ToolWin(), nullptr);
    EXPECT_EQ(owner.made, 2);
    host.HandleShowToolPaletteSelection();
    EXPECT_EQ(host.ToolWin(), nullptr);
    EXPECT_FALSE(Wanted());
    QApplication::processEvents();
}

// A palette on a fake window: closing it tells its owner once, the
// preference saying it is no longer wanted; a palette whose window went
// first calls nothing of it when it closes.
TEST_F(ToolPaletteWinTest, APaletteTellsItsOwnerOfItsClosingOnlyWhileTheOwnerLives)
{
    Prefs::BoolPrefs(Prefs::kToolPaletteWanted) = false;
    FakePaletteOwner owner;
    QPointer<ToolPaletteWin> palette = new ToolPaletteWin(&owner);
    EXPECT_TRUE(Wanted());
    palette->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(owner.closed, 1);
    EXPECT_TRUE(palette.isNull());
    EXPECT_FALSE(Wanted());

    auto gone = std::make_unique<FakePaletteOwner>();
    QPointer<ToolPaletteWin> orphan = new ToolPaletteWin(gone.get());
    gone.reset();
    orphan->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(orphan.isNull());
}
