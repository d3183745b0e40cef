/*
 * Takes file names apart, finds unused ones, lists and hashes files, judges whether the volume
 * behind a stored location is mounted, and hands dialogs and document launching to other modules.
 * FileExtension and NameWithoutExtension cut at the same last dot, and MakeSafeFileName relies on
 * that to slip a number between the two halves. The availability check picks one of two readings
 * of a location by its form and compares it with a list of volumes, taken from the system or given
 * by the caller. No state is kept between calls.
 */
#include "core/UtilitiesFiles.h"

#include "core/AppFileTypes.h"
#include "core/FileChooser.h"
#include "core/Locations.h"
#include "core/Trail.h"
#include "platform/DocumentLauncher.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

QString itemName(const QString& item) { return item.isEmpty() ? QString() : QFileInfo(item).fileName(); }

// An empty name matches nothing, not even another empty one, so an unreadable volume name or a
// nameless mount never counts as found.
bool sameName(const QString& a, const QString& b) { return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0; }

// Location data kept by the Mac program holds the volume's mount path as
// "Volumes/", the volume's name and a NUL byte.
bool macVolumeAvailable(const QString& location, const QList<Utilities::MountedVolume>& volumes)
{
    const qsizetype start = location.indexOf(QStringLiteral("Volumes/"));
    if (start < 0)
        return true;
    // 8 is the length of "Volumes/". Without a closing NUL the name stays empty, matches no
    // volume, and the answer is false.
    const qsizetype nameStart = start + 8;
    const qsizetype nul = location.indexOf(QChar(0), nameStart);
    const QString volume = nul < 0 ? QString() : location.mid(nameStart, nul - nameStart);
    for (const Utilities::MountedVolume& mounted : volumes) {
        // Either the volume's label or the last folder of its mount path may match: "Backup" is
        // found at "/media/usb/BACKUP" even when the volume has no label.
        if (sameName(mounted.name, volume) || sameName(QFileInfo(mounted.rootPath).fileName(), volume))
            return true;
    }
    return false;
}

bool isUnder(const QString& path, const QString& folder)
{
    // The root needs its own case, because adding a slash to it would give "//", which no cleaned
    // path starts with. For other folders the added slash keeps "/mnt2" from counting as under
    // "/mnt".
    if (folder == QLatin1String("/"))
        return true;
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

bool plainPathAvailable(const QString& location, const QList<Utilities::MountedVolume>& volumes)
{
    const QString path = QDir::cleanPath(location);
    static const char* const mediaFolders[] = {"/media", "/run/media", "/mnt"};
    QString mediaFolder;
    for (const char* folder : mediaFolders) {
        // The media folder itself is not on a removable volume, so a path equal to it stays
        // available.
        if (isUnder(path, QString::fromLatin1(folder)) && path != QLatin1String(folder))
            mediaFolder = QString::fromLatin1(folder);
    }
    if (mediaFolder.isEmpty())
        return true;
    // Under a media folder the file's volume must be mounted there: the
    // volume holding the path must lie inside the media folder itself.
    for (const Utilities::MountedVolume& mounted : volumes) {
        const QString root = QDir::cleanPath(mounted.rootPath);
        // For "/media/usb/a.txt" the root volume "/" also holds the path, but it is not under
        // "/media" and is passed over; only a mount such as "/media/usb" counts. With that one
        // gone the answer is false, even if an empty folder is left in its place.
        if (root != mediaFolder && isUnder(root, mediaFolder) && isUnder(path, root))
            return true;
    }
    return false;
}

} // namespace

