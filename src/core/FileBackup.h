#pragma once

#include "core/PrefsIndex.h"

#include <QString>

// Copies of files made before changes that could lose data: the numbered
// backup of the main data file taken before it is upgraded, and the
// "Obsolete" copies kept beside an invoice file while it is upgraded.
//
// A database file must have no open transaction while it is copied, so the
// copy holds a consistent state of it.
class FileBackup {
public:
    // Makes the numbered copy "<name>.BU<n>.<ext>" of the file in the support
    // folder (or, when that cannot be had, the data folder, after showing the
    // alert text, or a text of its own when that is empty). n is read from
    // the counter preference, taken as 1 when it is 0 or above
    // kUpgradeBackupLimit; a copy is never replaced, so while the name is
    // taken the next number is tried. The number after the one used is kept
    // in the preference for the next copy. False, copying nothing, for an
    // empty or missing file; false after reporting it through
    // MakeBackupFailure when no folder can be had or the copy failed.
    static bool DoFileBackup(const QString& file, Prefs::BytePref counterPref, const QString& alertText);

    // Tells the user that the file (its name, or "a file" when empty) could
    // not be backed up, and logs "Backup failure" with the detail.
    static void MakeBackupFailure(const QString& detail, const QString& file);

    // Copies the file into its own folder under the first free name of the
    // file's name without its last extension, a blank, the suffix and the
    // extension; while a name is taken, the next counter (1, 2, 3 ...) is
    // added onto the name tried before ("a Obsolete.x", "a Obsolete1.x",
    // "a Obsolete12.x"). The copy's path, or empty when the file is missing
    // or the copy failed; no alert either way.
    static QString GetDuplicateFile(const QString& file, const QString& suffix);

    // The name of the numbered copy n of a file name: "<name>.BU<n>.<ext>",
    // "<name>.BU<n>" for a name without an extension.
    [[nodiscard]] static QString BackupName(const QString& fileName, int number);
};
