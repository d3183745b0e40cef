// The preferences window's frame driven headless over test pages: opening,
// switching pages and their help, filling again, refusing to close, and
// when the preferences file is written.
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "app/App.h"
#include "core/Globals.h"
#include "core/Locations.h"
#include "core/Prefs.h"
#include "preferences/PrefsPage.h"
#include "preferences/PrefsPageFactory.h"
#include "preferences/PrefsWin.h"
#include "preferences/PrefsWinState.h"
#include "ui/AppMenuBar.h"
#include "ui/ShowHelpBtn.h"
#include "ui/OKCancelCC.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDomDocument>
#include <QFile>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include <set>

namespace {

// What the test pages were asked, in order ("fill 9", "leave 14" ...).
QStringList& pageLog()
{
    // The static list outlives a single test, so SetUp empties it. It is handed out by reference,
    // which lets a test clear it halfway and look only at what a later step asked of the pages.
    static QStringList log;
    return log;
}

// A page that records what the window asks of it; page 14 keeps a setting
// until it is left, and any page may refuse to close.
class RecordingPage : public PrefsPage {
public:
    RecordingPage(int number, QWidget* parent) : PrefsPage(number, PrefsPageTitle(number), parent) {}

    void Fill() override { pageLog() << QStringLiteral("fill %1").arg(Number()); }
    void Leaving() override
    {
        pageLog() << QStringLiteral("leave %1").arg(Number());
        // The setting is written nowhere but here, so finding its text in the preferences file
        // proves that the page was left before the file was written.
        if (Number() == 14)
            Prefs::StringPrefs(Prefs::kTax1Name) = QStringLiteral("kept until left");
    }
    bool MayClose() override { return !refuse; }

    bool refuse = false;
};

// The window under test is the real one; only its pages are replaced, through the page maker set
// in SetUp. Tests reach the window through open() and its pages through page().
class PrefsWinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prefs::ResetArrays();
        pageLog().clear();
        // Three topics, each an ID, a tab and a title ended by a carriage return. The tests look
        // for these IDs on pages 1, 6 and 20 and for an empty one on page 2. The file is written
        // before InitHelpIDs is called.
        TempFolders::WriteAll(resources.path() + QStringLiteral("/help/QMM Help contents.txt"),
                              "prefs-export\tExporting lists\rprefs-taxes\tTaxes\rprefs-admin\tAdmin tools\r");
        Locations::SetResourcesFolderForTesting(resources.path());
        app = std::make_unique<App>();
        app->InitHelpIDs();
        // The maker must be in place before the first ShowPrefs. It captures this fixture, so
        // TearDown has to take it out again before the fixture is gone.
        PrefsWin::SetPageMakerForTesting([this](int number, QWidget* parent) {
            ++pagesBuilt;
            return std::make_unique<RecordingPage>(number, parent);
        });
    }
    void TearDown() override
    {
        // A test may end with the window still open, also after a failed assertion. Refusals are
        // lifted first, since a page that still refuses would keep the window open into the next
        // test.
        if (PrefsWin* window = PrefsWin::Existing()) {
            for (int number = 1; number <= 20; ++number)
                page(number)->refuse = false;
            window->close();
        }
        // No event loop runs here to carry out deferred deletions, so they are delivered by hand,
        // while the App and the resources folder are still in place.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PrefsWin::SetPageMakerForTesting({});
        app.reset();
        Locations::SetResourcesFolderForTesting({});
    }

    static RecordingPage* page(int number)
    {
        // Needs an open window, and the cast holds only while the test's page maker builds the
        // pages.
        return static_cast<RecordingPage*>(PrefsWin::Existing()->Page(number));
    }
    static PrefsWin* open()
    {
        PrefsWin::ShowPrefs();
        return PrefsWin::Existing();
    }
    // Chooses a row of the list with the mouse.
    static void choose(PrefsWin* window, int row)
    {
        // The row is scrolled into view first, or its rectangle could lie outside the visible part
        // and the click would miss. The rectangle is in viewport coordinates, so the viewport gets
        // the click, not the list.
        QListWidget* list = window->list();
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    [[nodiscard]] QString prefsFile() const { return folders.PreferencesFile(Prefs::kPrefsFileName()); }
    // Lets the window see a change of the front window through.
    static void settle() { QTest::qWait(20); }

    TempFolders folders;
    QTemporaryDir resources;
    ScriptedPrompter::Scope prompter;
    std::unique_ptr<App> app;
    // Counts calls of the page maker over the whole test, not for one window: 20 after the first
    // window, 40 once a second one is built.
    int pagesBuilt = 0;
};

