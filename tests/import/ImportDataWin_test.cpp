// The import window: its source folder, its place, and runs driven through
// a scripted run, headless.
#include "import/ImportDataWin.h"

#include "app/StoredLocations.h"
#include "core/ErrorHandler.h"
#include "core/FileChooser.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "ui/FilePathContainer.h"
#include "ui/UiTestSupport.h"

#include "app/App.h"
#include "app/MainWindow.h"
#include "ui/infoCanvas.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Answers the folder dialog from the test.
class ScriptedFolderChooser final : public FileChooser {
public:
    // Holds the single answer given to a folder request; an empty string plays the user who
    // cancels.
    explicit ScriptedFolderChooser(QString answer) : m_answer(std::move(answer)) {}
    QString OpenFile(const QStringList&, const QString&) override { return {}; }
    QString SaveFile(const QStringList&, const QString&, const QString&, const QString&) override { return {}; }
    QString ChooseFolder(const QString& prompt) override
    {
        asked = prompt;
        return m_answer;
    }
    // Keeps the last prompt, so a test can check what the user would have been asked.
    QString asked;

private:
    QString m_answer;
};

// What the scripted run was asked and what it answers.
struct RunScript {
    // False makes Prepare refuse, which ends the run before a file is imported.
    bool prepares = true;
    int files = 2;
    // Called as a file is imported (the user's clicks between files).
    std::function<void(int file)> onFile;
    // Makes the import of a file throw before it is counted or logged, so the first file already
    // fails.
    bool throwsOnFile = false;
    // The calls in the order they came, which lets a test compare a whole run with one list.
    QStringList calls;
    QString progressSeen;
    bool resolverCalled = false;
};

// Plays a run from the test's script and writes back what happened. The script is held by
// reference and must outlive the run; the test can therefore change it after opening the window
// and read it after the run. Only the count of files done belongs to the run itself.
class ScriptedRun final : public ImportRunner {
public:
    explicit ScriptedRun(RunScript& script) : m_script(script) {}
    bool Prepare(const QString& folder, MissingItemsResolver& resolver, ImportProgress& progress) override
    {
        // Logs just the folder's last part, so the expected text does not depend on where the
        // temporary folder lies: a path ending in /Source gives "Prepare Source".
        m_script.calls << QStringLiteral("Prepare ") + QDir(folder).dirName();
        progress.Show(QStringLiteral("Examining"), -1, -1);
        // Read straight after Show, while the text for "Examining" still stands, because later
        // steps replace it.
        if (auto* win = ImportDataWin::Current())
            m_script.progressSeen = win->ProgressText()->text();
        // Asked even when the script is about to refuse, with an empty set of missing items, so
        // the tests learn whether the window supplied a working resolver.
        m_script.resolverCalled = resolver.Resolve(MissingItems{});
        return m_script.prepares;
    }
    int FilesToImport() const override { return m_script.files; }
    // With two files the first two calls return true and log "File 1" and "File 2"; a third
    // returns false and logs nothing.
    bool ImportNextFile(ImportProgress& progress) override
    {
        if (m_done == m_script.files)
            return false;
        if (m_script.throwsOnFile)
            throw std::runtime_error("disk full");
        // Counted before the progress is shown, so the first file reads as 1 of 2 and not 0 of 2.
        ++m_done;
        progress.Show(QStringLiteral("Now reading file"), m_done, m_script.files);
        m_script.calls << QStringLiteral("File %1").arg(m_done);
        // Called last, when the file is already counted and logged. A click on Cancel made here
        // therefore leaves this file in the result.
        if (m_script.onFile)
            m_script.onFile(m_done);
        return true;
    }
    // Reports the files really done, not the number planned: a run of 5 cancelled at the second
    // says 2.
    ImportReport Finish(bool cancelled) override
    {
        m_script.calls << QStringLiteral("Finish %1").arg(cancelled ? QStringLiteral("cancelled") : QStringLiteral("whole"));
        return {QStringLiteral("Importing data complete. Added %1 entries to the database.").arg(m_done),
                {QStringLiteral("a log line")}};
    }

private:
    RunScript& m_script;
    int m_done = 0;
};

// Settles missing items without opening a window, which would otherwise wait for a user.
class AlwaysDone final : public MissingItemsResolver {
public:
    bool Resolve(const MissingItems&) override { return true; }
};

