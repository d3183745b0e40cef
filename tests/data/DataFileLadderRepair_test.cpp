// Data files that an older program or an earlier run left in an odd shape,
// opened through the upgrade ladder: a rebuild that stopped halfway, entries
// without a type, an id counter ahead of the rows, tables and columns the
// steps never add; and the safety copy of the file as it was.

#include "core/Prefs.h"
#include "data/DBOps.h"
#include "data/DataDBBase.h"
#include "data/FixtureDatabase.h"
#include "data/OBDataBase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

const QString kFileName = QStringLiteral("Quillmark Manager Data.qm7m");

class DataFileRepair : public ::testing::Test {
protected:
    DataFileRepair()
    {
        Prefs::ResetArrays();
        Prefs::StringPrefs(68) = QStringLiteral("Invoice");
        path = folders.DataFile(kFileName);
    }
    ~DataFileRepair() override
    {
        DBOps::SetStandardRateCategory(nullptr);
        DBOps::SetDataDB(nullptr);
        Prefs::ResetArrays();
    }

    // Builds the file from a fixture, then runs the further statements.
    void Build(const char* fixture, const char* sql)
    {
        QString error;
        ASSERT_TRUE(FixtureDatabase::Build(QString::fromUtf8(fixture), path, &error)) << error.toStdString();
        OBDataBase raw(path);
        ASSERT_TRUE(raw.Connect(false));
        raw.DBExecute(QString::fromUtf8(sql));
        ASSERT_FALSE(raw.Error()) << sql << ": " << raw.ErrorMessage().toStdString();
    }

    // Opens through DBOps, keeping the outcome, and lets go of the file again.
    bool Open()
    {
        outcome = DBOps::OpenDataFile(path);
        DBOps::SetDataDB(nullptr);
        return outcome.Opened();
    }

    [[nodiscard]] QString Text(const QString& sql) const
    {
        const QVariant value = FixtureDatabase::Value(path, sql);
        return value.typeId() == QMetaType::Double ? QString::number(value.toDouble()) : value.toString();
    }

    // Why the last open failed, where it says.
    [[nodiscard]] QString Told() const { return outcome.detail; }

    [[nodiscard]] QStringList Backups() const
    {
        return QDir(folders.DataFolder()).entryList({QStringLiteral("*.BU*")}, QDir::Files, QDir::Name);
    }

    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    OpenOutcome outcome;
    QString path;
};

// Each table's columns as PRAGMA table_info gives them, by name: not null,
// default and key. Columns added to an existing table come last, so the
// order may differ from a new file; and the declared type is left out, as
// steps of earlier versions gave some columns a type that a new file's
// column list leaves out (mu_Exclude Boolean).
QMap<QString, QMap<QString, QString>> schemaOf(const QString& file)
{
    QMap<QString, QMap<QString, QString>> schema;
    OBDataBase db(file);
    if (!db.Connect(false))
        return schema;
    const auto tables = db.DBSelect(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_'"));
    for (const QVariantList& table : tables->Rows()) {
        const auto columns = db.DBSelect(
            QStringLiteral("SELECT name, \"notnull\", dflt_value, pk FROM pragma_table_info(?)"), {table.value(0)});
        QMap<QString, QString> described;
        for (const QVariantList& column : columns->Rows()) {
            QStringList parts;
            for (const QVariant& part : column.mid(1))
                parts << (part.isNull() ? QStringLiteral("NULL") : part.toString());
            described.insert(column.value(0).toString(), parts.join(QLatin1Char(' ')));
        }
        schema.insert(table.value(0).toString(), described);
    }
    return schema;
}

} // namespace

