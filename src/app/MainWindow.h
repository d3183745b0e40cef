#pragma once

#include "core/MenuCommandTarget.h"

#include <QMainWindow>

class QTimer;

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
