/*
 * Checks how QuickReport, QuickInvoice and template files are named, listed, deleted and replayed,
 * from the plain QuickFiles functions up to the deletion dialog and the menu signal. The fixture
 * works in temporary folders with an App, puts recording runners in place of the real ones and
 * answers prompts from a script. Tests create files with touch, act through the App, QuickRunners
 * or the menu bar, then compare the disk, the dialog's names, the recorded runs and the prompter's
 * messages. Runners are global, so TearDown has to clear them before the fixture goes away.
 */
#include "app/App.h"
#include "app/FileDeleteDlg.h"
#include "app/QuickFiles.h"
#include "app/QuickRunners.h"
#include "ui/AppMenuBar.h"
#include "core/SupportFolders.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(QuickFilesNames, OnlyADirectChildOfTheFolderIsAccepted)
{
    // Only the slash and the two special names count as leaving the folder. A backslash, leading
    // dots and a leading space are ordinary characters here, while "sub/../a.xml" is refused
    // although it would resolve to a direct child.
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {
        {"Monthly.xml", true}, {"..Monthly.xml", true}, {"a\\b.xml", true},  {" spaced .xml", true},
        {"", false},           {".", false},            {"..", false},       {"../Monthly.xml", false},
        {"sub/a.xml", false},  {"/etc/passwd", false},  {"sub/../a.xml", false},
    };
    for (const auto& c : cases) {
        const QString path = QuickFiles::InsideFolder(QStringLiteral("/support/QuickReports Settings"),
                                                      QString::fromUtf8(c.name));
        EXPECT_EQ(!path.isEmpty(), c.accepted) << c.name;
        if (c.accepted) {
            EXPECT_EQ(path, QStringLiteral("/support/QuickReports Settings/") + QString::fromUtf8(c.name));
        }
    }
    // The check applies to the finished file name. For an invoice ".." gains ".xml" and becomes
    // the plain name "...xml"; a template name gets no extension, stays ".." and is refused with
    // an empty path. An empty report name is refused too, rather than turned into ".xml".
    EXPECT_EQ(QuickFiles::FileFor(QuickFiles::Kind::Invoice, QStringLiteral("/f"), QStringLiteral("..")), QStringLiteral("/f/...xml"));
    EXPECT_EQ(QuickFiles::FileFor(QuickFiles::Kind::Template, QStringLiteral("/f"), QStringLiteral("..")), QStringLiteral(""));
    EXPECT_EQ(QuickFiles::FileFor(QuickFiles::Kind::Report, QStringLiteral("/f"), QString()), QStringLiteral(""));
}

// Private support folders, scripted prompts and an application object; the
// runners and dialogs are let go at the end.
class QuickFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<App>();
        reports = Globals::GetQuickReportsFolder();
        invoices = Globals::GetQuickInvoicesFolder();
        ASSERT_FALSE(reports.isEmpty());
        ASSERT_FALSE(invoices.isEmpty());
        // Both runners capture this and only record their kind and path, so a test can see which
        // one ran without a report being made.
        QuickRunners::SetQuickReportRunner([this](const QString& file) { ran << QStringLiteral("report:") + file; });
        QuickRunners::SetQuickInvoiceRunner([this](const QString& file) { ran << QStringLiteral("invoice:") + file; });
    }
    // Closing a dialog may only post its deletion, and no event loop runs between tests. The
    // posted deletions are therefore carried out here, while the App still exists, so no dialog is
    // left for the next test to find.
    void TearDown() override
    {
        QuickRunners::SetQuickReportRunner({});
        QuickRunners::SetQuickInvoiceRunner({});
        for (FileDeleteDlg* dialog : dialogs())
            dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
    }

    static QList<FileDeleteDlg*> dialogs()
    {
        QList<FileDeleteDlg*> found;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // Counting only visible dialogs leaves out one that was closed but not yet deleted,
            // which lets a test close a list, open another and again expect exactly one.
            if (auto* dialog = qobject_cast<FileDeleteDlg*>(window); dialog && dialog->isVisible())
                found << dialog;
        }
        return found;
    }

    // A failed ASSERT returns from this helper only; the calling test is marked as failed but goes
    // on.
    static void touch(const QString& file) { ASSERT_TRUE(TempFolders::WriteAll(file, "<QuickReport/>")); }

    // Selects the listed name and presses "Delete item".
    static void deleteItem(FileDeleteDlg& dialog, const QString& name)
    {
        // indexOf gives -1 for a name that is not listed, which the next line turns into a failure
        // naming the entry.
        const int row = static_cast<int>(dialog.Names().indexOf(name));
        ASSERT_GE(row, 0) << name.toStdString();
        const QModelIndex index = dialog.List()->model()->index(row, 0);
        // ClearAndSelect makes the row both current and the sole selection, as a user's click
        // would. The button has to be enabled by that, because a click on a disabled button does
        // nothing and the test would fail further on with less to go by.
        dialog.List()->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        ASSERT_TRUE(dialog.DeleteButton()->isEnabled());
        QTest::mouseClick(dialog.DeleteButton(), Qt::LeftButton);
    }

    // Declared first, so the temporary folders are made before the other members and removed after
    // them.
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    std::unique_ptr<App> app;
    QString reports;
    QString invoices;
    QStringList ran;
};

