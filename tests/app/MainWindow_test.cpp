// The main window as the user meets it: its task buttons, their hover help,
// its File and Tasks commands and their enabling, over a real data file,
// with every window of another part replaced by a recording opener.
#include "app/App.h"
#include "app/InvoiceFiles.h"
#include "app/MainWindow.h"
#include "app/TransferTasks.h"
#include "ui/AppMenuBar.h"
#include "core/FileChooser.h"
#include "core/Globals.h"
#include "support/ScriptedChooser.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/PinnedLocale.h"
#include "data/DBOps.h"
#include "data/QMDFiles.h"
#include "lists/ListsTestFile.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "ui/PrintDialogs.h"
#include "ui/UiTestSupport.h"
#include "ui/infoCanvas.h"

#include <QAction>
#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <deque>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {


// The page setup answers at once with the scripted text.
class ScriptedPageSetup final : public PrintDialogs {
public:
    // The text PageSetup hands back. Left empty it plays a cancelled dialog, as the page setup
    // steps of the menu test use it; non-empty text plays OK.
    QString answer;
    // The setup texts PageSetup was given, in call order, so a test can see which stored setup
    // each call started from.
    QStringList asked;
    QString PageSetup(const QString& setupText, QWidget*) override
    {
        asked << setupText;
        return answer;
    }
    bool Print(QPrinter&, QWidget*) override { return false; }
};

// A merge import window that only shows itself.
class StandInImport final : public QWidget, public ImportWindow {
public:
    // Closing destroys the window. The opener in recordingWindows hands out a bare new, so closing
    // is what frees it, and TearDown closes the ones still open.
    StandInImport() { setAttribute(Qt::WA_DeleteOnClose); }
    QWidget* Window() override { return this; }
    void AutoImport() override {}
};


// The transfer tasks, recorded by name instead of run (their dialogs would wait).
class RecordingTransferTasks : public TransferTasks {
public:
    // Only a reference to the caller's list is kept, so the list must outlive this object. The
    // fixture passes its own member and takes the recorder out again at the start of TearDown.
    explicit RecordingTransferTasks(QStringList& opened) : m_opened(opened) {}
    void ExportData() override { m_opened << QStringLiteral("ExportData"); }
    void HandleExportListsTask() override { m_opened << QStringLiteral("HandleExportListsTask"); }
    void StartListImport() override { m_opened << QStringLiteral("StartListImport"); }

private:
    QStringList& m_opened;
};

