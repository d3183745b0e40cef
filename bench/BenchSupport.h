#pragma once

#include "core/Prefs.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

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

// Points HOME and the XDG folders into the folder, resets the preferences
// and makes a new main data file there, the way the program makes one, as
// the open data file.
inline void MakeDataFile(const QTemporaryDir& folder)
{
    qputenv("HOME", folder.path().toUtf8());
    qputenv("XDG_DATA_HOME", folder.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")).toUtf8());
    Prefs::ResetArrays();
    if (!DBOps::NewDataFile(folder.filePath(QStringLiteral("Bench.qm7m"))))
        qFatal("The benchmark data file could not be made.");
}

// Runs one statement of the fixture's own; a failure ends the benchmark.
inline void Exec(OBDataBase* db, const QString& sql, const QVariantList& values = {})
{
    if (!db->Execute(sql, values))
        qFatal("%s: %s", qPrintable(sql), qPrintable(db->ErrorMessage()));
}

} // namespace BenchSupport
