// The list import and list export panels and their dialogs: every control
// stores its choice at once, a location that does not fit the source is
// never kept, and OK is offered exactly when the task can run.
#include "app/StoredLocations.h"
#include "core/FileChooser.h"
#include "core/Prefs.h"
#include "support/ScriptedChooser.h"
#include "support/ScriptedPrompter.h"
#include "support/ShownTexts.h"
#include "support/TempFolders.h"
#include "transfer/ListExportOptionsDlg.h"
#include "transfer/ListExportPrefsCC.h"
#include "transfer/ListImportOptionsDlg.h"
#include "transfer/ListImportPrefsCC.h"
#include "ui/FilePathContainer.h"
#include "ui/OKCancelCC.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Gives each test reset preferences, a scripted file chooser and three kinds of location to try: a
// folder, a file whose first line starts with !HDR and one whose first line starts with !timerHDR.
// The two files share the .iif ending and sit in the same folder, so only their content can tell
// them apart.
class ListOptionPanelsTest : public ::testing::Test {
protected:
    ListOptionPanelsTest()
    {
        Prefs::ResetArrays();
        auto owned = std::make_unique<ScriptedChooser>();
        // The raw pointer has to be taken before the move, which leaves owned empty. Tests use it
        // to queue answers and read prompts, and it is valid only while this chooser stays
        // installed.
        chooser = owned.get();
        Utilities::SetFileChooser(std::move(owned));
        folder = folders.Root() + QStringLiteral("/lists");
        EXPECT_TRUE(QDir().mkpath(folder));
        listFile = folder + QStringLiteral("/lists.iif");
        EXPECT_TRUE(TempFolders::WriteAll(listFile, "!HDR\tNAME\r\n"));
        timerFile = folder + QStringLiteral("/timer.iif");
        EXPECT_TRUE(TempFolders::WriteAll(timerFile, "!timerHDR\tVER\r\n"));
    }
    ~ListOptionPanelsTest() override
    {
        // The chooser and the preferences outlive a single test, so both are put back here;
        // otherwise queued answers or ticked lists would leak into the next test.
        Utilities::SetFileChooser(nullptr);
        Prefs::ResetArrays();
    }

    // Reads the stored location, not what the panel displays, so a test can check the two
    // separately.
    static QString ImportLocation() { return StoredLocations::GetFileAlias(Prefs::kListImportSource); }

    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    ScriptedChooser* chooser = nullptr;
    QString folder;
    QString listFile;
    QString timerFile;
};

} // namespace

TEST_F(ListOptionPanelsTest, ImportOpensOnTheStoredChoicesAndATextSourceOutsideTheListBecomesText)
{
    // Of the three stored values only 0 belongs to a radio button (the buttons used here are 0 to
    // 2). 3 and -1 lie just outside at either end; for both, opening the dialog must check button
    // 0 and also write 0 back to the preference.
    for (int stored : {0, 3, -1}) {
        Prefs::BytePrefs(Prefs::kListImportSourceKind) = stored;
        ListImportOptionsDlg dialog;
        ListImportPrefsCC* panel = dialog.OptionPanel();
        EXPECT_TRUE(panel->ListImportTypeRB(0)->isChecked()) << stored;
        EXPECT_EQ(Prefs::BytePrefs(Prefs::kListImportSourceKind), 0);
        EXPECT_TRUE(panel->ImportListFolderDisplay()->file().isEmpty());
        for (int i = 0; i < 5; ++i)
            EXPECT_FALSE(panel->ImportListItemCB(i)->isChecked()) << i;
        EXPECT_FALSE(panel->ImportListItemCB(4)->isHidden());
        EXPECT_TRUE(panel->ImportListItemCB(3)->isHidden());
        // The box is ticked although no preference was set for it, because it shows the opposite
        // of kListImportKeepDuplicates.
        EXPECT_TRUE(panel->OverwriteDupesCB()->isChecked());
        EXPECT_FALSE(dialog.OKEnabled());
    }
}

