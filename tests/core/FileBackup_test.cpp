/*
 * Checks three ways of copying a file. DoFileBackup numbers copies from a stored counter,
 * DailyBackups copies open databases through their SQLite connections on a timer, and
 * GetDuplicateFile puts a copy beside its source. The fixture gives each test its own folders,
 * cleared preferences and a prompter that records alerts instead of showing them. The timer tests
 * pass the time in as seconds and keep last between firings, so a day goes by without waiting; a
 * backup that could not be made stays pending inside DailyBackups. Tests that block the data
 * folder must set it back before they read on.
 */
#include "core/FailureLogs.h"
#include "core/FileBackup.h"
#include "core/Locations.h"
#include "core/Prefs.h"
#include "support/ImmutableFlag.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <vector>

#include <unistd.h>

namespace {

// The preference arrays are shared by the whole program, so they are reset before and after each
// test; a counter left by one test would change the numbers in the next.
class FileBackupTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::ResetArrays(); }
    void TearDown() override { Prefs::ResetArrays(); }

    // A file outside the data folder, so its backups are the only files there.
    QString MakeSource(const QString& name, const QByteArray& bytes)
    {
        const QString path = folders.Root() + QStringLiteral("/files/") + name;
        // EXPECT is used because ASSERT returns from the function without a value, which one that
        // returns a string does not allow.
        EXPECT_TRUE(TempFolders::WriteAll(path, bytes));
        return path;
    }

    TempFolders folders;
    ScriptedPrompter::Scope prompter;
};

} // namespace

TEST(FileBackupName, NumberGoesBeforeTheLastExtension)
{
    // Only the last dot counts, so a.b.x becomes a.b.BU10.x. A leading dot starts a hidden name
    // rather than an extension, so the number goes at the end of .hidden.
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
    // Set to 4 so that neither a reset nor an increase could pass unnoticed. The calls below try
    // an empty path and a path with no file.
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
    // Number 2 is taken before the first copy, so the numbering has to step over it without
    // touching its bytes.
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
    // The cases build on each other's files, so their order matters. At -5 the search starts at 1,
    // finds 1 to 4 taken and uses 5; at 11 it starts at 1 again and, with 1 to 6 taken, uses 7.
    for (const auto& c : cases) {
        Prefs::BytePrefs(Prefs::kUpgradeBackupCounter) = c.before;
        ASSERT_TRUE(FileBackup::DoFileBackup(source, Prefs::kUpgradeBackupCounter, QStringLiteral("unused"))) << c.before;
        const QString copy = folders.DataFile(QStringLiteral("Quillmark Manager Data.BU%1.qm7m").arg(c.number));
        EXPECT_EQ(TempFolders::ReadAll(copy), QByteArray("first")) << c.before;
        EXPECT_EQ(Prefs::BytePrefs(Prefs::kUpgradeBackupCounter), c.after) << c.before;
    }
    EXPECT_EQ(TempFolders::ReadAll(stale), QByteArray("a copy from an earlier upgrade"));
    // Nine copies and the older number 2 make ten files, which fills every number.
    EXPECT_EQ(QDir(folders.DataFolder()).entryList(QDir::Files).size(), 10);

    // All ten taken: the copy the counter names is replaced, and no eleventh appears.
    const QString newer = MakeSource(QStringLiteral("Quillmark Manager Data.qm7m"), "second");
    // With no number free the search must not go past 2: that copy is replaced and the counter
    // moves on to 3.
    Prefs::BytePrefs(Prefs::kUpgradeBackupCounter) = 2;
    ASSERT_TRUE(FileBackup::DoFileBackup(newer, Prefs::kUpgradeBackupCounter, QStringLiteral("unused")));
    EXPECT_EQ(TempFolders::ReadAll(stale), QByteArray("second"));
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kUpgradeBackupCounter), 3);
    EXPECT_EQ(QDir(folders.DataFolder()).entryList(QDir::Files).size(), 10);
    EXPECT_TRUE(prompter->Log().empty()) << "a copy in the support folder is not announced";
}

