#pragma once

#include "core/MenuCommandTarget.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class AppMenuBar;
class ProgressThread;
class QWidget;

// The application object: lives for the whole run, installs the shared
// menu bar and answers its application-wide items, runs the start-up and
// holds the shared objects (the progress display, the help topics).
class App : public QObject, public MenuCommandTarget {
    Q_OBJECT

public:
    // Makes the menu bar and binds the application's handlers by item name.
    // There is one App at a time; Current() returns it.
    App();
    ~App() override;

    // The application object of this run, or null before it is made.
    static App* Current();

    // "Quillmark Manager".
    [[nodiscard]] static QString kApplicationName();

    // The Open event: runs Startup; false when the application must quit.
    bool Open();

    // Start-up in order: the system check, the preferences (false after an
    // alert when they cannot be read), the About caption, the splash window,
    // the main window, the Quick Reports menu. False when start-up cannot go on.
    bool Startup();

    // Shows the splash window and returns when it has closed.
    void ShowSplash();

    // The progress display of long tasks; an empty text ends it.
    void ShowProgress(const QString& text, int value, int maximum);

    // The help id of a help topic title; empty when there is none.
    [[nodiscard]] QString GetHelpID(const QString& topic) const;

    // The note prompt's glossary hook; nothing to load yet.
    void LoadGlossaryField(QWidget* field);

    // The application's enabling: the support items show only while
    // Control and Alt are both held; the quick submenus are rebuilt when
    // their folders changed; items without a handler yet are disabled.
    void Event_EnableMenuItems(AppMenuBar& bar, Qt::KeyboardModifiers held);
    void EnableMenuItems(AppMenuBar& bar) override;

    // Refill the Quick Reports and Quick Invoices submenus from the "*.xml"
    // settings files of their folders.
    void UpdateQuickReportMenu();
    void UpdateQuickInvoiceMenu();

    // Help > About: a new about window, shown non-modally.
    void ShowAbout();

    // Help > Email Support: a new mail to the support address.
    void SendFeedback();
    [[nodiscard]] static QUrl FeedbackUrl();

    // Help > Reveal ...: "Reveal Preferences File" shows the preferences
    // file, any other caption the support folder; a beep when it is missing.
    void RevealTSFolderItem(const QString& caption);

    // File > Quit: asks every other window to close, then closes the main
    // window, which writes the preferences and quits. Stops at a refusal.
    static void QuitApplication();

    // Tests skip the splash window (it would wait for its timer).
    void SetSplashEnabled(bool enabled) { m_splashEnabled = enabled; }

    // Tests stand in for the preferences reader; an empty function restores it.
    void SetPrefsReader(std::function<bool()> reader) { m_readPrefs = std::move(reader); }

    // --- Data file, invoice file, stored locations and backups ---

    // --- Selection queries, formatting, invoice numbers and duplicate checks ---

    // --- List choosers, list editors and the lists they serve ---

    // The windows of the list choosers and editors (installed at start-up;
    // tests install scripted ones). Without them every chooser cancels.
    void SetListDialogs(std::shared_ptr<class ListDialogs> dialogs);

    // Whether no other stored record of the list holds the item's value in
    // the field ("Name", "Code", "JobNum"); id is the record's own (0 or
    // -1000 for one not stored). The editors and the address-book import
    // ask it before anything is stored.
    using ListValueCheck =
        std::function<bool(const QString& listType, const QString& field, const class ListItemInterface& item, int id)>;
    [[nodiscard]] bool ListValueIsFree(const QString& listType, const QString& field, const ListItemInterface& item,
                                       int id);
    void SetListValueCheck(ListValueCheck check) { m_listValueCheck = std::move(check); }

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
    // "" on Cancel or after a failed save (told, except for markups).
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

    // "Activity" (0), "Expense" (1), "Retainer" (-4); "" for any other type.
    [[nodiscard]] static QString CategoryTypeToString(int type);

    // The merge import's timekeepers by name (letter case ignored).
    [[nodiscard]] std::shared_ptr<UserListing> UserDictFind(const QString& name) const;
    void UserDictStore(const QString& name, std::shared_ptr<UserListing> listing);
    void UserDictRemove(const QString& name);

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
    bool FMCheck(int reportType);

    // Adds clients picked in the address book: those whose name is empty or
    // taken, or (with kRequireClientCodes) whose code is missing or taken,
    // are completed one by one in the client editor first; the others are
    // stored after them. Failed saves are counted and told once.
    void HandleAddressBookImport();

    // The billing category exclusion list: edited in its dialog; then the
    // list manager that asked (if any) shows its categories again and comes
    // to the front.
    void ExcludeBillingCategories(QWidget* listManager);
    // The names of the excluded categories; empty without a data file or
    // when the list cannot be read. Makes the table when it is missing.
    [[nodiscard]] QStringList GetExcludeList();

Q_SIGNALS:
    // Asks an open list manager to read a list again (0 clients,
    // 1 projects, 2 categories, 3 markups, 4 timekeepers).
    void RefreshListRequested(int which);
    // Asks an open list manager to show its categories with the one of the
    // id selected (-1: the first).
    void ShowCategoryListRequested(int selectID);

private:
    std::shared_ptr<ListDialogs> m_listDialogs;
    ListValueCheck m_listValueCheck;
    QHash<QString, std::shared_ptr<UserListing>> m_userDict;

public:

    // --- Date prompts ---

    // --- Help, companion lists and quick files ---

private:
    void BindMenuHandlers();
    static QStringList QuickMenuItems(const QString& folder, const QString& deleteCaption);
    // Refills one quick submenu from its folder and remembers when that
    // folder was last seen, so enabling only rebuilds it after a change.
    static void refreshQuickMenu(const QString& folder, QDateTime& stamp, const QString& submenu,
                                 const QString& deleteCaption);

    bool m_splashEnabled = true;
    std::function<bool()> m_readPrefs;
    QDateTime m_lastQuickReportUpdate;
    QDateTime m_lastQuickInvoiceUpdate;
    QHash<QString, QString> m_helpIDs;
    std::unique_ptr<ProgressThread> m_progThread;
};