TEST_F(ListOptionPanelsTest, ImportOKNeedsAListAndALocationThatFitsTheSource)
{
    // One stored state and its outcome. The ok field serves twice: it is the expected state of the
    // OK button and also says whether the location survives opening the dialog. For example,
    // source 1 with timerFile names an existing .iif file, yet the location ends up empty and OK
    // is off, while listFile passes with the same source.
    struct Case {
        int source;
        QString location;
        Prefs::BoolPref list;
        bool ok;
    } cases[] = {
        {0, folder, Prefs::kListImportClients, true},
        {0, listFile, Prefs::kListImportClients, false},
        {1, listFile, Prefs::kListImportProjects, true},
        {1, folder, Prefs::kListImportProjects, false},
        {1, timerFile, Prefs::kListImportProjects, false},
        {2, folder, Prefs::kListImportCategories, true},
        {2, folder + QStringLiteral("/gone"), Prefs::kListImportCategories, false},
        // The boxes not shown count too.
        {2, folder, Prefs::kListImportMarkups, true},
        {1, listFile, Prefs::kListImportTimekeepers, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location.toStdString() + " " + std::to_string(c.source));
        // Without this reset a list ticked by an earlier case would still count, and a case could
        // pass on the wrong list.
        Prefs::ResetArrays();
        Prefs::BytePrefs(Prefs::kListImportSourceKind) = c.source;
        StoredLocations::SetFileAlias(c.location, Prefs::kListImportSource);
        Prefs::BoolPrefs(c.list) = true;
        // The dialog is built after the preferences are written because it takes its state from
        // them when it is constructed.
        ListImportOptionsDlg dialog;
        EXPECT_EQ(dialog.OKEnabled(), c.ok);
        // A location that does not fit is not kept.
        EXPECT_EQ(ImportLocation().isEmpty(), !c.ok);
        // Timekeepers come from every source.
        EXPECT_FALSE(dialog.OptionPanel()->ImportListItemCB(4)->isHidden());
    }
    // No list ticked: never OK.
    Prefs::ResetArrays();
    // The folder alone is not enough. The click on box 0 below supplies the missing list, and OK
    // follows without the dialog being reopened.
    StoredLocations::SetFileAlias(folder, Prefs::kListImportSource);
    ListImportOptionsDlg none;
    EXPECT_FALSE(none.OKEnabled());
    none.OptionPanel()->ImportListItemCB(0)->click();
    EXPECT_TRUE(none.OKEnabled());
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kListImportClients));
}

TEST_F(ListOptionPanelsTest, ASourceChangeKeepsOnlyALocationThatFitsAndTellsTheDialog)
{
    StoredLocations::SetFileAlias(folder, Prefs::kListImportSource);
    Prefs::BoolPrefs(Prefs::kListImportClients) = true;
    ListImportOptionsDlg dialog;
    ListImportPrefsCC* panel = dialog.OptionPanel();
    // The running count of this signal is checked after each group of steps, so a missing or
    // doubled notice shows up: 1 and 2 after the two source changes, 3 after the browsing, 6 after
    // the last three changes.
    QSignalSpy changed(panel, &ListImportPrefsCC::CheckBoxChanged);
    EXPECT_TRUE(dialog.OKEnabled());

    panel->ListImportTypeRB(2)->click();
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kListImportSourceKind), 2);
    EXPECT_EQ(ImportLocation(), folder);
    EXPECT_FALSE(panel->ImportListItemCB(4)->isHidden());
    EXPECT_EQ(changed.count(), 1);

    // Source 1 wants a file, so the folder that suited sources 0 and 2 is dropped. The source and
    // the location both change, but the dialog is told once.
    panel->ListImportTypeRB(1)->click();
    EXPECT_TRUE(ImportLocation().isEmpty());
    EXPECT_TRUE(panel->ImportListFolderDisplay()->file().isEmpty());
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(dialog.OKEnabled());

    // Browse: a timer export is refused, an unreadable file too, Cancel
    // changes nothing; a list file is taken.
    chooser->answers = {timerFile, folder + QStringLiteral("/unreadable.iif"), QString(), listFile};
    // Each click uses up one queued answer, in order. The second path was never created, and the
    // empty string stands for Cancel. Only the fourth answer is taken, so four clicks raise the
    // signal count by one, from 2 to 3.
    for (int i = 0; i < 4; ++i)
        panel->ListFolderBrowseBtn()->click();
    EXPECT_EQ(chooser->prompts.first(), QStringLiteral("Select QuickBooks list file."));
    // Comparing the whole list also proves that Cancel and the accepted file show no message.
    EXPECT_EQ(prompter->Messages(),
              (QStringList{QStringLiteral("You have chosen a \"Timer Export\" file. Please select a \"List Export\" "
                                          "file."),
                           QStringLiteral("Can't read the file you chose.")}));
    EXPECT_EQ(prompter->Beeps(), 1);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(ImportLocation(), listFile);
    EXPECT_TRUE(dialog.OKEnabled());

    // A file does not fit the text source; None empties any location.
    panel->ListImportTypeRB(0)->click();
    EXPECT_TRUE(ImportLocation().isEmpty());
    EXPECT_FALSE(panel->ImportListItemCB(4)->isHidden());
    // A dropped folder is stored and announced just like one picked with Browse.
    panel->ImportListFolderDisplay()->HandleFileDrop(folder);
    EXPECT_EQ(ImportLocation(), folder);
    panel->ListFolderNoneBtn()->click();
    EXPECT_TRUE(ImportLocation().isEmpty());
    // Three more than before: the source change, the drop and the None button.
    EXPECT_EQ(changed.count(), 6);

    // "Overwrite duplicates" is stored inverted and tells nobody.
    panel->OverwriteDupesCB()->click();
    // The box started ticked, so this click clears it and the stored value becomes true.
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kListImportKeepDuplicates));
    EXPECT_EQ(changed.count(), 6);
}

