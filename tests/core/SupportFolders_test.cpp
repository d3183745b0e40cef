/*
 * Runs the Globals calls for support folders, splash art, path display, file revealing and the
 * save dialog against temporary folders and a scripted user interface. The calls read process-wide
 * settings such as the data folder, the resources folder, the revealer and the file chooser, so a
 * test that redirects one puts it back before it ends. Results are checked through the returned
 * path or image, through what is on disk, and through the alerts, beeps or arguments that were
 * recorded.
 */
#include "core/FileChooser.h"
#include "core/Locations.h"
#include "core/SupportFolders.h"

#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

#include "platform/FileReveal.h"

namespace {

// Compared letter for letter with the recorded messages, so a change to the alert's wording has to
// be made here too.
const QString kAlert = QStringLiteral("Quillmark Manager cannot access the Application Support folder and cannot continue.");

// Points the resources folder somewhere for one test.
struct ResourcesAt {
    explicit ResourcesAt(const QString& path) { Locations::SetResourcesFolderForTesting(path); }
    // Clearing the path in the destructor covers the early return of a failed ASSERT as well, so
    // the next test does not start with this one's folder.
    ~ResourcesAt() { Locations::SetResourcesFolderForTesting({}); }
};

} // namespace

TEST(SupportFolders, SettingsFoldersAreCreatedInsideTheSupportFolder)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    // With the data folder gone, the isDir checks can pass only if the calls create the settings
    // folders themselves, parent included.
    QDir(folders.DataFolder()).removeRecursively();
    const QString reports = Globals::GetQuickReportsFolder();
    EXPECT_EQ(reports, folders.DataFile(QStringLiteral("QuickReports Settings")));
    EXPECT_TRUE(QFileInfo(reports).isDir());
    const QString invoices = Globals::GetQuickInvoicesFolder();
    EXPECT_EQ(invoices, folders.DataFile(QStringLiteral("QuickInvoice Settings")));
    EXPECT_TRUE(QFileInfo(invoices).isDir());
    EXPECT_EQ(Globals::GetSupportFolder(), folders.DataFolder());
    EXPECT_TRUE(prompter->Log().empty());
}

TEST(SupportFolders, ReportTemplateFolderIsNamedButNotCreated)
{
    TempFolders folders;
    const QString templates = Globals::GetReportTemplateFolder();
    EXPECT_EQ(templates, folders.DataFile(QStringLiteral("Report Templates")));
    EXPECT_FALSE(QFileInfo::exists(templates));
}

TEST(SupportFolders, UnreachableSupportFolderAlertsWithABeep)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    // A plain file sits where a parent directory would have to be. No directory can be made below
    // it whatever the user's rights, so the failure also happens when the tests run as root.
    const QString blocker = folders.DataFile(QStringLiteral("a file"));
    TempFolders::WriteAll(blocker, "x");
    Locations::SetDataFolderForTesting(blocker + QStringLiteral("/Quillmark Manager"));

    EXPECT_TRUE(Globals::GetSupportFolder().isEmpty());
    EXPECT_EQ(prompter->Messages(), QStringList{kAlert});
    EXPECT_EQ(prompter->Beeps(), 1);

    // The settings folder adds no alert of its own; the support folder alerts
    // each time it is asked for.
    EXPECT_TRUE(Globals::GetQuickInvoicesFolder().isEmpty());
    EXPECT_EQ(prompter->Messages(), (QStringList{kAlert, kAlert}));
    // No support folder has to give an empty text here too. Joining the name to an empty prefix
    // would yield a path somewhere else on the disk.
    EXPECT_TRUE(Globals::GetReportTemplateFolder().isEmpty());
    // Reached even after a failure, since the checks above are EXPECT and carry on.
    Locations::SetDataFolderForTesting(folders.DataFolder());
}