class ImportDataWinTest : public ::testing::Test {
protected:
    // Preferences are shared by the whole process, so they are reset here and again in the
    // destructor to keep one test's places and folders out of the next. The source folder is
    // really created on disk.
    ImportDataWinTest()
    {
        Prefs::ResetArrays();
        source = folders.Root() + QStringLiteral("/Source");
        QDir().mkpath(source);
    }
    // Also drops the scripted chooser a test may have installed.
    ~ImportDataWinTest() override
    {
        Utilities::SetFileChooser(nullptr);
        Prefs::ResetArrays();
    }

    // A new window through the opener, scripted.
    ImportDataWin* open(const QString& folder)
    {
        // Kept in the fixture so that a test can call the opener again while a run goes on. Its
        // factory refers to the fixture's script, so runs made through it share that one script.
        opener = ImportDataWin::Opener([this] { return std::make_unique<ScriptedRun>(script); });
        auto* win = static_cast<ImportDataWin*>(opener(folder)->Window());
        // Set before the import can be started, so the run meets the silent resolver.
        win->SetResolverFactory([](QWidget*) { return std::make_unique<AlwaysDone>(); });
        win->show();
        return win;
    }
    // Runs the window's import to its end.
    void runToEnd(ImportDataWin* win, const std::function<void()>& start)
    {
        // The spy has to exist before start is called, since the run may end inside it. In that
        // case the signal is already recorded, and waiting for another would time out.
        QSignalSpy ended(win, &ImportDataWin::RunEnded);
        start();
        if (ended.isEmpty()) {
            ASSERT_TRUE(ended.wait());
        }
    }

    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    QString source;
    RunScript script;
    std::function<ImportWindow*(const QString&)> opener;
};

} // namespace

TEST_F(ImportDataWinTest, OpensAtItsStoredPlaceAndKeepsItOnClosing)
{
    // The place kept is the content's, not the frame's: a window reopened
    // stands exactly where it closed, however often.
    struct Case {
        // The stored place, then the place where the window must open.
        int left, top, openLeft, openTop;
    };
    // A stored 0 gives way to 100, each coordinate by itself: (0, 0) opens at (100, 100) and (0,
    // 250) at (100, 250), while (40, 60) is used as it is.
    for (const Case c : {Case{0, 0, 100, 100}, Case{0, 250, 100, 250}, Case{40, 60, 40, 60}}) {
        Prefs::ShortPrefs(Prefs::kImportWindowLeft) = c.left;
        Prefs::ShortPrefs(Prefs::kImportWindowTop) = c.top;
        ImportDataWin* win = open({});
        EXPECT_EQ(win->frameGeometry().topLeft(), QPoint(c.openLeft, c.openTop));
        // Opening already writes the place in use back: a stored left of 0 has become 100 before
        // the window is moved or closed.
        EXPECT_EQ(Prefs::ShortPrefs(Prefs::kImportWindowLeft), c.openLeft);
        // Different offsets for the two directions, so swapped coordinates would show. From (100,
        // 100) the window goes to (105, 107), which closing must store.
        win->move(win->pos() + QPoint(5, 7));
        win->close();
        delete win;
        EXPECT_EQ(Prefs::ShortPrefs(Prefs::kImportWindowLeft), c.openLeft + 5);
        EXPECT_EQ(Prefs::ShortPrefs(Prefs::kImportWindowTop), c.openTop + 7);
        // Reopened and closed without a move. If the frame's size crept into the stored place, the
        // window would drift a little further on each pass.
        for (int again = 0; again < 3; ++again) {
            win = open({});
            EXPECT_EQ(win->frameGeometry().topLeft(), QPoint(c.openLeft + 5, c.openTop + 7)) << again;
            win->close();
            delete win;
        }
    }
}

TEST_F(ImportDataWinTest, AStoredPlaceOffEveryScreenIsBroughtBack)
{
    // The available area leaves out what the desktop reserves, such as a task bar.
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    // One place lies off to the left, one far below, and one off in both directions. The whole
    // window must come back into the area, not just its corner.
    for (const QPoint stored : {QPoint(-4000, 120), QPoint(120, 9000), QPoint(30000, -30000)}) {
        Prefs::ShortPrefs(Prefs::kImportWindowLeft) = stored.x();
        Prefs::ShortPrefs(Prefs::kImportWindowTop) = stored.y();
        ImportDataWin* win = open({});
        EXPECT_TRUE(screen.contains(win->geometry())) << stored.x() << "," << stored.y();
        win->close();
        delete win;
    }
}

