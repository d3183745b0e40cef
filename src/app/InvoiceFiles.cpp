/*
 * Creates, opens and closes the invoice file used beside the open data file. Every route that
 * opens one ends in openAsInvoiceFile, which goes through DBOps and, on success, stores the
 * location and reports the menu change. The commands for a new or existing file first screen the
 * chosen path and ask the open invoices to let the current file go. Which file is open is not kept
 * here but asked of DBOps each time, so its answer changes as soon as an open or close succeeds.
 */
#include "app/InvoiceFiles.h"

#include "app/FileTeller.h"
#include "app/StoredLocations.h"
#include "core/AppConstants.h"
#include "core/AppFileTypes.h"
#include "core/ClassExtensions.h"
#include "core/FileChooser.h"
#include "core/FileType.h"
#include "core/Globals.h"
#include "core/SystemChecks.h"
#include "core/Trail.h"
#include "core/WriteFailure.h"
#include "data/DBOps.h"
#include "data/InvoiceDBBase.h"
#include "platform/Volumes.h"
#include "ui/OpenWindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace {

QStringList invoiceFilters()
{
    // Without a registered file type the list is empty and the chooser gets no filter.
    const FileType* type = AppFileTypes::QuillmarkManagerInvoice();
    return type ? QStringList{type->QtNameFilter()} : QStringList();
}

bool isDataFile(const QString& file)
{
    // With no data file open, no path counts as the data file.
    const QString data = DBOps::gDataFile();
    return !data.isEmpty() && ClassExtensions::IsSame(file, data);
}

QString openProblemText() { return QStringLiteral("There was a problem opening the invoice file."); }

// The one alert for an invoice file made whole that could not then be
// opened: the file, why (the open's own account of it), and what stays.
QString madeNotOpenedText(const QString& file, const std::optional<OpenOutcome>& outcome)
{
    // An outcome without a value means the open was never tried. NewInvoiceFile has ruled out the
    // data file by then, which leaves a missing data file as the reason; a tried open with no
    // texts of its own gets the other fallback.
    QStringList why = outcome ? FileTeller::Texts(*outcome) : QStringList();
    if (why.isEmpty())
        why << (!outcome ? QStringLiteral("No data file is open.")
                         : QStringLiteral("It is no longer where it was made."));
    // Read after the failed attempt, so the closing sentence names the file that is open now.
    const QString open = DBOps::gInvoiceFile();
    const QString kept =
        QFileInfo(file).isFile()
            ? QStringLiteral("The new file is kept where it was made, whole and holding no invoices; File > Open "
                             "Invoice File opens it once that is put right.")
            : QString();
    const QString stays = open.isEmpty() ? QStringLiteral("No invoice file is open.")
                                         : QStringLiteral("The invoice file \"%1\" stays open.")
                                               .arg(QDir::toNativeSeparators(open));
    QStringList text{QStringLiteral("The invoice file \"%1\" was made, but it could not be opened.")
                         .arg(QDir::toNativeSeparators(file))};
    text << why;
    if (!kept.isEmpty())
        text << kept;
    text << stays;
    return text.join(QLatin1Char(' '));
}

// Closes every open invoices window; they show the file that goes.
void closeInvoiceWindows()
{
    // The windows are gathered before any is closed, because closing changes the set being walked.
    // QPointer turns null if closing one window deletes another, and the loop below skips it.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : Globals::WindowsFrontToBack()) {
        if (window->inherits("InvoiceWin"))
            windows.append(window);
    }
    for (const QPointer<QWidget>& window : windows) {
        if (window)
            window->close();
    }
}

// Whether the invoices open on the invoice file let it go for the file
// (none is open, or the same file stays): each is asked first.
bool invoicesLetFileGo(const QString& file)
{
    // Choosing the file that is already open asks nothing, and with no CloseOpenInvoices set the
    // answer is yes.
    const QString open = DBOps::gInvoiceFile();
    if (!DBOps::InvoiceDB() || open.isEmpty() || ClassExtensions::IsSame(open, file))
        return true;
    return !InvoiceFiles::CloseOpenInvoices || InvoiceFiles::CloseOpenInvoices();
}

} // namespace

