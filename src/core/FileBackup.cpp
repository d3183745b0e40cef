#include "core/FileBackup.h"

#include "core/AppConstants.h"
#include "core/FailureLogs.h"
#include "core/Globals.h"
#include "core/Locations.h"
#include "core/Prefs.h"
#include "core/SupportFolders.h"
#include "core/Trail.h"
#include "core/WriteFailure.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <sqlite3.h>

namespace {

// The name split at its last dot: "a.b.x" gives "a.b" and "x"; a name
// without a dot (or only a leading one) has no extension.
void splitName(const QString& fileName, QString& base, QString& extension)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0) {
        base = fileName;
        extension.clear();
        return;
    }
    base = fileName.left(dot);
    extension = fileName.mid(dot + 1);
}

// Copies the file to target through a work file beside it, so an item
// already at target is replaced only by a complete copy. Why the copy
// failed (the target as it was), empty when it was made: only a copy that
// took every byte of the file, and holds as many bytes as the file, counts.
QString copyInto(const QString& file, const QString& target)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString().isEmpty() ? QStringLiteral("the file to copy could not be read") : in.errorString();
    const qint64 size = in.size();
    // A link or anything else at target goes only once the copy is whole.
    if (QFileInfo(target).isSymLink() && !QFile::remove(target))
        return QStringLiteral("the file in its place could not be removed");
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return WriteFailure::CauseOfFile(out);
    // The copy is as private as the file.
    if (!out.setPermissions(in.permissions()))
        return WriteFailure::CauseOfFile(out);
    // Every piece is checked as it goes: a disk that fills up shows at the
    // piece it cut short or refused, and the work file goes with the
    // QSaveFile.
    constexpr qint64 kPiece = 1024 * 1024;
    qint64 copied = 0;
    while (!in.atEnd()) {
        const QByteArray piece = in.read(kPiece);
        if (piece.isEmpty() && in.error() != QFileDevice::NoError)
            return in.errorString();
        if (const QString cause = WriteFailure::WriteAll(out, piece); !cause.isEmpty())
            return cause;
        copied += piece.size();
    }
    if (!out.flush())
        return WriteFailure::CauseOfFile(out);
    // The copy holds the file's bytes, as many as the file has.
    if (copied != size || out.size() != size)
        return QStringLiteral("the copy holds %1 of the file's %2 bytes").arg(out.size()).arg(size);
    return WriteFailure::Commit(out, QStringLiteral("the copy could not be put in its place"));
}

// Removes a database file with the journal its connection may have left.
void removeDatabaseFile(const QString& file)
{
    QFile::remove(file);
    QFile::remove(file + QStringLiteral("-journal"));
}

// Writes the whole database of the connection into a new file through
// SQLite's online backup. False when the copy could not be made, with why
// in cause; busy tells whether that was only because the database is being
// changed.
bool onlineCopy(sqlite3* source, const QString& file, bool& busy, QString& cause)
{
    sqlite3* copy = nullptr;
    const int opened =
        sqlite3_open_v2(QFile::encodeName(file).constData(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opened != SQLITE_OK) {
        cause = WriteFailure::CauseOfDatabase(opened, copy ? QString::fromUtf8(sqlite3_errmsg(copy)) : QString());
        sqlite3_close(copy);
        return false;
    }
    bool ok = false;
    if (sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main")) {
        const int stepped = sqlite3_backup_step(backup, -1);
        busy = stepped == SQLITE_BUSY || stepped == SQLITE_LOCKED;
        const int finished = sqlite3_backup_finish(backup);
        ok = finished == SQLITE_OK && stepped == SQLITE_DONE;
        if (!ok) {
            const int code = stepped != SQLITE_DONE ? stepped : finished;
            cause = WriteFailure::CauseOfDatabase(code, QString::fromUtf8(sqlite3_errmsg(copy)));
        }
    } else {
        cause = WriteFailure::CauseOfDatabase(sqlite3_errcode(copy), QString::fromUtf8(sqlite3_errmsg(copy)));
    }
    const int closed = sqlite3_close(copy);
    if (ok && closed != SQLITE_OK) {
        cause = WriteFailure::CauseOfDatabase(closed, QString());
        ok = false;
    }
    return ok;
}

QString automaticFailureText()
{
    const QString name = AppConstants::kApplicationName();
    return QStringLiteral("Automatic backup failure: ") + name +
           QStringLiteral(" could not save backup files. Please backup your ") + name +
           QStringLiteral(" files manually.");
}

// The same, naming the copy that could not be written and why.
QString automaticFailureText(const QString& source, const FileBackup::Failure& failure)
{
    const QString name = AppConstants::kApplicationName();
    return WriteFailure::Text(QStringLiteral("Automatic backup failure:"),
                              {{QStringLiteral("backup copy"), failure.file}}, failure.cause,
                              QStringLiteral("The %1 itself was not changed. Please backup your %2 files manually.")
                                  .arg(source, name));
}

} // namespace