TEST(PrefsWinStateTest, AnUnkeptCoordinateOpensTenPastTheMainWindow)
{
    // A zero means that the coordinate was not kept, and each coordinate is judged alone. With the
    // main window at (200, 150), a kept (0, 50) gives 200 + 10 = 210 across and leaves 50 down.
    const struct {
        int left, top;
        int keptLeft, keptTop;
    } cases[] = {
        {0, 0, 210, 160},
        {0, 50, 210, 50},
        {70, 0, 70, 160},
        {70, 50, 70, 50},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrefsWinState::OpeningPlace(c.left, c.top, QPoint(200, 150)), QPoint(c.keptLeft, c.keptTop))
            << c.left << "," << c.top;
    }
}

TEST_F(PrefsWinTest, OpensOnTheFirstPageAndEachRowShowsItsPageAndHelp)
{
    Prefs::ShortPrefs(Prefs::kMainWindowLeft) = 200;
    Prefs::ShortPrefs(Prefs::kMainWindowTop) = 150;
    PrefsWin* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Preferences"));
    // Opening keeps nothing: the place is kept when the window closes.
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(210, 160));
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kPrefsWinLeft), 0);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kPrefsWinTop), 0);
    ASSERT_EQ(window->list()->count(), 20);
    for (int row = 0; row < 20; ++row)
        EXPECT_EQ(window->list()->item(row)->text(), PrefsPageTitle(row + 1));
    EXPECT_EQ(window->list()->item(18)->text(), QString::fromUtf8("\u201CLegal\u201D mode"));
    EXPECT_EQ(window->list()->currentRow(), 0);
    EXPECT_EQ(window->pp()->currentWidget(), window->Page(1));
    EXPECT_EQ(window->HelpButton1()->HelpID, QStringLiteral("prefs-export"));
    EXPECT_FALSE(window->findChild<OKCancelCC*>(QStringLiteral("btns"))->isVisible());
    // A fixed size: nothing to drag.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());

    // The order matters. Row 1 has no help and follows row 19, which has, so an ID left over from
    // the page before would show. Row 0 comes last because it is current at opening and clicking
    // it at once would change nothing.
    const struct {
        int row;
        const char* help;
    } rows[] = {{5, "prefs-taxes"}, {19, "prefs-admin"}, {1, ""}, {0, "prefs-export"}};
    for (const auto& r : rows) {
        choose(window, r.row);
        EXPECT_EQ(window->CurrentPage(), r.row + 1);
        EXPECT_EQ(window->pp()->currentWidget(), window->Page(r.row + 1));
        EXPECT_EQ(window->HelpButton1()->HelpID, QString::fromUtf8(r.help)) << r.row;
    }

    // No row chosen: the page and its help stay.
    choose(window, 5);
    // A current row of -1 means none. Page 6 is the one of row 5, as rows count from 0 and pages
    // from 1.
    window->list()->setCurrentRow(-1);
    EXPECT_EQ(window->CurrentPage(), 6);
    EXPECT_EQ(window->HelpButton1()->HelpID, QStringLiteral("prefs-taxes"));
}

