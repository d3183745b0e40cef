#include "transfer/DataExport.h"

#include "app/App.h"
#include "app/MainWindow.h"
#include "app/StoredLocations.h"
#include "core/AppConstants.h"
#include "core/AppFileTypes.h"
#include "core/FileChooser.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "core/WriteFailure.h"
#include "core/StringUtils.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/PendingExport.h"
#include "data/Transaction.h"
#include "platform/DocumentLauncher.h"
#include "transfer/ExportMarks.h"
#include "transfer/LEDESExporter.h"
#include "transfer/MYOBDataExporter.h"
#include "transfer/MYOBImport.h"
#include "transfer/QBExporter.h"
#include "transfer/TabbedTextExporter.h"
#include "transfer/TransferDialogs.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <optional>

namespace {

// The format of the preferences; any value outside 1 to 3 is tab-delimited.
int chosenFormat()
{
    const int format = Prefs::ShortPrefs(Prefs::kTimeExportFormat);
    return format >= DataExport::kLEDES && format <= DataExport::kAccountEdge ? format : DataExport::kTabDelimited;
}

} // namespace

namespace {

// Passes what is written on to the file, and keeps the hash of it.
class exportHashingDevice final : public QIODevice {
public:
    explicit exportHashingDevice(QFileDevice& target) : m_target(target), m_hash(QCryptographicHash::Sha256)
    {
        open(QIODevice::WriteOnly);
    }
    [[nodiscard]] QByteArray Hash() const { return m_hash.result().toHex(); }
    [[nodiscard]] bool isSequential() const override { return true; }
    // Why the first write the file refused or cut short failed, read as it
    // happened (a disk that fills part-way leaves Qt no error of its own);
    // otherwise the file's cause now.
    [[nodiscard]] QString Cause() const
    {
        return m_cause.isEmpty() ? WriteFailure::CauseOfFile(m_target) : m_cause;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        const qint64 written = m_target.write(data, size);
        if (written != size && m_cause.isEmpty())
            m_cause = WriteFailure::CauseOfFile(m_target);
        if (written > 0)
            m_hash.addData(QByteArrayView(data, written));
        return written;
    }

private:
    QFileDevice& m_target;
    QCryptographicHash m_hash;
    QString m_cause;
};

} // namespace

DataExport::DataExport(TransferDialogs& dialogs, Launcher launcher)
    : m_dialogs(dialogs), m_launcher(launcher ? std::move(launcher) : Launcher(&DataExport::LaunchDocument))
{
}

