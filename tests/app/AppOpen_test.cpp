/*
 * Launches the App against a real preferences file in temporary folders and checks what each
 * launch leaves behind, from the main window to the lock on the data file. The fixture writes an
 * administrator name to that file before the App is built, since a launch reads the file and would
 * otherwise stop to ask. Windows the App would open are replaced by callbacks in an AppWindows,
 * which SetWindows must receive before the launch or menu dispatch that uses them. Preferences and
 * the main window are static state, so TearDown has to clear both for the next test.
 */
#include "app/App.h"
#include "app/DataFileLock.h"
#include "app/MainWindow.h"
#include "app/StoredLocations.h"
#include "app/VersionCheckSettings.h"
#include "ui/AppMenuBar.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPointer>
#include <QRegularExpression>
#include <QSysInfo>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Stands in for the merge import window: records how launch drove it.
class FakeImport final : public ImportWindow {
public:
    QString folder;
    QPointer<QWidget> window = new QWidget;
    int autoImports = 0;
    QWidget* Window() override { return window; }
    void AutoImport() override { ++autoImports; }
    ~FakeImport() override { delete window; }
};

class AppOpenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prefs::ResetArrays();
        Prefs::StringPrefs(Prefs::kAdministratorName) = QStringLiteral("Pat");
        ASSERT_TRUE(Prefs::WritePrefs());
        app = std::make_unique<App>();
        app->SetSplashEnabled(false);
    }
    void TearDown() override
    {
        if (QPointer<MainWindow> main = MainWindow::Existing()) {
            // Closing only queues the deletion. With no event loop running, the deferred delete
            // has to be delivered by hand, or the next test would still find this window through
            // Existing.
            main->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        app.reset();
        // This comes after the close because closing the main window stores its place in these
        // arrays.
        Prefs::ResetArrays();
    }

    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    std::unique_ptr<App> app;
};

} // namespace

TEST_F(AppOpenTest, OpenShowsTheMainWindowAndSetsTheShadingEveryTime)
{
    // The file says false; every launch sets it.
    Prefs::BoolPrefs(Prefs::kListManagerShading) = false;
    ASSERT_TRUE(Prefs::WritePrefs());
    EXPECT_TRUE(app->Open());
    EXPECT_TRUE(app->isFront());
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kListManagerShading));
    ASSERT_TRUE(MainWindow::Existing());
    EXPECT_TRUE(MainWindow::Existing()->isVisible());
    EXPECT_EQ(app->ImportWin(), nullptr) << "no import without \"Import data on launch\"";
    app->Event_Deactivate();
    EXPECT_FALSE(app->isFront());
}

TEST_F(AppOpenTest, AFailedStartUpQuitsWithoutTouchingAnything)
{
    app->SetPrefsReader([] { return false; });
    // Nothing is written to disk here, because the replaced reader leaves the arrays as they are.
    // The value staying false shows that Open sets the shading only after start-up has succeeded.
    Prefs::BoolPrefs(Prefs::kListManagerShading) = false;
    EXPECT_FALSE(app->Open());
    EXPECT_FALSE(app->isFront());
    EXPECT_FALSE(Prefs::BoolPrefs(Prefs::kListManagerShading));
    EXPECT_EQ(MainWindow::Existing(), nullptr);
}

TEST_F(AppOpenTest, AFailedStartUpGoesOnWhileTheUpdateCheckWindowIsOpen)
{
    QWidget verswin;
    verswin.setObjectName(QStringLiteral("verswin"));
    verswin.show();
    app->SetPrefsReader([] { return false; });
    EXPECT_TRUE(app->HasVersWin());
    EXPECT_TRUE(app->Open());
    EXPECT_TRUE(app->isFront());
    EXPECT_TRUE(MainWindow::Existing());
}

