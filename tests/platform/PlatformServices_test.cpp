/*
 * Checks the platform helpers that reach outside the program: showing a file in the file manager,
 * opening a document with a program, and asking about other processes. Folders and files come from
 * TempFolders, and the revealer is swapped for a recording lambda, so that test opens no window.
 * Each helper reports failure through its return value, which is what the tests read.
 */
#include "platform/DocumentLauncher.h"
#include "platform/FileReveal.h"
#include "platform/ProcessManager.h"

#include "support/TempFolders.h"

#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>

TEST(FileReveal, OnlyExistingItemsAreShown)
{
    TempFolders folders;
    const QString file = folders.DataFile(QStringLiteral("Fees.txt"));
    TempFolders::WriteAll(file, "x");
    QStringList shown;
    FileReveal::SetRevealerForTesting([&shown](const QString& path) {
        shown.append(path);
        return true;
    });
    EXPECT_TRUE(FileReveal::Reveal(file));
    EXPECT_FALSE(FileReveal::Reveal(folders.DataFile(QStringLiteral("gone.txt"))));
    EXPECT_FALSE(FileReveal::Reveal(QString()));
    // The lambda holds a reference to the local list, so it must be replaced before this test
    // returns.
    FileReveal::SetRevealerForTesting({});
    EXPECT_EQ(shown, QStringList{file});
}

TEST(FileReveal, FallbackOpensTheContainingFolder)
{
    TempFolders folders;
    const QString file = folders.DataFile(QStringLiteral("Fees.txt"));
    TempFolders::WriteAll(file, "x");
    EXPECT_EQ(FileReveal::FallbackFolder(file), folders.DataFolder());
    // A folder gives its parent, while the root has none and gives itself.
    EXPECT_EQ(FileReveal::FallbackFolder(folders.DataFolder()), folders.Root());
    EXPECT_EQ(FileReveal::FallbackFolder(QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(FileReveal::FallbackFolder(QString()), QString());
}

TEST(DocumentLauncher, StartsOnlyExecutablePrograms)
{
    TempFolders folders;
    // The semicolon and spaces would end a command if a shell ever parsed this name.
    const QString document = folders.DataFile(QStringLiteral("Report; rm -rf x.txt"));
    TempFolders::WriteAll(document, "x");
    EXPECT_FALSE(DocumentLauncher::Launch(QString(), document));
    EXPECT_FALSE(DocumentLauncher::Launch(document, document)); // not executable
    // Folders usually carry execute bits too, so the permission alone cannot decide.
    EXPECT_FALSE(DocumentLauncher::Launch(folders.DataFolder(), document));
    const QString program = QStandardPaths::findExecutable(QStringLiteral("true"));
    // Without the program on the PATH the checks below would mean nothing, so the test stops.
    ASSERT_FALSE(program.isEmpty());
    EXPECT_FALSE(DocumentLauncher::Launch(program, QString()));
    EXPECT_TRUE(DocumentLauncher::Launch(program, document));
}

TEST(ProcessManager, SaysItIsMissing)
{
    EXPECT_FALSE(ProcessManager::IsAvailable());
    EXPECT_FALSE(ProcessManager::UnavailableReason().isEmpty());
    EXPECT_FALSE(ProcessManager::ProcessByCreator(QStringLiteral("MACS")).has_value());
    EXPECT_FALSE(ProcessManager::SetFrontProcess(QByteArray(8, '\0')));
}
