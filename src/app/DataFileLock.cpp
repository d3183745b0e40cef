#include "app/DataFileLock.h"

#include "core/AppConstants.h"
#include "core/Globals.h"
#include "core/Trail.h"
#include "platform/FileHold.h"
#include "platform/ProcessProbe.h"
#include "platform/SafeFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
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
// reads a holder too), then the user, the start time (UTC, ISO 8601), the
// lock file the holder wrote, which file it held (FileHold::Identity) and
// the process-id namespace its process id belongs to.
struct Holder {
    bool left = false;     // there is a lock file with something in it
    bool readable = false; // it names a holder
    bool thisComputer = false;
    qint64 pid = 0;
    QString host;
    QString user;
    QDateTime since;
    QString lockFile;
    QByteArray identity;
    QByteArray pidSpace;
};

// A lock file is a few short lines; anything longer is not one.
constexpr qint64 kLongestLockFile = 4096;

Holder holderIn(const QByteArray& text)
{
    Holder holder;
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
    holder.lockFile = QString::fromUtf8(lines.value(6)).trimmed();
    holder.identity = lines.value(7).trimmed();
    holder.pidSpace = lines.value(8).trimmed();
    return holder;
}

QByteArray readLockFile(const QString& lockFile)
{
    QFile file(lockFile);
    return file.open(QIODevice::ReadOnly) ? file.read(kLongestLockFile) : QByteArray();
}

// The holder as the data file's own note names it (it follows the file to
// every hard link), else as the lock file beside the path does.
Holder holderOf(const QString& dataFile)
{
    const QByteArray note = FileHold::NoteOf(dataFile);
    Holder holder = holderIn(note.isEmpty() ? readLockFile(DataFileLock::LockFileOf(dataFile)) : note);
    if (note.isEmpty() && holder.left && holder.lockFile.isEmpty())
        holder.lockFile = DataFileLock::LockFileOf(dataFile);
    return holder;
}

// The holder of a file held elsewhere by the system's lock. A copy names
// itself just after it takes the lock: one that has not yet is waited for
// a little, so the message names it.
Holder heldElsewhereBy(const QString& dataFile)
{
    bool notesKept = false;
    if (!FileHold::NoteOf(dataFile, &notesKept).isEmpty() || !notesKept)
        return holderOf(dataFile);
    pauseAt("waiting");
    constexpr int kTries = 150;
    constexpr useconds_t kStep = 20000; // 3 seconds in all
    for (int tries = 0; tries < kTries && FileHold::NoteOf(dataFile).isEmpty(); ++tries)
        ::usleep(kStep);
    return holderOf(dataFile);
}

QString userName()
{
    if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(::geteuid());
}

QByteArray holderText(const QString& lockFile, const QByteArray& identity)
{
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
           AppConstants::kApplicationName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n' +
           QSysInfo::machineUniqueId() + '\n' + userName().toUtf8() + '\n' +
           QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toLatin1() + '\n' + lockFile.toUtf8() + '\n' +
           identity + '\n' + ProcessProbe::PidNamespace() + '\n';
}

// Names this copy in the data file's note and the lock file; the lock is
// held already, so no other copy writes them meanwhile. One that cannot be
// written costs only the holder's name in another copy's message. What was
// written into the lock file; empty when nothing was.
QByteArray nameHolder(FileHold& hold, const QString& lockFile)
{
    const QByteArray text = holderText(lockFile, hold.Identity());
    (void)hold.SetNote(text);
    QSaveFile file(lockFile);
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && SafeFile::Commit(file))
        return text;
    return {};
}

enum class Made { Made, Exists, Failed };

// Makes the lock file with the text in it, only where none is: the text
// goes into a file of its own first and is linked in under the lock file's
// name, which fails where one is (a link is made whole or not at all, over
// a network share too). A file system without links makes it exclusively.
Made makeLockFile(const QString& lockFile, const QByteArray& text, QString* cause)
{
    const QByteArray name = QFile::encodeName(lockFile);
    const QString own = lockFile + QStringLiteral(".%1.new").arg(QCoreApplication::applicationPid());
    {
        QFile file(own);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size() &&
            file.flush()) {
            file.close();
            const int linked = ::link(QFile::encodeName(own).constData(), name.constData());
            const int error = errno;
            QFile::remove(own);
            if (linked == 0)
                return Made::Made;
            if (error == EEXIST)
                return Made::Exists;
            if (error != EPERM && error != ENOTSUP && error != EOPNOTSUPP && error != ENOSYS) {
                *cause = QString::fromLocal8Bit(std::strerror(error));
                return Made::Failed;
            }
        } else {
            QFile::remove(own);
        }
    }
    const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        const int error = errno;
        if (error == EEXIST)
            return Made::Exists;
        *cause = QString::fromLocal8Bit(std::strerror(error));
        return Made::Failed;
    }
    const bool written = ::write(descriptor, text.constData(), static_cast<size_t>(text.size())) == text.size() &&
                         ::fsync(descriptor) == 0;
    const int error = errno;
    ::close(descriptor);
    if (written)
        return Made::Made;
    QFile::remove(lockFile);
    *cause = QString::fromLocal8Bit(std::strerror(error));
    return Made::Failed;
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// "user "clerk", computer "front-desk", process 4242, started 3/4/25 9:12";
// empty for a holder not named.
QString holderNames(const Holder& holder)
{
    if (!holder.readable)
        return {};
    QStringList named;
    if (!holder.user.isEmpty())
        named << QStringLiteral("user \"%1\"").arg(holder.user);
    named << QStringLiteral("computer \"%1\"").arg(holder.host);
    named << QStringLiteral("process %1").arg(holder.pid);
    if (holder.since.isValid())
        named << QStringLiteral("started %1").arg(QLocale().toString(holder.since.toLocalTime(), QLocale::ShortFormat));
    return named.join(QStringLiteral(", "));
}