TEST_F(DataFileRepair, RowsLeftOnlyInAWorkTableComeBack)
{
    const struct {
        const char* what;
        const char* fixture;
        const char* sql;
        const char* ids; // query of the table's ids after the open
        const char* expected;
    } cases[] = {
        {"entries, their table emptied", "v1.8.sql",
         "CREATE TABLE tempDataEntryTable AS SELECT * FROM DataEntryTable; DELETE FROM DataEntryTable;",
         "SELECT group_concat(de_ID) FROM (SELECT de_ID FROM DataEntryTable ORDER BY de_ID)", "31,32,33,34"},
        {"entries, their table gone", "v1.8.sql",
         "CREATE TABLE tempDataEntryTable AS SELECT * FROM DataEntryTable; DROP TABLE DataEntryTable;",
         "SELECT group_concat(de_ID) FROM (SELECT de_ID FROM DataEntryTable ORDER BY de_ID)", "31,32,33,34"},
        {"daily log, its table emptied", "v1.sql",
         "CREATE TABLE tempDataEntryTable AS SELECT * FROM DLEntriesTable; DELETE FROM DLEntriesTable;",
         "SELECT group_concat(dle_ID) FROM (SELECT dle_ID FROM DLEntriesTable ORDER BY dle_ID)", "3,4"},
        {"clients, their table emptied", "v1.5.sql",
         "CREATE TABLE tempTable AS SELECT * FROM ClientTable; DELETE FROM ClientTable;",
         "SELECT group_concat(cl_ID) FROM (SELECT cl_ID FROM ClientTable ORDER BY cl_ID)", "10,11,12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        Build(c.fixture, c.sql);
        ASSERT_TRUE(Open()) << Told().toStdString();
        EXPECT_EQ(Text(QString::fromUtf8(c.ids)), QString::fromUtf8(c.expected));
        EXPECT_EQ(Text(QStringLiteral("SELECT fi_Version FROM FileInfoDataTable")), QStringLiteral("28"));
        EXPECT_EQ(Text(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN ('tempDataEntryTable', "
                                      "'tempTable')")),
                  QStringLiteral("0"));
        EXPECT_EQ(Text(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    }
}

TEST_F(DataFileRepair, RowsInBothTheTableAndItsWorkTableStopTheOpenAndChangeNothing)
{
    Build("v1.8.sql", "CREATE TABLE tempDataEntryTable AS SELECT * FROM DataEntryTable;"
                      "DELETE FROM tempDataEntryTable WHERE de_ID = 34;");
    const QByteArray before = TempFolders::ReadAll(path);

    EXPECT_FALSE(Open());
    EXPECT_EQ(outcome.failure, OpenOutcome::Failure::UpgradeFailed);
    EXPECT_TRUE(Told().contains(QStringLiteral("DataEntryTable"))) << Told().toStdString();
    EXPECT_TRUE(Told().contains(QStringLiteral("tempDataEntryTable"))) << Told().toStdString();
    EXPECT_TRUE(prompter->Messages().isEmpty());
    EXPECT_EQ(TempFolders::ReadAll(path), before);
    EXPECT_TRUE(Backups().isEmpty());
}

TEST_F(DataFileRepair, AVersionOneEntryWithoutATypeBecomesTimeAndOpens)
{
    // An older layout whose type columns allowed NULL.
    Build("v1.sql", "CREATE TABLE loose AS SELECT * FROM DataEntryTable; DROP TABLE DataEntryTable;"
                    "ALTER TABLE loose RENAME TO DataEntryTable;"
                    "UPDATE DataEntryTable SET de_Type = NULL WHERE de_ID = 6;"
                    "UPDATE DataEntryTable SET de_Type = '' WHERE de_ID = 7;"
                    "CREATE TABLE looseLog AS SELECT * FROM DLEntriesTable; DROP TABLE DLEntriesTable;"
                    "ALTER TABLE looseLog RENAME TO DLEntriesTable;"
                    "UPDATE DLEntriesTable SET dle_Type = NULL WHERE dle_ID = 4;");
    ASSERT_TRUE(Open()) << Told().toStdString();
    EXPECT_EQ(Text(QStringLiteral("SELECT group_concat(de_Type) FROM (SELECT de_Type FROM DataEntryTable ORDER BY de_ID)")),
              QStringLiteral("0,0,0"));
    EXPECT_EQ(Text(QStringLiteral("SELECT group_concat(dle_Type) FROM (SELECT dle_Type FROM DLEntriesTable ORDER BY dle_ID)")),
              QStringLiteral("0,0"));
    EXPECT_EQ(Text(QStringLiteral("SELECT count(*) FROM DataEntryTable WHERE typeof(de_Type) <> 'integer'")),
              QStringLiteral("0"));
}

TEST_F(DataFileRepair, IdsOfDeletedRowsAreNotGivenOutAgainAfterARebuild)
{
    // Each table is rebuilt by one of the steps; a row with a high id was
    // made and deleted before the upgrade.
    const struct {
        const char* fixture;
        const char* table;
        const char* before;
        const char* after;
        qint64 id;
    } cases[] = {
        {"v1.8.sql", "DataEntryTable",
         "INSERT INTO DataEntryTable (de_ID, de_JobID, de_Client, de_Category, de_BillingRate, de_EntryDate, "
         "de_EntryTotal, de_Timekeeper, de_Type) VALUES (1000, 5, 1, 1, 200, 45000, 0, 1, 0);"
         "DELETE FROM DataEntryTable WHERE de_ID = 1000;",
         "INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_BillingRate, de_EntryDate, de_EntryTotal, "
         "de_Timekeeper, de_Type) VALUES (5, 1, 1, 200, 45005, 0, 1, 0)",
         1001},
        {"v1.sql", "DLEntriesTable",
         "INSERT INTO DLEntriesTable (dle_ID, dle_JobID, dle_Category, dle_BillingRate, dle_EntryDate, dle_EntryTotal, "
         "dle_Timekeeper, dle_Type) VALUES (500, 4, 1, 125.5, 43003, 0, 1, 0);"
         "DELETE FROM DLEntriesTable WHERE dle_ID = 500;",
         "INSERT INTO DLEntriesTable (dle_JobID, dle_Client, dle_Category, dle_BillingRate, dle_EntryDate, "
         "dle_EntryTotal, dle_Timekeeper, dle_Type) VALUES (4, 2, 1, 125.5, 43004, 0, 1, 0)",
         501},
        {"v1.sql", "ClientTable",
         "INSERT INTO ClientTable (cl_ID, cl_Name) VALUES (700, 'Gone'); DELETE FROM ClientTable WHERE cl_ID = 700;",
         "INSERT INTO ClientTable (cl_Name) VALUES ('New')", 701},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        QFile::remove(path);
        Build(c.fixture, c.before);
        ASSERT_TRUE(Open()) << Told().toStdString();
        OBDataBase db(path);
        ASSERT_TRUE(db.Connect(false));
        ASSERT_TRUE(db.Execute(QString::fromUtf8(c.after))) << db.ErrorMessage().toStdString();
        EXPECT_EQ(db.LastInsertRowID(), c.id);
    }
}

TEST_F(DataFileRepair, TheCopyBeforeAnUpgradeIsTheFileAsItWasAndReplacesNoOlderCopy)
{
    Build("v1.8.sql", "");
    const QString earlier = folders.DataFile(QStringLiteral("Quillmark Manager Data.BU1.qm7m"));
    ASSERT_TRUE(TempFolders::WriteAll(earlier, "the copy an earlier upgrade made"));
    const QByteArray original = TempFolders::ReadAll(path);

    ASSERT_TRUE(Open()) << Told().toStdString();
    EXPECT_EQ(Text(QStringLiteral("SELECT fi_Version FROM FileInfoDataTable")), QStringLiteral("28"));
    // Ten steps ran; one copy was made, before the first.
    EXPECT_EQ(Backups(), (QStringList{QStringLiteral("Quillmark Manager Data.BU1.qm7m"),
                                      QStringLiteral("Quillmark Manager Data.BU2.qm7m")}));
    EXPECT_EQ(TempFolders::ReadAll(earlier), QByteArray("the copy an earlier upgrade made"));
    EXPECT_EQ(TempFolders::ReadAll(folders.DataFile(QStringLiteral("Quillmark Manager Data.BU2.qm7m"))), original);

    // A file that is current is opened without a copy.
    ASSERT_TRUE(Open());
    EXPECT_EQ(Backups().size(), 2);
}

TEST_F(DataFileRepair, AnUpgradedFileHasEveryTableAndColumnOfANewFile)
{
    const QString fresh = folders.DataFile(QStringLiteral("New.qm7m"));
    ASSERT_TRUE(DBOps::NewDataFile(fresh));
    DBOps::SetDataDB(nullptr);

    // Tables and columns that no step adds: missing tables, nullable
    // columns, and a column that may not be NULL.
    Build("v1.sql", "DROP TABLE LEDESInfoTable; DROP TABLE ExcludedCategoriesTable; DROP TABLE ArchiveTable;"
                    "ALTER TABLE ProjectTable DROP COLUMN pr_Launcher; ALTER TABLE ProjectTable DROP COLUMN pr_Exclude;"
                    "ALTER TABLE BillCatTable DROP COLUMN bc_Account; ALTER TABLE UserTable DROP COLUMN us_LEDESRole;"
                    "ALTER TABLE GlossaryTable DROP COLUMN gl_Expanded;");
    ASSERT_TRUE(Open()) << Told().toStdString();

    const auto expected = schemaOf(fresh);
    const auto actual = schemaOf(path);
    ASSERT_FALSE(expected.isEmpty());
    // Columns that earlier versions had and a new file lacks may stay.
    for (auto table = expected.cbegin(); table != expected.cend(); ++table) {
        ASSERT_TRUE(actual.contains(table.key())) << table.key().toStdString();
        for (auto column = table.value().cbegin(); column != table.value().cend(); ++column)
            EXPECT_EQ(actual.value(table.key()).value(column.key(), QStringLiteral("missing")), column.value())
                << table.key().toStdString() << "." << column.key().toStdString();
    }
    EXPECT_EQ(Text(QStringLiteral("SELECT group_concat(gl_Expanded, '|') FROM GlossaryTable")), QStringLiteral("|"));
    EXPECT_EQ(Text(QStringLiteral("SELECT count(*) FROM GlossaryTable")), QStringLiteral("2"));
    EXPECT_EQ(Text(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}
