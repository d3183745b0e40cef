// Opening files that are not sound data files: each refusal is handed back
// for the opener to tell, and nothing is written into the file.

#include "data/CategoryListing.h"
#include "data/DataFileTest.h"
#include "data/InvoiceDBBase.h"
#include "data/ReadOnlyFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sqlite3.h>

namespace {

constexpr int kStandardRateModePref = 58;

} // namespace

TEST_F(DataFileTest, FilesThatAreNotSoundDataFilesAreToldAndKeepEveryByte)
{
    const struct Case {
        const char* name;
        bool fromDataFile; // the shape is made from a sound data file
        std::function<bool(const QString&)> build;
        OpenOutcome::Failure failure;
        DataFileCheck::Kind found; // for a refusal
        const char* missing;       // for an incomplete file
    } cases[] = {
        {"zero bytes", false, [](const QString& file) { return TempFolders::WriteAll(file, {}); },
         OpenOutcome::Failure::Refused,
         DataFileCheck::Kind::Empty, ""},
        {"another program's database", false,
         [](const QString& file) {
             return FixtureDatabase::RawExec(file, "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT);"
                                    "INSERT INTO notes (body) VALUES ('keep me');");
         },
         OpenOutcome::Failure::Refused, DataFileCheck::Kind::Foreign, ""},
        {"no version row", true,
         [](const QString& file) { return FixtureDatabase::RawExec(file, "DELETE FROM FileInfoDataTable"); },
         OpenOutcome::Failure::Refused, DataFileCheck::Kind::Incomplete, "FileInfoDataTable version row"},
        {"no version table", true,
         [](const QString& file) { return FixtureDatabase::RawExec(file, "DROP TABLE FileInfoDataTable"); },
         OpenOutcome::Failure::Refused, DataFileCheck::Kind::Incomplete, "FileInfoDataTable"},
        {"core tables missing", true,
         [](const QString& file) { return FixtureDatabase::RawExec(file, "DROP TABLE ClientTable; DROP TABLE UserTable"); },
         OpenOutcome::Failure::Refused, DataFileCheck::Kind::Incomplete, "ClientTable, UserTable"},
        {"a core column missing", true,
         [](const QString& file) {
             return FixtureDatabase::RawExec(file, "ALTER TABLE ProjectTable RENAME COLUMN pr_Name TO pr_Title");
         },
         OpenOutcome::Failure::Refused, DataFileCheck::Kind::Incomplete, "ProjectTable.pr_Name"},
        {"pages overwritten", true,
         [](const QString& file) { return FixtureDatabase::OverwriteFirstPage(file, QStringLiteral("BillCatTable")); },
         OpenOutcome::Failure::Damaged, DataFileCheck::Kind::Unreadable, ""},
        // A version that no file of the program can carry is never a step
        // of the upgrade ladder nor a file of a newer program, nor damage:
        // the file is sound, and refused for its version field.
        {"a version that is a text", true,
         [](const QString& file) { return FixtureDatabase::RawExec(file, "UPDATE FileInfoDataTable SET fi_Version = 'abc'"); },
         OpenOutcome::Failure::Refused, DataFileCheck::Kind::NoVersion, ""},
        {"a negative version", true,
         [](const QString& file) { return FixtureDatabase::RawExec(file, "UPDATE FileInfoDataTable SET fi_Version = -1"); },
         OpenOutcome::Failure::Refused, DataFileCheck::Kind::NoVersion, ""},
        {"a version past any to come", true,
         [](const QString& file) { return FixtureDatabase::RawExec(file, "UPDATE FileInfoDataTable SET fi_Version = 1e308"); },
         OpenOutcome::Failure::Refused, DataFileCheck::Kind::NoVersion, ""},
        {"cut short", true,
         [](const QString& file) { return QFile::resize(file, QFileInfo(file).size() / 3); },
         OpenOutcome::Failure::Damaged, DataFileCheck::Kind::Unreadable, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        if (c.fromDataFile)
            Create();
        ASSERT_TRUE(c.build(path));
        const QByteArray before = TempFolders::ReadAll(path);
        Prefs::BytePrefs(kStandardRateModePref) = 1;
        ScriptedPrompter::Scope told;

        const OpenOutcome opened = DBOps::OpenDataFile(path);
        EXPECT_EQ(DBOps::gDataFile(), QString());
        DBOps::SetDataDB(nullptr);

        EXPECT_EQ(opened.failure, c.failure);
        if (c.failure == OpenOutcome::Failure::Refused) {
            EXPECT_EQ(opened.findings.kind, c.found);
            EXPECT_EQ(opened.findings.missing.join(QStringLiteral(", ")), QString::fromUtf8(c.missing));
        }
        EXPECT_EQ(opened.file, path);
        // Told once, by the opener: no statement tells it again.
        EXPECT_TRUE(notices.damaged.isEmpty()) << notices.damaged.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(told->Messages().isEmpty());
        EXPECT_EQ(TempFolders::ReadAll(path), before);
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
        EXPECT_EQ(Prefs::BytePrefs(kStandardRateModePref), 1);
        EXPECT_EQ(Backups(), 0);
    }

    // None of them keeps a sound file from opening after it.
    QFile::remove(path);
    Create();
    ScriptedPrompter::Scope quiet;
    EXPECT_TRUE(Open());
    EXPECT_TRUE(Told().isEmpty()) << Told().toStdString();
}

TEST_F(DataFileTest, DamageIsToldWithTheFolderOfTheBackups)
{
    Create();
    ASSERT_TRUE(FixtureDatabase::OverwriteFirstPage(path, QStringLiteral("BillCatTable")));
    EXPECT_FALSE(Open());
    EXPECT_EQ(Told(), QString::number(static_cast<int>(OpenOutcome::Failure::Damaged)) + QLatin1Char(':'));
    EXPECT_EQ(outcome.file, path);
}

TEST_F(DataFileTest, AFolderIsToldAndAMissingFileIsNot)
{
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_FALSE(Open());
    EXPECT_EQ(outcome.failure, OpenOutcome::Failure::Folder);
    EXPECT_EQ(outcome.kind, FileKind::Data);
    EXPECT_EQ(DBOps::NewDataFile(path).failure, OpenOutcome::Failure::Folder);
    DBOps::SetDataDB(nullptr);
    EXPECT_TRUE(QDir(path).isEmpty());
    ASSERT_TRUE(QDir(path).removeRecursively());

    // A missing file is the one failure without a word: the caller then
    // makes a new file.
    EXPECT_FALSE(Open());
    EXPECT_EQ(outcome.failure, OpenOutcome::Failure::Silent);
    EXPECT_EQ(DBOps::OpenDataFile(folders.DataFile(QStringLiteral("Missing.qm7m"))).failure,
              OpenOutcome::Failure::Silent);
}

TEST_F(DataFileTest, ANewFileIsMadeOnlyWhereThereIsNone)
{
    // An empty file may become one; a file with content is left as it was.
    ASSERT_TRUE(TempFolders::WriteAll(path, {}));
    ASSERT_TRUE(DBOps::NewDataFile(path));
    DBOps::SetDataDB(nullptr);
    const QByteArray made = TempFolders::ReadAll(path);
    EXPECT_EQ(DBOps::NewDataFile(path).failure, OpenOutcome::Failure::AlreadyExists);
    DBOps::SetDataDB(nullptr);
    EXPECT_EQ(TempFolders::ReadAll(path), made);
}

TEST_F(DataFileTest, AReadOnlyFileIsToldAndNotOpened)
{
    Create();
    const QByteArray before = TempFolders::ReadAll(path);
    ReadOnlyFile readOnly(path);
    if (!readOnly.Done())
        GTEST_SKIP() << "this file system cannot make a file read-only for this user";
    EXPECT_FALSE(Open());
    EXPECT_EQ(outcome.failure, OpenOutcome::Failure::ReadOnly);
    EXPECT_EQ(TempFolders::ReadAll(path), before);
}

TEST_F(DataFileTest, OpeningASoundCurrentFileAgainWritesNothing)
{
    Create();
    ASSERT_TRUE(Open());
    const QByteArray opened = TempFolders::ReadAll(path);
    ASSERT_TRUE(Open());
    EXPECT_EQ(TempFolders::ReadAll(path), opened);
    ASSERT_NE(DBOps::StandardRateCategory(), nullptr);
    EXPECT_EQ(DBOps::StandardRateCategory()->Name(), QStringLiteral("Standard Hourly Rate"));

    // A changed name is written.
    Prefs::StringPrefs(46) = QStringLiteral("Hourly");
    ASSERT_TRUE(Open());
    EXPECT_EQ(Value(QStringLiteral("SELECT bc_Name FROM BillCatTable WHERE bc_ID = 0")).toString(),
              QStringLiteral("Hourly"));
    EXPECT_TRUE(Told().isEmpty()) << Told().toStdString();
}

TEST_F(DataFileTest, InvoiceFilesOfOtherShapesAreToldAndKeepEveryByte)
{
    const QString file = folders.DataFile(QStringLiteral("Bills.qmmi"));
    const struct {
        const char* name;
        std::function<bool()> build;
        OpenOutcome::Failure failure;
        DataFileCheck::Kind found; // for a refusal
    } cases[] = {
        {"zero bytes", [&] { return TempFolders::WriteAll(file, {}); }, OpenOutcome::Failure::Refused,
         DataFileCheck::Kind::Empty},
        {"another program's database",
         [&] { return FixtureDatabase::RawExec(file, "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)"); },
         OpenOutcome::Failure::Refused,
         DataFileCheck::Kind::Foreign},
        {"a folder", [&] { return QDir().mkpath(file); }, OpenOutcome::Failure::Folder,
         DataFileCheck::Kind::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(file).removeRecursively();
        QFile::remove(file);
        ASSERT_TRUE(c.build());
        const QByteArray before = TempFolders::ReadAll(file);
        ScriptedPrompter::Scope told;
        const OpenOutcome opened = DBOps::OpenInvoiceFile(file);
        EXPECT_EQ(opened.failure, c.failure);
        EXPECT_EQ(opened.kind, FileKind::Invoice);
        if (c.failure == OpenOutcome::Failure::Refused) {
            EXPECT_EQ(opened.findings.kind, c.found);
        }
        EXPECT_TRUE(told->Messages().isEmpty());
        EXPECT_EQ(TempFolders::ReadAll(file), before);
        EXPECT_EQ(DBOps::InvoiceDB(), nullptr);
    }
}
