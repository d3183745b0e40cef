// Running a statement and logging its failure under the caller's label in
// one call; a labelled change logs the failure that ends it.

#include "core/FailureLogs.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/Transaction.h"
#include "support/TempFolders.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <functional>

namespace {

// The whole SQL error log as text. A log that was deleted and not written since reads as empty,
// which the tests take to mean that no failure was logged.
QString queryLog(const TempFolders& folders)
{
    return QString::fromUtf8(TempFolders::ReadAll(folders.DataFile(Globals::SQLErrorLogName())));
}

// A count that could not be read gives -1, so a failed query can't pass for an empty table, which
// gives 0.
int rowCount(OBDataBase& db)
{
    const auto rows = db.DBSelect(QStringLiteral("SELECT COUNT(*) FROM t"));
    return rows ? rows->IdxField(0).toInt() : -1;
}

} // namespace

TEST(QMDQuery, EachCallLogsItsOwnFailureOnceUnderTheLabel)
{
    // Declared before db and so destroyed after it: the database object is gone before the folders
    // that hold its file.
    TempFolders folders;
    OBDataBase db(folders.DataFile(QStringLiteral("calls.qm7m")));
    ASSERT_TRUE(db.Connect(true));
    ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE t (x INTEGER)")));
    ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO t VALUES (1)")));

    const auto each = [](const QueryRow&) { return true; };
    // Binds the same 1 that the other calls pass as a list, so the statements differ only in how
    // their value reaches them.
    const auto bindOne = [](BoundValues& values) { values.Int(1); };
    // Each call under its label, given a table to name: "t" succeeds,
    // "nowhere" fails.
    using Run = std::function<bool(OBDataBase*, const char*, const QString&)>;
    // One signature for all the calls lets the loop run each with a good table, a null database
    // and a missing table. The lambdas that use each or bindOne hold them by reference, which
    // works because the table doesn't outlive them.
    const struct {
        const char* label;
        Run run;
    } cases[] = {
        {"Test.SelectRows",
         [](OBDataBase* d, const char* label, const QString& table) {
             // Success is a record set, whatever number of rows it holds; null stands for a
             // statement that failed.
             return QMDQuery::selectRows(d, label, QStringLiteral("SELECT x FROM %1 WHERE x = ?").arg(table), {1})
                 != nullptr;
         }},
        {"Test.Execute",
         [](OBDataBase* d, const char* label, const QString& table) {
             return QMDQuery::execute(d, label, QStringLiteral("UPDATE %1 SET x = ?").arg(table), {1});
         }},
        {"Test.ExecuteBound",
         [&](OBDataBase* d, const char* label, const QString& table) {
             return QMDQuery::executeBound(d, label, QStringLiteral("UPDATE %1 SET x = ?").arg(table), bindOne);
         }},
        {"Test.ForEachRow",
         [&](OBDataBase* d, const char* label, const QString& table) {
             return QMDQuery::forEachRow(d, label, QStringLiteral("SELECT x FROM %1").arg(table), {}, each);
         }},
        {"Test.HasRow",
         [](OBDataBase* d, const char* label, const QString& table) {
             // The optional keeps "no such row" apart from "could not ask": has_value() is true
             // for either answer and false only for a failure.
             return QMDQuery::hasRow(d, label, QStringLiteral("SELECT 1 FROM %1 WHERE x = ?").arg(table), {1})
                 .has_value();
         }},
    };
    const QString t = QStringLiteral("t");
    const QString nowhere = QStringLiteral("nowhere");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Starting without a log makes the counts below belong to this case alone; otherwise the
        // second case would find the first one's line too.
        QFile::remove(folders.DataFile(Globals::SQLErrorLogName()));
        EXPECT_TRUE(c.run(&db, c.label, t));
        // With no database the call reports failure but leaves no line, so the empty log checked
        // next covers this call as well as the one that succeeded.
        EXPECT_FALSE(c.run(nullptr, c.label, t));
        EXPECT_TRUE(queryLog(folders).isEmpty()) << queryLog(folders).toStdString();

        EXPECT_FALSE(c.run(&db, c.label, nowhere));
        // The caller reads the failed statement's own state.
        EXPECT_EQ(db.ErrorMessage(), QStringLiteral("no such table: nowhere"));
        // The line break that ends a log line would leave an empty last piece; skipping it makes
        // the size the number of failures.
        const QStringList lines = queryLog(folders).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 1) << queryLog(folders).toStdString();
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("SQL Error: no such table: nowhere AT ")));
        EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" - IN: ") + QString::fromUtf8(c.label)))
            << lines[0].toStdString();
    }
}

TEST(QMDQuery, ALabelledChangeLogsWhatEndsItAndUndoesIt)
{
    TempFolders folders;
    OBDataBase db(folders.DataFile(QStringLiteral("change.qm7m")));
    ASSERT_TRUE(db.Connect(true));
    // UNIQUE is what makes the second insert of 1 fail while the first succeeds.
    ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE t (x INTEGER UNIQUE)")));

    {
        // A change given up after a failed step: logged once, rolled back.
        Transaction change(&db, "Test.Change");
        ASSERT_TRUE(change.Begun());
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO t VALUES (1)")));
        ASSERT_FALSE(db.Execute(QStringLiteral("INSERT INTO t VALUES (1)")));
        // Fail() ends the transaction at once, not when change goes out of scope, and its false
        // can be returned straight to a caller. The error code is compared by its low byte because
        // SQLite's extended codes keep the primary code there: a unique clash is 2067, and 2067 &
        // 0xff is 19, SQLITE_CONSTRAINT.
        EXPECT_FALSE(change.Fail());
        EXPECT_FALSE(db.InTransaction());
        // The failure that ended it stays the error state through the rollback.
        EXPECT_EQ(db.ErrorCode() & 0xff, SQLITE_CONSTRAINT);
    }
    // The insert that had succeeded is undone along with the one that failed.
    EXPECT_EQ(rowCount(db), 0);
    QStringList lines = queryLog(folders).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" - IN: Test.Change")));

    {
        // A joined change leaves the caller's transaction open to decide.
        Transaction outer(&db);
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO t VALUES (2)")));
        // Begun while outer is open, so it joins that transaction. Its Fail() logs under its own
        // label but must not roll back work that belongs to outer.
        Transaction inner(&db, "Test.Inner");
        EXPECT_TRUE(inner.Joined());
        EXPECT_FALSE(db.Execute(QStringLiteral("INSERT INTO nowhere VALUES (3)")));
        EXPECT_FALSE(inner.Fail());
        EXPECT_TRUE(db.InTransaction());
    }
    // Neither object was committed, so the 2 goes when outer is destroyed at the end of the block,
    // after inner.
    EXPECT_EQ(rowCount(db), 0);

    // A change that lands, and one that fails nothing, log nothing more.
    {
        Transaction change(&db, "Test.Good");
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO t VALUES (4)")));
        EXPECT_TRUE(change.Commit());
    }
    {
        Transaction unused(&db, "Test.Unused");
    }
    EXPECT_EQ(rowCount(db), 1);
    lines = queryLog(folders).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The log is not cleared within this test, so the two lines are those of Test.Change and
    // Test.Inner; outer, change and unused added none.
    ASSERT_EQ(lines.size(), 2) << queryLog(folders).toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" - IN: Test.Inner")));
}
