#include "app/FileTeller.h"

#include "core/AppConstants.h"
#include "core/FileBackup.h"
#include "core/Globals.h"
#include "core/Locations.h"
#include "core/WriteFailure.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString displayName(const QString& file)
{
    const QString name = QFileInfo(file).fileName();
    return name.isEmpty() ? file : name;
}

QString appName()
{
    return AppConstants::kApplicationName();
}

// "The invoice file "Bills.qmmi"": every alert about a file names it and the
// part it plays.
QString theFile(const QString& noun, const QString& file)
{
    return QStringLiteral("The ") + noun + QStringLiteral(" \"") + displayName(file) + QLatin1Char('"');
}

// Whether two paths lead to one file; the engine names an attached file by
// its own path, not by the one it was opened with.
bool sameFile(const QString& one, const QString& other)
{
    if (one.isEmpty() || other.isEmpty())
        return false;
    const QString canonical = QFileInfo(one).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(one).absoluteFilePath() == QFileInfo(other).absoluteFilePath()
                               : canonical == QFileInfo(other).canonicalFilePath();
}

// What a file a statement found damaged is to the program, for the alert.
QString nounOfOpenFile(const QString& file)
{
    if (sameFile(file, DBOps::gDataFile()))
        return FileTeller::Noun(FileKind::Data);
    if (sameFile(file, DBOps::gInvoiceFile()))
        return FileTeller::Noun(FileKind::Invoice);
    return QStringLiteral("file");
}

QString failureText(const OpenOutcome& outcome)
{
    using Failure = OpenOutcome::Failure;
    const QString noun = FileTeller::Noun(outcome.kind);
    switch (outcome.failure) {
    case Failure::None:
    case Failure::Silent:
        return {};
    case Failure::Folder:
        return FileTeller::FolderText(outcome.file, noun);
    case Failure::AlreadyExists:
        return QStringLiteral("The file \"") + QFileInfo(outcome.file).fileName() +
               QStringLiteral("\" already exists, so no new data file was made in its place. ") + appName() +
               QStringLiteral(" wrote nothing into it.");
    case Failure::ConnectFailed:
        return FileTeller::FailedOpenText(outcome.file, noun, QString());
    case Failure::Refused:
        return FileTeller::RefusalText(outcome.findings, outcome.file, noun);
    case Failure::Damaged:
        return FileTeller::MalformedText(outcome.file, noun);
    case Failure::Locked:
        return theFile(noun, outcome.file) +
               QStringLiteral(" is locked by another program, or by another copy of ") + appName() +
               QStringLiteral(", that is writing to it (the database is locked). ") + appName() +
               QStringLiteral(" did not open it; try again once that program is done with it.");
    case Failure::Encrypted:
        return theFile(noun, outcome.file) + QStringLiteral(" appears to be encrypted, or it is not a database at all. ") +
               appName() + QStringLiteral(" cannot open an encrypted file, and wrote nothing into it.");
    case Failure::ReadOnly:
        return FileTeller::ReadOnlyText(outcome.file, noun);
    case Failure::ReadOnlyOld:
        return theFile(noun, outcome.file) + QStringLiteral(" is read-only, and it must be updated for this version of ") +
               appName() + QStringLiteral(" before it can be opened; a read-only file cannot be updated. ") +
               appName() + QStringLiteral(" did not open it. Make the file and its folder writable, then open it again.");
    case Failure::UpgradeFailed: {
        QString message = QStringLiteral("There was a problem updating the ") + noun + QStringLiteral(" \"") +
                          displayName(outcome.file) + QStringLiteral("\".");
        // A write that failed names the file it could not write and why.
        if (!outcome.writtenFile.isEmpty()) {
            QString kept = outcome.detail.isEmpty() ? QString() : outcome.detail + QLatin1Char(' ');
            kept += appName() + QStringLiteral(" did not open the ") + noun +
                    QStringLiteral(", which keeps everything it held.");
            return WriteFailure::Text(message, {{outcome.writtenRole, outcome.writtenFile}}, outcome.writeCause, kept);
        }
        if (!outcome.detail.isEmpty())
            message += QLatin1Char(' ') + outcome.detail;
        return message;
    }
    }
    return {};
}

} // namespace