// Runs a real App for each test, with file choosing, page setup, list dialogs, transfer tasks and
// the other windows scripted or recorded. SetUp installs the substitutes and takes the main window
// Startup made; tests then drive it and read what was appended to opened. GoogleTest runs TearDown
// even when an ASSERT in SetUp fails, though the test body is skipped, so TearDown has to cope
// with a half-built fixture.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The plain pointer is taken before the move, as ownedChooser is null afterwards. The page
        // setup below is handled the same way.
        auto ownedChooser = std::make_unique<ScriptedChooser>();
        chooser = ownedChooser.get();
        Utilities::SetFileChooser(std::move(ownedChooser));
        auto ownedSetup = std::make_unique<ScriptedPageSetup>();
        pageSetup = ownedSetup.get();
        PrintDialogs::Set(std::move(ownedSetup));

        // Preferences are reset and written before the App exists, so what an earlier test left in
        // these arrays doesn't carry over and Startup runs with an administrator name in place.
        Prefs::ResetArrays();
        Prefs::StringPrefs(Prefs::kAdministratorName) = QStringLiteral("Pat");
        ASSERT_TRUE(Prefs::WritePrefs());
        app = std::make_unique<App>();
        app->SetSplashEnabled(false);
        // The list dialogs and window openers go in before Startup, so that anything started from
        // there on meets the recorders and not a real window that would wait for a user.
        app->SetListDialogs(dialogs);
        app->SetWindows(recordingWindows());
        ASSERT_TRUE(app->Startup());
        // Startup is what brings the main window into being; before it there would be nothing to
        // fetch here.
        main = MainWindow::Existing();
        ASSERT_TRUE(main);
        MainWindow::SetTransferTasks(std::make_shared<RecordingTransferTasks>(opened));
    }
    void TearDown() override
    {
        // The recorder goes first because it refers to opened, which dies with the fixture while
        // the transfer tasks are set on the class and would outlast it.
        MainWindow::SetTransferTasks(nullptr);
        // The loop runs over a list returned by value, and Qt deletes a delete-on-close window
        // later and not inside close(), so closing while looping leaves the remaining pointers
        // usable. StandInImport doesn't declare Q_OBJECT, hence dynamic_cast and not qobject_cast.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (dynamic_cast<StandInImport*>(window))
                window->close();
        }
        // Null when SetUp failed before finding the window, or when the window has been destroyed
        // during the test.
        if (main) {
            main->close();
            // No event loop is running here to carry out deferred deletions, so they are delivered
            // by hand while the App still exists.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        app.reset();
        // From here on chooser and pageSetup must not be used: they never owned their objects, and
        // the owners are being told to let go.
        PrintDialogs::Set(nullptr);
        Utilities::SetFileChooser(nullptr);
    }

    // Each opener appends one line to opened, arguments included: report type 3 with project 0
    // gives "ReportSetup 3 0", and an empty import folder gives "ImportWindow " with its trailing
    // blank. The lambdas capture this, so they may be called only while the fixture lives.
    AppWindows recordingWindows()
    {
        AppWindows windows;
        windows.showPrefs = [this] { opened << QStringLiteral("Preferences"); };
        windows.openListManager = [this] { opened << QStringLiteral("ListManager"); };
        windows.closeListManager = [this] { opened << QStringLiteral("close ListManager"); };
        windows.dataViewerSetup = [this] { opened << QStringLiteral("DataViewerSetup"); };
        windows.reportSetup = [this](int type, int project) {
            opened << QStringLiteral("ReportSetup %1 %2").arg(type).arg(project);
        };
        windows.newImportWindow = [this](const QString& folder) -> ImportWindow* {
            opened << QStringLiteral("ImportWindow ") + folder;
            return new StandInImport;
        };
        windows.showInvoiceWindow = [this] { opened << QStringLiteral("InvoiceWindow"); };
        return windows;
    }

    // Looks the button up by object name and gives null for an unknown one. hover() and the click
    // calls use the result unchecked, so a renamed button crashes those tests, while the column
    // test reports it by name.
    QPushButton* button(const char* name) const
    {
        return main->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    infoCanvas* info() const { return main->findChild<infoCanvas*>(QStringLiteral("info")); }

    // Makes an invoice file and opens it, so the invoice task goes straight
    // to the invoices window.
    void openInvoiceFile()
    {
        // This uses up one file dialog, which shows up in chooser->prompts; the menu test counts
        // on exactly that one.
        chooser->answers = {folders.Root() + QStringLiteral("/Invoices.qmmi")};
        // A failing ASSERT leaves only this helper, not the test that called it, so the test would
        // go on without an invoice file.
        ASSERT_TRUE(app->Invoices().NewInvoiceFile());
    }

    // Sends the event straight to the button, without moving a pointer. sendEvent returns after
    // the handlers have run, so the info panel can be checked on the next line.
    void hover(const char* name, QEvent::Type type)
    {
        QEvent event(type);
        QCoreApplication::sendEvent(button(name), &event);
    }

    // Members are destroyed in reverse order, so the folders, declared first, outlive everything
    // below that may still use files in them.
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    // Not owned, like pageSetup below: both point into objects handed over in SetUp and are valid
    // until TearDown.
    ScriptedChooser* chooser = nullptr;
    ScriptedPageSetup* pageSetup = nullptr;
    // Shared with the App, so a test can change the scripted choice and read the recorded calls
    // after Startup.
    std::shared_ptr<ScriptedListDialogs> dialogs = std::make_shared<ScriptedListDialogs>();
    std::unique_ptr<App> app;
    // Becomes null by itself when the window is destroyed, which lets TearDown tell whether there
    // is still one to close.
    QPointer<MainWindow> main;
    // What the openers and transfer tasks recorded, in order. Tests clear it before each command
    // so that one comparison proves the right task ran, once, and nothing else did.
    QStringList opened;
};

} // namespace

