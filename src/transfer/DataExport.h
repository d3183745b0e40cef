#pragma once

#include "transfer/ExportOutcome.h"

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
    // The export formats, by their stored code (kTimeExportFormat), which is
    // also their place in the options dialog's pop-up.
    enum Format { kTabDelimited = 0, kLEDES = 1, kQuickBooks = 2, kAccountEdge = 3 };

    // Opens the saved export with a program: the chosen program when it is
    // given and can be started, else the desktop's program for the file.
    // False when nothing could be started.
    using Launcher = std::function<bool(const QString& program, const QString& file)>;

    explicit DataExport(TransferDialogs& dialogs, Launcher launcher = {});

    // The default launcher: DocumentLauncher, else the desktop's handler.
    static bool LaunchDocument(const QString& program, const QString& file);

    // The text-encoding choice of the tab-delimited panel for this run
    // (TabbedTextExporter::Encoding): 0 "System" (UTF-8, this system's own),
    // 1 "Unicode" (UTF-8 behind a byte-order mark), 2 "Windows Latin 1"
    // (code page 1252). 0 at every start, never saved; no other format
    // reads it.
    static int& UseUTFPref();

    // Called at each step of an export's landing, for the tests that end
    // the program there: "written" (the file's bytes are written, nothing
    // is marked), "marked" (the marks and the export's record are in the
    // data file, the file is not in place), "moved" (the file is in place,
    // its record still there) and "settled" (the record is gone).
    static std::function<void(const char* step)>& StepHook();

    // The whole export, messages included. An exporter's failure has been
    // told the user, and a stop was the user's choice: after either the
    // file stays as it was, nothing is marked and no summary follows.
    // Otherwise the summary counts the entries written and marked.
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
    // nonListed and note gather what the summary adds for the format.
    ExportOutcome runExporter(int format, class QIODevice& out, QStringList& nonListed, QString& note);
    void afterSaving(int format, const ExportOutcome& result);
    static void step(const char* name);

    TransferDialogs& m_dialogs;
    Launcher m_launcher;
    bool m_cancel = false;
    QString m_destFile;
};
