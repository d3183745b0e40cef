#pragma once

#include "app/AppWindows.h"
#include "data/EntryType.h"
#include "ui/MenuCommandTarget.h"
#include "core/PrefsIndex.h"
#include "data/ListKind.h"
#include "core/ReportType.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class AppMenuBar;
class DailyBackups;
class InvoiceFiles;
class ListItemInterface;
class ProgressThread;
class ProjectListing;
class QAction;
class QPrinter;
class QMDFiles;
class QWidget;
class RecordSet;

// The application object: lives for the whole run, installs the shared
// menu bar and answers its application-wide items, runs the start-up and
// holds the shared objects (the progress display, the help topics).
class DataFileLock;

class App : public QObject, public MenuCommandTarget {
    Q_OBJECT

public:
    // Makes the menu bar and binds the application's handlers by item name.
    // There is one App at a time; Current() returns it.
    App();
    ~App() override;

    // The application object of this run, or null before it is made.
    static App* Current();

    // The Open event: runs Startup. False when it failed while no
    // update-check window is open: the application then quits. Otherwise the
    // application counts as active, the list manager's row shading is set,
    // the main window comes to the front and, with "Import data on launch"
    // on, a new import window over the stored source folder runs the import.
    bool Open();

    // Start-up in order: the system check, the preferences (false after an
    // alert when they cannot be read), the About caption, the splash window,
    // the main data file (opened, or created when missing; false after an
    // alert when neither works), the main window, the invoice file open
    // last, the Quick Reports menu and the update check at launch when
    // chosen. False when start-up cannot go on.
    bool Startup();

    // The windows of other parts that the menu items and launch open.
    void SetWindows(AppWindows windows) { m_windows = std::move(windows); }
    [[nodiscard]] const AppWindows& Windows() const { return m_windows; }

    // True while the application is the active one (Activate/Deactivate).
    [[nodiscard]] bool isFront() const { return m_isFront; }
    void Event_Activate() { m_isFront = true; }
    void Event_Deactivate() { m_isFront = false; }

    // The import window while it is open.
    [[nodiscard]] QWidget* ImportWin() const;

    // Whether the update-check window ("verswin") is open.
    [[nodiscard]] bool HasVersWin() const;

    // Lets go of the progress display; the next ShowProgress makes a new one.
    void KillProgressThread();

    // Help > Check for latest version: without a network connection the
    // alert "You aren't connected to the Internet."; otherwise the
    // update-check window.
    void HandleVersionCheck();
    // The unattended update check, ending silently when the server does not
    // answer.
    void DoAutoVersionCheck();
    // The application's version as the version check sends it ("1.1.0").
    [[nodiscard]] static QString GetVersionCheckVersion();
    // Whether any network interface other than the loopback is up with an
    // address.
    [[nodiscard]] static bool HasNetworkConnection();

    // Edit > Preferences: the preferences window.
    void ShowPrefs();

    // The progress display of long tasks; an empty text ends it.
    void ShowProgress(const QString& text, int value, int maximum);

    // The help id of a help topic title; empty when there is none.
    [[nodiscard]] QString GetHelpID(const QString& topic) const;

    // The note prompt's glossary hook; nothing to load yet.
    void LoadGlossaryField(QWidget* field);

    // The application's enabling: the support items show only while
    // Control and Alt are both held; the quick submenus are rebuilt when
    // their folders changed; items without a handler yet are disabled, and
    // so are the File and Tasks items whose window is not there yet, in
    // every window; the Data items wait for the window that answers them.
    void Event_EnableMenuItems(AppMenuBar& bar, Qt::KeyboardModifiers held);
    void EnableMenuItems(AppMenuBar& bar) override;
    // The main window's File and Tasks commands, from whichever window is
    // in front.
    bool MenuHandler(const QString& itemName) override;

    // Refill the Quick Reports and Quick Invoices submenus from the "*.xml"
    // settings files of their folders.
    void UpdateQuickReportMenu();
    void UpdateQuickInvoiceMenu();

    // Help > Email Support: a new mail to the support address.
    void SendFeedback();
    [[nodiscard]] static QUrl FeedbackUrl();

    // Help > Reveal ...: "Reveal Preferences File" shows the preferences
    // file, any other caption the support folder; a beep when it is missing.
    void RevealTSFolderItem(const QString& caption);

