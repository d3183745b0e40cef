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

    // Creates the file, every table and the version row; false only when
    // there is no file name or no connection can be made.
    bool NewDataFile(bool flag = false);

    // Connects to the existing file, upgrades it to the current version,
    // prepares the standard hourly-rate category and repairs the invoice
    // category; true when the file is ready for use. Problems the user must
    // know of ("The database is locked.", an encrypted or foreign file, a
    // failed upgrade) are told with an alert.
    bool OpenDataFile();

    // Reads the version and runs the upgrade ladder until the file is
    // current; false when a step failed or the version has no step.
    bool CheckVersion(const QString& file, bool giveUp = false);

    // Runs the one step the stored version calls for.
    bool UpdateFile(double version, const QString& file);

    // Renames other categories that carry the invoice category's name and
    // names the invoice category (-11) after the preference.
    void CheckInvoiceCategory();

    // Whether the table has a column of that name (error set when the table
    // could not be read).
    bool TestForField(const QString& table, const QString& field, bool& error);

    // Negates the entry ids of the task details of daily-log entries.
    void FlipDLDetailIDs();

    // Writes the schema version row (version 0: the current version).
    void SetVersion(OBDataBase* database, double version);

    // The alert shown when the safety copy before an upgrade step had to be
    // saved outside the support folder.
    [[nodiscard]] QString BackupAlertStr() const;

    // Opens made on this object that failed the version check; each open
    // starts again from 0.
    [[nodiscard]] int errCheck() const { return m_errCheck; }

protected:
    // The frame of an upgrade step: the numbered safety copy of the file
    // (when backup is set; none is made and false returned when it fails),
    // the status text, then the step's statements in one transaction with
    // the new version stamped at its end. A body returning false, or a
    // failing commit, rolls the whole step back.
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

private:
    int m_errCheck = 0;
};
