/*
 * Checks that DBOps creates the tables of the data file and the invoice file with the expected
 * columns, order and constraints. The arrays at the top give a table's column count and its first
 * and last column; createAndCheck makes the tables of one array through DBOps::VerifyTable and
 * compares them with what the database then reports. The other helpers read sqlite_master for the
 * list of tables and the stored CREATE text. The later tests look at the text from
 * DBOps::GetTableSpecs and at the cases where VerifyTable must refuse or leave a table alone.
 */
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "support/TempFolders.h"

#include <gtest/gtest.h>

namespace {

// The count catches a column that was added or dropped, the two names one that moved to or from
// either end. A table with a single column has the same name twice, as LEDESInfoTable does.
struct TableShape {
    const char* table;
    int columns;
    const char* first;
    const char* last;
};

// The data file's tables in creation order, then the ones only older files
// hold, then the invoice file's.
constexpr TableShape kDataTables[] = {
    {"BillCatTable", 16, "bc_ID", "bc_Account"},
    {"ProjectTable", 13, "pr_ID", "pr_Exclude"},
    {"ClientTable", 17, "cl_ID", "cl_Exclude"},
    {"MarkupTable", 4, "mu_ID", "mu_Exclude"},
    {"GlossaryTable", 3, "gl_ID", "gl_Expanded"},
    {"UserTable", 7, "us_ID", "us_Exclude"},
    {"DataEntryTable", 35, "de_ID", "de_Archived"},
    {"InvoiceIDMasterTable", 3, "inid_ID", "inid_InvoiceID"},
    {"InvoiceFileIDTable", 3, "infi_ID", "infi_FileInfo"},
    {"FileInfoDataTable", 3, "fi_Version", "fi_BusinessInfo"},
    {"TaskTable", 4, "tsk_id", "tsk_Task"},
    {"BillingRates", 6, "brt_id", "brt_isDefault"},
    {"LEDESInfoTable", 1, "le_LastSerialNum", "le_LastSerialNum"},
    {"ExcludedCategoriesTable", 1, "exc_CategoryName", "exc_CategoryName"},
    {"ArchiveTable", 12, "ar_ID", "ar_Launcher"},
};

constexpr TableShape kOlderTables[] = {
    {"UserRateTable", 5, "ur_ID", "ur_Rate"},
    {"PostedDatesTable", 3, "pd_ID", "pd_UserID"},
    {"DLItemsTable", 4, "dli_ID", "dli_Date"},
    {"DLEntriesTable", 31, "dle_ID", "dle_SortOrder"},
    {"DefaultDLEntries", 24, "df_ID", "df_WriteoffAmount"},
};

// InvoiceFileDataTable shares the fi_ prefix and the first column with the data file's
// FileInfoDataTable, but has two columns instead of three.
constexpr TableShape kInvoiceTableShapes[] = {
    {"InvoiceDataTable", 20, "ind_ID", "ind_Timekeeper"},
    {"InvoiceTable", 65, "in_ID", "in_ColumnLabelTextColor"},
    {"InvoiceTotalsTable", 15, "int_ID", "int_TypeStr"},
    {"InvoiceProjectTable", 16, "inp_ID", "inp_GridNum"},
    {"InvoiceFileDataTable", 2, "fi_Version", "fi_FileIdentifier"},
};

// Lists the tables in creation order, since sqlite_master gives each new object a higher rowid as
// long as nothing is dropped. Names starting with sqlite_ are left out because the engine adds its
// own, such as sqlite_sequence for AUTOINCREMENT columns. A failed query gives an empty list.
QStringList userTables(OBDataBase& db)
{
    QStringList names;
    auto rows = db.DBSelect(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                           "'sqlite_%' ORDER BY rowid"));
    if (rows) {
        for (const QVariantList& row : rows->Rows())
            names << row.value(0).toString();
    }
    return names;
}

// Returns the CREATE statement as sqlite_master keeps it, so that letter case and the order of
// constraints can be checked. The result is empty when the query fails or nothing has that name.
QString createText(OBDataBase& db, const QString& table)
{
    auto rows = db.DBSelect(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {table});
    return rows && !rows->AtEnd() ? rows->IdxField(0).toString() : QString();
}