    // File > Quit: asks every other window to close, then closes the main
    // window, which writes the preferences and quits. Stops at a refusal.
    static void QuitApplication();
    // Asks every window but the main window to close, front to back, as the
    // application quits; false, and the application goes on, when one
    // refuses (an unsaved invoice, preferences that may not close yet).
    static bool CloseOtherWindows();
    // Once the preferences are read: they are written again on every way
    // the program ends, not only by the main window's close. The event
    // loop ending, the desktop session ending and a termination signal
    // (which then ends the run) each write the file.
    static void WritePrefsOnEveryExit();

    // Tests skip the splash window (it would wait for its timer).
    void SetSplashEnabled(bool enabled) { m_splashEnabled = enabled; }

    // Tests stand in for the preferences reader; an empty function restores it.
    void SetPrefsReader(std::function<bool()> reader) { m_readPrefs = std::move(reader); }

    // --- Data file, invoice file, stored locations and backups ---

    // "Quillmark Manager Data.qm7m", the main data file in the data folder;
    // GetDBFile gives it whether or not it exists.
    [[nodiscard]] static QString DBFileName();
    [[nodiscard]] static QString GetDBFile();

    // Creates and opens a new, empty main data file; true when it is open.
    // A file that cannot be made gives false silently (start-up tells it);
    // one made but not opened is told.
    bool CreateDB();

    // Takes the main data file for this copy of the program; false, after
    // a message naming the file, when another running copy has it open.
    bool TakeDataFileLock();
    // Opens the main data file, creating it first when it is missing; true
    // when it is open.
    bool OpenDBFile();

    // The queries over the open main data file; null while none is open.
    [[nodiscard]] QMDFiles* gFiles() const { return m_gFiles.get(); }

    // Runs the page setup on a page-setup text (the stored one, kPageSetup,
    // when empty) through the installed print dialogs. The confirmed text,
    // which also becomes the stored one; empty when the user cancelled or
    // no printer can be used (told by PrinterCheck), the stored one kept.
    QString PrintSetup(const QString& setupText);
    // Whether the printer can print (a usable printer or PDF output with a
    // resolution); otherwise tells "There appears to be no printer
    // selected. ..." with a beep and answers false.
    static bool PrinterCheck(const QPrinter& printer);

    // The invoice file: made on first use, it refreshes the Quick Invoices
    // submenu whenever it opens or closes.
    InvoiceFiles& Invoices();

    // Backs up the open data file and the open invoice file into the
    // support folder now (see DailyBackups); true when every copy was made.
    bool BackupFiles();
    // One firing of the main window's backup timer at `now`
    // (FileBackup::SecondsSince1904): the daily backup when it is due, or a
    // copy that failed before tried again.
    void BackupTimerStep(double now);

    // What the user is told when the exports cut short last time (their
    // files as recorded) cannot be settled in the data file, with the cause.
    [[nodiscard]] static QString SettleFailedText(const QString& dataFile, const QStringList& exportFiles,
                                                  const QString& cause);

private:
    // Re-rates the entries of the open data file after it was opened, and
    // tells how many changed (nothing when none did).
    void RerateEntries();
    // What the user is told of count entries figured again at start-up.
    [[nodiscard]] static QString RefiguredText(int count);
    std::unique_ptr<DailyBackups> m_dailyBackups;

public:

    // --- List choosers, list editors and the lists they serve ---

    // The windows of the list choosers and editors (installed at start-up;
    // tests install scripted ones). Without them every chooser cancels.
    void SetListDialogs(std::shared_ptr<class ListDialogs> dialogs);

    // Choosers: the record chosen, null on Cancel. Projects of the client
    // named clientName ("" or "All": every client), selectName as
    // "Client:Project"; categories of the type categoryType ("": all);
    // prompt "" gives the chooser's own prompt.
    std::shared_ptr<class ClientListing> ChooseClient(const QString& selectName);
    std::shared_ptr<class ProjectListing> ChooseProject(const QString& clientName, const QString& selectName);
    std::shared_ptr<class CategoryListing> ChooseCategory(const QString& selectName, const QString& categoryType);
    std::shared_ptr<class UserListing> ChooseTimekeeper(const QString& prompt, const QString& selectName);

