/*
 * Runs OBDataBase against real SQLite files, each test in a TempFolders of its own, so no rows or
 * logs carry over from one test to the next. A test makes an object for a path, connects it, sends
 * SQL through the class and then looks at the return value, the error state and the stored rows.
 * Counts are often read through the raw engine handle, so that a result does not rest on the
 * class's own query methods. The one state that outlives a test's locals is the main data file
 * held by DBOps, which a scope object clears.
 */
#include "core/FailureLogs.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "support/TempFolders.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The tests take an empty result to mean that nothing was logged.
QByteArray sqlLog(const TempFolders& folders) { return TempFolders::ReadAll(folders.DataFile(Globals::SQLErrorLogName())); }

// Gives the first column of the first row as a number. A statement that can't be prepared or
// yields no row gives -1, which no COUNT can return, so a failed query is never taken for an empty
// table.
int countRows(OBDataBase& db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    // A failed prepare leaves the statement null, so the early return has nothing to finalize.
    if (sqlite3_prepare_v2(db.GetEngineDB(), sql, -1, &statement, nullptr) != SQLITE_OK)
        return -1;
    const int rows = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    // An unfinalized statement would keep the engine from closing the connection fully.
    sqlite3_finalize(statement);
    return rows;
}

// Leaves no main data file behind for the next test.
struct DataDBScope {
    // Done in a destructor so that it also happens when a failed ASSERT leaves the test early.
    ~DataDBScope() { DBOps::SetDataDB(nullptr); }
};

} // namespace

// The constructor only takes the path: until Connect succeeds, statements are dropped without an
// error, even text that is no SQL, and no file appears on disk.
TEST(OBDataBase, WithoutConnectionEverythingIsQuiet)
{
    TempFolders folders;
    OBDataBase db(folders.DataFile(QStringLiteral("never.qm7m")));
    db.DBExecute(QStringLiteral("CREATE TABLE t (x)"));
    db.SQLExecute(QStringLiteral("this is not sql"));
    db.Close();
    EXPECT_FALSE(db.Error());
    EXPECT_EQ(db.ErrorCode(), 0);
    EXPECT_TRUE(db.ErrorMessage().isEmpty());
    // file() names the file only while it is connected; FilePath() gives the constructor's path at
    // any time.
    EXPECT_TRUE(db.file().isEmpty());
    EXPECT_EQ(db.GetEngineDB(), nullptr);
    EXPECT_FALSE(QFile::exists(folders.DataFile(QStringLiteral("never.qm7m"))));
}

// Connect's first argument decides whether an absent file may be created. A refused Connect leaves
// no empty file behind, and the same object can try again.
TEST(OBDataBase, ConnectCreatesOnlyWhenAsked)
{
    TempFolders folders;
    const QString path = folders.DataFile(QStringLiteral("data file.qm7m"));
    OBDataBase db(path);
    EXPECT_FALSE(db.Connect(false));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(db.file().isEmpty());

    ASSERT_TRUE(db.Connect(true));
    EXPECT_EQ(db.file(), path);
    // One DBExecute call runs several statements separated by semicolons.
    db.DBExecute(QStringLiteral("CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (1); INSERT INTO t VALUES (2);"));
    EXPECT_FALSE(db.Error());
    EXPECT_EQ(countRows(db, "SELECT COUNT(*) FROM t"), 2);
    db.Close();
    EXPECT_TRUE(db.file().isEmpty());

    // A second object on the same path shows that the rows reached the file, and that
    // Connect(false) is enough once it exists.
    OBDataBase again(path);
    ASSERT_TRUE(again.Connect(false));
    EXPECT_EQ(countRows(again, "SELECT COUNT(*) FROM t"), 2);
}

// Every connection, whatever it is opened for, may sort a long sort on
// helper threads: a report sorted otherwise than its index reads a
// project's entries sorted in runs.
TEST(OBDataBase, EveryConnectionSortsALongSortOnHelperThreads)
{
    TempFolders folders;
    const QString path = folders.DataFile(QStringLiteral("sorted.qm7m"));
    EXPECT_GE(OBDataBase::SortHelpers(), 0);
    EXPECT_LE(OBDataBase::SortHelpers(), 2);
    struct Kind {
        const char* name;
        bool defensive;
        bool readOnly;
    };
    // The three kinds open the same path in turn, differing only in Connect's second and third
    // arguments, so the limit must be set whichever way the connection is opened.
    for (const Kind& kind : {Kind{"own file", false, false}, Kind{"file from outside", true, false},
                             Kind{"read only", false, true}}) {
        SCOPED_TRACE(kind.name);
        OBDataBase db(path);
        ASSERT_TRUE(db.Connect(true, kind.defensive, kind.readOnly));
        // A new limit of -1 changes nothing and returns the one in force.
        EXPECT_EQ(sqlite3_limit(db.GetEngineDB(), SQLITE_LIMIT_WORKER_THREADS, -1), OBDataBase::SortHelpers());
    }
}

