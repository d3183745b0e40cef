#include "transfer/TransferRunner.h"

#include "app/App.h"
#include "core/Globals.h"
#include "data/QMDFiles.h"
#include "transfer/ListExport.h"
#include "transfer/ListImport.h"
#include "transfer/QtTransferDialogs.h"

TransferRunner::TransferRunner(std::shared_ptr<TransferDialogs> dialogs, DataExport::Launcher launcher)
    : m_dialogs(std::move(dialogs)), m_launcher(std::move(launcher))
{
}

std::shared_ptr<TransferRunner> TransferRunner::WithQtDialogs()
{
    return std::make_shared<TransferRunner>(std::make_shared<QtTransferDialogs>());
}

void TransferRunner::ExportData()
{
    DataExport(*m_dialogs, m_launcher).ExportData();
}

void TransferRunner::HandleExportListsTask()
{
    App* app = App::Current();
    QMDFiles* files = app ? app->gFiles() : nullptr;
    if (!files) {
        Globals::MyAlert(QStringLiteral("There is a problem accessing the database."), true);
        return;
    }
    ListExport(*m_dialogs, *files).HandleExportListsTask();
}

void TransferRunner::StartListImport()
{
    ListImport(*m_dialogs).StartListImport();
}