namespace FileTeller {

QStringList Texts(const OpenOutcome& outcome)
{
    QStringList texts;
    if (outcome.newerVersion)
        texts << theFile(FileTeller::Noun(outcome.kind), outcome.file) +
                     QStringLiteral(" was made by a newer version of ") + appName() +
                     QStringLiteral(". It will be opened, but changes made here may not be understood by that "
                                    "version.");
    const QString failure = failureText(outcome);
    if (!failure.isEmpty())
        texts << failure;
    return texts;
}

bool Tell(const OpenOutcome& outcome)
{
    for (const QString& text : Texts(outcome))
        Globals::MyAlert(text, true);
    return outcome.Opened();
}

bool TellsFailure(const OpenOutcome& outcome)
{
    return !failureText(outcome).isEmpty();
}

QString Noun(FileKind kind)
{
    return kind == FileKind::Invoice ? QStringLiteral("invoice file") : QStringLiteral("data file");
}

QString RefusalText(const DataFileCheck::Findings& findings, const QString& file, const QString& noun)
{
    const QString name = displayName(file);
    const QString untouched =
        QLatin1Char(' ') + appName() + QStringLiteral(" did not open it and wrote nothing into it.");
    switch (findings.kind) {
    case DataFileCheck::Kind::Usable:
        return {};
    case DataFileCheck::Kind::Empty:
        return QStringLiteral("The file \"") + name + QStringLiteral("\" is empty: it holds no ") + appName() +
               QLatin1Char(' ') + noun + QLatin1Char('.') + untouched;
    case DataFileCheck::Kind::Foreign:
        return QStringLiteral("The file \"") + name + QStringLiteral("\" is not a ") + appName() + QLatin1Char(' ') +
               noun + QStringLiteral(": it is a database of another program.") + untouched;
    case DataFileCheck::Kind::Incomplete:
        return QStringLiteral("The ") + noun + QStringLiteral(" \"") + name +
               QStringLiteral("\" is damaged: it lacks ") + findings.missing.join(QStringLiteral(", ")) +
               QLatin1Char('.') + untouched +
               QStringLiteral(" Backup copies of the data file are kept in the folder \"") +
               QDir::toNativeSeparators(Locations::DataFolder()) + QStringLiteral("\".");
    case DataFileCheck::Kind::NoVersion:
        return theFile(noun, file) + QStringLiteral(" holds no version a ") + appName() + QLatin1Char(' ') + noun +
               QStringLiteral(" carries: its version field reads \"") + findings.message + QStringLiteral("\".") +
               untouched;
    case DataFileCheck::Kind::Damaged:
        return MalformedText(file, noun);
    case DataFileCheck::Kind::Unreadable:
        return FailedOpenText(file, noun, findings.message);
    }
    return {};
}

QString FolderText(const QString& file, const QString& noun)
{
    return QStringLiteral("\"") + displayName(file) + QStringLiteral("\" is a folder, not a ") + appName() +
           QLatin1Char(' ') + noun + QLatin1Char('.');
}

QString FailedOpenText(const QString& file, const QString& noun, const QString& reason)
{
    QString message = QStringLiteral("The ") + noun + QStringLiteral(" \"") + displayName(file) +
                      QStringLiteral("\" could not be opened");
    if (!reason.isEmpty())
        message += QStringLiteral(" (") + reason + QLatin1Char(')');
    return message + QLatin1Char('.');
}

QString ReadOnlyText(const QString& file, const QString& noun)
{
    return QStringLiteral("The ") + noun + QStringLiteral(" \"") + displayName(file) +
           QStringLiteral("\" is read-only, so no change could be saved to it. ") + appName() +
           QStringLiteral(" did not open it. Make the file and its folder writable, then open it again.");
}

QString ReadOnlyChangeText(const QString& file, const QString& noun)
{
    return theFile(noun, file) + QStringLiteral(" is read-only: it is open for viewing and printing only, so nothing "
                                                "was changed in it. Make the file and its folder writable, then open "
                                                "it again to change it.");
}

bool RefuseInvoiceChange()
{
    const OBDataBase* invoices = DBOps::InvoiceDB();
    if (!invoices || !invoices->IsReadOnly())
        return false;
    Globals::MyAlert(ReadOnlyChangeText(invoices->FilePath(), Noun(FileKind::Invoice)), true);
    return true;
}

QString MalformedText(const QString& file, const QString& noun)
{
    return theFile(noun, file) + QStringLiteral(" is damaged (the database disk image is malformed), and changes to it may be lost. ") +
           QStringLiteral("Quit ") + appName() +
           QStringLiteral(" and put a backup copy in its place. Backup copies are kept in the folder \"") +
           QDir::toNativeSeparators(Locations::DataFolder()) + QStringLiteral("\".");
}

QString WaitText(FileKind kind)
{
    return QStringLiteral("Please wait while ") + appName() +
           (kind == FileKind::Invoice ? QStringLiteral(" updates your invoice file.")
                                      : QStringLiteral(" updates your data file."));
}

void TellStandardNameTaken(const QString& name)
{
    Globals::MyAlert(QStringLiteral("You already have a billing category named \"") + name +
                         QStringLiteral("\". Please enter a different standard hourly billing rate name."),
                     true);
}

void TellNoDataFile()
{
    Globals::MyAlert(QStringLiteral("There is a problem accessing the database."), false);
}

void InstallNotices()
{
    FileNotices::Install({[](const QString& file) { Globals::MyAlert(MalformedText(file, nounOfOpenFile(file)), true); },
                          [](FileKind kind) { Globals::ShowStatus(WaitText(kind)); },
                          [] { Globals::CloseStatus(); },
                          [](const FileBackup::Copy& copy) { FileBackup::TellCopy(copy); }});
}

} // namespace FileTeller
