#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TransferDialogs;

// The export of time entries not exported yet (Export Data): the format
// and options, the file to save, the exporter of the format and the
// outcome. The file is written through a save file that replaces the
// chosen file only once the export succeeded with at least one entry, and
// the entries' exported marks land with the file or not at all.
class DataExport {
public:
    // Opens the saved export with a program: the chosen program when it is
    // given and can be started, else the desktop's program for the file.
    // False when nothing could be started.
    using Launcher = std::function<bool(const QString& program, const QString& file)>;

    explicit DataExport(TransferDialogs& dialogs, Launcher launcher = {});

    // The default launcher: DocumentLauncher, else the desktop's handler.
    static bool LaunchDocument(const QString& program, const QString& file);

    // The text-encoding choice of the tab-delimited panel for this run:
    // 0 "System", 1 "Unicode" (the file starts with a byte-order mark),
    // 2 "Windows Latin 1". 0 at start.
    static int& UseUTFPref();

    // The whole export, messages included.
    void ExportData();

    // The file chosen in the save dialog ("Quillmark data.txt", ".iif" for
    // QuickBooks); empty, with Cancel set, when the user cancelled.
    QString GetDestFile();

    // Set when the save dialog was cancelled or the export failed.
    [[nodiscard]] bool Cancel() const { return m_cancel; }
    // The file chosen last; kept after the export.
    [[nodiscard]] const QString& DestFile() const { return m_destFile; }

private:
    // Runs the exporter of the format on the open file: its result.
    int runExporter(int format, class QIODevice& out, QStringList& nonListed);
    void afterSaving(int format, int result);

    TransferDialogs& m_dialogs;
    Launcher m_launcher;
    bool m_cancel = false;
    QString m_destFile;
};