TEST_F(MainWindowTest, TaskButtonsStandInAColumnInTheirOrder)
{
    const char* const order[] = {"ListBtn", "ExportBtn", "ImportDataBtn", "ViewDataBtn", "ExportDataBtn",
                                 "ReportBtn", "InvoiceBtn"};
    const QStringList captions{QStringLiteral("View/Edit Lists"), QStringLiteral("Export Lists"), QStringLiteral("Import Data"), QStringLiteral("View Data"),
                               QStringLiteral("Export Data"), QStringLiteral("View Reports"), QStringLiteral("View/Create Invoices")};
    // The label heads the column, so it serves as the first "previous": each button must lie
    // strictly below the one before it and share its left edge. Positions are relative to the
    // parent widget, so these comparisons mean something only among widgets with the same parent.
    QWidget* previous = main->findChild<QLabel*>(QStringLiteral("StaticText1"));
    ASSERT_TRUE(previous);
    EXPECT_EQ(static_cast<QLabel*>(previous)->text(), QStringLiteral("Choose a task:"));
    for (int i = 0; i < int(std::size(order)); ++i) {
        QPushButton* b = button(order[i]);
        ASSERT_TRUE(b) << order[i];
        EXPECT_EQ(b->text(), captions.at(i));
        EXPECT_GT(b->y(), previous->y()) << order[i];
        EXPECT_EQ(b->x(), previous->x()) << order[i];
        EXPECT_TRUE(b->isEnabled()) << order[i];
        EXPECT_FALSE(b->isDefault());
        previous = b;
    }
    QWidget* frame = main->findChild<QWidget*>(QStringLiteral("Rectangle1"));
    QWidget* help = main->findChild<QWidget*>(QStringLiteral("HelpBtn1"));
    ASSERT_TRUE(frame && help);
    EXPECT_GT(frame->x(), button("ListBtn")->geometry().right()) << "the info panel on the right";
    EXPECT_LT(help->y(), frame->y()) << "the help button above it";
    // QRect::right() is x + width - 1 for both rectangles, so the missing pixel cancels out and
    // equal values mean flush right edges.
    EXPECT_EQ(help->geometry().right(), frame->geometry().right()) << "in the top right corner";
    EXPECT_EQ(help->size(), QSize(22, 22));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Quillmark Manager"));
    EXPECT_FALSE(main->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(main->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(main->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

TEST_F(MainWindowTest, TheWindowGrowsButNeverBelowItsContent)
{
    // The window is shown and its events processed first, so that the layout has settled before
    // the minimum and the panel's size are taken as the yardstick.
    main->show();
    QCoreApplication::processEvents();
    const QSize least = main->minimumSize();
    ASSERT_TRUE(least.isValid());
    // A maximum above the minimum in both directions is what makes the window resizable at all;
    // with equal values the resize below could not take effect.
    EXPECT_LT(least.width(), main->maximumWidth());
    EXPECT_LT(least.height(), main->maximumHeight());
    QWidget* frame = main->findChild<QWidget*>(QStringLiteral("Rectangle1"));
    ASSERT_TRUE(frame);
    const QSize panel = frame->size();

    main->resize(least + QSize(200, 150));
    QCoreApplication::processEvents();
    EXPECT_EQ(main->size(), least + QSize(200, 150));
    EXPECT_GT(frame->width(), panel.width()) << "the info panel takes the room";
    EXPECT_GT(frame->height(), panel.height());

    // Qt holds a resize within the minimum size, so asking for 50 by 50 must end at exactly the
    // least size, not merely somewhere above 50.
    main->resize(50, 50);
    QCoreApplication::processEvents();
    EXPECT_EQ(main->size(), least);
}

TEST_F(MainWindowTest, EachTaskButtonOpensItsTask)
{
    openInvoiceFile();
    // The stored report type has to come back as the first number in "ReportSetup 3 0"; the menu
    // test stores 2 to show that the number follows the preference.
    Prefs::BytePrefs(Prefs::kLastReportType) = 3;
    struct Case {
        const char* button;
        QString opens;
    };
    const Case cases[] = {
        {"ListBtn", QStringLiteral("ListManager")},
        {"ExportBtn", QStringLiteral("HandleExportListsTask")},
        {"ImportDataBtn", QStringLiteral("ImportWindow ")},
        {"ViewDataBtn", QStringLiteral("DataViewerSetup")},
        {"ExportDataBtn", QStringLiteral("ExportData")},
        {"ReportBtn", QStringLiteral("ReportSetup 3 0")},
        {"InvoiceBtn", QStringLiteral("InvoiceWindow")},
    };
    for (const Case& c : cases) {
        opened.clear();
        // Set again before every click, so a cleared switch can be blamed on that click and not on
        // an earlier row. After ReportBtn it must be false, after the six others still true.
        Prefs::BoolPrefs(Prefs::kReportMergeExport) = true;
        button(c.button)->click();
        EXPECT_EQ(opened, QStringList{c.opens}) << c.button;
        // Only the button clears the report export's merge switch.
        EXPECT_EQ(Prefs::BoolPrefs(Prefs::kReportMergeExport), QString::fromUtf8(c.button) != QStringLiteral("ReportBtn")) << c.button;
    }
    // With an invoice file open and recorders behind the tasks, no click has a reason to ask or
    // warn.
    EXPECT_TRUE(prompter->Log().empty());
}

TEST_F(MainWindowTest, EachFileAndTasksCommandRunsItsTask)
{
    openInvoiceFile();
    Prefs::BytePrefs(Prefs::kLastReportType) = 2;
    // Set once before the loop, unlike in the button test: no command here may clear it, so one
    // check after the last row covers them all.
    Prefs::BoolPrefs(Prefs::kReportMergeExport) = true;
    struct Case {
        const char* item;
        QString opens;
    };
    const Case cases[] = {
        {"TasksViewEditLists", QStringLiteral("ListManager")},
        {"TasksExportLists", QStringLiteral("HandleExportListsTask")},
        {"TasksImportData", QStringLiteral("ImportWindow ")},
        {"TasksExportData", QStringLiteral("ExportData")},
        {"TasksViewReports", QStringLiteral("ReportSetup 2 0")},
        {"TasksViewCreateInvoices", QStringLiteral("InvoiceWindow")},
        {"TasksImportLists", QStringLiteral("StartListImport")},
    };
    // The comparison is with a one-element list, so a command that opened its window twice, or a
    // second one besides, fails as well.
    for (const Case& c : cases) {
        opened.clear();
        EXPECT_TRUE(AppMenuBar::Dispatch(QString::fromLatin1(c.item), nullptr, main)) << c.item;
        EXPECT_EQ(opened, QStringList{c.opens}) << c.item;
    }
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kReportMergeExport)) << "the menu command leaves the switch";

    // The retainer entry asks for any project, then for a retainer category
    // (cancelled here).
    ASSERT_TRUE(DBOps::DataDB()->Execute(
        QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type) VALUES (9, 'Retainer', '', 0, -4)"), {}));
    ASSERT_TRUE(DBOps::DataDB()->Execute(
        QStringLiteral("INSERT INTO ProjectTable (pr_ID, pr_Client, pr_JobNum, pr_Name) VALUES (4, 1, '7', 'Audit')"),
        {}));
    // Hands back the project with ID 4 inserted above, which moves the command on to its second
    // question. There the answer is null, a cancel, so the command ends after two dialogs.
    dialogs->choose = [](ListKind kind, const QString&, const QString&) {
        return kind == ListKind::Projects ? QMDFiles::Instance()->FindItemByID(kind, 4) : nullptr;
    };
    EXPECT_TRUE(AppMenuBar::Dispatch(QStringLiteral("TasksAddRetainerEntry"), nullptr, main));
    EXPECT_EQ(dialogs->calls, (QStringList{QStringLiteral("ChooseListItem(Project||)"), QStringLiteral("ChooseListItem(Category||-4)")}));

    // Copying the companion lists asks first (No here) and opens no file dialog.
    EXPECT_TRUE(AppMenuBar::Dispatch(QStringLiteral("FileCopyQuillmarkFileLists"), nullptr, main));
    ASSERT_EQ(prompter->Log().size(), 1u);
    EXPECT_EQ(prompter->Log().back().kind, QStringLiteral("RealConfirm"));
    EXPECT_TRUE(chooser->prompts.size() == 1) << "only the invoice file's dialog so far";

    // Page setup: Cancel keeps the stored setup, OK replaces it.
    Prefs::StringPrefs(Prefs::kPageSetup) = QStringLiteral("A4 kept");
    // An empty answer is the cancel. Both recorded requests must read "A4 kept": the second shows
    // that the cancelled round really left the old setup in place, since OK was answered only
    // after that request.
    pageSetup->answer.clear();
    EXPECT_TRUE(AppMenuBar::Dispatch(QStringLiteral("FilePageSetup"), nullptr, main));
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kPageSetup), QStringLiteral("A4 kept"));
    pageSetup->answer = QStringLiteral("Letter new");
    EXPECT_TRUE(AppMenuBar::Dispatch(QStringLiteral("FilePageSetup"), nullptr, main));
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kPageSetup), QStringLiteral("Letter new"));
    EXPECT_EQ(pageSetup->asked, (QStringList{QStringLiteral("A4 kept"), QStringLiteral("A4 kept")}));

    // Closing and opening the invoice file.
    const QString invoices = DBOps::gInvoiceFile();
    EXPECT_TRUE(AppMenuBar::Dispatch(QStringLiteral("FileCloseInvoiceFile"), nullptr, main));
    EXPECT_TRUE(DBOps::gInvoiceFile().isEmpty());
    chooser->answers = {invoices};
    EXPECT_TRUE(AppMenuBar::Dispatch(QStringLiteral("FileOpenInvoiceFile"), nullptr, main));
    EXPECT_EQ(DBOps::gInvoiceFile(), invoices);
}

