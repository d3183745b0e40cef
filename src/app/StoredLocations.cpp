/*
 * Turns a path into a text for a string preference and back, keeping the mount point with it when
 * the item is not on the root file system. SaveInfo writes the form that FolderItemAvailable and
 * Resolve take apart, so the three must change together. The alias functions add the preference
 * access, and the source folder functions fix which preference is used.
 */
#include "app/StoredLocations.h"

#include "core/Locations.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "platform/Volumes.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kVolumeMark = QStringLiteral("Volumes/");
constexpr QChar kEnd = QChar(0);

} // namespace

namespace StoredLocations {

QString SaveInfo(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString root = Volumes::MountRoot(absolute);
    if (root.isEmpty() || root == QLatin1String("/"))
        return absolute;
    // The mount point keeps its leading slash: "/mnt/usb/a" on "/mnt/usb" is stored as
    // "Volumes//mnt/usb", NUL, "/mnt/usb/a".
    return kVolumeMark + root + kEnd + absolute;
}

bool FolderItemAvailable(const QString& saveInfo)
{
    // Only a text that begins with the mark names a volume: a folder called
    // "Volumes" further down a path is a plain folder.
    if (!saveInfo.startsWith(kVolumeMark))
        return true;
    const qsizetype end = saveInfo.indexOf(kEnd, kVolumeMark.size());
    if (end < 0)
        return false;
    // For that example the mark is 8 characters long and the NUL is at 16, so 8 characters,
    // "/mnt/usb", are looked up.
    return Volumes::IsMounted(saveInfo.mid(kVolumeMark.size(), end - kVolumeMark.size()));
}

QString Resolve(const QString& saveInfo)
{
    if (saveInfo.isEmpty() || !FolderItemAvailable(saveInfo))
        return {};
    QString path = saveInfo;
    // The NUL is sure to be found, because a marked text without one has already counted as
    // unavailable.
    if (saveInfo.startsWith(kVolumeMark))
        path = saveInfo.mid(saveInfo.indexOf(kEnd) + 1);
    if (path.isEmpty())
        return {};
    if (QDir::isRelativePath(path))
        path = QDir(Locations::DataFolder()).filePath(path);
    return QDir::cleanPath(path);
}

void SetFileAlias(const QString& file, Prefs::StringPref index)
{
    Trail("App.SetFileAlias", [&] { Prefs::StringPrefs(index) = SaveInfo(file); });
}

QString GetFileAlias(Prefs::StringPref index)
{
    return Trail("App.GetFileAlias", [&] { return Resolve(Prefs::StringPrefs(index)); });
}

QString SourceFolder()
{
    return Trail("App.SourceFolder", [] {
        const QString folder = GetFileAlias(Prefs::kMergeImportFolder);
        return QFileInfo(folder).isDir() ? folder : QString();
    });
}

void SetSourceFolder(const QString& folder)
{
    Trail("App.SetSourceFolder", [&] { SetFileAlias(folder, Prefs::kMergeImportFolder); });
}

} // namespace StoredLocations
