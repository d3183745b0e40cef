#include "core/FailureLogs.h"
#include "core/FileBackup.h"
#include "core/Locations.h"
#include "core/Prefs.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <vector>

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
    Prefs::BytePrefs(Prefs::kUpgradeBackupCounter) = 4;
    EXPECT_FALSE(FileBackup::DoFileBackup(QString(), Prefs::kUpgradeBackupCounter, QString()));
    EXPECT_FALSE(FileBackup::DoFileBackup(folders.Root() + QStringLiteral("/nothing.qm7m"),
                                          Prefs::kUpgradeBackupCounter, QString()));
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kUpgradeBackupCounter), 4) << "the counter moves only for a copy";
    EXPECT_TRUE(QDir(folders.DataFolder()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(prompter->Log().empty());
}

TEST_F(FileBackupTest, NumbersRunFromTheCounterUpToTenAndReplaceACopyOnlyWhenAllAreTaken)
{
    const QString source = MakeSource(QStringLiteral("Quillmark Manager Data.qm7m"), "first");
    const QString stale = folders.DataFile(QStringLiteral("Quillmark Manager Data.BU2.qm7m"));
    ASSERT_TRUE(TempFolders::WriteAll(stale, "a copy from an earlier upgrade"));
    // The viewer's choice that once doubled as the bound changes nothing.
    Prefs::BytePrefs(Prefs::kDataViewInclude) = 0;

    // The stored counter before each copy, the number the copy gets, and
    // the counter left for the next one. Past ten the numbering starts
    // again at 1, going on past every name taken.
    const struct {
        int before;
        int number;
        int after;
    } cases[] = {
        {0, 1, 2}, {2, 3, 4}, {4, 4, 5}, {-5, 5, 6}, {99, 6, 7}, {9, 9, 10}, {10, 10, 11}, {11, 7, 8}, {0, 8, 9},
    };
    for (const auto& c : cases) {
        Prefs::BytePrefs(Prefs::kUpgradeBackupCounter) = c.before;
        ASSERT_TRUE(FileBackup::DoFileBackup(source, Prefs::kUpgradeBackupCounter, QStringLiteral("unused"))) << c.before;
        const QString copy = folders.DataFile(QStringLiteral("Quillmark Manager Data.BU%1.qm7m").arg(c.number));
        EXPECT_EQ(TempFolders::ReadAll(copy), QByteArray("first")) << c.before;
        EXPECT_EQ(Prefs::BytePrefs(Prefs::kUpgradeBackupCounter), c.after) << c.before;
    }
    EXPECT_EQ(TempFolders::ReadAll(stale), QByteArray("a copy from an earlier upgrade"));
    EXPECT_EQ(QDir(folders.DataFolder()).entryList(QDir::Files).size(), 10);

    // All ten taken: the copy the counter names is replaced, and no eleventh appears.
    const QString newer = MakeSource(QStringLiteral("Quillmark Manager Data.qm7m"), "second");
    Prefs::BytePrefs(Prefs::kUpgradeBackupCounter) = 2;
    ASSERT_TRUE(FileBackup::DoFileBackup(newer, Prefs::kUpgradeBackupCounter, QStringLiteral("unused")));
    EXPECT_EQ(TempFolders::ReadAll(stale), QByteArray("second"));
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kUpgradeBackupCounter), 3);
    EXPECT_EQ(QDir(folders.DataFolder()).entryList(QDir::Files).size(), 10);
    EXPECT_TRUE(prompter->Log().empty()) << "a copy in the support folder is not announced";
}

