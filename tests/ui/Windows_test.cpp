/*
 * Tests the small windows and helpers of the user interface: splash and about windows, a label
 * that fits its text, progress display, context menus and a help panel. Each test builds its own
 * object, drives it through its public calls or simulated input, and reads the result from the Qt
 * widgets inside. The splash duration is shared by all splash windows, so the test that changes it
 * also sets it back.
 */
#include "UiTestSupport.h"
#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "ui/AboutWin.h"
#include "ui/HCMenu.h"
#include "ui/ProgressThread.h"
#include "ui/ProgressWin.h"
#include "ui/SelfsizingStaticText.h"
#include "ui/SplashWin.h"
#include "ui/infoCanvas.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(SplashWin, ClosesOnReturnEnterClickOrTimerOnly)
{
    struct Case {
        const char* name;
        int key; // 0: mouse click
        bool closes;
    } cases[] = {
        {"Return", Qt::Key_Return, true}, {"Enter", Qt::Key_Enter, true}, {"click", 0, true},
        {"Escape", Qt::Key_Escape, false}, {"space", Qt::Key_Space, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SplashWin splash;
        splash.open();
        // Key 0 stands for no key, so that row clicks the mouse instead.
        if (c.key)
            QTest::keyClick(&splash, static_cast<Qt::Key>(c.key));
        else
            QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(50, 50));
        EXPECT_EQ(splash.isVisible(), !c.closes);
        // Ends the splash windows that ignored their key, so none is still open when the next row
        // starts.
        splash.done(0);
    }
}

TEST(SplashWin, TimerClosesItAndVersionIsShown)
{
    SplashWin::SetDurationForTesting(10);
    SplashWin splash;
    // The spy is connected before the window opens, so a finish that comes early is still
    // recorded.
    QSignalSpy finished(&splash, &QDialog::finished);
    splash.Setup();
    splash.open();
    EXPECT_EQ(splash.VersTxt()->text(), Globals::VersionString());
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("Quillmark Manager"));
    ASSERT_TRUE(finished.wait(3000));
    EXPECT_FALSE(splash.isVisible());
    // The duration is static and would otherwise stay at 10 for splash windows opened by later
    // tests.
    SplashWin::SetDurationForTesting(0);
}

TEST(AboutWin, ShowsTitleAndVersion)
{
    AboutWin* about = AboutWin::ShowNew();
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About Quillmark Manager"));
    EXPECT_EQ(about->VersTxt()->text(), Globals::VersionString());
    about->close();
}

// The label has to remember the width of 200 it was laid out with, not its current one: after
// "Hrs" has narrowed it, a longer text must be able to widen it again. A text too long for 200 is
// held there, and the height never changes.
TEST(SelfsizingStaticText, NarrowsAndWidensAgainUpToItsLaidOutWidth)
{
    SelfsizingStaticText label;
    label.resize(200, 20);
    label.SetText(QStringLiteral("Hrs"));
    const int narrow = label.width();
    EXPECT_LT(narrow, 200);
    label.SetText(QStringLiteral("Hours worked"));
    EXPECT_GT(label.width(), narrow);
    EXPECT_LE(label.width(), 200);
    label.SetText(QString(200, QLatin1Char('W')));
    EXPECT_EQ(label.width(), 200);
    EXPECT_EQ(label.height(), 20);
}

TEST(ProgressWin, BarDeterminateOrIndeterminate)
{
    // A QProgressBar with minimum and maximum both 0 shows a busy bar. An unknown value (-1) or a
    // maximum that is not above 0 must end there. One window serves all rows, so the switch from a
    // measured bar to a busy one is covered too.
    struct Case {
        int value;
        int maximum;
        int expectedMax;
    } cases[] = {{5, 10, 10}, {-1, 10, 0}, {5, -1, 0}, {0, 0, 0}};
    ProgressWin window;
    for (const Case& c : cases) {
        window.ShowProgress(QStringLiteral("Working"), c.value, c.maximum);
        EXPECT_EQ(window.prog()->maximum(), c.expectedMax);
        if (c.expectedMax > 0) {
            EXPECT_EQ(window.prog()->value(), c.value);
        }
    }
    EXPECT_EQ(window.st()->text(), QStringLiteral("Working"));
    window.ShowProgress(QStringLiteral("Half way"), 5, 10);
}