TEST_F(ImportDataWinTest, TheChosenFolderIsShownStoredAndEnablesImport)
{
    ImportDataWin* win = open({});
    EXPECT_FALSE(win->ImportBtn()->isEnabled());

    struct Case {
        QString answer;
        bool enabled;
    };
    // The order matters: the empty answer comes after a real folder, so it shows that the earlier
    // choice is cleared from the field and from the stored location, and that Import is disabled
    // again.
    for (const Case& c : {Case{source, true}, Case{QString(), false}}) {
        auto chooser = std::make_unique<ScriptedFolderChooser>(c.answer);
        // Ownership passes to Utilities on the next line. The plain pointer stays good for this
        // pass because the chooser is not replaced until the next one.
        ScriptedFolderChooser* asked = chooser.get();
        Utilities::SetFileChooser(std::move(chooser));
        win->SetFolderBtn()->click();
        EXPECT_EQ(asked->asked, QStringLiteral("Locate source folder"));
        EXPECT_EQ(win->files()->file(), c.answer);
        EXPECT_EQ(StoredLocations::SourceFolder(), c.answer);
        EXPECT_EQ(win->ImportBtn()->isEnabled(), c.enabled);
    }
    // A dropped folder counts as a chosen one.
    emit win->files()->HandleFileDrop(source);
    // The last case above left the folder empty, so the change seen here comes from the drop.
    EXPECT_EQ(StoredLocations::SourceFolder(), source);
    EXPECT_TRUE(win->ImportBtn()->isEnabled());
    delete win;
}

TEST_F(ImportDataWinTest, ARunImportsFileByFileThenSummarisesAndCloses)
{
    StoredLocations::SetSourceFolder(source);
    // A QPointer, because the window closes itself at the end of a complete run and may be deleted
    // by then; the last check allows for both.
    QPointer<ImportDataWin> win = open(source);
    ASSERT_TRUE(win->ImportBtn()->isEnabled());
    // Runs in the middle of the import, the one time when Cancel stands in place of Done and the
    // wait cursor is set. Checks made after the run would miss this.
    script.onFile = [&](int) {
        EXPECT_TRUE(win->CancelBtn()->isVisible());
        EXPECT_FALSE(win->DoneBtn()->isVisible());
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    };
    runToEnd(win, [&] { win->ImportBtn()->click(); });
    EXPECT_EQ(script.calls, (QStringList{QStringLiteral("Prepare Source"), QStringLiteral("File 1"), QStringLiteral("File 2"), QStringLiteral("Finish whole")}));
    EXPECT_TRUE(script.resolverCalled);
    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("Importing data complete. Added 2 entries to the database.")});
    // Null means that no override is left on Qt's cursor stack, so each one set was also taken
    // back.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(win && win->isVisible()) << "the window closes after the summary";
}

TEST_F(ImportDataWinTest, TheMainWindowShowsTheFileCountWhileTheRunGoesOn)
{
    Prefs::StringPrefs(Prefs::kAdministratorName) = QStringLiteral("Pat");
    QPointer<MainWindow> main = MainWindow::Main();
    ASSERT_TRUE(main);
    auto* info = main->findChild<infoCanvas*>(QStringLiteral("info"));
    ASSERT_TRUE(info);
    // Puts known words in place first, so that the end of the test can tell whether they were
    // restored.
    main->ShowInfo(QStringLiteral("Before"), QStringLiteral("what was shown"));
    StoredLocations::SetSourceFolder(source);
    script.files = 3;
    QPointer<ImportDataWin> win = open(source);
    QStringList during;
    // Taken once per file. With three files the list holds the same text three times, because the
    // message gives the total and does not count up.
    script.onFile = [&](int) { during << info->getHeading() + QLatin1Char('|') + info->getText(); };
    runToEnd(win, [&] { win->ImportBtn()->click(); });
    EXPECT_EQ(during, QStringList(3, QStringLiteral("Import File Count|Importing 3 files.")));
    EXPECT_EQ(info->getHeading(), QStringLiteral("Before"));
    EXPECT_EQ(info->getText(), QStringLiteral("what was shown"));
    // The fixture knows nothing of the main window, so the test deletes it.
    delete main;
}

