#pragma once

#include <QString>

#include <memory>

class QLockFile;

// One copy of the program per data file: a lock file beside the data file
// is held for as long as the file is open. Two copies writing one file (and
// each other's preferences) would lose work. A lock never keeps the user out
// for good: one whose copy is no longer running, or that cannot be read, is
// taken over, and one made on another computer is taken over when the user
// says so.
class DataFileLock {
public:
    // The lock file of a data file: beside the file the path leads to (links
    // followed, so every path to one file finds one lock), its name with
    // ".lock".
    [[nodiscard]] static QString LockFileOf(const QString& dataFile);

    enum class Outcome {
        Held,       // this copy holds the lock now
        Busy,       // another running copy holds it (or the user kept another computer's lock)
        Unlockable, // no lock can be made there (a read-only folder): the
                    // data file's own checks decide whether it opens
    };

    // Takes the lock of the data file; the lock is held while `held` lives.
    // A lock taken over is told once; a lock made on another computer is
    // asked about first (No keeps it: Busy).
    [[nodiscard]] static Outcome Take(const QString& dataFile, std::unique_ptr<QLockFile>& held);

    // What the user is told when another copy has the file open.
    [[nodiscard]] static QString BusyText(const QString& dataFile);
    // What the user is told when a lock left behind was taken over.
    [[nodiscard]] static QString TakenOverText(const QString& dataFile);
    // The question asked about a lock made on the computer host.
    [[nodiscard]] static QString OtherComputerText(const QString& dataFile, const QString& host);
};
