// The page cache of a connection: room for long runs of writes on the data
// file's own connection, SQLite's default on a connection that reads once,
// and the default while a run reads much of the file once.
#include "data/OBDataBase.h"
#include "data/SmallCacheScope.h"
#include "support/TempFolders.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

long long cacheSize(sqlite3* engine)
{
    sqlite3_stmt* statement = nullptr;
    long long size = 0;
    if (sqlite3_prepare_v2(engine, "PRAGMA cache_size", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        size = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return size;
}

// The bytes of pages the connection's cache holds now.
long long cacheBytes(sqlite3* engine)
{
    int used = 0;
    int highest = 0;
    sqlite3_db_status(engine, SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
    return used;
}

// The size SQLite gives a connection nobody set.
long long engineDefault(const QString& path)
{
    sqlite3* engine = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &engine, SQLITE_OPEN_READONLY, nullptr);
    const long long size = cacheSize(engine);
    sqlite3_close(engine);
    return size;
}

// A file of about 8 MB of rows.
QString bigFile(const TempFolders& folders)
{
    const QString path = folders.DataFile(QStringLiteral("pages.qm7m"));
    OBDataBase db(path);
    if (!db.Connect(true))
        return {};
    db.DBExecute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, note TEXT); "
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 16000) "
                                "INSERT INTO t SELECT i, printf('%0500d', i) FROM n;"));
    return db.Error() ? QString() : path;
}

constexpr long long kMiB = 1024 * 1024;

} // namespace

TEST(SmallCacheScope, TheWritingConnectionKeepsRoomAndAReadingOneTheDefault)
{
    TempFolders folders;
    const QString path = bigFile(folders);
    ASSERT_FALSE(path.isEmpty());
    OBDataBase writing(path);
    ASSERT_TRUE(writing.Connect(false));
    EXPECT_EQ(cacheSize(writing.GetEngineDB()), -32768);

    OBDataBase reading(path);
    ASSERT_TRUE(reading.Connect(false, false, true));
    EXPECT_EQ(cacheSize(reading.GetEngineDB()), engineDefault(path));
    // Every page read once, and no more of them kept than the default.
    EXPECT_EQ(reading.DBSelect(QStringLiteral("SELECT COUNT(*), SUM(LENGTH(note)) FROM t"))->RecordCount(), 1);
    EXPECT_LT(cacheBytes(reading.GetEngineDB()), 3 * kMiB);
}

TEST(SmallCacheScope, AReadOncePassKeepsTheDefaultAndTheSizeReturnsAfter)
{
    TempFolders folders;
    const QString path = bigFile(folders);
    ASSERT_FALSE(path.isEmpty());
    OBDataBase db(path);
    ASSERT_TRUE(db.Connect(false));
    // The pass changes nothing of the caller's error state.
    db.DBExecute(QStringLiteral("SELECT nothing FROM nowhere"));
    ASSERT_TRUE(db.Error());
    const int code = db.ErrorCode();
    {
        const SmallCacheScope pass(&db);
        EXPECT_EQ(db.ErrorCode(), code);
        EXPECT_EQ(cacheSize(db.GetEngineDB()), -SmallCacheScope::kDefaultCacheKiB);
        bool read = false;
        EXPECT_TRUE(db.ForEachRow(QStringLiteral("SELECT SUM(LENGTH(note)) FROM t"), {}, [&](const QueryRow& row) {
            read = row.Int(0) == 16000 * 500;
            return true;
        }));
        EXPECT_TRUE(read);
        EXPECT_LT(cacheBytes(db.GetEngineDB()), 3 * kMiB);
    }
    EXPECT_EQ(cacheSize(db.GetEngineDB()), -32768);
    // The same pass without the scope keeps its pages.
    EXPECT_TRUE(db.ForEachRow(QStringLiteral("SELECT SUM(LENGTH(note)) FROM t"), {},
                              [](const QueryRow&) { return true; }));
    EXPECT_GT(cacheBytes(db.GetEngineDB()), 6 * kMiB);
}