QString FileBackup::DailyBackupName(const QString& fileName, int number)
{
    QString base;
    QString extension;
    splitName(fileName, base, extension);
    QString name = base + QStringLiteral(" BU") + QString::number(number);
    if (!extension.isEmpty())
        name += QLatin1Char('.') + extension;
    return name;
}

QString FileBackup::SaveDailyCopy(sqlite3* database, const QString& fileName, const QString& folder, bool* busy,
                                  Failure* failure)
{
    return Trail("FileBackup.SaveDailyCopy", [&] {
        bool changing = false;
        if (busy)
            *busy = false;
        if (failure)
            *failure = {};
        if (!database || fileName.isEmpty() || folder.isEmpty() || !QFileInfo(folder).isDir())
            return QString();
        const QDir into(folder);
        // The lowest free number; with all ten taken, the oldest copy goes.
        QString target;
        QDateTime oldest;
        for (int n = 1; n <= kMaxCopies; ++n) {
            const QString path = into.filePath(DailyBackupName(fileName, n));
            const QFileInfo info(path);
            if (!info.exists() && !info.isSymLink()) {
                target = path;
                break;
            }
            const QDateTime modified = info.lastModified();
            if (target.isEmpty() || modified < oldest) {
                target = path;
                oldest = modified;
            }
        }
        const auto failed = [&](const QString& cause) {
            if (failure)
                *failure = {target, cause};
            return QString();
        };
        const QString work = target + QStringLiteral(".part");
        removeDatabaseFile(work);
        QString cause;
        if (!onlineCopy(database, work, changing, cause)) {
            removeDatabaseFile(work);
            if (busy)
                *busy = changing;
            return failed(cause);
        }
        // A copy that fails its check is a damaged file, told as such, not
        // a write that failed.
        if (!IntegrityOk(work)) {
            removeDatabaseFile(work);
            return QString();
        }
        // rename() puts the complete copy in place of an older one at once.
        if (::rename(QFile::encodeName(work).constData(), QFile::encodeName(target).constData()) != 0) {
            const int error = errno;
            removeDatabaseFile(work);
            return failed(WriteFailure::CauseOfSystem(error));
        }
        return target;
    });
}

bool FileBackup::IntegrityOk(const QString& file)
{
    return Trail("FileBackup.IntegrityOk", [&] {
        sqlite3* db = nullptr;
        bool ok = false;
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                // One row "ok"; a damaged file gives its problems, one a row.
                ok = text && qstrcmp(text, "ok") == 0 && sqlite3_step(statement) == SQLITE_DONE;
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return ok;
    });
}

void DailyBackups::TimerStep(double& last, double now, const BackupSource& data, const BackupSource& invoice)
{
    Trail("DailyBackups.TimerStep", [&] {
        if (!Pending()) {
            if (!FileBackup::DailyBackupDue(last, now))
                return;
            m_dataOwed = true;
            m_invoiceOwed = true;
        } else if (now < m_nextTry) {
            return;
        }
        copyOwed(now, data, invoice);
    });
}

bool DailyBackups::BackupNow(double now, const BackupSource& data, const BackupSource& invoice)
{
    return Trail("DailyBackups.BackupNow", [&] {
        m_dataOwed = true;
        m_invoiceOwed = true;
        return copyOwed(now, data, invoice);
    });
}

