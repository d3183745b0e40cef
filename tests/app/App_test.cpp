/*
 * Drives start-up, the main window, the menus and quitting through App and AppMenuBar::Dispatch,
 * then reads the static state they leave in Prefs, MainWindow::Existing and the menu items. This
 * fixture writes no preferences file, so a Startup here is a first run that asks for an
 * administrator name; tests queue the answer with AnswerText beforehand. Prompts, mail links and
 * file reveals are caught by the scripted prompter, UrlCatcher and a replaced revealer. UrlCatcher
 * declares Q_OBJECT in a .cpp file, which is why App_test.moc is included at the end.
 */
#include "app/App.h"
#include "app/MainWindow.h"
#include "core/AppConstants.h"
#include "ui/AboutWin.h"
#include "ui/SplashWin.h"
#include "ui/AppMenuBar.h"
#include "core/Prefs.h"
#include "core/SupportFolders.h"
#include "platform/FileReveal.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "ui/UiTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

namespace {

// Receives the mail link instead of a mail program.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Qt calls this slot by the name given to setUrlHandler, so renaming it would still compile
    // but the links would no longer arrive.
    void open(const QUrl& url) { urls.append(url); }
};

// One test's start-up world: private folders, scripted prompts, fresh
// preference arrays, no splash; the main window is closed at the end.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prefs::ResetArrays();
        app = std::make_unique<App>();
        app->SetSplashEnabled(false);
    }
    void TearDown() override
    {
        if (QPointer<MainWindow> main = MainWindow::Existing()) {
            // The close leaves a deferred delete in the queue; without an event loop it has to be
            // sent by hand so that Existing is empty for the next test.
            main->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        app.reset();
        // The revealer is static and may hold a lambda that refers to a finished test's locals, so
        // it has to be dropped here.
        FileReveal::SetRevealerForTesting({});
    }

    // Moves a folder's modification time so a change is seen without waiting.
    static void touchFolder(const QString& folder, int secondsAhead)
    {
        struct utimbuf times;
        // utime works in whole seconds, so a real change within the second of the last build could
        // go unnoticed; shifting by 5 makes the folder's time differ.
        times.actime = times.modtime = time(nullptr) + secondsAhead;
        ASSERT_EQ(utime(QFile::encodeName(folder).constData(), &times), 0);
    }

    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    std::unique_ptr<App> app;
};

} // namespace

TEST_F(AppTest, FirstRunWritesPreferencesAndOpensTheMainWindow)
{
    prompter->AnswerText(QStringLiteral("Pat"));
    ASSERT_TRUE(app->Startup());

    EXPECT_TRUE(QFile::exists(Prefs::GetPrefsFile()));
    EXPECT_TRUE(Prefs::GetPrefsFile().startsWith(folders.PreferencesFolder()));
    QPointer<MainWindow> main = MainWindow::Existing();
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->objectName(), QStringLiteral("main"));
    EXPECT_TRUE(main->inherits("MainWindow"));
    // Slot 96 is where the main window puts the administrator's name.
    EXPECT_EQ(Prefs::StringPrefs(96), QStringLiteral("Pat"));
    EXPECT_TRUE(prompter->Messages().contains(MainWindow::AdministratorQuestion()));
    // The question says what the name is for.
    EXPECT_TRUE(MainWindow::AdministratorQuestion().startsWith(QStringLiteral("Please enter an administrator name.")));
    EXPECT_TRUE(MainWindow::AdministratorQuestion().contains(QStringLiteral("author of the reports saved as PDF files")));
    EXPECT_EQ(AppMenuBar::Item(QStringLiteral("HelpAbout"))->text(), QStringLiteral("&About Quillmark Manager"));
    EXPECT_EQ(MainWindow::Main(), main.data()) << "the getter returns the open window";
}

TEST_F(AppTest, UnreadablePreferencesAlertAndEndStartUp)
{
    app->SetPrefsReader([] { return false; });
    EXPECT_FALSE(app->Startup());
    // The whole list is compared, so a second prompt, such as the administrator question, would
    // fail this too.
    EXPECT_EQ(prompter->Messages(),
              QStringList{QStringLiteral("There was a problem reading preferences. Quillmark Manager is quitting now.")});
    EXPECT_EQ(prompter->Beeps(), 0);
    EXPECT_EQ(MainWindow::Existing(), nullptr);
}

