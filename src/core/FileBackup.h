#pragma once

#include "core/PrefsIndex.h"

#include <QString>

struct sqlite3;

// Copies of files made before changes that could lose data: the numbered
// backup of the main data file taken before it is upgraded, the "Obsolete"
// copies kept beside an invoice file while it is upgraded, and the daily
// copies of the data file and the invoice file in the support folder.
//
// An upgrade copy is a copy of the file, made while no transaction is open
// on it; a daily copy is made from the open connection (SaveDailyCopy).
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

    // What one numbered copy came to, for the code that tells the user.
    struct Copy {
        QString file;
        bool made = false;
        // Why no copy was made, when that is worth telling (empty for an
        // empty or missing file).
        QString failureDetail;
        // The support folder could not be had (told before anything else).
        bool supportFolderMissing = false;
        // The copy went to the data folder, the support folder being out of
        // reach; with the text to tell that, or empty for the default one.
        bool outsideSupport = false;
        QString folder;
        QString alertText;
        // The copy that could not be written and why (the disk is full),
        // when the copy itself failed.
        QString target;
        QString cause;
    };
    // DoFileBackup without showing anything: a failure is logged, and
    // TellCopy shows what DoFileBackup would have shown.
    static Copy MakeCopy(const QString& file, Prefs::BytePref counterPref, const QString& alertText);
    static void TellCopy(const Copy& copy);
    // What TellCopy tells of a copy that was not made: the file, and when
    // the copy itself failed the copy by name and why, in the words of the
    // shared teller (WriteFailure); empty for a copy made or not owed.
    [[nodiscard]] static QString FailureText(const Copy& copy);

    // A daily copy that could not be written: the copy's path and why.
    struct Failure {
        QString file;
        QString cause;
    };

    // Tells the user that the file (its name, or "a file" when empty) could
    // not be backed up, and logs "Backup failure" with the detail.
    static void MakeBackupFailure(const QString& detail, const QString& file);

    // Copies the file into its own folder under the first free name of the
    // file's name without its last extension, a blank, the suffix and the
    // extension; while a name is taken, the next counter (1, 2, 3 ...) is
    // added onto the name tried before ("a Obsolete.x", "a Obsolete1.x",
    // "a Obsolete12.x"). The copy's path, or empty when the file is missing
    // or the copy failed; no alert either way. A copy that could not be
    // written leaves nothing behind, and is named in failure (when given),
    // with why.
    static QString GetDuplicateFile(const QString& file, const QString& suffix, Failure* failure = nullptr);

    // The name of the numbered copy n of a file name: "<name>.BU<n>.<ext>",
    // "<name>.BU<n>" for a name without an extension.
    [[nodiscard]] static QString BackupName(const QString& fileName, int number);

    // The name of the daily copy n of a file name: "<name> BU<n>.<ext>",
    // "<name> BU<n>" for a name without an extension.
    [[nodiscard]] static QString DailyBackupName(const QString& fileName, int number);

    // Copies an open database into the folder under the daily copy name of
    // fileName with the lowest free number from 1 to kMaxCopies; when all
    // are taken, the oldest of them (by modification time) is replaced. The
    // copy is made from the open connection with SQLite's online backup, so
    // it holds one committed state of the database even while it is in use,
    // and it counts only once `PRAGMA integrity_check` passes on it; it is
    // written beside its place and put there only then. The copy's path;
    // empty when there is no connection or folder, or the copy failed or
    // did not pass the check (an older copy of that number then stays as it
    // was, and nothing else is left behind). While the connection is in the
    // middle of a change no copy is made, and busy (when given) says so; a
    // copy that could not be written is named in failure (when given), with
    // why.
    static QString SaveDailyCopy(sqlite3* database, const QString& fileName, const QString& folder,
                                 bool* busy = nullptr, Failure* failure = nullptr);

    // Whether `PRAGMA integrity_check` says "ok" of the database file, read
    // on a connection of its own.
    [[nodiscard]] static bool IntegrityOk(const QString& file);

    // Whether the daily backup is due at `now` (seconds since 1 January 1904,
    // local time), given the time of the last one in `last` (0: none yet).
    // When none is recorded, or the backup is due, `last` becomes `now`;
    // the backup is due only once more than a day has passed since `last`.
    static bool DailyBackupDue(double& last, double now);

    // The clock in the count DailyBackupDue takes.
    [[nodiscard]] static double SecondsSince1904();
};

// An open database whose file the daily backup copies: its path and its
// connection (null when none is open).
struct BackupSource {
    QString file;
    sqlite3* database = nullptr;
};

// The daily backup of the main data file and the invoice file into the
// support folder. A backup is due once a day (DailyBackupDue, whose time is
// recorded when the backup starts); the data file is copied first and the
// invoice file, when one is open, only after it. A copy that fails stays
// owed and is tried again at the next firing of the timer, until it is
// made; the user is told "Automatic backup failure: ..." at most once a day
// (and the failure written to the error log then), however often it is
// tried. A database in the middle of a change is copied at a later firing,
// and that is no failure.
class DailyBackups {
public:
    // One firing of the backup timer at `now` (SecondsSince1904's count),
    // with the time of the last automatic backup in `last` (0: none).
    void TimerStep(double& last, double now, const BackupSource& data, const BackupSource& invoice);

    // Backs up both files now, whether or not a backup is due. True when
    // every copy asked for was made.
    bool BackupNow(double now, const BackupSource& data, const BackupSource& invoice);

    // Whether a copy is still owed from a backup that failed.
    [[nodiscard]] bool Pending() const { return m_dataOwed || m_invoiceOwed; }

private:
    // Makes the copies still owed; true when none is owed afterwards.
    bool copyOwed(double now, const BackupSource& data, const BackupSource& invoice);
    // Tells a failure, unless one was told less than a day before `now`.
    // text, when given, is what the user is told in place of the general
    // words.
    void fail(double now, const QString& detail, bool beep, const QString& text = {});
    [[nodiscard]] bool mayTell(double now) const;

    bool m_dataOwed = false;
    bool m_invoiceOwed = false;
    bool m_told = false;
    double m_toldAt = 0;
    // After a failed copy the next try waits this long: a copy that fails
    // only at its end (a damaged file) must not run at every firing.
    static constexpr double kRetryPause = 60;
    double m_nextTry = 0;
};
