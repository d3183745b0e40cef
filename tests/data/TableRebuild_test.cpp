/*
 * Runs TableRebuild against real database files in a temp folder. Most tests make an old table by
 * SQL, change it inside a Transaction and then compare the rows, the columns, the work table and
 * SQLite's integrity check with what they expect. A Transaction that is not committed rolls back
 * at the end of its block, which the failure test relies on. The loops run their cases on
 * connections that stay open, so each case first drops the tables an earlier one may have left.
 */
#include "data/DBOps.h"
#include "data/FixtureDatabase.h"
#include "data/OBDataBase.h"
#include "data/TableRebuild.h"
#include "data/Transaction.h"
#include "support/TempFolders.h"

#include <gtest/gtest.h>

namespace {

// GoogleTest makes a new fixture object for each test, so each has its own folder and database
// file and no table passes from one test to the next.
class TableRebuildTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests use db without checking
    // the connection again.
    void SetUp() override { ASSERT_TRUE(db.Connect(true)); }

    // Copies the rows out of the result, so that they outlive it and two reads can be compared as
    // a whole. A null result is recorded as a failure and gives an empty list; the calling test
    // goes on.
    QList<QVariantList> Rows(const QString& sql)
    {
        QList<QVariantList> rows;
        auto set = db.DBSelect(sql);
        EXPECT_NE(set, nullptr) << sql.toStdString();
        if (set) {
            for (const QVariantList& row : set->Rows())
                rows << row;
        }
        return rows;
    }

    // SQLite answers with the single text ok when it finds no damage. A null result gives an empty
    // string, which fails the comparison with ok too.
    [[nodiscard]] QString Integrity()
    {
        auto rows = db.DBSelect(QStringLiteral("PRAGMA integrity_check"));
        return rows ? rows->IdxField(0).toString() : QString();
    }

    // Must be declared before db, whose initializer asks it for the path. Members are destroyed in
    // reverse order, so the connection also goes before the folder does.
    TempFolders folders;
    OBDataBase db{folders.DataFile(QStringLiteral("rebuild.qm7m"))};
};

} // namespace

TEST_F(TableRebuildTest, RowsAreKeptByColumnNameWhateverTheOldLayout)
{
    const QString spec = DBOps::GetTableSpecs(QStringLiteral("ClientTable"));
    // Old layouts: fewer columns, other order, other letter case, a column
    // the new layout no longer has.
    // The column the new layout lacks is kept after its columns.
    const std::pair<const char*, int> oldLayouts[] = {
        {"cl_ID INTEGER PRIMARY KEY, cl_Name TEXT, cl_City TEXT", 17},
        {"cl_City TEXT, cl_Name TEXT, cl_ID INTEGER PRIMARY KEY, cl_Obsolete TEXT", 18},
        {"CL_ID INTEGER PRIMARY KEY, CL_NAME TEXT, Cl_City TEXT", 17},
    };
    for (const auto& [layout, columns] : oldLayouts) {
        db.DBExecute(QStringLiteral("DROP TABLE IF EXISTS ClientTable"));
        ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE ClientTable (%1)").arg(QString::fromLatin1(layout))));
        // The columns are named because their order differs between the layouts. Row 9 has a NULL
        // city, which must not come back as an empty text.
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name, cl_City) VALUES "
                                              "(3, 'O''Brien', 'Cork'), (9, 'Zoë', NULL)")));
        {
            Transaction change(&db);
            ASSERT_TRUE(change.Begun());
            ASSERT_TRUE(TableRebuild::Rebuild(db, QStringLiteral("ClientTable"), spec)) << layout;
            ASSERT_TRUE(change.Commit());
        }
        // The layout has 17 columns. The second case has 18, as cl_Obsolete is put behind them;
        // the third stays at 17, so CL_NAME was taken for cl_Name and not for a further column.
        EXPECT_EQ(db.ColumnNames(QStringLiteral("ClientTable")).size(), columns) << layout;
        const auto rows = Rows(QStringLiteral("SELECT cl_ID, cl_Name, cl_City, cl_Exclude FROM ClientTable ORDER BY cl_ID"));
        ASSERT_EQ(rows.size(), 2) << layout;
        // None of the old layouts has cl_Exclude, so a kept row reads NULL there, which equals an
        // empty QVariant.
        EXPECT_EQ(rows[0], (QVariantList{3, QStringLiteral("O'Brien"), QStringLiteral("Cork"), QVariant()})) << layout;
        EXPECT_EQ(rows[1].value(1).toString(), QStringLiteral("Zoë")) << layout;
        EXPECT_TRUE(rows[1].value(2).isNull()) << layout;
        EXPECT_FALSE(db.TableExists(QStringLiteral("tempDataEntryTable")));
        EXPECT_EQ(Integrity(), QStringLiteral("ok"));
    }

    // The new table's ids go on after the kept ones.
    ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO ClientTable (cl_Name) VALUES ('New')")));
    // The highest kept id is 9, so the next is 10. Rows numbered anew as 1 and 2 would have led to
    // 3.
    EXPECT_EQ(db.LastInsertRowID(), 10);
}

