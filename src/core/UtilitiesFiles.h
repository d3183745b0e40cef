#pragma once

#include <QDir>
#include <QList>
#include <QString>

// File names, safe names, stored locations, the file dialogs and launching.
// A file item is its path; the empty text stands for no item.
namespace Utilities {

// The text after the last "." of the item's name; empty when there is none.
QString FileExtension(const QString& item);

// The item's name without its last "." and what follows; the whole name
// when it has no ".".
QString NameWithoutExtension(const QString& item);

// The readable regular files of the folder whose names match the pattern
// ("*.xml", letter case ignored), in the sort order given, as paths inside
// the folder. A link is listed only when it leads to a file of the folder
// itself (their real paths compared), so nothing outside it is ever listed.
QStringList FilesInsideFolder(const QString& folder, const QString& pattern, QDir::SortFlags sort);

// The SHA-256 hash of the file's bytes in hexadecimal, read in pieces;
// empty when the file cannot be read.
QByteArray FileSha256(const QString& path);

// The name with every ":" and "/" replaced by "-".
QString SafeFileName(const QString& name);

// A name free in the item's folder: its own name when free, otherwise the
// first free "base(n).extension" ("base(n)" for a name without a dot) for
// n = 1, 2, 3 ...; empty when there is no item or its folder is missing.
QString MakeSafeFileName(const QString& item);

// A mounted volume: where it is mounted and its label.
struct MountedVolume {
    QString rootPath;
    QString name;
};

// The volumes mounted now.
QList<MountedVolume> MountedVolumes();

// Whether the volume of a stored file location is there. A plain absolute
// path is available unless it lies under a removable-media folder ("/media",
// "/run/media", "/mnt") whose volume is not mounted; location data from the
// Mac ("Volumes/", the volume's name, NUL) is available when a volume of
// that name is mounted. The empty location is never available.
bool FolderItemAvailable(const QString& location);
bool FolderItemAvailable(const QString& location, const QList<MountedVolume>& volumes);

// The open-file dialog for a filter text (type names, as
// AppFileTypes::NameFilters reads them; empty: any file); the chosen file,
// or empty when cancelled.
QString GetOpenFile(const QString& filter, const QString& prompt);

// The name a save dialog suggests: the name with the extension appended,
// preceded by "." unless it already begins with one.
QString SaveFileSuggestion(const QString& name, const QString& extension);

// The save dialog suggesting SaveFileSuggestion(name, extension); the chosen
// file, or empty when cancelled.
QString GetSaveFile(const QString& filter, const QString& prompt, const QString& name, const QString& extension);

// Opens the document with the program; true when the program started.
bool LaunchDocumentWithApplication(const QString& document, const QString& application);

// The user's application-data folder: the folder that holds the program's
// support folder.
QString UserAppSupportFolder();

} // namespace Utilities
