#include "platform/SafeFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

namespace {

// Each read asks for at most this much, so a file that reports no size
// grows the buffer step by step instead of by a guess.
constexpr qint64 kChunkBytes = 256 * 1024;

#ifdef __linux__
// File systems whose files the kernel makes up as they are read: their
// sizes say nothing (a /proc file reports 0 bytes and may read without
// end), and reading some of them has side effects.
bool isKernelFileSystem(const struct statfs& fs)
{
    switch (static_cast<unsigned long>(fs.f_type)) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case BPF_FS_MAGIC:
    case PSTOREFS_MAGIC:
    case EFIVARFS_MAGIC:
    case DEVPTS_SUPER_MAGIC:
    case BINFMTFS_MAGIC:
    case 0x62656570: // configfs
    case 0x65735543: // fusectl
        return true;
    default:
        return false;
    }
}
#endif

bool onRealFileSystem(int fd)
{
#ifdef __linux__
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0)
        return false;
    return !isKernelFileSystem(fs);
#else
    (void)fd;
    return true;
#endif
}

bool onRealFileSystem(const QByteArray& path)
{
#ifdef __linux__
    struct statfs fs {};
    if (::statfs(path.constData(), &fs) != 0)
        return false;
    return !isKernelFileSystem(fs);
#else
    (void)path;
    return true;
#endif
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    [[nodiscard]] int get() const { return m_fd; }

private:
    int m_fd;
};

// Whether the device's error says why: Qt leaves a short write at NoError,
// and a buffer it could not write out at a WriteError without words.
bool errorTells(const QFileDevice& file)
{
    if (file.error() == QFileDevice::NoError)
        return false;
    const QString text = file.errorString();
    return !text.isEmpty() && text != QLatin1String("Unknown error") &&
           text != QCoreApplication::translate("QIODevice", "Unknown error");
}

// The causes errno can give for a write; any other value is left over from
// some earlier call and says nothing of the write.
bool writeErrno(int number)
{
    switch (number) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case EIO:
    case EROFS:
    case EPERM:
    case EACCES:
    case ENXIO:
        return true;
    default:
        return false;
    }
}

// Whether the file system holding the file has no block left for it.
bool noRoomFor(const QString& fileName)
{
    if (fileName.isEmpty())
        return false;
    const QString folder = QFileInfo(fileName).absolutePath();
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return false;
    return fs.f_bavail == 0;
}

} // namespace

namespace SafeFile {

SaveError ErrorOf(const QFileDevice& file)
{
    // First of all, before any call can change it.
    const int number = errno;
    if (errorTells(file))
        return {file.error(), file.errorString()};
    const QFileDevice::FileError kind = file.error() == QFileDevice::NoError ? QFileDevice::WriteError : file.error();
    if (number == ENOSPC || number == EDQUOT)
        return {QFileDevice::ResourceError, QString::fromLocal8Bit(std::strerror(number))};
    if (noRoomFor(file.fileName()))
        return {QFileDevice::ResourceError, QString::fromLocal8Bit(std::strerror(ENOSPC))};
    if (writeErrno(number))
        return {kind, QString::fromLocal8Bit(std::strerror(number))};
    return {kind, QString()};
}

bool Commit(QSaveFile& file)
{
    // Left uncommitted, the new bytes go with the QSaveFile; its error stays
    // the write's own (a cancel would replace it with its own words).
    return file.flush() && file.commit();
}

bool SaveWhole(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions)
{
    SaveError ignored;
    return SaveWhole(path, bytes, ignored, permissions);
}

bool SaveWhole(const QString& path, const QByteArray& bytes, SaveError& error, QFileDevice::Permissions permissions)
{
    QSaveFile file(path);
    // The error as the write left it, before anything else can change it;
    // the uncommitted bytes go with the QSaveFile.
    const auto failed = [&] {
        error = ErrorOf(file);
        return false;
    };
    error = {};
    if (!file.open(QIODevice::WriteOnly))
        return failed();
    if (permissions && !file.setPermissions(permissions))
        return failed();
    if (file.write(bytes) != bytes.size())
        return failed();
    return Commit(file) || failed();
}

BoundedRead ReadBounded(const QString& path, qint64 maxBytes)
{
    BoundedRead result;
    if (path.isEmpty() || maxBytes < 0) {
        result.status = ReadStatus::Missing;
        return result;
    }
    const QByteArray name = QFile::encodeName(path);
    // Without blocking: opening a FIFO for reading would wait for a writer.
    // What was opened is checked on the descriptor itself, so the path
    // cannot be swapped between the check and the read.
    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        result.status = errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;
        return result;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        result.status = ReadStatus::Failed;
        return result;
    }
    if (!S_ISREG(info.st_mode) || !onRealFileSystem(file.get())) {
        result.status = ReadStatus::NotRegular;
        return result;
    }
    if (info.st_size > maxBytes) {
        result.status = ReadStatus::TooLarge;
        return result;
    }
    // The reported size is only a hint for the first allocation; the bound
    // holds on the bytes actually read.
    QByteArray bytes;
    bytes.reserve(qsizetype(std::min<qint64>(std::max<qint64>(info.st_size, 0), maxBytes) + 1));
    for (;;) {
        const qint64 room = maxBytes + 1 - bytes.size();
        if (room <= 0) {
            result.status = ReadStatus::TooLarge;
            return result;
        }
        const qint64 ask = std::min(room, kChunkBytes);
        const qsizetype at = bytes.size();
        bytes.resize(at + qsizetype(ask));
        const ssize_t got = ::read(file.get(), bytes.data() + at, size_t(ask));
        if (got < 0) {
            bytes.resize(at);
            if (errno == EINTR)
                continue;
            result.status = ReadStatus::Failed;
            return result;
        }
        bytes.resize(at + qsizetype(got));
        if (got == 0)
            break;
    }
    result.status = ReadStatus::Read;
    result.bytes = std::move(bytes);
    return result;
}

bool IsBoundedRegularFile(const QString& path, qint64 maxBytes)
{
    if (path.isEmpty())
        return false;
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return false;
    return S_ISREG(info.st_mode) && info.st_size <= maxBytes && onRealFileSystem(name);
}

} // namespace SafeFile