TEST(FileBackupName, DailyNumberGoesBeforeTheExtension)
{
    // The daily form puts a space before BU where the upgrade form has a dot. The dot in v2.1 is
    // not the last one, so the number still goes before .qmmi.
    const struct {
        const char* name;
        int number;
        const char* expected;
    } cases[] = {
        {"Quillmark Manager Data.qm7m", 1, "Quillmark Manager Data BU1.qm7m"},
        {"Quillmark Manager Invoices.qmmi", 3, "Quillmark Manager Invoices BU3.qmmi"},
        {"Quillmark Manager Invoices.qmmi", 10, "Quillmark Manager Invoices BU10.qmmi"},
        {"Firm v2.1 Invoices.qmmi", 1, "Firm v2.1 Invoices BU1.qmmi"},
        {"Invoices", 2, "Invoices BU2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileBackup::DailyBackupName(QString::fromUtf8(c.name), c.number), QString::fromUtf8(c.expected))
            << c.name;
}

namespace {

// A database file with one table of numbered rows, open on a connection of
// its own as the program keeps its data and invoice files open.
class OpenDatabase {
public:
    explicit OpenDatabase(QString file) : m_file(std::move(file))
    {
        // SQLite creates a missing file but not a missing folder.
        QDir().mkpath(QFileInfo(m_file).absolutePath());
        sqlite3_open_v2(QFile::encodeName(m_file).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr);
        // IF NOT EXISTS lets a test open a file again that an earlier object has already filled.
        Exec("CREATE TABLE IF NOT EXISTS rows (n INTEGER PRIMARY KEY, pad TEXT)");
    }
    ~OpenDatabase() { sqlite3_close(m_db); }
    OpenDatabase(const OpenDatabase&) = delete;
    OpenDatabase& operator=(const OpenDatabase&) = delete;

    bool Exec(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    // Adds rows of about 500 bytes each in one transaction, so that a few dozen of them fill
    // several database pages.
    bool AddRows(int count)
    {
        bool ok = Exec("BEGIN");
        for (int i = 0; i < count; ++i)
            ok = ok && Exec("INSERT INTO rows (pad) VALUES (printf('%.500c', 'x'))");
        // COMMIT is run first and ok looked at afterwards. The other way round, a failed insert
        // would skip the COMMIT and leave the transaction open.
        return Exec("COMMIT") && ok;
    }
    [[nodiscard]] sqlite3* Handle() const { return m_db; }
    [[nodiscard]] const QString& File() const { return m_file; }
    [[nodiscard]] QString Name() const { return QFileInfo(m_file).fileName(); }
    // Pairs the path, which gives a copy its name, with the open connection its contents are read
    // from.
    [[nodiscard]] BackupSource Source() const { return {m_file, m_db}; }

private:
    QString m_file;
    sqlite3* m_db = nullptr;
};

// The number of rows in a copy, read on a connection of its own; -1 when
// it cannot be read.
int rowCount(const QString& file)
{
    sqlite3* db = nullptr;
    // Stays -1 unless a row is read, so an unreadable copy cannot be taken for an empty one.
    int count = -1;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM rows", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    // SQLite hands out a connection even when opening fails, so it is closed on both paths;
    // closing or finalizing null does nothing.
    sqlite3_close(db);
    return count;
}

// Makes a folder unwritable while the object lives, also for root (through
// the immutable flag); Done() is false when this file system allows neither.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString folder) : m_folder(std::move(folder))
    {
        // Permission bits do not hold root back, so root needs the immutable flag. Other users
        // keep read and execute, which lets them list and enter the folder but not create files in
        // it.
        m_done = geteuid() != 0 ? QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner)
                                : SetImmutable(m_folder, true);
    }
    ~ReadOnlyFolder() { Release(); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    [[nodiscard]] bool Done() const { return m_done; }
    void Release()
    {
        // Makes a second call harmless: a test may release the folder early and the destructor
        // then has nothing to undo. It also leaves a folder alone that was never locked.
        if (!m_done)
            return;
        if (geteuid() != 0)
            QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        else
            SetImmutable(m_folder, false);
        m_done = false;
    }

private:
    QString m_folder;
    bool m_done = false;
};

// The general wording, used when the copy was damaged or no folder was found. A copy that cannot
// be written is told with its path and cause instead.
const QString kFailure = QStringLiteral("Automatic backup failure: Quillmark Manager could not save backup files. "
                                        "Please backup your Quillmark Manager files manually.");

} // namespace

TEST_F(FileBackupTest, DailyCopiesTakeTheLowestFreeNumber)
{
    OpenDatabase source(folders.Root() + QStringLiteral("/files/Data.qm7m"));
    ASSERT_TRUE(source.AddRows(3));
    const QString folder = folders.Root() + QStringLiteral("/backups");
    QDir().mkpath(folder);
    auto copyName = [&](int n) { return folder + QStringLiteral("/Data BU%1.qm7m").arg(n); };

    // Numbers present before the copy, and the number the copy gets.
    const struct {
        // With 1, 2 and 4 present the gap at 3 is filled, and with 2 alone the copy gets 1; the
        // highest number plays no part.
        std::vector<int> present;
        int expected;
    } cases[] = {
        {{}, 1}, {{1, 2, 3}, 4}, {{1, 2, 4}, 3}, {{2}, 1},
    };
    for (const auto& c : cases) {
        // Empties the folder left by the case before, so the numbers present are exactly those
        // listed.
        for (const QString& old : QDir(folder).entryList(QDir::Files))
            QFile::remove(folder + QLatin1Char('/') + old);
        // These files hold plain text, not databases, so a number counts as taken by its name
        // alone.
        for (int n : c.present)
            ASSERT_TRUE(TempFolders::WriteAll(copyName(n), "old"));
        EXPECT_EQ(FileBackup::SaveDailyCopy(source.Handle(), source.Name(), folder), copyName(c.expected));
        EXPECT_EQ(rowCount(copyName(c.expected)), 3);
        // One file more than before also shows that no partly written or temporary file stays
        // behind.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), c.present.size() + 1) << "nothing else is left";
    }
    // No connection, or a folder that does not exist, gives an empty path rather than a copy.
    EXPECT_TRUE(FileBackup::SaveDailyCopy(nullptr, source.Name(), folder).isEmpty());
    EXPECT_TRUE(FileBackup::SaveDailyCopy(source.Handle(), source.Name(), folder + QStringLiteral("/none")).isEmpty());
}

TEST_F(FileBackupTest, DailyCopiesPastTenReplaceTheOldest)
{
    OpenDatabase source(folders.Root() + QStringLiteral("/files/Quillmark Manager Invoices.qmmi"));
    const QString folder = folders.Root() + QStringLiteral("/backups");
    QDir().mkpath(folder);
    auto copyName = [&](int n) { return folder + QStringLiteral("/Quillmark Manager Invoices BU%1.qmmi").arg(n); };

    // Twelve copies a day apart, one more row in the file each day.
    const QDateTime first = QDateTime::currentDateTime().addDays(-20);
    // The copies are made moments apart, so each gets its file time by hand, from 19 days ago for
    // the first to 8 days ago for the twelfth. When the 11th is due, BU1 is the oldest; once
    // replaced it is dated 9 days ago, which leaves BU2 as the oldest for the 12th.
    for (int day = 1; day <= 12; ++day) {
        ASSERT_TRUE(source.AddRows(1));
        const QString copy = FileBackup::SaveDailyCopy(source.Handle(), source.Name(), folder);
        ASSERT_FALSE(copy.isEmpty()) << day;
        // Qt sets a file time only on an open file.
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(first.addDays(day), QFileDevice::FileModificationTime));
    }
    // The 11th and 12th copies took the places of the 1st and 2nd.
    const int rows[] = {11, 12, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(rowCount(copyName(n)), rows[n - 1]) << n;
        EXPECT_TRUE(FileBackup::IntegrityOk(copyName(n))) << n;
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 10);
}

TEST_F(FileBackupTest, ADatabaseMidChangeIsCopiedOnceTheChangeIsCommitted)
{
    OpenDatabase source(folders.Root() + QStringLiteral("/files/Data.qm7m"));
    ASSERT_TRUE(source.AddRows(5));
    const QString folder = folders.Root() + QStringLiteral("/backups");
    QDir().mkpath(folder);

    // Mid-change no copy is made, and the daily backup waits for a later
    // firing without telling anything.
    ASSERT_TRUE(source.Exec("BEGIN"));
    // The row is written but not committed, and on the very connection the copy would read from.
    ASSERT_TRUE(source.Exec("INSERT INTO rows (pad) VALUES ('not yet')"));
    bool busy = false;
    EXPECT_TRUE(FileBackup::SaveDailyCopy(source.Handle(), source.Name(), folder, &busy).isEmpty());
    // The flag separates a database that is in use from a real failure; both return an empty path.
    EXPECT_TRUE(busy);
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    DailyBackups backups;
    // Any value other than 0 counts as a recorded time, and 1 lies far more than a day before now,
    // so the backup is due.
    double last = 1;
    const double now = 4'000'000'000.0;
    backups.TimerStep(last, now, source.Source(), {});
    EXPECT_TRUE(backups.Pending());
    EXPECT_TRUE(prompter->Log().empty());
    ASSERT_TRUE(source.Exec("COMMIT"));

    // A third of a second later is enough here. The wait of a minute applies after a failed try,
    // not after one put off because the database was busy.
    backups.TimerStep(last, now + 0.36, source.Source(), {});
    EXPECT_FALSE(backups.Pending());
    // The five rows and the one committed since.
    EXPECT_EQ(rowCount(folders.DataFile(QStringLiteral("Data BU1.qm7m"))), 6);
}

TEST_F(FileBackupTest, ADamagedCopyIsNotCounted)
{
    const QString file = folders.Root() + QStringLiteral("/files/Data.qm7m");
    {
        // The inner block closes the connection, so the file is complete on disk before its bytes
        // are overwritten.
        OpenDatabase making(file);
        ASSERT_TRUE(making.AddRows(40));
    }
    // Garbage over the third page, as a disk error would leave it.
    {
        QFile raw(file);
        ASSERT_TRUE(raw.open(QIODevice::ReadWrite));
        // Forty rows of 500 bytes take about 20,000 bytes, so with pages of 4096 bytes the third
        // page exists and holds table data. The first page stays intact, which is why the file can
        // still be opened.
        ASSERT_TRUE(raw.seek(2 * 4096));
        ASSERT_EQ(raw.write(QByteArray(4096, '\x5a')), 4096);
    }
    OpenDatabase source(file);
    const QString folder = folders.Root() + QStringLiteral("/backups");
    const QString older = folder + QStringLiteral("/Data BU1.qm7m");
    ASSERT_TRUE(TempFolders::WriteAll(older, "an older copy"));

    EXPECT_TRUE(FileBackup::SaveDailyCopy(source.Handle(), source.Name(), folder).isEmpty());
    // The failed copy would have been BU2. It must be gone, and the older copy must not have been
    // given up for it.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Data BU1.qm7m")});
    EXPECT_EQ(TempFolders::ReadAll(older), QByteArray("an older copy"));
    EXPECT_FALSE(FileBackup::IntegrityOk(file));

    // The daily backup tells it and writes it to the error log.
    DailyBackups backups;
    // BackupNow returns false, and the backup stays owed so that a later firing can try it again.
    EXPECT_FALSE(backups.BackupNow(4'000'000'000.0, source.Source(), {}));
    EXPECT_EQ(prompter->Messages(), QStringList{kFailure});
    const QString log = QString::fromUtf8(TempFolders::ReadAll(folders.DataFile(Globals::ErrorLogName())));
    EXPECT_TRUE(log.contains(QStringLiteral("Backup failure")));
    EXPECT_TRUE(log.contains(QStringLiteral("Data: ")));
    EXPECT_TRUE(backups.Pending());
}

TEST_F(FileBackupTest, DailyBackupCopiesTheDataFileThenTheInvoiceFile)
{
    OpenDatabase data(folders.Root() + QStringLiteral("/files/Quillmark Manager Data.qm7m"));
    OpenDatabase invoices(folders.Root() + QStringLiteral("/files/Quillmark Manager Invoices.qmmi"));
    ASSERT_TRUE(data.AddRows(2));
    ASSERT_TRUE(invoices.AddRows(1));
    const double now = 4'000'000'000.0;
    DailyBackups backups;

    // The first firing only records the time; a day later both are copied.
    double last = 0;
    // A last time of 0 means that none was recorded, so this firing has no day to measure from and
    // makes no copy.
    backups.TimerStep(last, now, data.Source(), invoices.Source());
    EXPECT_EQ(last, now);
    EXPECT_FALSE(QFileInfo::exists(folders.DataFile(QStringLiteral("Quillmark Manager Data BU1.qm7m"))));
    // One second more than a day, as exactly 86400 seconds is not yet due.
    backups.TimerStep(last, now + 86401, data.Source(), invoices.Source());
    EXPECT_EQ(last, now + 86401);
    EXPECT_EQ(rowCount(folders.DataFile(QStringLiteral("Quillmark Manager Data BU1.qm7m"))), 2);
    EXPECT_EQ(rowCount(folders.DataFile(QStringLiteral("Quillmark Manager Invoices BU1.qmmi"))), 1);
    EXPECT_FALSE(backups.Pending());

    // No invoice file open: the data file alone, silently.
    EXPECT_TRUE(backups.BackupNow(now, data.Source(), {}));
    // BU1 is taken by the copy above, so this one gets BU2. A missing invoice file is not a
    // failure, and BackupNow still returns true.
    EXPECT_TRUE(QFileInfo::exists(folders.DataFile(QStringLiteral("Quillmark Manager Data BU2.qm7m"))));
    EXPECT_FALSE(QFileInfo::exists(folders.DataFile(QStringLiteral("Quillmark Manager Invoices BU2.qmmi"))));
    EXPECT_TRUE(prompter->Log().empty());
}

TEST_F(FileBackupTest, AFailedBackupIsToldOnceADayAndTriedAgainAtTheNextFiring)
{
    OpenDatabase data(folders.Root() + QStringLiteral("/files/Quillmark Manager Data.qm7m"));
    ASSERT_TRUE(data.AddRows(2));
    const QString copy = folders.DataFile(QStringLiteral("Quillmark Manager Data BU1.qm7m"));
    // The lock goes away with this local, before the fixture removes its folders, even when an
    // ASSERT ends the test early.
    ReadOnlyFolder locked(folders.DataFolder());
    if (!locked.Done())
        GTEST_SKIP() << "this file system cannot make a folder read-only";

    const double now = 4'000'000'000.0;
    // A day and a second ago, so the very first firing finds the backup due.
    double last = now - 86401;
    DailyBackups backups;
    // The backup is due; it fails, is told naming the copy and why, and
    // stays owed.
    backups.TimerStep(last, now, data.Source(), {});
    ASSERT_EQ(prompter->Messages().size(), 1);
    const QString told = prompter->Messages().front();
    EXPECT_TRUE(told.startsWith(QStringLiteral("Automatic backup failure: The backup copy \"%1\" could not be written: ")
                                    .arg(QDir::toNativeSeparators(copy))))
        << told.toStdString();
    EXPECT_TRUE(told.endsWith(QStringLiteral("The data file itself was not changed. Please backup your Quillmark "
                                             "Manager files manually.")))
        << told.toStdString();
    EXPECT_EQ(prompter->Beeps(), 0);
    // The time moves on although the copy failed. From here the pending state drives the new
    // tries, not the daily schedule.
    EXPECT_EQ(last, now) << "the day's backup is under way";
    EXPECT_TRUE(backups.Pending());

    // Later firings try again, a minute apart at least; the failure is not
    // told again that day.
    for (double later : {now + 0.36, now + 0.72, now + 3600})
        backups.TimerStep(last, later, data.Source(), {});
    // The firings at 0.36 and 0.72 seconds come too soon for a new try. The one after an hour
    // tries and fails again, but adds no message.
    EXPECT_EQ(prompter->Messages().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(copy));

    // A day after it was told, it is told again.
    backups.TimerStep(last, now + 86400, data.Source(), {});
    // Exactly 86400 seconds after the first message is enough to tell it again. The daily schedule
    // is not yet due at that point, so this is still the old backup being tried.
    EXPECT_EQ(prompter->Messages().size(), 2);

    // Once the folder can be written, the first firing a minute after the
    // last try makes the copy.
    locked.Release();
    // The folder is writable now, but the last try was 0.36 seconds ago, so no copy is made yet.
    backups.TimerStep(last, now + 86400.36, data.Source(), {});
    EXPECT_TRUE(backups.Pending()) << "too soon after the failed try";
    // Exactly 60 seconds after the last try, which is enough.
    backups.TimerStep(last, now + 86460, data.Source(), {});
    EXPECT_FALSE(backups.Pending());
    EXPECT_EQ(rowCount(copy), 2);
    // More than a day has passed since last, yet the pending backup is served first and leaves it
    // unchanged.
    EXPECT_EQ(last, now) << "the next backup is due a day after this one began";
    EXPECT_EQ(prompter->Messages().size(), 2);
}

TEST_F(FileBackupTest, WithoutASupportFolderTheBackupIsToldWithABeep)
{
    OpenDatabase data(folders.Root() + QStringLiteral("/files/Quillmark Manager Data.qm7m"));
    // A support folder under a plain file can be neither used nor created.
    const QString blocked = folders.Root() + QStringLiteral("/blocked");
    ASSERT_TRUE(TempFolders::WriteAll(blocked, "not a folder"));
    Locations::SetDataFolderForTesting(blocked + QStringLiteral("/support"));

    DailyBackups backups;
    EXPECT_FALSE(backups.BackupNow(4'000'000'000.0, data.Source(), {}));
    // Set back before any ASSERT can end the test, so the blocked path does not reach later tests.
    Locations::SetDataFolderForTesting(folders.DataFolder());
    const QStringList messages = prompter->Messages();
    // The unusable folder is told first and the failed backup second, each with a beep. A copy
    // that cannot be written, as in the test above, gives no beep.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("cannot access the Application Support folder")));
    EXPECT_EQ(messages[1], kFailure);
    EXPECT_EQ(prompter->Beeps(), 2);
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
        // The call takes last by reference and may change it: it becomes now when nothing was
        // recorded or the backup is due, and stays as it is otherwise. With last ahead of now the
        // difference is negative, so nothing is due until the clock catches up.
        EXPECT_EQ(FileBackup::DailyBackupDue(last, now), c.due) << c.last;
        EXPECT_EQ(last, c.lastAfter) << c.last;
    }
    // This many seconds after the start of 1904 falls in early 2018. A count from 1970 would be
    // about two billion smaller and fail here.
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
    // Only the last message is compared, as the unusable folder may be told before it.
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("There was a problem backing up \"file.qm7m\".")))
        << messages.last().toStdString();
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kUpgradeBackupCounter), 0) << "no number was used";
}

