#include "core/FailureLogs.h"
#include "core/FileBackup.h"
#include "core/Locations.h"
#include "core/Prefs.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class FileBackupTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::ResetArrays(); }
    void TearDown() override { Prefs::ResetArrays(); }

    // A file outside the data folder, so its backups are the only files there.
    QString MakeSource(const QString& name, const QByteArray& bytes)
    {
        const QString path = folders.Root() + QStringLiteral("/files/") + name;
        EXPECT_TRUE(TempFolders::WriteAll(path, bytes));
        return path;
    }

    TempFolders folders;
    ScriptedPrompter::Scope prompter;
};

} // namespace

TEST(FileBackupName, NumberGoesBeforeTheLastExtension)
{
    const struct {
        const char* name;
        int number;
        const char* expected;
    } cases[] = {
        {"Quillmark Manager Data.qm7m", 1, "Quillmark Manager Data.BU1.qm7m"},
        {"a.b.x", 10, "a.b.BU10.x"},
        {"plain", 2, "plain.BU2"},
        {".hidden", 3, ".hidden.BU3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileBackup::BackupName(QString::fromUtf8(c.name), c.number), QString::fromUtf8(c.expected)) << c.name;
}

TEST_F(FileBackupTest, MissingOrEmptyFileCopiesNothing)
{
    Prefs::BytePrefs(Prefs::kUpgradeBackupLimit) = 10;
    Prefs::BytePrefs(Prefs::kUpgradeBackupCounter) = 4;
    EXPECT_FALSE(FileBackup::DoFileBackup(QString(), Prefs::kUpgradeBackupCounter, QString()));
    EXPECT_FALSE(FileBackup::DoFileBackup(folders.Root() + QStringLiteral("/nothing.qm7m"),
                                          Prefs::kUpgradeBackupCounter, QString()));
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kUpgradeBackupCounter), 4) << "the counter moves only for a copy";
    EXPECT_TRUE(QDir(folders.DataFolder()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(prompter->Log().empty());
}

TEST_F(FileBackupTest, NumbersStartAtTheCounterAndNeverReplaceACopy)
{
    Prefs::BytePrefs(Prefs::kUpgradeBackupLimit) = 3;
    const QString source = MakeSource(QStringLiteral("Quillmark Manager Data.qm7m"), "first");
    const QString stale = folders.DataFile(QStringLiteral("Quillmark Manager Data.BU2.qm7m"));
    ASSERT_TRUE(TempFolders::WriteAll(stale, "a copy from an earlier upgrade"));

    // The stored counter before each copy, the number the copy gets, and
    // the counter left for the next one. Past the limit the numbering
    // starts again at 1, going on past every name taken.
    const struct {
        int before;
        int number;
        int after;
    } cases[] = {
        {0, 1, 2}, {2, 3, 4}, {4, 4, 5}, {-5, 5, 6}, {99, 6, 7},
    };
    for (const auto& c : cases) {
        Prefs::BytePrefs(Prefs::kUpgradeBackupCounter) = c.before;
        ASSERT_TRUE(FileBackup::DoFileBackup(source, Prefs::kUpgradeBackupCounter, QStringLiteral("unused"))) << c.before;
        const QString copy = folders.DataFile(QStringLiteral("Quillmark Manager Data.BU%1.qm7m").arg(c.number));
        EXPECT_EQ(TempFolders::ReadAll(copy), QByteArray("first")) << c.before;
        EXPECT_EQ(Prefs::BytePrefs(Prefs::kUpgradeBackupCounter), c.after) << c.before;
    }
    EXPECT_EQ(TempFolders::ReadAll(stale), QByteArray("a copy from an earlier upgrade"));
    EXPECT_EQ(QDir(folders.DataFolder()).entryList(QDir::Files).size(), 6);
    EXPECT_TRUE(prompter->Log().empty()) << "a copy in the support folder is not announced";
}

TEST_F(FileBackupTest, NoFolderReportsTheFailure)
{
    Prefs::BytePrefs(Prefs::kUpgradeBackupLimit) = 10;
    const QString source = MakeSource(QStringLiteral("file.qm7m"), "data");
    // A data folder that is a plain file can be neither used nor created.
    const QString blocked = folders.Root() + QStringLiteral("/blocked");
    ASSERT_TRUE(TempFolders::WriteAll(blocked, "not a folder"));
    Locations::SetDataFolderForTesting(blocked);

    EXPECT_FALSE(FileBackup::DoFileBackup(source, Prefs::kUpgradeBackupCounter, QStringLiteral("unused")));
    Locations::SetDataFolderForTesting(folders.DataFolder());

    const QStringList messages = prompter->Messages();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("There was a problem backing up \"file.qm7m\".")))
        << messages.last().toStdString();
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kUpgradeBackupCounter), 0) << "no number was used";
}

TEST_F(FileBackupTest, BackupFailureAlertsAndLogs)
{
    FileBackup::MakeBackupFailure(QStringLiteral("CopyFile"), QString());
    FileBackup::MakeBackupFailure(QStringLiteral("GetSupportFolder = nil"), QStringLiteral("/x/y/data.qm7m"));

    const QStringList messages = prompter->Messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("There was a problem backing up a file.")));
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("There was a problem backing up \"data.qm7m\".")));
    EXPECT_EQ(prompter->Beeps(), 2);

    const QString log = QString::fromUtf8(TempFolders::ReadAll(folders.DataFile(Globals::ErrorLogName())));
    EXPECT_EQ(log.count(QStringLiteral("Backup failure")), 2);
    EXPECT_TRUE(log.contains(QStringLiteral("CopyFile")));
    EXPECT_TRUE(log.contains(QStringLiteral("GetSupportFolder = nil")));
}

TEST_F(FileBackupTest, DuplicateNamesGrowByOneCounterEachTime)
{
    const QString source = MakeSource(QStringLiteral("a.x"), "invoice data");
    const QString folder = QFileInfo(source).absolutePath();
    const char* expected[] = {"a Obsolete.x", "a Obsolete1.x", "a Obsolete12.x", "a Obsolete123.x"};
    for (const char* name : expected) {
        const QString copy = FileBackup::GetDuplicateFile(source, QStringLiteral("Obsolete"));
        EXPECT_EQ(copy, folder + QLatin1Char('/') + QString::fromUtf8(name));
        EXPECT_EQ(TempFolders::ReadAll(copy), QByteArray("invoice data"));
    }
    EXPECT_TRUE(prompter->Log().empty());
}

TEST_F(FileBackupTest, DuplicatesOfOddNames)
{
    // A name without an extension keeps none.
    const QString bare = MakeSource(QStringLiteral("bare"), "b");
    const QString folder = QFileInfo(bare).absolutePath();
    EXPECT_EQ(FileBackup::GetDuplicateFile(bare, QStringLiteral("Obsolete")), folder + QStringLiteral("/bare Obsolete"));

    EXPECT_TRUE(FileBackup::GetDuplicateFile(folder + QStringLiteral("/missing.qmmi"), QStringLiteral("Obsolete")).isEmpty());
    EXPECT_TRUE(FileBackup::GetDuplicateFile(QString(), QStringLiteral("Obsolete")).isEmpty());
}