bool DailyBackups::copyOwed(double now, const BackupSource& data, const BackupSource& invoice)
{
    // The folder lookup alerts on its own; a retry that may not tell asks
    // for the folder silently.
    QString folder;
    if (mayTell(now)) {
        folder = Globals::GetSupportFolder();
    } else {
        folder = Locations::DataFolder();
        if (!QFileInfo(folder).isDir())
            folder.clear();
    }
    if (folder.isEmpty()) {
        fail(now, QStringLiteral("GetSupportFolder = nil"), true);
        return false;
    }
    // A database in the middle of a change is copied at a later firing,
    // without a word.
    bool busy = false;
    FileBackup::Failure failure;
    if (m_dataOwed) {
        if (FileBackup::SaveDailyCopy(data.database, QFileInfo(data.file).fileName(), folder, &busy, &failure)
                .isEmpty()) {
            if (!busy)
                fail(now, QStringLiteral("Data: ") + Globals::CleanShellPath(data.file), false,
                     failure.file.isEmpty() ? QString() : automaticFailureText(QStringLiteral("data file"), failure));
            return false;
        }
        m_dataOwed = false;
    }
    if (m_invoiceOwed) {
        // No invoice file open is no failure; an open one that cannot be
        // copied is.
        if (invoice.database && !invoice.file.isEmpty() &&
            FileBackup::SaveDailyCopy(invoice.database, QFileInfo(invoice.file).fileName(), folder, &busy, &failure)
                .isEmpty()) {
            if (!busy)
                fail(now, QStringLiteral("Invoice: ") + Globals::CleanShellPath(invoice.file), false,
                     failure.file.isEmpty() ? QString() : automaticFailureText(QStringLiteral("invoice file"), failure));
            return false;
        }
        m_invoiceOwed = false;
    }
    return true;
}

bool DailyBackups::mayTell(double now) const
{
    constexpr double kDay = 86400;
    return !m_told || now >= m_toldAt + kDay || now < m_toldAt;
}

void DailyBackups::fail(double now, const QString& detail, bool beep, const QString& text)
{
    m_nextTry = now + kRetryPause;
    if (!mayTell(now))
        return;
    m_told = true;
    m_toldAt = now;
    Globals::LogError(QStringLiteral("Backup failure"), detail);
    Globals::MyAlert(text.isEmpty() ? automaticFailureText() : text, beep);
}

bool FileBackup::DailyBackupDue(double& last, double now)
{
    constexpr double kDay = 86400;
    if (last == 0) {
        last = now;
        return false;
    }
    if (last + kDay < now) {
        last = now;
        return true;
    }
    return false;
}

double FileBackup::SecondsSince1904()
{
    const QDateTime origin(QDate(1904, 1, 1), QTime(0, 0));
    return static_cast<double>(origin.secsTo(QDateTime::currentDateTime()));
}

QString FileBackup::BackupName(const QString& fileName, int number)
{
    QString base;
    QString extension;
    splitName(fileName, base, extension);
    QString name = base + QStringLiteral(".BU") + QString::number(number);
    if (!extension.isEmpty())
        name += QLatin1Char('.') + extension;
    return name;
}

namespace {

// "There was a problem backing up ..." for the file (its name, or "a file").
QString failureFirstWords(const QString& file)
{
    const QString name = file.isEmpty() ? QStringLiteral("a file")
                                        : QStringLiteral("\"") + QFileInfo(file).fileName() + QStringLiteral("\"");
    return QStringLiteral("There was a problem backing up ") + name + QStringLiteral(".");
}

QString contactText()
{
    const QString contact = AppConstants::kSupportAddress();
    return contact.isEmpty() ? QString() : QStringLiteral("Please contact ") + contact + QStringLiteral(" for assistance.");
}

QString failureText(const QString& file)
{
    const QString contact = contactText();
    return contact.isEmpty() ? failureFirstWords(file) : failureFirstWords(file) + QLatin1Char(' ') + contact;
}

} // namespace

QString FileBackup::FailureText(const Copy& copy)
{
    if (copy.made || copy.failureDetail.isEmpty())
        return {};
    if (copy.target.isEmpty())
        return failureText(copy.file);
    QString kept = QStringLiteral("The file itself was not changed.");
    if (const QString contact = contactText(); !contact.isEmpty())
        kept += QLatin1Char(' ') + contact;
    return WriteFailure::Text(failureFirstWords(copy.file), {{QStringLiteral("backup copy"), copy.target}}, copy.cause,
                              kept);
}

