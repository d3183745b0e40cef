#pragma once

#include "core/PrefsIndex.h"

#include <QString>

// Copies of files made before changes that could lose data: the numbered
// backup of the main data file taken before it is upgraded, the "Obsolete"
// copies kept beside an invoice file while it is upgraded, and the daily
// copies of the data file and the invoice file in the support folder.
//
// A database file must have no open transaction while it is copied, so the
// copy holds a consistent state of it.
class FileBackup {
public:
    // The most numbered copies kept of one file, for the upgrade copies and
    // for the daily copies alike.
    static constexpr int kMaxCopies = 10;

    // Makes the numbered copy "<name>.BU<n>.<ext>" of the file in the support
    // folder (or, when that cannot be had, the data folder, after showing the
    // alert text, or a text of its own when that is empty). n is read from
    // the counter preference, taken as 1 when it is 0 or above kMaxCopies.
    // While that name is taken the next free number up to kMaxCopies (then
    // from 1) is used; only when all of them are taken is the copy of n
    // replaced, which is the oldest one while the counter runs in turn. The
    // number after the one used is kept in the preference for the next copy.
    // False, copying nothing, for an empty or missing file; false after
    // reporting it through MakeBackupFailure when no folder can be had or the
    // copy failed.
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

    // The name of the daily copy n of a file name: "<name> BU<n>.<ext>",
    // "<name> BU<n>" for a name without an extension.
    [[nodiscard]] static QString DailyBackupName(const QString& fileName, int number);

    // Copies the file into the folder under the daily copy name with the
    // lowest free number from 1 to kMaxCopies; when all are taken, the oldest
    // of them is replaced, and only once the new copy is complete. The
    // copy's path; empty when the file or the folder is missing or the copy
    // failed (an older copy of that number then stays as it was).
    static QString SaveDailyCopy(const QString& file, const QString& folder);

    // The daily backup: a copy of the data file and, when one is open, of
    // the invoice file in the support folder. Without a support folder, or
    // when a copy fails (the data file missing included), the user is told
    // "Automatic backup failure: ..." and a failed copy is written to the
    // error log; an empty invoice file (none open) is no failure. True when
    // every copy asked for was made.
    static bool BackupFiles(const QString& dataFile, const QString& invoiceFile);

    // Whether the daily backup is due at `now` (seconds since 1 January 1904,
    // local time), given the time of the last one in `last` (0: none yet).
    // When none is recorded, or the backup is due, `last` becomes `now`;
    // the backup is due only once more than a day has passed since `last`.
    static bool DailyBackupDue(double& last, double now);

    // The clock in the count DailyBackupDue takes.
    [[nodiscard]] static double SecondsSince1904();
};