// ShowProgress with a message only stores the values; the window appears in Run, which shows the
// last ones stored and is finished when it returns. An empty message works at once, without Run,
// and may be repeated when no window is up.
TEST(ProgressThread, RunShowsTheNewestValuesAtOnceAndEmptyMessageTakesTheWindowDown)
{
    ProgressThread thread;
    thread.ShowProgress(QStringLiteral("first"), 1, 10);
    thread.ShowProgress(QStringLiteral("second"), 2, 10);
    EXPECT_EQ(thread.Window(), nullptr);
    thread.Run();
    EXPECT_EQ(thread.GetState(), ProgressThread::NotRunning);
    ASSERT_NE(thread.Window(), nullptr);
    EXPECT_TRUE(thread.Window()->isVisible());
    EXPECT_EQ(thread.Window()->st()->text(), QStringLiteral("second"));
    EXPECT_EQ(thread.Window()->prog()->value(), 2);

    thread.ShowProgress(QString(), 0, 0);
    EXPECT_EQ(thread.Window(), nullptr);
    thread.ShowProgress(QString(), 0, 0);
    thread.Run();
    EXPECT_EQ(thread.Window(), nullptr);
    thread.ShowProgress(QStringLiteral("again"), -1, -1);
    thread.Run();
    ASSERT_NE(thread.Window(), nullptr);
    EXPECT_EQ(thread.Window()->st()->text(), QStringLiteral("again"));
    EXPECT_EQ(thread.Window()->prog()->maximum(), 0);
}

// Resolve turns a chosen action back into the menu that owns the item and notes the item's index
// in that menu's SelectedItem. The index counts Items, not actions: the hidden item takes index 0
// but gets no action, so actions[0] is item 1. A disabled item or a null action resolves to null.
TEST(HCMenu, ChoicesResolveToTheirMenuAndItem)
{
    HCMenu root;
    auto sub = std::make_shared<HCMenu>(QStringLiteral("sub"));
    Globals::AppendCMMItem(QStringLiteral("Left"), *sub, false, true, false);
    Globals::AppendCMMItem(QStringLiteral("Right"), *sub, true, true, false);
    root.Items.push_back(std::make_shared<ConItem>(QStringLiteral("hidden")));
    root.Items.back()->Visible = false;
    Globals::AppendCMMItem(QStringLiteral("Show Tool Palette"), root, false, true, false);
    Globals::AppendCMMItem(QStringLiteral("-"), root, false, true, false);
    Globals::AppendCMMItem(QStringLiteral("Disabled"), root, false, false, false);
    Globals::AppendCMMItem(QStringLiteral("Align"), root, false, true, true, sub);
    ASSERT_EQ(root.Items.size(), 5u);
    EXPECT_EQ(root.Items[1]->Font, QStringLiteral("SmallSystem"));
    EXPECT_EQ(root.Items[1]->Mark, QString(QChar(18)));

    std::unique_ptr<QMenu> menu = root.BuildMenu();
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(HCMenu::Resolve(actions[0]), &root);
    EXPECT_EQ(root.SelectedItem, 1);
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(HCMenu::Resolve(actions[2]), nullptr);
    QMenu* subMenu = actions[3]->menu();
    ASSERT_NE(subMenu, nullptr);
    EXPECT_TRUE(subMenu->actions()[1]->isChecked());
    // A choice in the submenu is noted on the submenu itself, not on the root.
    EXPECT_EQ(HCMenu::Resolve(subMenu->actions()[1]), sub.get());
    EXPECT_EQ(sub->SelectedItem, 1);
    EXPECT_EQ(HCMenu::Resolve(nullptr), nullptr);
}

// At a width of 120 the long heading needs more lines than "Export", so the text below must start
// lower. The baseline is read after each Update, since it depends on the heading last set.
TEST(infoCanvas, HeadingPushesTheTextDown)
{
    infoCanvas panel;
    panel.resize(120, 200);
    panel.Update(QString(), QString());
    const int blank = panel.TextBaseline();
    panel.Update(QStringLiteral("Export"), QStringLiteral("Writes the entries."));
    const int oneLine = panel.TextBaseline();
    panel.Update(QStringLiteral("Export the checked entries to a file"), QStringLiteral("Writes the entries."));
    EXPECT_GT(oneLine, blank);
    EXPECT_GT(panel.TextBaseline(), oneLine);
    EXPECT_EQ(panel.getHeading(), QStringLiteral("Export the checked entries to a file"));
    panel.show();
    UiTest::Picture(panel, QStringLiteral("infoCanvas"));
}