TEST_F(PrefsWinTest, EachUseFillsEveryPageInOrderWithoutBuildingAgainAndKeepsThePage)
{
    PrefsWin* window = open();
    window->ShowPage(7);
    // Get must hand back the open window without filling it; only open() and the ShowPrefs below
    // account for the two rounds of fills in the log.
    EXPECT_EQ(PrefsWin::Get(), window);
    PrefsWin::ShowPrefs();
    EXPECT_EQ(PrefsWin::Existing(), window);
    EXPECT_EQ(pagesBuilt, 20);
    EXPECT_EQ(window->CurrentPage(), 7);

    QStringList once;
    // Filling follows a fixed order that is not the order of the page numbers; each of the 20
    // pages comes once.
    for (int number : {1, 9, 6, 10, 8, 14, 15, 4, 3, 13, 12, 17, 16, 2, 5, 7, 11, 18, 19, 20})
        once << QStringLiteral("fill %1").arg(number);
    // The whole log is compared, so an extra fill from ShowPage, or a page being left by a mere
    // switch, would fail here as well.
    EXPECT_EQ(pageLog(), once + once);

    // Closed and chosen again: a new window, on the first page again.
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PrefsWin::Existing(), nullptr);
    EXPECT_EQ(open()->CurrentPage(), 1);
    EXPECT_EQ(pagesBuilt, 40);
}

TEST_F(PrefsWinTest, APageThatRefusesKeepsTheWindowOpenOnItAndStopsQuitting)
{
    PrefsWin* window = open();
    page(20)->refuse = true;
    pageLog().clear();

    // The window opened on page 1, so standing on page 20 afterwards shows that the refusal
    // brought its page to the front.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->CurrentPage(), 20);

    // Moves away from the refusing page first, so that being back on page 20 below can only come
    // from the attempt to quit.
    window->ShowPage(3);
    App::QuitApplication();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(Globals::ApplicationQuitting());
    EXPECT_EQ(window->CurrentPage(), 20);
    // Refused, nothing was left or written.
    EXPECT_FALSE(pageLog().contains(QStringLiteral("leave 20")));
    EXPECT_FALSE(QFile::exists(prefsFile()));

    page(20)->refuse = false;
    EXPECT_TRUE(window->close());
    // No deferred deletions are delivered in between: once the close is accepted, the window no
    // longer counts as the existing one.
    EXPECT_EQ(PrefsWin::Existing(), nullptr);
}

