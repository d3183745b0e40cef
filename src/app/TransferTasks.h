#pragma once

// The main window's transfer tasks as the main window reaches them: the
// export of time data, the list files for the timekeepers and the list
// import. The transfer library implements them and installs its object at
// start-up (MainWindow::SetTransferTasks); tests install their own. Each
// call runs the whole task, dialogs and messages included.
class TransferTasks {
public:
    virtual ~TransferTasks() = default;

    // Exports the time entries not exported yet in the chosen format.
    virtual void ExportData() = 0;
    // Asks for the list export options, then writes the chosen list files.
    virtual void HandleExportListsTask() = 0;
    // Asks for the list import options, then imports the chosen lists.
    virtual void StartListImport() = 0;
};
