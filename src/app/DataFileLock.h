#pragma once

#include <QString>

#include <memory>

class FileHold;

// One copy of the program per data file. A copy holds its data file by a
// lock the operating system keeps on the file itself (FileHold), taken
// before anything of the file is read: every path and every hard link to
// the file meets the same lock, and it ends with the copy, however the copy
// ends. Where the system's lock holds, no copy judges from a process id
// whether another still runs.
//
// The lock file beside the data file only names the holder (its computer,
// user, process and start) for the message a second copy shows; the data
// file's own note names it too, on every path and hard link. One left
// behind by a copy that ended is taken over and told once; one made on
// another computer is asked about, since a network share may not carry the
// system's lock between computers; one made for another file (the data file
// was moved away or replaced while that copy had it) is told as such.
//
// Where the file system takes no lock at all (a network share mounted
// without a lock service), the lock file itself is the lock: made only
// where none is (never written over), held while the copy runs. A second
// copy finding it looks for the copy it names: one of this computer (and
// of this process-id namespace) that runs keeps the file, one that has
// ended has its lock file taken over, told; where that cannot be told the
// second copy is refused unless the user says no copy runs with the file.
// The user is told once at start-up that the file system does not lock
// files.
class DataFileLock {
public:
    ~DataFileLock();
    DataFileLock(const DataFileLock&) = delete;
    DataFileLock& operator=(const DataFileLock&) = delete;

    // The lock file of a data file: beside the file the path leads to (links
    // followed), its name with ".lock".
    [[nodiscard]] static QString LockFileOf(const QString& dataFile);

    enum class Outcome {
        Held,       // this copy holds the data file now
        Busy,       // another running copy holds it (or the user kept another computer's lock)
        Unlockable, // the data file cannot be opened to lock it (a folder that
                    // cannot be written): its own checks decide whether it opens
    };

    // Takes the data file, made empty first when it does not exist yet
    // (a new data file is then made in it); held while `held` lives. A lock
    // file left behind is told once; one made on another computer is asked
    // about first (No keeps it: Busy). Taken before this copy opens the file
    // in any other way. When Busy, refusal (when given) is what the user is
    // told of it.
    [[nodiscard]] static Outcome Take(const QString& dataFile, std::unique_ptr<DataFileLock>& held,
                                      QString* refusal = nullptr);

    // What the user is told when another copy has the file open, naming
    // that copy as the data file's note (else its lock file) does, and the
    // lock file only when there is one.
    [[nodiscard]] static QString BusyText(const QString& dataFile);
    // What the user is told when a lock left behind was taken over.
    [[nodiscard]] static QString TakenOverText(const QString& dataFile);
    // The question asked about a lock made on the computer host.
    [[nodiscard]] static QString OtherComputerText(const QString& dataFile, const QString& host);
    // What the user is told when the lock file names a copy that had
    // another file at this path open (holder names that copy).
    [[nodiscard]] static QString ReplacedText(const QString& dataFile, const QString& holder);
    // What the user is told once when the file system refuses the system's
    // lock (cause, its words): withLockFile when the lock file stands in.
    [[nodiscard]] static QString NoSystemLockText(const QString& dataFile, const QString& cause, bool withLockFile);
    // The question asked, where the file system takes no lock, of a lock
    // file naming holder: whether to take the file over.
    [[nodiscard]] static QString UnlockedHeldText(const QString& dataFile, const QString& holder);
    // What the user is told when the lock file keeps the file, where the
    // file system takes no lock.
    [[nodiscard]] static QString UnlockedBusyText(const QString& dataFile, const QString& holder);

    // A pause at each step of Take, for tests that race two copies: "opened"
    // (the data file opened, not yet locked), "locked" (locked, its holder
    // not yet written) and "waiting" (refused, waiting for the holder to
    // name itself). Does nothing unless set.
    static void SetStepPause(void (*pause)(const char* step));

private:
    DataFileLock(std::unique_ptr<FileHold> hold, QString lockFile, QByteArray written);

    // Take where the file system refuses the system's lock (cause).
    static Outcome takeByLockFile(const QString& dataFile, const QString& cause, std::unique_ptr<DataFileLock>& held,
                                  QString* refusal);

    // Null where the file system takes no lock.
    std::unique_ptr<FileHold> m_hold;
    // Empty where no lock file could be written.
    QString m_lockFile;
    // What this copy wrote into it: it is removed only while it says so.
    QByteArray m_written;
};
