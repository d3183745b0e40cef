/*
 * Checks DBOps as the shared holder of the main data file and the invoice file, together with the
 * small queries it offers on them. Tests build a database, move it into DBOps and go on with a
 * borrowed pointer, which is good until DBOps is given another database. The results for a missing
 * file, a missing table and a failed query are checked separately, since callers get plain values
 * instead of errors. The SQL error log serves as a second witness: it must stay empty where odd
 * input is merely data, and must name the failing call where a query really fails.
 */
#include "core/FailureLogs.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "support/TempFolders.h"

#include <gtest/gtest.h>

namespace {

// Fresh folders and no open files before and after each test.
class DBOpsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // DBOps keeps its databases outside the fixture, so whatever an earlier test left there
        // has to go first.
        DBOps::SetDataDB(nullptr);
        DBOps::CloseInvoiceBase();
    }
    void TearDown() override
    {
        // The databases are released here, before the folders member is destroyed along with the
        // files in it.
        DBOps::SetDataDB(nullptr);
        DBOps::CloseInvoiceBase();
    }

    // Opens a new main data file with the given tables and keeps it in DBOps.
    OBDataBase* OpenDataFile(std::initializer_list<const char*> tables)
    {
        auto owned = std::make_unique<OBDataBase>(folders.DataFile(QStringLiteral("Quillmark Manager Data.qm7m")));
        OBDataBase* db = owned.get();
        // EXPECT is used because the ASSERT macros return without a value and so do not compile in
        // a function that returns a pointer.
        EXPECT_TRUE(db->Connect(true));
        for (const char* table : tables)
            EXPECT_TRUE(DBOps::VerifyTable(QString::fromLatin1(table), db)) << table;
        DBOps::SetDataDB(std::move(owned));
        // The pointer is borrowed: DBOps owns the database from the line above on.
        return db;
    }

    [[nodiscard]] QString SqlLog() const
    {
        return QString::fromUtf8(TempFolders::ReadAll(folders.DataFile(Globals::SQLErrorLogName())));
    }

    TempFolders folders;
};

} // namespace

TEST_F(DBOpsTest, WithoutFilesEverythingGivesItsEmptyResult)
{
    EXPECT_EQ(DBOps::DataDB(), nullptr);
    EXPECT_EQ(DBOps::InvoiceDB(), nullptr);
    EXPECT_TRUE(DBOps::gDataFile().isEmpty());
    EXPECT_TRUE(DBOps::gInvoiceFile().isEmpty());
    // Without a file the answer is false, the same as for a name already taken.
    EXPECT_FALSE(DBOps::IsUniqueName(QStringLiteral("Anyone"), ListKind::Timekeepers));
    // -2 means that there is no data file; a table missing from an open file counts as 0.
    EXPECT_EQ(DBOps::TableCount(QStringLiteral("ClientTable")), -2);
    EXPECT_EQ(DBOps::LastID(nullptr), -1);

    OBDataBase unconnected(folders.DataFile(QStringLiteral("x.qm7m")));
    // A database object without a connection gives 0, while a null pointer gives -1.
    EXPECT_EQ(DBOps::LastID(&unconnected), 0);

    // Closing is allowed when no invoice file is open.
    DBOps::CloseInvoiceBase();
    EXPECT_EQ(DBOps::InvoiceDB(), nullptr);
}

TEST_F(DBOpsTest, FilesAreThoseOfConnectedDatabases)
{
    auto data = std::make_unique<OBDataBase>(folders.DataFile(QStringLiteral("data.qm7m")));
    OBDataBase* dataDB = data.get();
    DBOps::SetDataDB(std::move(data));
    EXPECT_EQ(DBOps::DataDB(), dataDB);
    EXPECT_TRUE(DBOps::gDataFile().isEmpty()) << "no connection yet";
    ASSERT_TRUE(dataDB->Connect(true));
    // The same object now reports its path: the file name depends on the connection, not on being
    // held by DBOps.
    EXPECT_EQ(DBOps::gDataFile(), folders.DataFile(QStringLiteral("data.qm7m")));

    auto invoices = std::make_unique<OBDataBase>(folders.DataFile(QStringLiteral("bills.qmmi")));
    ASSERT_TRUE(invoices->Connect(true, true));
    DBOps::SetInvoiceDB(std::move(invoices));
    EXPECT_EQ(DBOps::gInvoiceFile(), folders.DataFile(QStringLiteral("bills.qmmi")));

    DBOps::CloseInvoiceBase();
    EXPECT_EQ(DBOps::InvoiceDB(), nullptr);
    EXPECT_TRUE(DBOps::gInvoiceFile().isEmpty());
    EXPECT_EQ(DBOps::DataDB(), dataDB) << "closing the invoice file leaves the data file";
}