bool DataExport::LaunchDocument(const QString& program, const QString& file)
{
    if (DocumentLauncher::Launch(program, file))
        return true;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

std::function<void(const char*)>& DataExport::StepHook()
{
    static std::function<void(const char*)> hook;
    return hook;
}

void DataExport::step(const char* name)
{
    if (StepHook())
        StepHook()(name);
}

int& DataExport::UseUTFPref()
{
    static int choice = 0;
    return choice;
}

QString DataExport::GetDestFile()
{
    return Trail("MainWindow.GetDestFile", [&] {
        const bool iif = chosenFormat() == kQuickBooks;
        const QString filter = iif ? QStringLiteral("QuickBooks IIF") : QStringLiteral("Text");
        const QString file = Utilities::CurrentFileChooser().SaveFile(
            AppFileTypes::NameFilters(filter), QStringLiteral("Save data."),
            QStringLiteral("Quillmark data") + (iif ? QStringLiteral(".iif") : QStringLiteral(".txt")),
            QStringLiteral("Save File"));
        if (file.isEmpty())
            m_cancel = true;
        return file;
    });
}

ExportOutcome DataExport::runExporter(int format, QIODevice& out, QStringList& nonListed, QString& note)
{
    switch (format) {
    case kQuickBooks: {
        QBExporter exporter;
        const ExportOutcome result = exporter.ExportToIIF(out);
        nonListed = exporter.FoundNonListedEmployees();
        note = QBExporter::NonTimeNote(exporter.FoundNonTimeEntries());
        return result;
    }
    case kAccountEdge:
        return MYOBDataExporter().ExportData(out);
    default:
        // The encoding choice is the tab-delimited panel's alone: the other
        // formats have their own fixed encodings and no byte-order mark.
        return TabbedTextExporter(UseUTFPref()).DBToTabOutput(out);
    }
}

void DataExport::ExportData()
{
    Trail("MainWindow.WriteToOutputFile", [&] {
        if (DBOps::TableCount(QStringLiteral("DataEntryTable")) == 0) {
            Globals::MyAlert(QStringLiteral("There are no entries in the database to export."), true);
            return;
        }
        OBDataBase* db = DBOps::DataDB();
        if (db) {
            const auto rows = db->SQLSelect(QStringLiteral("SELECT de_ID FROM DataEntryTable WHERE IFNULL(de_Exported, 0) "
                                                           "<> 1 LIMIT 1"));
            if (rows && rows->RecordCount() == 0) {
                Globals::MyAlert(QStringLiteral("All entries in the database have already been exported."), true);
                return;
            }
        }
        if (!m_dialogs.DataExportOptions())
            return;
        m_cancel = false;
        const int format = chosenFormat();
        if (format == kLEDES)
            Prefs::BoolPrefs(Prefs::kRequireClientCodes) = true;
        m_destFile = GetDestFile();
        if (m_destFile.isEmpty())
            return;

        // The LEDES invoice page and its code pages come before anything is
        // held open: codes typed there are stored at once, whatever becomes
        // of the export.
        std::optional<LEDESExporter> ledes;
        if (format == kLEDES) {
            ledes.emplace();
            if (!ledes->SaveAsLEDES()) {
                m_cancel = true;
                MainWindow::Cleanup();
                return;
            }
        }

        // What a failure names: the export's file by its kind, and the data
        // file that keeps the marks.
        const QString role = format == kLEDES         ? QStringLiteral("LEDES file")
                             : format == kQuickBooks  ? QStringLiteral("IIF file")
                             : format == kAccountEdge ? QStringLiteral("activity-slips file")
                                                      : QStringLiteral("export file");
        if (db)
            db->ClearWriteFault();
        QSaveFile saved(m_destFile);
        if (!saved.open(QIODevice::WriteOnly)) {
            WriteFailure::Tell({{role, m_destFile}}, WriteFailure::CauseOfFile(saved),
                               QStringLiteral("Nothing was exported."));
            MainWindow::Cleanup();
            return;
        }
        // The bytes go to the file through a hash of them, which the export's
        // record keeps: at a start after a cut-short export, a file with
        // other bytes is not this export's.
        exportHashingDevice file(saved);
        // The exported marks wait in a transaction with the export's record;
        // they land before the file takes the chosen file's place, and the
        // record settles a cut between the two at the next start.
        std::optional<Transaction> marks;
        if (db) {
            marks.emplace(db, "MainWindow.WriteToOutputFile");
            if (!marks->Begun()) {
                saved.cancelWriting();
                Globals::MyAlert(QStringLiteral("There was a problem accessing the database."), true);
                MainWindow::Cleanup();
                return;
            }
        }
        QStringList nonListed;
        QString note;
        ExportOutcome result;
        ExportMarks::Noted noted;
        try {
            result = ledes ? ledes->WriteData(file) : runExporter(format, file, nonListed, note);
        } catch (...) {
            // The marks are undone as the transaction goes out of scope.
            saved.cancelWriting();
            throw;
        }
        // The bytes still in the file's buffer go out now: QSaveFile's commit
        // does not report a failure to write them (a full disk), and would
        // put an empty or cut file in the chosen file's place.
        if (result.WroteEntries() && !saved.flush())
            result = ExportOutcome::WriteFailed();
        if (!result.WroteEntries()) {
            // Nothing written, or a failure: the chosen file stays as it was
            // and no entry is marked. A failure has been told by the exporter
            // (or the user stopped it), so it gets no summary here; above all
            // it is never reported as entries saved.
            if (result.result == ExportOutcome::Result::WriteFailed)
                WriteFailure::Tell({{role, m_destFile}}, file.Cause(),
                                   QStringLiteral("Nothing was exported, and the chosen file was left as it was."));
            saved.cancelWriting();
            marks.reset();
            m_cancel = !result.IsWritten();
            MainWindow::Cleanup();
            if (result.IsWritten())
                Globals::MyAlert(QStringLiteral("There were no new entries to save.") +
                                     (note.isEmpty() ? QString() : QStringLiteral("\n\n") + note),
                                 true);
            return;
        }
        step("written");
        std::optional<qint64> pending;
        if (marks) {
            // A LEDES file's invoice numbers are given back with its marks
            // when it does not take its place.
            pending = PendingExport::Record(db, m_destFile, file.Hash(), noted.EntryIDs(),
                                            ledes ? ledes->RecordedNumbers : QList<int>());
            if (!pending || !marks->Commit()) {
                // A file whose entries stay unexported would be sent or
                // imported again with the next export: it never takes its
                // place.
                saved.cancelWriting();
                marks.reset();
                m_cancel = true;
                MainWindow::Cleanup();
                WriteFailure::Tell({{QStringLiteral("data file"), db->FilePath()}}, db->FailureCause(),
                                   QStringLiteral("The entries could not be marked as exported, so nothing was "
                                                  "exported and the chosen file was left as it was."));
                return;
            }
        }
        step("marked");
        if (!saved.commit()) {
            const QString cause = WriteFailure::CauseOfFile(saved);
            if (pending && !PendingExport::Undo(db, *pending)) {
                // The record stays and the next start takes the marks back.
                WriteFailure::Tell({{role, m_destFile}}, cause,
                                   QStringLiteral("The chosen file was left as it was. Its entries will be marked "
                                                  "as not exported when %1 starts next.")
                                       .arg(AppConstants::kApplicationName()));
            } else {
                WriteFailure::Tell({{role, m_destFile}}, cause,
                                   QStringLiteral("The chosen file was left as it was, and no entry was marked as "
                                                  "exported."));
            }
            m_cancel = true;
            MainWindow::Cleanup();
            return;
        }
        step("moved");
        // A record left by a failure here is settled as kept at the next
        // start: the file is in place with the bytes it recorded.
        if (pending)
            (void)PendingExport::Forget(db, *pending);
        step("settled");
        MainWindow::Cleanup();

        QString message = StringUtils::Counted(result.entries, QStringLiteral("Finished saving %1 new entry."),
                                               QStringLiteral("Finished saving %1 new entries."));
        if (!note.isEmpty())
            message += QStringLiteral("\n\n") + note;
        if (format == kQuickBooks && !nonListed.isEmpty()) {
            message += QStringLiteral("\n\nThere were no employee listings in your QuickBooks list file for:\n") +
                       nonListed.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + AppConstants::kApplicationName() +
                       QStringLiteral(" added entries to the IIF file for them. After importing the file into "
                                      "QuickBooks you should check the employee list and edit those employee "
                                      "listings, then re-export your list for future use.");
        }
        Globals::MyAlert(message, true);
        afterSaving(format, result);
    });
}

void DataExport::afterSaving(int format, const ExportOutcome& result)
{
    if (!result.WroteEntries())
        return;
    if (format == kAccountEdge) {
        MYOBImport::OfferImport(m_destFile);
        return;
    }
    if (!Prefs::BoolPrefs(Prefs::kLaunchAfterExport))
        return;
    // Opening the file is a convenience the user set up: with no program
    // chosen (or one no longer there) there is nothing to open and nothing
    // went wrong.
    const QString program = StoredLocations::GetFileAlias(Prefs::kExportOpener);
    if (program.isEmpty())
        return;
    if (!m_launcher(program, m_destFile))
        Globals::MyAlert(QStringLiteral("The saved file could not be opened with \"%1\".")
                             .arg(QFileInfo(program).fileName()));
}
