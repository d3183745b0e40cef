/*
 * Exercises the save path of DBObj by running a small scriptable record against a real SQLite file
 * in temporary folders. Each test starts with a fresh ClientTable, whose database is handed to
 * DBOps while the fixture keeps a plain pointer for direct SQL. The record's switches decide what
 * its overrides answer during Save, and its counters show which events were raised. Outcomes are
 * then read from the record's id and counters, from the stored rows and from the SQL error log,
 * because a false result alone does not tell whether a row was written.
 */
#include "core/FailureLogs.h"
#include "data/DBObj.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "support/TempFolders.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// A client row as the smallest real stored record, with every event
// scriptable and counted.
class TestRecord : public DBObj {
public:
    explicit TestRecord(OBDataBase* database, QString company = QStringLiteral("Acme")) : name(std::move(company))
    {
        // The id is left at 0, which makes the first Save an insert.
        m_db = database;
        tableName = QStringLiteral("ClientTable");
        m_prefix = QStringLiteral("cl_");
    }

    // Gives the record an id without a stored row behind it, so that Save takes the update path.
    void SetID(int value) { m_id = value; }
    void SetDatabase(OBDataBase* database) { m_db = database; }

    QString name;
    QString city;
    bool storable = true;
    // Empty lets the engine choose the id. A value becomes the new row's id, even when it is 0 or
    // negative.
    std::optional<qint64> fixedID;
    // True stops Save before it writes or raises a further event.
    bool cancel = false;
    // True makes Save return false after the row has been written; the row stays.
    bool objectAfterSave = false;
    // Goes up on updates and on failed inserts too, so it does not count stored rows. The saved
    // counter below moves only after a successful write.
    int idAssigned = 0;
    int saved = 0;

protected:
    const RecordColumns* PrepareWrite() override
    {
        // Static, so the pointer returned below stays valid after the call and all records share
        // one description.
        static const RecordColumns columns(QStringLiteral("ClientTable"), QStringLiteral("cl_ID"),
                                           {QStringLiteral("cl_Name"), QStringLiteral("cl_City")});
        return storable ? &columns : nullptr;
    }
    // The values go in the order of the column list in PrepareWrite: name for cl_Name, then city
    // for cl_City. Swapping them would store each text in the other column.
    void BindColumns(BoundValues& values) const override { values.Text(name).Text(city); }
    [[nodiscard]] std::optional<qint64> InsertID() const override { return fixedID; }
    bool Event_PreSave() override { return cancel; }
    void Event_IDAssigned() override { ++idAssigned; }
    bool Event_Saved() override
    {
        ++saved;
        return objectAfterSave;
    }
};

class DBObjTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto owned = std::make_unique<OBDataBase>(folders.DataFile(QStringLiteral("Quillmark Manager Data.qm7m")));
        db = owned.get();
        ASSERT_TRUE(db->Connect(true));
        ASSERT_TRUE(DBOps::VerifyTable(QStringLiteral("ClientTable"), db));
        // Ownership moves to DBOps here; db stays usable as a borrowed pointer until TearDown.
        DBOps::SetDataDB(std::move(owned));
    }
    // Runs before the fixture's members are destroyed, so the database is let go while the folders
    // holding its file still exist.
    void TearDown() override { DBOps::SetDataDB(nullptr); }

    // The default condition "1" is true for every row and so counts the whole table. A failed
    // query gives -1, which cannot be taken for an empty table.
    int Count(const QString& where = QStringLiteral("1"))
    {
        auto rows = db->DBSelect(QStringLiteral("SELECT COUNT(*) FROM ClientTable WHERE ") + where);
        return rows ? rows->IdxField(0).toInt() : -1;
    }
    // A missing row and a failed query both give an empty string, so comparing with a non-empty
    // name also proves that the row exists.
    QString NameOf(int id)
    {
        auto rows = db->DBSelect(QStringLiteral("SELECT cl_Name FROM ClientTable WHERE cl_ID = ?"), {id});
        return rows && !rows->AtEnd() ? rows->IdxField(0).toString() : QString();
    }
    // Empty pieces are dropped, so the final line break does not add to the number of entries.
    [[nodiscard]] QStringList SqlLogLines() const
    {
        return QString::fromUtf8(TempFolders::ReadAll(folders.DataFile(Globals::SQLErrorLogName())))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    TempFolders folders;
    OBDataBase* db = nullptr;
};

} // namespace

TEST_F(DBObjTest, InsertTakesTheEnginesIdThenUpdatesThatRow)
{
    // With 56 as the highest id in the table, the engine gives the next row 57.
    ASSERT_TRUE(db->Execute(QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name) VALUES (56, 'Other')")));
    TestRecord record(db, QStringLiteral("O'Brien & Sons"));
    ASSERT_TRUE(record.Save());
    EXPECT_EQ(record.ID(), 57);
    EXPECT_EQ(NameOf(57), QStringLiteral("O'Brien & Sons"));
    EXPECT_EQ(record.idAssigned, 1);
    EXPECT_EQ(record.saved, 1);
    EXPECT_FALSE(db->InTransaction());

    record.name = QStringLiteral("Renamed");
    // The record now holds id 57, so this Save updates: the count stays at 2 and row 56 keeps its
    // name.
    ASSERT_TRUE(record.Save());
    EXPECT_EQ(record.ID(), 57);
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(NameOf(57), QStringLiteral("Renamed"));
    EXPECT_EQ(NameOf(56), QStringLiteral("Other"));
    EXPECT_EQ(record.idAssigned, 2);
}

TEST_F(DBObjTest, FailedInsertKeepsIdZeroAndLogsOnce)
{
    TestRecord first(db, QStringLiteral("Same"));
    ASSERT_TRUE(first.Save());
    TestRecord duplicate(db, QStringLiteral("Same"));
    // The name is already taken, so the insert breaks the table's UNIQUE constraint.
    EXPECT_FALSE(duplicate.Save());
    EXPECT_EQ(duplicate.ID(), 0);
    EXPECT_EQ(duplicate.idAssigned, 1);
    EXPECT_EQ(duplicate.saved, 0);
    // The caller sees the failed statement's own error, and no open transaction.
    EXPECT_EQ(db->ErrorCode(), SQLITE_CONSTRAINT);
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(Count(), 1);

    const QStringList lines = SqlLogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("IN: DBObj.AddListing")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("UNIQUE")));

    // The next save tries an insert again.
    duplicate.name = QStringLiteral("Different");
    // The failed insert left the id at 0, which is why this Save inserts instead of updating.
    ASSERT_TRUE(duplicate.Save());
    EXPECT_GT(duplicate.ID(), first.ID());
}

