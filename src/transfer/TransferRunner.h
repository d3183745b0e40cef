#pragma once

#include "app/TransferTasks.h"
#include "data/ListKind.h"
#include "transfer/DataExport.h"

#include <memory>

class TransferDialogs;

// Runs the main window's transfer tasks over the open main data file with
// the given option dialogs and document launcher.
class TransferRunner final : public TransferTasks {
public:
    explicit TransferRunner(std::shared_ptr<TransferDialogs> dialogs, DataExport::Launcher launcher = {});

    // The runner of the application: the Qt dialogs, the default launcher.
    static std::shared_ptr<TransferRunner> WithQtDialogs();

    void ExportData() override;
    void HandleExportListsTask() override;
    void StartListImport() override;

    // The list manager's gear menu: a list file imported into the list,
    // and the list exported to a file the user names.
    void ImportListFile(ListKind kind);
    void ExportListFile(ListKind kind);

private:
    std::shared_ptr<TransferDialogs> m_dialogs;
    DataExport::Launcher m_launcher;
};