// The engine is set up before its first use: among its settings, it keeps
// no count of its memory (a lock of the whole process at every allocation,
// which connections reading side by side would wait on).
TEST(OBDataBase, TheEngineCountsNoMemoryOfItsConnections)
{
    TempFolders folders;
    OBDataBase db(folders.DataFile(QStringLiteral("counted.qm7m")));
    ASSERT_TRUE(db.Connect(true));
    // The printf makes a text of 5000 letters, so the engine has certainly allocated memory by the
    // time the counters are read.
    db.DBExecute(QStringLiteral("CREATE TABLE t (x TEXT); INSERT INTO t VALUES (printf('%.5000c', 'x'));"));
    EXPECT_EQ(countRows(db, "SELECT COUNT(*) FROM t"), 1);
    // These counters belong to the whole process. With a connection open, zero can only mean that
    // counting is off, which SQLite accepts only before it is initialized; a use of the engine
    // ahead of that setup would show here.
    EXPECT_EQ(sqlite3_memory_used(), 0);
    EXPECT_EQ(sqlite3_memory_highwater(0), 0);
}

// DBExecute and SQLExecute share one error state, and each statement replaces it: a failure is
// lost once the next statement succeeds, so a caller must look at it before running anything else.
TEST(OBDataBase, EachStatementSetsItsOwnErrorState)
{
    TempFolders folders;
    OBDataBase db(folders.DataFile(QStringLiteral("errors.qm7m")));
    ASSERT_TRUE(db.Connect(true));

    db.DBExecute(QStringLiteral("SELEC nothing"));
    EXPECT_TRUE(db.Error());
    EXPECT_EQ(db.ErrorCode(), SQLITE_ERROR);
    EXPECT_TRUE(db.ErrorMessage().contains(QStringLiteral("syntax error"))) << db.ErrorMessage().toStdString();

    db.SQLExecute(QStringLiteral("CREATE TABLE t (x INTEGER UNIQUE)"));
    EXPECT_FALSE(db.Error());
    EXPECT_EQ(db.ErrorCode(), 0);
    EXPECT_TRUE(db.ErrorMessage().isEmpty());

    // The first INSERT succeeds and the second repeats its value; the state is that of the
    // failure, not of the statement that worked. The code is the primary one, 19, not the extended
    // 2067 for a UNIQUE violation.
    db.DBExecute(QStringLiteral("INSERT INTO t VALUES (1); INSERT INTO t VALUES (1)"));
    EXPECT_EQ(db.ErrorCode(), SQLITE_CONSTRAINT);
    EXPECT_TRUE(db.ErrorMessage().contains(QStringLiteral("UNIQUE")));
}

// Code that logs a failure usually still has to roll back and report it, so Globals::SQLError must
// neither end the transaction nor overwrite the error it was called for.
TEST(OBDataBase, LoggingAnErrorLeavesTheTransactionAndErrorStateToTheCaller)
{
    TempFolders folders;
    OBDataBase db(folders.DataFile(QStringLiteral("txn.qm7m")));
    ASSERT_TRUE(db.Connect(true));
    db.DBExecute(QStringLiteral("CREATE TABLE t (x INTEGER)"));

    db.DBExecute(QStringLiteral("BEGIN TRANSACTION"));
    db.DBExecute(QStringLiteral("INSERT INTO t VALUES (1)"));
    // An unknown table fails when the statement is prepared, which leaves the transaction open
    // with the first row in it.
    db.DBExecute(QStringLiteral("INSERT INTO nowhere VALUES (2)"));
    const int code = db.ErrorCode();
    const QString message = db.ErrorMessage();
    ASSERT_NE(code, 0);

    Globals::SQLError(QStringLiteral("Caller.Method"), &db);

    // The engine reports autocommit as 0 for as long as a transaction is open.
    EXPECT_EQ(sqlite3_get_autocommit(db.GetEngineDB()), 0) << "the open transaction was ended";
    EXPECT_EQ(db.ErrorCode(), code);
    EXPECT_EQ(db.ErrorMessage(), message);
    const QString log = QString::fromUtf8(sqlLog(folders));
    // Only the two ends of the entry are compared, as the text between AT and IN is not fixed.
    EXPECT_TRUE(log.startsWith(QStringLiteral("SQL Error: no such table: nowhere AT ")));
    EXPECT_TRUE(log.endsWith(QStringLiteral(" - IN: Caller.Method\n")));

    // The caller can still undo the half-done change as a whole.
    db.DBExecute(QStringLiteral("ROLLBACK"));
    // Row 1 was inserted after BEGIN, so a count of 0 proves that the logging had not committed
    // it.
    EXPECT_EQ(countRows(db, "SELECT COUNT(*) FROM t"), 0);
}

// Called without a database, Globals::SQLError takes the error state of DBOps::DataDB(). With no
// main data file set it writes nothing.
TEST(OBDataBase, SQLErrorWithoutDatabaseLooksAtTheMainDataFile)
{
    TempFolders folders;
    // Declared after the folders and so destroyed before them: the main data file is let go while
    // its folder still stands.
    DataDBScope restore;

    DBOps::SetDataDB(nullptr);
    EXPECT_EQ(DBOps::DataDB(), nullptr);
    Globals::SQLError(QStringLiteral("No.File"));
    EXPECT_TRUE(sqlLog(folders).isEmpty());

    auto owned = std::make_unique<OBDataBase>(folders.DataFile(QStringLiteral("Quillmark Manager Data.qm7m")));
    // Ownership moves to DBOps below, so the plain pointer is taken first; it is valid only until
    // SetDataDB is called again.
    OBDataBase* main = owned.get();
    ASSERT_TRUE(main->Connect(true));
    DBOps::SetDataDB(std::move(owned));
    EXPECT_EQ(DBOps::DataDB(), main);

    // Fails on purpose, as the new file has no tables, and leaves the error that the next call is
    // to log.
    main->DBExecute(QStringLiteral("SELECT * FROM FileInfoDataTable"));
    Globals::SQLError(QStringLiteral("QMDFiles.SetVersion"));
    EXPECT_TRUE(QString::fromUtf8(sqlLog(folders)).contains(QStringLiteral("no such table: FileInfoDataTable")));

    // The bare-connection form has no fallback to the main data file.
    const QByteArray before = sqlLog(folders);
    // The cast picks the overload for an engine handle. The main data file still holds an error
    // here, so a fallback would lengthen the log.
    Globals::SQLError(QStringLiteral("Bare.Null"), static_cast<sqlite3*>(nullptr));
    EXPECT_EQ(sqlLog(folders), before);
}

