#pragma once

#include "data/OBDataBase.h"
#include "data/OpenOutcome.h"

#include <QMap>
#include <QStringList>
#include <functional>

// An invoice file (".qmmi"): creating it at the current version, opening it
// (defensively: it comes from outside) and upgrading an older file step by
// step, each step in one transaction after a safety copy of the file.
class InvoiceDBBase : public OBDataBase {
public:
    // The current schema version of invoice files.
    static constexpr double kCurrentVersion = 3;

    explicit InvoiceDBBase(QString file);

    // Creates the file, its five tables and the version row; false when
    // there is no file name or the file cannot be created.
    bool NewInvoiceFile();

    // Connects to the existing file, makes sure the link tables exist in the
    // main data file, and upgrades the file; opened when it is ready. A
    // locked file, a file that is no database, and a failed upgrade are in
    // the outcome for the opener to tell. A file that cannot be written (it
    // or its folder is read-only) is opened for reading only when it is
    // current as it stands (ReadOnlyOld otherwise): nothing is written to
    // it, and IsReadOnly() tells the callers that would change it.
    OpenOutcome OpenInvoiceFile();

    // Makes sure the five tables exist; a table that cannot be made is
    // written to the error log. Always true.
    bool CreateNewInvoiceListingTable();

    // Puts back what an interrupted rebuild left (RecoverInterruptedRebuild),
    // reads the version and runs the ladder until the file is current, then
    // completes the file's tables and columns (CompleteSchema); false when
    // the recovery found rows it must not choose between, no version can be
    // read, a step or the completion fails, or the version has no step.
    bool InvoiceVersionCheck(const QString& file);

    // Gives the file each of its five tables that it lacks and every column
    // of the current column lists that its tables lack (NULL in the existing
    // rows, or 0 and the empty text where the column may not be NULL). One
    // transaction; false, with the file unchanged, when a statement failed.
    bool CompleteSchema();

    // Why the last version check failed, when it can say more than the
    // general message; empty otherwise.
    [[nodiscard]] const QString& UpgradeFailure() const { return m_upgradeFailure; }

    // Writes the version into the first row of the database's version table
    // (inserting the row when there is none), inside the caller's transaction
    // when one is open; true when it was written.
    bool SetInvoiceVersion(OBDataBase* database, double version);

    // Runs the one step that follows the stored version; false when that
    // step failed or the version has no step.
    bool UpdateInvoiceVersion(double version, const QString& file);

protected:
    // How an upgrade step's work ended.
    enum class StepEnd {
        Failed,   // rolled back; the safety copy stays beside the file
        Done,     // stamped; the safety copy goes to the Trash
        DoneEarly // stamped with nothing to do; the safety copy stays
    };

    // The frame of an upgrade step: the "Obsolete" copy beside the file, the
    // status text, then the body and the new version stamp in one
    // transaction. A failing body or commit rolls the whole step back.
    bool RunUpgradeStep(const char* label, const QString& file, double target,
                        const std::function<StepEnd()>& body);

    bool UpdateInvoiceTo1Point1(const QString& file);
    bool UpdateInvoiceTo1Point2(const QString& file);
    bool UpdateInvoiceTo1Point3(const QString& file);
    bool UpdateInvoiceTo1Point4(const QString& file);
    bool UpdateInvoiceTo1Point5(const QString& file);
    bool UpdateInvoiceTo1Point6(const QString& file);
    bool UpdateInvoiceTo1Point8(const QString& file);
    bool UpdateInvoiceTo2(const QString& file);
    bool UpdateInvoiceTo3(const QString& file);

private:
    // Puts back the rows that an interrupted rebuild left only in the work
    // table tempDataEntryTable: a missing or empty table gets them back. A
    // work table that holds rows is never dropped. When the table and the
    // work table both hold rows, nothing changes and false is returned with
    // UpgradeFailure saying so.
    bool RecoverInterruptedRebuild();

    // Brings a table to its current column list when it lacks one of those
    // columns, copying rows by column name; each column it lacked gets the
    // SQL constant of `added` (the program's own text), or `fallback` when
    // `added` does not name it. False when the table is missing or a
    // statement failed.
    bool RebuildWhenShort(const QString& table, const QMap<QString, QString>& added,
                          const QString& fallback, QStringList* missing = nullptr);

    // Whether an open would change nothing in the file: no rows left by an
    // unfinished rebuild, the current version, every table and column.
    bool StandsCurrent();

    // Marks invoice lines whose category is the payment label or the
    // adjustment label with that line's entry type in ind_TypeCode; false
    // when an update failed.
    bool MarkLineTypes();

    // Notes the write an upgrade failed on (a full disk), for the message.
    void upgradeWriteFailed(const QString& file, const QString& role, const QString& cause);

    QString m_upgradeFailure;
    // The write an upgrade failed on: the file, its part and why; empty
    // when no write failed.
    QString m_upgradeWrittenFile;
    QString m_upgradeWrittenRole;
    QString m_upgradeWriteCause;
};
