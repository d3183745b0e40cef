// The application object's data file, invoice file, stored locations and
// backups: thin entry points over DBOps, InvoiceFiles, StoredLocations and
// FileBackup.
#include "app/App.h"

#include "app/DataFileLock.h"

#include "app/FileTeller.h"
#include "app/InvoiceFiles.h"
#include "app/StoredLocations.h"
#include "core/AppConstants.h"
#include "core/FileBackup.h"
#include "core/Globals.h"
#include "core/Locations.h"
#include "core/PageSetupText.h"
#include "core/Trail.h"
#include "core/WriteFailure.h"
#include "data/DBOps.h"
#include "data/EntryRerate.h"
#include "core/Prefs.h"
#include "core/StringUtils.h"
#include "data/OBDataBase.h"
#include "data/PendingExport.h"
#include "data/QMDFiles.h"
#include "data/Transaction.h"
#include "ui/PrintDialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QProgressDialog>

#include <limits>
#include <memory>

QString App::DBFileName() { return QStringLiteral("Quillmark Manager Data.qm7m"); }

QString App::GetDBFile()
{
    return Trail("App.GetDBFile", [] { return Locations::DataFile(DBFileName()); });
}

bool App::CreateDB()
{
    return Trail("App.CreateDB", [&] {
        const QString file = GetDBFile();
        if (file.isEmpty())
            return false;
        m_gFiles = std::make_unique<QMDFiles>();
        const QString problem = QStringLiteral("There was a problem creating the ") +
                                AppConstants::kApplicationName() + QStringLiteral(" data file.");
        const QString kept = QStringLiteral("No data file was made; ") + AppConstants::kApplicationName() +
                             QStringLiteral(" makes it again at the next start.");
        // Made whole, its standard rate category with it, or not at all.
        const OpenOutcome made = DBOps::NewDataFile(file, DBOps::NewDataFileRows::WithStandardCategory);
        // A creation whose writes failed (a full disk) has nothing else
        // telling it: the file is named, and why.
        if (made.failure == OpenOutcome::Failure::Silent) {
            const OBDataBase* data = DBOps::DataDB();
            QString cause = data ? data->FailureCause() : QString();
            // A file the engine could not even make leaves no cause of its
            // own: the folder that refused it is named.
            const QString folder = QFileInfo(file).absolutePath();
            if (cause.isEmpty() && !QFileInfo(folder).isWritable())
                cause = QStringLiteral("its folder \"%1\" cannot be written to").arg(QDir::toNativeSeparators(folder));
            Globals::MyAlert(WriteFailure::Text(problem, {{QStringLiteral("data file"), file}}, cause, kept), true);
            DBOps::SetDataDB(nullptr);
            return false;
        }
        if (!FileTeller::Tell(made))
            return false;
        if (FileTeller::Tell(DBOps::OpenDataFile(file)))
            return true;
        // Named with why in every case: a full disk, or the open's own cause.
        const OBDataBase* data = DBOps::DataDB();
        Globals::MyAlert(WriteFailure::Text(problem, {{QStringLiteral("data file"), file}},
                                            data ? data->FailureCause() : QString(),
                                            AppConstants::kApplicationName() + QStringLiteral(" did not open it.")),
                         true);
        return false;
    });
}

bool App::TakeDataFileLock()
{
    return Trail("App.TakeDataFileLock", [&] {
        const QString file = GetDBFile();
        QString refusal;
        if (file.isEmpty() || DataFileLock::Take(file, m_dataFileLock, &refusal) != DataFileLock::Outcome::Busy)
            return true;
        Globals::MyAlert(refusal, true);
        return false;
    });
}

