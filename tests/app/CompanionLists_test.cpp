/*
 * Builds companion SQLite files on disk, copies their four lists into the open data file and
 * compares what arrives. CompanionLists::Copy is called directly to see its Outcome, and
 * App::CopyQMDataFileLists to see the alert a user gets. A good copy replaces the data file's own
 * rows, while a refused, unreadable or failing one must leave the dump taken in SetUp unchanged.
 * The dumps use connections of their own, so they show what is committed to the file, not what the
 * program's connection may still hold back.
 */
#include "app/App.h"
#include "app/CompanionLists.h"
#include "core/WriteFailure.h"
#include "core/FailureLogs.h"
#include "data/DataFileTest.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

namespace {

// The companion program's four lists, as its data file holds them.
const char* const kCompanionSchema = R"sql(
CREATE TABLE ClientListing (ID INTEGER PRIMARY KEY, Address1 TEXT, Address2 TEXT, BillRate REAL, Calendar TEXT,
    City TEXT, Code TEXT, Company TEXT, Contact TEXT, Country TEXT, Email TEXT, Name TEXT, State TEXT,
    Telephone TEXT, Zip TEXT);
CREATE TABLE ProjectListing (ID INTEGER PRIMARY KEY, Client INTEGER, CustomData TEXT, Estimate REAL, JobNum TEXT,
    Name TEXT, PONum TEXT, BillRate REAL, Description TEXT, Archive BOOLEAN, ExtrnRef TEXT);
CREATE TABLE CategoryListing (ID INTEGER PRIMARY KEY, MarkupPct INTEGER, MarkupName TEXT, NoRate BOOLEAN,
    RetainerDefault BOOLEAN, Name TEXT, Alias TEXT, Rate REAL, Taxable1 BOOLEAN, Taxable2 BOOLEAN,
    Taxable3 BOOLEAN, Type INTEGER, ExtrnRef TEXT);
CREATE TABLE MarkupItem (id INTEGER PRIMARY KEY, name TEXT, percent REAL);
)sql";

// Client ids 7 and 9 leave a gap so that renumbering would show, project 4 is archived, the
// doubled quote is SQL for O'Brien, and category 2 names the markup Rush. The tests below depend
// on these values.
const char* const kCompanionRows = R"sql(
INSERT INTO ClientListing VALUES (7, '1 Main St', '', 120.5, '', 'Springfield', 'AC', 'Acme', 'Ann', 'US',
    'ann@acme.test', 'Acme', 'IL', '555-0100', '62701');
INSERT INTO ClientListing VALUES (9, '', '', 0, '', '', 'OB', 'O''Brien & Sons', 'Bob', '', '', 'O''Brien & Sons',
    '', '', '');
INSERT INTO ProjectListing VALUES (3, 7, '', 1000, '2024-001', 'Audit', 'PO1', 150, 'Yearly audit', 0, 'X1');
INSERT INTO ProjectListing VALUES (4, 9, '', 0, '2024-002', 'Old matter', '', 0, '', 1, '');
INSERT INTO ProjectListing VALUES (5, 9, '', 0, '2024-003', 'New matter', '', 0, '', 0, '');
INSERT INTO CategoryListing VALUES (1, 0, '', 0, 0, 'Consulting', 'CONS', 100, 1, 0, 0, 0, 'C1');
INSERT INTO CategoryListing VALUES (2, 1, 'Rush', 0, 0, 'Travel', 'TRV', 50, 0, 0, 0, 1, '');
INSERT INTO MarkupItem VALUES (4, 'Rush', 25);
)sql";

// These names are joined into SQL text unescaped, so they have to stay plain identifiers. Their
// order is the order of the dump.
const char* const kListTables[] = {"ClientTable", "ProjectTable", "BillCatTable", "MarkupTable"};

// Runs SQL on a file through a connection of the test's own.
void execute(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    // The create flag lets a companion file come into being here. A failed ASSERT returns from
    // this helper only, not from the test.
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr),
              SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    // The message belongs to SQLite, so it is copied before being freed, and the connection is
    // closed before the check so that a failed statement leaves no file open. Freeing a null
    // message does nothing.
    const QString error = QString::fromUtf8(message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << error.toStdString();
}