TEST_F(FileBackupTest, AQuietCopyShowsNothingUntilToldAndIsThenToldAlike)
{
    const QString source = MakeSource(QStringLiteral("file.qm7m"), "data");
    const QString blocked = folders.Root() + QStringLiteral("/blocked");
    ASSERT_TRUE(TempFolders::WriteAll(blocked, "not a folder"));
    Locations::SetDataFolderForTesting(blocked);
    // The first copy fails on the blocked folder, the second is made after the folder is set back.
    // MakeCopy keeps each outcome in its result, so telling can wait.
    const FileBackup::Copy failed = FileBackup::MakeCopy(source, Prefs::kUpgradeBackupCounter, QString());
    Locations::SetDataFolderForTesting(folders.DataFolder());
    const FileBackup::Copy made = FileBackup::MakeCopy(source, Prefs::kUpgradeBackupCounter, QString());

    EXPECT_FALSE(failed.made);
    EXPECT_TRUE(made.made);
    EXPECT_TRUE(prompter->Messages().isEmpty()) << "the copy itself tells nothing";

    // The failed result is told after the folder works again, so the two messages must come from
    // what the result holds and not from a new look at the folder.
    FileBackup::TellCopy(failed);
    FileBackup::TellCopy(made);
    const QStringList messages = prompter->Messages();
    ASSERT_EQ(messages.size(), 2) << "a copy made in the support folder is not told";
    EXPECT_TRUE(messages[0].contains(QStringLiteral("cannot access the Application Support folder")));
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("There was a problem backing up \"file.qm7m\".")));
    EXPECT_EQ(prompter->Beeps(), 2);
}

