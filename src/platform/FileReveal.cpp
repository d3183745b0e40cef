#include "platform/FileReveal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

FileReveal::Revealer& testRevealer()
{
    static FileReveal::Revealer revealer;
    return revealer;
}

bool showItemsOverDBus(const QString& path)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                                       QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    // The bus starts a file manager that is not running yet; give it time.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace

bool FileReveal::Reveal(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (testRevealer())
        return testRevealer()(absolute);
    if (showItemsOverDBus(absolute))
        return true;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(FallbackFolder(absolute)));
}

QString FileReveal::FallbackFolder(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    // A folder is shown from its parent, like a file, so the item itself is
    // in view; the root has no parent and opens itself.
    if (info.isDir() && QDir(info.absoluteFilePath()).isRoot())
        return info.absoluteFilePath();
    return info.absolutePath();
}

void FileReveal::SetRevealerForTesting(Revealer revealer) { testRevealer() = std::move(revealer); }