// Columns that the new layout lacks (added by another version, or another
// program) keep every value through a rebuild, each stored as before, and
// their type affinity: read back through a connection of the test's own.
TEST_F(TableRebuildTest, AColumnTheLayoutLacksKeepsItsValuesAndItsAffinity)
{
    // The kept columns cover SQLite's five affinities: TEXT holds the leading zero of 0555,
    // INTEGER and REAL (from DOUBLE) hold numbers, cl_Any without a type leaves a blob a blob, and
    // Boolean counts as NUMERIC, which stores 'yes' as text and 1 as an integer.
    ASSERT_TRUE(db.Execute(QStringLiteral(
        "CREATE TABLE ClientTable (cl_ID INTEGER PRIMARY KEY, cl_Name TEXT, cl_Fax TEXT, cl_Rank INTEGER, "
        "cl_Weight DOUBLE, cl_Any, cl_Flag Boolean, UNIQUE (cl_Name))")));
    ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO ClientTable VALUES (3, 'Acme', '0555', 7, 1.5, x'00ff', 'yes'), "
                                          "(4, 'Zoë', NULL, NULL, NULL, 'text', 1)")));
    {
        Transaction change(&db);
        ASSERT_TRUE(change.Begun());
        ASSERT_TRUE(TableRebuild::Rebuild(db, QStringLiteral("ClientTable"),
                                          DBOps::GetTableSpecs(QStringLiteral("ClientTable")), QStringLiteral("tempTable")));
        ASSERT_TRUE(change.Commit());
    }
    // The numbers are written as text on purpose. Only columns that still have INTEGER and REAL
    // affinity turn '12' into 12 and '2' into 2.0; columns made again without their types would
    // keep the text.
    ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name, cl_Rank, cl_Weight) "
                                          "VALUES (5, 'New', '12', '2')")));
    db.Close();
    const QString file = folders.DataFile(QStringLiteral("rebuild.qm7m"));
    const auto value = [&](const char* sql) {
        return FixtureDatabase::Value(file, QString::fromUtf8(sql)).toString().toStdString();
    };
    EXPECT_EQ(value("PRAGMA integrity_check"), "ok");
    // quote() writes a value as an SQL literal, so its storage class can be seen: '0555' is text,
    // 7 an integer, 2.0 a real, X'00FF' a blob. It also turns NULL into a word; a bare NULL would
    // make the whole joined text of its row NULL. The inner SELECT sorts the rows before
    // group_concat joins them.
    EXPECT_EQ(value("SELECT group_concat(cl_ID || ':' || quote(cl_Fax) || ',' || quote(cl_Rank) || ',' || "
                    "quote(cl_Weight) || ',' || quote(cl_Any) || ',' || quote(cl_Flag), ' ') FROM "
                    "(SELECT * FROM ClientTable ORDER BY cl_ID)"),
              "3:'0555',7,1.5,X'00FF','yes' 4:NULL,NULL,NULL,'text',1 5:NULL,12,2.0,NULL,NULL");
    EXPECT_EQ(value("SELECT typeof(cl_Rank) || typeof(cl_Weight) FROM ClientTable WHERE cl_ID = 5"), "integerreal");
    // The layout's own columns, its constraint among them, come first.
    EXPECT_EQ(value("SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_table_info('ClientTable') "
                    "WHERE cid >= 16)"),
              "cl_Exclude,cl_Fax,cl_Rank,cl_Weight,cl_Any,cl_Flag");
    // An INTEGER PRIMARY KEY is the rowid itself and has no index in this list, so the count is
    // that of the UNIQUE constraint alone.
    EXPECT_EQ(value("SELECT count(*) FROM pragma_index_list('ClientTable') WHERE \"unique\" = 1"), "1");
}