// Without a connection, queries give a null pointer rather than an empty set, so callers must test
// the pointer before reading rows.
TEST(OBDataBase, WithoutConnectionQueriesGiveNothing)
{
    TempFolders folders;
    OBDataBase db(folders.DataFile(QStringLiteral("never.qm7m")));
    EXPECT_EQ(db.DBSelect(QStringLiteral("SELECT 1")), nullptr);
    EXPECT_EQ(db.SQLSelect(QStringLiteral("SELECT 1")), nullptr);
    EXPECT_EQ(db.TableSchema(), nullptr);
    EXPECT_FALSE(db.Execute(QStringLiteral("CREATE TABLE t (x)")));
    db.InsertRecord(QStringLiteral("t"), {{QStringLiteral("x"), 1}});
    EXPECT_FALSE(db.Begin());
    db.Commit();
    db.DBCommit();
    db.Rollback();
    EXPECT_FALSE(db.InTransaction());
    EXPECT_FALSE(db.TableExists(QStringLiteral("t")));
    EXPECT_TRUE(db.ColumnNames(QStringLiteral("t")).isEmpty());
    EXPECT_EQ(db.LastInsertRowID(), 0);
    // Execute and Begin returned false above, yet no error is set: without a connection only the
    // return value tells that nothing was done.
    EXPECT_FALSE(db.Error());
    EXPECT_EQ(db.FilePath(), folders.DataFile(QStringLiteral("never.qm7m")));
    EXPECT_TRUE(db.file().isEmpty());
}

// Sends each value through a bound mark and reads it back, to show that neither quoting nor
// conversion alters it.
TEST(OBDataBase, BoundValuesRoundTripUnchanged)
{
    TempFolders folders;
    OBDataBase db(folders.DataFile(QStringLiteral("values.qm7m")));
    ASSERT_TRUE(db.Connect(true));
    // Column v has no declared type, so SQLite applies no affinity and keeps each value in the
    // type it was bound with.
    ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v)")));

    // A text bound up to its first zero character would come back as "before"; the whole length
    // has to be passed.
    const QString withNul = QStringLiteral("before") + QChar(0) + QStringLiteral("after");
    // The whole number is 2^53 + 1, which a double can't hold: a detour through floating point
    // would return 9007199254740992. The bytes are given with their length because the first of
    // them is zero. The empty text must stay a text and not turn into NULL.
    const QVariant cases[] = {
        QStringLiteral("O'Brien's \"quoted\" text"),
        QStringLiteral("100% of a_b"),
        QStringLiteral("Zoë, Łódź, 東京, 🙂"),
        withNul,
        QStringLiteral("tab\tand\nnewline"),
        QStringLiteral("'); DROP TABLE t; --"),
        QStringLiteral(""),
        QVariant(qlonglong(9007199254740993LL)),
        QVariant(-0.125),
        QVariant(QByteArray("\x00\x01\xff", 3)),
    };
    int id = 0;
    for (const QVariant& value : cases) {
        ++id;
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO t (id, v) VALUES (?, ?)"), {id, value}));
        auto rows = db.DBSelect(QStringLiteral("SELECT v FROM t WHERE id = ?"), {id});
        ASSERT_NE(rows, nullptr);
        ASSERT_FALSE(rows->AtEnd());
        // The column is named v and asked for as V: field names are matched without regard to
        // case.
        EXPECT_EQ(rows->Field(QStringLiteral("V")), value) << id;
        // The value also matches itself when bound in a WHERE clause.
        auto match = db.DBSelect(QStringLiteral("SELECT id FROM t WHERE v = ?"), {value});
        ASSERT_NE(match, nullptr);
        // The listed values all differ, so exactly one row may match; two would mean that
        // different values had been stored alike.
        EXPECT_EQ(match->RecordCount(), 1) << id;
    }
    // The table outlives the value that contains a DROP TABLE, which was stored as plain text.
    EXPECT_TRUE(db.TableExists(QStringLiteral("t")));

    // A null value stays NULL, not an empty text.
    ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO t (id, v) VALUES (?, ?)"), {99, QVariant()}));
    auto rows = db.DBSelect(QStringLiteral("SELECT v IS NULL FROM t WHERE id = 99"));
    EXPECT_EQ(rows->IdxField(0).toInt(), 1);

    // InsertRecord binds its values the same way.
    db.InsertRecord(QStringLiteral("t"), {{QStringLiteral("id"), 100}, {QStringLiteral("v"), withNul}});
    EXPECT_FALSE(db.Error());
    // The id column is an INTEGER PRIMARY KEY and thus the row id itself, so the last row id is
    // the 100 just given.
    EXPECT_EQ(db.LastInsertRowID(), 100);
    EXPECT_EQ(db.DBSelect(QStringLiteral("SELECT v FROM t WHERE id = 100"))->IdxField(0).toString(), withNul);
}

