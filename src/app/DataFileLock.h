#pragma once

#include <QString>

#include <memory>

class QLockFile;

// One copy of the program per data file: a lock file beside the data file
// is held for as long as the file is open. Two copies writing one file (and
// each other's preferences) would lose work; a lock left by a copy that is
// no longer running is taken over.
class DataFileLock {
public:
    // The lock file of a data file: beside it, its name with ".lock".
    [[nodiscard]] static QString LockFileOf(const QString& dataFile);

    enum class Outcome {
        Held,       // this copy holds the lock now
        Busy,       // another running copy holds it
        Unlockable, // no lock can be made there (a read-only folder): the
                    // data file's own checks decide whether it opens
    };

    // Takes the lock of the data file; the lock is held while `held` lives.
    [[nodiscard]] static Outcome Take(const QString& dataFile, std::unique_ptr<QLockFile>& held);

    // What the user is told when another copy has the file open.
    [[nodiscard]] static QString BusyText(const QString& dataFile);
};