TEST_F(ListOptionPanelsTest, ImportOKWithTheMYOBSourceRequiresClientCodesAndTheDialogKeepsItsPlace)
{
    // Starts at false so that a true later on can only come from pressing OK with source 2. The
    // first dialog is the counter-check: OK with source 1 must leave it false.
    Prefs::BoolPrefs(Prefs::kRequireClientCodes) = false;
    Prefs::BytePrefs(Prefs::kListImportSourceKind) = 1;
    StoredLocations::SetFileAlias(listFile, Prefs::kListImportSource);
    Prefs::BoolPrefs(Prefs::kListImportClients) = true;
    {
        ListImportOptionsDlg dialog;
        dialog.show();
        EXPECT_EQ(Prefs::ShortPrefs(Prefs::kListImportDlgLeft), 100);
        dialog.btns()->OKBtn()->click();
        EXPECT_TRUE(dialog.Result());
        EXPECT_FALSE(Prefs::BoolPrefs(Prefs::kRequireClientCodes));
    }
    // Opens on source 1 and the list file still stored from above; changing to source 2 then drops
    // that file.
    ListImportOptionsDlg myob;
    myob.OptionPanel()->ListImportTypeRB(2)->click();
    myob.OptionPanel()->ListFolderBrowseBtn()->click(); // cancelled
    EXPECT_FALSE(myob.OKEnabled()); // a file is no MYOB folder
    chooser->answers = {folder};
    myob.OptionPanel()->ListFolderBrowseBtn()->click();
    // The first prompt belongs to the cancelled click, so the wording had already followed the new
    // source before any folder was chosen.
    EXPECT_EQ(chooser->prompts.first(), QStringLiteral("Select folder to search for MYOB list files."));
    // Stops the test here if OK is off, since click() does nothing on a disabled button and the
    // checks below would then mislead.
    ASSERT_TRUE(myob.OKEnabled());
    myob.btns()->OKBtn()->click();
    EXPECT_TRUE(myob.Result());
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kRequireClientCodes));

    // Cancel undoes nothing.
    ListImportOptionsDlg cancelled;
    // The tick is written to the preference at the click, so Cancel changes only the dialog's
    // result.
    cancelled.OptionPanel()->ImportListItemCB(1)->click();
    cancelled.btns()->CancelBtn()->click();
    EXPECT_FALSE(cancelled.Result());
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kListImportProjects));
}