TEST_F(QuickFilesTest, EveryItemOfTheFolderIsListedByItsNameWithoutExtension)
{
    for (const char* name : {"Monthly.xml", "notes.txt", ".hidden", "a.b.xml", "Weekly"})
        touch(reports + QLatin1Char('/') + QString::fromUtf8(name));
    QDir(reports).mkdir(QStringLiteral("Sub"));
    // The dot file is left out, the folder "Sub" is listed like a file, and "a.b.xml" loses only
    // its last extension. The order ignores case: a case-sensitive sort would put "Monthly" before
    // "a.b".
    EXPECT_EQ(QuickFiles::ListedNames(reports), (QStringList{QStringLiteral("a.b"), QStringLiteral("Monthly"), QStringLiteral("notes"), QStringLiteral("Sub"), QStringLiteral("Weekly")}));
    // Template names come from full paths. The folder is dropped, an empty path is skipped and
    // ".qmrt" stays part of the name, unlike ".xml" in the template test further down.
    EXPECT_EQ(QuickFiles::TemplateNames({QStringLiteral("/t/Plain.qmrt"), QString(), QStringLiteral("/t/Wide")}),
              (QStringList{QStringLiteral("Plain.qmrt"), QStringLiteral("Wide")}));
}

TEST_F(QuickFilesTest, TheMenuListsNoLinkThatLeadsOutOfTheFolder)
{
    touch(reports + QStringLiteral("/Monthly.xml"));
    const QString outside = folders.Root() + QStringLiteral("/outside.xml");
    touch(outside);
    ASSERT_TRUE(QFile::link(outside, reports + QStringLiteral("/Away.xml")));
    // This link ends inside the folder, so it is kept, and it is listed under its own path rather
    // than that of its target.
    ASSERT_TRUE(QFile::link(reports + QStringLiteral("/Monthly.xml"), reports + QStringLiteral("/Same.xml")));
    // A link to a folder that holds the settings file's name.
    QDir(folders.Root()).mkdir(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QFile::link(folders.Root() + QStringLiteral("/elsewhere"), reports + QStringLiteral("/Folder.xml")));

    EXPECT_EQ(QuickFiles::MenuFiles(reports),
              (QStringList{reports + QStringLiteral("/Monthly.xml"), reports + QStringLiteral("/Same.xml")}));
}

