/*
 * Ties the application's start, menus and end together around one App object. The constructor
 * binds menu items by name to lambdas, and these read the installed window openers when they are
 * triggered, so openers may be installed after construction. Open runs Startup, a chain of steps
 * in which a failed required step stops the rest, and then shows the main window. Each enabling
 * pass withdraws items that cannot work yet and refills the quick submenus whose folders changed.
 * Quitting goes through two static methods that share the ApplicationQuitting flag with the
 * windows being closed.
 */
#include "app/App.h"

#include "app/DataFileLock.h"

#include "app/HelpTopics.h"
#include "app/InvoiceFiles.h"
#include "app/MainWindow.h"
#include "app/QuickFiles.h"
#include "app/QuickRunners.h"
#include "app/StoredLocations.h"
#include "core/AppConstants.h"
#include "ui/AppMenuBar.h"
#include "core/FileBackup.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Prompter.h"
#include "core/SupportFolders.h"
#include "core/SystemChecks.h"
#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDFiles.h"
#include "platform/TerminationSignals.h"
#include "ui/AboutWin.h"
#include "ui/OpenWindows.h"
#include "core/PageSetupRequest.h"
#include "ui/ProgressThread.h"
#include "ui/ProgressWin.h"
#include "ui/SplashWin.h"


#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QNetworkInterface>
#include <QPointer>
#include <QSessionManager>
#include <QTimer>
#include <QUrlQuery>
#include <QWidget>

namespace {

// Set by the constructor and cleared by the destructor of the same object. It does not own the
// App.
App* gCurrent = nullptr;

// The application's own items, in the order they are bound at start-up.
const char* const kAppItems[] = {
    "EditPreferences", "HelpAbout", "HelpCheckforlatestversion", "HelpEmailSupport", "HelpRevealPreferencesFile",
    "HelpRevealSupportFolder", "ViewCharts", "ViewData", "ViewListManager", "ViewReports",
};

// The folder's modification time, or an invalid time when there is no folder.
QDateTime folderModified(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    // isDir() is false for a missing path and also for a plain file, so both give the invalid
    // time.
    const QFileInfo info(folder);
    return info.isDir() ? info.lastModified() : QDateTime();
}

// True when the folder exists and was modified after the last refill (or
// there was none yet); a missing folder never asks for a refill.
bool folderChangedSince(const QDateTime& last, const QString& folder)
{
    // Adding, removing or renaming a file moves a folder's modification time, while editing a file
    // in place usually does not. With a last refill stamped 10:00, a folder time of 10:05 asks for
    // a refill and one of 10:00 does not, because the comparison is strict.
    const QDateTime modified = folderModified(folder);
    return modified.isValid() && (!last.isValid() || last < modified);
}

} // namespace

// The menu bar has to exist before the target is set and the handlers are bound. The handlers and
// the page setup hook capture this object, so whatever is installed here with it must be taken
// back in the destructor.
App::App()
{
    gCurrent = this;
    AppMenuBar::Instance();
    AppMenuBar::SetApplicationTarget(this);
    BindMenuHandlers();
    PageSetupRequest::Install([this](const QString& setupText) { return PrintSetup(setupText); });
    // The cast gives null under a plain QCoreApplication, and activation is then not followed at
    // all.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Every state but active counts as not in front, so inactive, hidden and suspended all
        // clear the flag.
        connect(gui, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                Event_Activate();
            else
                Event_Deactivate();
        });
    }
}

// Callbacks that hold this object go first, then the databases. The data file lock is a member, so
// it is released only after this body has run, when the data file has already been given up.
App::~App()
{
    AppMenuBar::SetApplicationTarget(nullptr);
    // An item newly bound in BindMenuHandlers with a captured this needs its name in kAppItems
    // too, or its handler would outlive the object. The same list drives the disabling in
    // Event_EnableMenuItems; FileQuit is unbound separately because it is not in the list and so
    // is not disabled there.
    for (const char* name : kAppItems)
        AppMenuBar::Unbind(QString::fromLatin1(name));
    AppMenuBar::Unbind(QStringLiteral("FileQuit"));
    // An object that is no longer the current one must not remove the page setup hook of its
    // successor.
    if (gCurrent == this) {
        gCurrent = nullptr;
        PageSetupRequest::Install({});
    }
    // The invoice file and the data file close with the object that opened them.
    DBOps::SetInvoiceDB(nullptr);
    // The query object goes while its database is still set; the other order would leave it
    // working over a database already given up.
    m_gFiles.reset();
    DBOps::SetDataDB(nullptr);
}

