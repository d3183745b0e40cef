/*
 * Checks the Quick Reports submenu against real files in a temporary reports folder. A test writes
 * settings files, calls UpdateQuickReportMenu, then builds a menu bar and triggers its actions.
 * What a trigger did shows in three places: the paths the stub runner put in ran, the open
 * FileDeleteDlg windows and the prompter's messages. The runner and the submenu items are set
 * through static calls, so the fixture resets them after each test.
 */
#include "app/App.h"
#include "app/FileDeleteDlg.h"
#include "app/QuickRunners.h"
#include "ui/AppMenuBar.h"
#include "core/SupportFolders.h"
#include "reports/output/QRptMenuItem.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

// The application with the report layer's menu items installed, over
// private support folders; the QuickReport runner records what it is given.
class QRptMenuItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<App>();
        QRptMenuItem::Install();
        reports = Globals::GetQuickReportsFolder();
        ASSERT_FALSE(reports.isEmpty());
        QuickRunners::SetQuickReportRunner([this](const QString& file) { ran << file; });
    }
    void TearDown() override
    {
        // The runner set in SetUp captures this fixture, so it must be replaced before the fixture
        // is destroyed.
        QuickRunners::SetQuickReportRunner({});
        QuickRunners::SetQuickReportItems({});
        AppMenuBar::SetSubmenuItems(QStringLiteral("ViewQuickReports"), {});
        // A delete list opened by a test would otherwise stay visible and be counted by
        // openDeleteLists in a later test.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<FileDeleteDlg*>(widget))
                widget->close();
        }
        // No event loop runs between tests, so deletions posted by close() are carried out here,
        // before the App goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
    }

    // The Quick Reports submenu as a window's menu bar shows it.
    QList<QAction*> shownItems()
    {
        // Each call builds a new bar, so the result reflects the items set at that moment. A
        // missing submenu and an empty one both give an empty list.
        QMenuBar* bar = AppMenuBar::CreateMenuBar(&window);
        QMenu* submenu = bar->findChild<QMenu*>(QStringLiteral("ViewQuickReports"));
        return submenu ? submenu->actions() : QList<QAction*>();
    }

    static int openDeleteLists()
    {
        int count = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            count += qobject_cast<FileDeleteDlg*>(window) && window->isVisible();
        return count;
    }

    // Members are built before SetUp runs, so the folders and prompter are in place when the App
    // is made, and they outlast its reset in TearDown.
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    std::unique_ptr<App> app;
    QWidget window;
    QString reports;
    QStringList ran;
};

TEST_F(QRptMenuItemTest, OneItemPerVisibleSettingsFileThenTheDeleteItem)
{
    app->UpdateQuickReportMenu();
    EXPECT_TRUE(shownItems().isEmpty()) << "no files: no separator, no delete item";

    for (const char* name : {"Weekly.xml", "a & b.XML", ".hidden.xml", "notes.txt", "Delete Quick Report.xml"})
        ASSERT_TRUE(TempFolders::WriteAll(reports + QStringLiteral("/") + QString::fromUtf8(name), "<QuickReport/>"));
    QDir(reports).mkdir(QStringLiteral("folder.xml"));
    app->UpdateQuickReportMenu();

    const QList<QAction*> items = shownItems();
    ASSERT_EQ(items.size(), 5);
    // Order ignores case: "a & b" precedes "Delete Quick Report" and "Weekly", though a plain
    // character comparison would put it last. Three reports, a separator and the delete item make
    // five; the hidden file, the text file and the directory are left out.
    EXPECT_EQ(AppMenuBar::SubmenuItems(QStringLiteral("ViewQuickReports")),
              (QStringList{QStringLiteral("a & b"), QStringLiteral("Delete Quick Report"), QStringLiteral("Weekly"), QStringLiteral("-"), QStringLiteral("Delete Quick Report")}));
    EXPECT_TRUE(items.at(3)->isSeparator());
    for (QAction* item : items) {
        EXPECT_TRUE(item->isEnabled());
        EXPECT_EQ(qobject_cast<QRptMenuItem*>(item) != nullptr, !item->isSeparator());
    }
    EXPECT_EQ(qobject_cast<QRptMenuItem*>(items.at(0))->SettingsFile(), reports + QStringLiteral("/a & b.XML"));
    EXPECT_TRUE(qobject_cast<QRptMenuItem*>(items.at(4))->IsDeleteItem());
}

TEST_F(QRptMenuItemTest, AReportNamedLikeTheDeleteItemRunsAndTheDeleteItemOffersDeletion)
{
    for (const char* name : {"Delete Quick Report.xml", "Monthly.xml"})
        ASSERT_TRUE(TempFolders::WriteAll(reports + QStringLiteral("/") + QString::fromUtf8(name), "<QuickReport/>"));
    app->UpdateQuickReportMenu();
    const QList<QAction*> items = shownItems();
    ASSERT_EQ(items.size(), 4);

    items.at(0)->trigger();
    items.at(1)->trigger();
    EXPECT_EQ(ran, (QStringList{reports + QStringLiteral("/Delete Quick Report.xml"), reports + QStringLiteral("/Monthly.xml")}));
    EXPECT_EQ(openDeleteLists(), 0);

    // Items 0 and 3 have the same title, so only the item's own kind, not its text, can tell
    // running from deleting.
    items.at(3)->trigger();
    EXPECT_EQ(ran.size(), 2) << "the delete item runs no report";
    EXPECT_EQ(openDeleteLists(), 1);
    EXPECT_TRUE(prompter->Messages().isEmpty());
}

TEST_F(QRptMenuItemTest, AFileOutsideTheFolderOrAMissingFolderIsTold)
{
    QRptMenuItem outside(QStringLiteral("Elsewhere"), folders.DataFolder() + QStringLiteral("/Elsewhere.xml"));
    outside.trigger();
    ASSERT_TRUE(QDir(reports).removeRecursively());
    // A plain file at the folder's path keeps the folder from simply being created again.
    ASSERT_TRUE(TempFolders::WriteAll(reports, "a file where the folder belongs"));
    QRptMenuItem gone(QStringLiteral("Gone"), reports + QStringLiteral("/Gone.xml"));
    gone.trigger();
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(prompter->Messages(), QStringList(2, QStringLiteral("There is a problem opening the settings for this QuickReport.")));
}

} // namespace