// The texts of one run have to stay intact together until the statement has run. A buffer that
// moved or was reused while later columns were bound would damage the earlier ones.
TEST(OBDataBase, ManyTextsOfOneStatementEachComeBackWhole)
{
    TempFolders folders;
    OBDataBase db(folders.DataFile(QStringLiteral("texts.qm7m")));
    ASSERT_TRUE(db.Connect(true));
    constexpr int kColumns = 24;
    QStringList columns;
    for (int c = 0; c < kColumns; ++c)
        columns << QStringLiteral("c%1").arg(c);
    ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE t (run, %1)").arg(columns.join(QStringLiteral(", ")))));
    // Gives 25 marks, one for the run and 24 for the columns.
    const QString insert = QStringLiteral("INSERT INTO t VALUES (?%1)").arg(QStringLiteral(", ?").repeated(kColumns));
    // Short and long texts, plain and of several bytes a letter, more of
    // them than one statement's room holds, in two runs of the same kept
    // statement.
    const auto text = [](int run, int c) {
        // Spreads the lengths between 0 and 299: in run 0, column 5 gets 185 and column 20 gets
        // 740 % 300 = 140.
        const int length = (c * 37 + run * 11) % 300;
        const QString letters = c % 3 == 0 ? QString::fromUtf8("é東🙂") : QStringLiteral("abc");
        // The prefix makes every text differ by run and column, so a swapped one is noticed. One
        // copy is added after the division so that a length of 0 still gives letters: 185 becomes
        // 185 / 3 + 1 = 62 copies of abc.
        return QStringLiteral("%1/%2:").arg(run).arg(c) + letters.repeated(length / letters.size() + 1);
    };
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(db.ExecuteBound(insert, [&](BoundValues& values) {
            values.Int(run);
            for (int c = 0; c < kColumns; ++c)
                values.Text(text(run, c));
        }));
    }
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const auto rows = db.DBSelect(QStringLiteral("SELECT %1 FROM t WHERE run = ?").arg(columns.join(u',')), {run});
        ASSERT_NE(rows, nullptr);
        ASSERT_EQ(rows->RecordCount(), 1);
        for (int c = 0; c < kColumns; ++c)
            EXPECT_EQ(rows->IdxField(c).toString(), text(run, c)) << c;
        // A text bound in a query's WHERE clause stays bound while its rows are read.
        int found = 0;
        ASSERT_TRUE(db.ForEachRow(QStringLiteral("SELECT run FROM t WHERE c5 = ? OR c20 = ?"),
                                  {text(run, 5), text(run, 20)}, [&](const QueryRow& row) {
                                      // A row of the other run adds 100, so a wrong row can't
                                      // bring the total to the expected 1.
                                      found += row.Int(0) == run ? 1 : 100;
                                      return true;
                                  }));
        EXPECT_EQ(found, 1);
    }
}

// ExecuteEach runs one statement many times and asks the function for the values of each run. The
// texts, lengths and types change between runs, so anything left over from the run before would
// show.
TEST(OBDataBase, EachRunOfOneStatementWritesItsOwnValues)
{
    TempFolders folders;
    OBDataBase db(folders.DataFile(QStringLiteral("each.qm7m")));
    ASSERT_TRUE(db.Connect(true));
    ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, a TEXT, b TEXT, n)")));
    const QString insert = QStringLiteral("INSERT INTO t (id, a, b, n) VALUES (?, ?, ?, ?)");
    // Texts short and long (past what one run's room holds), of one byte a
    // letter and of several, changing from run to run.
    const auto text = [](qsizetype run, int column) {
        // Long texts are followed by short ones: in column 0, run 13 asks for 689 letters and run
        // 14 for 742 % 700 = 42, so a stale length or tail would be seen.
        const int length = int((run * 53 + column * 29) % 700);
        const QString letters = (run + column) % 2 ? QString::fromUtf8("é東🙂") : QStringLiteral("xyz");
        return QStringLiteral("%1.%2:").arg(run).arg(column) + letters.repeated(length / letters.size() + 1);
    };
    constexpr qsizetype kRuns = 300;
    ASSERT_TRUE(db.ExecuteEach(insert, kRuns, [&](qsizetype run, BoundValues& values) {
        // The calls fill the marks from left to right, so their order must be that of the column
        // list: id, a, b, n.
        values.Int(run + 1).Text(text(run, 0)).Text(text(run, 1));
        // Run 3 binds NULL where run 2 bound 0.25, so the old number must not remain. Eighths are
        // exact in binary, which lets the check below compare doubles for equality.
        if (run % 3 == 0)
            values.Null();
        else
            values.Double(double(run) / 8);
    }));
    EXPECT_FALSE(db.Error());
    const auto rows = db.DBSelect(QStringLiteral("SELECT id, a, b, n FROM t ORDER BY id"));
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->RecordCount(), kRuns);
    // The ids are run + 1 and the rows are sorted by id, so the row read is always that of the
    // current run.
    for (qsizetype run = 0; run < kRuns; ++run, rows->MoveNext()) {
        SCOPED_TRACE(run);
        EXPECT_EQ(rows->IdxField(0).toLongLong(), run + 1);
        EXPECT_EQ(rows->IdxField(1).toString(), text(run, 0));
        EXPECT_EQ(rows->IdxField(2).toString(), text(run, 1));
        if (run % 3 == 0)
            EXPECT_TRUE(rows->IdxField(3).isNull());
        else
            EXPECT_EQ(rows->IdxField(3).toDouble(), double(run) / 8);
    }
    // No run: nothing written, no failure.
    EXPECT_TRUE(db.ExecuteEach(insert, 0, [](qsizetype, BoundValues&) { ADD_FAILURE(); }));
}