App* App::Current() { return gCurrent; }

void App::BindMenuHandlers()
{
    // Items whose windows belong to other parts stay disabled until those
    // parts install their openers (SetWindows).
    AppMenuBar::Bind(QStringLiteral("EditPreferences"), [this] {
        TrailHandler("App.EditPreferences", [&] { ShowPrefs(); });
        return false;
    });
    AppMenuBar::Bind(QStringLiteral("HelpAbout"), [] {
        TrailHandler("App.HelpAbout", [] { AboutWin::ShowNew(); });
        return true;
    });
    AppMenuBar::Bind(QStringLiteral("HelpCheckforlatestversion"), [this] {
        TrailHandler("App.HelpCheckforlatestversion", [&] { HandleVersionCheck(); });
        return true;
    });
    AppMenuBar::Bind(QStringLiteral("HelpEmailSupport"), [this] {
        TrailHandler("App.HelpEmailSupport", [&] { SendFeedback(); });
        return true;
    });
    AppMenuBar::Bind(QStringLiteral("HelpRevealPreferencesFile"), [this] {
        // RevealTSFolderItem compares this text exactly. A changed wording here would reveal the
        // support folder instead of the file.
        TrailHandler("App.HelpRevealPreferencesFile",
                     [&] { RevealTSFolderItem(QStringLiteral("Reveal Preferences File")); });
        return true;
    });
    AppMenuBar::Bind(QStringLiteral("HelpRevealSupportFolder"), [this] {
        TrailHandler("App.HelpRevealSupportFolder",
                     [&] { RevealTSFolderItem(QStringLiteral("Reveal Support Folder")); });
        return true;
    });
    // The sub-items of the Quick Reports and Quick Invoices submenus.
    connect(&AppMenuBar::Instance(), &AppMenuBar::SubmenuItemTriggered, this, &App::QuickMenuItemChosen);
    AppMenuBar::Bind(QStringLiteral("ViewCharts"), [this] {
        TrailHandler("App.ViewCharts", [&] {
            if (m_windows.analysisChartSetup)
                m_windows.analysisChartSetup();
        });
        return true;
    });
    AppMenuBar::Bind(QStringLiteral("ViewData"), [this] {
        TrailHandler("App.ViewData", [&] {
            if (m_windows.dataViewerSetup)
                m_windows.dataViewerSetup();
        });
        return true;
    });
    AppMenuBar::Bind(QStringLiteral("ViewListManager"), [this] {
        // The command opens and closes the list manager in turn.
        TrailHandler("App.ViewListManager", [&] {
            // The state is asked afresh on each trigger rather than remembered, so a list manager
            // closed by its own window is opened again by the next command.
            if (Globals::HasListManager()) {
                if (m_windows.closeListManager)
                    m_windows.closeListManager();
            } else if (m_windows.openListManager) {
                m_windows.openListManager();
            }
        });
        return false;
    });
    AppMenuBar::Bind(QStringLiteral("ViewReports"), [this] {
        TrailHandler("App.ViewReports", [&] {
            if (m_windows.reportSetup)
                m_windows.reportSetup(Prefs::BytePrefs(Prefs::kLastReportType), 0);
        });
        return true;
    });
    // The quit item belongs to the platform on the Mac; here the
    // application answers it.
    AppMenuBar::Bind(QStringLiteral("FileQuit"), [] {
        TrailHandler("App.FileQuit", [] { QuitApplication(); });
        return true;
    });
}