TEST_F(TableRebuildTest, ExpressionsFillColumnsFromTheOldRow)
{
    ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE MarkupTable (mu_ID INTEGER PRIMARY KEY, mu_Name TEXT, pct TEXT)")));
    ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO MarkupTable VALUES (1, 'Ten', '10'), (2, 'Half', '0.5')")));
    Transaction change(&db);
    // The last argument pairs a new column with an SQL expression worked out on the old row: '10'
    // in pct becomes 10.0 in mu_Percentage, and mu_Exclude gets 0 where it would otherwise have no
    // value. mu_ID and mu_Name need no expression, as both layouts have them.
    ASSERT_TRUE(TableRebuild::Rebuild(db, QStringLiteral("MarkupTable"), DBOps::GetTableSpecs(QStringLiteral("MarkupTable")),
                                      QStringLiteral("tempTable"),
                                      {{QStringLiteral("mu_percentage"), QStringLiteral("CAST(pct AS REAL)")},
                                       {QStringLiteral("mu_Exclude"), QStringLiteral("0")}}));
    ASSERT_TRUE(change.Commit());
    const auto rows = Rows(QStringLiteral("SELECT mu_ID, mu_Name, mu_Percentage, mu_Exclude FROM MarkupTable ORDER BY mu_ID"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], (QVariantList{1, QStringLiteral("Ten"), 10.0, 0}));
    EXPECT_EQ(rows[1], (QVariantList{2, QStringLiteral("Half"), 0.5, 0}));
    EXPECT_FALSE(db.TableExists(QStringLiteral("tempTable")));
}

TEST_F(TableRebuildTest, AFailureRolledBackLosesNothing)
{
    // Each case breaks the rebuild at a different statement; the caller's
    // rollback must leave the old table and its rows exactly as they were.
    const struct {
        const char* what;
        const char* spec;
        // SQL run before the rebuild, or null. It also decides whether a work table has to be
        // there at the end.
        const char* leftover;
    } cases[] = {
        {"bad column list", "cl_ID Integer PRIMARY KEY, ???", nullptr},
        {"copy refused by a new NOT NULL column",
         "cl_ID Integer PRIMARY KEY, cl_Name Text NOT NULL, cl_Required Text NOT NULL", nullptr},
        {"copy refused by a new UNIQUE constraint", "cl_ID Integer PRIMARY KEY, cl_Name Text, cl_City Text UNIQUE",
         nullptr},
        {"interrupted run left a work table", "cl_ID Integer PRIMARY KEY, cl_Name Text NOT NULL, cl_Required Text NOT NULL",
         "CREATE TABLE tempDataEntryTable (junk); INSERT INTO tempDataEntryTable VALUES (1);"},
    };
    for (const auto& c : cases) {
        db.DBExecute(QStringLiteral("DROP TABLE IF EXISTS ClientTable; DROP TABLE IF EXISTS tempDataEntryTable;"));
        ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE ClientTable (cl_ID INTEGER PRIMARY KEY, cl_Name TEXT, cl_City TEXT)")));
        // Both cities are 'Same', so a UNIQUE cl_City refuses the second row. The cases with
        // cl_Required fail because the old rows have no value for a column that may not be NULL.
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO ClientTable VALUES (1, 'A', 'Same'), (2, 'B', 'Same')")));
        if (c.leftover)
            db.DBExecute(QString::fromLatin1(c.leftover));
        const auto before = Rows(QStringLiteral("SELECT * FROM ClientTable ORDER BY cl_ID"));

        {
            Transaction change(&db);
            ASSERT_TRUE(change.Begun()) << c.what;
            EXPECT_FALSE(TableRebuild::Rebuild(db, QStringLiteral("ClientTable"), QString::fromLatin1(c.spec))) << c.what;
            // Asked while the transaction is still open, so the error seen is the rebuild's and
            // not one from the rollback.
            EXPECT_TRUE(db.Error()) << c.what << ": the failing statement's error is kept";
        } // rolled back here

        EXPECT_FALSE(db.InTransaction()) << c.what;
        EXPECT_EQ(db.ColumnNames(QStringLiteral("ClientTable")),
                  (QStringList{QStringLiteral("cl_ID"), QStringLiteral("cl_Name"), QStringLiteral("cl_City")}))
            << c.what;
        EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM ClientTable ORDER BY cl_ID")), before) << c.what;
        // A leftover work table was there before the transaction began, so the rollback must bring
        // it back even if the rebuild had dropped it. In the other cases none may remain.
        EXPECT_EQ(db.TableExists(QStringLiteral("tempDataEntryTable")), c.leftover != nullptr) << c.what;
        EXPECT_EQ(Integrity(), QStringLiteral("ok")) << c.what;
    }
}

