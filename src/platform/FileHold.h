#pragma once

#include <QString>

#include <memory>

// A hold on a file that the operating system keeps: an advisory lock on an
// open file description (Linux's OFD record locks). It belongs to the file
// itself (its inode), whatever path or hard link led to it, is released when
// the holder ends however it ends (a kill or a crash included), and never
// depends on a process id.
//
// The hold covers one byte far beyond anything SQLite locks (its locks lie
// at 1 GiB), so it neither disturbs the locks SQLite takes on the same file
// nor is disturbed by them, and closing SQLite's descriptors leaves it in
// place (an OFD lock is dropped only when its own description closes).
// Holding the descriptor open also keeps SQLite's own POSIX locks safe:
// the hold is let go only after the file's connections have closed.
class FileHold {
public:
    enum class Result {
        Held,      // this process holds the file now
        HeldElsewhere, // another open of the file holds it
        Failed,    // the file cannot be opened (see the error)
        Unsupported, // the file opened, but its file system takes no such
                     // lock (a network share without a lock service, a file
                     // system that refuses open-file locks; see the error)
    };

    ~FileHold();
    FileHold(const FileHold&) = delete;
    FileHold& operator=(const FileHold&) = delete;

    // Takes the hold of the file at path, made empty first when it does not
    // exist and create is set. Nothing is read from the file. A file that can
    // be opened only for reading is held by a shared lock, which still keeps
    // out every writing holder. The error is the system's own words.
    // Taken before this process opens any other descriptor on the file: a
    // refused hold closes its descriptor, and a close drops every POSIX lock
    // the process holds on the file (SQLite's among them).
    [[nodiscard]] static Result Take(const QString& path, bool create, std::unique_ptr<FileHold>& held,
                                     QString* error = nullptr);

    // A short note kept with the file itself (an extended attribute), so it
    // reaches every path and hard link to it: who holds it. It goes when the
    // hold is let go; one left by a holder that was killed stays until the
    // next holder writes its own. False where the file system keeps none.
    bool SetNote(const QByteArray& note);
    // The note kept with the file at path; empty when there is none. kept,
    // when given, says whether the file's file system keeps notes at all.
    [[nodiscard]] static QByteArray NoteOf(const QString& path, bool* kept = nullptr);

    // Whether the hold is shared (the file could be opened only for reading).
    [[nodiscard]] bool Shared() const { return m_shared; }

    // Which file is held, as "device:inode": the same for every path and
    // hard link to it, another for a file put in its place.
    [[nodiscard]] QByteArray Identity() const;
    // The same of the file at path now; empty when there is none.
    [[nodiscard]] static QByteArray IdentityOf(const QString& path);

    // Makes every lock call fail with the error (an errno value), as a file
    // system that refuses the lock fails it, for tests; 0 lets the calls
    // through again.
    static void SetLockRefusal(int error);

    // A pause between the two steps of Take (the file opened, not yet
    // locked), for tests that race two processes; does nothing unless set.
    static void SetPauseBeforeLock(void (*pause)());

private:
    FileHold(int descriptor, bool shared) : m_descriptor(descriptor), m_shared(shared) {}

    int m_descriptor;
    bool m_shared;
};
