#include "platform/ProcessProbe.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

QByteArray readWhole(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(64 * 1024) : QByteArray();
}

// When the system booted, in seconds since the epoch (the "btime" line).
qint64 bootTime()
{
    for (const QByteArray& line : readWhole(QStringLiteral("/proc/stat")).split('\n')) {
        if (line.startsWith("btime ")) {
            bool number = false;
            const qint64 seconds = line.mid(6).trimmed().toLongLong(&number);
            return number ? seconds : -1;
        }
    }
    return -1;
}

// When process pid started, in seconds since the epoch; -1 when unknown.
// The 22nd field of its stat line counts clock ticks since boot; the
// command name (field 2) may hold spaces and brackets, so the fields are
// counted from its last ')'.
qint64 startTime(qint64 pid)
{
    const QByteArray stat = readWhole(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0)
        return -1;
    const QList<QByteArray> fields = stat.mid(nameEnd + 1).simplified().split(' ');
    // fields[0] is the state (field 3), so field 22 is fields[19].
    bool number = false;
    const qint64 ticks = fields.value(19).toLongLong(&number);
    const long perSecond = ::sysconf(_SC_CLK_TCK);
    const qint64 boot = bootTime();
    if (!number || perSecond <= 0 || boot < 0)
        return -1;
    return boot + ticks / perSecond;
}

} // namespace

namespace ProcessProbe {

QByteArray PidNamespace()
{
    char target[128] = {};
    const ssize_t length = ::readlink("/proc/self/ns/pid", target, sizeof target - 1);
    return length > 0 ? QByteArray(target, static_cast<qsizetype>(length)) : QByteArray();
}

State StateOf(qint64 pid, const QByteArray& space, const QDateTime& since)
{
    if (pid <= 0 || space.isEmpty() || !since.isValid() || space != PidNamespace())
        return State::Unknown;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        return State::Ended;
    const qint64 started = startTime(pid);
    if (started < 0)
        return State::Unknown;
    // A process that started after the lock file was written has only been
    // given the id of the copy that wrote it, which has ended. A second of
    // slack covers the rounding of both times.
    return started <= since.toSecsSinceEpoch() + 1 ? State::Running : State::Ended;
}

} // namespace ProcessProbe
