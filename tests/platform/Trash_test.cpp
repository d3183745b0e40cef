// Moving files to the Trash never hangs: a Trash that cannot take a file is
// told at once and the file stays.
#include "platform/Trash.h"

#include "support/TempFolders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Gives each test a home Trash of its own: XDG_DATA_HOME is pointed at a temporary share folder,
// and the Trash specification puts the home Trash in its Trash subfolder. Only share and source
// are made here, so a test starts with no Trash at all.
class TrashTest : public ::testing::Test {
protected:
    TrashTest()
    {
        QDir().mkpath(folders.Root() + QStringLiteral("/share"));
        QDir().mkpath(folders.Root() + QStringLiteral("/source"));
    }
    QString trash() const { return folders.Root() + QStringLiteral("/share/Trash"); }
    // Writes a new file with the content "day" and returns its path; tests call it again to put
    // back a file of the same name.
    QString source(const QString& name) const
    {
        const QString path = folders.Root() + QStringLiteral("/source/") + name;
        EXPECT_TRUE(TempFolders::WriteAll(path, "day"));
        return path;
    }

    // Must be declared before dataHome, whose initializer asks it for the root; members are built
    // in the order they are declared.
    TempFolders folders;
    ScopedEnvironment dataHome{"XDG_DATA_HOME", (folders.Root() + QStringLiteral("/share")).toUtf8()};
};

} // namespace

TEST_F(TrashTest, AFileGoesToTheHomeTrashItsFoldersMadeWhenMissing)
{
    const QString path = source(QStringLiteral("day.txt"));
    // The answer is a path only; at this point nothing exists there yet.
    EXPECT_EQ(Trash::FolderFor(path), trash());
    EXPECT_TRUE(Trash::CanTake(path));
    EXPECT_TRUE(Trash::MoveToTrash(path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QFile::exists(trash() + QStringLiteral("/files/day.txt")));
    EXPECT_TRUE(QFile::exists(trash() + QStringLiteral("/info/day.txt.trashinfo")));
    // Hidden entries are counted too, so a dot file left from testing whether the folder can be
    // written would make this 2.
    EXPECT_EQ(QDir(trash() + QStringLiteral("/info")).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "no probe left behind";
    EXPECT_FALSE(Trash::MoveToTrash(path)) << "a file that is gone";
}

// Blocks one part of the Trash at a time with a plain file: info, then files, then the Trash
// folder itself.
TEST_F(TrashTest, APlainFileInPlaceOfATrashFolderIsToldAtOnce)
{
    struct Case {
        const char* what;
        QString plain; // the Trash part that is a plain file
    };
    // The empty third value makes trash() + c.plain the Trash path itself.
    const Case cases[] = {{"info", QStringLiteral("/info")}, {"files", QStringLiteral("/files")}, {"Trash", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the round before. The Trash may be a folder or a plain file, and each of the two
        // calls removes only one of these.
        QDir(trash()).removeRecursively();
        QFile::remove(trash());
        // Skipped for the third case, where a folder here would stand in the way of the plain
        // file.
        if (!c.plain.isEmpty())
            QDir().mkpath(trash());
        ASSERT_TRUE(TempFolders::WriteAll(trash() + c.plain, "not a folder"));
        const QString path = source(QStringLiteral("day.txt"));
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(Trash::CanTake(path));
        EXPECT_FALSE(Trash::MoveToTrash(path));
        // The limit of five seconds is generous for a slow machine but still catches an endless
        // search for a free name.
        EXPECT_LT(timer.elapsed(), 5000);
        EXPECT_TRUE(QFile::exists(path)) << "the file stays where it was";
        // What stands in the way is not replaced or deleted.
        EXPECT_EQ(TempFolders::ReadAll(trash() + c.plain), QByteArray("not a folder"));
    }
}

TEST_F(TrashTest, AnInfoFolderThatCannotBeWrittenIsToldAtOnce)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permission bits do not stop root";
    // The files folder is made ready so that info is the only obstacle.
    QDir().mkpath(trash() + QStringLiteral("/files"));
    QDir().mkpath(trash() + QStringLiteral("/info"));
    // Without the write bit the folder can be entered and listed, but no .trashinfo file can be
    // created in it.
    QFile::setPermissions(trash() + QStringLiteral("/info"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString path = source(QStringLiteral("day.txt"));
    EXPECT_FALSE(Trash::MoveToTrash(path));
    EXPECT_TRUE(QFile::exists(path));
    // Giving the bit back shows that it alone was the cause, and lets the folder be emptied
    // afterwards.
    QFile::setPermissions(trash() + QStringLiteral("/info"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(Trash::MoveToTrash(path));
}

TEST_F(TrashTest, ABatchFindsAFoldersTrashOnceAndStillChecksItForEachFile)
{
    // Shared by all calls of the batch: it maps the absolute folder of a source file to its Trash.
    QHash<QString, QString> trashOfFolder;
    const QString one = source(QStringLiteral("one.txt"));
    const QString two = source(QStringLiteral("two.txt"));
    const QString three = source(QStringLiteral("three.txt"));
    EXPECT_TRUE(Trash::MoveToTrash(one, trashOfFolder));
    EXPECT_TRUE(Trash::MoveToTrash(two, trashOfFolder));
    // Two files from one folder leave a single entry, keyed by the folder and not by the file.
    EXPECT_EQ(trashOfFolder, (QHash<QString, QString>{{QFileInfo(one).absolutePath(), trash()}}));
    EXPECT_TRUE(QFile::exists(trash() + QStringLiteral("/files/one.txt")));
    EXPECT_TRUE(QFile::exists(trash() + QStringLiteral("/files/two.txt")));
    // A Trash that can no longer take a file is told at once, though its
    // folder was found for the batch.
    ASSERT_TRUE(QDir(trash() + QStringLiteral("/info")).removeRecursively());
    // The map still names this Trash, so only a check made for each file can notice the change.
    ASSERT_TRUE(TempFolders::WriteAll(trash() + QStringLiteral("/info"), "not a folder"));
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(Trash::MoveToTrash(three, trashOfFolder));
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_TRUE(QFile::exists(three));
    // This file went to the Trash in the first call, so the path no longer exists.
    EXPECT_FALSE(Trash::MoveToTrash(one, trashOfFolder)) << "a file that is gone";
}