TEST(SupportFolders, SplashArtFromTheResourcesFolder)
{
    TempFolders folders;
    const QString resources = folders.DataFile(QStringLiteral("Resources"));
    QDir().mkpath(resources);
    ResourcesAt at(resources);
    EXPECT_EQ(Globals::ResourcesFolder(), resources);
    EXPECT_EQ(Globals::AppArtFile(), resources + QStringLiteral("/QMMSplash.png"));
    // The art file is named before it exists; loading it then gives a null image, and so does the
    // unreadable file written next.
    EXPECT_TRUE(Globals::AppSplashArt().isNull());

    TempFolders::WriteAll(Globals::AppArtFile(), "not a picture");
    EXPECT_TRUE(Globals::AppSplashArt().isNull());

    // Width and height differ so that swapping them would fail the size check.
    QImage art(4, 3, QImage::Format_RGB32);
    art.fill(Qt::blue);
    ASSERT_TRUE(art.save(Globals::AppArtFile(), "PNG"));
    EXPECT_EQ(Globals::AppSplashArt().size(), QSize(4, 3));
}

TEST(SupportFolders, MissingResourcesFolderGivesNothing)
{
    TempFolders folders;
    ResourcesAt at(folders.DataFile(QStringLiteral("no such folder")));
    EXPECT_TRUE(Globals::ResourcesFolder().isEmpty());
    EXPECT_TRUE(Globals::AppArtFile().isEmpty());
    EXPECT_TRUE(Globals::AppSplashArt().isNull());
}

TEST(SupportFolders, PathsForDisplay)
{
    TempFolders folders;
    const QString spaced = folders.DataFile(QStringLiteral("My Fees 2011.txt"));
    EXPECT_EQ(Globals::CleanShellPath(spaced), spaced);
    EXPECT_FALSE(Globals::CleanShellPath(spaced).contains(QLatin1Char('\\')));
    EXPECT_EQ(Globals::CleanShellPath(QString()), QString());
    EXPECT_EQ(Globals::GetFileCreator(spaced), QString());
}

TEST(SupportFolders, RevealOnlyWhatExists)
{
    TempFolders folders;
    const QString file = folders.DataFile(QStringLiteral("Fees.txt"));
    TempFolders::WriteAll(file, "x");
    QStringList shown;
    // The lambda holds a reference to the local list, so it must be uninstalled before that list
    // goes out of scope.
    FileReveal::SetRevealerForTesting([&shown](const QString& path) {
        shown.append(path);
        return true;
    });
    Globals::RevealFolderItem(file);
    // The same path is revealed once while the file exists and once after its removal, then an
    // empty path follows; just the first call may reach the revealer.
    QFile::remove(file);
    Globals::RevealFolderItem(file);
    Globals::RevealFolderItem(QString());
    FileReveal::SetRevealerForTesting({});
    EXPECT_EQ(shown, QStringList{file});
}

TEST(SupportFolders, SaveDialogTakesItsFourArguments)
{
    struct Chooser final : FileChooser {
        QStringList args;
        QString OpenFile(const QStringList&, const QString&) override { return {}; }
        QString SaveFile(const QStringList& filters, const QString& prompt, const QString& name,
                         const QString& title) override
        {
            args = {filters.join(QLatin1Char('|')), prompt, name, title};
            return QStringLiteral("/tmp/out.txt");
        }
    };
    auto owned = std::make_unique<Chooser>();
    // Ownership moves to Utilities, so a plain pointer is kept for reading the arguments
    // afterwards.
    Chooser* chooser = owned.get();
    Utilities::SetFileChooser(std::move(owned));
    const QString chosen = Globals::SaveFileWithNameAndExtension(QString(), QStringLiteral("Data.txt"),
                                                                 QStringLiteral("Save data."), QStringLiteral("Save File"));
    // Copied before the chooser is replaced, because the pointer must not be used once its owner
    // has let go of it.
    const QStringList args = chooser->args;
    Utilities::SetFileChooser(nullptr);
    EXPECT_EQ(chosen, QStringLiteral("/tmp/out.txt"));
    // The call passes name before prompt, while the chooser receives prompt before name. The first
    // entry is empty whether the filter list has no entries or one empty entry, as join gives the
    // same text for both.
    EXPECT_EQ(args, (QStringList{QString(), QStringLiteral("Save data."), QStringLiteral("Data.txt"), QStringLiteral("Save File")}));
}
