#include "data/OpenOutcome.h"

#include "data/OBDataBase.h"

#include <QCoreApplication>
#include <QThread>
#include <sqlite3.h>
#include <utility>

OpenOutcome::Failure OpenOutcome::FromCode(int code)
{
    if (OBDataBase::IsLockCode(code))
        return Failure::Locked;
    if ((code & 0xff) == SQLITE_NOTADB)
        return Failure::Encrypted;
    return Failure::None;
}

namespace FileNotices {

namespace {

Hooks& installed()
{
    static Hooks hooks;
    return hooks;
}

} // namespace

Hooks Install(Hooks hooks)
{
    return std::exchange(installed(), std::move(hooks));
}

void Damaged(const QString& file)
{
    // Work behind a window meets the damage on its own thread; the user is
    // told on the application's.
    if (QCoreApplication* application = QCoreApplication::instance();
        application && QThread::currentThread() != application->thread()) {
        QMetaObject::invokeMethod(application, [file] { Damaged(file); }, Qt::QueuedConnection);
        return;
    }
    if (installed().damaged)
        installed().damaged(file);
}

void WaitBegins(FileKind kind)
{
    if (installed().waitBegins)
        installed().waitBegins(kind);
}

void WaitEnds()
{
    if (installed().waitEnds)
        installed().waitEnds();
}

void BackupCopy(const FileBackup::Copy& copy)
{
    if (installed().backupCopy)
        installed().backupCopy(copy);
}

} // namespace FileNotices