TEST_F(DBOpsTest, LastIDIsTheConnectionsLastInsertWhateverTheTable)
{
    OBDataBase* db = OpenDataFile({"ClientTable", "ProjectTable"});
    // The explicit 41 sets the highest id, so the insert without an id gets 42, and that is the
    // value LastID must report.
    ASSERT_TRUE(db->Execute(QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name) VALUES (41, ?)"),
                            {QStringLiteral("First")}));
    ASSERT_TRUE(db->Execute(QStringLiteral("INSERT INTO ClientTable (cl_Name) VALUES (?)"), {QStringLiteral("Next")}));
    EXPECT_EQ(DBOps::LastID(db), 42);
}

TEST_F(DBOpsTest, IsUniqueNameComparesAsTheProgramComparesText)
{
    OBDataBase* db = OpenDataFile({"UserTable", "BillCatTable"});
    for (const QString& name : {QStringLiteral("O'Brien"), QStringLiteral("Ann"), QStringLiteral("Zoë"),
                                QStringLiteral("Émile Zola")})
        ASSERT_TRUE(db->Execute(QStringLiteral("INSERT INTO UserTable (us_Name) VALUES (?)"), {name}));

    // The field unique is the expected answer: false means that a stored name matches. The whole
    // text counts, so "Ann " with its trailing space is a different name from "Ann".
    const struct {
        const char* name;
        bool unique;
    } cases[] = {
        {"O'Brien", false},
        {"o'brien", false}, // letter case ignored
        {"Ann", false},
        {"ANN", false},
        {"Zoë", false},
        {"ZOË", false},
        {"émile zola", false}, // beyond A to Z too
        {"Emile Zola", true},  // an accent is not letter case
        {"Ann ", true},
        {"A%", true}, // no pattern characters
        {"An_", true},
        {"Ann' OR '1'='1", true},
        {"", true},
        {"Nobody", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DBOps::IsUniqueName(QString::fromUtf8(c.name), ListKind::Timekeepers), c.unique) << c.name;
    // Names with quotes must not have caused a failed statement, which would also have answered
    // false.
    EXPECT_TRUE(SqlLog().isEmpty());

}

// A query that fails answers false, so a caller cannot tell it from a taken name; the log holds
// the difference.
TEST_F(DBOpsTest, IsUniqueNameWithAFailedQueryIsNotUnique)
{
    OpenDataFile({"UserTable"});
    // The file has no ClientTable: the query fails and is logged.
    EXPECT_FALSE(DBOps::IsUniqueName(QStringLiteral("Acme"), ListKind::Clients));
    EXPECT_TRUE(SqlLog().contains(QStringLiteral("IN: DBOps.IsUniqueName"))) << SqlLog().toStdString();
}

TEST_F(DBOpsTest, TableCountCountsRowsOfExistingTablesOnly)
{
    OBDataBase* db = OpenDataFile({"MarkupTable"});
    // Stores M0, M1 and M2 with percentages 0, 10 and 20.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(db->Execute(QStringLiteral("INSERT INTO MarkupTable (mu_Name, mu_Percentage) VALUES (?, ?)"),
                                {QStringLiteral("M%1").arg(i), 10.0 * i}));
    EXPECT_EQ(DBOps::TableCount(QStringLiteral("MarkupTable")), 3);
    // This file was opened with MarkupTable alone. The missing table gives 0 and, as checked at
    // the end, no log entry.
    EXPECT_EQ(DBOps::TableCount(QStringLiteral("ClientTable")), 0);
    // A name is only ever a name: nothing of it runs as SQL.
    EXPECT_EQ(DBOps::TableCount(QStringLiteral("MarkupTable; DROP TABLE MarkupTable")), 0);
    EXPECT_EQ(DBOps::TableCount(QStringLiteral("Markup\"Table")), 0);
    // Still 3, so the DROP inside the earlier name did not run.
    EXPECT_EQ(DBOps::TableCount(QStringLiteral("MarkupTable")), 3);
    EXPECT_TRUE(SqlLog().isEmpty());
}

TEST_F(DBOpsTest, ReplacingTheDataFileClosesTheOldOne)
{
    OBDataBase* first = OpenDataFile({"ClientTable"});
    // Shows that the first file really was open before it is replaced.
    ASSERT_NE(first->GetEngineDB(), nullptr);
    auto second = std::make_unique<OBDataBase>(folders.DataFile(QStringLiteral("other.qm7m")));
    ASSERT_TRUE(second->Connect(true));
    OBDataBase* secondDB = second.get();
    // From here on, first must not be used: DBOps has let go of the database it points to.
    DBOps::SetDataDB(std::move(second));
    EXPECT_EQ(DBOps::DataDB(), secondDB);
    EXPECT_EQ(DBOps::gDataFile(), folders.DataFile(QStringLiteral("other.qm7m")));

    // The one-argument error log now looks at the new file.
    secondDB->DBExecute(QStringLiteral("SELECT * FROM Missing"));
    // This form gets a label and no database, so it reads the error from the one DBOps holds. The
    // failing statement has to run on that connection just before.
    Globals::SQLError(QStringLiteral("Test.Label"));
    EXPECT_TRUE(SqlLog().contains(QStringLiteral("no such table: Missing")));
}
