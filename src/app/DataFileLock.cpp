#include "app/DataFileLock.h"

#include "core/AppConstants.h"
#include "core/Trail.h"

#include <QDir>
#include <QLockFile>

QString DataFileLock::LockFileOf(const QString& dataFile) { return dataFile + QStringLiteral(".lock"); }

DataFileLock::Outcome DataFileLock::Take(const QString& dataFile, std::unique_ptr<QLockFile>& held)
{
    return Trail("DataFileLock.Take", [&] {
        held.reset();
        auto lock = std::make_unique<QLockFile>(LockFileOf(dataFile));
        // The program holds the file for hours: only a lock whose copy is
        // no longer running is stale, never one that is merely old.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            held = std::move(lock);
            return Outcome::Held;
        }
        return lock->error() == QLockFile::LockFailedError ? Outcome::Busy : Outcome::Unlockable;
    });
}

QString DataFileLock::BusyText(const QString& dataFile)
{
    return QStringLiteral("The data file \"%1\" is already open in another copy of %2. Quit that copy first, "
                          "then start %2 again.")
        .arg(QDir::toNativeSeparators(dataFile), AppConstants::kApplicationName());
}
