// The one teller of a failed write: a cause in the system's words (a full
// disk always as such, from SQLite, from Qt's file errors and from errno),
// the files by role and name, and what was kept; and a save onto a disk that
// fills up fails, told as a full disk, and keeps the old file.
#include "core/WriteFailure.h"
#include "platform/SafeFile.h"
#include "support/SmallDisk.h"
#include "support/TempFolders.h"

#include <QSaveFile>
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
