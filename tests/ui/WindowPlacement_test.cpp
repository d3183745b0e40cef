/*
 * Tests where windows are put on one or more screens. The placement functions take the screens as
 * plain data, so most tests run on made-up layouts and compare exact corners; one test drives a
 * real window on the primary screen of the machine. The last test chains two steps: WinCheck first
 * brings a stored place onto a screen, then Cascade moves it clear of the windows already there.
 */
#include "ui/WinCheckWin.h"
#include "ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindowStateChangeEvent>
#include <gtest/gtest.h>

namespace {

using WindowPlacement::Screen;

// The panel takes its pixels from the top only: 1440 x 900 with a panel of 25 leaves y from 25 to
// 900, a height of 875.
Screen screen(const QRect& whole, int panel = 0)
{
    return {whole, whole.adjusted(0, panel, 0, 0)};
}

// The order of the screens matters: GetMyScreen answers with an index into this list, and the
// primary screen stands first where a layout has one.
struct Layout {
    const char* name;
    QVector<Screen> screens;
};

// One 1440 x 900 screen with a 25-pixel panel along its top.
const Layout kOne{"one", {screen(QRect(0, 0, 1440, 900), 25)}};
// A short screen with a taller one to its right.
const Layout kSideBySide{"side by side", {screen(QRect(0, 0, 1440, 900)), screen(QRect(1440, 0, 1920, 1080))}};
// The second screen left of the primary one.
const Layout kLeftOfPrimary{"left of primary", {screen(QRect(0, 0, 1440, 900)), screen(QRect(-1280, 0, 1280, 1024))}};
// The second screen above the primary one.
const Layout kAbovePrimary{"above primary", {screen(QRect(0, 0, 1440, 900)), screen(QRect(0, -1080, 1920, 1080))}};

} // namespace

// A window that stays keeps its exact corner; otherwise each direction is mended by itself.
// Sideways, ten visible pixels are enough, and a window with fewer goes to the left edge of its
// screen. A window that starts above the available area or ends below it goes 60 pixels under the
// area's top: 25 + 60 = 85 on the screen with the panel, -1080 + 60 = -1020 on the upper screen.
TEST(WindowPlacement, BringsWindowsBackOntoTheAvailableAreas)
{
    struct Case {
        const char* name;
        const Layout& layout;
        QRect window;
        QPoint expected;
    } cases[] = {
        {"on screen stays", kOne, QRect(100, 100, 400, 300), QPoint(100, 100)},
        {"off the left edge", kOne, QRect(-500, 100, 400, 300), QPoint(0, 100)},
        {"ten pixels left at the right stays", kOne, QRect(1430, 100, 400, 300), QPoint(1430, 100)},
        {"nine pixels left at the right", kOne, QRect(1431, 100, 400, 300), QPoint(0, 100)},
        {"above the screen", kOne, QRect(100, -50, 400, 300), QPoint(100, 85)},
        {"under the panel", kOne, QRect(100, 10, 400, 300), QPoint(100, 85)},
        {"taller than the screen", kOne, QRect(100, 100, 400, 1000), QPoint(100, 85)},
        {"below the bottom", kOne, QRect(100, 700, 400, 300), QPoint(100, 85)},
        {"low on the taller screen stays", kSideBySide, QRect(1500, 950, 300, 100), QPoint(1500, 950)},
        {"as low on the shorter screen", kSideBySide, QRect(100, 850, 400, 200), QPoint(100, 60)},
        {"over both screens stays", kSideBySide, QRect(1300, 950, 400, 100), QPoint(1300, 950)},
        {"right of both screens", kSideBySide, QRect(3400, 100, 400, 300), QPoint(1440, 100)},
        {"on the left screen stays", kLeftOfPrimary, QRect(-1200, 100, 400, 300), QPoint(-1200, 100)},
        {"left of the left screen", kLeftOfPrimary, QRect(-2000, 100, 400, 300), QPoint(-1280, 100)},
        {"on the upper screen stays", kAbovePrimary, QRect(100, -500, 400, 300), QPoint(100, -500)},
        {"above the upper screen", kAbovePrimary, QRect(1500, -1200, 300, 200), QPoint(1500, -1020)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout.name) + ": " + c.name);
        EXPECT_EQ(WindowPlacement::WinCheck(c.layout.screens, c.window), c.expected);
    }
    // With no screens there is nothing to measure against, so the corner comes back unchanged.
    EXPECT_EQ(WindowPlacement::WinCheck({}, QRect(-500, -500, 10, 10)), QPoint(-500, -500));
}