TEST_F(DBObjTest, FailedUpdateReportsAndLogs)
{
    TestRecord a(db, QStringLiteral("A"));
    TestRecord b(db, QStringLiteral("B"));
    ASSERT_TRUE(a.Save());
    ASSERT_TRUE(b.Save());
    b.name = QStringLiteral("A");
    // Both records have ids, so this is an update that would give two rows the name "A". The
    // constraint rejects it and row B keeps its old name.
    EXPECT_FALSE(b.Save());
    EXPECT_EQ(b.saved, 1) << "only the first save was a success";
    EXPECT_EQ(db->ErrorCode(), SQLITE_CONSTRAINT);
    EXPECT_EQ(NameOf(b.ID()), QStringLiteral("B"));
    const QStringList lines = SqlLogLines();
    ASSERT_EQ(lines.size(), 1);
    // The label separates a failed update from a failed insert, which is logged as
    // DBObj.AddListing.
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("IN: DBObj.EditListing")));
}

TEST_F(DBObjTest, SavedObjectionMakesSaveFalseButKeepsTheRow)
{
    TestRecord record(db);
    record.objectAfterSave = true;
    // The objection comes after the write, so it changes the result but does not undo the row.
    EXPECT_FALSE(record.Save());
    EXPECT_GT(record.ID(), 0);
    EXPECT_EQ(Count(), 1);
}

TEST_F(DBObjTest, PreSaveCancelWritesNothingAndRaisesNothingElse)
{
    TestRecord record(db);
    record.cancel = true;
    EXPECT_FALSE(record.Save());
    EXPECT_EQ(record.ID(), 0);
    EXPECT_EQ(record.idAssigned, 0);
    EXPECT_EQ(record.saved, 0);
    EXPECT_EQ(Count(), 0);
}

TEST_F(DBObjTest, NothingWrittenIsFalse)
{
    const struct {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*prepare)(TestRecord&);
    } cases[] = {
        {"no columns", [](TestRecord& r) { r.storable = false; }},
        {"no table", [](TestRecord& r) { r.tableName.clear(); }},
        {"no database", [](TestRecord& r) { r.SetDatabase(nullptr); }},
        {"no columns to update", [](TestRecord& r) {
             // Any id other than 0 would do; it sends Save to the update path, which must also
             // cope with missing columns.
             r.SetID(5);
             r.storable = false;
         }},
    };
    for (const auto& c : cases) {
        TestRecord record(db);
        c.prepare(record);
        EXPECT_FALSE(record.Save()) << c.what;
        EXPECT_EQ(record.saved, 0) << c.what;
    }
    EXPECT_EQ(Count(), 0);
    // An empty log shows that these cases end without a failed SQL statement.
    EXPECT_TRUE(SqlLogLines().isEmpty());
}

TEST_F(DBObjTest, ExplicitInsertIdIsUsed)
{
    // The 0 matters most: a set value of 0 must be told apart from an empty optional, or the
    // engine would choose the id.
    for (const qint64 fixed : {qint64(-11), qint64(0), qint64(7)}) {
        TestRecord record(db, QStringLiteral("Fixed %1").arg(fixed));
        record.fixedID = fixed;
        ASSERT_TRUE(record.Save()) << fixed;
        EXPECT_EQ(record.ID(), fixed);
        EXPECT_EQ(NameOf(static_cast<int>(fixed)), QStringLiteral("Fixed %1").arg(fixed));
    }
    EXPECT_EQ(Count(), 3);
}

TEST_F(DBObjTest, InsertJoinsTheCallersTransaction)
{
    ASSERT_TRUE(db->Begin());
    TestRecord record(db);
    ASSERT_TRUE(record.Save());
    EXPECT_TRUE(db->InTransaction()) << "the caller's change is not committed by a record";
    // The same connection sees its own uncommitted row; the rollback then takes it away.
    EXPECT_EQ(Count(), 1);
    db->Rollback();
    EXPECT_EQ(Count(), 0);

    // A failure inside the caller's change leaves the rollback to the caller.
    ASSERT_TRUE(db->Begin());
    TestRecord good(db, QStringLiteral("Good"));
    TestRecord bad(db, QStringLiteral("Good"));
    ASSERT_TRUE(good.Save());
    EXPECT_FALSE(bad.Save());
    // The failed insert must not end a transaction it did not begin. Otherwise the row of good
    // would be settled before the caller decides.
    EXPECT_TRUE(db->InTransaction());
    db->Rollback();
    EXPECT_EQ(Count(), 0);
}