TEST_F(TableRebuildTest, SharedColumnsFollowTheNewOrder)
{
    db.DBExecute(QStringLiteral("CREATE TABLE a (z, Y, x); CREATE TABLE b (x, w, y);"));
    // The result follows b in order and in spelling: x before y, and y although a has Y. The
    // columns z and w are each in one table only and drop out.
    EXPECT_EQ(TableRebuild::SharedColumns(db, QStringLiteral("a"), QStringLiteral("b")),
              (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    // A table that does not exist shares no columns; the answer is an empty list.
    EXPECT_TRUE(TableRebuild::SharedColumns(db, QStringLiteral("missing"), QStringLiteral("b")).isEmpty());
}

TEST_F(TableRebuildTest, TheIdCounterOutlivesTheRebuildWhereTheTableHasOne)
{
    // Invoice files are opened defensively; the counter is written there too.
    OBDataBase defensive(folders.DataFile(QStringLiteral("defensive.qmmi")));
    ASSERT_TRUE(defensive.Connect(true, true));
    // With AUTOINCREMENT SQLite keeps the highest id ever given in sqlite_sequence and goes on
    // from there. Without it the next id is one more than the highest id among the rows present.
    const QString counted = QStringLiteral("cl_ID Integer PRIMARY KEY AUTOINCREMENT NOT NULL, cl_Name Text");
    const QString uncounted = QStringLiteral("cl_ID Integer PRIMARY KEY NOT NULL, cl_Name Text");
    const struct {
        const char* what;
        OBDataBase* database;
        QString oldSpec;
        QString newSpec;
        const char* rows; // after the rows 1 and 1000 were made, 1000 deleted
        // The id the first insert after the rebuild must get. A counted table goes on at 1001 even
        // when row 1 is deleted too; an uncounted one goes on at 2, after row 1. A counter lost in
        // the rebuild would give out used ids again.
        qint64 nextID;
    } cases[] = {
        {"counted, rows left", &db, counted, counted, "", 1001},
        {"counted, every row deleted", &db, counted, counted, "DELETE FROM ClientTable", 1001},
        {"counted, defensive connection", &defensive, counted, counted, "DELETE FROM ClientTable", 1001},
        {"never counted", &db, uncounted, uncounted, "", 2},
        {"counted no longer", &db, counted, uncounted, "", 2},
    };
    for (const auto& c : cases) {
        OBDataBase& database = *c.database;
        // Dropping a table also removes its entry in sqlite_sequence, so no case starts with the
        // counter of an earlier one.
        database.DBExecute(QStringLiteral("DROP TABLE IF EXISTS ClientTable"));
        ASSERT_TRUE(database.Execute(QStringLiteral("CREATE TABLE ClientTable (%1)").arg(c.oldSpec))) << c.what;
        ASSERT_TRUE(database.Execute(QStringLiteral("INSERT INTO ClientTable VALUES (1, 'Kept'), (1000, 'Gone')")));
        // From here on only the counter, where there is one, still knows that 1000 was used.
        ASSERT_TRUE(database.Execute(QStringLiteral("DELETE FROM ClientTable WHERE cl_ID = 1000")));
        if (*c.rows) {
            ASSERT_TRUE(database.Execute(QString::fromLatin1(c.rows)));
        }
        {
            Transaction change(&database);
            ASSERT_TRUE(TableRebuild::Rebuild(database, QStringLiteral("ClientTable"), c.newSpec)) << c.what;
            ASSERT_TRUE(change.Commit()) << c.what;
        }
        ASSERT_TRUE(database.Execute(QStringLiteral("INSERT INTO ClientTable (cl_Name) VALUES ('New')"))) << c.what;
        EXPECT_EQ(database.LastInsertRowID(), c.nextID) << c.what;
    }
}

TEST_F(TableRebuildTest, RowsLeftInAWorkTableGoBackOnlyWhereNothingElseIs)
{
    const QString spec = QStringLiteral("cl_ID Integer PRIMARY KEY AUTOINCREMENT NOT NULL, cl_Name Text");
    // DataEntryTable comes first but is never made in this file, so the work table's column names
    // must lead to ClientTable. When that table is gone as well, neither candidate exists and the
    // choice cannot rest on the tables present.
    const QStringList tables = {QStringLiteral("DataEntryTable"), QStringLiteral("ClientTable")};
    const struct {
        const char* what;
        const char* sql; // the state an earlier run left
        // None means that nothing was put back, and a work table that exists stays. Restored means
        // that the rows are in their table again and the work table is gone. Both means that the
        // two tables hold rows, and each keeps its own.
        TableRebuild::Leftover result;
        const char* clients; // the client names afterwards
        bool workTableAfter;
    } cases[] = {
        {"no work table", "INSERT INTO ClientTable (cl_Name) VALUES ('A')", TableRebuild::Leftover::None, "A", false},
        {"an empty work table", "CREATE TABLE tempDataEntryTable (cl_ID, cl_Name)", TableRebuild::Leftover::None, "",
         true},
        {"rows of another kind", "CREATE TABLE tempDataEntryTable (x, y); INSERT INTO tempDataEntryTable VALUES (1, 2)",
         TableRebuild::Leftover::None, "", true},
        {"the table gone",
         "CREATE TABLE tempDataEntryTable (cl_ID, cl_Name); INSERT INTO tempDataEntryTable VALUES (3, 'A'), (9, 'B');"
         "DROP TABLE ClientTable",
         TableRebuild::Leftover::Restored, "A,B", false},
        {"the table empty",
         "CREATE TABLE tempDataEntryTable (cl_Name, cl_ID, cl_Old); "
         "INSERT INTO tempDataEntryTable VALUES ('A', 3, 'x'), ('B', 9, 'y')",
         TableRebuild::Leftover::Restored, "A,B", false},
        {"rows in both",
         "CREATE TABLE tempDataEntryTable (cl_ID, cl_Name); INSERT INTO tempDataEntryTable VALUES (3, 'A');"
         "INSERT INTO ClientTable (cl_Name) VALUES ('C')",
         TableRebuild::Leftover::Both, "C", true},
    };
    for (const auto& c : cases) {
        db.DBExecute(QStringLiteral("DROP TABLE IF EXISTS ClientTable; DROP TABLE IF EXISTS tempDataEntryTable;"));
        ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE ClientTable (%1)").arg(spec)));
        // Some of these strings hold several statements. They go through DBExecute, and its
        // success is read from Error() on the next line.
        db.DBExecute(QString::fromLatin1(c.sql));
        ASSERT_FALSE(db.Error()) << c.what << ": " << db.ErrorMessage().toStdString();

        QString table;
        {
            Transaction change(&db);
            EXPECT_EQ(TableRebuild::RecoverWorkTable(db, QStringLiteral("tempDataEntryTable"), tables, &table), c.result)
                << c.what;
            ASSERT_TRUE(change.Commit());
        }
        // For Both the table is named too, though no row was moved into it. For None the name is
        // not checked.
        if (c.result != TableRebuild::Leftover::None) {
            EXPECT_EQ(table, QStringLiteral("ClientTable")) << c.what;
        }
        // Sorted by id, so A (3) comes before B (9). One restored case has cl_Name in front of
        // cl_ID and a further cl_Old: a copy by position would put the names into the id column.
        // Over an empty table group_concat gives NULL, which toString makes an empty text.
        const auto names = Rows(QStringLiteral("SELECT group_concat(cl_Name) FROM (SELECT cl_Name FROM ClientTable "
                                               "ORDER BY cl_ID)"));
        EXPECT_EQ(names.value(0).value(0).toString(), QString::fromLatin1(c.clients)) << c.what;
        EXPECT_EQ(db.TableExists(QStringLiteral("tempDataEntryTable")), c.workTableAfter) << c.what;
        EXPECT_EQ(Integrity(), QStringLiteral("ok")) << c.what;
    }
}

TEST_F(TableRebuildTest, ATableGetsTheColumnsItLacks)
{
    // Nullable columns are added in place; a column that may not be NULL
    // needs a rebuild, and the old rows take 0 or the empty text.
    ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE ClientTable (cl_ID INTEGER PRIMARY KEY, cl_Name TEXT NOT NULL)")));
    ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE MarkupTable (mu_ID INTEGER PRIMARY KEY, mu_Name TEXT)")));
    ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO ClientTable VALUES (4, 'A')")));
    ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO MarkupTable VALUES (7, 'Rush')")));
    {
        Transaction change(&db);
        // A table in the first list is made if it is absent, as LEDESInfoTable is here.
        // DLEntriesTable is in the second list only: it stays absent, and the call still succeeds.
        ASSERT_TRUE(TableRebuild::CompleteTables(
            db, {QStringLiteral("ClientTable"), QStringLiteral("MarkupTable"), QStringLiteral("LEDESInfoTable")},
            {QStringLiteral("ClientTable"), QStringLiteral("MarkupTable"), QStringLiteral("LEDESInfoTable"),
             QStringLiteral("DLEntriesTable")},
            QStringLiteral("tempTable")));
        ASSERT_TRUE(change.Commit());
    }
    for (const char* table : {"ClientTable", "MarkupTable", "LEDESInfoTable"}) {
        const QString name = QString::fromLatin1(table);
        // Compares with the layout once more, which covers all its columns and not just the few
        // read below.
        EXPECT_TRUE(TableRebuild::MissingColumns(db, name, DBOps::GetTableSpecs(name)).isEmpty()) << table;
    }
    EXPECT_FALSE(db.TableExists(QStringLiteral("DLEntriesTable"))) << "a table made only when needed stays away";
    EXPECT_EQ(Rows(QStringLiteral("SELECT cl_ID, cl_Name, cl_Exclude FROM ClientTable")),
              (QList<QVariantList>{{4, QStringLiteral("A"), QVariant()}}));
    // SQLite cannot add a NOT NULL column in place without a default, so mu_Percentage is the one
    // that takes the rebuild: Rush gets 0 there, while mu_Exclude, which may be NULL, stays NULL.
    EXPECT_EQ(Rows(QStringLiteral("SELECT mu_ID, mu_Name, mu_Percentage, mu_Exclude FROM MarkupTable")),
              (QList<QVariantList>{{7, QStringLiteral("Rush"), 0, QVariant()}}));
    // The work table named in the call must not outlive the rebuild.
    EXPECT_FALSE(db.TableExists(QStringLiteral("tempTable")));
    EXPECT_EQ(Integrity(), QStringLiteral("ok"));
}
