#include "core/Locations.h"
#include "core/Prefs.h"
#include "data/DBOps.h"
#include "data/DataDBBase.h"
#include "data/OBDataBase.h"
#include "data/FixtureDatabase.h"
#include "data/NoticeRecorder.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

#include <QFileInfo>
#include <QDir>
#include <gtest/gtest.h>

namespace {

// The tables every data file holds once it is open.
const char* const kLadderTables[] = {
    "BillCatTable",   "ProjectTable",   "ClientTable",         "MarkupTable",          "GlossaryTable",
    "UserTable",      "DataEntryTable", "InvoiceIDMasterTable", "InvoiceFileIDTable",  "FileInfoDataTable",
    "TaskTable",      "BillingRates",   "LEDESInfoTable",       "ExcludedCategoriesTable", "ArchiveTable",
};

struct LadderScope {
    LadderScope()
    {
        Prefs::ResetArrays();
        Prefs::StringPrefs(68) = QStringLiteral("Invoice");
    }
    ~LadderScope()
    {
        DBOps::SetStandardRateCategory(nullptr);
        DBOps::SetDataDB(nullptr);
        Prefs::ResetArrays();
    }
    LadderScope(const LadderScope&) = delete;
    LadderScope& operator=(const LadderScope&) = delete;
};

// The alerts shown, the status texts left out.
QString ladderAlerts(ScriptedPrompter& prompter)
{
    QStringList shown;
    for (const ScriptedPrompter::Asked& asked : prompter.Log()) {
        if (asked.kind != QStringLiteral("Status"))
            shown << asked.message;
    }
    return shown.join(QLatin1Char('|'));
}

QString text(const QVariant& value)
{
    return value.typeId() == QMetaType::Double ? QString::number(value.toDouble()) : value.toString();
}

} // namespace

TEST(DataFileLadder, EveryFixtureReachesTheCurrentVersionWithEveryRow)
{
    std::size_t copiesMade = 0;
    for (const FixtureDatabase::LadderCase& fixture : FixtureDatabase::LadderCases()) {
        SCOPED_TRACE(fixture.script);
        TempFolders folders;
        ScriptedPrompter::Scope prompter;
        NoticeRecorder notices;
        LadderScope scope;
        const QString path = folders.DataFile(QStringLiteral("Quillmark Manager Data.qm7m"));
        QString error;
        ASSERT_TRUE(FixtureDatabase::Build(QString::fromUtf8(fixture.script), path, &error)) << error.toStdString();

        const OpenOutcome opened = DBOps::OpenDataFile(path);
        ASSERT_TRUE(opened) << opened.detail.toStdString() << ladderAlerts(*prompter).toStdString();
        EXPECT_FALSE(opened.newerVersion);
        EXPECT_TRUE(notices.damaged.isEmpty());
        EXPECT_TRUE(ladderAlerts(*prompter).isEmpty()) << ladderAlerts(*prompter).toStdString();
        EXPECT_FALSE(notices.waiting);
        // An upgrade makes one safety copy first and hands it on to be told.
        ASSERT_LE(notices.copies.size(), 1u);
        for (const FileBackup::Copy& copy : notices.copies)
            EXPECT_TRUE(copy.made && QFileInfo(copy.file) == QFileInfo(path) && !copy.outsideSupport);
        copiesMade += notices.copies.size();
        DBOps::SetDataDB(nullptr); // let go of the file before reading it

        EXPECT_EQ(FixtureDatabase::Value(path, QStringLiteral("SELECT fi_Version FROM FileInfoDataTable")).toDouble(),
                  DataDBBase::kCurrentVersion);
        EXPECT_EQ(FixtureDatabase::Value(path, QStringLiteral("SELECT count(*) FROM FileInfoDataTable")).toInt(), 1);
        EXPECT_EQ(FixtureDatabase::Value(path, QStringLiteral("PRAGMA integrity_check")).toString(),
                  QStringLiteral("ok"));
        for (const char* table : kLadderTables) {
            EXPECT_EQ(FixtureDatabase::Value(path, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = "
                                                                  "'table' AND name = '%1'")
                                                       .arg(QString::fromUtf8(table)))
                          .toInt(),
                      1)
                << table;
        }
        for (const auto& [table, rows] : fixture.counts) {
            EXPECT_EQ(FixtureDatabase::Value(path, QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromUtf8(table)))
                          .toInt(),
                      rows)
                << table;
        }
        for (const auto& [query, expected] : fixture.values)
            EXPECT_EQ(text(FixtureDatabase::Value(path, QString::fromUtf8(query))), QString::fromUtf8(expected)) << query;

        // The current column lists hold for the tables that gained columns.
        for (const char* table : {"DataEntryTable", "ClientTable", "UserTable", "MarkupTable", "BillCatTable"}) {
            const QString name = QString::fromUtf8(table);
            const QString spec = DBOps::GetTableSpecs(name);
            for (const QString& column : spec.split(QStringLiteral(", "))) {
                const QString columnName = column.section(QLatin1Char(' '), 0, 0);
                if (columnName.compare(QStringLiteral("UNIQUE"), Qt::CaseInsensitive) == 0)
                    continue;
                EXPECT_EQ(FixtureDatabase::Value(path, QStringLiteral("SELECT count(*) FROM pragma_table_info('%1') "
                                                                      "WHERE name = '%2' COLLATE NOCASE")
                                                           .arg(name, columnName))
                              .toInt(),
                          1)
                    << table << "." << columnName.toStdString();
            }
        }

        // A numbered safety copy was kept in the support folder.
        const QStringList backups = QDir(folders.DataFolder())
                                        .entryList({QStringLiteral("Quillmark Manager Data.BU*.qm7m")}, QDir::Files);
        EXPECT_FALSE(backups.isEmpty());
        EXPECT_TRUE(backups.contains(QStringLiteral("Quillmark Manager Data.BU1.qm7m")));
    }
    EXPECT_GT(copiesMade, 0u) << "an old file is upgraded only after a safety copy of it";
}

