/*
 * Mounts a size-limited tmpfs over a folder and uses one filler file to take up its space and give
 * it back. The constructor stops at the first step that fails, leaving a reason in m_why and
 * m_mounted false, which the destructor checks before unmounting.
 */
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

QString fillerOf(const QString& path) { return path + QStringLiteral("/.filler"); }

} // namespace

SmallDisk::SmallDisk(const QString& folder, qint64 bytes) : m_path(folder)
{
    if (!QDir().mkpath(folder)) {
        m_why = QStringLiteral("the folder for a small disk cannot be made");
        return;
    }
    // A new namespace starts as a copy whose shared mounts still propagate, so everything under
    // "/" is made private before the tmpfs is mounted.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        m_why = QStringLiteral("no mount namespace of its own can be made here, so no small disk can be mounted");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(bytes);
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) != 0) {
        m_why = QStringLiteral("no tmpfs can be mounted here, so there is no small disk to fill");
        return;
    }
    m_mounted = true;
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
}

bool SmallDisk::Fill(qint64 room)
{
    const int fd = ::open(QFile::encodeName(fillerOf(m_path)).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC,
                          0600);
    if (fd < 0)
        return false;
    const QByteArray block(64 * 1024, 'f');
    // A short write keeps the size; ENOSPC halves it, 65536 down to 1 and then 0, which ends the
    // loop.
    for (qsizetype size = block.size(); size > 0;) {
        const ssize_t written = ::write(fd, block.constData(), static_cast<size_t>(size));
        if (written < 0 && errno == ENOSPC)
            size /= 2; // the last pages, a smaller piece at a time
        else if (written < 0)
            break;
    }
    // One byte more must not fit.
    bool full = ::write(fd, "f", 1) < 0 && errno == ENOSPC;
    // With 4096-byte pages and a page-aligned filler, a room of 5000 frees one page.
    if (full && room > 0) {
        const off_t size = ::lseek(fd, 0, SEEK_END);
        full = size >= room && ::ftruncate(fd, size - room) == 0;
    }
    ::close(fd);
    return full;
}

void SmallDisk::Free() { QFile::remove(fillerOf(m_path)); }