TEST_F(ImportDataWinTest, CancelStopsAfterTheFileBeingImported)
{
    StoredLocations::SetSourceFolder(source);
    script.files = 5;
    QPointer<ImportDataWin> win = open(source);
    // Clicks while the second file is still being imported. That file is kept, files 3 to 5 are
    // not begun, and Finish is still called, told that the run was cancelled.
    script.onFile = [&](int file) {
        if (file == 2)
            win->CancelBtn()->click();
    };
    runToEnd(win, [&] { win->ImportBtn()->click(); });
    EXPECT_EQ(script.calls, (QStringList{QStringLiteral("Prepare Source"), QStringLiteral("File 1"), QStringLiteral("File 2"), QStringLiteral("Finish cancelled")}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ImportDataWinTest, EveryOtherEndOfARunRestoresTheWindow)
{
    // The two ends tried here: Prepare answering false, and an exception out of the first file.
    struct Case {
        const char* what;
        bool prepares, throws;
    };
    QStringList errors;
    // The presenter writes into a local list, so the previous one is put back before the test
    // ends.
    const auto previous = Globals::SetErrorPresenter([&](const QString& text) { errors << text; });
    for (const Case c : {Case{"stopped while preparing", false, false}, Case{"a failure", true, true}}) {
        StoredLocations::SetSourceFolder(source);
        // Starts from a fresh script, so no calls or settings of the case before remain.
        script = {};
        script.prepares = c.prepares;
        script.throwsOnFile = c.throws;
        QPointer<ImportDataWin> win = open(source);
        runToEnd(win, [&] { win->ImportBtn()->click(); });
        ASSERT_TRUE(win) << c.what;
        // Unlike a complete run, these ends leave the window open with Import enabled, so the user
        // can try again.
        EXPECT_TRUE(win->isVisible()) << c.what;
        EXPECT_TRUE(win->DoneBtn()->isVisible() && win->DoneBtn()->isEnabled()) << c.what;
        EXPECT_FALSE(win->CancelBtn()->isVisible()) << c.what;
        EXPECT_FALSE(win->ProgressBar()->isVisible()) << c.what;
        EXPECT_TRUE(win->ImportBtn()->isEnabled()) << c.what;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.what;
        delete win;
    }
    Globals::SetErrorPresenter(previous);
    // One error for two cases: stopping while preparing is no error, and only the exception is
    // presented.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(QStringLiteral("ImportDataWin.merge.Action")));
}

TEST_F(ImportDataWinTest, AutomaticImportNeedsAFolderAndMarksItsProgress)
{
    QPointer<ImportDataWin> win = open({});
    // Called directly and not through runToEnd: without a folder no run starts, so there is no end
    // to wait for.
    win->AutoImport();
    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("You need to choose a folder with Quillmark exported data files in it "
                                                "before an automatic import can commence.")});
    EXPECT_TRUE(script.calls.isEmpty());
    delete win;

    StoredLocations::SetSourceFolder(source);
    win = open(source);
    runToEnd(win, [&] { win->AutoImport(); });
    // The scripted run showed just "Examining"; the words in front of it are the window's own mark
    // of an automatic import.
    EXPECT_EQ(script.progressSeen, QStringLiteral("Auto-Importing Quillmark data \u2014 Examining"));
    EXPECT_EQ(script.calls.last(), QStringLiteral("Finish whole"));
}

TEST_F(ImportDataWinTest, OnlyOneImportWindowIsOpen)
{
    StoredLocations::SetSourceFolder(source);
    QPointer<ImportDataWin> first = open(source);
    QPointer<ImportDataWin> second = open(source);
    // The QPointer has turned null, so the idle window was really deleted and not just hidden.
    EXPECT_FALSE(first) << "an idle window gives way to the new one";
    EXPECT_EQ(ImportDataWin::Current(), second.data());

    // While a run goes on, opening again answers the running window.
    ImportWindow* const running = second.data();
    ImportWindow* during = nullptr;
    // Calls the opener directly. The helper open() would assign a new opener while this one may
    // still be needed, and would change the running window's resolver factory.
    script.onFile = [&](int) { during = opener(source); };
    runToEnd(second, [&] { second->ImportBtn()->click(); });
    EXPECT_EQ(during, running);
    delete second;
}

TEST_F(ImportDataWinTest, LaysOutWithALargeFont)
{
    ImportDataWin* win = open(source);
    // Comparing with an empty list, not a flag, keeps what the call returned at hand when the
    // check fails.
    EXPECT_EQ(UiTest::Pictures(*win, QStringLiteral("ImportDataWin")), QStringList());
    delete win;
}