// Items that depend on an opener are answered by whether it is installed. The rest, such as
// HelpAbout, need no window from elsewhere and count as available once bound.
bool App::CanOpen(const QString& itemName) const
{
    if (itemName == QLatin1String("EditPreferences"))
        return bool(m_windows.showPrefs);
    if (itemName == QLatin1String("HelpCheckforlatestversion"))
        return bool(m_windows.showVersionCheck);
    if (itemName == QLatin1String("ViewCharts"))
        return bool(m_windows.analysisChartSetup);
    if (itemName == QLatin1String("ViewData"))
        return bool(m_windows.dataViewerSetup);
    // Both openers are required because the one command has to work in either direction.
    if (itemName == QLatin1String("ViewListManager"))
        return m_windows.openListManager && m_windows.closeListManager;
    if (itemName == QLatin1String("ViewReports"))
        return bool(m_windows.reportSetup);
    return AppMenuBar::IsBound(itemName);
}

bool App::Open()
{
    return TrailHandler("App.Open", [&] {
        // Startup runs in any case. If it fails while the update-check window is visible, the
        // launch carries on, so that window is not taken away from the user.
        if (!Startup() && !HasVersWin())
            return false;
        m_isFront = true;
        Prefs::BoolPrefs(Prefs::kListManagerShading) = true;
        MainWindow* main = MainWindow::Main();
        main->show();
        main->raise();
        main->activateWindow();
        if (Prefs::BoolPrefs(Prefs::kImportOnLaunch) && m_windows.newImportWindow) {
            ImportWindow* import = m_windows.newImportWindow(StoredLocations::SourceFolder());
            // The window is remembered and shown before the import starts. The weak pointer turns
            // null when the window is deleted, so ImportWin() never returns a dangling one.
            if (import) {
                m_importWin = import->Window();
                if (m_importWin)
                    m_importWin->show();
                import->AutoImport();
            }
        }
        return true;
    });
}

// The order matters: each step relies on those before it, and a false return skips all that
// follow. Problems with the help pages are told but do not stop the start.
bool App::Startup()
{
    return Trail("App.Startup", [&] {
        if (!Globals::CheckSysVers())
            return false;
        // A reader installed through SetPrefsReader takes the place of the real one.
        const bool prefsRead = m_readPrefs ? m_readPrefs() : Prefs::ReadPrefs();
        if (!prefsRead) {
            Globals::MyAlert(QStringLiteral("There was a problem reading preferences. ") + AppConstants::kApplicationName() +
                             QStringLiteral(" is quitting now."));
            return false;
        }
        // Installed only after a successful read. Earlier, a failed read would end the run by
        // writing unread preferences over the user's file.
        WritePrefsOnEveryExit();
        // The lock comes before OpenDBFile, so a second running copy stops before it touches the
        // data file.
        if (!TakeDataFileLock())
            return false;
        // Only the name inside the caption is replaced, so the words around it stay as the menu
        // bar made them.
        if (QAction* about = AppMenuBar::Item(QStringLiteral("HelpAbout"))) {
            QString caption = about->text();
            caption.replace(QStringLiteral("Quillmark Manager"), AppConstants::kApplicationName());
            about->setText(caption);
        }
        if (!RegisterHelp())
            Globals::MyAlert(QStringLiteral("There is a problem finding the help pages."));
        InitHelpIDs();
        if (m_splashEnabled)
            SplashWin::ShowModal();
        if (!OpenDBFile())
            return false;
        MainWindow::Main();
        if (!DBOps::gDataFile().isEmpty())
            Invoices().CheckInvoiceFile();
        // Only the reports submenu is filled here. The invoices submenu depends on an open invoice
        // file and is refreshed when that file opens or closes.
        UpdateQuickReportMenu();
        if (Prefs::BytePrefs(Prefs::kVersionCheckChoice) == 0)
            DoAutoVersionCheck();
        StartDailyVersionCheck();
        return true;
    });
}

QWidget* App::ImportWin() const { return m_importWin.data(); }

