#pragma once

#include <QString>
#include <functional>

class ReportControl;

// Writes a report's export text into a text file: the file chosen in the
// save dialog (or, for a given name, a free name in the export folder of
// the preferences), written whole or not at all, then offered for opening
// with the export opener of the preferences.
namespace ReportExportFile {

// Exports the report. fileName empty: the save dialog chooses the file;
// otherwise the name, cleaned, becomes a free file of the export folder.
// text empty: the report's export text is built now (BuildExportData);
// otherwise it is written as it stands. The file written, or empty when
// none was: no text, a cancelled dialog, a missing export folder (the user
// may open the preferences), a report the export cannot write (told), or a
// failed write (told; a file chosen to be replaced stays as it was).
QString ExportReport(ReportControl& report, const QString& fileName, const QString& text);

// The name the save dialog suggests, by report kind; empty for report
// kinds without one. Never holds "/" or NUL.
[[nodiscard]] QString ExportGetFileName(const ReportControl& report);

// Asks whether the export opener should open the file now; false without
// asking when no opener is set.
[[nodiscard]] bool ExportLaunchPrompt();

// The name as a file name: "/" and ":" become "-", NUL is dropped and a
// leading "." becomes "-", so it stays inside the folder it is put in.
[[nodiscard]] QString CleanFileName(const QString& name);

// What opens the written file (program, document); true when it started.
// The stand-in starts the program with the document as its one argument.
using Launcher = std::function<bool(const QString& program, const QString& document)>;
// Installs the launcher (null: the stand-in) and returns the one replaced.
Launcher SetLauncher(Launcher launcher);

// What opens the preferences window when the user wants the export folder
// reset; the stand-in opens the application's.
using PrefsOpener = std::function<void()>;
PrefsOpener SetPrefsOpener(PrefsOpener opener);

} // namespace ReportExportFile