TEST_F(PrefsWinTest, ClosingLeavesEveryPageThenWritesAFileThatReadsBack)
{
    // File > Close (Ctrl+W) and Escape put the window away alike.
    const struct {
        const char* way;
        std::function<void(PrefsWin*)> close;
    } ways[] = {
        {"Ctrl+W", [](PrefsWin* window) { ASSERT_TRUE(AppMenuBar::Dispatch(QStringLiteral("FileClose"), nullptr, window)); }},
        {"Escape",
         [](PrefsWin* window) {
             // The key goes to the list, not to the window, so Escape has to work from a focused
             // child.
             window->list()->setFocus();
             QTest::keyClick(window->list(), Qt::Key_Escape);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        // Removed for each way, so that a file found later was written by this very closing.
        QFile::remove(prefsFile());
        PrefsWin* window = open();
        // Read while the window is open, since it is gone by the time the stored place is
        // compared.
        const QPoint place = window->frameGeometry().topLeft();
        pageLog().clear();
        way.close(window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(PrefsWin::Existing(), nullptr);
        EXPECT_EQ(pageLog().filter(QStringLiteral("leave")).size(), 20);

        QFile file(prefsFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QDomDocument doc;
        ASSERT_TRUE(doc.setContent(&file));
        // Empties the settings in memory, so the values checked below can only come from the file.
        Prefs::ResetArrays();
        for (QDomElement group = doc.documentElement().firstChildElement(); !group.isNull();
             group = group.nextSiblingElement())
            Prefs::NodesToPrefs(group);
        EXPECT_EQ(Prefs::StringPrefs(Prefs::kTax1Name), QStringLiteral("kept until left"));
        EXPECT_EQ(QPoint(Prefs::ShortPrefs(Prefs::kPrefsWinLeft), Prefs::ShortPrefs(Prefs::kPrefsWinTop)), place);
        EXPECT_TRUE(QFile::exists(folders.DataFile(Prefs::kDefaultConfigFileName())));
    }
}

TEST_F(PrefsWinTest, LeavingForAnotherWindowWritesTheFileButItsOwnDialogsAndAlertsDoNot)
{
    PrefsWin* window = open();
    QWidget other;
    other.setWindowTitle(QStringLiteral("Another window"));
    // A child of the window, drawn by Qt itself and not by the platform, so the test can show and
    // activate it like any other widget.
    QColorDialog colours(window);
    colours.setOption(QColorDialog::DontUseNativeDialog);
    // Unlike the colour dialog it has no parent; it is its modality that marks it as an alert over
    // the whole program.
    QMessageBox alert;
    alert.setText(QStringLiteral("An alert"));
    alert.setWindowModality(Qt::ApplicationModal);

    // Each row leaves the window, says how to come back and whether the file is expected. Setting
    // no active window at all stands for a switch to another program.
    const struct {
        const char* what;
        std::function<void()> leave;
        std::function<void()> back;
        bool written;
    } cases[] = {
        {"another window", [&] { other.show(); other.activateWindow(); }, [&] { other.hide(); }, true},
        {"another program", [] { QApplication::setActiveWindow(nullptr); }, [] {}, true},
        {"a colour dialog", [&] { colours.show(); colours.activateWindow(); }, [&] { colours.hide(); }, false},
        {"an alert", [&] { alert.show(); alert.activateWindow(); }, [&] { alert.hide(); }, false},
    };
    for (const auto& c : cases) {
        // The window must be active before each row, or there would be no leaving to notice. Only
        // after settling is the file removed, so that late events of the row before cannot write
        // it again.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << c.what;
        settle();
        QFile::remove(prefsFile());
        pageLog().clear();
        c.leave();
        settle();
        EXPECT_FALSE(window->isActiveWindow()) << c.what;
        EXPECT_EQ(QFile::exists(prefsFile()), c.written) << c.what;
        // Leaving the pages and writing go together: page 14 hands over its setting exactly when
        // the file is written.
        EXPECT_EQ(pageLog().contains(QStringLiteral("leave 14")), c.written) << c.what;
        c.back();
        settle();
    }
    // The window's place reaches the file only when it closes.
    EXPECT_EQ(PrefsWin::Existing(), window);
}

TEST_F(PrefsWinTest, TheMenuBarIsSharedOpensTheWindowFromAnyWindowAndNoShortcutIsGivenTwice)
{
    AppWindows windows;
    windows.showPrefs = &PrefsWin::ShowPrefs;
    app->SetWindows(windows);
    // A plain widget that is not the preferences window, so the command has to reach ShowPrefs
    // through the windows given to the App.
    QWidget elsewhere;
    AppMenuBar::Dispatch(QStringLiteral("EditPreferences"), nullptr, &elsewhere);
    PrefsWin* window = PrefsWin::Existing();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());

    auto* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->findChildren<QMenu*>().size() >= 6);
    std::set<QString> shortcuts;
    QStringList owners;
    // Goes through the items directly in each top menu. Inserting a shortcut already in the set
    // yields false, which reports the second item that uses it.
    for (QAction* menu : bar->actions()) {
        for (QAction* item : menu->menu()->actions()) {
            const QString keys = item->shortcut().toString();
            if (keys.isEmpty())
                continue;
            EXPECT_TRUE(shortcuts.insert(keys).second) << keys.toStdString() << " given twice";
            if (keys == QLatin1String("Ctrl+Shift+L"))
                owners << item->objectName();
        }
    }
    EXPECT_EQ(owners, QStringList{QStringLiteral("TasksViewEditLists")});
    // Compares pointers: the window's bar must hold the very action that AppMenuBar hands out, not
    // a copy with the same text.
    EXPECT_EQ(window->findChild<QMenuBar*>()->actions().first()->menu()->actions().at(2),
              AppMenuBar::Item(QStringLiteral("FileClose")));
}

} // namespace