// "a copy of Quillmark Manager (user …)", or one not named.
QString copyNamed(const QString& names, const QString& unnamed)
{
    return names.isEmpty() ? unnamed
                           : QStringLiteral("a copy of %1 (%2)").arg(AppConstants::kApplicationName(), names);
}

} // namespace

DataFileLock::DataFileLock(std::unique_ptr<FileHold> hold, QString lockFile, QByteArray written)
    : m_hold(std::move(hold)), m_lockFile(std::move(lockFile)), m_written(std::move(written))
{
}

DataFileLock::~DataFileLock()
{
    // Removed while still held, and only while it still names this copy:
    // another copy's never goes (one that took over a lock file this copy
    // made for a file since moved away). The hold takes its note with it.
    if (!m_lockFile.isEmpty() && !m_written.isEmpty() && readLockFile(m_lockFile) == m_written)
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

DataFileLock::Outcome DataFileLock::Take(const QString& dataFile, std::unique_ptr<DataFileLock>& held,
                                         QString* refusal)
{
    return Trail("DataFileLock.Take", [&] {
        held.reset();
        // The one step that decides: the system's lock on the file itself.
        FileHold::SetPauseBeforeLock([] { pauseAt("opened"); });
        std::unique_ptr<FileHold> hold;
        QString cause;
        const FileHold::Result result = FileHold::Take(QFileInfo(dataFile).absoluteFilePath(), true, hold, &cause);
        FileHold::SetPauseBeforeLock(nullptr);
        if (result == FileHold::Result::HeldElsewhere) {
            (void)heldElsewhereBy(dataFile);
            if (refusal)
                *refusal = BusyText(dataFile);
            return Outcome::Busy;
        }
        if (result == FileHold::Result::Failed)
            return Outcome::Unlockable;
        if (result == FileHold::Result::Unsupported)
            return takeByLockFile(dataFile, cause, held, refusal);
        pauseAt("locked");

        // Held: whatever lock file is there was left by a copy that has
        // ended, unless it was made on another computer, whose copy the
        // system's lock may not reach over a network share, or for another
        // file, whose copy may still run with it.
        const QString lockFile = LockFileOf(dataFile);
        const Holder holder = holderOf(dataFile);
        if (holder.left) {
            if (holder.readable && !holder.thisComputer) {
                if (!Globals::RealConfirm(OtherComputerText(dataFile, holder.host), true)) {
                    if (refusal)
                        *refusal = BusyText(dataFile);
                    return Outcome::Busy;
                }
            } else if (holder.readable && !holder.identity.isEmpty() && holder.identity != hold->Identity()) {
                Globals::MyAlert(ReplacedText(dataFile, holderNames(holder)));
            } else {
                Globals::MyAlert(TakenOverText(dataFile));
            }
        }
        QByteArray written = nameHolder(*hold, lockFile);
        held.reset(new DataFileLock(std::move(hold), lockFile, std::move(written)));
        return Outcome::Held;
    });
}

DataFileLock::Outcome DataFileLock::takeByLockFile(const QString& dataFile, const QString& cause,
                                                   std::unique_ptr<DataFileLock>& held, QString* refusal)
{
    const QString lockFile = LockFileOf(dataFile);
    const QByteArray text = holderText(lockFile, FileHold::IdentityOf(dataFile));
    bool tookOver = false;
    for (bool first = true;; first = false) {
        QString unwritten;
        const Made made = makeLockFile(lockFile, text, &unwritten);
        if (made == Made::Made) {
            const QString told = NoSystemLockText(dataFile, cause, true);
            Globals::MyAlert(tookOver ? TakenOverText(dataFile) + QLatin1Char(' ') + told : told);
            held.reset(new DataFileLock(nullptr, lockFile, text));
            return Outcome::Held;
        }
        if (made == Made::Failed) {
            // A folder that takes no file: nothing can keep a second copy
            // out, which the user is told.
            Globals::MyAlert(NoSystemLockText(dataFile, cause + QStringLiteral("; its lock file \"%1\" could not be "
                                                                                "made either (%2)")
                                                                     .arg(shown(lockFile), unwritten),
                                              false));
            held.reset(new DataFileLock(nullptr, QString(), QByteArray()));
            return Outcome::Held;
        }
        const QByteArray found = readLockFile(lockFile);
        const Holder holder = holderIn(found);
        const QString names = holderNames(holder);
        // A copy on this computer is looked for: one that runs keeps the
        // file, and the lock file of one that has ended is taken over. Where
        // that cannot be told (another computer, another process-id
        // namespace), the lock file keeps the file unless the user, asked
        // once, says that no copy runs with it.
        const ProcessProbe::State state =
            holder.readable && holder.thisComputer ? ProcessProbe::StateOf(holder.pid, holder.pidSpace, holder.since)
                                                   : ProcessProbe::State::Unknown;
        if (first && state == ProcessProbe::State::Ended) {
            // Only the file read: one another copy made meanwhile stays.
            if (readLockFile(lockFile) == found)
                QFile::remove(lockFile);
            tookOver = true;
            continue;
        }
        if (!first || state == ProcessProbe::State::Running
            || !Globals::RealConfirm(UnlockedHeldText(dataFile, names), true)) {
            if (refusal)
                *refusal = UnlockedBusyText(dataFile, names);
            return Outcome::Busy;
        }
        QFile::remove(lockFile);
    }
}

QString DataFileLock::BusyText(const QString& dataFile)
{
    const Holder holder = holderOf(dataFile);
    const QString names = holderNames(holder);
    const QString copy =
        names.isEmpty()
            ? QStringLiteral("another copy of %1, which has not named itself yet (it may be starting just now)")
                  .arg(AppConstants::kApplicationName())
            : QStringLiteral("another copy of %1 (%2)").arg(AppConstants::kApplicationName(), names);
    // The holder's own lock file, named only where it is.
    QString lockFile;
    if (!holder.lockFile.isEmpty() && QFileInfo::exists(holder.lockFile))
        lockFile = QStringLiteral("; its lock file is \"%1\"").arg(shown(holder.lockFile));
    return QStringLiteral("The data file \"%1\" is already open in %2%3. Quit that copy first, then start %4 again.")
        .arg(shown(dataFile), copy, lockFile, AppConstants::kApplicationName());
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

QString DataFileLock::ReplacedText(const QString& dataFile, const QString& holder)
{
    return QStringLiteral("The data file \"%1\" was marked as open by %2, but for another file: the file that copy "
                          "opened was moved away or replaced by this one while it had it open, and that copy may "
                          "still be running with it (its changes go into that file, not into this one). This copy "
                          "opens the file now at \"%1\".")
        .arg(shown(dataFile), copyNamed(holder, QStringLiteral("another copy of %1").arg(AppConstants::kApplicationName())));
}

QString DataFileLock::NoSystemLockText(const QString& dataFile, const QString& cause, bool withLockFile)
{
    const QString kept =
        withLockFile
            ? QStringLiteral("Only its lock file \"%1\" keeps out another copy of %2 while this one runs; so do not "
                             "open this data file in two copies at once, on this computer or another, nor remove "
                             "that file while a copy runs.")
                  .arg(shown(LockFileOf(dataFile)), AppConstants::kApplicationName())
            : QStringLiteral("Nothing keeps out another copy of %1; so do not open this data file in two copies at "
                             "once, on this computer or another.")
                  .arg(AppConstants::kApplicationName());
    return QStringLiteral("The file system that holds the data file \"%1\" does not lock files (%2). %3")
        .arg(shown(dataFile), cause, kept);
}

QString DataFileLock::UnlockedHeldText(const QString& dataFile, const QString& holder)
{
    return QStringLiteral("The data file \"%1\" is marked as open by %2 (its lock file is \"%3\"). The file system "
                          "that holds it does not lock files, so whether that copy still runs cannot be told. If it "
                          "does, two copies would write over each other's changes. Take the file over only if no "
                          "copy of %4 runs with this file (one ended without closing it). Take the file over?")
        .arg(shown(dataFile), copyNamed(holder, QStringLiteral("another copy of %1").arg(AppConstants::kApplicationName())),
             shown(LockFileOf(dataFile)), AppConstants::kApplicationName());
}

QString DataFileLock::UnlockedBusyText(const QString& dataFile, const QString& holder)
{
    return QStringLiteral("The data file \"%1\" is marked as open by %2 (its lock file is \"%3\"), so this copy "
                          "did not open it. Quit that copy first, then start %4 again.")
        .arg(shown(dataFile), copyNamed(holder, QStringLiteral("another copy of %1").arg(AppConstants::kApplicationName())),
             shown(LockFileOf(dataFile)), AppConstants::kApplicationName());
}