// Every row of the four lists, every value with its storage type, in row
// order: two equal dumps hold the same lists value for value.
QStringList dumpLists(const QString& path)
{
    QStringList rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // A failed open usually still hands back a connection, which has to be closed as well.
        sqlite3_close(db);
        // One entry is fewer than the four SetUp demands, so an unreadable file can't pass for a
        // matching dump.
        return {QStringLiteral("unreadable")};
    }
    for (const char* table : kListTables) {
        sqlite3_stmt* statement = nullptr;
        const QByteArray sql = QByteArray("SELECT * FROM ") + table + " ORDER BY rowid";
        sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList values{QString::fromLatin1(table)};
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                // NULL and empty text both print as nothing; the type number keeps them apart, 5
                // for NULL and 3 for text.
                values << QString::number(sqlite3_column_type(statement, column)) + QLatin1Char(':') +
                              QString::fromUtf8(text ? text : "");
            }
            rows << values.join(QLatin1Char('|'));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

// An open data file whose lists hold rows of their own, and companion files
// built beside it.
class CompanionListsTest : public DataFileTest {
protected:
    void SetUp() override
    {
        Create();
        // Each list gets a row the companion does not have, so a copy that merges instead of
        // replacing, or one that is half undone, would show.
        Exec(QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name) VALUES (1, 'Our client');"
                            "INSERT INTO ProjectTable (pr_ID, pr_Client, pr_JobNum, pr_Name) VALUES (1, 1, 'J1', 'Ours');"
                            "INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type) "
                            "VALUES (5, 'Our category', 'OC', 80, 0);"
                            "INSERT INTO MarkupTable (mu_ID, mu_Name, mu_Percentage) VALUES (1, 'Ours', 10);"));
        ASSERT_TRUE(DBOps::OpenDataFile(path));
        before = dumpLists(path);
        ASSERT_GE(before.size(), 4);
    }

    // A companion file in a folder of the given name; extra SQL runs after
    // the standard schema and rows.
    QString companion(const QString& extra = {}, const QString& folderName = QStringLiteral("Companion"))
    {
        // The file name is fixed, so a second call in one test needs another folder: in the same
        // one, CREATE TABLE would meet the existing tables and fail.
        const QString folder = folders.Root() + QLatin1Char('/') + folderName;
        QDir().mkpath(folder);
        const QString file = folder + QStringLiteral("/Quillmark Data.qm9d");
        execute(file, QString::fromUtf8(kCompanionSchema) + QString::fromUtf8(kCompanionRows) + extra);
        return file;
    }

    // Whether the data file's connection still has the companion attached.
    [[nodiscard]] bool companionAttached()
    {
        QStringList names;
        DBOps::DataDB()->ForEachRow(QStringLiteral("PRAGMA database_list"), {}, [&](const QueryRow& row) {
            names << row.Text(1);
            return true;
        });
        return names.contains(QStringLiteral("companion"));
    }

    QStringList before;
};

TEST_F(CompanionListsTest, GoodCopyLandsWholeAndTheFileIsReadAfresh)
{
    const QString file = companion();
    const QByteArray companionBytes = TempFolders::ReadAll(file);
    App app;
    app.CopyQMDataFileLists(file);

    EXPECT_EQ(Alerts().toStdString(), "List copying is complete.");
    EXPECT_EQ(prompter->Beeps(), 1);
    ASSERT_NE(DBOps::DataDB(), nullptr) << "the data file was opened again";
    EXPECT_EQ(DBOps::gDataFile(), path);
    EXPECT_EQ(Value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(Value(QStringLiteral("SELECT group_concat(cl_ID || ':' || cl_Name, ',') FROM ClientTable")).toString(),
              QStringLiteral("7:Acme,9:O'Brien & Sons"));
    // Each project reads id, client and archive flag: 4>9:1 is project 4 of client 9, archived.
    EXPECT_EQ(Value(QStringLiteral("SELECT group_concat(pr_ID || '>' || pr_Client || ':' || pr_Archive, ',') "
                                   "FROM ProjectTable"))
                  .toString(),
              QStringLiteral("3>7:0,4>9:1,5>9:0"))
        << "ids carry over, archived projects too";
    // The companion has no such columns. A NULL would fail the comparison with '' and make the
    // first count smaller than the second, so equal counts mean empty text was stored.
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM BillCatTable WHERE bc_LEDESType = '' AND bc_Account = ''"))
                  .toInt(),
              Value(QStringLiteral("SELECT count(*) FROM BillCatTable WHERE bc_ID > 0")).toInt());
    // The ending .0 shows that the rate is stored as a real number; SQLite prints the integer 50
    // without it.
    EXPECT_EQ(Value(QStringLiteral("SELECT bc_Alias || ':' || bc_Rate || ':' || bc_MarkupName FROM BillCatTable "
                                   "WHERE bc_ID = 2"))
                  .toString(),
              QStringLiteral("TRV:50.0:Rush"));
    EXPECT_EQ(Value(QStringLiteral("SELECT mu_ID || ':' || mu_Name || ':' || mu_Percentage FROM MarkupTable"))
                  .toString(),
              QStringLiteral("4:Rush:25.0"));
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM ClientTable WHERE cl_Name = 'Our client'")).toInt(), 0);
    EXPECT_EQ(TempFolders::ReadAll(file), companionBytes) << "the companion file is only read";
    EXPECT_FALSE(companionAttached());
}

