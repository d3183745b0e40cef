#pragma once

#include "core/FileBackup.h"
#include "data/DataFileCheck.h"

#include <QString>
#include <functional>

// Which kind of file an open or a wait notice is about.
enum class FileKind { Data, Invoice };

// What opening or making a file came to, with what a message about it
// needs. The data layer tells the user nothing itself: the code that opens
// the file decides what is shown.
struct OpenOutcome {
    enum class Failure {
        None,          // the file is open (or made)
        Silent,        // nothing to tell: no file name, no file there, no connection for a new file
        Folder,        // a folder was chosen as the file
        AlreadyExists, // a new data file was chosen on top of a file with content
        ConnectFailed, // no connection could be made to an existing file
        Refused,       // the inspection found the file unusable; findings say how
        Damaged,       // SQLite found the file malformed
        Locked,        // another program holds the file
        Encrypted,     // the file is no database, which is what an encrypted one looks like
        ReadOnly,      // a data file that cannot be written
        ReadOnlyOld,   // a read-only invoice file that would have to be updated (or repaired) to open
        UpgradeFailed, // the version check, an upgrade step or the completion failed; detail says why where known
    };

    FileKind kind = FileKind::Data;
    QString file;
    Failure failure = Failure::None;
    DataFileCheck::Findings findings; // for Refused
    QString detail;                  // for UpgradeFailed
    // For UpgradeFailed by a write that failed (a full disk): the file that
    // could not be written, the part it plays ("data file", "safety copy")
    // and why.
    QString writtenFile;
    QString writtenRole;
    QString writeCause;
    // A data file of a newer version was met; it is told before any failure.
    bool newerVersion = false;

    [[nodiscard]] bool Opened() const { return failure == Failure::None; }
    explicit operator bool() const { return Opened(); }

    // The failure a result code states plainly (a lock, a file that is no
    // database), or None.
    [[nodiscard]] static Failure FromCode(int code);
};

// What the application shows while the data layer works: the wait notice
// during an upgrade, the upgrade's safety copy and the damage found by any
// statement. The application
// installs them at start-up; without them nothing is shown (a failure is
// still logged).
namespace FileNotices {

struct Hooks {
    std::function<void(const QString& file)> damaged;
    std::function<void(FileKind kind)> waitBegins;
    std::function<void()> waitEnds;
    std::function<void(const FileBackup::Copy& copy)> backupCopy;
};

// Installs the hooks and returns the ones installed before.
Hooks Install(Hooks hooks);

// Called on any thread; the hook runs on the application's thread.
void Damaged(const QString& file);
void WaitBegins(FileKind kind);
void WaitEnds();
void BackupCopy(const FileBackup::Copy& copy);

} // namespace FileNotices