// The window is centred first, then pushed inside the available area, with no 60-pixel gap as in
// WinCheck. At the bottom right, x is 1240 + (200 - 300) / 2 = 1190, pushed back to 1440 - 300 =
// 1140. When the window is larger than the area, the top left wins, so its title bar stays in
// reach.
TEST(WindowPlacement, AWindowCentredOverAnotherLiesWholeOnThatScreen)
{
    struct Case {
        const char* name;
        const Layout& layout;
        QRect over;
        QSize size;
        QPoint expected;
    } cases[] = {
        {"room all round", kOne, QRect(400, 300, 400, 300), QSize(200, 100), QPoint(500, 400)},
        {"opener at the left edge", kOne, QRect(0, 40, 400, 450), QSize(600, 200), QPoint(0, 165)},
        {"opener under the panel", kOne, QRect(100, 25, 400, 100), QSize(200, 300), QPoint(200, 25)},
        {"opener at the bottom right", kOne, QRect(1240, 800, 200, 100), QSize(300, 300), QPoint(1140, 600)},
        {"larger than the screen keeps its top left", kOne, QRect(100, 100, 200, 200),
         QSize(1600, 1000), QPoint(0, 25)},
        {"on the screen left of the primary", kLeftOfPrimary, QRect(-1280, 100, 300, 300), QSize(500, 100),
         QPoint(-1280, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout.name) + ": " + c.name);
        EXPECT_EQ(WindowPlacement::CentredOver(c.layout.screens, c.over, c.size), c.expected);
    }
}

// The top left corner counts before the larger share: at x = -10 the window has 90 of its 100
// columns on the primary screen, yet the answer is 1. In the third case the corner is above both
// screens, and the right one holds 360 of the 400 columns. A window off every screen gets the
// nearest.
TEST(WindowPlacement, ScreenOfAWindow)
{
    struct Case {
        const char* name;
        const Layout& layout;
        QRect window;
        int expected;
    } cases[] = {
        {"left edge at 0", kLeftOfPrimary, QRect(0, 10, 100, 100), 0},
        {"left edge at -10", kLeftOfPrimary, QRect(-10, 10, 100, 100), 1},
        {"mostly on the right screen", kSideBySide, QRect(1400, -50, 400, 300), 1},
        {"nowhere near, nearest", kSideBySide, QRect(5000, 5000, 100, 100), 1},
        {"one screen", kOne, QRect(-900, -900, 10, 10), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout.name) + ": " + c.name);
        EXPECT_EQ(WindowPlacement::GetMyScreen(c.layout.screens, c.window), c.expected);
    }
    EXPECT_EQ(WindowPlacement::GetMyScreen({}, QRect(0, 0, 10, 10)), 0);
}

namespace {

// Counts the calls of the Minimize hook, which WinCheckWin makes on itself.
class CountingWindow : public WinCheckWin {
public:
    int minimised = 0;

protected:
    void Minimize() override { ++minimised; }
};

} // namespace

