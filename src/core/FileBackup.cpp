#include "core/FileBackup.h"

#include "core/AppConstants.h"
#include "core/FailureLogs.h"
#include "core/Globals.h"
#include "core/Locations.h"
#include "core/Prefs.h"
#include "core/SupportFolders.h"
#include "core/Trail.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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
// already at target is replaced only by a complete copy. False, with target
// as it was, when the copy failed.
bool copyInto(const QString& file, const QString& target)
{
    const QString work = target + QStringLiteral(".part");
    QFile::remove(work);
    if (!QFile::copy(file, work)) {
        QFile::remove(work);
        return false;
    }
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        if (!QFile::remove(target)) {
            QFile::remove(work);
            return false;
        }
    }
    if (!QFile::rename(work, target)) {
        QFile::remove(work);
        return false;
    }
    return true;
}

QString automaticFailureText()
{
    const QString name = AppConstants::kApplicationName();
    return QStringLiteral("Automatic backup failure: ") + name +
           QStringLiteral(" could not save backup files. Please backup your ") + name +
           QStringLiteral(" files manually.");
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

QString FileBackup::SaveDailyCopy(const QString& file, const QString& folder)
{
    return Trail("FileBackup.SaveDailyCopy", [&] {
        const QFileInfo source(file);
        if (file.isEmpty() || !source.isFile() || folder.isEmpty() || !QFileInfo(folder).isDir())
            return QString();
        const QDir into(folder);
        // The lowest free number; with all ten taken, the oldest copy goes.
        QString target;
        QDateTime oldest;
        for (int n = 1; n <= kMaxCopies; ++n) {
            const QString path = into.filePath(DailyBackupName(source.fileName(), n));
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
        return copyInto(source.absoluteFilePath(), target) ? target : QString();
    });
}

bool FileBackup::BackupFiles(const QString& dataFile, const QString& invoiceFile)
{
    return Trail("FileBackup.BackupFiles", [&] {
        const QString folder = Globals::GetSupportFolder();
        if (folder.isEmpty()) {
            Globals::MyAlert(automaticFailureText(), true);
            return false;
        }
        if (SaveDailyCopy(dataFile, folder).isEmpty()) {
            Globals::LogError(QStringLiteral("Backup failure"),
                              QStringLiteral("Data: ") + Globals::CleanShellPath(dataFile));
            Globals::MyAlert(automaticFailureText());
            return false;
        }
        // No invoice file open is no failure; an open one that cannot be
        // copied is.
        if (!invoiceFile.isEmpty() && SaveDailyCopy(invoiceFile, folder).isEmpty()) {
            Globals::LogError(QStringLiteral("Backup failure"),
                              QStringLiteral("Invoice: ") + Globals::CleanShellPath(invoiceFile));
            Globals::MyAlert(automaticFailureText());
            return false;
        }
        return true;
    });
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

bool FileBackup::DoFileBackup(const QString& file, Prefs::BytePref counterPref, const QString& alertText)
{
    return Trail("FileBackup.DoFileBackup", [&] {
        if (file.isEmpty() || !QFileInfo(file).isFile())
            return false;

        bool outsideSupport = false;
        QString folder = Globals::GetSupportFolder();
        if (folder.isEmpty()) {
            folder = Locations::DataFolder();
            outsideSupport = true;
            if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
                MakeBackupFailure(QStringLiteral("GetSupportFolder = nil"), file);
                return false;
            }
        }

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

        if (!copyInto(file, target)) {
            MakeBackupFailure(QStringLiteral("CopyFile"), file);
            return false;
        }
        if (outsideSupport) {
            const QString text =
                !alertText.isEmpty()
                    ? alertText
                    : QStringLiteral("A backup copy of \"%1\" was saved in the folder \"%2\" because the "
                                     "Application Support folder could not be reached.")
                          .arg(QFileInfo(file).fileName(), QDir::toNativeSeparators(folder));
            Globals::MyAlert(text);
        }
        return true;
    });
}

void FileBackup::MakeBackupFailure(const QString& detail, const QString& file)
{
    Trail("FileBackup.MakeBackupFailure", [&] {
        const QString name = file.isEmpty() ? QStringLiteral("a file")
                                            : QStringLiteral("\"") + QFileInfo(file).fileName() + QStringLiteral("\"");
        QString text = QStringLiteral("There was a problem backing up ") + name + QStringLiteral(".");
        const QString contact = AppConstants::kSupportAddress();
        if (!contact.isEmpty())
            text += QStringLiteral(" Please contact ") + contact + QStringLiteral(" for assistance.");
        Globals::MyAlert(text, true);
        Globals::LogError(QStringLiteral("Backup failure"), detail);
    });
}

QString FileBackup::GetDuplicateFile(const QString& file, const QString& suffix)
{
    return Trail("FileBackup.GetDuplicateFile", [&] {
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
        if (!QFile::copy(info.absoluteFilePath(), target))
            return QString();
        return target;
    });
}
