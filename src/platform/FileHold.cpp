#include "platform/FileHold.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// The byte held: far beyond the range SQLite locks (1 GiB and the 512
// bytes after it) and beyond any file's data.
static_assert(sizeof(off_t) == 8, "the held byte needs 64-bit file offsets");
constexpr off_t kHeldByte = 0x7fffffffffff0000;

void (*g_pauseBeforeLock)() = nullptr;
int g_lockRefusal = 0;

constexpr char kNoteName[] = "user.held-by";
// A note is a few short lines.
constexpr size_t kLongestNote = 4096;

struct flock heldRange(short type)
{
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = kHeldByte;
    range.l_len = 1;
    range.l_pid = 0; // an OFD lock names no process
    return range;
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

int openFile(const QByteArray& path, int flags)
{
    int descriptor = -1;
    do {
        descriptor = ::open(path.constData(), flags | O_CLOEXEC, 0644);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

} // namespace

FileHold::~FileHold()
{
    if (!m_shared)
        (void)::fremovexattr(m_descriptor, kNoteName);
    // Closing the description ends its lock.
    ::close(m_descriptor);
}

void FileHold::SetPauseBeforeLock(void (*pause)()) { g_pauseBeforeLock = pause; }

void FileHold::SetLockRefusal(int error) { g_lockRefusal = error; }

namespace {

QByteArray identityText(const struct stat& status)
{
    return QByteArray::number(static_cast<qulonglong>(status.st_dev)) + ':' +
           QByteArray::number(static_cast<qulonglong>(status.st_ino));
}

} // namespace

QByteArray FileHold::Identity() const
{
    struct stat status {};
    return ::fstat(m_descriptor, &status) == 0 ? identityText(status) : QByteArray();
}

QByteArray FileHold::IdentityOf(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? identityText(status) : QByteArray();
}

FileHold::Result FileHold::Take(const QString& path, bool create, std::unique_ptr<FileHold>& held, QString* error)
{
    held.reset();
    const QByteArray name = QFile::encodeName(path);
    bool shared = false;
    // Close-on-exec: a program started from here must not keep the hold
    // alive after this one ends.
    int descriptor = openFile(name, O_RDWR | (create ? O_CREAT : 0));
    if (descriptor < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        shared = true;
        descriptor = openFile(name, O_RDONLY);
    }
    if (descriptor < 0) {
        if (error)
            *error = systemError(errno);
        return Result::Failed;
    }
    if (g_pauseBeforeLock)
        g_pauseBeforeLock();
    struct flock range = heldRange(shared ? F_RDLCK : F_WRLCK);
    int locked = -1;
    do {
        if (g_lockRefusal != 0) {
            errno = g_lockRefusal;
            break;
        }
        locked = ::fcntl(descriptor, F_OFD_SETLK, &range);
    } while (locked < 0 && errno == EINTR);
    if (locked < 0) {
        const int cause = errno;
        ::close(descriptor);
        if (cause == EAGAIN || cause == EACCES)
            return Result::HeldElsewhere;
        // Any other refusal (ENOLCK from a share without a lock service,
        // EINVAL or EOPNOTSUPP from a file system without open-file locks)
        // says the lock cannot be had here at all.
        if (error)
            *error = systemError(cause);
        return Result::Unsupported;
    }
    held.reset(new FileHold(descriptor, shared));
    return Result::Held;
}

bool FileHold::SetNote(const QByteArray& note)
{
    return !m_shared && ::fsetxattr(m_descriptor, kNoteName, note.constData(), static_cast<size_t>(note.size()), 0) == 0;
}

QByteArray FileHold::NoteOf(const QString& path, bool* kept)
{
    QByteArray note(kLongestNote, Qt::Uninitialized);
    const ssize_t size = ::getxattr(QFile::encodeName(path).constData(), kNoteName, note.data(), kLongestNote);
    if (kept)
        *kept = size >= 0 || (errno != ENOTSUP && errno != EOPNOTSUPP);
    return size > 0 ? note.left(size) : QByteArray();
}