TEST(DataFileLadder, AFileWithoutDailyLogPassesTheFirstStep)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    LadderScope scope;
    const QString path = folders.DataFile(QStringLiteral("No log.qm7m"));
    ASSERT_TRUE(FixtureDatabase::Build(QStringLiteral("v1.sql"), path));
    {
        OBDataBase raw(path);
        ASSERT_TRUE(raw.Connect(false));
        ASSERT_TRUE(raw.Execute(QStringLiteral("DROP TABLE DLEntriesTable")));
    }
    ASSERT_TRUE(DBOps::OpenDataFile(path));
    DBOps::SetDataDB(nullptr);
    EXPECT_EQ(FixtureDatabase::Value(path, QStringLiteral("SELECT fi_Version FROM FileInfoDataTable")).toDouble(), 28.0);
    EXPECT_EQ(FixtureDatabase::Value(path, QStringLiteral("SELECT count(*) FROM DataEntryTable")).toInt(), 3);
}

// An old file's unrounded taxes are rounded as every amount of money is: a
// half cent of the decimal value rounds up.
TEST(DataFileLadder, OldUnroundedTaxesRoundHalfCentsUp)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    LadderScope scope;
    const QString path = folders.DataFile(QStringLiteral("Quillmark Manager Data.qm7m"));
    ASSERT_TRUE(FixtureDatabase::Build(QStringLiteral("v1.sql"), path));
    {
        OBDataBase raw(path);
        ASSERT_TRUE(raw.Connect(false));
        ASSERT_TRUE(raw.Execute(QStringLiteral("UPDATE DataEntryTable SET de_Tax1 = ?, de_Tax2 = ?, de_Tax3 = ? "
                                               "WHERE de_ID = 6"),
                                {1.0049999999999994, 2.675, 0.285}));
    }
    ASSERT_TRUE(DBOps::OpenDataFile(path));
    DBOps::SetDataDB(nullptr);
    const struct {
        const char* column;
        double rounded;
    } cases[] = {{"de_Tax1", 1.01}, {"de_Tax2", 2.68}, {"de_Tax3", 0.29}};
    for (const auto& c : cases) {
        EXPECT_EQ(FixtureDatabase::Value(path, QStringLiteral("SELECT %1 FROM DataEntryTable WHERE de_ID = 6")
                                                   .arg(QString::fromLatin1(c.column)))
                      .toDouble(),
                  c.rounded)
            << c.column;
    }
    // The taxes of the fixture's own entry, too.
    EXPECT_EQ(FixtureDatabase::Value(path, QStringLiteral("SELECT de_Tax1 FROM DataEntryTable WHERE de_ID = 5")).toDouble(),
              1.23);
}

TEST(DataFileLadder, ARebuildLeftHalfDoneByAnOlderProgramKeepsItsRows)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    LadderScope scope;
    const QString path = folders.DataFile(QStringLiteral("Interrupted.qm7m"));
    ASSERT_TRUE(FixtureDatabase::Build(QStringLiteral("v1.5.sql"), path));
    {
        // The client table was dropped after its rows went to the work table.
        OBDataBase raw(path);
        ASSERT_TRUE(raw.Connect(false));
        ASSERT_TRUE(raw.Execute(QStringLiteral("CREATE TABLE tempTable AS SELECT * FROM ClientTable")));
        ASSERT_TRUE(raw.Execute(QStringLiteral("DROP TABLE ClientTable")));
    }
    ASSERT_TRUE(DBOps::OpenDataFile(path)) << ladderAlerts(*prompter).toStdString();
    DBOps::SetDataDB(nullptr);
    EXPECT_EQ(FixtureDatabase::Value(path, QStringLiteral("SELECT count(*) FROM ClientTable")).toInt(), 3);
    EXPECT_EQ(FixtureDatabase::Value(path, QStringLiteral("SELECT cl_Name FROM ClientTable WHERE cl_ID = 11")).toString(),
              QStringLiteral("Müller_&_Söhne"));
}

TEST(DataFileLadder, AnUpgradeWhoseBackupCannotBeMadeChangesNothing)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    LadderScope scope;
    const QString path = folders.DataFile(QStringLiteral("Blocked.qm7m"));
    ASSERT_TRUE(FixtureDatabase::Build(QStringLiteral("v1.sql"), path));
    // A data folder that is a plain file leaves the copy nowhere to go.
    const QString blocked = folders.Root() + QStringLiteral("/blocked");
    ASSERT_TRUE(TempFolders::WriteAll(blocked, "not a folder"));
    Locations::SetDataFolderForTesting(blocked);

    EXPECT_EQ(DBOps::OpenDataFile(path).failure, OpenOutcome::Failure::UpgradeFailed);
    DBOps::SetDataDB(nullptr);
    Locations::SetDataFolderForTesting(folders.DataFolder());
    EXPECT_EQ(FixtureDatabase::Value(path, QStringLiteral("SELECT fi_Version FROM FileInfoDataTable")).toDouble(), 1.0);
    EXPECT_EQ(FixtureDatabase::Value(path, QStringLiteral("SELECT count(*) FROM pragma_table_info('DataEntryTable') "
                                                          "WHERE name = 'de_Client'"))
                  .toInt(),
              0);
}