bool App::OpenDBFile()
{
    return Trail("App.OpenDBFile", [&] {
        // A file that will not open and was told nothing else ends with
        // this; one whose failure was told (a creation, an open, a settle
        // that cannot be done) is told by that alert alone.
        const auto notOpened = [] {
            Globals::MyAlert(QStringLiteral("There is a problem opening the ") + AppConstants::kApplicationName() +
                             QStringLiteral(" data file."));
            return false;
        };
        const QString file = GetDBFile();
        if (file.isEmpty())
            return notOpened();
        // The lock makes a data file that did not exist yet, empty: it is
        // made a new one here.
        // Every failure of the creation is told by its own alert.
        if (const QFileInfo info(file); (!info.exists() || info.size() == 0) && !CreateDB())
            return false;
        // A file made just now is opened again here, like any other.
        m_gFiles = std::make_unique<QMDFiles>();
        if (const OpenOutcome opened = DBOps::OpenDataFile(file); !FileTeller::Tell(opened))
            return FileTeller::TellsFailure(opened) ? false : notOpened();
        // An export cut short last time is settled before anything else
        // reads the marks. One that cannot be settled (the data file's disk
        // full) keeps its entries marked for a file that may not exist: the
        // program does not go on with them so, and tries again next start.
        OBDataBase* data = DBOps::DataDB();
        if (data)
            data->ClearWriteFault();
        const auto settled = PendingExport::SettleAll(data);
        if (!settled) {
            Globals::MyAlert(SettleFailedText(file, PendingExport::PendingFiles(data), data ? data->FailureCause() : QString()),
                             true);
            return false;
        }
        if (settled->Any())
            Globals::MyAlert(PendingExport::SettledText(*settled));
        RerateEntries();
        return true;
    });
}

void App::RerateEntries()
{
    OBDataBase* data = DBOps::DataDB();
    if (!data)
        return;
    // Every entry with a billing category whose money is still in the
    // program (neither invoiced nor exported) takes its current rate, and
    // its charges and taxes from the current rates, as one change: a failed
    // statement leaves every entry as it was, is logged, and the start-up
    // goes on. The file remembers what its entries were figured with, so a
    // start with nothing changed figures nothing.
    Transaction change(data, "App.OpenDBFile");
    if (!change.Ready())
        return;
    // A short re-rate shows nothing; a long one shows how far it is, in a
    // dialog modal to the whole program: the window system draws it while
    // nothing else can be reached until the entries are figured.
    constexpr qint64 kQuietMilliseconds = 700;
    constexpr qint64 kRepaintMilliseconds = 100;
    QElapsedTimer started;
    started.start();
    qint64 shownAt = -1;
    std::unique_ptr<QProgressDialog> shown;
    const auto progress = [&](qint64 reached, qint64 last) {
        const qint64 now = started.elapsed();
        if (now < kQuietMilliseconds || (shownAt >= 0 && now - shownAt < kRepaintMilliseconds))
            return;
        shownAt = now;
        // The bar counts in ids, scaled into its range.
        const qint64 scale = last / std::numeric_limits<int>::max() + 1;
        if (!shown) {
            shown = std::make_unique<QProgressDialog>(
                QStringLiteral("Figuring the entries again with the current billing and tax rates…"), QString(), 0,
                static_cast<int>(last / scale));
            shown->setWindowTitle(QStringLiteral("Progress"));
            shown->setWindowModality(Qt::ApplicationModal);
            shown->setCancelButton(nullptr);
            shown->setMinimumDuration(0);
            shown->setAutoClose(false);
            shown->setAutoReset(false);
            shown->show();
        }
        shown->setMaximum(static_cast<int>(last / scale));
        shown->setValue(static_cast<int>(reached / scale));
    };
    int refigured = 0;
    const bool rerated = EntryRerate::RerateWhereChanged(data, &refigured, progress);
    shown.reset();
    if (!rerated) {
        change.Fail();
        return;
    }
    if (!change.Finish() || refigured == 0)
        return;
    Globals::MyAlert(RefiguredText(refigured));
}