TEST(WinCheckWin, BringsItselfBackAfterOpeningAndMovingAndHearsMinimise)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    CountingWindow window;
    window.resize(200, 100);
    window.move(area.left() - 1000, area.top() + 100);
    window.show();
    // Read straight after show(), with no event loop run between: the window has to correct its
    // place within the call itself, and again within move() below.
    EXPECT_EQ(window.frameGeometry().left(), area.left());
    window.move(area.right() + 500, area.top() + 100);
    EXPECT_EQ(window.frameGeometry().left(), area.left());

    window.setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(window.minimised, 1);
}

// Each step is 20 pixels right and down, and must leave the whole window on the screen. From (100,
// 380) a height of 500 still fits at y = 400, but 420 + 500 = 920 passes 900, so the search starts
// again at the area's top left, (0, 25), and steps on from there.
TEST(WindowPlacement, ANewWindowStepsAsideFromTheOnesAtItsPlaceAndStaysOnTheScreen)
{
    const QVector<Screen> screens = kOne.screens; // available: 0, 25 to 1440, 900
    const QSize size(600, 500);
    struct Case {
        const char* name;
        QPoint asked;
        QVector<QPoint> taken;
        QPoint expected;
    } cases[] = {
        {"nothing there", QPoint(100, 100), {}, QPoint(100, 100)},
        {"another elsewhere", QPoint(100, 100), {QPoint(300, 300)}, QPoint(100, 100)},
        {"one at the place", QPoint(100, 100), {QPoint(100, 100)}, QPoint(120, 120)},
        {"a row of them", QPoint(100, 100), {QPoint(100, 100), QPoint(120, 120), QPoint(140, 140)}, QPoint(160, 160)},
        {"the next would leave the bottom", QPoint(100, 380), {QPoint(100, 380), QPoint(120, 400)}, QPoint(0, 25)},
        {"the next would leave the right", QPoint(830, 100), {QPoint(830, 100), QPoint(850, 120)}, QPoint(0, 25)},
        {"after the wrap, beside those at the top left", QPoint(100, 400), {QPoint(100, 400), QPoint(0, 25)},
         QPoint(20, 45)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowPlacement::Cascade(screens, QRect(c.asked, size), c.taken), c.expected);
    }
    // A screen full of them: the window opens where it was asked to.
    QVector<QPoint> full;
    // Fills both diagonals, the one from the asked place and the one from the top left. The second
    // has 19 places that fit, as 25 + 20 * 18 + 500 = 885, so 20 points leave none free.
    for (int i = 0; i < 20; ++i) {
        full.append(QPoint(100 + 20 * i, 380 + 20 * i));
        full.append(QPoint(20 * i, 25 + 20 * i));
    }
    EXPECT_EQ(WindowPlacement::Cascade(screens, QRect(QPoint(100, 380), size), full), QPoint(100, 380));
}

TEST(WindowPlacement, SixtyWindowsOpenedOneAfterAnotherAllStayOnTheScreen)
{
    struct Case {
        const char* name;
        QVector<Screen> screens;
        QSize size;
        QPoint stored;
    } cases[] = {
        {"a wide screen", kOne.screens, QSize(600, 560), QPoint(100, 100)},
        {"a small screen", {screen(QRect(0, 0, 1024, 600), 32)}, QSize(593, 472), QPoint(20, 60)},
        {"kept near the bottom right", kOne.screens, QSize(600, 500), QPoint(830, 390)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect area = c.screens.first().available;
        QVector<QPoint> taken;
        // Sixty is more than the places each case offers, so the run also covers the fallback to
        // the asked place. On the small screen 4 steps fit from (20, 60) and 5 from the top left.
        for (int i = 0; i < 60; ++i) {
            SCOPED_TRACE(i + 1);
            const QPoint onScreen = WindowPlacement::WinCheck(c.screens, QRect(c.stored, c.size));
            const QPoint place = WindowPlacement::Cascade(c.screens, QRect(onScreen, c.size), taken);
            EXPECT_TRUE(area.contains(QRect(place, c.size))) << place.x() << "," << place.y();
            taken.append(place);
        }
    }
}