// The window is found by its object name, so renaming that object would break the check. A window
// that exists but is hidden does not count.
bool App::HasVersWin() const
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("verswin") && window->isVisible())
            return true;
    }
    return false;
}

void App::KillProgressThread() { m_progThread.reset(); }

// Looks only at the local interfaces and contacts no server, so true does not prove that the
// Internet can be reached. A machine with nothing but its loopback gives false; one running
// Ethernet interface with a single address gives true.
bool App::HasNetworkConnection()
{
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        const auto flags = iface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        if (!iface.addressEntries().isEmpty())
            return true;
    }
    return false;
}

void App::HandleVersionCheck()
{
    Trail("App.HandleVersionCheck", [&] {
        // Only the check asked for by the user tests the connection and alerts; DoAutoVersionCheck
        // starts without either.
        if (!HasNetworkConnection()) {
            Globals::MyAlert(QStringLiteral("You aren't connected to the Internet."));
            return;
        }
        // The window probes the server, runs the check and reports it.
        if (m_windows.showVersionCheck)
            m_windows.showVersionCheck();
    });
}

void App::DoAutoVersionCheck()
{
    Trail("App.DoAutoVersionCheck", [&] {
        if (m_windows.startAutoVersionCheck)
            m_windows.startAutoVersionCheck();
    });
}

QString App::GetVersionCheckVersion()
{
    return QStringLiteral("%1.%2.%3").arg(QM_VERSION_MAJOR).arg(QM_VERSION_MINOR).arg(QM_VERSION_PATCH);
}

void App::ShowPrefs()
{
    Trail("App.ShowPrefs", [&] {
        if (m_windows.showPrefs)
            m_windows.showPrefs();
    });
}

void App::ShowProgress(const QString& text, int value, int maximum)
{
    Trail("App.ShowProgress", [&] {
        // Made on first use, and again after KillProgressThread has dropped the old one.
        if (!m_progThread)
            m_progThread = std::make_unique<ProgressThread>();
        // The values are handed over before the thread is started, so its first display already
        // has them. Later calls find it running and only update it.
        m_progThread->ShowProgress(text, value, maximum);
        if (m_progThread->GetState() == ProgressThread::NotRunning)
            m_progThread->Run();
    });
}

QString App::GetHelpID(const QString& topic) const
{
    return Trail("App.GetHelpID", [&] { return HelpTopics::HelpID(m_helpIDs, topic); });
}

void App::LoadGlossaryField(QWidget* field) { (void)field; }

void App::EnableMenuItems(AppMenuBar& bar)
{
    // The keys are read at this moment and passed on, so Event_EnableMenuItems itself does not
    // depend on the keyboard.
    Event_EnableMenuItems(bar, QGuiApplication::queryKeyboardModifiers());
}

