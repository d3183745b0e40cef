#pragma once

#include <QString>

#include <memory>

class FileHold;

// One copy of the program per data file. A copy holds its data file by a
// lock the operating system keeps on the file itself (FileHold), taken
// before anything of the file is read: every path and every hard link to
// the file meets the same lock, and it ends with the copy, however the copy
// ends. No copy ever judges from a process id whether another still runs.
//
// The lock file beside the data file only names the holder (its computer,
// user, process and start) for the message a second copy shows. One left
// behind by a copy that ended is taken over and told once; one made on
// another computer is asked about, since a network share may not carry the
// system's lock between computers.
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
    // in any other way.
    [[nodiscard]] static Outcome Take(const QString& dataFile, std::unique_ptr<DataFileLock>& held);

    // What the user is told when another copy has the file open, naming
    // that copy as its lock file does.
    [[nodiscard]] static QString BusyText(const QString& dataFile);
    // What the user is told when a lock left behind was taken over.
    [[nodiscard]] static QString TakenOverText(const QString& dataFile);
    // The question asked about a lock made on the computer host.
    [[nodiscard]] static QString OtherComputerText(const QString& dataFile, const QString& host);

    // A pause at each step of Take, for tests that race two copies: "opened"
    // (the data file opened, not yet locked) and "locked" (locked, its
    // holder not yet written). Does nothing unless set.
    static void SetStepPause(void (*pause)(const char* step));

private:
    DataFileLock(std::unique_ptr<FileHold> hold, QString lockFile);

    std::unique_ptr<FileHold> m_hold;
    QString m_lockFile;
};