namespace Utilities {

QString FileExtension(const QString& item)
{
    return Trail("Utilities.FileExtension", [&] {
        const QString name = itemName(item);
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        // "a.tar.gz" gives "gz", and "name." gives an empty text just as a name without a dot
        // does.
        return dot < 0 ? QString() : name.mid(dot + 1);
    });
}

QStringList FilesInsideFolder(const QString& folder, const QString& pattern, QDir::SortFlags sort)
{
    QStringList files;
    if (folder.isEmpty())
        return files;
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (canonicalFolder.isEmpty() || !QFileInfo(canonicalFolder).isDir())
        return files;
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList({pattern}, QDir::Files | QDir::Readable, sort);
    for (const QFileInfo& entry : entries) {
        // A link is kept only when its target lies directly in this same folder. Both sides are
        // compared in canonical form, so a folder that is itself reached through a link still
        // matches.
        if (entry.isSymLink() && QFileInfo(entry.canonicalFilePath()).absolutePath() != canonicalFolder)
            continue;
        // Built on the folder as the caller wrote it, not on its canonical form.
        files.append(dir.filePath(entry.fileName()));
    }
    return files;
}

QString NameWithoutExtension(const QString& item)
{
    return Trail("Utilities.NameWithoutExtension", [&] {
        const QString name = itemName(item);
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        return dot < 0 ? name : name.left(dot);
    });
}

// The digest as lowercase hex. Empty means the file could not be opened or read; an empty file
// still has a digest.
QByteArray FileSha256(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return hash.result().toHex();
}

// Different names can come out alike: "a:b" and "a/b" both give "a-b".
QString SafeFileName(const QString& name)
{
    QString safe = name;
    safe.replace(QLatin1Char(':'), QLatin1Char('-'));
    safe.replace(QLatin1Char('/'), QLatin1Char('-'));
    return safe;
}

// Answers with a bare name, without its folder, and creates no file. Empty when the item is empty
// or its folder does not exist.
QString MakeSafeFileName(const QString& item)
{
    return Trail("Utilities.MakeSafeFileName", [&] {
        if (item.isEmpty())
            return QString();
        const QFileInfo info(item);
        const QDir folder = info.absoluteDir();
        if (!folder.exists())
            return QString();
        const QString name = info.fileName();
        if (!QFileInfo::exists(folder.filePath(name)))
            return name;
        const QString base = NameWithoutExtension(item);
        // A name without a dot gets none: "README" becomes "README(1)".
        const QString extension = name.contains(QLatin1Char('.')) ? QLatin1Char('.') + FileExtension(item) : QString();
        // With "Bill.pdf" and "Bill(1).pdf" present, n = 2 gives "Bill(2).pdf".
        for (qint64 n = 1;; ++n) {
            const QString candidate = base + QLatin1Char('(') + QString::number(n) + QLatin1Char(')') + extension;
            if (!QFileInfo::exists(folder.filePath(candidate)))
                return candidate;
        }
    });
}

QList<MountedVolume> MountedVolumes()
{
    QList<MountedVolume> volumes;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        if (storage.isValid() && storage.isReady())
            volumes.append({storage.rootPath(), storage.name()});
    }
    return volumes;
}

bool FolderItemAvailable(const QString& location)
{
    return Trail("Utilities.FolderItemAvailable", [&] { return FolderItemAvailable(location, MountedVolumes()); });
}

// Judges the volume alone; whether the file exists on it is not looked up.
bool FolderItemAvailable(const QString& location, const QList<MountedVolume>& volumes)
{
    return Trail("Utilities.FolderItemAvailable", [&] {
        if (location.isEmpty())
            return false;
        // A NUL byte marks Mac location data even when the text starts with a slash.
        if (location.startsWith(QLatin1Char('/')) && !location.contains(QChar(0)))
            return plainPathAvailable(location, volumes);
        return macVolumeAvailable(location, volumes);
    });
}

QString GetOpenFile(const QString& filter, const QString& prompt)
{
    return Trail("Utilities.GetOpenFile", [&] {
        return CurrentFileChooser().OpenFile(AppFileTypes::NameFilters(filter), prompt);
    });
}

QString SaveFileSuggestion(const QString& name, const QString& extension)
{
    if (extension.isEmpty())
        return name;
    // "pdf" and ".pdf" both turn "Bill" into "Bill.pdf".
    return extension.startsWith(QLatin1Char('.')) ? name + extension : name + QLatin1Char('.') + extension;
}

QString GetSaveFile(const QString& filter, const QString& prompt, const QString& name, const QString& extension)
{
    return Trail("Utilities.GetSaveFile", [&] {
        return CurrentFileChooser().SaveFile(AppFileTypes::NameFilters(filter), prompt,
                                             SaveFileSuggestion(name, extension), QString());
    });
}

bool LaunchDocumentWithApplication(const QString& document, const QString& application)
{
    return Trail("Utilities.LaunchDocumentWithApplication", [&] {
        // The launcher takes the application first, the reverse of this function's order.
        return DocumentLauncher::Launch(application, document);
    });
}

QString UserAppSupportFolder()
{
    return Trail("Utilities.UserAppSupportFolder", [&] {
        // A folder outside the home folder is taken as it is: asking the
        // system again would only give the same folder.
        return QFileInfo(Locations::DataFolder()).absolutePath();
    });
}

} // namespace Utilities