// ExecuteEach stops at the first failing run and keeps that run's error. It does not undo the runs
// before it; a caller who wants all or nothing has to open a transaction around it.
TEST(OBDataBase, NothingRunsAfterTheRunThatFailed)
{
    TempFolders folders;
    OBDataBase db(folders.DataFile(QStringLiteral("eachfails.qm7m")));
    ASSERT_TRUE(db.Connect(true));
    ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE t (x INTEGER NOT NULL UNIQUE, y)")));
    const QString insert = QStringLiteral("INSERT INTO t (x, y) VALUES (?, ?)");
    // The fourth run repeats the first's number.
    QList<qsizetype> bound;
    EXPECT_FALSE(db.ExecuteEach(insert, 8, [&](qsizetype run, BoundValues& values) {
        bound << run;
        values.Int(run == 3 ? 0 : run).Int(run);
    }));
    // Run 3 was bound before its insert failed on the repeated 0; runs 4 to 7 were never asked for
    // values.
    EXPECT_EQ(bound, (QList<qsizetype>{0, 1, 2, 3}));
    EXPECT_TRUE(db.Error());
    // The low byte is the primary code, whether or not an extended one is reported: 2067 & 0xff is
    // 19.
    EXPECT_EQ(db.ErrorCode() & 0xff, SQLITE_CONSTRAINT);
    EXPECT_TRUE(db.ErrorMessage().contains(QStringLiteral("UNIQUE"))) << db.ErrorMessage().toStdString();
    // Runs 0, 1 and 2 keep their rows.
    EXPECT_EQ(countRows(db, "SELECT COUNT(*) FROM t"), 3);

    // A run that leaves a value out is not run, nor any after it: no value
    // of the run before stands in for the one left out.
    bound.clear();
    EXPECT_FALSE(db.ExecuteEach(insert, 3, [&](qsizetype run, BoundValues& values) {
        bound << run;
        // Starts at 10 to keep clear of the 0, 1 and 2 already in the unique column, so that only
        // the value left out can cause the failure.
        values.Int(10 + run);
        if (run != 1)
            values.Text(QStringLiteral("given"));
    }));
    EXPECT_EQ(bound, (QList<qsizetype>{0, 1}));
    // The table itself would accept a NULL y, so the refusal comes from counting the bound values.
    // Execute differs here: it takes a mark without a value as NULL.
    EXPECT_EQ(db.ErrorCode(), SQLITE_RANGE);
    EXPECT_FALSE(db.ErrorMessage().isEmpty());
    // Three rows from before and the one with x = 10.
    EXPECT_EQ(countRows(db, "SELECT COUNT(*) FROM t"), 4);
    EXPECT_EQ(countRows(db, "SELECT COUNT(*) FROM t WHERE x = 11"), 0);

    // The kept statement runs again afterwards, its values its own.
    EXPECT_TRUE(db.ExecuteEach(insert, 1, [](qsizetype, BoundValues& values) { values.Int(11).Text(QStringLiteral("later")); }));
    EXPECT_FALSE(db.Error());
    EXPECT_EQ(countRows(db, "SELECT COUNT(*) FROM t WHERE x = 11 AND y = 'later'"), 1);
}

// The state follows the latest statement, whether Execute or DBSelect ran it, and a success clears
// it.
TEST(OBDataBase, ErrorStateIsTheFailedStatementsOwn)
{
    TempFolders folders;
    OBDataBase db(folders.DataFile(QStringLiteral("state.qm7m")));
    ASSERT_TRUE(db.Connect(true));
    ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE t (x INTEGER NOT NULL UNIQUE)")));
    ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO t VALUES (?)"), {1}));

    EXPECT_FALSE(db.Execute(QStringLiteral("INSERT INTO t VALUES (?)"), {1}));
    EXPECT_EQ(db.ErrorCode(), SQLITE_CONSTRAINT);
    EXPECT_TRUE(db.ErrorMessage().contains(QStringLiteral("UNIQUE"))) << db.ErrorMessage().toStdString();

    // A failed query gives a null pointer; one that merely finds no rows gives a set that is at
    // its end.
    EXPECT_EQ(db.DBSelect(QStringLiteral("SELECT nothing FROM t")), nullptr);
    EXPECT_EQ(db.ErrorCode(), SQLITE_ERROR);
    EXPECT_TRUE(db.ErrorMessage().contains(QStringLiteral("nothing")));

    // A mark left without a value is NULL, which the column refuses.
    EXPECT_FALSE(db.Execute(QStringLiteral("INSERT INTO t VALUES (?)"), {}));
    EXPECT_TRUE(db.Error());

    auto rows = db.DBSelect(QStringLiteral("SELECT x FROM t"));
    ASSERT_NE(rows, nullptr);
    EXPECT_FALSE(db.Error());
    EXPECT_TRUE(db.ErrorMessage().isEmpty());
    // Still one row: neither the repeated value nor the NULL was stored.
    EXPECT_EQ(rows->RecordCount(), 1);
}

