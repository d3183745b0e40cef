#include "platform/Volumes.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

// The path itself when it exists, else its nearest existing folder.
QString nearestExisting(const QString& path)
{
    if (path.isEmpty())
        return {};
    QFileInfo info(QDir::cleanPath(QDir(path).absolutePath()));
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            return {};
        info = QFileInfo(parent);
    }
    return info.absoluteFilePath();
}

} // namespace

namespace Volumes {

QString MountRoot(const QString& path)
{
    const QString existing = nearestExisting(path);
    if (existing.isEmpty())
        return {};
    const QStorageInfo storage(existing);
    return storage.isValid() ? storage.rootPath() : QString();
}

bool IsMounted(const QString& mountRoot)
{
    if (mountRoot.isEmpty())
        return false;
    const QString wanted = QDir::cleanPath(mountRoot);
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        if (storage.isValid() && QDir::cleanPath(storage.rootPath()) == wanted)
            return true;
    }
    return false;
}

bool IsRemote(const QString& path)
{
    const QString existing = nearestExisting(path);
    if (existing.isEmpty())
        return false;
    const QStorageInfo storage(existing);
    return storage.isValid() && IsRemoteType(storage.fileSystemType());
}

bool IsRemoteType(const QByteArray& fileSystemType)
{
    const QByteArray type = fileSystemType.toLower();
    // Network file systems by their kernel names, and FUSE mounts of the
    // same kinds, which the system names "fuse.<kind>".
    static const char* const kRemote[] = {
        "nfs", "nfs4", "cifs", "smb", "smb2", "smb3", "smbfs", "sshfs", "9p", "afs", "ncpfs", "ceph", "glusterfs",
        "davfs", "webdav", "davfs2", "afpfs", "lustre",
    };
    const QByteArray kind = type.startsWith("fuse.") ? type.mid(5) : type;
    for (const char* remote : kRemote) {
        if (kind == remote)
            return true;
    }
    return false;
}

} // namespace Volumes
