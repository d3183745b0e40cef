// The main window's transfer tasks reach the installed tasks object, and
// say so when there is none.
#include "app/MainWindow.h"
#include "app/TransferTasks.h"
#include "support/ScriptedPrompter.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

class NotingTasks final : public TransferTasks {
public:
    QStringList calls;
    void ExportData() override { calls << QStringLiteral("ExportData"); }
    void HandleExportListsTask() override { calls << QStringLiteral("ExportLists"); }
    void StartListImport() override { calls << QStringLiteral("ImportLists"); }
};

} // namespace

TEST(MainWindowTransfer, TasksGoToTheInstalledObject)
{
    ScriptedPrompter::Scope prompter;
    MainWindow::SetTransferTasks(nullptr);
    MainWindow window;
    window.ExportData();
    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("This task is not available in this version.")});

    auto tasks = std::make_shared<NotingTasks>();
    MainWindow::SetTransferTasks(tasks);
    window.ExportData();
    window.HandleExportListsTask();
    window.StartListImport();
    MainWindow::SetTransferTasks(nullptr);
    EXPECT_EQ(tasks->calls,
              (QStringList{QStringLiteral("ExportData"), QStringLiteral("ExportLists"), QStringLiteral("ImportLists")}));
    EXPECT_EQ(prompter->Messages().size(), 1);
}
