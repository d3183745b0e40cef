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

namespace {

QMDFiles* filesOrAlert()
{
    App* app = App::Current();
    QMDFiles* files = app ? app->gFiles() : nullptr;
    if (!files)
        Globals::MyAlert(QStringLiteral("There is a problem accessing the database."), true);
    return files;
}

} // namespace

void TransferRunner::HandleExportListsTask()
{
    if (QMDFiles* files = filesOrAlert())
        ListExport(*m_dialogs, *files).HandleExportListsTask();
}

void TransferRunner::ExportListFile(ListKind kind)
{
    if (QMDFiles* files = filesOrAlert())
        ListExport(*m_dialogs, *files).ExportList(kind);
}

void TransferRunner::ImportListFile(ListKind kind)
{
    ListImport(*m_dialogs).ImportListFile(kind);
}

void TransferRunner::StartListImport()
{
    ListImport(*m_dialogs).StartListImport();
}