// Both callbacks are called without a test, and an empty std::function throws when called, so each
// must be given.
InvoiceFiles::InvoiceFiles(std::function<bool()> dataFileOpen, std::function<void()> invoiceMenuChanged)
    : m_dataFileOpen(std::move(dataFileOpen)), m_invoiceMenuChanged(std::move(invoiceMenuChanged))
{
}

QString InvoiceFiles::SuggestedName() { return AppConstants::kApplicationName() + QStringLiteral(" Invoices.qmmi"); }

bool InvoiceFiles::IsOnRemoteVolume(const QString& path) { return Volumes::IsRemote(path); }

void InvoiceFiles::CheckInvoiceFile()
{
    Trail("App.CheckInvoiceFile", [&] {
        const QString file = StoredLocations::GetFileAlias(Prefs::kInvoiceFile);
        // No remembered file, or one that is no longer there, is passed over without an alert.
        if (file.isEmpty() || !QFileInfo(file).isFile())
            return;
        // One whose failure was told is told by that alert alone.
        const std::optional<OpenOutcome> outcome = openAsInvoiceFile(file);
        // An open that was not tried, as when no data file is open, gets the general alert at
        // once. Otherwise Tell runs first, and TellsFailure is asked only when Tell gives false.
        if (!outcome || (!FileTeller::Tell(*outcome) && !FileTeller::TellsFailure(*outcome)))
            Globals::MyAlert(QStringLiteral("There was a problem opening your invoice file."), true);
    });
}

bool InvoiceFiles::HandleOpenInvoiceFile(const QString& file)
{
    return Trail("App.HandleOpenInvoiceFile", [&] {
        const std::optional<OpenOutcome> outcome = openAsInvoiceFile(file);
        // The result is Tell's answer, not the outcome's own. An open that was not tried gives
        // false with nothing told.
        return outcome && FileTeller::Tell(*outcome);
    });
}

std::optional<OpenOutcome> InvoiceFiles::openAsInvoiceFile(const QString& file)
{
    // An empty optional means the file was refused before any attempt; callers rely on that to
    // tell it from an open that was tried and failed.
    if (isDataFile(file) || !m_dataFileOpen())
        return std::nullopt;
    // The file open before stays open until this one is ready.
    OpenOutcome outcome = DBOps::OpenInvoiceFile(file);
    // The stored location and the menu change only on success, so after a failed open the earlier
    // file is still the remembered one.
    if (outcome) {
        StoredLocations::SetFileAlias(file, Prefs::kInvoiceFile);
        m_invoiceMenuChanged();
    }
    return outcome;
}

