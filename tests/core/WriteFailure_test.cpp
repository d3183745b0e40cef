// The one teller of a failed write: a cause in the system's words (a full
// disk always as such, from SQLite, from Qt's file errors and from errno),
// the files by role and name, and what was kept; and a save onto a disk that
// fills up fails, told as a full disk, and keeps the old file.
#include "core/FileBackup.h"
#include "core/Locations.h"
#include "core/Prefs.h"
#include "core/WriteFailure.h"
#include "platform/SafeFile.h"
#include "support/ScriptedPrompter.h"
#include "support/SmallDisk.h"
#include "support/TempFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <functional>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sqlite3.h>

TEST(WriteFailure, CausesComeInTheSystemsWordsAndAFullDiskAlwaysAsSuch)
{
    const struct {
        const char* name;
        QString cause;
        QString expected;
    } cases[] = {
        {"SQLite: full", WriteFailure::CauseOfDatabase(SQLITE_FULL, QStringLiteral("database or disk is full")),
         QStringLiteral("the disk is full")},
        {"SQLite: a write that failed", WriteFailure::CauseOfDatabase(SQLITE_IOERR_WRITE, QStringLiteral("disk I/O error")),
         QStringLiteral("the disk could not be written or read (disk I/O error)")},
        {"SQLite: a statement refused", WriteFailure::CauseOfDatabase(SQLITE_CONSTRAINT, QStringLiteral("refused")),
         QStringLiteral("refused")},
        {"SQLite: no message", WriteFailure::CauseOfDatabase(SQLITE_READONLY, {}),
         QString::fromUtf8(sqlite3_errstr(SQLITE_READONLY))},
        {"SQLite: success", WriteFailure::CauseOfDatabase(SQLITE_DONE, {}), QString()},
        {"Qt: out of room", WriteFailure::CauseOfFile(QFileDevice::ResourceError, QStringLiteral("whatever")),
         QStringLiteral("the disk is full")},
        {"Qt: a write error of a full disk",
         WriteFailure::CauseOfFile(QFileDevice::WriteError, QString::fromLocal8Bit(std::strerror(ENOSPC))),
         QStringLiteral("the disk is full")},
        {"Qt: a folder that cannot be written",
         WriteFailure::CauseOfFile(QFileDevice::OpenError, QString::fromLocal8Bit(std::strerror(EACCES))),
         QString::fromLocal8Bit(std::strerror(EACCES))},
        {"errno: full", WriteFailure::CauseOfSystem(ENOSPC), QStringLiteral("the disk is full")},
        {"errno: quota", WriteFailure::CauseOfSystem(EDQUOT), QStringLiteral("the disk is full")},
        {"errno: other", WriteFailure::CauseOfSystem(EROFS), QString::fromLocal8Bit(std::strerror(EROFS))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.cause, c.expected) << c.name;
}

TEST(WriteFailure, TheTextNamesEveryFileByRoleTheCauseAndWhatWasKept)
{
    const WriteFailure::File data{QStringLiteral("data file"), QStringLiteral("/d/Data.qm7m")};
    const WriteFailure::File invoices{QStringLiteral("invoice file"), QStringLiteral("/d/Invoices.qmmi")};
    const WriteFailure::File ledes{QStringLiteral("LEDES file"), QStringLiteral("/out/March.txt")};
    EXPECT_EQ(WriteFailure::Text({ledes}, WriteFailure::DiskFull(), QStringLiteral("Nothing was exported.")),
              QStringLiteral("The LEDES file \"/out/March.txt\" could not be written: the disk is full. Nothing was "
                             "exported."));
    EXPECT_EQ(WriteFailure::Text({data, invoices}, WriteFailure::DiskFull(), QStringLiteral("Nothing was saved.")),
              QStringLiteral("The data file \"/d/Data.qm7m\" and the invoice file \"/d/Invoices.qmmi\" could not be "
                             "written: the disk is full. Nothing was saved."));
    EXPECT_EQ(WriteFailure::Text({data, invoices, ledes}, {}, {}),
              QStringLiteral("The data file \"/d/Data.qm7m\", the invoice file \"/d/Invoices.qmmi\" and the LEDES "
                             "file \"/out/March.txt\" could not be written."));
}

// QSaveFile's own commit reports success when the bytes left in its buffer
// could not be written, and puts an empty file in the old one's place: the
// shared commit catches that, keeps the old file, and the cause reads as a
// full disk.
TEST(WriteFailure, ASaveOntoAFullDiskFailsAsAFullDiskAndKeepsTheOldFile)
{
    TempFolders folders;
    SmallDisk disk(folders.Root() + QStringLiteral("/small"));
    if (!disk.Ready())
        GTEST_SKIP() << disk.Why().toStdString();
    const QString path = disk.Path() + QStringLiteral("/settings.xml");
    ASSERT_TRUE(TempFolders::WriteAll(path, "the old settings\n"));
    ASSERT_TRUE(disk.Fill());
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(QByteArray(5000, 'x')), 5000); // into the buffer
    EXPECT_FALSE(SafeFile::Commit(file));
    EXPECT_EQ(WriteFailure::CauseOfFile(file), WriteFailure::DiskFull());
    EXPECT_EQ(TempFolders::ReadAll(path), "the old settings\n");
    EXPECT_FALSE(SafeFile::SaveWhole(path, QByteArray(100000, 'y')));
    EXPECT_EQ(TempFolders::ReadAll(path), "the old settings\n");
    disk.Free();
    EXPECT_TRUE(SafeFile::SaveWhole(path, "new\n"));
    EXPECT_EQ(TempFolders::ReadAll(path), "new\n");
}