    // Editors: the record with the id opened in its editor, stored on OK,
    // the type's list models read again. The name after a successful save;
    // "" on Cancel or after a failed save (told).
    QString EditCategoryListing(int id);
    QString EditClientListing(int id, int tab);
    QString EditMarkupListing(int id);
    // A project id that names no project is a failure.
    void EditProjectListing(int id);
    // The stored timekeeper; null on Cancel or failure. An id of 0 or
    // below adds a new timekeeper.
    std::shared_ptr<UserListing> EditUserListing(int id);

    // A new timekeeper through the timekeeper editor, opened on name (split
    // into first and last name) when it is not empty. Stored with an empty
    // LEDES role and billing rates for every client and category; null on
    // Cancel or when the save failed (told). In import mode the editor may
    // answer a timekeeper for this import only: kept in UserDict, never
    // stored, and told.
    std::shared_ptr<UserListing> AddUser(const QString& name, bool importMode);

    // Deletes the markup; nothing without a data file.
    void DeleteMarkup(int id);

    // The merge import's timekeepers by name (letter case ignored).
    [[nodiscard]] std::shared_ptr<UserListing> UserDictFind(const QString& name) const;
    void UserDictStore(const QString& name, std::shared_ptr<UserListing> listing);
    void UserDictRemove(const QString& name);
    // Forgets every timekeeper and client match of the last import: each
    // search starts empty.
    void UserDictClear()
    {
        m_userDict.clear();
        m_clientDict.clear();
    }
    // The merge import's clients matched by the user to a name of the files
    // (letter case ignored): the client's id, 0 when none was matched.
    [[nodiscard]] int ClientDictFind(const QString& name) const;
    void ClientDictStore(const QString& name, int clientID);
    // Lets the user pick an existing client for a name the import found no
    // client for: the client keeps its own name and takes the entries of
    // importedName for this import. Null on Cancel.
    std::shared_ptr<class ClientListing> ChooseExistingClient(const QString& importedName);
    // Every timekeeper held in UserDict, in no set order.
    [[nodiscard]] QList<std::shared_ptr<UserListing>> UserDictListings() const { return m_userDict.values(); }

    // Lets the user pick an existing timekeeper for a name the import found
    // no timekeeper for; the one picked takes importedName, in the data file
    // and in UserDict. Null on Cancel, or when the rename could not be
    // stored (told; nothing changes then).
    std::shared_ptr<UserListing> ChooseExistingUser(const QString& importedName);

    // The report choosers: the ids chosen, empty on Cancel. Projects include
    // archived ones while kReportArchivedProjects is on.
    QList<int> GetReportBillingCategories();
    QList<int> GetReportClients();
    QList<int> GetReportJobIDs();
    QList<int> GetReportTimekeepers();
    // The client chosen for a client report; -1 on Cancel.
    int ChooseClientReportClient();
    // Whether to go on exporting a report of the type in the report export
    // format: the user confirms when that format cannot hold the report.
    bool FMCheck(ReportType reportType);

    // Adds clients picked in the address book: those whose name is empty or
    // taken, or (with kRequireClientCodes) whose code is missing or taken,
    // are completed one by one in the client editor first; the others are
    // stored after them. Failed saves are counted and told once.
    void HandleAddressBookImport();

    // The billing category exclusion list: edited in its dialog; then the
    // list manager that asked (if any) shows its categories again and comes
    // to the front.
    void ExcludeBillingCategories(QWidget* listManager);

    // A new item of the list (clients, projects, categories, markups,
    // timekeepers) made in its editor, which opens on name (not
    // for markups); a project belongs to the client named clientName, or to
    // one the user chooses when it is empty, and fromImport goes to the
    // project editor. The item only once it is stored, carrying the id of
    // the stored record of its name; null on Cancel, for a client name that
    // names no client and after a failed save (told). An open list manager
    // shows the list again and the list's pop-up list is rebuilt after every
    // save tried.
    // A project's client may instead be given by its id (clientID above 0),
    // which tells clients of one name apart. A new category starts as
    // categoryType.
    std::shared_ptr<ListItemInterface> NewItem(ListKind kind, const QString& name,
                                               const QString& clientName, bool fromImport, int clientID = 0,
                                               EntryType categoryType = EntryType::Activity);
    // A new timekeeper for the merge import (the editor in import mode):
    // stored, or kept for this import alone; null on Cancel.
    std::shared_ptr<UserListing> NewUser(const QString& name);
    // The next automatic job number, recorded as handed out (kLastJobNumber):
    // one above the last, past every number that a project, active or
    // archived, already has; with kJobNumbersPerClient only the projects of
    // clientID count, and every project counts while the client is not known
    // (0 or below).
    double NextJobNumber(int clientID = 0);
    // The merge import window opened last (Import Data replaces it without
    // closing the one before).
    void SetImportWin(QWidget* window);

Q_SIGNALS:
    // Asks an open list manager to read the list again.
    void RefreshListRequested(ListKind kind);
    // Asks an open list manager to show its categories with the one of the
    // id selected (-1: the first).
    void ShowCategoryListRequested(int selectID);

private:
    std::shared_ptr<ListDialogs> m_listDialogs;
    QHash<QString, std::shared_ptr<UserListing>> m_userDict;
    QHash<QString, int> m_clientDict;

public:

