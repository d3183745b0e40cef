/*
 * Turns failed writes, from SQLite, a Qt file device or a system error number, into a short cause,
 * and causes into the sentence shown to the user. An empty cause means success or, from the
 * database and system converters, no error, so callers test for emptiness. SaveWhole chains open,
 * WriteAll and Commit and stops at the first cause; Text builds the sentence from files, cause and
 * closing words, and Tell passes it to the alert.
 */
#include "core/WriteFailure.h"

#include "core/Globals.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QSaveFile>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <sqlite3.h>

namespace WriteFailure {

QString DiskFull() { return QStringLiteral("the disk is full"); }

QString CauseOfDatabase(int code, const QString& message)
{
    // Extended result codes keep their primary code in the low byte: SQLITE_IOERR_WRITE is 778,
    // and 778 & 0xff is 10, SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return {};
    case SQLITE_FULL:
        return DiskFull();
    case SQLITE_IOERR:
        return message.isEmpty() ? QStringLiteral("the disk could not be written or read")
                                 : QStringLiteral("the disk could not be written or read (%1)").arg(message);
    default:
        return message.isEmpty() ? QString::fromUtf8(sqlite3_errstr(code)) : message;
    }
}

QString CauseOfFile(QFileDevice::FileError error, const QString& errorString)
{
    // Qt reports a full disk as a resource error, and keeps the system's
    // own words with it.
    if (error == QFileDevice::ResourceError || errorString == QString::fromLocal8Bit(std::strerror(ENOSPC)) ||
        errorString == QString::fromLocal8Bit(std::strerror(EDQUOT)))
        return DiskFull();
    // Tested after the full-disk texts, so a device that reports no error but carries such a text
    // still counts as full.
    if (error == QFileDevice::NoError)
        return {};
    return errorString.isEmpty() ? QStringLiteral("the file could not be written") : errorString;
}

namespace {

// The words for a write nothing tells the cause of.
QString unknownCause() { return QStringLiteral("the file could not be written"); }

// CauseOfFile of a device's error; empty only when nothing tells why.
QString causeOf(const SafeFile::SaveError& error)
{
    // Left empty here instead of taking CauseOfFile's general words, so that Commit can prefer its
    // caller's text. A resource error goes through even without text, since it alone means a full
    // disk.
    return error.text.isEmpty() && error.error != QFileDevice::ResourceError ? QString()
                                                                               : CauseOfFile(error.error, error.text);
}

} // namespace

QString CauseOfFile(const QFileDevice& file)
{
    const QString cause = causeOf(SafeFile::ErrorOf(file));
    return cause.isEmpty() ? unknownCause() : cause;
}

QString WriteAll(QFileDevice& file, const QByteArray& bytes)
{
    // A short count and the -1 of a failed write both differ from the size; empty bytes succeed
    // with 0.
    return file.write(bytes) == bytes.size() ? QString() : CauseOfFile(file);
}

QString CauseOfSystem(int errorNumber)
{
    if (errorNumber == ENOSPC || errorNumber == EDQUOT)
        return DiskFull();
    return errorNumber == 0 ? QString() : QString::fromLocal8Bit(std::strerror(errorNumber));
}

QString Text(const QList<File>& files, const QString& cause, const QString& kept)
{
    QStringList named;
    for (const File& file : files)
        named << QStringLiteral("the %1 \"%2\"").arg(file.role, QDir::toNativeSeparators(file.path));
    QString which;
    // Three files read "the A, the B and the C"; an empty list falls back to "the file", so
    // which[0] below always exists.
    if (named.size() <= 1)
        which = named.value(0, QStringLiteral("the file"));
    else
        which = named.mid(0, named.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + named.last();
    which[0] = which[0].toUpper();
    QString text = which + QStringLiteral(" could not be written");
    text += cause.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + cause + QLatin1Char('.');
    if (!kept.isEmpty())
        text += QLatin1Char(' ') + kept;
    return text;
}

QString Text(const QString& first, const QList<File>& files, const QString& cause, const QString& kept)
{
    const QString told = Text(files, cause, kept);
    return first.isEmpty() ? told : first + QLatin1Char(' ') + told;
}

void Tell(const QList<File>& files, const QString& cause, const QString& kept)
{
    Globals::MyAlert(Text(files, cause, kept), true);
}

void Tell(const QString& first, const QList<File>& files, const QString& cause, const QString& kept)
{
    Globals::MyAlert(Text(first, files, cause, kept), true);
}

QString Commit(QSaveFile& file, const QString& otherwise)
{
    if (SafeFile::Commit(file))
        return {};
    const QString cause = causeOf(SafeFile::ErrorOf(file));
    if (!cause.isEmpty())
        return cause;
    return otherwise.isEmpty() ? unknownCause() : otherwise;
}

QString SaveWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return CauseOfFile(out);
    // Returning before the commit discards the temporary file, leaving whatever stood at path as
    // it was.
    if (QString cause = WriteAll(out, bytes); !cause.isEmpty())
        return cause;
    return Commit(out);
}

} // namespace WriteFailure
