#pragma once

#include <QByteArray>
#include <QString>

// The mounted file systems as the program needs them: the volume a file
// lies on, whether a volume is still mounted, and whether it is a network
// share. Paths that do not exist yet are judged by their nearest existing
// folder.
namespace Volumes {

// The mount point of the file system holding the path ("/" for the root
// file system); empty when nothing of the path exists.
[[nodiscard]] QString MountRoot(const QString& path);

// Whether a file system is mounted at exactly that mount point.
[[nodiscard]] bool IsMounted(const QString& mountRoot);

// Whether the path lies on a network file system (NFS, SMB/CIFS, SSHFS and
// the like); false when nothing of the path exists.
[[nodiscard]] bool IsRemote(const QString& path);

// Whether a file system type, as the system names it ("nfs4", "cifs",
// "fuse.sshfs"), is a network file system.
[[nodiscard]] bool IsRemoteType(const QByteArray& fileSystemType);

} // namespace Volumes
