#pragma once

// The option dialogs of the transfer tasks. The application shows the Qt
// dialogs (QtTransferDialogs); tests answer from a script. Each call shows
// its dialog modally and returns true on OK. The dialogs' panels store
// every choice in the preferences the moment it is made, so the choices
// are in place when a call returns, whichever button closed the dialog:
// Cancel only stops the task.
class TransferDialogs {
public:
    virtual ~TransferDialogs() = default;

    // The export options: the format (kTimeExportFormat) and its panel; for
    // tab-delimited text the heading line, line ends, the text encoding of
    // this run (DataExport::UseUTFPref) and the column order.
    virtual bool DataExportOptions() = 0;

    // The list export options: which lists, hidden listings, the lock line,
    // obscured rates and the folder for list files (kExportFolder).
    virtual bool ListExportOptions() = 0;

    // The list import options: the source kind (kListImportSourceKind), its
    // location (kListImportSource), the lists and the duplicate choice. OK
    // is offered only while a list is chosen and the location fits the
    // source kind.
    virtual bool ListImportOptions() = 0;
};
