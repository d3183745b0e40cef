#include "app/DataFileLock.h"

#include "core/AppConstants.h"
#include "core/Globals.h"
#include "core/Trail.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

namespace {

// Who a lock file says holds it, read as QLockFile writes it: the process id,
// the program, the host name and (since Qt 5.10) the machine's id, a line
// each.
struct Holder {
    bool readable = false;
    bool thisComputer = false;
    QString host;
};

Holder holderOf(const QString& lockFile)
{
    Holder holder;
    QFile file(lockFile);
    if (!file.open(QIODevice::ReadOnly))
        return holder;
    // A lock file is a few short lines; anything longer is not one.
    constexpr qint64 kLongestLockFile = 4096;
    const QList<QByteArray> lines = file.read(kLongestLockFile).split('\n');
    bool number = false;
    const qint64 pid = lines.value(0).toLongLong(&number);
    holder.readable = number && pid > 0;
    holder.host = QString::fromUtf8(lines.value(2)).trimmed();
    const QByteArray machine = lines.value(3).trimmed();
    holder.thisComputer = machine.isEmpty()
                              ? holder.host.isEmpty() || holder.host == QSysInfo::machineHostName()
                              : machine == QSysInfo::machineUniqueId();
    return holder;
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

QString DataFileLock::LockFileOf(const QString& dataFile)
{
    const QFileInfo info(dataFile);
    QString file = info.canonicalFilePath();
    if (file.isEmpty()) {
        // Not made yet: the lock goes beside it in the folder's own place.
        const QString folder = info.absoluteDir().canonicalPath();
        file = folder.isEmpty() ? info.absoluteFilePath() : folder + QLatin1Char('/') + info.fileName();
    }
    return file + QStringLiteral(".lock");
}

DataFileLock::Outcome DataFileLock::Take(const QString& dataFile, std::unique_ptr<QLockFile>& held)
{
    return Trail("DataFileLock.Take", [&] {
        held.reset();
        const QString lockFile = LockFileOf(dataFile);
        auto lock = std::make_unique<QLockFile>(lockFile);
        // The program holds the file for hours: only a lock whose copy is
        // no longer running is stale, never one that is merely old.
        lock->setStaleLockTime(0);
        // A lock there before, gone when this copy locks, was one whose copy
        // has ended (the lock removes those itself).
        const bool leftBehind = QFileInfo(lockFile).exists();
        if (lock->tryLock(0)) {
            held = std::move(lock);
            if (leftBehind)
                Globals::MyAlert(TakenOverText(dataFile));
            return Outcome::Held;
        }
        if (lock->error() != QLockFile::LockFailedError)
            return Outcome::Unlockable;

        // The lock stays. A copy killed while making it, a crash or a power
        // cut leaves a lock file that names nobody: its holder is gone. One
        // made on another computer cannot be checked from here, so the user
        // decides.
        const Holder holder = holderOf(lockFile);
        if (holder.readable && holder.thisComputer)
            return Outcome::Busy;
        if (holder.readable && !Globals::RealConfirm(OtherComputerText(dataFile, holder.host), true))
            return Outcome::Busy;
        // Removing needs the file's own lock, which a copy that is still
        // making its lock file holds: such a copy keeps it.
        if (!lock->removeStaleLockFile() || !lock->tryLock(0))
            return Outcome::Busy;
        held = std::move(lock);
        if (!holder.readable)
            Globals::MyAlert(TakenOverText(dataFile));
        return Outcome::Held;
    });
}

QString DataFileLock::BusyText(const QString& dataFile)
{
    return QStringLiteral("The data file \"%1\" is already open in another copy of %2 (its lock file is \"%3\"). "
                          "Quit that copy first, then start %2 again.")
        .arg(shown(dataFile), AppConstants::kApplicationName(), shown(LockFileOf(dataFile)));
}

QString DataFileLock::TakenOverText(const QString& dataFile)
{
    return QStringLiteral("The data file \"%1\" was still marked as open by a copy of %2 that is no longer running "
                          "(it ended without closing the file). This copy has taken the file over.")
        .arg(shown(dataFile), AppConstants::kApplicationName());
}

QString DataFileLock::OtherComputerText(const QString& dataFile, const QString& host)
{
    const QString computer = host.isEmpty() ? QStringLiteral("another computer")
                                            : QStringLiteral("the computer \"%1\"").arg(host);
    return QStringLiteral("The data file \"%1\" is marked as open by a copy of %2 on %3 (its lock file is \"%4\"). "
                          "If that copy still runs, two copies would write over each other's changes. Take the file "
                          "over only if %2 no longer runs there with this file. Take the file over?")
        .arg(shown(dataFile), AppConstants::kApplicationName(), computer, shown(LockFileOf(dataFile)));
}
