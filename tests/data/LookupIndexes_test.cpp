#include "data/DataFileTest.h"
#include "data/LookupIndexes.h"

#include <sqlite3.h>

namespace {

const char* const kLookups[][2] = {
    {"DataEntryTable", "de_ImportID"}, {"DataEntryTable", "de_JobID"}, {"DataEntryTable", "de_Client"},
    {"DataEntryTable", "de_EntryDate"}, {"ClientTable", "cl_Name"},   {"ProjectTable", "pr_Name"},
    {"BillCatTable", "bc_Name"},        {"UserTable", "us_Name"},     {"MarkupTable", "mu_Name"},
    {"GlossaryTable", "gl_Name"},
};

// How SQLite would run a lookup by the column.
QString planOf(const QString& file, const char* table, const char* column)
{
    sqlite3* db = nullptr;
    QStringList details;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        const QByteArray sql = QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM %1 WHERE %2 = 1")
                                   .arg(QString::fromLatin1(table), QString::fromLatin1(column))
                                   .toUtf8();
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW)
                details << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 3)));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return details.join(QLatin1Char(';'));
}

} // namespace

TEST_F(DataFileTest, LookupsUseAnIndexInNewAndUpgradedFiles)
{
    Create();
    const QString upgraded = folders.DataFile(QStringLiteral("Old.qm7m"));
    ASSERT_TRUE(FixtureDatabase::Build(QStringLiteral("v1.sql"), upgraded));
    ASSERT_TRUE(DBOps::OpenDataFile(upgraded)) << Told().toStdString();
    DBOps::SetDataDB(nullptr);

    for (const QString& file : {path, upgraded}) {
        SCOPED_TRACE(file.toStdString());
        for (const auto& [table, column] : kLookups) {
            const QString plan = planOf(file, table, column);
            EXPECT_TRUE(plan.contains(QStringLiteral(" INDEX ")))
                << table << "." << column << ": " << plan.toStdString();
        }
        // Each index is made once: none leads with the same column as another.
        EXPECT_EQ(FixtureDatabase::Value(file, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' "
                                                              "AND name = 'qm_DataEntryTable_de_JobID'"))
                      .toInt(),
                  1);
        EXPECT_EQ(FixtureDatabase::Value(file, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' "
                                                              "AND name = 'qm_ClientTable_cl_Name'"))
                      .toInt(),
                  0)
            << "the unique constraint's index serves";
    }
}

TEST_F(DataFileTest, OnlyColumnsThatExistAreIndexed)
{
    OBDataBase db(path);
    ASSERT_TRUE(db.Connect(true));
    ASSERT_TRUE(
        db.Execute(QStringLiteral("CREATE TABLE DataEntryTable (de_ID INTEGER PRIMARY KEY, de_JobID INTEGER)")));
    ASSERT_TRUE(LookupIndexes::Create(db));
    auto rows = db.DBSelect(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name"));
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->RecordCount(), 1);
    EXPECT_EQ(rows->IdxField(0).toString(), QStringLiteral("qm_DataEntryTable_de_JobID"));
    EXPECT_TRUE(LookupIndexes::Names().contains(QStringLiteral("qm_DataEntryTable_de_JobID")));

    // Run again, it finds nothing to do.
    const auto changes = db.DBSelect(QStringLiteral("SELECT total_changes()"))->IdxField(0);
    ASSERT_TRUE(LookupIndexes::Create(db));
    EXPECT_EQ(db.DBSelect(QStringLiteral("SELECT total_changes()"))->IdxField(0), changes);
    EXPECT_FALSE(db.InTransaction());
}