// Apart from showing or hiding the support items, this only disables. Nothing here enables an item
// again, so the bar must have set its items to enabled before the call.
void App::Event_EnableMenuItems(AppMenuBar& bar, Qt::KeyboardModifiers held)
{
    TrailHandler("App.EnableMenuItems", [&] {
        const bool support = held.testFlag(Qt::ControlModifier) && held.testFlag(Qt::AltModifier);
        for (const char* name : {"TSSeparator", "HelpRevealPreferencesFile", "HelpRevealSupportFolder"}) {
            if (QAction* item = bar.Item(QString::fromLatin1(name)))
                item->setVisible(support);
        }
        for (const char* name : kAppItems) {
            const QString itemName = QString::fromLatin1(name);
            if (!CanOpen(itemName))
                bar.Item(itemName)->setEnabled(false);
        }
        // The tasks run from every window; those whose window is not there
        // (yet) wait in every window.
        const bool dataFileOpen = gFiles() != nullptr;
        // A false entry disables its item and a true one leaves it as it was. With the data file
        // open but no invoice window installed, FileOpenInvoiceFile is left alone and
        // TasksViewCreateInvoices is disabled.
        const std::pair<const char*, bool> tasks[] = {
            {"FileOpenInvoiceFile", dataFileOpen},
            {"FileCloseInvoiceFile", !DBOps::gInvoiceFile().isEmpty()},
            {"TasksViewEditLists", bool(m_windows.openListManager)},
            {"TasksImportData", bool(m_windows.newImportWindow)},
            {"TasksViewReports", bool(m_windows.reportSetup)},
            {"TasksViewCreateInvoices", dataFileOpen && bool(m_windows.showInvoiceWindow)},
        };
        for (const auto& [name, enabled] : tasks) {
            if (QAction* item = bar.Item(QString::fromLatin1(name)); item && !enabled)
                item->setEnabled(false);
        }
        // Only the data viewer answers the Data items; it enables them.
        for (const char* name : {"DataResetExportedStatus", "DataDeleteCheckedEntries", "DataEditEntry"}) {
            if (QAction* item = bar.Item(QString::fromLatin1(name)))
                item->setEnabled(false);
        }
        // The folder times are compared on each pass, so files added while the program runs appear
        // without a restart, and an unchanged folder costs no rebuild.
        if (folderChangedSince(m_lastQuickReportUpdate, Globals::GetQuickReportsFolder()))
            UpdateQuickReportMenu();
        if (folderChangedSince(m_lastQuickInvoiceUpdate, Globals::GetQuickInvoicesFolder()))
            UpdateQuickInvoiceMenu();
    });
}

bool App::MenuHandler(const QString& itemName)
{
    // The main window lives as long as the run and holds the commands.
    MainWindow* main = MainWindow::Existing();
    return main && main->MenuHandler(itemName);
}

// Files "Weekly.xml" and "Monthly.xml" give "Weekly", "Monthly", "-" and the delete caption, in
// the order MenuFiles returns them. An empty folder gives an empty list, without a delete entry
// that would have nothing to delete.
QStringList App::QuickMenuItems(const QString& folder, const QString& deleteCaption)
{
    QStringList items;
    // Cutting four characters removes ".xml" and relies on MenuFiles returning only files with
    // that ending.
    for (const QString& file : QuickFiles::MenuFiles(folder))
        items.append(QFileInfo(file).fileName().chopped(4));
    if (!items.isEmpty()) {
        items.append(QStringLiteral("-"));
        items.append(deleteCaption);
    }
    return items;
}

void App::refreshQuickMenu(const QString& folder, QDateTime& stamp, const QString& submenu,
                           const QString& deleteCaption, bool listFiles)
{
    // A missing folder leaves both the submenu and the stamp as they were.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    // The stamp is taken before the files are listed: a file added in between makes the folder
    // newer than the stamp, and the next pass picks it up. It is also set when no file is listed,
    // so opening an invoice file must refresh the submenu itself, as the unchanged folder would
    // not trigger it.
    stamp = folderModified(folder);
    // An installed report item source supplies ready-made actions. Without one, the reports are
    // listed by name like the invoices.
    if (listFiles && submenu == QLatin1String("ViewQuickReports") && QuickRunners::QuickReportItems())
        AppMenuBar::SetSubmenuActions(submenu, QuickRunners::QuickReportItems()(folder));
    else
        AppMenuBar::SetSubmenuItems(submenu, listFiles ? QuickMenuItems(folder, deleteCaption) : QStringList());
}

void App::UpdateQuickReportMenu()
{
    Trail("App.UpdateQuickReportMenu", [&] {
        refreshQuickMenu(Globals::GetQuickReportsFolder(), m_lastQuickReportUpdate,
                         QStringLiteral("ViewQuickReports"), QStringLiteral("Delete Quick Report"), true);
    });
}

void App::UpdateQuickInvoiceMenu()
{
    Trail("App.UpdateQuickInvoiceMenu", [&] {
        refreshQuickMenu(Globals::GetQuickInvoicesFolder(), m_lastQuickInvoiceUpdate,
                         QStringLiteral("ViewQuickInvoices"), QStringLiteral("Delete Quick Invoice"),
                         DBOps::InvoiceDB() != nullptr);
    });
}

