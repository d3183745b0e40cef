/*
 * Turns a report, or text already built for it, into a UTF-8 text file and returns the path
 * written, or an empty string when nothing was. A given file name goes to the export folder from
 * the preferences without a save dialog; with no name the user picks the place and may then be
 * asked to launch the export program. Both ways meet in the same steps for the ending, the free
 * name and the save. The launcher and the preferences opener are process-wide hooks that stand in
 * for the built-in actions while set.
 */
#include "reports/engine/ReportExportFile.h"

#include "app/App.h"
#include "app/StoredLocations.h"
#include "core/AppConstants.h"
#include "core/FileChooser.h"
#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "core/UtilitiesFiles.h"
#include "core/WriteFailure.h"
#include "data/ListItemInterface.h"
#include "data/ListKind.h"
#include "data/QMDFiles.h"
#include "platform/DocumentLauncher.h"
#include "platform/SafeFile.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportExport.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kExportFileDatabaseType = 1;

// The hook lives in a function-local static, built on first use, and is returned by reference so
// that SetLauncher can replace it in place.
ReportExportFile::Launcher& exportLauncher()
{
    static ReportExportFile::Launcher launcher;
    return launcher;
}

ReportExportFile::PrefsOpener& exportPrefsOpener()
{
    static ReportExportFile::PrefsOpener opener;
    return opener;
}

bool launchExport(const QString& program, const QString& document)
{
    // An empty hook tests false, so the platform launcher is used until one is set.
    if (const ReportExportFile::Launcher& launcher = exportLauncher())
        return launcher(program, document);
    return DocumentLauncher::Launch(program, document);
}

void openExportPrefs()
{
    if (const ReportExportFile::PrefsOpener& opener = exportPrefsOpener()) {
        opener();
        return;
    }
    if (App* app = App::Current())
        app->ShowPrefs();
}

// The case is ignored so that "A.TXT" counts as complete and does not become "A.TXT.txt".
bool endsWithTxt(const QString& name) { return name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive); }

} // namespace