// Taking the array by reference lets the compiler supply N. ASSERT_TRUE leaves by a plain return,
// so the function must be void, and a table that cannot be made ends this helper but not the test
// that called it.
template <size_t N>
void createAndCheck(OBDataBase& db, const TableShape (&tables)[N])
{
    for (const TableShape& shape : tables) {
        const QString table = QString::fromLatin1(shape.table);
        ASSERT_TRUE(DBOps::VerifyTable(table, &db)) << shape.table;
        const QStringList columns = db.ColumnNames(table);
        EXPECT_EQ(columns.size(), shape.columns) << shape.table;
        // value() gives an empty string for an index out of range, so a table without columns
        // fails these expectations instead of stopping the program.
        EXPECT_EQ(columns.value(0), QString::fromLatin1(shape.first)) << shape.table;
        EXPECT_EQ(columns.value(columns.size() - 1), QString::fromLatin1(shape.last)) << shape.table;
        // Every column carries its table's prefix.
        const QString prefix = QString::fromLatin1(shape.first).section(QLatin1Char('_'), 0, 0) + QLatin1Char('_');
        // The underscore belongs to the prefix: "in_ID" gives "in_", which "ind_ID" does not start
        // with.
        for (const QString& column : columns)
            EXPECT_TRUE(column.startsWith(prefix)) << shape.table << " " << column.toStdString();
    }
}

} // namespace

TEST(TableSpecs, NewDataFileGetsItsTablesWithTheirColumns)
{
    TempFolders folders;
    OBDataBase db(folders.DataFile(QStringLiteral("new.qm7m")));
    ASSERT_TRUE(db.Connect(true));
    createAndCheck(db, kDataTables);

    // The tables were made in array order, so an extra table, a missing one or a different order
    // fails the comparison.
    QStringList expected;
    for (const TableShape& shape : kDataTables)
        expected << QString::fromLatin1(shape.table);
    EXPECT_EQ(userTables(db), expected);
    EXPECT_EQ(db.DBSelect(QStringLiteral("PRAGMA integrity_check"))->IdxField(0).toString(), QStringLiteral("ok"));
}

TEST(TableSpecs, OlderAndInvoiceTablesAreCreatedAlike)
{
    TempFolders folders;
    OBDataBase data(folders.DataFile(QStringLiteral("old.qm7m")));
    ASSERT_TRUE(data.Connect(true));
    createAndCheck(data, kOlderTables);

    OBDataBase invoices(folders.DataFile(QStringLiteral("new.qmmi")));
    ASSERT_TRUE(invoices.Connect(true));
    createAndCheck(invoices, kInvoiceTableShapes);
    EXPECT_EQ(userTables(invoices).size(), 5);
}

TEST(TableSpecs, ColumnOrderAndDeclarationsAreKeptAsWritten)
{
    TempFolders folders;
    OBDataBase db(folders.DataFile(QStringLiteral("order.qm7m")));
    ASSERT_TRUE(db.Connect(true));
    for (const char* table : {"DataEntryTable", "BillCatTable", "PostedDatesTable", "InvoiceDataTable",
                              "FileInfoDataTable", "InvoiceFileDataTable"})
        ASSERT_TRUE(DBOps::VerifyTable(QString::fromLatin1(table), &db)) << table;

    // DataEntryTable has 35 columns, so mid(32) is the last three, indexes 32 to 34.
    EXPECT_EQ(db.ColumnNames(QStringLiteral("DataEntryTable")).mid(32),
              (QStringList{QStringLiteral("de_Type"), QStringLiteral("de_InitialID"), QStringLiteral("de_Archived")}));
    EXPECT_EQ(db.ColumnNames(QStringLiteral("FileInfoDataTable")),
              (QStringList{QStringLiteral("fi_Version"), QStringLiteral("fi_FileIdentifier"),
                           QStringLiteral("fi_BusinessInfo")}));
    EXPECT_EQ(db.ColumnNames(QStringLiteral("InvoiceFileDataTable")),
              (QStringList{QStringLiteral("fi_Version"), QStringLiteral("fi_FileIdentifier")}));

    // bc_Account is declared without a type, and the table constraint follows the last column. The
    // final parenthesis closes the column list of the CREATE statement.
    EXPECT_TRUE(createText(db, QStringLiteral("BillCatTable"))
                    .endsWith(QStringLiteral("bc_Exclude Boolean, bc_Account, UNIQUE (bc_Name))")));
    EXPECT_TRUE(createText(db, QStringLiteral("PostedDatesTable")).contains(QStringLiteral("pd_Date Integer unique,")));

    // The unique name constraint is really there.
    EXPECT_TRUE(db.Execute(QStringLiteral("INSERT INTO BillCatTable (bc_Name, bc_Alias, bc_Rate, bc_Type) "
                                          "VALUES ('Design', 'Design', 1, 0)")));
    // Alias and rate differ from the first row; the repeated bc_Name is what hits the UNIQUE
    // clause.
    EXPECT_FALSE(db.Execute(QStringLiteral("INSERT INTO BillCatTable (bc_Name, bc_Alias, bc_Rate, bc_Type) "
                                           "VALUES ('Design', 'Other', 2, 0)")));
}

