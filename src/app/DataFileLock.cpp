#include "app/DataFileLock.h"

#include "core/AppConstants.h"
#include "core/Globals.h"
#include "core/Trail.h"
#include "platform/FileHold.h"
#include "platform/SafeFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace {

void (*g_stepPause)(const char*) = nullptr;

void pauseAt(const char* step)
{
    if (g_stepPause)
        g_stepPause(step);
}

// Who a lock file names, a line each: the process id, the program, the host
// name and the machine's id (the lines a Qt lock file has, so an older copy
// reads a holder too), then the user and the start time (UTC, ISO 8601).
struct Holder {
    bool left = false;     // there is a lock file with something in it
    bool readable = false; // it names a holder
    bool thisComputer = false;
    qint64 pid = 0;
    QString host;
    QString user;
    QDateTime since;
};

// The holder as the data file's own note names it (it follows the file to
// every hard link), else as the lock file beside the path does.
Holder holderOf(const QString& dataFile)
{
    Holder holder;
    QByteArray text = FileHold::NoteOf(dataFile);
    if (text.isEmpty()) {
        QFile file(DataFileLock::LockFileOf(dataFile));
        if (!file.open(QIODevice::ReadOnly))
            return holder;
        // A lock file is a few short lines; anything longer is not one.
        constexpr qint64 kLongestLockFile = 4096;
        text = file.read(kLongestLockFile);
    }
    holder.left = !text.trimmed().isEmpty();
    const QList<QByteArray> lines = text.split('\n');
    bool number = false;
    holder.pid = lines.value(0).trimmed().toLongLong(&number);
    holder.host = QString::fromUtf8(lines.value(2)).trimmed();
    holder.readable = number && holder.pid > 0 && !holder.host.isEmpty();
    const QByteArray machine = lines.value(3).trimmed();
    holder.thisComputer =
        machine.isEmpty() ? holder.host == QSysInfo::machineHostName() : machine == QSysInfo::machineUniqueId();
    holder.user = QString::fromUtf8(lines.value(4)).trimmed();
    holder.since = QDateTime::fromString(QString::fromLatin1(lines.value(5).trimmed()), Qt::ISODate);
    return holder;
}

QString userName()
{
    if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(::geteuid());
}

// Names this copy in the data file's note and the lock file; the lock is
// held already, so no other copy writes them meanwhile. One that cannot be
// written costs only the holder's name in another copy's message.
void nameHolder(FileHold& hold, const QString& lockFile)
{
    const QByteArray text = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                            AppConstants::kApplicationName().toUtf8() + '\n' +
                            QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
                            userName().toUtf8() + '\n' +
                            QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toLatin1() + '\n';
    (void)hold.SetNote(text);
    QSaveFile file(lockFile);
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size())
        (void)SafeFile::Commit(file);
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

DataFileLock::DataFileLock(std::unique_ptr<FileHold> hold, QString lockFile)
    : m_hold(std::move(hold)), m_lockFile(std::move(lockFile))
{
}

DataFileLock::~DataFileLock()
{
    // Removed while still held, so it is never another copy's that goes
    // (the hold takes its note with it).
    QFile::remove(m_lockFile);
    m_hold.reset();
}

void DataFileLock::SetStepPause(void (*pause)(const char*)) { g_stepPause = pause; }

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

DataFileLock::Outcome DataFileLock::Take(const QString& dataFile, std::unique_ptr<DataFileLock>& held)
{
    return Trail("DataFileLock.Take", [&] {
        held.reset();
        // The one step that decides: the system's lock on the file itself.
        FileHold::SetPauseBeforeLock([] { pauseAt("opened"); });
        std::unique_ptr<FileHold> hold;
        const FileHold::Result result = FileHold::Take(QFileInfo(dataFile).absoluteFilePath(), true, hold);
        FileHold::SetPauseBeforeLock(nullptr);
        if (result == FileHold::Result::HeldElsewhere)
            return Outcome::Busy;
        if (result == FileHold::Result::Failed)
            return Outcome::Unlockable;
        pauseAt("locked");

        // Held: whatever lock file is there was left by a copy that has
        // ended, unless it was made on another computer, whose copy the
        // system's lock may not reach over a network share.
        const QString lockFile = LockFileOf(dataFile);
        const Holder holder = holderOf(dataFile);
        if (holder.left) {
            if (holder.readable && !holder.thisComputer) {
                if (!Globals::RealConfirm(OtherComputerText(dataFile, holder.host), true))
                    return Outcome::Busy;
            } else {
                Globals::MyAlert(TakenOverText(dataFile));
            }
        }
        nameHolder(*hold, lockFile);
        held.reset(new DataFileLock(std::move(hold), lockFile));
        return Outcome::Held;
    });
}

QString DataFileLock::BusyText(const QString& dataFile)
{
    const QString lockFile = LockFileOf(dataFile);
    const Holder holder = holderOf(dataFile);
    QString copy = QStringLiteral("another copy of %1").arg(AppConstants::kApplicationName());
    if (holder.readable) {
        QStringList named;
        if (!holder.user.isEmpty())
            named << QStringLiteral("user \"%1\"").arg(holder.user);
        named << QStringLiteral("computer \"%1\"").arg(holder.host);
        named << QStringLiteral("process %1").arg(holder.pid);
        if (holder.since.isValid())
            named << QStringLiteral("started %1").arg(QLocale().toString(holder.since.toLocalTime(), QLocale::ShortFormat));
        copy += QStringLiteral(" (") + named.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return QStringLiteral("The data file \"%1\" is already open in %2; its lock file is \"%3\". "
                          "Quit that copy first, then start %4 again.")
        .arg(shown(dataFile), copy, shown(lockFile), AppConstants::kApplicationName());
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
