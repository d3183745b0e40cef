// Data files of versions 1.5, 19, 24 and 27 opened through the upgrade
// ladder: they reach version 28 with the current tables and columns, and
// every row keeps its values.

#include "data/DBOps.h"
#include "data/DataDBBase.h"
#include "data/OBDataBase.h"

#include "core/Prefs.h"
#include "data/FixtureDatabase.h"
#include "data/NoticeRecorder.h"

#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

#include <QDirIterator>
#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

namespace {

const QString kDataFileName = QStringLiteral("Quillmark Manager Data.qm7m");
const QString kInvoiceCategoryName = QStringLiteral("Bill'ed 100%");

// The tables of a data file at the current version.
const QStringList kCurrentTables = {
    QStringLiteral("BillCatTable"),         QStringLiteral("ProjectTable"),      QStringLiteral("ClientTable"),
    QStringLiteral("MarkupTable"),          QStringLiteral("GlossaryTable"),     QStringLiteral("UserTable"),
    QStringLiteral("DataEntryTable"),       QStringLiteral("InvoiceIDMasterTable"),
    QStringLiteral("InvoiceFileIDTable"),   QStringLiteral("FileInfoDataTable"), QStringLiteral("TaskTable"),
    QStringLiteral("BillingRates"),         QStringLiteral("LEDESInfoTable"),
    QStringLiteral("ExcludedCategoriesTable"), QStringLiteral("ArchiveTable"),
};

// Builds a database file from a fixture script and optional further SQL.
bool buildFile(const QString& path, const char* script, const char* extraSql)
{
    QString error;
    if (!FixtureDatabase::Build(QString::fromUtf8(script), path, &error)) {
        ADD_FAILURE() << script << ": " << error.toStdString();
        return false;
    }
    OBDataBase db(path);
    if (!db.Connect(false))
        return false;
    db.DBExecute(QString::fromUtf8(extraSql));
    if (db.Error())
        ADD_FAILURE() << extraSql << ": " << db.ErrorMessage().toStdString();
    return !db.Error();
}

// Columns left out of the row comparison: they are checked on their own
// because the ladder changes them on purpose.
const QMap<QString, QStringList> kChangedColumns = {
    {QStringLiteral("DataEntryTable"), {QStringLiteral("de_Type"), QStringLiteral("de_InitialID")}},
    {QStringLiteral("TaskTable"), {QStringLiteral("tsk_EntryID")}},
    {QStringLiteral("FileInfoDataTable"), {QStringLiteral("fi_Version")}},
    {QStringLiteral("ClientTable"), {QStringLiteral("cl_Company")}},
};
// Rows the open rewrites on purpose (the standard and invoice categories and
// the standard category's rate row) are left out of the comparison.
const QMap<QString, QString> kRowFilters = {
    {QStringLiteral("BillCatTable"), QStringLiteral("WHERE bc_ID > 0")},
    {QStringLiteral("BillingRates"), QStringLiteral("WHERE brt_categoryID <> 0")},
};

// Every table's rows (its columns as they were before the open), in rowid
// order.
using Snapshot = QMap<QString, std::vector<QVariantList>>;

Snapshot takeSnapshot(OBDataBase& db, const QMap<QString, QStringList>& columnsOf)
{
    Snapshot snapshot;
    for (auto it = columnsOf.cbegin(); it != columnsOf.cend(); ++it) {
        const auto rows = db.DBSelect(QStringLiteral("SELECT %1 FROM %2 %3 ORDER BY rowid")
                                          .arg(it.value().join(QLatin1Char(',')), it.key(), kRowFilters.value(it.key())));
        if (!rows) {
            ADD_FAILURE() << "cannot read " << it.key().toStdString() << ": " << db.ErrorMessage().toStdString();
            continue;
        }
        snapshot.insert(it.key(), rows->Rows());
    }
    return snapshot;
}

QMap<QString, QStringList> comparedColumns(OBDataBase& db)
{
    QMap<QString, QStringList> columnsOf;
    const auto tables =
        db.DBSelect(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"));
    for (const QVariantList& row : tables->Rows()) {
        const QString table = row.value(0).toString();
        QStringList columns = db.ColumnNames(table);
        for (const QString& changed : kChangedColumns.value(table))
            columns.removeAll(changed);
        columnsOf.insert(table, columns);
    }
    return columnsOf;
}

QMap<qint64, QVariant> valuesById(OBDataBase& db, const QString& sql)
{
    QMap<qint64, QVariant> values;
    const auto rows = db.DBSelect(sql);
    if (!rows)
        return values;
    for (const QVariantList& row : rows->Rows())
        values.insert(row.value(0).toLongLong(), row.value(1));
    return values;
}

int backupCount(const QString& root)
{
    int count = 0;
    QDirIterator it(root, {QStringLiteral("*.BU*")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

QVariant scalar(OBDataBase& db, const QString& sql)
{
    const auto rows = db.DBSelect(sql);
    return rows && rows->RecordCount() > 0 ? rows->IdxField(0) : QVariant();
}

// What the user was told, status texts aside.
QStringList alerts(const ScriptedPrompter& prompter)
{
    QStringList told;
    for (const auto& asked : prompter.Log()) {
        if (asked.kind != QStringLiteral("Status"))
            told << asked.message;
    }
    return told;
}

struct LadderCase {
    const char* name;
    const char* script;
    const char* extraSql;
    std::vector<std::pair<qint64, qint64>> initialIDs; // de_ID -> de_InitialID
    std::vector<std::pair<qint64, qint64>> taskEntryIDs; // tsk_id -> tsk_EntryID
    bool workTableAfter;                          // tempDataEntryTable still in the file
};

const LadderCase kCases[] = {
    {"v19", "v19.sql", "", {{5, 5}, {9, 9}, {12, 12}, {13, 13}}, {}, false},
    {"v19 with a TaskTable", "v19-task.sql", "", {{5, 5}, {9, 9}, {12, 12}, {13, 13}},
     {{1, -3}, {2, -4}, {3, 5}}, false},
    {"v24", "v24.sql", "", {{5, 5}, {9, 9}, {12, 12}, {13, 13}}, {{1, -3}, {2, -4}, {3, 5}}, true},
    // A file whose entries already carry initial ids keeps them; only an
    // entry without one takes its own id.
    {"v24 with recorded initial ids", "v24.sql",
     "ALTER TABLE DataEntryTable ADD COLUMN de_InitialID Integer;"
     "UPDATE DataEntryTable SET de_InitialID = 2 WHERE de_ID = 9;"
     "UPDATE DataEntryTable SET de_InitialID = 12 WHERE de_ID = 12;",
     {{5, 5}, {9, 2}, {12, 12}, {13, 13}}, {{1, -3}, {2, -4}, {3, 5}}, true},
    {"v27", "v27.sql", "", {{5, 5}, {9, 2}, {12, 12}, {13, 13}}, {{1, -3}, {2, -4}, {3, 5}}, false},
    // A file of version 27 stamped 20: the step to 22 rebuilds the entries,
    // whose column de_Import (not in the current layout) keeps its values.
    {"v27 stamped 20", "v27.sql", "UPDATE FileInfoDataTable SET fi_Version = 20;",
     {{5, 5}, {9, 2}, {12, 12}, {13, 13}}, {{1, -3}, {2, -4}, {3, 5}}, false},
    // From 1.5: the columns of 1.6 are missing, a client has an empty
    // company.
    {"v1.5", "v19.sql",
     "UPDATE FileInfoDataTable SET fi_Version = 1.5;"
     "ALTER TABLE UserTable DROP COLUMN us_ExtrnRef;"
     "ALTER TABLE DataEntryTable DROP COLUMN de_iCalImport;"
     "UPDATE ClientTable SET cl_Company = '' WHERE cl_ID = 3;",
     {{5, 5}, {9, 9}, {12, 12}, {13, 13}}, {}, false},
};

void PrintTo(const LadderCase& c, std::ostream* out)
{
    *out << c.name;
}

class DataFileLadder2 : public ::testing::TestWithParam<LadderCase> {
protected:
    void SetUp() override
    {
        Prefs::ResetArrays();
        Prefs::StringPrefs(68) = kInvoiceCategoryName;
    }
    void TearDown() override { DBOps::SetDataDB(nullptr); }

    TempFolders folders;
    ScriptedPrompter::Scope prompter;
};

} // namespace

TEST_P(DataFileLadder2, ReachesCurrentVersionKeepingEveryRow)
{
    const LadderCase& c = GetParam();
    const QString path = folders.DataFile(kDataFileName);
    ASSERT_TRUE(buildFile(path, c.script, c.extraSql));

    Snapshot before;
    QMap<QString, QStringList> columnsOf;
    bool hadWorkTable = false;
    {
        OBDataBase old(path);
        ASSERT_TRUE(old.Connect(false));
        columnsOf = comparedColumns(old);
        before = takeSnapshot(old, columnsOf);
        hadWorkTable = old.TableExists(QStringLiteral("tempDataEntryTable"));
    }

    NoticeRecorder notices;
    const OpenOutcome opened = DBOps::OpenDataFile(path);
    ASSERT_TRUE(opened) << opened.detail.toStdString() << prompter->Messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(opened.newerVersion);
    EXPECT_TRUE(notices.damaged.isEmpty());
    EXPECT_EQ(alerts(*prompter), QStringList());
    EXPECT_EQ(backupCount(folders.Root()), 1) << "one copy, before the first step";
    DBOps::SetDataDB(nullptr);

    OBDataBase db(path);
    ASSERT_TRUE(db.Connect(false));
    EXPECT_EQ(scalar(db, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_DOUBLE_EQ(scalar(db, QStringLiteral("SELECT fi_Version FROM FileInfoDataTable")).toDouble(), 28.0);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT count(*) FROM FileInfoDataTable")).toInt(), 1);

    // Every table of the current layout, with every current column.
    {
        OBDataBase reference(folders.DataFile(QStringLiteral("reference.sqlite")));
        ASSERT_TRUE(reference.Connect(true));
        for (const QString& table : kCurrentTables) {
            ASSERT_TRUE(reference.Execute(
                QStringLiteral("CREATE TABLE %1 (%2)").arg(table, DBOps::GetTableSpecs(table))));
            const QStringList actual = db.ColumnNames(table);
            for (const QString& column : reference.ColumnNames(table))
                EXPECT_TRUE(actual.contains(column, Qt::CaseInsensitive))
                    << table.toStdString() << " lacks " << column.toStdString();
        }
    }
    EXPECT_EQ(db.TableExists(QStringLiteral("tempDataEntryTable")), c.workTableAfter && hadWorkTable);

    // Every row of the old file, every value of its columns.
    const Snapshot after = takeSnapshot(db, columnsOf);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();

    // The changed columns: an entry without a type is an entry of time, the
    // initial ids, the details of daily-log entries, the client companies.
    const auto types = valuesById(db, QStringLiteral("SELECT de_ID, de_Type FROM DataEntryTable"));
    const QMap<qint64, QVariant> expectedTypes = {{5, 0}, {9, 1}, {12, 0}, {13, 0}};
    ASSERT_EQ(types.size(), expectedTypes.size());
    for (auto it = expectedTypes.cbegin(); it != expectedTypes.cend(); ++it)
        EXPECT_EQ(types.value(it.key()).toLongLong(), it.value().toLongLong()) << "de_Type of " << it.key();

    const auto initialIDs = valuesById(db, QStringLiteral("SELECT de_ID, de_InitialID FROM DataEntryTable"));
    for (const auto& [id, initial] : c.initialIDs)
        EXPECT_EQ(initialIDs.value(id).toLongLong(), initial) << "de_InitialID of " << id;

    const auto taskEntries = valuesById(db, QStringLiteral("SELECT tsk_id, tsk_EntryID FROM TaskTable"));
    EXPECT_EQ(taskEntries.size(), static_cast<int>(c.taskEntryIDs.size()));
    for (const auto& [id, entry] : c.taskEntryIDs)
        EXPECT_EQ(taskEntries.value(id).toLongLong(), entry) << "tsk_EntryID of " << id;

    const auto companies = valuesById(db, QStringLiteral("SELECT cl_ID, cl_Company FROM ClientTable"));
    EXPECT_EQ(companies.value(2).toString(), QStringLiteral("Smith & Co"));
    EXPECT_EQ(companies.value(3).toString(),
              QString::fromUtf8(QByteArray(c.extraSql).contains("cl_Company = ''") ? "O'Hara 50%" : "O'Hara Ltd"));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DataFileLadder2, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LadderCase>& caseInfo) {
                             std::string name;
                             for (const char ch : std::string(caseInfo.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

TEST_F(DataFileLadder2, FromV19TheRebuiltEntriesGetTheNewColumnsOfTheirVersions)
{
    const QString path = folders.DataFile(kDataFileName);
    ASSERT_TRUE(buildFile(path, "v19.sql", ""));
    ASSERT_TRUE(DBOps::OpenDataFile(path));
    DBOps::SetDataDB(nullptr);

    OBDataBase db(path);
    ASSERT_TRUE(db.Connect(false));
    // The column the step to 22 added starts as the empty text; the business
    // information column is there, empty.
    const auto archived = valuesById(db, QStringLiteral("SELECT de_ID, de_Archived FROM DataEntryTable"));
    ASSERT_EQ(archived.size(), 4);
    for (const QVariant& value : archived)
        EXPECT_EQ(value, QVariant(QString()));
    EXPECT_TRUE(scalar(db, QStringLiteral("SELECT fi_BusinessInfo FROM FileInfoDataTable")).isNull());
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT count(*) FROM TaskTable")).toInt(), 0);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT count(*) FROM BillingRates WHERE brt_categoryID <> 0")).toInt(), 0);
    EXPECT_TRUE(db.ColumnNames(QStringLiteral("DataEntryTable")).contains(QStringLiteral("de_Import")));
}

TEST_F(DataFileLadder2, FromV15TheInvoiceCategoryAliasTakesTheNameAsTyped)
{
    const QString path = folders.DataFile(kDataFileName);
    ASSERT_TRUE(buildFile(path, "v19.sql", "UPDATE FileInfoDataTable SET fi_Version = 1.5;"));
    ASSERT_TRUE(DBOps::OpenDataFile(path));
    DBOps::SetDataDB(nullptr);

    OBDataBase db(path);
    ASSERT_TRUE(db.Connect(false));
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT bc_Alias FROM BillCatTable WHERE bc_ID = -11")).toString(),
              kInvoiceCategoryName);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT bc_Alias FROM BillCatTable WHERE bc_ID = 1")).toString(),
              QStringLiteral("Review"));
}

TEST_F(DataFileLadder2, AFailedStepIsRolledBackWholeAndTheNextOpenLosesNothing)
{
    const QString path = folders.DataFile(kDataFileName);
    // The step to 22 rebuilds the entries, then negates the daily-log
    // details; a trigger makes that second part fail after the rebuild.
    ASSERT_TRUE(buildFile(path, "v19-task.sql",
                          "CREATE TRIGGER keepDetails BEFORE UPDATE ON TaskTable "
                          "BEGIN SELECT RAISE(ABORT, 'details are read-only'); END;"));
    QStringList oldColumns;
    std::vector<QVariantList> oldEntries;
    {
        OBDataBase old(path);
        ASSERT_TRUE(old.Connect(false));
        oldColumns = old.ColumnNames(QStringLiteral("DataEntryTable"));
        oldEntries = old.DBSelect(QStringLiteral("SELECT * FROM DataEntryTable ORDER BY de_ID"))->Rows();
    }

    for (int attempt = 0; attempt < 2; ++attempt) {
        const OpenOutcome opened = DBOps::OpenDataFile(path);
        EXPECT_EQ(opened.failure, OpenOutcome::Failure::UpgradeFailed);
        EXPECT_FALSE(opened.newerVersion);
        EXPECT_TRUE(alerts(*prompter).isEmpty());
        DBOps::SetDataDB(nullptr);

        OBDataBase db(path);
        ASSERT_TRUE(db.Connect(false));
        EXPECT_EQ(scalar(db, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        EXPECT_DOUBLE_EQ(scalar(db, QStringLiteral("SELECT fi_Version FROM FileInfoDataTable")).toDouble(), 21.0);
        EXPECT_EQ(db.ColumnNames(QStringLiteral("DataEntryTable")), oldColumns);
        EXPECT_EQ(db.DBSelect(QStringLiteral("SELECT * FROM DataEntryTable ORDER BY de_ID"))->Rows(), oldEntries);
        EXPECT_FALSE(db.TableExists(QStringLiteral("tempDataEntryTable")));
        EXPECT_FALSE(db.ColumnNames(QStringLiteral("FileInfoDataTable")).contains(QStringLiteral("fi_BusinessInfo")));
        EXPECT_EQ(scalar(db, QStringLiteral("SELECT tsk_EntryID FROM TaskTable WHERE tsk_id = 1")).toInt(), 3);
    }

    {
        OBDataBase db(path);
        ASSERT_TRUE(db.Connect(false));
        ASSERT_TRUE(db.Execute(QStringLiteral("DROP TRIGGER keepDetails")));
    }
    ASSERT_TRUE(DBOps::OpenDataFile(path));
    DBOps::SetDataDB(nullptr);
    OBDataBase db(path);
    ASSERT_TRUE(db.Connect(false));
    EXPECT_DOUBLE_EQ(scalar(db, QStringLiteral("SELECT fi_Version FROM FileInfoDataTable")).toDouble(), 28.0);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT count(*) FROM DataEntryTable")).toInt(),
              static_cast<int>(oldEntries.size()));
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT tsk_EntryID FROM TaskTable WHERE tsk_id = 1")).toInt(), -3);
}
