#pragma once

#include "core/PrefsIndex.h"

#include <QString>

// File and folder locations kept in string preferences. A location is the
// item's absolute path; an item on a file system other than the root one
// carries its mount point in front, as "Volumes/<mount point>", a NUL
// character and the path, so that a location on a volume that is not
// mounted reads back as nothing instead of a path on the disk beneath it.
namespace StoredLocations {

// The stored text for a file or folder; empty for an empty path.
[[nodiscard]] QString SaveInfo(const QString& path);

// Whether the volume a stored text names is mounted: true for a text that
// names none (the root file system), false for a volume mark without a NUL
// after it (no volume name).
[[nodiscard]] bool FolderItemAvailable(const QString& saveInfo);

// The path a stored text names; empty for an empty text or when its volume
// is not mounted. A relative path is taken from the data folder. Whether
// the item exists is for the caller to test.
[[nodiscard]] QString Resolve(const QString& saveInfo);

// Stores the location of the file in the string preference (the empty
// text for an empty path).
void SetFileAlias(const QString& file, Prefs::StringPref index);

// The file or folder stored in the string preference; empty when nothing is
// stored or its volume is not mounted.
[[nodiscard]] QString GetFileAlias(Prefs::StringPref index);

// The merge import's source folder, or empty when none is stored or it is
// no folder. SetSourceFolder stores it (an empty path: none).
[[nodiscard]] QString SourceFolder();
void SetSourceFolder(const QString& folder);

} // namespace StoredLocations
