#pragma once

#include "data/OBDataBase.h"

#include <functional>

// The main data file "Quillmark Manager Data.qm7m": creating it with every
// table at the current version, opening it, and upgrading an older file step
// by step. Each step runs in one transaction after a safety copy of the
// file; a failed step is rolled back and the open fails, never losing rows.
class DataDBBase : public OBDataBase {
public:
    // The current schema version of data files.
    static constexpr double kCurrentVersion = 28;

    explicit DataDBBase(QString file);

    // Creates the file, every table (ArchiveTable included), the lookup
    // indexes and the version row in one transaction; false when there is no
    // file name, no connection can be made or the creation could not be
    // committed. A file that exists with content is left alone (false, with
    // an alert): only a missing or zero-byte file is made a data file. A
    // table that cannot be made is logged and the others are still made.
    bool NewDataFile();

    // Connects to the existing file, upgrades it to the current version,
    // creates the lookup indexes it lacks, prepares the standard hourly-rate
    // category and repairs the invoice category; true when the file is ready
    // for use. A missing file fails silently; every other failure is told
    // with an alert. Before anything is written the open checks, in one read
    // transaction, that the file is this program's data file with its core
    // tables and columns: an empty, foreign, damaged or read-only file, a
    // folder, a locked file and a file that is no database are refused with
    // nothing written into them. A failed upgrade or a version no step knows
    // is told too; a file of a newer version opens after a warning. A file
    // without ArchiveTable gets it.
    bool OpenDataFile();

    // Reads the version and runs the upgrade ladder until the file is
    // current; false when a step failed or the version has no step.
    bool CheckVersion(const QString& file, bool giveUp = false);

    // Runs the one step the stored version calls for.
    bool UpdateFile(double version, const QString& file);

    // Renames other categories that carry the invoice category's name and
    // names the invoice category (-11) after the preference.
    void CheckInvoiceCategory();

    // Whether the table has a column of that name (compared without regard
    // to case). A table that cannot be read gives false with error set; it
    // never raises.
    bool TestForField(const QString& table, const QString& field, bool& error);

    // Negates the entry ids of the task details of daily-log entries (each
    // detail whose tsk_EntryID is the dle_ID of a daily-log entry). Does
    // nothing when either table is missing; false when the update failed.
    bool FlipDLDetailIDs();

    // Writes the schema version into the first row of FileInfoDataTable, or
    // inserts the row when the table has none (version 0: the current
    // version). It commits nothing itself: inside an upgrade step the step's
    // transaction carries it; outside one the statement commits by itself.
    // False when the table cannot be read or the write failed.
    bool SetVersion(OBDataBase* database, double version);

    // The alert shown when the safety copy before an upgrade step had to be
    // saved outside the support folder.
    [[nodiscard]] QString BackupAlertStr() const;

    // Version checks of the current open that found no version row; each
    // open starts again from 0, so one bad file never blocks a sound one.
    [[nodiscard]] int errCheck() const { return m_errCheck; }

    // Why the last version check failed, for the alert; empty when it did
    // not fail or the reason is the general one.
    [[nodiscard]] const QString& UpgradeFailure() const { return m_upgradeFailure; }

protected:
    // The frame of an upgrade step: the numbered safety copy of the file
    // (when backup is set; none is made and false returned when it fails),
    // the status text, then the step's statements in one transaction with
    // the new version stamped at its end. A body returning false, or a
    // failing commit, rolls the whole step back and the step's error is
    // logged under the label. The body must not commit (SetVersion does not).
    bool RunUpgradeStep(const char* label, const QString& file, double target, bool backup,
                        const std::function<bool()>& body);

    // Creates every table of a new file.
    void CreateNewDataListingTable();

    // The upgrade steps; each returns true after stamping its own version.
    bool UpdateTo1Point1(const QString& file);
    bool UpdateTo1Point2();
    bool UpdateTo1Point3(const QString& file);
    bool UpdateTo1Point4(const QString& file);
    bool UpdateTo1Point5(const QString& file);
    bool UpdateTo1Point6(const QString& file);
    bool UpdateTo1Point7(const QString& file);
    bool UpdateTo1Point8(const QString& file);
    bool UpdateTo1Point9(const QString& file);
    bool UpdateToV20(const QString& file);
    bool UpdateToV21(const QString& file);
    bool UpdateToV22(const QString& file);
    bool UpdateToV23(const QString& file);
    bool UpdateToV24(const QString& file);
    bool UpdateToV25(const QString& file);
    bool UpdateToV26(const QString& file);
    bool UpdateToV27(const QString& file);
    bool UpdateToV28(const QString& file);

    // Adds a column only when the table exists and lacks it; a failure is
    // logged under the label. True unless the ALTER failed.
    bool AddColumnIfMissing(const char* label, const QString& table, const QString& column,
                            const QString& declaration);

private:
    // Connects to the file and runs the checks before anything is written;
    // on a refusal it tells why, closes the connection, forgets the file and
    // gives false.
    bool ConnectChecked();

    // Puts back a table that an interrupted rebuild of an older program left
    // only in its work table (the table itself missing, the work table
    // holding its rows), so that the ladder never drops that only copy.
    void RecoverInterruptedRebuild();

    // Rebuilds a table of entries to its current column list, giving each
    // row the client of its project (-1 for a project that is gone).
    bool RebuildEntriesWithClient(const QString& table, const QString& clientColumn,
                                  const QString& jobColumn);

    int m_errCheck = 0;
    QString m_upgradeFailure;
};