// Commit, DBCommit and Rollback may be called with no transaction open. They then leave even an
// older error in place, so cleanup code can call them without hiding the cause.
TEST(OBDataBase, CommitWithoutTransactionDoesNothing)
{
    TempFolders folders;
    OBDataBase db(folders.DataFile(QStringLiteral("commit.qm7m")));
    ASSERT_TRUE(db.Connect(true));
    db.DBExecute(QStringLiteral("SELEC broken"));
    const int code = db.ErrorCode();
    ASSERT_NE(code, 0);

    // Nothing to commit: no "no transaction is active" error either.
    db.Commit();
    db.DBCommit();
    db.Rollback();
    EXPECT_EQ(db.ErrorCode(), code) << "the earlier failure is still what the caller sees";
    EXPECT_FALSE(db.InTransaction());

    ASSERT_TRUE(db.Begin());
    EXPECT_TRUE(db.InTransaction());
    // The refused Begin leaves the open transaction as it was. A caller who gets false did not
    // start it and should not take it for its own.
    EXPECT_FALSE(db.Begin()) << "no nested BEGIN";
    EXPECT_TRUE(db.InTransaction());
    db.DBExecute(QStringLiteral("CREATE TABLE t (x)"));
    db.Commit();
    EXPECT_FALSE(db.Error());
    EXPECT_FALSE(db.InTransaction());
    EXPECT_TRUE(db.TableExists(QStringLiteral("t")));
}

// Rollback itself runs without fault, yet it must not clear the error, so a caller can undo first
// and report afterwards.
TEST(OBDataBase, RollbackUndoesTheChangeAndKeepsItsFailure)
{
    TempFolders folders;
    OBDataBase db(folders.DataFile(QStringLiteral("rollback.qm7m")));
    ASSERT_TRUE(db.Connect(true));
    ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE t (x INTEGER UNIQUE)")));
    ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO t VALUES (1)")));

    ASSERT_TRUE(db.Begin());
    ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO t VALUES (2)")));
    ASSERT_TRUE(db.Execute(QStringLiteral("DELETE FROM t WHERE x = 1")));
    // Repeats the 2 inserted within this same transaction. SQLite undoes only the failing
    // statement, so the transaction is still open for Rollback.
    EXPECT_FALSE(db.Execute(QStringLiteral("INSERT INTO t VALUES (2)")));
    const QString message = db.ErrorMessage();
    db.Rollback();

    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(db.ErrorCode(), SQLITE_CONSTRAINT);
    EXPECT_EQ(db.ErrorMessage(), message);
    auto rows = db.DBSelect(QStringLiteral("SELECT x FROM t ORDER BY x"));
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->RecordCount(), 1);
    // The deleted 1 is back and the inserted 2 is gone.
    EXPECT_EQ(rows->IdxField(0).toInt(), 1);
}

// Connect's second argument asks for the defensive mode, in which SQL can't rewrite the schema
// table directly.
TEST(OBDataBase, DefensiveConnectionRefusesSchemaTampering)
{
    TempFolders folders;
    const QString path = folders.DataFile(QStringLiteral("outside.qmmi"));
    {
        // The block ends the maker's life, and so its use of the file, before the defensive
        // connection opens it.
        OBDataBase maker(path);
        ASSERT_TRUE(maker.Connect(true));
        ASSERT_TRUE(maker.Execute(QStringLiteral("CREATE TABLE t (x)")));
    }
    OBDataBase db(path);
    ASSERT_TRUE(db.Connect(false, true));
    db.DBExecute(QStringLiteral("PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = sql WHERE name = 't';"));
    EXPECT_TRUE(db.Error());
    EXPECT_TRUE(db.Execute(QStringLiteral("INSERT INTO t VALUES (?)"), {1})) << "ordinary work goes on";
}

TEST(OBDataBase, TableSchemaListsTablesAndCloseDetaches)
{
    TempFolders folders;
    OBDataBase db(folders.DataFile(QStringLiteral("schema.qm7m")));
    ASSERT_TRUE(db.Connect(true));
    // Creates b before a, so the expected list a, b shows an order by name and not by creation.
    db.DBExecute(QStringLiteral("CREATE TABLE b (x); CREATE TABLE a (y);"));
    auto tables = db.TableSchema();
    ASSERT_NE(tables, nullptr);
    QStringList names;
    for (; !tables->AtEnd(); tables->MoveNext())
        names << tables->IdxField(0).toString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // The table name is matched without regard to case.
    EXPECT_EQ(db.ColumnNames(QStringLiteral("A")), QStringList{QStringLiteral("y")});

    db.DBExecute(QStringLiteral("SELEC broken"));
    db.Close();
    // Close clears the error state, so a failure must be read before closing.
    EXPECT_FALSE(db.Error());
    EXPECT_EQ(db.TableSchema(), nullptr);
    // Closing twice is allowed.
    db.Close();
}

