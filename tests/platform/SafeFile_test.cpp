// Reading files that may come from anywhere: only regular files on a real
// file system, never more than the bound, whatever size the system reports.

#include "platform/SafeFile.h"

#include "support/TempFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using Status = SafeFile::ReadStatus;

} // namespace

// One table drives both entry points with a bound of 1000 bytes: 1000 bytes are read whole, 1001
// are refused with nothing returned. The first four rows succeed, the rest must each give their
// own status.
TEST(SafeFile, ReadsOnlyRegularFilesOfARealFileSystemUpToTheBound)
{
    TempFolders folders;
    const QString root = folders.Root();
    const QString small = root + QStringLiteral("/small.txt");
    ASSERT_TRUE(TempFolders::WriteAll(small, "twelve bytes"));
    const QString bound = root + QStringLiteral("/bound.txt");
    ASSERT_TRUE(TempFolders::WriteAll(bound, QByteArray(1000, 'x')));
    const QString over = root + QStringLiteral("/over.txt");
    ASSERT_TRUE(TempFolders::WriteAll(over, QByteArray(1001, 'x')));
    const QString empty = root + QStringLiteral("/empty.txt");
    ASSERT_TRUE(TempFolders::WriteAll(empty, ""));
    // A plain blocking open of a FIFO for reading waits until a writer appears, so a reader that
    // opened it that way would hang this test.
    const QString fifo = root + QStringLiteral("/pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The harmless-looking name ends at a kernel file, so the decision has to be made on the
    // link's target and not on the path.
    const QString linkToPagemap = root + QStringLiteral("/logo.png");
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/pagemap"), linkToPagemap));
    const QString linkToSmall = root + QStringLiteral("/link.txt");
    // Links as such are allowed: this one leads to an ordinary file and reads like it.
    ASSERT_TRUE(QFile::link(small, linkToSmall));

    // Kernel files under /proc call themselves regular files, so the file type alone does not sort
    // them out; they still count as NotRegular here. Missing also covers an empty path and a path
    // that goes on below a plain file.
    const struct {
        const char* what;
        QString path;
        Status status;
        QByteArray bytes;
    } cases[] = {
        {"a small file", small, Status::Read, "twelve bytes"},
        {"a link to it", linkToSmall, Status::Read, "twelve bytes"},
        {"a file of the bound", bound, Status::Read, QByteArray(1000, 'x')},
        {"an empty file", empty, Status::Read, {}},
        {"a file one byte past the bound", over, Status::TooLarge, {}},
        // Reports 0 bytes and reads for gigabytes.
        {"/proc/self/pagemap", QStringLiteral("/proc/self/pagemap"), Status::NotRegular, {}},
        {"a link to /proc/self/pagemap", linkToPagemap, Status::NotRegular, {}},
        {"a small kernel file", QStringLiteral("/proc/self/status"), Status::NotRegular, {}},
        {"/dev/zero", QStringLiteral("/dev/zero"), Status::NotRegular, {}},
        {"a FIFO nobody writes to", fifo, Status::NotRegular, {}},
        {"a folder", root, Status::NotRegular, {}},
        {"a missing file", root + QStringLiteral("/missing.txt"), Status::Missing, {}},
        {"a path through a file", small + QStringLiteral("/inside"), Status::Missing, {}},
        {"no path", QString(), Status::Missing, {}},
    };
    for (const auto& c : cases) {
        // Names the row in every failure message inside the loop.
        SCOPED_TRACE(c.what);
        const SafeFile::BoundedRead read = SafeFile::ReadBounded(c.path, 1000);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.Ok(), c.status == Status::Read);
        // QByteArray treats null and empty as equal, so the rows with {} only ask that no bytes
        // come back.
        EXPECT_EQ(read.bytes, c.bytes);
        // The check without reading must agree with the read, also at exactly 1000 bytes.
        EXPECT_EQ(SafeFile::IsBoundedRegularFile(c.path, 1000), c.status == Status::Read);
    }
}