QString App::SettleFailedText(const QString& dataFile, const QStringList& exportFiles, const QString& cause)
{
    QStringList named;
    for (const QString& exported : exportFiles)
        named << QStringLiteral("\"%1\"").arg(exported);
    QString which = QStringLiteral("An export cut short last time");
    if (named.size() == 1)
        which += QStringLiteral(" (its file %1)").arg(named.front());
    else if (named.size() > 1)
        which = QStringLiteral("%1 exports cut short last time (their files %2)")
                    .arg(named.size())
                    .arg(named.join(QStringLiteral(", ")));
    const bool one = named.size() <= 1;
    return WriteFailure::Text(
        {{QStringLiteral("data file"), dataFile}}, cause,
        which + (one ? QStringLiteral(" could not be settled, so its entries are still marked as exported, although "
                                      "no file may hold them. %1 quits now and settles it at its next start; free "
                                      "some room on that disk first. Until then, do not send or import a file left "
                                      "by it.")
                     : QStringLiteral(" could not be settled, so their entries are still marked as exported, "
                                      "although no file may hold them. %1 quits now and settles them at its next "
                                      "start; free some room on that disk first. Until then, do not send or import "
                                      "a file left by them."))
                    .arg(AppConstants::kApplicationName()));
}

QString App::RefiguredText(int count)
{
    return StringUtils::Counted(count, QStringLiteral("entry that was neither invoiced nor exported was"),
                                QStringLiteral("entries that were neither invoiced nor exported were")) +
           QStringLiteral(" figured again with the current billing and tax rates.");
}

bool App::PrinterCheck(const QPrinter& printer)
{
    return Trail("App.PrinterCheck", [&] {
        if (printer.isValid() && printer.resolution() > 0)
            return true;
        Globals::MyAlert(QStringLiteral("There appears to be no printer selected. ") +
                             QStringLiteral("Please select a printer ") + QStringLiteral("and try again."),
                         true);
        return false;
    });
}

QString App::PrintSetup(const QString& setupText)
{
    return Trail("App.PrintSetup", [&] {
        QString& stored = Prefs::StringPrefs(Prefs::kPageSetup);
        const QString setup = setupText.isEmpty() ? stored : setupText;
        const QString chosen = PrintDialogs::Current().PageSetup(setup, QApplication::activeWindow());
        // The printer is checked once the dialog has closed, however it closed.
        QPrinter printer;
        QPageLayout layout = printer.pageLayout();
        if (PageSetupText::ToLayout(chosen.isEmpty() ? setup : chosen, layout))
            printer.setPageLayout(layout);
        if (!PrinterCheck(printer) || chosen.isEmpty())
            return QString();
        stored = chosen;
        return chosen;
    });
}

InvoiceFiles& App::Invoices()
{
    if (!m_invoiceFiles) {
        m_invoiceFiles = std::make_unique<InvoiceFiles>([this] { return m_gFiles != nullptr; },
                                                        [this] { UpdateQuickInvoiceMenu(); });
    }
    return *m_invoiceFiles;
}

namespace {

BackupSource openSource(OBDataBase* database, const QString& file)
{
    return {file, database ? database->GetEngineDB() : nullptr};
}

} // namespace

bool App::BackupFiles()
{
    return Trail("App.BackupFiles", [&] {
        if (!m_dailyBackups)
            m_dailyBackups = std::make_unique<DailyBackups>();
        return m_dailyBackups->BackupNow(FileBackup::SecondsSince1904(),
                                         openSource(DBOps::DataDB(), DBOps::gDataFile()),
                                         openSource(DBOps::InvoiceDB(), DBOps::gInvoiceFile()));
    });
}

void App::BackupTimerStep(double now)
{
    Trail("App.BackupTimerStep", [&] {
        if (!m_dailyBackups)
            m_dailyBackups = std::make_unique<DailyBackups>();
        m_dailyBackups->TimerStep(Prefs::DoublePrefs(Prefs::kLastAutoBackup), now,
                                  openSource(DBOps::DataDB(), DBOps::gDataFile()),
                                  openSource(DBOps::InvoiceDB(), DBOps::gInvoiceFile()));
    });
}