// Running the same SQL text again may reuse a prepared statement, so each use has to start from
// clean bindings and a fresh reading position.
TEST(OBDataBase, KeptStatementsRunAgainWithFreshBindings)
{
    TempFolders folders;
    OBDataBase db(folders.DataFile(QStringLiteral("kept.qm7m")));
    ASSERT_TRUE(db.Connect(true));
    ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE t (x, y)")));
    const QString insert = QStringLiteral("INSERT INTO t VALUES (?, ?)");
    ASSERT_TRUE(db.Execute(insert, {1, QStringLiteral("one")}));
    // Values of an earlier run never stay bound: a missing one is NULL.
    ASSERT_TRUE(db.Execute(insert, {2}));
    // A null QString given to Text is stored as an empty text; only a value left out or an
    // explicit null becomes NULL.
    ASSERT_TRUE(db.ExecuteBound(insert, [](BoundValues& values) { values.Int(3).Text(QString()); }));
    auto rows = db.DBSelect(QStringLiteral("SELECT x, y, typeof(y) FROM t ORDER BY x"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->RecordCount(), 3);
    EXPECT_EQ(rows->Rows()[0], (QVariantList{1, QStringLiteral("one"), QStringLiteral("text")}));
    EXPECT_EQ(rows->Rows()[1], (QVariantList{2, QVariant(), QStringLiteral("null")}));
    EXPECT_EQ(rows->Rows()[2], (QVariantList{3, QString(), QStringLiteral("text")}));

    // A query whose rows are being read runs its own text again inside.
    const QString select = QStringLiteral("SELECT x FROM t WHERE x >= ? ORDER BY x");
    QList<int> outer;
    int innerRows = 0;
    // The inner query has the same text while the outer one is halfway through its rows. Sharing
    // one statement would reset the outer reading, so the inner one needs a statement of its own.
    ASSERT_TRUE(db.ForEachRow(select, {1}, [&](const QueryRow& row) {
        outer << static_cast<int>(row.Int(0));
        auto inner = db.DBSelect(select, {row.Int(0)});
        // A failed inner query subtracts 100, so the sum can't reach 6 by chance.
        innerRows += inner ? inner->RecordCount() : -100;
        return true;
    }));
    EXPECT_EQ(outer, (QList<int>{1, 2, 3}));
    // From 1 on there are three rows, from 2 on two, and from 3 on one.
    EXPECT_EQ(innerRows, 3 + 2 + 1);

    // A kept statement follows a schema change; all are let go on Close and
    // the file opens again.
    const QString byX = QStringLiteral("SELECT * FROM t WHERE x = ?");
    rows = db.DBSelect(byX, {1});
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->FieldCount(), 2);
    ASSERT_TRUE(db.Execute(QStringLiteral("ALTER TABLE t ADD COLUMN z")));
    rows = db.DBSelect(byX, {1});
    ASSERT_TRUE(rows);
    // The star takes in the new column, so the column count must not be remembered from the first
    // run.
    EXPECT_EQ(rows->FieldCount(), 3);
    db.Close();
    ASSERT_TRUE(db.Connect(false));
    rows = db.DBSelect(byX, {3});
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->RecordCount(), 1);
}

// A changed stamp tells that rows of the named table may have changed. It may move without need,
// but must never stay put after a real change.
TEST(OBDataBase, ChangeStampFollowsTheTablesRows)
{
    TempFolders folders;
    OBDataBase db(folders.DataFile(QStringLiteral("stamps.qm7m")));
    ASSERT_TRUE(db.Connect(true));
    db.DBExecute(QStringLiteral("CREATE TABLE a (x); CREATE TABLE b (x);"));
    ASSERT_FALSE(db.Error());
    // The statements build on each other in this order. DELETE without WHERE is listed because
    // SQLite then empties the table without reporting single rows to an update hook. ROLLBACK
    // moves the stamp of a although only b was written, since it can undo changes to any table.
    const struct {
        const char* sql;
        bool changesA;
    } cases[] = {
        {"INSERT INTO b VALUES (1)", false}, {"SELECT * FROM a", false},          {"INSERT INTO a VALUES (1)", true},
        {"UPDATE b SET x = 2", false},       {"UPDATE a SET x = 2", true},         {"DELETE FROM a", true},
        {"BEGIN", false},                    {"INSERT INTO b VALUES (3)", false}, {"ROLLBACK", true},
    };
    for (const auto& c : cases) {
        const quint64 before = db.ChangeStamp("a");
        EXPECT_TRUE(db.Execute(QString::fromLatin1(c.sql))) << c.sql;
        // The stamp is asked for as a before and as A after: the name's case doesn't matter.
        EXPECT_EQ(db.ChangeStamp("A") != before, c.changesA) << c.sql;
    }
    const quint64 before = db.ChangeStamp("a");
    db.Close();
    ASSERT_TRUE(db.Connect(false));
    // While the file was closed others could have written to it, so a stamp from before Close must
    // not match one from after.
    EXPECT_NE(db.ChangeStamp("a"), before);
}

