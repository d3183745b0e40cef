// The list action dialog: files deleted only from the folder's own listing,
// a double-click asking first, the ignore list edited, a timekeeper chosen.
#include "lists/ActionList.h"

#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "ui/UiTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QListView>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(ActionListFiles, PathsComeFromTheFoldersListingAndNeverLeaveIt)
{
    TempFolders folders;
    const QString folder = folders.DataFile(QStringLiteral("QuickInvoice Settings"));
    ASSERT_TRUE(TempFolders::WriteAll(folder + QStringLiteral("/Monthly.xml"), "<q/>"));
    ASSERT_TRUE(TempFolders::WriteAll(folder + QStringLiteral("/Other.txt"), "x"));
    // Lies beside the folder, so that ../Secret.xml names a file that really exists: joining
    // folder and name alone would find it.
    ASSERT_TRUE(TempFolders::WriteAll(folders.DataFile(QStringLiteral("Secret.xml")), "x"));
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("Sub.xml")));

    struct Case {
        const char* name;
        const char* extension;
        bool found;
    } cases[] = {
        {"Monthly", ".xml", true},
        {"monthly", ".xml", false}, // the listing's own spelling only
        {"Other", ".xml", false},   // another extension
        {"Other.txt", "", true},
        {"../Secret", ".xml", false},
        {"..", "", false},
        {"Sub", ".xml", false}, // a folder is no file
        {"", ".xml", false},
    };
    // Name and extension together make the file name looked for, so Other with .xml means
    // Other.xml, which is not there, while Other.txt with no extension names the file as it
    // stands.
    for (const Case& c : cases) {
        const auto path = ActionListFiles::PathInFolder(folder, QString::fromUtf8(c.name), QString::fromUtf8(c.extension));
        EXPECT_EQ(path.has_value(), c.found) << c.name;
        if (path) {
            // The parent must be the folder itself, which a path that climbed out or went down a
            // level would fail.
            EXPECT_EQ(QFileInfo(*path).absolutePath(), QFileInfo(folder).absoluteFilePath());
        }
    }
    // A missing folder gives no path either, even for a name that is found in the real one.
    EXPECT_FALSE(ActionListFiles::PathInFolder(folder + QStringLiteral("/missing"), QStringLiteral("Monthly"),
                                               QStringLiteral(".xml")));
}

TEST(ActionList, DeletesFilesRowByRowAndAsksOnADoubleClick)
{
    TempFolders folders;
    const QString folder = folders.DataFile(QStringLiteral("Quick"));
    // C gets a .txt file, which makes it a row whose .xml file is missing for the last step.
    for (const char* name : {"A.xml", "B.xml", "C.txt"})
        ASSERT_TRUE(TempFolders::WriteAll(folder + QLatin1Char('/') + QLatin1String(name), "<q/>"));
    // Catches the dialog's questions and messages; each AnswerBool has to be set before the action
    // that asks.
    ScriptedPrompter::Scope prompter;

    ActionList dialog({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                      QStringLiteral("Delete Quick Invoice"), nullptr, folder);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Delete Quick Invoice"));
    dialog.open();
    EXPECT_EQ(UiTest::Pictures(dialog, QStringLiteral("ActionList-delete")), QStringList());
    ASSERT_TRUE(dialog.OkButton()->isEnabled());
    EXPECT_EQ(dialog.OkButton()->text(), QStringLiteral("Delete"));

    dialog.OkButton()->click(); // A, no question
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/A.xml")));
    // With A gone, B moves to the top and is the current row, which is why Act(true) below asks
    // about B without any selecting.
    EXPECT_EQ(dialog.Names(), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));

    prompter->AnswerBool(false); // the double-click's question: No
    // True stands for a double-click, which asks first. After No the file and its row stay, so the
    // same call asks about B again.
    dialog.Act(true);
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/B.xml")));
    prompter->AnswerBool(true);
    dialog.Act(true);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/B.xml")));
    // Two messages in all show that the button's delete of A asked nothing and that each
    // double-click asked once.
    EXPECT_EQ(prompter->Messages(), (QStringList{QStringLiteral("Delete \"B\"?"), QStringLiteral("Delete \"B\"?")}));

    // C has no ".xml" file: told, and the row stays.
    dialog.OkButton()->click();
    EXPECT_EQ(prompter->Messages().last(), QStringLiteral("There was a problem deleting the selected Quick Invoice file."));
    EXPECT_EQ(dialog.Names(), QStringList{QStringLiteral("C")});
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/C.txt")));
    EXPECT_TRUE(dialog.isVisible());
}

// Templates are deleted through the file deletion list, which asks first
// and moves the file to the Trash; this list has no template kind that
// would delete one without asking.
TEST(ActionListFiles, TemplatesAreNoDeleteKindOfThisList)
{
    EXPECT_FALSE(ActionListFiles::DeleteKindOf(QStringLiteral("Template")));
    EXPECT_TRUE(ActionListFiles::DeleteKindOf(QStringLiteral("Delete Quick Report")));
}

TEST(ActionList, IgnoredWordsAreRemovedUntilDone)
{
    ScriptedPrompter::Scope prompter;
    ActionList dialog({QStringLiteral("teh"), QStringLiteral("qm"), QStringLiteral("zz")},
                      QStringLiteral("SpellCheckIgnoreList"));
    // The text passed in is not the title shown here, unlike in the Quick Invoice list above,
    // where it is used as given.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Delete Ignored Words"));
    dialog.open();
    // Row 1 is qm. Once it is removed, zz takes its place as row 1 and as current row, so the
    // second click removes zz. That was the last row, so the selection falls back to teh for the
    // third.
    dialog.List()->setCurrentIndex(dialog.List()->model()->index(1, 0));
    dialog.OkButton()->click();
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.Names(), QStringList{QStringLiteral("teh")});
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.Names(), QStringList());
    // An empty list leaves no row to act on.
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
}

} // namespace