bool InvoiceFiles::NewInvoiceFile()
{
    return Trail("App.NewInvoiceFile", [&] {
        const QString app = AppConstants::kApplicationName();
        // Only a remote volume leads back to the chooser; every other path returns. The data file
        // is tested anew each round, since it might have been closed in the meantime.
        for (;;) {
            if (!m_dataFileOpen())
                return false;
            const QString file = Utilities::CurrentFileChooser().SaveFile(
                invoiceFilters(), QStringLiteral("Create new ") + app + QStringLiteral(" invoice file."),
                SuggestedName(), QString());
            if (file.isEmpty())
                return false;
            if (IsOnRemoteVolume(file)) {
                Globals::MyAlert(app + QStringLiteral(" does not allow opening files on a remote volume. Please save "
                                                      "your file to your local hard disk."),
                                 true);
                continue;
            }
            if (isDataFile(file)) {
                Globals::MyAlert(QStringLiteral("You cannot use your data file as an invoice file."), true);
                return false;
            }
            const QFileInfo chosen(file);
            // This has to come before the size test below: a folder exists and can report a size
            // above zero, so it would be taken for a file with content.
            if (chosen.isDir()) {
                Globals::MyAlert(QStringLiteral("\"") + chosen.fileName() +
                                     QStringLiteral("\" is a folder, not an invoice file."),
                                 true);
                return false;
            }
            // Asked before anything is written, so a refusal leaves the disk as it was.
            if (!invoicesLetFileGo(file))
                return false;
            // A file with content is never written over: an invoice file is
            // opened as it stands, anything else is refused by the open's own
            // checks, which write nothing.
            if (chosen.exists() && chosen.size() > 0) {
                if (!HandleOpenInvoiceFile(file)) {
                    Globals::MyAlert(openProblemText(), true);
                    return false;
                }
                Globals::MyAlert(QStringLiteral("\"") + chosen.fileName() +
                                 QStringLiteral("\" is an invoice file already. It was opened as it is; nothing in it "
                                                "was replaced."));
                return true;
            }

            // Made apart from the open invoice file, which stays open until
            // the new one is ready.
            const bool existed = chosen.exists();
            bool created = false;
            QString cause;
            {
                // The inner scope closes and destroys this object before the same path is removed
                // or opened again below. The cause is copied out because the object does not
                // outlive the scope.
                InvoiceDBBase creating(file);
                created = creating.NewInvoiceFile();
                if (!created)
                    cause = creating.FailureCause();
                creating.Close();
            }
            // Here the path was either absent or an empty file. Only a file that this attempt
            // brought into being is removed; an empty one the user already had stays.
            if (!created) {
                if (!existed)
                    QFile::remove(file);
                const QString open = DBOps::gInvoiceFile();
                const QString kept = open.isEmpty()
                                         ? QStringLiteral("No invoice file was made.")
                                         : QStringLiteral("No invoice file was made; the invoice file \"%1\" stays open.")
                                               .arg(QDir::toNativeSeparators(open));
                WriteFailure::Tell(QStringLiteral("There was a problem creating the invoice file \"") + chosen.fileName() +
                                       QStringLiteral("\"."),
                                   {{QStringLiteral("invoice file"), file}}, cause, kept);
                return false;
            }
            // Made whole but not opened: one alert names the file and why,
            // and says what stays.
            const std::optional<OpenOutcome> opened = openAsInvoiceFile(file);
            // Success is judged by Opened() and not by Tell's answer, so a file that did open
            // counts as made whatever Tell returns.
            if (opened && opened->Opened()) {
                FileTeller::Tell(*opened);
                return true;
            }
            Globals::MyAlert(madeNotOpenedText(file, opened), true);
            return false;
        }
    });
}

bool InvoiceFiles::OpenInvoiceFile()
{
    return Trail("App.OpenInvoiceFile", [&] {
        if (!m_dataFileOpen())
            return false;
        const QString file = Utilities::CurrentFileChooser().OpenFile(invoiceFilters(), QStringLiteral("Open Invoice"));
        if (file.isEmpty())
            return false;
        // Unlike NewInvoiceFile, a remote path ends the command here and the chooser is not shown
        // again.
        if (IsOnRemoteVolume(file)) {
            Globals::MyAlert(QStringLiteral("Quillmark does not allow opening files on a remote volume."), true);
            return false;
        }
        if (isDataFile(file)) {
            Globals::MyAlert(QStringLiteral("You cannot open your data file as an invoice file."), true);
            return false;
        }
        if (!invoicesLetFileGo(file))
            return false;
        // Taken before the open, which changes what gInvoiceFile answers. Windows are closed only
        // after the open has succeeded and only if the file differs, so a failed open, or choosing
        // the same file again, leaves them up.
        const QString before = DBOps::gInvoiceFile();
        if (!HandleOpenInvoiceFile(file)) {
            Globals::MyAlert(openProblemText(), true);
            return false;
        }
        // The invoices window showed the file that was replaced.
        if (!before.isEmpty() && !ClassExtensions::IsSame(before, file))
            closeInvoiceWindows();
        m_invoiceMenuChanged();
        return true;
    });
}

// False means an open invoice was not let go; the file is then still open and still remembered.
bool InvoiceFiles::CloseInvoiceFile(bool forget)
{
    return Trail("App.CloseInvoiceFile", [&] {
        // An invoice still open would be saved into, or leave its lines in,
        // a file that is gone: each is asked about first.
        if (CloseOpenInvoices && !CloseOpenInvoices())
            return false;
        // The windows go before the invoice base is closed, as they show what is in it.
        if (Globals::HasInvoiceWin())
            closeInvoiceWindows();
        // An empty path replaces the remembered one. Without forget the location stays stored, and
        // CheckInvoiceFile can open the file again.
        if (forget)
            StoredLocations::SetFileAlias(QString(), Prefs::kInvoiceFile);
        DBOps::CloseInvoiceBase();
        m_invoiceMenuChanged();
        return true;
    });
}