// The stamp a cache of the table keeps: it moves with this connection's
// changes and with every commit another connection makes to the file, and
// stays as it is while neither changes anything, asked again and again,
// before and after the connection is opened anew.
TEST(OBDataBase, TableStampMovesWithAnotherConnectionsCommits)
{
    TempFolders folders;
    const QString file = folders.DataFile(QStringLiteral("table-stamps.qm7m"));
    OBDataBase db(file);
    ASSERT_TRUE(db.Connect(true));
    ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE a (x)")));
    ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE b (x)")));
    // A second connection to the same file, whose changes the first one learns of only through the
    // file.
    OBDataBase other(file);
    ASSERT_TRUE(other.Connect(false));

    // The second round repeats everything after the file was closed and opened again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The second part is 0 or more while connected and -1 once closed.
        const std::pair<quint64, qint64> first = db.TableStamp("a");
        EXPECT_GE(first.second, 0);
        for (int ask = 0; ask < 3; ++ask)
            EXPECT_EQ(db.TableStamp("a"), first);

        ASSERT_TRUE(other.Execute(QStringLiteral("INSERT INTO a VALUES (1)")));
        const std::pair<quint64, qint64> afterOther = db.TableStamp("a");
        EXPECT_NE(afterOther, first);
        EXPECT_EQ(db.TableStamp("a"), afterOther);

        // Within a read of this connection's own it stays as it is.
        ASSERT_TRUE(db.Execute(QStringLiteral("BEGIN")));
        // Round 0 finds the one row from the other connection; round 1 finds that row, this
        // connection's own and the other's second, which makes 3.
        ASSERT_EQ(countRows(db, "SELECT COUNT(*) FROM a"), 2 * round + 1);
        EXPECT_EQ(db.TableStamp("a"), afterOther);
        ASSERT_TRUE(db.Execute(QStringLiteral("COMMIT")));
        // The commit touches only b, yet the stamp of a moves: changes by other connections are
        // not told apart by table.
        ASSERT_TRUE(other.Execute(QStringLiteral("INSERT INTO b VALUES (1)")));
        const std::pair<quint64, qint64> afterRead = db.TableStamp("a");
        EXPECT_NE(afterRead, afterOther);

        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO a VALUES (2)")));
        EXPECT_NE(db.TableStamp("a"), afterRead);

        db.Close();
        ASSERT_TRUE(db.Connect(false));
    }
    db.Close();
    EXPECT_EQ(db.TableStamp("a").second, -1);
}

// SelectInBatches hands the rows of one query to a function in sets of a given size. Put together,
// the sets must equal what DBSelect returns at once.
TEST(OBDataBase, BatchesHandOverTheRowsOfOneSelectInOrder)
{
    TempFolders folders;
    OBDataBase db(folders.DataFile(QStringLiteral("batches.qm7m")));
    ASSERT_TRUE(db.Connect(true));
    ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE t (n, name, note)")));
    for (int n = 1; n <= 7; ++n)
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO t VALUES (?, ?, ?)"),
                               {n, n <= 4 ? QStringLiteral("Acme") : QStringLiteral("Baker"),
                                n == 6 ? QVariant() : QVariant(QStringLiteral("note %1").arg(n))}));
    const QString select = QStringLiteral("SELECT n, name, note FROM t WHERE n >= ? ORDER BY n");
    const auto whole = db.DBSelect(select, {1});
    ASSERT_NE(whole, nullptr);

    struct Case {
        int from;
        qsizetype batch;
        int stopAfter; // sets taken before the function says stop; 0: all
        std::vector<int> sizes;
    };
    // Seven rows by 3 give 3, 3 and 1; by 7 they give one full set with no empty one after it. A
    // size of 0 works as 1. Starting at 8 finds no rows, so the function is never called. The last
    // case stops after two sets and leaves three rows unread.
    const Case cases[] = {
        {1, 3, 0, {3, 3, 1}}, {1, 7, 0, {7}},       {1, 100, 0, {7}}, {1, 0, 0, {1, 1, 1, 1, 1, 1, 1}},
        {8, 3, 0, {}},        {1, 2, 2, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " by " << c.batch);
        std::vector<int> sizes;
        std::vector<QVariantList> rows;
        const bool read = db.SelectInBatches(select, {c.from}, c.batch, [&](RecordSet& set) {
            EXPECT_EQ(set.Columns(), whole->Columns());
            sizes.push_back(set.RecordCount());
            for (; !set.AtEnd(); set.MoveNext())
                rows.push_back({set.IdxField(0), set.IdxField(1), set.IdxField(2)});
            // Returning false ends the reading: with stopAfter 2, the first set gives 1 < 2 and
            // goes on, the second gives 2 < 2 and stops.
            return c.stopAfter == 0 || static_cast<int>(sizes.size()) < c.stopAfter;
        });
        // Stopping early and finding no rows both count as success; false is kept for a failed
        // statement.
        EXPECT_TRUE(read);
        EXPECT_EQ(sizes, c.sizes);
        // Every row as one select gives it, NULLs among them.
        for (size_t r = 0; r < rows.size(); ++r) {
            // Row n stands at index n - 1 of the whole result, so a batch starting at 1 lines up
            // with index 0.
            const QVariantList& expected = whole->Rows().at(r + static_cast<size_t>(c.from) - 1);
            EXPECT_EQ(rows.at(r), expected) << r;
            EXPECT_EQ(rows.at(r).at(2).isNull(), expected.at(2).isNull()) << r;
        }
    }
    // A statement that fails hands over nothing and keeps its error.
    int sets = 0;
    EXPECT_FALSE(db.SelectInBatches(QStringLiteral("SELECT nothing FROM missing"), {}, 3, [&](RecordSet&) {
        ++sets;
        return true;
    }));
    EXPECT_EQ(sets, 0);
    EXPECT_TRUE(db.Error());
}