TEST_F(MainWindowTest, MenusWhileTheMainWindowIsInFront)
{
    openInvoiceFile();
    // Enabling is worked out by this call for the window given as the front one. The items keep
    // their last state until it runs again, so it must follow every change the test wants to see.
    AppMenuBar::UpdateMenuItems(nullptr, main);
    // Item's result is used unchecked, so each name in the lists must be an existing menu item.
    auto enabled = [](const char* name) { return AppMenuBar::Item(QString::fromLatin1(name))->isEnabled(); };
    for (const char* name : {"FileOpenInvoiceFile", "FileCloseInvoiceFile", "FileCopyQuillmarkFileLists",
                             "FilePageSetup", "FileQuit", "EditPreferences", "TasksViewEditLists", "TasksExportLists",
                             "TasksImportData", "TasksExportData", "TasksViewReports", "TasksViewCreateInvoices",
                             "TasksImportLists", "TasksAddRetainerEntry", "ViewData", "ViewListManager", "ViewReports",
                             "HelpAbout", "HelpEmailSupport"})
        EXPECT_TRUE(enabled(name)) << name;
    for (const char* name : {"FileClose", "EditUndo", "EditRedo", "EditCut", "EditCopy", "EditPaste", "EditClear",
                             "EditSelectAll", "DataResetExportedStatus", "DataDeleteCheckedEntries", "DataEditEntry"})
        EXPECT_FALSE(enabled(name)) << name;

    // Ctrl+Shift+L belongs to Tasks > View/Edit Lists alone.
    EXPECT_EQ(AppMenuBar::Item(QStringLiteral("TasksViewEditLists"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+L")));
    // Qt treats one key sequence on two active actions as ambiguous and triggers neither, so a
    // second owner would silence the shortcut for both.
    EXPECT_TRUE(AppMenuBar::Item(QStringLiteral("ViewListManager"))->shortcut().isEmpty());

    // Without their windows' openers the tasks that would open them wait.
    app->SetWindows({});
    main->UpdateTaskButtons();
    AppMenuBar::UpdateMenuItems(nullptr, main);
    for (const char* name : {"TasksViewEditLists", "TasksImportData", "TasksViewReports", "EditPreferences"})
        EXPECT_FALSE(enabled(name)) << name;
    for (const char* name : {"ListBtn", "ImportDataBtn", "ViewDataBtn", "ReportBtn"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
}

TEST_F(MainWindowTest, HoverHelpFollowsThePointer)
{
    ASSERT_EQ(info()->getHeading(), QStringLiteral("")) << "the panel starts blank";
    hover("ListBtn", QEvent::Enter);
    EXPECT_EQ(info()->getHeading(), QStringLiteral("Create, edit and view lists"));
    // TaskHelp gives the heading first and the text second; the panel must show exactly that
    // second string.
    EXPECT_EQ(info()->getText(), MainWindow::TaskHelp(QStringLiteral("ListBtn")).at(1));
    // Straight onto the next button: blanked first, then its help.
    hover("ListBtn", QEvent::Leave);
    EXPECT_EQ(info()->getHeading(), QStringLiteral(""));
    EXPECT_EQ(info()->getText(), QStringLiteral(""));
    hover("ReportBtn", QEvent::Enter);
    EXPECT_EQ(info()->getHeading(), QStringLiteral("Create reports"));
    EXPECT_TRUE(info()->getText().contains(QStringLiteral("customization options. Quillmark Manager's reports can be printed")));

    const char* const buttons[] = {"ListBtn", "ExportBtn", "ImportDataBtn", "ViewDataBtn",
                                   "ExportDataBtn", "ReportBtn", "InvoiceBtn"};
    for (const char* name : buttons) {
        const QStringList help = MainWindow::TaskHelp(QString::fromLatin1(name));
        ASSERT_EQ(help.size(), 2) << name;
        EXPECT_FALSE(help.at(0).isEmpty() || help.at(1).isEmpty()) << name;
        // A doubled blank would show that pieces of a long text were joined with a space on both
        // sides.
        EXPECT_FALSE(help.at(1).contains(QStringLiteral("  "))) << name;
    }
    EXPECT_EQ(MainWindow::TaskHelp(QStringLiteral("ViewDataBtn")).at(0), QStringLiteral("View Quillmark Manager entries"));
    EXPECT_TRUE(
        MainWindow::TaskHelp(QStringLiteral("ExportBtn")).at(1).contains(QStringLiteral("them \u2014 automatically \u2014 to")));
    // A name that isn't a task button gives an empty list and not two empty strings, so at(0) may
    // be used only after the size is known.
    EXPECT_TRUE(MainWindow::TaskHelp(QStringLiteral("HelpBtn1")).isEmpty());

    // The merge import's texts stay until the pointer next leaves a button.
    main->ShowInfo(QStringLiteral("Import File Count"), QStringLiteral("Importing 3 files."));
    // This button was never entered here: a Leave blanks the panel whatever put the text there.
    hover("InvoiceBtn", QEvent::Leave);
    EXPECT_EQ(info()->getHeading(), QStringLiteral(""));
}

TEST_F(MainWindowTest, ImportCountHandsBackWhatThePanelShowed)
{
    // The file count is written with the locale's digit grouping, so the locale is pinned for the
    // test; with en_US 1234 becomes "1,234".
    PinnedLocale locale("en_US");
    // The call returns the heading and text it replaces, which lets a caller put them back. The
    // panel starts blank, so the first call gives two empty strings.
    EXPECT_EQ(main->ShowImportCount(0), (QStringList{QStringLiteral(""), QStringLiteral("")}));
    EXPECT_EQ(info()->getHeading(), QStringLiteral("Import File Count"));
    EXPECT_EQ(info()->getText(), QStringLiteral("Importing 0 files."));

    hover("ViewDataBtn", QEvent::Enter);
    // Taken before the next call overwrites the panel. Entering the button has replaced the count
    // of 0, so what must come back is the View Data help and not the earlier count text.
    const QStringList before{info()->getHeading(), info()->getText()};
    EXPECT_EQ(main->ShowImportCount(1234), before);
    EXPECT_EQ(info()->getText(), QStringLiteral("Importing 1,234 files."));
}

TEST_F(MainWindowTest, ImportDataOpensANewWindowAndKeepsTheOlderOne)
{
    button("ImportDataBtn")->click();
    // ImportWin gives the window opened last. As a QPointer, first would turn null if opening the
    // second window destroyed it, so the later check tells "closed" and "deleted" apart from
    // "still open".
    QPointer<QWidget> first = app->ImportWin();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(AppMenuBar::Dispatch(QStringLiteral("TasksImportData"), nullptr, main));
    QPointer<QWidget> second = app->ImportWin();
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first && first->isVisible()) << "the older window stays open";
    EXPECT_TRUE(second->isVisible());
}

TEST_F(MainWindowTest, CopyingTheCompanionListsAsksThenReplacesTheLists)
{
    // A client that isn't in the companion file: as long as its name is listed nothing was
    // replaced, and once it is gone the old list was really deleted and not added to.
    ASSERT_TRUE(
        DBOps::DataDB()->Execute(QStringLiteral("INSERT INTO ClientTable (cl_Name) VALUES ('Old client')"), {}));
    // Reads the client names afresh from the data file at every call, sorted, so the comparison
    // doesn't depend on the order rows are stored in.
    auto clients = [] {
        QStringList names;
        DBOps::DataDB()->ForEachRow(QStringLiteral("SELECT cl_Name FROM ClientTable ORDER BY cl_Name"), {},
                                    [&](const QueryRow& row) {
                                        names << row.Text(0);
                                        return true;
                                    });
        return names;
    };
    const QString companion = folders.Root() + QStringLiteral("/Quillmark Data.qm9d");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(companion).constData(), &db), SQLITE_OK);
    // Builds the companion file with the client, project, category and markup tables. Only the
    // client table gets a row, so after a copy "Zeta" must be the sole client.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE ClientListing (ID INTEGER PRIMARY KEY, Address1 TEXT, Address2 TEXT, "
                           "BillRate REAL, Calendar TEXT, City TEXT, Code TEXT, Company TEXT, Contact TEXT, "
                           "Country TEXT, Email TEXT, Name TEXT, State TEXT, Telephone TEXT, Zip TEXT);"
                           "CREATE TABLE ProjectListing (ID INTEGER PRIMARY KEY, Client INTEGER, CustomData TEXT, "
                           "Estimate REAL, JobNum TEXT, Name TEXT, PONum TEXT, BillRate REAL, Description TEXT, "
                           "Archive BOOLEAN, ExtrnRef TEXT);"
                           "CREATE TABLE CategoryListing (ID INTEGER PRIMARY KEY, MarkupPct INTEGER, MarkupName TEXT, "
                           "NoRate BOOLEAN, RetainerDefault BOOLEAN, Name TEXT, Alias TEXT, Rate REAL, "
                           "Taxable1 BOOLEAN, Taxable2 BOOLEAN, Taxable3 BOOLEAN, Type INTEGER, ExtrnRef TEXT);"
                           "CREATE TABLE MarkupItem (id INTEGER PRIMARY KEY, name TEXT, percent REAL);"
                           "INSERT INTO ClientListing (ID, Name) VALUES (1, 'Zeta');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before the copy starts, so this connection can't hold a lock on the file being read.
    sqlite3_close(db);

    // One run of the command: the answer to the question, the file chosen (empty for a cancelled
    // dialog), the clients expected afterwards and the number of file dialogs shown.
    struct Case {
        bool confirm;
        QString file;
        QStringList clientsAfter;
        int dialogs;
    };
    // The order matters because the rows share one data file: the two refusals must find "Old
    // client" untouched, so the row that replaces the list comes last.
    const Case cases[] = {
        {false, companion, {QStringLiteral("Old client")}, 0},
        {true, QString(), {QStringLiteral("Old client")}, 1}, // the file dialog cancelled
        {true, companion, {QStringLiteral("Zeta")}, 1},
    };
    for (const Case& c : cases) {
        chooser->prompts.clear();
        // Assigned anew for each row. In the first one the question is refused, so the answer lies
        // unused and must not reach the next row.
        chooser->answers = {c.file};
        prompter->AnswerBool(c.confirm);
        main->CopyQMFileLists();
        EXPECT_EQ(clients(), c.clientsAfter);
        // An ASSERT, since at(0) below needs the prompt to be there.
        ASSERT_EQ(chooser->prompts.size(), c.dialogs);
        if (c.dialogs) {
            EXPECT_EQ(chooser->prompts.at(0), QStringLiteral("Quillmark 9.0 data file to copy from"));
        }
    }
    EXPECT_EQ(prompter->Log().at(0).message,
              QStringLiteral("Using this command will delete all current entries from your Quillmark Manager file.\n\n"
              "Are you sure you want to proceed?"));
}

// A plain TEST without the fixture, so no App is started and no data file opened for it; the
// window is built directly. The command must stop before its question, hence one beep and an empty
// prompt log.
TEST(MainWindowAlone, CopyingListsWithoutADataFileOnlyBeeps)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    MainWindow window;
    window.CopyQMFileLists();
    EXPECT_EQ(prompter->Beeps(), 1);
    EXPECT_TRUE(prompter->Log().empty());
}

TEST_F(MainWindowTest, PicturesHoldTheLayout)
{
    // The pointer is put on a button first so that the pictures include a filled info panel and
    // not just the blank one.
    hover("ImportDataBtn", QEvent::Enter);
    const QStringList problems = UiTest::Pictures(*main, QStringLiteral("MainWindowWithHelp"));
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

namespace {

// A window that will not close, as an unsaved invoice whose question is
// cancelled.
class RefusingWindow : public QWidget {
public:
    bool refuse = true;
    int asked = 0;

protected:
    // Ignoring the event makes QWidget::close() return false and leaves the window visible;
    // accepting it hides the window.
    void closeEvent(QCloseEvent* event) override
    {
        ++asked;
        if (refuse)
            event->ignore();
        else
            event->accept();
    }
};

} // namespace

TEST_F(MainWindowTest, ItsCloseBoxAsksTheOtherWindowsFirstAndOneMayKeepTheProgramRunning)
{
    // A local variable, so it is gone before TearDown closes the main window and can't refuse
    // there, even if the test fails halfway.
    RefusingWindow other;
    other.show();
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(other.asked, 1);
    // The refusal has to leave the quitting flag down as well, or the program would run on while
    // counting as about to end.
    EXPECT_FALSE(Globals::ApplicationQuitting());

    // Now the same window agrees. Its count reaches 2, so the earlier refusal isn't remembered and
    // each close of the main window asks again. It is hidden but not deleted, having no
    // delete-on-close attribute, so its members can still be read.
    other.refuse = false;
    EXPECT_TRUE(main->close());
    EXPECT_EQ(other.asked, 2);
    EXPECT_FALSE(other.isVisible());
    EXPECT_FALSE(Globals::ApplicationQuitting());
}
