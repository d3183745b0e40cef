#pragma once

#include <QByteArray>
#include <QFile>

namespace BenchSupport {

// A field of /proc/self/status in kB ("VmHWM", "VmRSS"); 0 when unknown.
inline long StatusKB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').first().toLong();
    }
    return 0;
}

} // namespace BenchSupport