TEST_F(CompanionListsTest, EmptyCompanionListsLeaveTheListsEmpty)
{
    const QString file = companion(QStringLiteral(
        "DELETE FROM ClientListing; DELETE FROM ProjectListing; DELETE FROM CategoryListing; DELETE FROM MarkupItem;"));
    // Empty lists are a success, not a reason to keep the old rows: those added in SetUp have to
    // go too.
    ASSERT_EQ(CompanionLists::Copy(*DBOps::DataDB(), file), CompanionLists::Outcome::Copied);
    for (const char* table : kListTables)
        EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(table)).toInt(), 0) << table;
}

TEST_F(CompanionListsTest, QuoteInThePathIsJustPartOfTheName)
{
    // A path pasted into an SQL string would end at the first quote. The count of 3 is the
    // companion's number of projects, where SetUp added one.
    const QString file = companion({}, QStringLiteral("O'Brien's \"lists\"; DROP TABLE x"));
    ASSERT_EQ(CompanionLists::Copy(*DBOps::DataDB(), file), CompanionLists::Outcome::Copied);
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM ProjectTable")).toInt(), 3);
}

TEST_F(CompanionListsTest, ListsThatAreNotPlainTablesAreRefusedWithNothingChanged)
{
    // The view offers the 15 columns of the real table, so column names alone would not tell them
    // apart. The trigger names its table in lower case, which SQLite treats as the same table, so
    // the search has to ignore case. A list that does not exist gets the same outcome.
    const struct {
        const char* name;
        const char* extra;
    } cases[] = {
        {"view", "DROP TABLE ClientListing; CREATE TABLE Other (Name TEXT);"
                 "CREATE VIEW ClientListing AS SELECT 1 AS ID, '' AS Address1, '' AS Address2, 0 AS BillRate, "
                 "'' AS Calendar, '' AS City, '' AS Code, '' AS Company, '' AS Contact, '' AS Country, '' AS Email, "
                 "Name, '' AS State, '' AS Telephone, '' AS Zip FROM Other;"},
        {"trigger", "CREATE TABLE Log (x); CREATE TRIGGER Watch AFTER INSERT ON projectlisting "
                    "BEGIN INSERT INTO Log VALUES (1); END;"},
        {"virtual table", "DROP TABLE MarkupItem; CREATE VIRTUAL TABLE MarkupItem USING fts5(id, name, percent);"},
        {"missing table", "DROP TABLE CategoryListing;"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString file = companion(QString::fromUtf8(c.extra), QStringLiteral("Companion %1").arg(++n));
        EXPECT_EQ(CompanionLists::Copy(*DBOps::DataDB(), file), CompanionLists::Outcome::NotPlainTables) << c.name;
        EXPECT_EQ(dumpLists(path), before) << c.name;
    }
    App app;
    app.CopyQMDataFileLists(companion(QString::fromUtf8(cases[0].extra), QStringLiteral("Refused")));
    EXPECT_EQ(Alerts().toStdString(), "There is a problem reading the file: Quillmark Data.qm9d. Its lists are not stored as "
                        "plain tables, so nothing was copied.");
    EXPECT_EQ(dumpLists(path), before);
}

TEST_F(CompanionListsTest, CopyFailingMidwayLeavesEveryListAsItWas)
{
    // Each case passes the check for plain tables and fails at another step: no percent column,
    // both categories called Consulting, project 5 without a job number. The label is the step's
    // name in the error log.
    const struct {
        const char* name;
        const char* extra;
        const char* label;
    } cases[] = {
        {"markups lack a column", "DROP TABLE MarkupItem; CREATE TABLE MarkupItem (id INTEGER PRIMARY KEY, name TEXT);",
         "Copy markups table"},
        {"two categories of one name", "UPDATE CategoryListing SET Name = 'Consulting';", "Copy categories table"},
        {"a project without a job number", "UPDATE ProjectListing SET JobNum = NULL WHERE ID = 5;",
         "Copy project table"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString file = companion(QString::fromUtf8(c.extra), QStringLiteral("Midway %1").arg(++n));
        EXPECT_EQ(CompanionLists::Copy(*DBOps::DataDB(), file), CompanionLists::Outcome::CopyFailed) << c.name;
        EXPECT_EQ(dumpLists(path), before) << c.name;
        // An open transaction or a leftover attachment would also spoil the next case: the schema
        // name would still be taken when the next file is attached.
        EXPECT_FALSE(DBOps::DataDB()->InTransaction()) << c.name;
        EXPECT_FALSE(companionAttached()) << c.name;
        EXPECT_TRUE(TempFolders::ReadAll(folders.DataFile(Globals::SQLErrorLogName()))
                        .contains(QByteArray("App.CopyQMDataFileLists: ") + c.label))
            << c.name;
    }
    App app;
    // Case 0 is used because its lacking column gives an exact SQLite text to expect.
    app.CopyQMDataFileLists(companion(QString::fromUtf8(cases[0].extra), QStringLiteral("Told")));
    // The refused statement's own words are the cause.
    EXPECT_EQ(Alerts(), WriteFailure::Text(QStringLiteral("There was a problem importing listings into this file."),
                                           {{QStringLiteral("data file"), path}}, QStringLiteral("no such column: percent"),
                                           QStringLiteral("Nothing was changed: its lists are as they were.")));
    EXPECT_EQ(prompter->Beeps(), 1);
    EXPECT_EQ(dumpLists(path), before);
}

TEST_F(CompanionListsTest, FilesThatAreNoDatabaseAreUnreadable)
{
    const QString text = folders.Root() + QStringLiteral("/notes.qm9d");
    TempFolders::WriteAll(text, "These are not the lists you are looking for.\n");
    // SQLite looks at a file's content only on first use, so the text file may still open and fail
    // later; the second path does not exist and the third is a folder. The three have to end
    // alike.
    for (const QString& file : {text, folders.Root() + QStringLiteral("/missing.qm9d"), folders.Root()}) {
        EXPECT_EQ(CompanionLists::Copy(*DBOps::DataDB(), file), CompanionLists::Outcome::Unreadable)
            << file.toStdString();
    }
    EXPECT_FALSE(QFile::exists(folders.Root() + QStringLiteral("/missing.qm9d"))) << "never created";
    App app;
    app.CopyQMDataFileLists(text);
    EXPECT_EQ(Alerts().toStdString(), "There is a problem reading the file: notes.qm9d");
    EXPECT_EQ(dumpLists(path), before);
}

TEST_F(CompanionListsTest, ReadOnlyConnectionNeitherCreatesNorWrites)
{
    const QString missing = folders.Root() + QStringLiteral("/missing.qm9d");
    OBDataBase absent(missing);
    EXPECT_FALSE(absent.Connect(true, true, true));
    EXPECT_FALSE(QFile::exists(missing));

    const QString file = companion();
    const QByteArray bytes = TempFolders::ReadAll(file);
    OBDataBase source(file);
    ASSERT_TRUE(source.Connect(false, true, true));
    EXPECT_FALSE(source.Execute(QStringLiteral("DELETE FROM ClientListing")));
    // Extended codes keep the basic one in their low byte: 1032, for example, is 4 * 256 + 8 and
    // gives 8, SQLITE_READONLY.
    EXPECT_EQ(source.ErrorCode() & 0xff, SQLITE_READONLY);
    // Closed before the bytes are read, so that this connection can no longer change the file.
    source.Close();
    EXPECT_EQ(TempFolders::ReadAll(file), bytes);
}

} // namespace
