#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QList>
#include <QString>

// The one teller of a write that failed: the file by its role and name, the
// cause as the system gives it ("the disk is full"), and what was kept
// ("Nothing was saved."). Every writer tells its failures through it, so no
// failure says only that there was a problem.
class QSaveFile;

namespace WriteFailure {

// A file a failed write concerned: its role ("data file", "invoice file",
// "LEDES file") and its path.
struct File {
    QString role;
    QString path;
};

// The cause of a full disk (or a quota used up), in the words every writer
// uses.
[[nodiscard]] QString DiskFull();

// The cause of a failed SQLite statement, from its result code (primary or
// extended) and message: a full disk as DiskFull, an I/O failure as such,
// anything else as the message. Empty for a success.
[[nodiscard]] QString CauseOfDatabase(int code, const QString& message);

// The cause of a failed file write, from the device's error and its text
// (the system's, as Qt keeps it): a full disk as DiskFull. Empty for
// NoError.
[[nodiscard]] QString CauseOfFile(QFileDevice::FileError error, const QString& errorString);
// The cause of a write to the file that failed or came up short, read at
// once after it (SafeFile::ErrorOf): never empty, so a short write, which
// Qt keeps no error for, is never taken for a whole one.
[[nodiscard]] QString CauseOfFile(const QFileDevice& file);

// Writes every byte to the file; the cause when not all of them went
// (CauseOfFile), empty when they did.
[[nodiscard]] QString WriteAll(QFileDevice& file, const QByteArray& bytes);

// Commits the QSaveFile through SafeFile::Commit; the cause of a failure
// (the device's or the system's, else otherwise), empty when the file took
// its place.
[[nodiscard]] QString Commit(QSaveFile& file, const QString& otherwise = QString());

// Replaces the file with the bytes whole or not at all; the cause of a
// failure (a write cut short included), empty when every byte was written
// and the file took its place.
[[nodiscard]] QString SaveWhole(const QString& path, const QByteArray& bytes);

// The cause of a failed system call, from its errno.
[[nodiscard]] QString CauseOfSystem(int errorNumber);

// "The LEDES file "…" could not be written: the disk is full. Nothing was
// exported." With several files they are named together; an empty cause
// is left out; kept is a sentence of its own.
[[nodiscard]] QString Text(const QList<File>& files, const QString& cause, const QString& kept);

// The writer's own first words ("There was a problem saving this item."),
// then Text(files, cause, kept). Empty first words are left out.
[[nodiscard]] QString Text(const QString& first, const QList<File>& files, const QString& cause,
                           const QString& kept);

// Shows Text(files, cause, kept), with a beep.
void Tell(const QList<File>& files, const QString& cause, const QString& kept);
// Shows Text(first, files, cause, kept), with a beep.
void Tell(const QString& first, const QList<File>& files, const QString& cause, const QString& kept);

} // namespace WriteFailure