TEST(TableSpecs, SpecTextIsColumnsThenConstraint)
{
    // GetTableSpecs returns what goes between the parentheses of CREATE TABLE, without the table
    // name. The three cases are a table constraint at the end, a single bare column, and a UNIQUE
    // inside a column declaration.
    EXPECT_EQ(DBOps::GetTableSpecs(QStringLiteral("GlossaryTable")),
              QStringLiteral("gl_ID Integer PRIMARY KEY AUTOINCREMENT NOT NULL, gl_Name Text NOT NULL, "
                             "gl_Expanded Text NOT NULL, UNIQUE (gl_ID)"));
    EXPECT_EQ(DBOps::GetTableSpecs(QStringLiteral("LEDESInfoTable")), QStringLiteral("le_LastSerialNum Integer"));
    EXPECT_EQ(DBOps::GetTableSpecs(QStringLiteral("TaskTable")),
              QStringLiteral("tsk_id Integer PRIMARY KEY NOT NULL, tsk_EntryID Integer NOT NULL, "
                             "tsk_SaveSecs Double NOT NULL UNIQUE, tsk_Task Text"));
    // An unknown name gives an empty text, not a near match: "tempDataEntryTable" ends in a known
    // name and still has no specs.
    for (const char* unknown : {"", "Clients", "tempDataEntryTable", "sqlite_master"})
        EXPECT_TRUE(DBOps::GetTableSpecs(QString::fromLatin1(unknown)).isEmpty()) << unknown;
}

TEST(TableSpecs, VerifyTableCases)
{
    TempFolders folders;
    OBDataBase db(folders.DataFile(QStringLiteral("verify.qm7m")));
    ASSERT_TRUE(db.Connect(true));

    EXPECT_FALSE(DBOps::VerifyTable(QStringLiteral("ClientTable"), nullptr));

    // Retrying on a missing table only looks.
    EXPECT_FALSE(DBOps::VerifyTable(QStringLiteral("ExcludedCategoriesTable"), &db, true));
    // This table does have a column list, so it was the third argument that kept it from being
    // created.
    EXPECT_FALSE(db.TableExists(QStringLiteral("ExcludedCategoriesTable")));

    // A name without a column list cannot be made.
    EXPECT_FALSE(DBOps::VerifyTable(QStringLiteral("NoSuchTable"), &db));
    // Asked before any other query on the connection, so that the error is the one VerifyTable
    // left.
    EXPECT_TRUE(db.Error()) << "the failure stays for the caller to log";
    EXPECT_FALSE(db.TableExists(QStringLiteral("NoSuchTable")));

    // A creation that fails keeps its own error for the caller to log.
    db.DBExecute(QStringLiteral("CREATE TABLE other (x); CREATE INDEX MarkupTable ON other (x);"));
    // Tables and indexes share one set of names in SQLite, so the index made above blocks the
    // table. No table of that name exists yet, so VerifyTable tries to create it and gets the
    // engine's message.
    EXPECT_FALSE(DBOps::VerifyTable(QStringLiteral("MarkupTable"), &db));
    EXPECT_TRUE(db.ErrorMessage().contains(QStringLiteral("already"))) << db.ErrorMessage().toStdString();

    // An existing table, even of another layout, is left as it is.
    db.DBExecute(QStringLiteral("CREATE TABLE ClientTable (cl_ID INTEGER PRIMARY KEY, cl_Name TEXT);"
                                "INSERT INTO ClientTable VALUES (4, 'Kept');"));
    // This ClientTable has 2 columns where kDataTables expects 17. True therefore means only that
    // the table is there, not that it has the columns of its specs.
    EXPECT_TRUE(DBOps::VerifyTable(QStringLiteral("ClientTable"), &db));
    EXPECT_TRUE(DBOps::VerifyTable(QStringLiteral("ClientTable"), &db, true));
    EXPECT_EQ(db.ColumnNames(QStringLiteral("ClientTable")).size(), 2);
    EXPECT_EQ(db.DBSelect(QStringLiteral("SELECT cl_Name FROM ClientTable"))->IdxField(0).toString(),
              QStringLiteral("Kept"));

    // Without a connection nothing can be verified.
    OBDataBase closed(folders.DataFile(QStringLiteral("closed.qm7m")));
    EXPECT_FALSE(DBOps::VerifyTable(QStringLiteral("ClientTable"), &closed));
}