TEST_F(AppTest, MainWindowShowsTheSixMenus)
{
    prompter->AnswerText(QStringLiteral("Pat"));
    ASSERT_TRUE(app->Startup());
    QMenuBar* bar = MainWindow::Existing()->menuBar();
    QStringList titles;
    for (QAction* menu : bar->actions())
        titles.append(menu->text());
    EXPECT_EQ(titles, (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&Tasks"), QStringLiteral("&Data"), QStringLiteral("&View"), QStringLiteral("&Help")}));
}

TEST_F(AppTest, MainWindowAsksForTheAdministratorOnlyWhenThereIsNone)
{
    struct Case {
        QString stored;
        QString answer;
        QString expected;
        bool asked;
    };
    // An empty stored name is what triggers the question. An empty answer is stored as NA, which
    // is no longer empty, so by the third case's rule a later opening would not ask again.
    const Case cases[] = {
        {QStringLiteral(""), QStringLiteral("Robin"), QStringLiteral("Robin"), true},
        {QStringLiteral(""), QStringLiteral(""), QStringLiteral("NA"), true},
        {QStringLiteral("Kim"), QStringLiteral("ignored"), QStringLiteral("Kim"), false},
    };
    for (const Case& c : cases) {
        // Each case gets a prompter of its own: the third never uses its answer, and messages from
        // an earlier case would upset the check for the question.
        ScriptedPrompter::Scope local;
        Prefs::StringPrefs(96) = c.stored;
        local->AnswerText(c.answer);
        MainWindow window;
        window.Event_Open();
        EXPECT_EQ(Prefs::StringPrefs(96), c.expected);
        EXPECT_EQ(local->Messages().contains(MainWindow::AdministratorQuestion()), c.asked);
        if (c.asked) {
            // Calling back() on an empty log is undefined, so the look is limited to cases that
            // asked.
            EXPECT_EQ(local->Log().back().request.parent, nullptr) << "the modal form, no sheet";
        }
    }
}

TEST_F(AppTest, MainWindowHoldsWithALargeFont)
{
    MainWindow window;
    window.show();
    const QStringList problems = UiTest::Pictures(window, QStringLiteral("MainWindow"));
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    window.hide();
}

TEST_F(AppTest, MainWindowOpensWhereItWasLeft)
{
    Prefs::StringPrefs(96) = QStringLiteral("Kim");
    struct Case {
        int left, top;
        QPoint expected;
    };
    const Case cases[] = {
        {0, 0, {100, 100}},
        {0, 300, {100, 100}},      // only the left edge tells a first run
        {150, 120, {150, 120}},
        {-5000, -5000, {100, 100}}, // a place on no screen
    };
    for (const Case& c : cases) {
        // Slots 11 and 12 hold left and top, the same two the closing window fills in the next
        // test.
        Prefs::ShortPrefs(11) = c.left;
        Prefs::ShortPrefs(12) = c.top;
        MainWindow window;
        window.Event_Open();
        EXPECT_EQ(window.pos(), c.expected);
    }
}

TEST_F(AppTest, ClosingTheMainWindowKeepsItsPlaceInThePreferencesFile)
{
    prompter->AnswerText(QStringLiteral("Pat"));
    ASSERT_TRUE(app->Startup());
    QPointer<MainWindow> main = MainWindow::Existing();
    main->move(QPoint(140, 130));
    EXPECT_TRUE(main->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The QPointer reads null only once the object is destroyed, not merely hidden.
    EXPECT_FALSE(main);

    // Emptying the arrays first means 140, 130 and Pat can only come from the file.
    Prefs::ResetArrays();
    ASSERT_TRUE(Prefs::ReadPrefs());
    EXPECT_EQ(Prefs::ShortPrefs(11), 140);
    EXPECT_EQ(Prefs::ShortPrefs(12), 130);
    EXPECT_EQ(Prefs::StringPrefs(96), QStringLiteral("Pat"));

    // The quit request made while no event loop ran must not end later loops.
    bool ran = false;
    QEventLoop loop;
    // The timer fires on the loop's first pass. A quit request still pending would end exec before
    // that and leave ran false.
    QTimer::singleShot(0, &loop, [&] {
        ran = true;
        loop.quit();
    });
    loop.exec();
    EXPECT_TRUE(ran);
}

TEST_F(AppTest, SupportItemsShowOnlyWithControlAndAltHeld)
{
    struct Case {
        Qt::KeyboardModifiers held;
        bool visible;
    };
    // Either key alone is not enough and Shift on top does no harm, so the check is for containing
    // Control and Alt, not for equality.
    const Case cases[] = {
        {Qt::NoModifier, false},
        {Qt::ControlModifier, false},
        {Qt::AltModifier, false},
        {Qt::ControlModifier | Qt::AltModifier, true},
        {Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, true},
    };
    for (const Case& c : cases) {
        app->Event_EnableMenuItems(AppMenuBar::Instance(), c.held);
        for (const char* name : {"TSSeparator", "HelpRevealPreferencesFile", "HelpRevealSupportFolder"})
            EXPECT_EQ(AppMenuBar::Item(QString::fromUtf8(name))->isVisible(), c.visible) << name;
    }
}

TEST_F(AppTest, ItemsWithoutAHandlerYetAreDisabled)
{
    prompter->AnswerText(QStringLiteral("Pat"));
    ASSERT_TRUE(app->Startup());
    // Startup ran without SetWindows, so the second group of items has no callbacks to reach.
    // AppOpen_test installs callbacks and sees five of these six items enabled.
    AppMenuBar::UpdateMenuItems(nullptr, MainWindow::Existing());
    for (const char* name : {"HelpAbout", "HelpEmailSupport", "FileQuit", "TasksExportData"})
        EXPECT_TRUE(AppMenuBar::Item(QString::fromUtf8(name))->isEnabled()) << name;
    for (const char* name : {"EditPreferences", "HelpCheckforlatestversion", "ViewData", "ViewListManager",
                             "ViewReports", "ViewCharts"})
        EXPECT_FALSE(AppMenuBar::Item(QString::fromUtf8(name))->isEnabled()) << name;
}

TEST_F(AppTest, QuickMenusListTheSettingsFiles)
{
    const QString reports = Globals::GetQuickReportsFolder();
    // An empty path would turn the file names below into paths at the root of the disk.
    ASSERT_FALSE(reports.isEmpty());
    app->UpdateQuickReportMenu();
    EXPECT_TRUE(AppMenuBar::SubmenuItems(QStringLiteral("ViewQuickReports")).isEmpty()) << "no files, no delete item";

    for (const char* name : {"b fees.xml", "A & B.XML", ".hidden.xml", "notes.txt"})
        TempFolders::WriteAll(reports + QStringLiteral("/") + QString::fromUtf8(name), "<x/>");
    QDir(reports).mkdir(QStringLiteral("folder.xml"));
    app->UpdateQuickReportMenu();
    // Of five entries two remain: the extension is matched in either case, while the dot file, the
    // text file and the folder are left out. The dash and the delete item come only when there are
    // files.
    EXPECT_EQ(AppMenuBar::SubmenuItems(QStringLiteral("ViewQuickReports")),
              (QStringList{QStringLiteral("A & B"), QStringLiteral("b fees"), QStringLiteral("-"), QStringLiteral("Delete Quick Report")}));

    // Quick invoices need an open invoice file (AppFiles_test opens one).
    const QString invoices = Globals::GetQuickInvoicesFolder();
    TempFolders::WriteAll(invoices + QStringLiteral("/Monthly.xml"), "<x/>");
    // Seeding an entry makes the empty result meaningful: the update has to clear the submenu,
    // even with Monthly.xml in the folder.
    AppMenuBar::SetSubmenuItems(QStringLiteral("ViewQuickInvoices"), {QStringLiteral("Left over")});
    app->UpdateQuickInvoiceMenu();
    EXPECT_TRUE(AppMenuBar::SubmenuItems(QStringLiteral("ViewQuickInvoices")).isEmpty());
}

TEST_F(AppTest, QuickMenuIsRebuiltOnlyWhenItsFolderChanged)
{
    const QString reports = Globals::GetQuickReportsFolder();
    QSignalSpy spy(&AppMenuBar::Instance(), &AppMenuBar::SubmenuChanged);
    // Counts the signals for this one submenu, as others may change in the same update, and clears
    // the spy so that each call covers only what came since the last.
    auto rebuilds = [&] {
        int count = 0;
        for (const QList<QVariant>& call : spy)
            count += call.at(0).toString() == QStringLiteral("ViewQuickReports");
        spy.clear();
        return count;
    };
    app->Event_EnableMenuItems(AppMenuBar::Instance(), Qt::NoModifier);
    EXPECT_EQ(rebuilds(), 1) << "first use builds it";
    app->Event_EnableMenuItems(AppMenuBar::Instance(), Qt::NoModifier);
    EXPECT_EQ(rebuilds(), 0);

    TempFolders::WriteAll(reports + QStringLiteral("/Weekly.xml"), "<x/>");
    // The touch has to follow the write, because adding a file sets the folder's time back to now.
    touchFolder(reports, 5);
    app->Event_EnableMenuItems(AppMenuBar::Instance(), Qt::NoModifier);
    EXPECT_EQ(rebuilds(), 1);
    EXPECT_EQ(AppMenuBar::SubmenuItems(QStringLiteral("ViewQuickReports")).value(0), QStringLiteral("Weekly"));
    app->Event_EnableMenuItems(AppMenuBar::Instance(), Qt::NoModifier);
    EXPECT_EQ(rebuilds(), 0);
    // The menu bar is one shared instance, so Weekly would otherwise stay for later tests.
    AppMenuBar::SetSubmenuItems(QStringLiteral("ViewQuickReports"), {});
}

TEST_F(AppTest, EmailSupportOpensAMailToSupportWithTheSubject)
{
    const QUrl url = App::FeedbackUrl();
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Quillmark Manager Feedback"));

    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
    EXPECT_TRUE(AppMenuBar::Dispatch(QStringLiteral("HelpEmailSupport"), nullptr, nullptr));
    // Removed before the ASSERT, which can leave the test early while the catcher is about to be
    // destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls.at(0), url);
}

TEST_F(AppTest, RevealShowsTheItemOrBeepsWhenItIsMissing)
{
    QStringList revealed;
    FileReveal::SetRevealerForTesting([&](const QString& path) {
        revealed.append(path);
        return true;
    });
    // No preferences file yet.
    QFile::remove(Prefs::GetPrefsFile());
    // Dispatch returns true even when there is nothing to reveal: it reports that the item was
    // handled, and the beep is the answer to the user.
    EXPECT_TRUE(AppMenuBar::Dispatch(QStringLiteral("HelpRevealPreferencesFile"), nullptr, nullptr));
    EXPECT_TRUE(revealed.isEmpty());
    EXPECT_EQ(prompter->Beeps(), 1);

    TempFolders::WriteAll(Prefs::GetPrefsFile(), "<x/>");
    app->RevealTSFolderItem(QStringLiteral("Reveal Preferences File"));
    app->RevealTSFolderItem(QStringLiteral("Reveal Support Folder"));
    EXPECT_EQ(revealed, (QStringList{Prefs::GetPrefsFile(), Globals::GetSupportFolder()}));
    // Beeps add up over the test, so 1 means that the two later reveals were silent.
    EXPECT_EQ(prompter->Beeps(), 1);
}

TEST_F(AppTest, CleanupRestoresTheArrowAndEndsTheProgress)
{
    app->ShowProgress(QStringLiteral("Working"), 2, 10);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors stack. Popping once would leave the wait cursor, so a null result proves
    // that Cleanup empties the stack.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    MainWindow::Cleanup();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QCoreApplication::processEvents();
}

TEST_F(AppTest, HelpTopicsAreEmptyAndGlossaryHookDoesNothing)
{
    EXPECT_EQ(app->GetHelpID(QStringLiteral("List Manager")), QStringLiteral(""));
    app->LoadGlossaryField(nullptr);
    EXPECT_EQ(App::Current(), app.get());
    EXPECT_EQ(AppConstants::kApplicationName(), QStringLiteral("Quillmark Manager"));
}

TEST_F(AppTest, QuitAskesOtherWindowsFirstAndStopsAtARefusal)
{
    prompter->AnswerText(QStringLiteral("Pat"));
    ASSERT_TRUE(app->Startup());
    class Refusing : public QWidget {
    protected:
        void closeEvent(QCloseEvent* event) override { event->ignore(); }
    };
    // As a local it is destroyed before TearDown, which can then close the main window without
    // this refusal.
    Refusing editor;
    editor.show();
    EXPECT_TRUE(AppMenuBar::Dispatch(QStringLiteral("FileQuit"), nullptr, nullptr));
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(MainWindow::Existing()) << "the main window stays while another refuses";
}

TEST_F(AppTest, AboutOpensANewAboutWindowEachTime)
{
    auto aboutWindows = [] {
        QList<QWidget*> found;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->inherits("AboutWin") && w->isVisible())
                found.append(w);
        }
        return found;
    };
    EXPECT_TRUE(AppMenuBar::Dispatch(QStringLiteral("HelpAbout"), nullptr, nullptr));
    EXPECT_TRUE(AppMenuBar::Dispatch(QStringLiteral("HelpAbout"), nullptr, nullptr));
    const QList<QWidget*> shown = aboutWindows();
    EXPECT_EQ(shown.size(), 2);
    for (QWidget* w : shown) {
        EXPECT_FALSE(w->isModal());
        w->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(aboutWindows().isEmpty()) << "an about window ends when closed";
}

TEST_F(AppTest, StartUpWaitsForTheSplashBeforeTheMainWindow)
{
    // With 20 ms for the splash, the look at 5 ms falls while it is up.
    SplashWin::SetDurationForTesting(20);
    app->SetSplashEnabled(true);
    bool looked = false;
    bool mainBeforeSplashClosed = false;
    // Looks at the world while the splash is up (inside its modal loop).
    QObject context;
    // The context is declared after the two flags and so destroyed before them: a timer that has
    // not fired dies with it and cannot write to dead locals.
    QTimer::singleShot(5, &context, [&] {
        looked = true;
        mainBeforeSplashClosed = MainWindow::Existing() != nullptr;
    });
    prompter->AnswerText(QStringLiteral("Pat"));
    EXPECT_TRUE(app->Startup());
    // The duration is static and outlives the test.
    SplashWin::SetDurationForTesting(0);
    EXPECT_TRUE(looked) << "start-up waited in the splash's own loop";
    EXPECT_FALSE(mainBeforeSplashClosed);
    EXPECT_TRUE(MainWindow::Existing());
}

#include "App_test.moc"