    // --- Version check and update offer ---

    // Fills in the openers of the Version Check window and of the
    // unattended check.
    static void AddVersionCheckOpeners(AppWindows& windows);

    // Starts the hourly timer of the daily check (first tick after 15
    // seconds); once per run.
    void StartDailyVersionCheck();
    // A tick of that timer: an unattended check when "Daily" is chosen and a
    // day has passed since the last check.
    void DailyVersionCheckTick();
    [[nodiscard]] class QTimer* VersionChecker() const;

    // The unattended check, in place of any earlier one: runs only with an
    // https update server set, stays silent unless it finds a newer
    // version, which it offers. False when no check started.
    bool StartAutoVersionCheck();
    [[nodiscard]] class VersionCheck* NetConnectionCheck() const;

private:
    QPointer<class QTimer> m_versionChecker;
    QPointer<class VersionCheck> m_netConnectionCheck;

public:

    // --- Help, companion lists and quick files ---

    // Makes help reachable: help buttons and help links open pages through
    // ShowHelp. False when the help folder is missing (help then shows the
    // plain no-help text).
    bool RegisterHelp();
    // Builds the help topic table from the help folder's contents file,
    // replacing the one before.
    void InitHelpIDs();
    // Opens help: the page of the help id (at the anchor when one is given),
    // the page holding the anchor when there is no id ("" or "0"), else the
    // start page; the no-help page for a page that is not there. The third
    // text is not used.
    void ShowHelp(const QString& helpID, const QString& anchor, const QString& third = {});
    // Opens the help page that holds the named anchor; false for an empty
    // anchor or one that no page holds (nothing is opened then).
    bool LookupAppleHelpAnchor(const QString& anchor);

    // Replaces the clients, projects, billing categories and markups of the
    // open data file with those of the companion program's data file, whole
    // or not at all, and tells the user the outcome.
    void CopyQMDataFileLists(const QString& companionFile);

    // A Quick Invoices or Quick Reports menu item: the saved setting of that
    // name is replayed; the last item opens the deletion list.
    void CreateQuickInvoice(const QString& settingsName);
    void CreateQuickReport(const QString& settingsName);
    // A chosen sub-item of "ViewQuickInvoices" or "ViewQuickReports".
    void QuickMenuItemChosen(const QString& submenuName, const QString& text);
    // Offers the template files (by their names) for deletion from the
    // report templates folder.
    void DeleteReportTemplate(const QStringList& templateFiles);

private:
    void BindMenuHandlers();
    static QStringList QuickMenuItems(const QString& folder, const QString& deleteCaption);
    // Refills one quick submenu from its folder and remembers when that
    // folder was last seen, so enabling only rebuilds it after a change.
    // The Quick Invoices submenu lists no file while no invoice file is open.
    static void refreshQuickMenu(const QString& folder, QDateTime& stamp, const QString& submenu,
                                 const QString& deleteCaption, bool listFiles);

    // Whether the item's window can be opened; false leaves it disabled.
    [[nodiscard]] bool CanOpen(const QString& itemName) const;

    AppWindows m_windows;
    bool m_isFront = false;
    QPointer<QWidget> m_importWin;
    std::unique_ptr<QMDFiles> m_gFiles;
    // Held while the data file is open: no second copy opens it.
    std::unique_ptr<DataFileLock> m_dataFileLock;
    std::unique_ptr<InvoiceFiles> m_invoiceFiles;
    bool m_splashEnabled = true;
    std::function<bool()> m_readPrefs;
    QDateTime m_lastQuickReportUpdate;
    QDateTime m_lastQuickInvoiceUpdate;
    QHash<QString, QString> m_helpIDs;
    std::unique_ptr<ProgressThread> m_progThread;
};
