#include "platform/Trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What lstat says of the path, links not followed.
bool lstatOf(const QString& path, struct stat& info)
{
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool isRealFolder(const QString& path)
{
    struct stat info {};
    return lstatOf(path, info) && S_ISDIR(info.st_mode);
}

// The folder inside parent, made for the owner alone when missing; empty
// when it is not a real folder afterwards.
QString folderIn(const QString& parent, const QString& name)
{
    const QString path = parent + QLatin1Char('/') + name;
    if (!isRealFolder(path))
        (void)::mkdir(QFile::encodeName(path).constData(), 0700);
    return isRealFolder(path) ? path : QString();
}

// Whether a new file can be made in the folder now: tried with a probe
// that is removed at once (permission bits alone say nothing to root, nor
// of a read-only or full volume).
bool canMakeFileIn(const QString& folder)
{
    if (!isRealFolder(folder) || ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return false;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QByteArray probe = QFile::encodeName(folder + QStringLiteral("/.qm-probe-%1-%2")
                                                              .arg(::getpid())
                                                              .arg(attempt));
        const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.constData());
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// The Trash folder of a volume other than the home one: $topdir/.Trash/$uid
// when $topdir/.Trash is a real folder with the sticky bit, else
// $topdir/.Trash-$uid.
QString volumeTrash(const QString& root)
{
    const QString user = QString::number(::getuid());
    const QString shared = root + QStringLiteral("/.Trash");
    struct stat info {};
    if (lstatOf(shared, info) && S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX) != 0) {
        const QString own = folderIn(shared, user);
        if (!own.isEmpty())
            return own;
    }
    return folderIn(root, QStringLiteral(".Trash-") + user);
}

// Whether a file can go into the Trash folder now (see Trash::CanTake).
bool canTakeInto(const QString& trash)
{
    return !trash.isEmpty() && canMakeFileIn(trash + QStringLiteral("/files"))
           && canMakeFileIn(trash + QStringLiteral("/info"));
}

} // namespace

namespace Trash {

QString FolderFor(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QString trash;
    const QStorageInfo volume(absolute);
    if (volume.isValid() && volume != QStorageInfo(QDir::home()))
        trash = volumeTrash(volume.rootPath() == QStringLiteral("/") ? QString() : volume.rootPath());
    if (trash.isEmpty()) {
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (!data.isEmpty() && QDir().mkpath(data))
            trash = folderIn(data, QStringLiteral("Trash"));
    }
    if (trash.isEmpty())
        return {};
    const bool parts = !folderIn(trash, QStringLiteral("files")).isEmpty()
                       && !folderIn(trash, QStringLiteral("info")).isEmpty();
    return parts ? trash : QString();
}

bool CanTake(const QString& path) { return canTakeInto(FolderFor(path)); }

bool MoveToTrash(const QString& path)
{
    if (!QFileInfo::exists(path) || !CanTake(path))
        return false;
    return QFile::moveToTrash(path);
}

bool MoveToTrash(const QString& path, QHash<QString, QString>& trashOfFolder)
{
    const QFileInfo file(path);
    if (!file.exists())
        return false;
    // A link may point to another volume: its Trash is found for itself.
    if (file.isSymLink())
        return MoveToTrash(path);
    const QString folder = file.absolutePath();
    auto trash = trashOfFolder.constFind(folder);
    if (trash == trashOfFolder.cend())
        trash = trashOfFolder.insert(folder, FolderFor(path));
    if (!canTakeInto(*trash))
        return false;
    return QFile::moveToTrash(path);
}

} // namespace Trash