namespace ReportExportFile {

// Returns the hook that was set before, so a caller can put it back afterwards; setting an empty
// one restores DocumentLauncher.
Launcher SetLauncher(Launcher launcher) { return std::exchange(exportLauncher(), std::move(launcher)); }

PrefsOpener SetPrefsOpener(PrefsOpener opener) { return std::exchange(exportPrefsOpener(), std::move(opener)); }

// The null characters go before the dot test, since removing one can bring a dot to the front. A
// leading dot is replaced, not dropped: ".a.txt" becomes "-a.txt". An empty name fails the test,
// so its first character is never touched.
QString CleanFileName(const QString& name)
{
    QString clean = Utilities::SafeFileName(name);
    clean.remove(QChar(u'\0'));
    if (clean.startsWith(QLatin1Char('.')))
        clean[0] = QLatin1Char('-');
    return clean;
}

// The name suggested in the save dialog. An invoice is named by its number whatever its report
// type is, so that test comes before the switch.
QString ExportGetFileName(const ReportControl& report)
{
    return Trail("ReportControl.ExportGetFileName", [&]() -> QString {
        if (report.IsInvoice())
            return CleanFileName(QStringLiteral("Invoice %1 export.txt").arg(report.GetInvoiceNum()));
        QString project;
        QString client;
        // Only the first job gives the project and client names. Without jobs, a files instance or
        // a matching item both stay empty, and the client's separator is left out with it.
        if (!report.JobIDs().isEmpty()) {
            if (QMDFiles* files = QMDFiles::Instance()) {
                if (const auto item = files->FindItemByID(ListKind::Projects, report.JobIDs().first())) {
                    project = item->Name();
                    client = files->ClientNameFromJobID(item->GetID(), false);
                }
            }
        }
        const QString date = Utilities::ShortDateText(QDate::currentDate());
        QString name;
        switch (report.RType) {
        // Client "North" and project "Bridge" give "North-Bridge", a space, the user's project
        // term and " Report.txt".
        case ReportType::Project:
            name = (client.isEmpty() ? QString() : client + QLatin1Char('-')) + project + QLatin1Char(' ') +
                   Globals::ProjStr(0) + QStringLiteral(" Report.txt");
            break;
        case ReportType::MultiProject:
            name = QStringLiteral("Multi-") + Globals::ProjStr(1) + QStringLiteral(" Report-") + date +
                   QStringLiteral(".txt");
            break;
        case ReportType::Summary:
            name = project + QStringLiteral(" Summary Report.txt");
            break;
        case ReportType::MultiSummary:
            name = QStringLiteral("Multi Summary-") + date + QStringLiteral(".txt");
            break;
        case ReportType::Client:
        case ReportType::ClientSummary:
            name = (client.isEmpty() ? QString() : client + QLatin1Char(' ')) + QStringLiteral("Client Report.txt");
            break;
        case ReportType::Category:
            name = QStringLiteral("Category Report-") + date + QStringLiteral(".txt");
            break;
        case ReportType::ProjectTotals:
            name = QStringLiteral("Project Totals-") + date + QStringLiteral(".txt");
            break;
        // These types have no suggested name. A caller that passes ready text can still bring them
        // to the dialog, which then gets an empty suggestion.
        case ReportType::Date:
        case ReportType::DateRange:
        case ReportType::Timekeeper:
        case ReportType::DailyLog:
            return {};
        }
        // Cleaning comes last so that it covers the client, project and date text put into the
        // name.
        return CleanFileName(name);
    });
}

// False without asking when no export program is set.
bool ExportLaunchPrompt()
{
    return Trail("ReportControl.ExportLaunchPrompt", [&] {
        const QString program = StoredLocations::GetFileAlias(Prefs::kExportOpener);
        if (program.isEmpty())
            return false;
        return Globals::MyConfirm(QStringLiteral("Launch?"),
                                  QStringLiteral("Do you want to launch ") + QFileInfo(program).fileName() +
                                      QStringLiteral(" now?"),
                                  false);
    });
}

// An empty result covers a refusal, an empty report, a cancelled dialog and a failed save alike. A
// failed launch still returns the path, because the file is already written by then.
QString ExportReport(ReportControl& report, const QString& fileName, const QString& text)
{
    return Trail("ReportControl.ExportReport", [&]() -> QString {
        const bool named = !fileName.isEmpty();
        // The format and type checks apply only when the text must be built here; ready text is
        // written whatever they would say.
        if (text.isEmpty()) {
            // The database-import form has no rows of its own to write, so it
            // is not offered: nothing is written in its place.
            if (Prefs::BytePrefs(Prefs::kReportExportFormat) == kExportFileDatabaseType) {
                Globals::MyAlert(QStringLiteral("Reports cannot be exported in the database-import form. Choose "
                                                "tab-delimited text for report exports in the Preferences."),
                                 true);
                return {};
            }
            if (!report.IsInvoice() && !ReportExport::IsExportableType(report.RType)) {
                Globals::MyAlert(QStringLiteral("Reports of this kind cannot be exported as text."), true);
                return {};
            }
        }
        // Built before any folder or dialog step, so a report with nothing to export ends without
        // asking the user for a place.
        const QString data = text.isEmpty() ? report.BuildExportData() : text;
        if (data.isEmpty())
            return {};

        QString folder;
        QString name;
        // A file the user chose in the dialog may be replaced; any other
        // name only ever takes a free place.
        bool replaceChosen = false;
        if (named) {
            folder = StoredLocations::GetFileAlias(Prefs::kExportFolder);
            if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
                if (Globals::MyConfirm(QStringLiteral("Reset export folder?"),
                                       QStringLiteral("The default folder for exporting cannot be located. Would you "
                                                      "like to reset the export folder in ") +
                                           AppConstants::kApplicationName() + QStringLiteral(" Preferences?"),
                                       true))
                    openExportPrefs();
                // Ends the export even after the preferences were opened; the new folder is used
                // by the next call.
                return {};
            }
            name = CleanFileName(fileName);
        } else {
            const QString chosen = Utilities::CurrentFileChooser().SaveFile(
                {QStringLiteral("Text files (*.txt)")}, QStringLiteral("Save report as"), ExportGetFileName(report),
                QStringLiteral("Save Report"));
            if (chosen.isEmpty())
                return {};
            const QFileInfo info(chosen);
            folder = info.absolutePath();
            name = info.fileName();
            replaceChosen = true;
        }
        // A chosen "march" is saved as "march.txt", a file the user did not pick in the dialog, so
        // the leave to replace is withdrawn and a free name is looked for.
        if (!endsWithTxt(name)) {
            name = CleanFileName(name + QStringLiteral(".txt"));
            replaceChosen = false;
        }
        QString path = QDir(folder).filePath(name);
        if (!replaceChosen) {
            // Takes the full path but gives back a bare file name, which is why it is joined to
            // the folder again below.
            const QString free = Utilities::MakeSafeFileName(path);
            if (free.isEmpty()) {
                Globals::MyAlert(QStringLiteral("There was a problem creating the export file."), true);
                return {};
            }
            path = QDir(folder).filePath(free);
        }
        SafeFile::SaveError error;
        if (!SafeFile::SaveWhole(path, data.toUtf8(), error)) {
            WriteFailure::Tell(QStringLiteral("There was a problem creating the export file."),
                               {{QStringLiteral("export file"), path}}, WriteFailure::CauseOfFile(error.error, error.text),
                               QFileInfo::exists(path) ? QStringLiteral("Nothing was exported, and the file was left as "
                                                                        "it was.")
                                                       : QStringLiteral("Nothing was exported."));
            return {};
        }
        // The name test comes first, so an export with a given name never raises the question.
        if (!named && ExportLaunchPrompt()) {
            const QString program = StoredLocations::GetFileAlias(Prefs::kExportOpener);
            if (!launchExport(program, path))
                Globals::MyAlert(QStringLiteral("There was a problem launching ") + QFileInfo(program).fileName(),
                                 true);
        }
        return path;
    });
}

} // namespace ReportExportFile

// The namespace must be spelled out: inside this member the bare name would find the member
// itself.
QString ReportControl::ExportReport(const QString& fileName, const QString& text)
{
    return ReportExportFile::ExportReport(*this, fileName, text);
}