TEST_F(QuickFilesTest, DeletingTellsWhatHappened)
{
    const QString outside = folders.DataFolder() + QStringLiteral("/Outside.xml");
    touch(outside);
    touch(reports + QStringLiteral("/Monthly.xml"));
    // Makes "Stuck.xml" a folder with something in it, which cannot be removed as a file; the
    // "Stuck" row needs this to get NotDeleted.
    QDir(reports).mkpath(QStringLiteral("Stuck.xml/inner"));
    using D = QuickFiles::Deletion;
    // The rows run in order and depend on each other: the first deletes Monthly.xml, so the same
    // name in the second finds the file missing.
    const struct {
        QString folder;
        const char* name;
        D result;
    } cases[] = {
        {reports, "Monthly", D::Deleted},      {reports, "Monthly", D::FileMissing},
        {reports, "../Outside", D::Refused},   {reports, "Stuck", D::NotDeleted},
        {folders.DataFolder() + QStringLiteral("/none"), "Monthly", D::FolderMissing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuickFiles::Delete(QuickFiles::Kind::Report, c.folder, QString::fromUtf8(c.name)), c.result)
            << c.name;
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_EQ(QuickFiles::DeletionMessage(D::Refused, QStringLiteral("../Outside")),
              QStringLiteral("\"../Outside\" does not name a file of its folder, so nothing was deleted."));
}

TEST_F(QuickFilesTest, DeleteListRemovesEachDeletedEntryAndTellsAFailure)
{
    touch(invoices + QStringLiteral("/Monthly.xml"));
    touch(invoices + QStringLiteral("/Weekly.xml"));
    touch(invoices + QStringLiteral("/readme.txt"));
    // The item's title arrives in place of a settings name and has to open the deletion list
    // instead of running an invoice.
    app->CreateQuickInvoice(QStringLiteral("Delete Quick Invoice"));
    EXPECT_TRUE(ran.isEmpty()) << "the deletion list, never the QuickInvoice";
    ASSERT_EQ(dialogs().size(), 1);
    FileDeleteDlg& dialog = *dialogs().first();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Delete Quick Invoice"));
    EXPECT_EQ(dialog.DeleteButton()->text(), QStringLiteral("Delete item"));
    EXPECT_FALSE(dialog.DeleteButton()->isEnabled()) << "nothing selected yet";
    EXPECT_EQ(dialog.Names(), (QStringList{QStringLiteral("Monthly"), QStringLiteral("readme"), QStringLiteral("Weekly")}));

    deleteItem(dialog, QStringLiteral("Weekly"));
    EXPECT_FALSE(QFileInfo::exists(invoices + QStringLiteral("/Weekly.xml")));
    EXPECT_EQ(dialog.Names(), (QStringList{QStringLiteral("Monthly"), QStringLiteral("readme")}));
    // Removing the selected row must leave nothing selected, or another press would delete an
    // entry the user never chose.
    EXPECT_FALSE(dialog.DeleteButton()->isEnabled());

    // "readme" is listed because of readme.txt, but deleting looks for "readme.xml". That file
    // does not exist, so the user is told, the entry stays and readme.txt is untouched.
    deleteItem(dialog, QStringLiteral("readme"));
    EXPECT_EQ(prompter->Messages(), (QStringList{QStringLiteral("The file of \"readme\" could not be found.")}));
    EXPECT_EQ(dialog.Names(), (QStringList{QStringLiteral("Monthly"), QStringLiteral("readme")}));
    EXPECT_TRUE(QFileInfo::exists(invoices + QStringLiteral("/readme.txt")));
}

TEST_F(QuickFilesTest, TemplatesAreDeletedFromTheTemplatesFolderByName)
{
    app->DeleteReportTemplate({});
    ASSERT_EQ(dialogs().size(), 1) << "shown even with nothing to list";
    EXPECT_TRUE(dialogs().first()->Names().isEmpty());
    EXPECT_EQ(dialogs().first()->windowTitle(), QStringLiteral("Delete Template"));
    // Hides the empty list, so that the count of one below means the new dialog.
    dialogs().first()->close();

    const QString templates = Globals::GetReportTemplateFolder();
    touch(templates + QStringLiteral("/Plain.qmrt"));
    app->DeleteReportTemplate({templates + QStringLiteral("/Plain.qmrt")});
    ASSERT_EQ(dialogs().size(), 1);
    // The answer has to be scripted before the click, because the question is asked while the
    // click is handled.
    prompter->AnswerBool(true);
    deleteItem(*dialogs().first(), QStringLiteral("Plain.qmrt"));
    EXPECT_FALSE(QFileInfo::exists(templates + QStringLiteral("/Plain.qmrt")));
    EXPECT_EQ(prompter->Messages().size(), 1) << "the question only";
}

TEST_F(QuickFilesTest, ATemplateIsListedByItsNameAskedAboutAndMovedToTheTrash)
{
    const QString templates = Globals::GetReportTemplateFolder();
    const QString firm = templates + QStringLiteral("/Firm Layout.xml");
    // The upper-case extension checks that ".XML" is dropped from the listed name just like
    // ".xml".
    const QString other = templates + QStringLiteral("/Other.XML");
    touch(firm);
    touch(other);
    app->DeleteReportTemplate({firm, other});
    ASSERT_EQ(dialogs().size(), 1);
    FileDeleteDlg& dialog = *dialogs().first();
    EXPECT_EQ(dialog.Names(), (QStringList{QStringLiteral("Firm Layout"), QStringLiteral("Other")}));

    // No keeps the template where it is.
    prompter->AnswerBool(false);
    deleteItem(dialog, QStringLiteral("Firm Layout"));
    ASSERT_EQ(prompter->Messages().size(), 1);
    EXPECT_TRUE(prompter->Messages().first().contains(QStringLiteral("\"Firm Layout\"")))
        << prompter->Messages().first().toStdString();
    EXPECT_TRUE(QFileInfo::exists(firm));
    EXPECT_EQ(dialog.Names(), (QStringList{QStringLiteral("Firm Layout"), QStringLiteral("Other")}));

    // Yes moves it to the Trash, from which it can be put back.
    prompter->AnswerBool(true);
    deleteItem(dialog, QStringLiteral("Firm Layout"));
    EXPECT_FALSE(QFileInfo::exists(firm));
    // The desktop trash keeps two entries for a file: the file itself under "files" and a
    // ".trashinfo" record under "info". The record holds the original path, so both are needed to
    // put the template back.
    const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
    EXPECT_TRUE(QFileInfo::exists(trash + QStringLiteral("/files/Firm Layout.xml")));
    EXPECT_TRUE(QFileInfo::exists(trash + QStringLiteral("/info/Firm Layout.xml.trashinfo")));
    EXPECT_EQ(dialog.Names(), (QStringList{QStringLiteral("Other")}));

    prompter->AnswerBool(true);
    deleteItem(dialog, QStringLiteral("Other"));
    EXPECT_FALSE(QFileInfo::exists(other));
    EXPECT_TRUE(dialog.Names().isEmpty());
    // Three questions, answered No, Yes and Yes, and no failure message among them.
    EXPECT_EQ(prompter->Messages().size(), 3) << prompter->Messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(QuickFilesTest, OtherKindsOrAMissingFolderShowNoList)
{
    QuickRunners::DeleteQuickReportOrInvoice(QStringLiteral("Reports"));
    EXPECT_TRUE(dialogs().isEmpty());
    ASSERT_TRUE(QDir(reports).removeRecursively());
    // With a plain file at its path the folder is not just absent but cannot simply be created
    // again, so the request ends without a list and without a prompt.
    ASSERT_TRUE(TempFolders::WriteAll(reports, "a file where the folder belongs"));
    QuickRunners::DeleteQuickReportOrInvoice(QStringLiteral("QuickReports Settings"));
    EXPECT_TRUE(dialogs().isEmpty());
    EXPECT_TRUE(prompter->Messages().isEmpty());
}

TEST_F(QuickFilesTest, MenuItemsReplayTheirSettingsFile)
{
    touch(reports + QStringLiteral("/Monthly.xml"));
    // Emitting the signal stands in for choosing the menu item. The runners are called within the
    // emit, since ran is compared without an event loop in between.
    emit AppMenuBar::Instance().SubmenuItemTriggered(QStringLiteral("ViewQuickReports"), QStringLiteral("Monthly"));
    emit AppMenuBar::Instance().SubmenuItemTriggered(QStringLiteral("ViewQuickInvoices"), QStringLiteral("Gone"));
    EXPECT_EQ(ran, (QStringList{QStringLiteral("report:") + reports + QStringLiteral("/Monthly.xml"),
                                QStringLiteral("invoice:") + invoices + QStringLiteral("/Gone.xml")}))
        << "a missing file is the runner's to tell";

    // A name that leaves the folder never reaches the runner: ran stays at the two entries from
    // above, and the user gets one message and one beep.
    app->CreateQuickReport(QStringLiteral("../Monthly"));
    EXPECT_EQ(ran.size(), 2);
    EXPECT_EQ(prompter->Messages(), (QStringList{QStringLiteral("There is a problem opening the settings for this QuickReport.")}));
    EXPECT_EQ(prompter->Beeps(), 1);
}

TEST_F(QuickFilesTest, WithoutARunnerTheSettingsAreToldUnreadableOrNotYetUsable)
{
    QuickRunners::SetQuickReportRunner({});
    QuickRunners::SetQuickInvoiceRunner({});
    // Only the invoice's file is created, so the two calls take different branches: "Gone" has no
    // settings to read, while "Monthly" exists but has no runner to use it.
    touch(invoices + QStringLiteral("/Monthly.xml"));
    app->CreateQuickReport(QStringLiteral("Gone"));
    app->CreateQuickInvoice(QStringLiteral("Monthly"));
    EXPECT_EQ(prompter->Messages(), (QStringList{QStringLiteral("There is a problem reading the settings for this QuickReport"),
                                                 QStringLiteral("QuickInvoices cannot be made in this version.")}));
}

} // namespace
