// The File and Tasks menus from the other windows that show the menu bar:
// the data viewer and the list manager run the same commands as the main
// window, and an item whose window is not there waits in every window.
#include "entries/DataViewWin.h"

#include "DataViewTestFile.h"
#include "app/App.h"
#include "app/AppWindows.h"
#include "app/MainWindow.h"
#include "app/TransferTasks.h"
#include "ui/AppMenuBar.h"
#include "lists/ListManager.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>

namespace {

// A merge import window that only shows itself.
class StandInImport final : public QWidget, public ImportWindow {
public:
    // Qt deletes the window once it is closed. The test keeps no pointer of its own to these
    // windows, so the fixture's destructor finds them among the top-level widgets and closes them
    // there.
    StandInImport() { setAttribute(Qt::WA_DeleteOnClose); }
    QWidget* Window() override { return this; }
    void AutoImport() override {}
};

// Writes a word to the caller's list instead of moving data. The list is held by reference, so it
// has to outlive this object.
class RecordingTransferTasks final : public TransferTasks {
public:
    explicit RecordingTransferTasks(QStringList& opened) : m_opened(opened) {}
    void ExportData() override { m_opened << QStringLiteral("ExportData"); }
    void HandleExportListsTask() override { m_opened << QStringLiteral("ExportLists"); }
    void StartListImport() override { m_opened << QStringLiteral("ImportLists"); }

private:
    QStringList& m_opened;
};

class TasksMenuTest : public DataViewTestFile {
protected:
    // The windows and the recording tasks are installed before the main window is made, and the
    // viewer and the list manager come after it. The member opened already exists when this body
    // runs, so handing out a reference to it is sound here.
    TasksMenuTest()
    {
        Prefs::StringPrefs(Prefs::kAdministratorName) = QStringLiteral("Pat");
        app = std::make_unique<App>();
        app->SetWindows(recordingWindows());
        MainWindow::SetTransferTasks(std::make_shared<RecordingTransferTasks>(opened));
        main = MainWindow::Main();
        viewer = new DataViewWin();
        viewer->show();
        lists = ListManager::Shared();
        lists->show();
    }
    ~TasksMenuTest() override
    {
        MainWindow::SetTransferTasks(nullptr);
        // topLevelWidgets returns a list of its own, and deletion on close is deferred by Qt, so
        // closing windows inside the loop does not upset the iteration.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (dynamic_cast<StandInImport*>(window))
                window->close();
        }
        delete viewer.data();
        delete lists.data();
        delete main.data();
        app.reset();
    }

    AppWindows recordingWindows()
    {
        AppWindows windows;
        windows.openListManager = [this] { opened << QStringLiteral("ListManager"); };
        windows.closeListManager = [this] { opened << QStringLiteral("close ListManager"); };
        windows.reportSetup = [this](int, int) { opened << QStringLiteral("ReportSetup"); };
        windows.newImportWindow = [this](const QString&) -> ImportWindow* {
            opened << QStringLiteral("ImportWindow");
            return new StandInImport;
        };
        windows.showInvoiceWindow = [this] { opened << QStringLiteral("InvoiceWindow"); };
        return windows;
    }

    // The item is looked up by name alone, without a window, so its state has to be refreshed for
    // the given window just before it is read. The name must be one the menu bar has, because the
    // result is used without a null check.
    [[nodiscard]] static bool Enabled(const char* name, QWidget* window)
    {
        AppMenuBar::UpdateMenuItems(nullptr, window);
        return AppMenuBar::Item(QString::fromLatin1(name))->isEnabled();
    }

    std::unique_ptr<App> app;
    QPointer<MainWindow> main;
    QPointer<DataViewWin> viewer;
    QPointer<ListManager> lists;
    QStringList opened;
};

TEST_F(TasksMenuTest, TasksRunFromTheDataViewerAndTheListManager)
{
    struct TaskCase {
        const char* item;
        const char* opens;
    };
    // Pairs a menu item with the one word its command must leave in opened. "TasksViewEditLists"
    // arrives through the AppWindows functions, while "TasksExportLists" arrives through the
    // recording transfer tasks.
    const TaskCase cases[] = {
        {"TasksViewEditLists", "ListManager"}, {"TasksExportLists", "ExportLists"},
        {"TasksImportData", "ImportWindow"},   {"TasksExportData", "ExportData"},
        {"TasksViewReports", "ReportSetup"},   {"TasksImportLists", "ImportLists"},
    };
    for (QWidget* window : {static_cast<QWidget*>(viewer.data()), static_cast<QWidget*>(lists.data())}) {
        for (const TaskCase& c : cases) {
            SCOPED_TRACE(window->objectName().toStdString() + " " + c.item);
            EXPECT_TRUE(Enabled(c.item, window));
            // Cleared for each case, so the comparison below demands exactly one word: a command
            // that ran twice, or ran a second one, would fail.
            opened.clear();
            EXPECT_TRUE(AppMenuBar::Dispatch(QString::fromLatin1(c.item), nullptr, window));
            EXPECT_EQ(opened, QStringList{QString::fromLatin1(c.opens)});
        }
    }
}

TEST_F(TasksMenuTest, ItemsWhoseWindowIsNotThereWaitInEveryWindow)
{
    // No invoices window and no report setup yet: their items and buttons
    // wait, wherever the menu is opened; without a data file the invoice
    // file cannot be opened either.
    AppWindows windows = recordingWindows();
    // An empty function stands for a window that is not there; the other openers stay set, which
    // lets the last check in the loop succeed.
    windows.reportSetup = nullptr;
    windows.showInvoiceWindow = nullptr;
    app->SetWindows(windows);
    // The buttons are read directly further down, without the refresh that Enabled makes for menu
    // items, so they are brought up to date here after the new set is installed.
    main->UpdateTaskButtons();
    for (QWidget* window : {static_cast<QWidget*>(main.data()), static_cast<QWidget*>(viewer.data()),
                            static_cast<QWidget*>(lists.data())}) {
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_FALSE(Enabled("TasksViewReports", window));
        EXPECT_FALSE(Enabled("TasksViewCreateInvoices", window));
        EXPECT_FALSE(Enabled("FileOpenInvoiceFile", window));
        EXPECT_FALSE(Enabled("FileCloseInvoiceFile", window));
        // The counterpart to the checks above: its opener is still set, so a menu that simply
        // disabled everything would fail here.
        EXPECT_TRUE(Enabled("TasksViewEditLists", window));
    }
    for (const char* name : {"ReportBtn", "InvoiceBtn"})
        EXPECT_FALSE(main->findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled()) << name;

    // The Data items belong to the data viewer alone.
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_HasMark = 1"));
    // Shown again after the marks were written straight to the table, before the item for checked
    // entries is asked about.
    viewer->ShowData({});
    EXPECT_TRUE(Enabled("DataDeleteCheckedEntries", viewer));
    for (const char* name : {"DataResetExportedStatus", "DataDeleteCheckedEntries", "DataEditEntry"})
        EXPECT_FALSE(Enabled(name, lists)) << name;
}

} // namespace
