#pragma once

#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/OpenOutcome.h"

#include <QMap>
#include <QStringList>
#include <functional>

// The main data file "Quillmark Manager Data.qm7m": creating it with every
// table at the current version, opening it, and upgrading an older file step
// by step. A safety copy of the file as it was comes before the first step;
// each step runs in one transaction, and a failed step is rolled back and
// the open fails, never losing rows.
class DataDBBase : public OBDataBase {
public:
    // The current schema version of data files.
    static constexpr double kCurrentVersion = 28;

    explicit DataDBBase(QString file);

    // Creates the file, every table (ArchiveTable included), the lookup
    // indexes, the version row and, when asked for, the standard hourly-rate
    // category with its default rate row in one transaction; false when
    // there is no file name, no connection can be made, the category could
    // not be made or the creation could not be committed (a Silent failure,
    // the file left empty). A folder or a file that exists with
    // content is left alone (Folder, AlreadyExists): only a missing or
    // zero-byte file is made a data file. A table that cannot be made is
    // logged and the others are still made.
    OpenOutcome NewDataFile(DBOps::NewDataFileRows rows = DBOps::NewDataFileRows::TablesOnly);

    // Connects to the existing file, upgrades it to the current version,
    // creates the lookup indexes it lacks, prepares the standard hourly-rate
    // category and repairs the invoice category; true when the file is ready
    // for use. A missing file fails silently; every other failure is in the
    // outcome for the opener to tell. Before anything is written the open checks, in one read
    // transaction, that the file is this program's data file with its core
    // tables and columns: an empty, foreign, damaged or read-only file, a
    // folder, a locked file and a file that is no database are refused with
    // nothing written into them. A failed upgrade or a version no step knows
    // is a failure too; a file of a newer version opens, with newerVersion
    // set for a warning. A file without ArchiveTable gets it.
    OpenOutcome OpenDataFile();

    // Puts back what an interrupted rebuild of an older program left (see
    // RecoverInterruptedRebuild), reads the version and runs the upgrade
    // ladder until the file is current, then completes the file's tables
    // and columns (CompleteSchema). Before the first step `file` is copied
    // to a numbered copy in the support folder that replaces no older copy
    // (FileBackup::DoFileBackup); the steps make none of their own. False when the
    // copy, a step or the completion failed, or the version has no step;
    // UpgradeFailure then says why where it can.
    bool CheckVersion(const QString& file, bool giveUp = false);

    // Runs the one step the stored version calls for; false when it failed
    // or no step knows the version.
    bool UpdateFile(double version);

    // Gives the file every table a new file has and every column of the
    // tables it holds, as the program's table specifications list them:
    // missing tables are made, missing columns added (NULL in the existing
    // rows, or 0 and the empty text where the column may not be NULL). One
    // transaction; nothing is written when nothing is missing. False, with
    // the file unchanged, when a statement failed.
    bool CompleteSchema();

    // What CheckInvoiceCategory did.
    struct InvoiceCategoryCheck {
        // The name the invoice category is to bear.
        QString name;
        // The new names of the other categories that bore it, in the order
        // they were renamed.
        QStringList renamedTo;
        // Whether the invoice category itself took the name.
        bool invoiceRenamed = false;
        // The change could not be made; the file is as it was.
        bool failed = false;
        // The engine's reason when it failed; may be empty.
        QString failure;
    };

    // Renames other categories that carry the invoice category's name (to
    // the name, "-" and the first numbers not yet taken) and names the
    // invoice category (-11) after the preference, in one transaction: it
    // lands whole or leaves the file as it was. A file already in order is
    // left without a write.
    InvoiceCategoryCheck CheckInvoiceCategory();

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

    // The alert shown when the safety copy before an upgrade had to be saved
    // outside the support folder.
    [[nodiscard]] QString BackupAlertStr() const;

    // Version checks of the current open that found no version row; each
    // open starts again from 0, so one bad file never blocks a sound one.
    [[nodiscard]] int errCheck() const { return m_errCheck; }

    // Why the last version check failed, for the alert; empty when it did
    // not fail or the reason is the general one.
    [[nodiscard]] const QString& UpgradeFailure() const { return m_upgradeFailure; }

protected:
    // The frame of an upgrade step: the status text, then the step's
    // statements in one transaction with the new version stamped at its
    // end. A body returning false, or a failing commit, rolls the whole step
    // back and the step's error is logged under the label. The body must not
    // commit (SetVersion does not).
    bool RunUpgradeStep(const char* label, double target, const std::function<bool()>& body);

    // Creates every table of a new file.
    void CreateNewDataListingTable();

    // The upgrade steps; each returns true after stamping its own version.
    bool UpdateTo1Point1();
    bool UpdateTo1Point2();
    bool UpdateTo1Point3();
    bool UpdateTo1Point4();
    bool UpdateTo1Point5();
    bool UpdateTo1Point6();
    bool UpdateTo1Point7();
    bool UpdateTo1Point8();
    bool UpdateTo1Point9();
    bool UpdateToV20();
    bool UpdateToV21();
    bool UpdateToV22();
    bool UpdateToV23();
    bool UpdateToV24();
    bool UpdateToV25();
    bool UpdateToV26();
    bool UpdateToV27();
    bool UpdateToV28();

    // Adds a column only when the table exists and lacks it; a failure is
    // logged under the label. True unless the ALTER failed.
    bool AddColumnIfMissing(const char* label, const QString& table, const QString& column,
                            const QString& declaration);

private:
    using Step = bool (DataDBBase::*)();

    // The step that upgrades a file of that version; none when no step
    // knows it.
    [[nodiscard]] static Step StepFor(double version);

    // Puts back the rows that an interrupted rebuild of an older program
    // left only in its work table (tempDataEntryTable for the entry tables,
    // tempTable for the clients): a missing or empty table gets them back.
    // A work table that holds rows is never dropped. When a table and its
    // work table both hold rows, nothing changes and false is returned with
    // UpgradeFailure saying so; the entries' work table of a file at version
    // 22 or later is the copy the step to 22 of earlier versions kept on
    // purpose, and stays as it is.
    bool RecoverInterruptedRebuild();

    // Copy expressions of an entry-table rebuild: an entry without a type
    // (NULL or empty) is an entry of time (0).
    [[nodiscard]] QMap<QString, QString> TypeDefaults(const QString& table);

    // Connects to the file and runs the checks before anything is written;
    // on a refusal it closes the connection, forgets the file and gives the
    // failure.
    OpenOutcome ConnectChecked();

    // Rebuilds a table of entries to its current column list, giving each
    // row the client of its project (-1 for a project that is gone).
    bool RebuildEntriesWithClient(const QString& table, const QString& clientColumn,
                                  const QString& jobColumn);

    int m_errCheck = 0;
    QString m_upgradeFailure;
    // The write an upgrade failed on (a full disk), for the message: the
    // file, its part and why; empty when no write failed.
    QString m_upgradeWrittenFile;
    QString m_upgradeWrittenRole;
    QString m_upgradeWriteCause;
    // The last version check met a file of a newer version.
    bool m_newerVersion = false;
};
