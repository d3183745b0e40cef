// The main window's transfer tasks: exporting time data, writing list files
// for the timekeepers and importing lists.
#include "app/MainWindow.h"

#include "core/Globals.h"

namespace {

void notYet()
{
    Globals::MyAlert(QStringLiteral("This task is not available in this version."), true);
}

} // namespace

void MainWindow::ExportData()
{
    notYet();
}

void MainWindow::HandleExportListsTask()
{
    notYet();
}

void MainWindow::StartListImport()
{
    notYet();
}
