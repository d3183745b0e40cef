/*
 * Wires the program together and runs it. The QMApplication comes first, then the hooks for
 * prompts, file choosing and error reports, then the file types, the App object and the dialogs
 * and windows that other layers open through installed functions. The window openers are gathered
 * in one AppWindows value, filled step by step and handed to the App at the end. App::Open then
 * does the start-up proper, and the event loop runs only if it succeeds.
 */
#include "analysis/AnalysisReportSetupDlg.h"
#include "app/App.h"
#include "app/FileTeller.h"
#include "app/MainWindow.h"
#include "app/QMApplication.h"
#include "core/AppConstants.h"
#include "core/AppFileTypes.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/ImageFileTypes.h"
#include "entries/DataViewWin.h"
#include "import/ImportDataWin.h"
#include "import/ImportRunSteps.h"
#include "invoices/InvoiceWin.h"
#include "invoices/QuickInvoiceDlg.h"
#include "lists/ListManager.h"
#include "lists/QtListDialogs.h"
#include "preferences/PrefsWin.h"
#include "reports/output/QRptMenuItem.h"
#include "reports/dialogs/QuickReportDlg.h"
#include "reports/dialogs/ReportFontWin.h"
#include "reports/dialogs/ReportLayoutPrefs.h"
#include "reports/dialogs/ReportOptionsDlg.h"
#include "reports/dialogs/ReportSetupDlg.h"
#include "reports/window/ReportWinController.h"
#include "reports/window/ReportWindows.h"
#include "reports/window/TextFontListChooser.h"
#include "transfer/TransferRunner.h"
#include "ui/BugReportWin.h"
#include "ui/OpenWindows.h"
#include "ui/QtFileChooser.h"
#include "ui/QtPrompter.h"
#include "ui/WindowHabits.h"

#include <memory>

int main(int argc, char** argv)
{
    QMApplication application(argc, argv);
    QMApplication::setApplicationName(AppConstants::kApplicationName());
    // The main window alone ends the run: closing it writes the preferences
    // and quits. Other windows closing (the splash among them) never does.
    QMApplication::setQuitOnLastWindowClosed(false);

    // Prompts, failure reports and the window order before anything can
    // need them.
    Globals::SetPrompter(std::make_unique<QtPrompter>());
    Utilities::SetFileChooser(std::make_unique<QtFileChooser>());
    Globals::SetErrorPresenter(&BugReportWin::Present);
    Globals::SetErrorCleanup([] { MainWindow::Cleanup(); });
    Globals::InstallWindowOrderTracker();
    WindowHabits::Install();
    FileTeller::InstallNotices();

    // The file types first, then the application object with its menu bar
    // and handlers, then start-up.
    AppFileTypes::Initialize();
    ImageFileTypes::Initialize();
    // Declared after application, so it is destroyed before it: whatever App's destructor does
    // still has a live application object.
    App app;
    QRptMenuItem::Install();
    QuickReportDlg::Install();
    QuickInvoiceDlg::Install();
    ReportWindows::Install();
    ReportFontWin::Install();
    ReportLayoutPrefs::Install();
    ReportWinController::DefaultTemplateSaveQuestion = &ReportWinController::AskWithTemplateSheet;
    ReportOptionsDlg::Install();
    app.SetListDialogs(std::make_shared<QtListDialogs>());
    const std::shared_ptr<TransferRunner> transfer = TransferRunner::WithQtDialogs();
    MainWindow::SetTransferTasks(transfer);
    // Both hooks capture the shared pointer by value, so the runner lives at least as long as the
    // hooks are kept.
    ListManager::SetHooks({[transfer](ListKind kind) { transfer->ImportListFile(kind); },
                           [transfer](ListKind kind) { transfer->ExportListFile(kind); }});
    AppWindows windows;
    App::AddVersionCheckOpeners(windows);
    ListManager::InstallOpeners(windows);
    ListFontChooser::Set(std::make_unique<TextFontListChooser>());
    DataViewWin::InstallOpeners(windows);
    ReportSetupDlg::Install(windows);
    InvoiceWin::Install(windows);
    AnalysisReportSetupDlg::Install(windows);
    windows.showPrefs = &PrefsWin::ShowPrefs;
    // Each call of this factory makes a new ImportRunSteps, so two calls never share one steps
    // object.
    windows.newImportWindow = ImportDataWin::Opener([] { return std::make_unique<ImportRunSteps>(); });
    // Comes after the installers and direct assignments above, so the App is given the full set of
    // openers before Open can need one.
    app.SetWindows(windows);
    // A false result ends the process with exit status 0, without entering the event loop.
    if (!app.Open())
        return 0;
    return application.exec();
}