TEST_F(ListOptionPanelsTest, ExportOKNeedsAFolderAndAListAndCancelInTheFolderDialogKeepsTheFolder)
{
    ListExportOptionsDlg dialog;
    ListExportPrefsCC* panel = dialog.XOptionsCC();
    // Counts the notices that make the dialog work out OK again. The tick and the chosen folder
    // give 2; None and the drop later bring it to 4.
    QSignalSpy updated(panel, &ListExportPrefsCC::Updated);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(panel->ListExportCB(i)->isChecked());
    EXPECT_TRUE(panel->ExportFolder()->file().isEmpty());
    EXPECT_FALSE(dialog.OKEnabled());

    panel->ListExportCB(3)->click();
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kListExportMarkups));
    EXPECT_FALSE(dialog.OKEnabled());
    chooser->answers = {folder};
    panel->ChooseBtn()->click();
    EXPECT_EQ(StoredLocations::GetFileAlias(Prefs::kExportFolder), folder);
    EXPECT_TRUE(dialog.OKEnabled());
    EXPECT_EQ(updated.count(), 2);

    // The folder dialog cancelled: the folder stays, nobody is told.
    panel->ChooseBtn()->click();
    EXPECT_EQ(StoredLocations::GetFileAlias(Prefs::kExportFolder), folder);
    EXPECT_EQ(panel->ExportFolder()->file(), folder);
    EXPECT_EQ(updated.count(), 2);

    // The option boxes store and tell nothing; OK does not follow them.
    panel->NoRatesCB()->click();
    panel->PreventUserChangesCB()->click();
    panel->IncludeHiddenChk()->click();
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kObscureRates));
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kListExportLock));
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kListExportHidden));
    EXPECT_EQ(updated.count(), 2);

    panel->NoneBtn()->click();
    // Checks the raw preference, because a blank display alone does not prove that nothing is
    // stored, as the unmounted folder at the end shows.
    EXPECT_TRUE(Prefs::StringPrefs(Prefs::kExportFolder).isEmpty());
    EXPECT_FALSE(dialog.OKEnabled());
    panel->ExportFolder()->HandleFileDrop(folder);
    EXPECT_TRUE(dialog.OKEnabled());
    EXPECT_EQ(updated.count(), 4);
    dialog.btns()->CancelBtn()->click();
    EXPECT_FALSE(dialog.Result());

    // Reopened on what was stored; a folder on a volume not mounted shows
    // blank and stays stored.
    ListExportOptionsDlg again;
    EXPECT_TRUE(again.XOptionsCC()->ListExportCB(3)->isChecked());
    EXPECT_TRUE(again.XOptionsCC()->NoRatesCB()->isChecked());
    EXPECT_TRUE(again.OKEnabled());
    // The stored form puts a null character between the volume and the path inside it. It is
    // written straight to the preference, so the panel first meets it when the next dialog opens.
    const QString away = QStringLiteral("Volumes/no such mount") + QChar(0) + QStringLiteral("/lists");
    Prefs::StringPrefs(Prefs::kExportFolder) = away;
    ListExportOptionsDlg unmounted;
    EXPECT_TRUE(unmounted.XOptionsCC()->ExportFolder()->file().isEmpty());
    // Box 3 is still ticked from before, so it is the folder that cannot be found that keeps OK
    // off.
    EXPECT_FALSE(unmounted.OKEnabled());
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kExportFolder), away);
}

// The list boxes of both panels name projects with the word of the mode.
TEST_F(ListOptionPanelsTest, TheListBoxesSayTheProjectWordOfTheMode)
{
    // The word in shown must be one of the panel's texts in full, while no text may name the word
    // in other, which belongs to the opposite mode.
    const struct {
        const char* name;
        bool legal;
        const char* shown;
        const char* other;
    } cases[] = {{"plain", false, "Projects", "Matter"}, {"legal", true, "Matters", "Project"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the panels are built, so that both are constructed in the mode under test.
        Prefs::BoolPrefs(Prefs::kLegalTerms) = c.legal;
        ListExportPrefsCC exportPanel;
        ListImportPrefsCC importPanel;
        for (const QWidget* panel : {static_cast<const QWidget*>(&exportPanel), static_cast<const QWidget*>(&importPanel)}) {
            const QStringList texts = ShownTexts(*panel);
            EXPECT_EQ(Naming(texts, QString::fromLatin1(c.other)), QStringList()) << texts.join(QStringLiteral(", ")).toStdString();
            EXPECT_TRUE(texts.contains(QString::fromLatin1(c.shown))) << texts.join(QStringLiteral(", ")).toStdString();
        }
    }
}