// A disk with room for part of a file: the system takes some of the bytes
// and then refuses the rest, and Qt keeps no error for a write cut short.
// Each whole-file write and each copy counts that as a failure, says the
// disk is full, and leaves the old file (or none) with nothing beside it.
TEST(WriteFailure, AWriteCutShortPartWayIsAFullDiskAndNeverAWholeFile)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    SmallDisk disk(folders.Root() + QStringLiteral("/small"));
    if (!disk.Ready())
        GTEST_SKIP() << disk.Why().toStdString();
    const QString old = disk.Path() + QStringLiteral("/kept.xml");
    ASSERT_TRUE(TempFolders::WriteAll(old, "the old settings\n"));
    const QString fresh = disk.Path() + QStringLiteral("/fresh.xml");
    const QByteArray big(300 * 1024, 'y');
    // The file an upgrade copies, on the same disk.
    const QString source = disk.Path() + QStringLiteral("/Bills.qmmi");
    ASSERT_TRUE(TempFolders::WriteAll(source, QByteArray(600 * 1024, 's')));
    // The preferences, written once while there is room.
    const QString prefsFolder = disk.Path() + QStringLiteral("/Preferences");
    ASSERT_TRUE(QDir().mkpath(prefsFolder));
    Locations::SetPreferencesFolderForTesting(prefsFolder);
    // Some 12 KB of them: less than Qt's write buffer, more than the room.
    Prefs::ResetArrays();
    Prefs::StringPrefs(68) = QString(12000, u'a');
    ASSERT_TRUE(Prefs::WritePrefs());
    const QString prefsFile = Prefs::GetPrefsFile();
    const QByteArray prefsBefore = TempFolders::ReadAll(prefsFile);

    struct Case {
        const char* writer;
        qint64 room;
        // The cause the writer gives.
        std::function<QString()> write;
        QString file;
        QByteArray kept; // what the file holds after (empty: no file)
    };
    const std::vector<Case> cases{
        {"WriteFailure.SaveWhole over a file", 64 * 1024, [&] { return WriteFailure::SaveWhole(old, big); }, old,
         "the old settings\n"},
        {"WriteFailure.SaveWhole as a new file", 64 * 1024, [&] { return WriteFailure::SaveWhole(fresh, big); },
         fresh, {}},
        {"SafeFile.SaveWhole", 64 * 1024,
         [&] {
             SafeFile::SaveError error;
             EXPECT_FALSE(SafeFile::SaveWhole(old, big, error));
             return WriteFailure::CauseOfFile(error.error, error.text);
         },
         old, "the old settings\n"},
        {"a QSaveFile whose buffer is cut short", 8 * 1024,
         [&] {
             QSaveFile file(old);
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             for (int i = 0; i < 3; ++i)
                 EXPECT_EQ(file.write(QByteArray(5000, 'b')), 5000); // into the buffer
             return WriteFailure::Commit(file);
         },
         old, "the old settings\n"},
        {"FileBackup.GetDuplicateFile", 196 * 1024,
         [&] {
             FileBackup::Failure failure;
             EXPECT_TRUE(FileBackup::GetDuplicateFile(source, QStringLiteral("Obsolete"), &failure).isEmpty());
             EXPECT_EQ(failure.file, disk.Path() + QStringLiteral("/Bills Obsolete.qmmi"));
             return failure.cause;
         },
         disk.Path() + QStringLiteral("/Bills Obsolete.qmmi"), {}},
        {"Prefs.WritePrefs", 8 * 1024,
         [&] {
             Prefs::StringPrefs(68) = QString(12000, u'b');
             const qsizetype told = prompter->Messages().size();
             EXPECT_FALSE(Prefs::WritePrefs());
             const QStringList messages = prompter->Messages().mid(told);
             EXPECT_EQ(messages.value(0),
                       WriteFailure::Text(QStringLiteral("There was a problem saving your Preferences file."),
                                          {{QStringLiteral("preferences file"), prefsFile}}, WriteFailure::DiskFull(),
                                          QStringLiteral("Nothing was saved: the file keeps the preferences it "
                                                         "held before.")))
                 << messages.join(u'\n').toStdString();
             return messages.value(0).contains(WriteFailure::DiskFull()) ? WriteFailure::DiskFull() : messages.value(0);
         },
         prefsFile, prefsBefore},
    };
    ASSERT_GT(prefsBefore.size(), 8 * 1024) << "the preferences file must not fit in the room left";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.writer);
        const QStringList before = QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        ASSERT_TRUE(disk.Fill(c.room));
        EXPECT_EQ(c.write(), WriteFailure::DiskFull());
        if (c.kept.isEmpty())
            EXPECT_FALSE(QFileInfo::exists(c.file));
        else
            EXPECT_EQ(TempFolders::ReadAll(c.file), c.kept);
        disk.Free();
        EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), before)
            << "nothing half-written is left";
    }
    EXPECT_TRUE(WriteFailure::SaveWhole(fresh, big).isEmpty());
    EXPECT_EQ(TempFolders::ReadAll(fresh), big);
    Locations::SetPreferencesFolderForTesting({});
}