TEST_F(FileBackupTest, BackupFailureAlertsAndLogs)
{
    // An empty path gives the wording "a file"; the second call shows that just the last part of a
    // path is named.
    FileBackup::MakeBackupFailure(QStringLiteral("CopyFile"), QString());
    FileBackup::MakeBackupFailure(QStringLiteral("GetSupportFolder = nil"), QStringLiteral("/x/y/data.qm7m"));

    const QStringList messages = prompter->Messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("There was a problem backing up a file.")));
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("There was a problem backing up \"data.qm7m\".")));
    EXPECT_EQ(prompter->Beeps(), 2);

    const QString log = QString::fromUtf8(TempFolders::ReadAll(folders.DataFile(Globals::ErrorLogName())));
    // The cause passed as first argument goes to the error log, with one entry for each call.
    EXPECT_EQ(log.count(QStringLiteral("Backup failure")), 2);
    EXPECT_TRUE(log.contains(QStringLiteral("CopyFile")));
    EXPECT_TRUE(log.contains(QStringLiteral("GetSupportFolder = nil")));
}

TEST_F(FileBackupTest, DuplicateNamesGrowByOneCounterEachTime)
{
    const QString source = MakeSource(QStringLiteral("a.x"), "invoice data");
    const QString folder = QFileInfo(source).absolutePath();
    // The counter is added to the name already grown, not put in place of the last one: Obsolete
    // is taken, so 1 is added, then 2 gives 12 and then 3 gives 123.
    const char* expected[] = {"a Obsolete.x", "a Obsolete1.x", "a Obsolete12.x", "a Obsolete123.x"};
    for (const char* name : expected) {
        // Each copy stays in the folder, so the next call finds one more name taken; the source
        // keeps its own name throughout.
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
    // Without an extension the word simply ends the name, with no dot added.
    EXPECT_EQ(FileBackup::GetDuplicateFile(bare, QStringLiteral("Obsolete")), folder + QStringLiteral("/bare Obsolete"));

    // A missing file or an empty path gives an empty result, which is how a caller tells that no
    // copy was made.
    EXPECT_TRUE(FileBackup::GetDuplicateFile(folder + QStringLiteral("/missing.qmmi"), QStringLiteral("Obsolete")).isEmpty());
    EXPECT_TRUE(FileBackup::GetDuplicateFile(QString(), QStringLiteral("Obsolete")).isEmpty());
}
