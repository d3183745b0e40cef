#include "UiTestSupport.h"
#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "support/TempFolders.h"
#include "ui/AboutWin.h"
#include "ui/HCMenu.h"
#include "ui/LogWindow.h"
#include "ui/ProgressThread.h"
#include "ui/ProgressWin.h"
#include "ui/SelfsizingStaticText.h"
#include "ui/SplashWin.h"
#include "ui/WindowPlacement.h"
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
        if (c.key)
            QTest::keyClick(&splash, static_cast<Qt::Key>(c.key));
        else
            QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(50, 50));
        EXPECT_EQ(splash.isVisible(), !c.closes);
        splash.done(0);
    }
}

TEST(SplashWin, TimerClosesItAndVersionIsShown)
{
    SplashWin::SetDurationForTesting(10);
    SplashWin splash;
    QSignalSpy finished(&splash, &QDialog::finished);
    splash.Setup();
    splash.open();
    EXPECT_EQ(splash.VersTxt()->text(), Globals::VersionString());
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("Quillmark Manager"));
    ASSERT_TRUE(finished.wait(3000));
    EXPECT_FALSE(splash.isVisible());
    SplashWin::SetDurationForTesting(0);
}

TEST(AboutWin, ShowsTitleAndVersion)
{
    AboutWin* about = AboutWin::ShowNew();
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About Quillmark Manager"));
    EXPECT_EQ(about->VersTxt()->text(), Globals::VersionString());
    about->close();
}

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

TEST(ProgressThread, RunShowsTheLastStoredValuesAndEmptyMessageCloses)
{
    ProgressThread thread;
    thread.ShowProgress(QStringLiteral("first"), 1, 10);
    thread.ShowProgress(QStringLiteral("second"), 2, 10);
    thread.Run();
    EXPECT_EQ(thread.GetState(), ProgressThread::Running);
    QCoreApplication::processEvents();
    EXPECT_EQ(thread.GetState(), ProgressThread::NotRunning);
    ASSERT_NE(thread.Window(), nullptr);
    EXPECT_TRUE(thread.Window()->isVisible());
    EXPECT_EQ(thread.Window()->st()->text(), QStringLiteral("second"));
    EXPECT_EQ(thread.Window()->prog()->value(), 2);

    thread.ShowProgress(QString(), 0, 0);
    EXPECT_EQ(thread.Window(), nullptr);
    thread.ShowProgress(QString(), 0, 0);
    thread.ShowProgress(QStringLiteral("again"), -1, -1);
    thread.Run();
    QCoreApplication::processEvents();
    ASSERT_NE(thread.Window(), nullptr);
    EXPECT_EQ(thread.Window()->prog()->maximum(), 0);
}

TEST(WindowPlacement, BringsWindowsBackOnScreen)
{
    const QVector<WindowPlacement::Screen> one = {{QRect(0, 0, 1440, 900), QRect(0, 25, 1440, 875)}};
    struct Case {
        const char* name;
        QRect window;
        QPoint expected;
    } cases[] = {
        {"off left", QRect(-500, 100, 400, 300), QPoint(0, 100)},
        {"right edge too far", QRect(1431, 100, 400, 300), QPoint(0, 100)},
        {"right edge kept", QRect(1430, 100, 400, 300), QPoint(1430, 100)},
        {"above the top", QRect(100, -50, 400, 300), QPoint(100, 60)},
        {"taller than the screens", QRect(100, 10, 400, 1000), QPoint(100, 60)},
        {"on screen", QRect(100, 100, 400, 300), QPoint(100, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowPlacement::WinCheck(one, c.window), c.expected);
    }
    const QVector<WindowPlacement::Screen> two = {{QRect(0, 0, 1440, 900), QRect(0, 0, 1440, 900)},
                                                  {QRect(1440, 0, 1024, 768), QRect(1440, 0, 1024, 768)}};
    EXPECT_EQ(WindowPlacement::GetMyScreen(two, QRect(0, 10, 100, 100)), 0);
    EXPECT_EQ(WindowPlacement::GetMyScreen(two, QRect(1500, 10, 100, 100)), 1);
    EXPECT_EQ(WindowPlacement::GetMyScreen(two, QRect(-10, 10, 100, 100)), 1);
    const WindowPlacement::ScreenRect r = WindowPlacement::BuildScreenRect(two);
    EXPECT_EQ(r.Width, 2464);
    EXPECT_EQ(r.Height, 1668);
}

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
    EXPECT_EQ(HCMenu::Resolve(subMenu->actions()[1]), sub.get());
    EXPECT_EQ(sub->SelectedItem, 1);
    EXPECT_EQ(HCMenu::Resolve(nullptr), nullptr);
}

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

TEST(LogWindow, AddsLinesAndClosesOnFileClose)
{
    TempFolders folders;
    LogWindow* log = LogWindow::Shared();
    log->AddLine(QStringLiteral("a"));
    log->AddLine(QStringLiteral("b"));
    EXPECT_EQ(log->logFld()->toPlainText(), QStringLiteral("a\nb\n"));
    log->DisplayWithTitle(QStringLiteral("Data Import Log"));
    EXPECT_TRUE(log->isVisible());
    EXPECT_TRUE(log->MenuHandler(QStringLiteral("FileClose")));
    EXPECT_FALSE(log->isVisible());
    EXPECT_NE(LogWindow::Shared(), nullptr);
    LogWindow::Shared()->close();
}
