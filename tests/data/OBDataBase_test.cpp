#include "core/FailureLogs.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "support/TempFolders.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

QByteArray sqlLog(const TempFolders& folders) { return TempFolders::ReadAll(folders.DataFile(Globals::SQLErrorLogName())); }

int countRows(OBDataBase& db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.GetEngineDB(), sql, -1, &statement, nullptr) != SQLITE_OK)
        return -1;
    const int rows = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    return rows;
}

// Leaves no main data file behind for the next test.
struct DataDBScope {
    ~DataDBScope() { DBOps::SetDataDB(nullptr); }
};

} // namespace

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
    EXPECT_TRUE(db.file().isEmpty());
    EXPECT_EQ(db.GetEngineDB(), nullptr);
    EXPECT_FALSE(QFile::exists(folders.DataFile(QStringLiteral("never.qm7m"))));
}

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
    db.DBExecute(QStringLiteral("CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (1); INSERT INTO t VALUES (2);"));
    EXPECT_FALSE(db.Error());
    EXPECT_EQ(countRows(db, "SELECT COUNT(*) FROM t"), 2);
    db.Close();
    EXPECT_TRUE(db.file().isEmpty());

    OBDataBase again(path);
    ASSERT_TRUE(again.Connect(false));
    EXPECT_EQ(countRows(again, "SELECT COUNT(*) FROM t"), 2);
}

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

    db.DBExecute(QStringLiteral("INSERT INTO t VALUES (1); INSERT INTO t VALUES (1)"));
    EXPECT_EQ(db.ErrorCode(), SQLITE_CONSTRAINT);
    EXPECT_TRUE(db.ErrorMessage().contains(QStringLiteral("UNIQUE")));
}

TEST(OBDataBase, LoggingAnErrorLeavesTheTransactionAndErrorStateToTheCaller)
{
    TempFolders folders;
    OBDataBase db(folders.DataFile(QStringLiteral("txn.qm7m")));
    ASSERT_TRUE(db.Connect(true));
    db.DBExecute(QStringLiteral("CREATE TABLE t (x INTEGER)"));

    db.DBExecute(QStringLiteral("BEGIN TRANSACTION"));
    db.DBExecute(QStringLiteral("INSERT INTO t VALUES (1)"));
    db.DBExecute(QStringLiteral("INSERT INTO nowhere VALUES (2)"));
    const int code = db.ErrorCode();
    const QString message = db.ErrorMessage();
    ASSERT_NE(code, 0);

    Globals::SQLError(QStringLiteral("Caller.Method"), &db);

    EXPECT_EQ(sqlite3_get_autocommit(db.GetEngineDB()), 0) << "the open transaction was ended";
    EXPECT_EQ(db.ErrorCode(), code);
    EXPECT_EQ(db.ErrorMessage(), message);
    const QString log = QString::fromUtf8(sqlLog(folders));
    EXPECT_TRUE(log.startsWith(QStringLiteral("SQL Error: no such table: nowhere AT ")));
    EXPECT_TRUE(log.endsWith(QStringLiteral(" - IN: Caller.Method\n")));

    // The caller can still undo the half-done change as a whole.
    db.DBExecute(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(countRows(db, "SELECT COUNT(*) FROM t"), 0);
}

TEST(OBDataBase, SQLErrorWithoutDatabaseLooksAtTheMainDataFile)
{
    TempFolders folders;
    DataDBScope restore;

    DBOps::SetDataDB(nullptr);
    EXPECT_EQ(DBOps::DataDB(), nullptr);
    Globals::SQLError(QStringLiteral("No.File"));
    EXPECT_TRUE(sqlLog(folders).isEmpty());

    auto owned = std::make_unique<OBDataBase>(folders.DataFile(QStringLiteral("Quillmark Manager Data.qm7m")));
    OBDataBase* main = owned.get();
    ASSERT_TRUE(main->Connect(true));
    DBOps::SetDataDB(std::move(owned));
    EXPECT_EQ(DBOps::DataDB(), main);

    main->DBExecute(QStringLiteral("SELECT * FROM FileInfoDataTable"));
    Globals::SQLError(QStringLiteral("QMDFiles.SetVersion"));
    EXPECT_TRUE(QString::fromUtf8(sqlLog(folders)).contains(QStringLiteral("no such table: FileInfoDataTable")));

    // The bare-connection form has no fallback to the main data file.
    const QByteArray before = sqlLog(folders);
    Globals::SQLError(QStringLiteral("Bare.Null"), static_cast<sqlite3*>(nullptr));
    EXPECT_EQ(sqlLog(folders), before);
}
