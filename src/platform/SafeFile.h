#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QSaveFile>
#include <QString>

namespace SafeFile {

// Replaces the file with the bytes in one step: they go to a temporary file
// that takes the file's place only once every byte is written, so a failure
// leaves the old file as it was. Permissions, when given, are set on the
// temporary file before the first byte goes in. False when anything failed.
[[nodiscard]] bool SaveWhole(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions = {});
// Why a save failed, as the file device gave it.
struct SaveError {
    QFileDevice::FileError error = QFileDevice::NoError;
    QString text;
};
// As above, with why it failed (ErrorOf the file at the failure).
[[nodiscard]] bool SaveWhole(const QString& path, const QByteArray& bytes, SaveError& error,
                             QFileDevice::Permissions permissions = {});

// Why a write to the file failed or came up short, read at once after it.
// A write the disk cut short leaves Qt's error at NoError (or at a
// WriteError without words): the cause is then the system's, from errno as
// the write left it, or, when that says nothing, a full disk when the
// file's file system has no block left. The error is never NoError; its
// text is empty only when nothing at all tells why.
[[nodiscard]] SaveError ErrorOf(const QFileDevice& file);

// Commits a QSaveFile, its buffer flushed first: QSaveFile's own commit
// does not report bytes its buffer failed to write (a full disk), and would
// put a cut or empty file in the old one's place. False, the old file kept
// (the new bytes go when the QSaveFile does), when anything failed; the
// file's error then tells why.
[[nodiscard]] bool Commit(QSaveFile& file);

// What a bounded read found.
enum class ReadStatus {
    Read,       // the whole file, at most the bound
    Missing,    // nothing at the path
    NotRegular, // a folder, FIFO, device or socket, or a file of a kernel
                // file system (/proc, /sys, ...) whose size says nothing
    TooLarge,   // more bytes than the bound
    Failed,     // could not be opened or read
};

struct BoundedRead {
    ReadStatus status = ReadStatus::Failed;
    // The file's bytes when status is Read; empty otherwise.
    QByteArray bytes;
    [[nodiscard]] bool Ok() const { return status == ReadStatus::Read; }
};

// Reads a whole file that may come from anywhere (a path a user chose or a
// file named): only a regular file on a real file system is read, and the
// read stops one byte past maxBytes whatever size the system reported, so
// a file that grows, lies about its size or never ends costs at most
// maxBytes + 1 bytes. Links are followed. The file is opened without
// blocking, so a FIFO never holds the caller.
[[nodiscard]] BoundedRead ReadBounded(const QString& path, qint64 maxBytes);

// Whether the path names a regular file on a real file system (links
// followed) that reports at most maxBytes; nothing is opened. A file that
// passes must still be read with ReadBounded.
[[nodiscard]] bool IsBoundedRegularFile(const QString& path, qint64 maxBytes);

} // namespace SafeFile
