#pragma once

#include "ui/MenuCommandTarget.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>
#include <functional>

class QTimer;
class infoCanvas;

// The main window (the object named "main"): the start window that stays
// open for the whole run and shows the application's menu bar. Closing it
// stores its position, writes the preferences and quits the application.
class MainWindow : public QMainWindow, public MenuCommandTarget {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    // The open main window; when there is none, a new one is made, shown and
    // opened (position, administrator name).
    static MainWindow* Main();

    // The open main window, or null; makes nothing.
    static MainWindow* Existing();

    // Tidies up after a failure: the arrow cursor back, the progress display
    // ended. Needs no open main window.
    static void Cleanup();

    // Opening: restores the position kept in the preferences (100, 100 the
    // first time) and asks once for the administrator's name.
    void Event_Open();

    // The first start's question for the administrator name, saying what
    // the name is for.
    [[nodiscard]] static QString AdministratorQuestion();

    // Closing: keeps the position, writes the preferences and quits. False
    // when it failed; the window then stays open.
    bool Event_Close();

    void EnableMenuItems(AppMenuBar& bar) override;
    bool MenuHandler(const QString& itemName) override;

    // The invoice task (Tasks > View/Create Invoices): with no invoice file
    // open, asks whether to create a new one or open an existing one, then
    // shows the invoices window when an invoice file is open.
    void HandleInvoiceTask();
    // The same with the answer given (InvoiceFileInitDlg::Result); false
    // when the task ended without an invoice file.
    bool RunInvoiceTask(int choice);

    // The daily backup timer's step: makes the backup when it is due.
    void BackupTimer_Action();

    // --- Task buttons, menus and window services ---

    // Puts a heading and a text into the info panel; two empty texts blank it.
    void ShowInfo(const QString& heading, const QString& text);
    // Shows in the info panel how many files a merge import brings in
    // ("Importing 1,234 files."); answers the heading and the text shown
    // before, for the import to put back when it ends.
    QStringList ShowImportCount(int count);

    // The task buttons' hover help: the heading and the text of the button
    // named so ("ListBtn", ...); empty for another name.
    [[nodiscard]] static QStringList TaskHelp(const QString& buttonName);

    // View/Edit Lists: the list manager, filled afresh and shown.
    void OpenListManager();
    // Import Data: a new merge import window over the stored source folder,
    // kept as the application's import window (an open one stays open).
    void OpenImportWindow();
    // View Reports: the report setup on the report type chosen last, with
    // no project preset, run modally. The button (not the menu command)
    // then clears the report export's merge switch.
    void OpenReportSetup(bool clearMergeExport);
    // View Data: the data viewer setup, run modally.
    void OpenDataViewerSetup();

    // File > Copy Quillmark File Lists: after a warning, replaces the lists
    // with those of a companion data file the user picks. A beep without a
    // data file.
    void CopyQMFileLists();
    // Tasks > Add Retainer Entry: asks for the project, the retainer
    // category, the amount, the date, a note and the timekeeper, and stores
    // the retainer entry.
    void AddRetainerEntry();
    // File > Page Setup...: the confirmed page setup replaces the stored one.
    void PageSetup();

    // The task buttons whose window can be opened are enabled.
    void UpdateTaskButtons();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();

    infoCanvas* m_info = nullptr;

public:

    // --- Transfer tasks ---

    // Installs the object that runs the transfer tasks (null: none; the
    // tasks then say they are not available).
    static void SetTransferTasks(std::shared_ptr<class TransferTasks> tasks);

    // Exports the time entries not exported yet in the chosen format.
    void ExportData();
    // Writes the chosen lists as list files for the timekeepers.
    void HandleExportListsTask();
    // Imports lists from text files, QuickBooks or AccountEdge.
    void StartListImport();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QTimer* m_backupTimer;
};
