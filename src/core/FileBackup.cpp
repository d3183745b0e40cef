#include "core/FileBackup.h"

#include "core/AppConstants.h"
#include "core/FailureLogs.h"
#include "core/Globals.h"
#include "core/Locations.h"
#include "core/Prefs.h"
#include "core/SupportFolders.h"
#include "core/Trail.h"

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

} // namespace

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
        if (number <= 0 || number > Prefs::BytePrefs(Prefs::kUpgradeBackupLimit))
            number = 1;
        // An older copy is never replaced: it may be the only one of the
        // file as it was before an earlier upgrade.
        const QDir into(folder);
        const QString name = QFileInfo(file).fileName();
        QString target = into.filePath(BackupName(name, number));
        while (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            target = into.filePath(BackupName(name, ++number));
        counter = number + 1;

        if (!QFile::copy(file, target)) {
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
