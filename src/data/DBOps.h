#pragma once

#include "data/ListKind.h"
#include "data/OpenOutcome.h"

#include <QString>
#include <QtGlobal>
#include <QStringList>
#include <memory>

class CategoryListing;
class DataDBBase;
class InvoiceDBBase;
class OBDataBase;

// The databases the program has open, the table specifications and small SQL utilities.
namespace DBOps {

// The open main data file's database, or null while none is open.
[[nodiscard]] OBDataBase* DataDB();
// Keeps the main data file's database (null: none), closing the one held
// before, and makes it the database the SQL error log looks at by default.
void SetDataDB(std::unique_ptr<OBDataBase> database);

// Forgets a full disk or I/O failure kept from an earlier change of the data
// file; a writer calls it before the change it may have to tell about.
void ClearDataWriteFault();
// The writer's own first words, then the data file by name, why its change
// failed (the disk is full, as SQLite gave it) and what was kept, in the
// words of the shared teller (WriteFailure).
[[nodiscard]] QString DataWriteFailureText(const QString& first, const QString& kept);
// Shows DataWriteFailureText(first, kept), with a beep.
void TellDataWriteFailure(const QString& first, const QString& kept);

// A number that changes whenever another main data file (or none) is kept,
// so that what was read from the one before is known to be stale.
[[nodiscard]] quint64 DataDBGeneration();

// The open invoice file's database, or null while none is open.
[[nodiscard]] OBDataBase* InvoiceDB();
// Keeps the invoice file's database (null: none), closing the one held before.
void SetInvoiceDB(std::unique_ptr<OBDataBase> database);

// The files of the open databases; empty when there is none.
[[nodiscard]] QString gDataFile();
[[nodiscard]] QString gInvoiceFile();

// Closes the invoice file and forgets it.
void CloseInvoiceBase();

// The row id of the last INSERT on the database's connection (whatever the
// table): -1 without a database, 0 without a connection.
[[nodiscard]] int LastID(OBDataBase* database);

// Whether no row of the list's table has this name, compared as the
// program compares text (letter case ignored, in every alphabet); false
// without a data file and when the query fails.
[[nodiscard]] bool IsUniqueName(const QString& name, ListKind kind);

// The number of rows of a table of the data file; -2 without a data file,
// 0 for a table that does not exist.
[[nodiscard]] int TableCount(const QString& table);

// The standard hourly-rate category (id 0), once made.
[[nodiscard]] std::shared_ptr<CategoryListing> StandardRateCategory();
void SetStandardRateCategory(std::shared_ptr<CategoryListing> category);

// The column list of a table's CREATE TABLE; empty for an unknown table.
[[nodiscard]] QString GetTableSpecs(const QString& table);

// The tables of the program's layouts for one kind of file: those every
// file of that kind holds, and with `withOptional` also those made only when
// a feature first needs them (the daily log, lists of older versions).
enum class SchemaFile { Data, Invoice };
[[nodiscard]] QStringList SchemaTables(SchemaFile file, bool withOptional = false);

// Makes sure a table exists in the database, creating it from its column
// list unless retry is set; true when it is there and no error was reported.
bool VerifyTable(const QString& table, OBDataBase* database, bool retry = false);

// Opening and creating the main data file and invoice files. What an open
// or a creation came to is told to the user by the caller.
OpenOutcome OpenDataFile(const QString& file);
// What a new data file holds besides its tables: the program's first start
// makes it whole, with the standard hourly-rate category (which the open
// would add otherwise), so that it is made entirely or not at all.
enum class NewDataFileRows { TablesOnly, WithStandardCategory };
OpenOutcome NewDataFile(const QString& file, NewDataFileRows rows = NewDataFileRows::TablesOnly);
OpenOutcome OpenInvoiceFile(const QString& file);
bool NewInvoiceFile(const QString& file);

// How preparing the standard hourly-rate category ended.
enum class StandardCategoryResult {
    Ready,     // in place, and kept as StandardRateCategory()
    NotMade,   // could not be saved
    NameTaken, // refused: flag set and another category carries the name
    Unreadable // the category table could not be read
};

// Prepares the standard hourly-rate category of the open data file (row 0
// of BillCatTable), named after the preference. The row is written only when
// it differs from what the preferences call for; with flag set, a name that
// another category carries is refused (NameTaken) for the caller to tell.
StandardCategoryResult PrepareStandardBillRateCategory(bool flag);
// Whether PrepareStandardBillRateCategory made the category Ready.
bool MakeStandardBillRateCategory(bool flag);
// Whether the name may serve as the standard category's name (mode -1: the
// standard-rate mode of the preferences).
bool CheckDefaultBillRateName(const QString& name, int mode = -1);

} // namespace DBOps
