// The main window's transfer tasks: exporting time data, writing list files
// for the timekeepers and importing lists. The work is the transfer
// library's, reached through the installed TransferTasks.
#include "app/MainWindow.h"

#include "app/TransferTasks.h"
#include "core/Globals.h"

namespace {

std::shared_ptr<TransferTasks>& installed()
{
    static std::shared_ptr<TransferTasks> tasks;
    return tasks;
}

// The installed tasks, or null after telling the user.
std::shared_ptr<TransferTasks> tasksOrTell()
{
    std::shared_ptr<TransferTasks> tasks = installed();
    if (!tasks)
        Globals::MyAlert(QStringLiteral("This task is not available in this version."), true);
    return tasks;
}

} // namespace

void MainWindow::SetTransferTasks(std::shared_ptr<TransferTasks> tasks) { installed() = std::move(tasks); }

void MainWindow::ExportData()
{
    if (const auto tasks = tasksOrTell())
        tasks->ExportData();
}

void MainWindow::HandleExportListsTask()
{
    if (const auto tasks = tasksOrTell())
        tasks->HandleExportListsTask();
}

void MainWindow::StartListImport()
{
    if (const auto tasks = tasksOrTell())
        tasks->StartListImport();
}