bool FileBackup::DoFileBackup(const QString& file, Prefs::BytePref counterPref, const QString& alertText)
{
    return Trail("FileBackup.DoFileBackup", [&] {
        const Copy copy = MakeCopy(file, counterPref, alertText);
        TellCopy(copy);
        return copy.made;
    });
}

FileBackup::Copy FileBackup::MakeCopy(const QString& file, Prefs::BytePref counterPref, const QString& alertText)
{
    return Trail("FileBackup.MakeCopy", [&] {
        Copy copy;
        copy.file = file;
        copy.alertText = alertText;
        if (file.isEmpty() || !QFileInfo(file).isFile())
            return copy;
        const auto fail = [&](const QString& detail) {
            copy.failureDetail = detail;
            Globals::LogError(QStringLiteral("Backup failure"), detail);
            return copy;
        };

        // The support folder is the data folder: without it there is no
        // other place for the copy.
        const QString folder = Locations::DataFolder();
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
            copy.supportFolderMissing = true;
            return fail(QStringLiteral("GetSupportFolder = nil"));
        }
        copy.folder = folder;

        int& counter = Prefs::BytePrefs(counterPref);
        int number = counter;
        if (number <= 0 || number > kMaxCopies)
            number = 1;
        // An older copy is replaced only when every number is taken: it may be
        // the only one of the file as it was before an earlier upgrade.
        const QDir into(folder);
        const QString name = QFileInfo(file).fileName();
        const auto taken = [&](int n) {
            const QString path = into.filePath(BackupName(name, n));
            return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
        };
        for (int tried = 0, n = number; tried < kMaxCopies; ++tried, n = n % kMaxCopies + 1) {
            if (!taken(n)) {
                number = n;
                break;
            }
        }
        const QString target = into.filePath(BackupName(name, number));
        counter = number + 1;

        copy.cause = copyInto(file, target);
        if (!copy.cause.isEmpty()) {
            copy.target = target;
            return fail(QStringLiteral("CopyFile: ") + copy.cause);
        }
        copy.made = true;
        return copy;
    });
}

void FileBackup::TellCopy(const Copy& copy)
{
    Trail("FileBackup.TellCopy", [&] {
        if (copy.supportFolderMissing)
            Globals::MyAlert(Globals::SupportFolderMissingText(), true);
        if (!copy.made) {
            if (!copy.failureDetail.isEmpty())
                Globals::MyAlert(FailureText(copy), true);
            return;
        }
        if (!copy.outsideSupport)
            return;
        Globals::MyAlert(!copy.alertText.isEmpty()
                             ? copy.alertText
                             : QStringLiteral("A backup copy of \"%1\" was saved in the folder \"%2\" because the "
                                              "Application Support folder could not be reached.")
                                   .arg(QFileInfo(copy.file).fileName(), QDir::toNativeSeparators(copy.folder)));
    });
}

void FileBackup::MakeBackupFailure(const QString& detail, const QString& file)
{
    Trail("FileBackup.MakeBackupFailure", [&] {
        Globals::MyAlert(failureText(file), true);
        Globals::LogError(QStringLiteral("Backup failure"), detail);
    });
}

QString FileBackup::GetDuplicateFile(const QString& file, const QString& suffix, Failure* failure)
{
    return Trail("FileBackup.GetDuplicateFile", [&] {
        if (failure)
            *failure = {};
        const QFileInfo info(file);
        if (file.isEmpty() || !info.isFile())
            return QString();
        QString base;
        QString extension;
        splitName(info.fileName(), base, extension);
        const QString dotExtension = extension.isEmpty() ? QString() : QLatin1Char('.') + extension;
        const QDir folder = info.absoluteDir();

        // Each counter goes onto the name tried before, so the names grow
        // "a Obsolete", "a Obsolete1", "a Obsolete12" ...
        QString name = base + QLatin1Char(' ') + suffix;
        QString target = folder.filePath(name + dotExtension);
        for (int counter = 1; QFileInfo::exists(target); ++counter) {
            name += QString::number(counter);
            target = folder.filePath(name + dotExtension);
        }
        // Every piece of the copy is checked as it is written: a copy cut
        // short by a full disk is no copy.
        if (const QString cause = copyInto(info.absoluteFilePath(), target); !cause.isEmpty()) {
            if (failure)
                *failure = {target, cause};
            return QString();
        }
        return target;
    });
}