QUrl App::FeedbackUrl()
{
    // A mailto URL has no host, so the address goes into the path; the query then fills in the
    // subject line of the new mail.
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(AppConstants::kSupportAddress());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), AppConstants::kApplicationName() + QStringLiteral(" Feedback"));
    url.setQuery(query);
    return url;
}

void App::SendFeedback()
{
    Trail("App.SendFeedback", [&] { QDesktopServices::openUrl(FeedbackUrl()); });
}

void App::RevealTSFolderItem(const QString& caption)
{
    Trail("App.RevealTSFolderItem", [&] {
        const QString item = caption == QLatin1String("Reveal Preferences File") ? Prefs::GetPrefsFile()
                                                                                 : Globals::GetSupportFolder();
        // Beeps instead of asking the system to show an item that does not exist, for example a
        // preferences file not written yet.
        if (item.isEmpty() || !QFileInfo::exists(item)) {
            Globals::CurrentPrompter().Beep();
            return;
        }
        Globals::RevealFolderItem(item);
    });
}

// With three windows of which the second refuses, the first stays closed, the third is not asked
// and the result is false. On true the quitting flag stays raised, so a caller that then abandons
// the quit must lower it.
bool App::CloseOtherWindows()
{
    return Trail("App.CloseOtherWindows", [&] {
        const QPointer<MainWindow> main = MainWindow::Existing();
        // Closing one window may close or delete another: hold them weakly.
        QList<QPointer<QWidget>> others;
        for (QWidget* window : Globals::WindowsFrontToBack()) {
            if (window != main.data())
                others.append(window);
        }
        // Raised before the first close, so code that runs while a window closes can already tell
        // a quit from an ordinary close.
        Globals::ApplicationQuitting() = true;
        for (const QPointer<QWidget>& window : others) {
            // The weak pointer is null for a window deleted by an earlier close. Hidden windows
            // are passed over, and close() returns false when a window ignores its close event.
            if (window && window->isVisible() && !window->close()) {
                // A window kept open: the application goes on.
                Globals::ApplicationQuitting() = false;
                return false;
            }
        }
        return true;
    });
}

void App::WritePrefsOnEveryExit()
{
    Trail("App.WritePrefsOnEveryExit", [&] {
        static bool installed = false;
        // Without an application object nothing is marked as installed, so a later call can still
        // succeed. A second call after success would otherwise connect everything twice.
        if (installed || !qApp)
            return;
        installed = true;
        // The application object is the context of these connections and the lambdas capture
        // nothing, so they keep working after the App object is gone.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { (void)Prefs::WritePrefs(); });
        // At the end of a desktop session the process may be ended before its event loop returns,
        // so the file is written here already. If aboutToQuit still follows, it is written once
        // more.
        QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp,
                         [](QSessionManager&) { (void)Prefs::WritePrefs(); });
        // This handler writes nothing itself: leaving the main event loop emits aboutToQuit, and
        // the connection above writes the file.
        QObject::connect(&TerminationSignals::Install(), &TerminationSignals::Received, qApp, [](int) {
            // Ended from outside: nobody is there to answer a window's
            // question, so the run ends with what is written.
            // An ending loop makes every loop started later return at once
            // until the application's own loop starts again, as it does
            // after start-up's questions: the posted call ends that one.
            Globals::ApplicationQuitting() = true;
            QCoreApplication::exit(0);
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        });
    });
}

void App::QuitApplication()
{
    Trail("App.QuitApplication", [&] {
        if (!CloseOtherWindows())
            return;
        // Looked up only after the other windows have closed, and held weakly, since closing them
        // may have removed it.
        const QPointer<MainWindow> main = MainWindow::Existing();
        if (main) {
            // The other windows are closed by now and stay so. Lowering the flag lets the
            // application go on with the main window alone.
            if (!main->close())
                Globals::ApplicationQuitting() = false;
        } else {
            // With no main window to close, the event loop is ended directly, and the preferences
            // are still written if the exit hooks were installed.
            QCoreApplication::quit();
        }
    });
}