TEST(FileBackupName, DailyNumberGoesBeforeTheExtension)
{
    const struct {
        const char* name;
        int number;
        const char* expected;
    } cases[] = {
        {"Quillmark Manager Data.qm7m", 1, "Quillmark Manager Data BU1.qm7m"},
        {"Quillmark Manager Invoices.qmmi", 10, "Quillmark Manager Invoices BU10.qmmi"},
        {"Invoices", 2, "Invoices BU2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileBackup::DailyBackupName(QString::fromUtf8(c.name), c.number), QString::fromUtf8(c.expected))
            << c.name;
}

TEST_F(FileBackupTest, DailyCopiesTakeTheLowestFreeNumberThenReplaceTheOldest)
{
    const QString source = MakeSource(QStringLiteral("Data.qm7m"), "today");
    const QString folder = folders.Root() + QStringLiteral("/backups");
    QDir().mkpath(folder);
    auto copyName = [&](int n) { return folder + QStringLiteral("/Data BU%1.qm7m").arg(n); };

    // Numbers present before the copy, and the number the copy gets.
    const struct {
        std::vector<int> present;
        int expected;
    } cases[] = {
        {{}, 1}, {{1, 2, 3}, 4}, {{1, 2, 4}, 3}, {{2}, 1},
    };
    for (const auto& c : cases) {
        for (const QString& old : QDir(folder).entryList(QDir::Files))
            QFile::remove(folder + QLatin1Char('/') + old);
        for (int n : c.present)
            ASSERT_TRUE(TempFolders::WriteAll(copyName(n), "old"));
        EXPECT_EQ(FileBackup::SaveDailyCopy(source, folder), copyName(c.expected));
        EXPECT_EQ(TempFolders::ReadAll(copyName(c.expected)), QByteArray("today"));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), c.present.size() + 1);
    }

    // All ten present: the oldest one (here number 6) makes room.
    const QDateTime now = QDateTime::currentDateTime();
    for (int n = 1; n <= 10; ++n) {
        ASSERT_TRUE(TempFolders::WriteAll(copyName(n), "old"));
        QFile file(copyName(n));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(now.addDays(n == 6 ? -30 : -n), QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(FileBackup::SaveDailyCopy(source, folder), copyName(6));
    EXPECT_EQ(TempFolders::ReadAll(copyName(6)), QByteArray("today"));
    EXPECT_EQ(TempFolders::ReadAll(copyName(1)), QByteArray("old"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 10);

    EXPECT_TRUE(FileBackup::SaveDailyCopy(folder + QStringLiteral("/missing.qm7m"), folder).isEmpty());
    EXPECT_TRUE(FileBackup::SaveDailyCopy(source, folders.Root() + QStringLiteral("/no folder")).isEmpty());
}

TEST_F(FileBackupTest, DailyBackupCopiesBothFilesOrTellsTheFailure)
{
    const QString data = MakeSource(QStringLiteral("Quillmark Manager Data.qm7m"), "data");
    const QString invoices = MakeSource(QStringLiteral("Quillmark Manager Invoices.qmmi"), "invoices");
    const QString failure = QStringLiteral("Automatic backup failure: Quillmark Manager could not save backup files. "
                                           "Please backup your Quillmark Manager files manually.");

    // No invoice file open: the data file alone, silently.
    EXPECT_TRUE(FileBackup::BackupFiles(data, QString()));
    EXPECT_EQ(TempFolders::ReadAll(folders.DataFile(QStringLiteral("Quillmark Manager Data BU1.qm7m"))),
              QByteArray("data"));
    EXPECT_TRUE(prompter->Log().empty());

    EXPECT_TRUE(FileBackup::BackupFiles(data, invoices));
    EXPECT_TRUE(QFileInfo::exists(folders.DataFile(QStringLiteral("Quillmark Manager Data BU2.qm7m"))));
    EXPECT_EQ(TempFolders::ReadAll(folders.DataFile(QStringLiteral("Quillmark Manager Invoices BU1.qmmi"))),
              QByteArray("invoices"));
    EXPECT_TRUE(prompter->Log().empty());

    // A data file that is gone, and an invoice file that is gone: told and logged.
    struct Case {
        QString data;
        QString invoice;
        const char* logged;
    };
    const Case cases[] = {
        {folders.Root() + QStringLiteral("/gone.qm7m"), QString(), "Data: "},
        {data, folders.Root() + QStringLiteral("/gone.qmmi"), "Invoice: "},
    };
    for (const Case& c : cases) {
        ScriptedPrompter::Scope local;
        EXPECT_FALSE(FileBackup::BackupFiles(c.data, c.invoice));
        EXPECT_EQ(local->Messages(), QStringList{failure});
        const QString log = QString::fromUtf8(TempFolders::ReadAll(folders.DataFile(Globals::ErrorLogName())));
        EXPECT_TRUE(log.contains(QStringLiteral("Backup failure"))) << c.logged;
        EXPECT_TRUE(log.contains(QString::fromLatin1(c.logged))) << c.logged;
    }
}

TEST(FileBackupSchedule, DueOnceADayHasPassed)
{
    const double now = 3'900'000'000.0;
    const struct {
        double last;
        bool due;
        double lastAfter;
    } cases[] = {
        {0, false, now},                  // none recorded: record, no copy
        {now - 86400, false, now - 86400}, // exactly a day: not yet
        {now - 86401, true, now},
        {now - 10 * 86400, true, now},    // days away: one copy
        {now + 500, false, now + 500},    // clock set back
    };
    for (const auto& c : cases) {
        double last = c.last;
        EXPECT_EQ(FileBackup::DailyBackupDue(last, now), c.due) << c.last;
        EXPECT_EQ(last, c.lastAfter) << c.last;
    }
    EXPECT_GT(FileBackup::SecondsSince1904(), 3'600'000'000.0);
}

TEST_F(FileBackupTest, NoFolderReportsTheFailure)
{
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