TEST_F(AppOpenTest, ImportOnLaunchOpensTheImportWindowOverTheSourceFolder)
{
    const QString source = folders.Root() + QStringLiteral("/Timekeepers");
    QDir().mkpath(source);
    Prefs::BoolPrefs(Prefs::kImportOnLaunch) = true;
    StoredLocations::SetFileAlias(source, Prefs::kMergeImportFolder);
    ASSERT_TRUE(Prefs::WritePrefs());

    // The callback hands out the address of a local, so ownership stays with the test.
    FakeImport import;
    AppWindows windows;
    windows.newImportWindow = [&](const QString& folder) {
        import.folder = folder;
        return &import;
    };
    app->SetWindows(windows);
    EXPECT_TRUE(app->Open());
    EXPECT_EQ(import.folder, source);
    EXPECT_EQ(import.autoImports, 1);
    EXPECT_EQ(app->ImportWin(), import.window.data());
    EXPECT_TRUE(import.window->isVisible());
}

TEST_F(AppOpenTest, ViewItemsReachTheWindowsInstalledForThem)
{
    QStringList calls;
    bool listManagerOpen = false;
    AppWindows windows;
    windows.dataViewerSetup = [&] { calls.append(QStringLiteral("data")); };
    windows.analysisChartSetup = [&] { calls.append(QStringLiteral("charts")); };
    windows.reportSetup = [&](int type, int project) {
        calls.append(QStringLiteral("reports %1 %2").arg(type).arg(project));
    };
    windows.openListManager = [&] {
        listManagerOpen = true;
        calls.append(QStringLiteral("open lists"));
    };
    windows.closeListManager = [&] { calls.append(QStringLiteral("close lists")); };
    windows.showPrefs = [&] { calls.append(QStringLiteral("prefs")); };
    app->SetWindows(windows);
    // ViewReports passes the stored type on as its first argument, so 2 here is logged as "reports
    // 2 0".
    Prefs::BytePrefs(Prefs::kLastReportType) = 2;

    EXPECT_TRUE(AppMenuBar::Dispatch(QStringLiteral("ViewData"), nullptr, nullptr));
    EXPECT_TRUE(AppMenuBar::Dispatch(QStringLiteral("ViewCharts"), nullptr, nullptr));
    EXPECT_TRUE(AppMenuBar::Dispatch(QStringLiteral("ViewReports"), nullptr, nullptr));
    AppMenuBar::Dispatch(QStringLiteral("ViewListManager"), nullptr, nullptr);
    AppMenuBar::Dispatch(QStringLiteral("EditPreferences"), nullptr, nullptr);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("data"), QStringLiteral("charts"), QStringLiteral("reports 2 0"), QStringLiteral("open lists"), QStringLiteral("prefs")}));
    EXPECT_TRUE(listManagerOpen);

    // Items whose callbacks were installed turn enabled at this update; no callback for the
    // version check was set, so its item stays disabled.
    AppMenuBar::UpdateMenuItems(nullptr, nullptr);
    for (const char* name : {"ViewData", "ViewCharts", "ViewReports", "ViewListManager", "EditPreferences"})
        EXPECT_TRUE(AppMenuBar::Item(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_FALSE(AppMenuBar::Item(QStringLiteral("HelpCheckforlatestversion"))->isEnabled());
}

TEST_F(AppOpenTest, EntryPointsOfTheUpdateCheck)
{
    int autoChecks = 0;
    AppWindows windows;
    windows.startAutoVersionCheck = [&] { ++autoChecks; };
    app->SetWindows(windows);
    // "On application launch" (0) starts one at start-up; "Never" (2) not.
    EXPECT_TRUE(app->Startup());
    EXPECT_EQ(autoChecks, 1);
    Prefs::BytePrefs(Prefs::kVersionCheckChoice) = 2;
    // Startup reads the choice from the file, so it has to be written before the second start. The
    // counter is never reset, so staying at 1 means no new check.
    ASSERT_TRUE(Prefs::WritePrefs());
    EXPECT_TRUE(app->Startup());
    EXPECT_EQ(autoChecks, 1);

    const QRegularExpression version(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"));
    EXPECT_TRUE(version.match(App::GetVersionCheckVersion()).hasMatch())
        << App::GetVersionCheckVersion().toStdString();
    // The number is above the signed 32-bit limit of 2147483647 but exact as a double, so a detour
    // through an int would show and the equality needs no tolerance.
    Prefs::DoublePrefs(Prefs::kLastVersionCheck) = 3'800'000'000.0;
    EXPECT_EQ(VersionCheckSettings::LastCheck(), 3'800'000'000.0);
    app->ShowProgress(QStringLiteral("Working"), 1, 2);
    app->ShowProgress(QString(), -1, -1);
    app->KillProgressThread();
    app->KillProgressThread();
}

// Two copies of the program on one data file would each write over the
// other's changes and preferences: the second is refused, naming the file,
// and a lock left behind by a copy that is no longer running is taken over.
TEST_F(AppOpenTest, ASecondCopyOnTheSameDataFileIsRefusedAndAStaleLockTakenOver)
{
    const QString dataFile = App::GetDBFile();
    ASSERT_FALSE(dataFile.isEmpty());
    QDir().mkpath(QFileInfo(dataFile).absolutePath());
    // The second copy the lock tests run: "held" once it holds the file,
    // "refused" when another copy does.
    const auto startCopy = [&](QProcess& copy) {
        copy.start(QStringLiteral(QM_DATA_FILE_LOCK_CHILD), {dataFile, QStringLiteral("take")});
        copy.waitForStarted(30000);
        // A read may bring only part of a line, so the loop waits for a whole one. A child that
        // exits without a word gives an empty answer, which fails the comparison in each caller.
        while (!copy.canReadLine() && copy.state() == QProcess::Running)
            copy.waitForReadyRead(30000);
        return copy.readLine().trimmed();
    };
    {
        // Another running copy holds the file.
        QProcess other;
        ASSERT_EQ(startCopy(other), "held");
        EXPECT_FALSE(app->Open());
        EXPECT_EQ(MainWindow::Existing(), nullptr);
        ASSERT_EQ(prompter->Messages().size(), 1);
        EXPECT_EQ(prompter->Messages(), QStringList{DataFileLock::BusyText(dataFile)});
        EXPECT_TRUE(prompter->Messages().first().contains(QDir::toNativeSeparators(dataFile)));
        EXPECT_TRUE(prompter->Messages().first().contains(QStringLiteral("process %1").arg(other.processId())));
        // The holding child stays until its input is closed. It must be gone before the stale lock
        // is written below, or a living copy would still hold the file.
        other.closeWriteChannel();
        ASSERT_TRUE(other.waitForFinished(30000));
    }

    // A copy that died left its lock: the process it names is gone.
    {
        QFile stale(DataFileLock::LockFileOf(dataFile));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        // The lines are process id, program and host. Linux gives out ids up to 4194304 at most,
        // so 999999999 names no process there; the host is this machine's own, as an id can be
        // looked up only where it was given.
        stale.write("999999999\nquillmark-manager\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    // One message, the refusal, exists by now, so mid(1) leaves only what the next launch says.
    const qsizetype told = prompter->Messages().size();
    // The new App is built before the assignment destroys the old one, so for a moment both exist.
    // The splash flag belongs to the object and has to be set again.
    app = std::make_unique<App>();
    app->SetSplashEnabled(false);
    EXPECT_TRUE(app->Open());
    EXPECT_TRUE(prompter->Messages().mid(told).filter(QStringLiteral("another copy")).isEmpty());
    EXPECT_TRUE(prompter->Messages().mid(told).contains(DataFileLock::TakenOverText(dataFile)));

    // While this copy runs, the lock is held; once it ends, it is free.
    {
        QProcess second;
        EXPECT_EQ(startCopy(second), "refused");
        second.waitForFinished(30000);
    }
    // TearDown's steps are done early here, because the third copy can take the file only after
    // this App has ended. TearDown then finds no window and a null app, which reset accepts.
    if (QPointer<MainWindow> main = MainWindow::Existing()) {
        main->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    app.reset();
    QProcess third;
    EXPECT_EQ(startCopy(third), "held");
    third.closeWriteChannel();
    EXPECT_TRUE(third.waitForFinished(30000));
}
