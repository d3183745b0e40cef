// The project editor window driven headless with real keys and drops over a
// real data file; its close runs through the close timer's action.
#include "ListsTestFile.h"

#include "core/AppFileTypes.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "lists/ProjEditWin.h"
#include "support/ScriptedChooser.h"
#include "ui/FilePathContainer.h"
#include "ui/NoteEditField.h"
#include "ui/NumberFieldHint.h"
#include "ui/NumsOnlyEditField.h"
#include "ui/OKCancelCC.h"
#include "ui/SelectAllEditField.h"
#include "ui/SpellCheckIconBB.h"
#include "ui/UiTestSupport.h"

#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

// Drags the data onto the widget and drops it there, as a drag from
// elsewhere would; the drop reaches the widget that took the drag.
void drop(QWidget* target, QMimeData& data)
{
    // Both events are sent synchronously, so data on the caller's stack lives long enough. The
    // enter event must come first, because QApplication delivers a drop to the widget that
    // accepted the drag.
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent event(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

void dropText(UndoableEditfield* field, const QString& text)
{
    QMimeData data;
    data.setText(text);
    // The viewport of a scrolling text field is the widget that receives its drag events, so the
    // drop is aimed there and not at the field.
    drop(field->viewport(), data);
}

// Drives the window with one client and one project, J1 "Audit". The prompts for estimate, PO
// number and user field are on, and rates are by project, so the fields the tests type into are in
// use.
class ProjEditWinTest : public ListsTestFile {
protected:
    ProjEditWinTest()
    {
        AppFileTypes::Initialize();
        acme = AddClient(QStringLiteral("Acme"));
        AddProject(1, acme, QStringLiteral("J1"), QStringLiteral("Audit"));
        Prefs::BoolPrefs(Prefs::kPromptForEstimate) = true;
        Prefs::BoolPrefs(Prefs::kPromptForPONumber) = true;
        Prefs::BoolPrefs(Prefs::kPromptForUserField) = true;
        Prefs::StringPrefs(Prefs::kPONumberTerm) = QStringLiteral("PO #");
        Prefs::StringPrefs(Prefs::kUserFieldPrompt) = QStringLiteral("Department");
        Prefs::BytePrefs(Prefs::kStandardRateMode) = 2;
    }

    std::shared_ptr<ProjectListing> Stored(int id) const
    {
        return std::dynamic_pointer_cast<ProjectListing>(
            QMDFiles::Instance()->FindItemByID(ListKind::Projects, id));
    }

    // Shows the editor as the active window, so its shortcuts answer.
    static void Open(ProjEditWin& win)
    {
        win.show();
        // Keyboard focus belongs to the active window, so the focus checks and the actions taken
        // on leaving a field also depend on this.
        QApplication::setActiveWindow(&win);
    }

    // Presses OK and lets the close timer fire.
    static void PressOK(ProjEditWin& win)
    {
        // A click on a disabled button does nothing, so the assertion below also catches an OK
        // that should have been enabled.
        QTest::mouseClick(win.btns()->OKBtn(), Qt::LeftButton);
        ASSERT_TRUE(win.CloseTimer()->isActive());
        // Called directly instead of waiting for the event loop. Afterwards the window is either
        // hidden with a result or, if the close was refused, still open. A failed assertion above
        // leaves only this helper, not the calling test.
        win.CloseTimer_Action();
    }

    int acme = 0;
};

} // namespace

TEST_F(ProjEditWinTest, NameAndJobNumberRefuseTypedColonsAndSlashes)
{
    ProjEditWin win(nullptr, acme, {});
    Open(win);
    EXPECT_EQ(win.windowTitle(), QStringLiteral("Project info"));
    EXPECT_EQ(win.ClientST()->text(), QStringLiteral("Acme"));
    EXPECT_FALSE(win.btns()->OKBtn()->isEnabled());

    // Each row names a field, the keys typed, the text that must remain and the number of beeps.
    // Of the two refused characters in "a:b/c" each costs one beep, hence 2; fields 2 and 3 take
    // both characters silently.
    struct Case {
        QWidget* field;
        const char* typed;
        const char* kept;
        int beeps;
    } cases[] = {
        {win.ef(0), "a:b/c", "abc", 2},
        {win.ef(1), "1/2:3", "123", 2},
        {win.ef(3), "a:b/c", "a:b/c", 0},
        {win.ef(2), "x/y", "x/y", 0},
        // A number field keeps what is typed, telling the letter by the field.
        {win.rateFld(), "12a.5", "12a.5", 1},
    };
    for (const Case& c : cases) {
        // The prompter's count runs on through the test, so each case looks at the difference.
        const int beeps = prompter->Beeps();
        c.field->setFocus();
        QTest::keyClicks(c.field, QString::fromLatin1(c.typed));
        EXPECT_EQ(static_cast<UndoableEditfield*>(c.field)->Text(), QString::fromLatin1(c.kept)) << c.typed;
        EXPECT_EQ(prompter->Beeps() - beeps, c.beeps) << c.typed;
    }
    // Refused keys only beep. A message would interrupt the typing, and it is kept for text that
    // arrives in one piece, as at the end of this test.
    EXPECT_TRUE(prompter->Messages().isEmpty());
    // The rate still reads "12a.5" here, so OK only asks for the fields to be filled; whether the
    // text is an amount is not part of enabling it.
    EXPECT_TRUE(win.btns()->OKBtn()->isEnabled());

    EXPECT_FALSE(NumberFieldHint::Shown(win.rateFld()).isEmpty());
    // Selects the old text so that the next keys replace it instead of being added to it.
    win.rateFld()->selectAll();
    QTest::keyClicks(win.rateFld(), QStringLiteral("12.5"));

    // The estimate keeps the decimals typed.
    win.est()->setFocus();
    QTest::keyClicks(win.est(), QStringLiteral("15.5"));
    EXPECT_EQ(win.est()->Text(), QStringLiteral("15.5"));

    // Leaving the rate shows it as an amount; a colon that is pasted or set
    // is told and becomes a blank, a slash stays.
    win.ef(0)->setFocus();
    EXPECT_EQ(win.rateFld()->Text(), QStringLiteral("12.50"));
    win.ef(0)->SetText(QStringLiteral("a:b/c"));
    EXPECT_EQ(win.ef(0)->Text(), QStringLiteral("a b/c"));
    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("Sorry, colon (\":\") characters are not allowed.")});
}

TEST_F(ProjEditWinTest, TabKeysMoveTheTabAndTheNextKeyIsTyped)
{
    ProjEditWin win(nullptr, acme, QStringLiteral("Audit"));
    Open(win);
    win.ef(0)->setFocus();
    // Clears any selection and puts the cursor at the end; otherwise the "X" typed later could
    // replace "Audit" instead of following it.
    QTest::keyClick(win.ef(0), Qt::Key_End);
    QTest::keyClick(win.ef(0), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(win.tp()->currentIndex(), 0) << "no tab before the first";
    // The key that moved no tab must leave the focus and the cursor alone, so the letter lands
    // after the name.
    QTest::keyClicks(win.ef(0), QStringLiteral("X"));
    EXPECT_EQ(win.ef(0)->Text(), QStringLiteral("AuditX"));

    QTest::keyClick(win.ef(0), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(win.tp()->currentIndex(), 1);
    // The tab change has to hand the focus to the description, or the user's next keys would go
    // nowhere visible.
    ASSERT_TRUE(win.descFld()->hasFocus());
    QTest::keyClicks(win.descFld(), QStringLiteral("ab"));
    EXPECT_EQ(win.descFld()->Text(), QStringLiteral("ab"));

    // The first key goes from tab 1 to tab 2 and the second finds no further tab. Both are sent to
    // the description, though its tab is hidden after the first.
    QTest::keyClick(win.descFld(), Qt::Key_PageDown, Qt::ControlModifier);
    QTest::keyClick(win.descFld(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(win.tp()->currentIndex(), 2) << "no tab after the last";
    QTest::keyClick(win.descFld(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(win.tp()->currentIndex(), 1);
    // The field selects its whole text as it takes the focus again.
    QTest::keyClick(win.descFld(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(win.descFld(), QStringLiteral("c"));
    EXPECT_EQ(win.descFld()->Text(), QStringLiteral("abc"));
}

TEST_F(ProjEditWinTest, DropsReplaceTheFieldText)
{
    Prefs::BoolPrefs(Prefs::kShowCents) = false;
    ProjEditWin win(nullptr, acme, QStringLiteral("Old name"));
    Open(win);

    // The line break and the colon each turn into a blank, giving "New name x". The colon alone
    // causes a message.
    dropText(win.ef(0), QStringLiteral("New\nname:x"));
    EXPECT_EQ(win.ef(0)->Text(), QStringLiteral("New name x"));
    EXPECT_EQ(win.ef(0)->UndoCaption(), QStringLiteral("Undo Drop Text"));
    dropText(win.ef(0), QStringLiteral("a/b"));
    EXPECT_EQ(win.ef(0)->Text(), QStringLiteral("a/b"));
    // One character over the limit refuses the drop, so the field stays empty; the 255 characters
    // dropped next fit exactly.
    dropText(win.ef(3), QString(256, QLatin1Char('p')));
    EXPECT_EQ(win.ef(3)->Text(), QString());
    dropText(win.ef(3), QString(255, QLatin1Char('p')));
    EXPECT_EQ(win.ef(3)->Text().size(), 255);
    // Unlike the drop above, a job number that is too long is cut: of 60 digits the first 50 stay,
    // and the user is told.
    dropText(win.ef(1), QString(60, QLatin1Char('7')));
    EXPECT_EQ(win.ef(1)->Text(), QString(50, QLatin1Char('7')));
    EXPECT_EQ(prompter->Messages(),
              (QStringList{QStringLiteral("Sorry, colon (\":\") characters are not allowed."),
                           QStringLiteral("Entries are limited to 255 characters."),
                           QStringLiteral("Job numbers are limited to 50 characters in length.")}));

    const int beeps = prompter->Beeps();
    // Only the first of the three drops is taken. "12.5" and "-3" are refused with a beep each,
    // and "1500" stays.
    dropText(win.est(), QStringLiteral("1500"));
    dropText(win.est(), QStringLiteral("12.5"));
    dropText(win.est(), QStringLiteral("-3"));
    EXPECT_EQ(win.est()->Text(), QStringLiteral("1500"));
    EXPECT_EQ(prompter->Beeps() - beeps, 2);

    win.descFld()->SetText(QStringLiteral("before"));
    dropText(win.descFld(), QStringLiteral("one\r\ntwo"));
    EXPECT_EQ(win.descFld()->Text(), QStringLiteral("one two"));
    // Carries a file URL and no text of its own; dropping it must not replace the description with
    // a path.
    QMimeData noText;
    noText.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/x"))});
    drop(win.descFld()->viewport(), noText);
    EXPECT_EQ(win.descFld()->Text(), QStringLiteral("one two"));

    // Return in the description presses OK rather than breaking the line.
    win.rateFld()->SetText(QStringLiteral("90"));
    win.descFld()->setFocus();
    QTest::keyClick(win.descFld(), Qt::Key_Return);
    EXPECT_EQ(win.descFld()->Text(), QStringLiteral("one two"));
    EXPECT_TRUE(win.CloseTimer()->isActive());
    win.CloseTimer_Action();
    EXPECT_FALSE(win.isVisible());
    ASSERT_NE(win.Result(), nullptr);
    // The result shows that dropped text reaches the project just as typed text does.
    EXPECT_EQ(win.Result()->Name(), QStringLiteral("a/b"));
    EXPECT_DOUBLE_EQ(win.Result()->Estimate(), 1500);
    EXPECT_DOUBLE_EQ(win.Result()->ProjBillRate, 90);
}

TEST_F(ProjEditWinTest, RefusedCloseKeepsTheEditorOpenAndCancelEndsIt)
{
    // A stored left position of 0 is expected to become 100 when the window is constructed.
    Prefs::ShortPrefs(Prefs::kProjectEditorLeft) = 0;
    const auto stored = Stored(1);
    // The window has no field for these two values in this test, so they have to pass from the
    // stored project to the result on their own.
    stored->Exclude = true;
    stored->ExternalReference = QStringLiteral("EXT");
    ProjEditWin win(stored.get(), acme, {});
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kProjectEditorLeft), 100);
    Open(win);
    // A stored rate of 0 is shown as "0.00" and not left empty, so the OK button is enabled from
    // the start.
    EXPECT_EQ(win.rateFld()->Text(), QStringLiteral("0.00"));
    EXPECT_TRUE(win.btns()->OKBtn()->isEnabled());

    win.ef(0)->SetText(QString());
    EXPECT_FALSE(win.btns()->OKBtn()->isEnabled());
    // A single blank enables OK, since the button only tests for empty text. The missing name is
    // then found at the close, which is the refusal wanted here.
    win.ef(0)->SetText(QStringLiteral(" "));
    // A tab other than the first is chosen to show that a refusal leaves the user on the tab they
    // were on.
    win.tp()->setCurrentIndex(2);
    PressOK(win);
    EXPECT_TRUE(win.isVisible());
    EXPECT_EQ(win.tp()->currentIndex(), 2);
    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("You must provide a project name.")});

    win.ef(0)->SetText(QStringLiteral("Audit"));
    PressOK(win);
    EXPECT_FALSE(win.isVisible());
    ASSERT_NE(win.Result(), nullptr);
    EXPECT_TRUE(win.Result()->Exclude);
    EXPECT_EQ(win.Result()->ExternalReference, QStringLiteral("EXT"));

    // A new project with the name of Acme's existing one, so the close is refused after the result
    // has been built.
    ProjEditWin again(nullptr, acme, QStringLiteral("Audit"));
    Open(again);
    again.ef(1)->SetText(QStringLiteral("J2"));
    again.rateFld()->SetText(QStringLiteral("5"));
    PressOK(again);
    EXPECT_TRUE(again.isVisible());
    QTest::mouseClick(again.btns()->CancelBtn(), Qt::LeftButton);
    // Cancel also closes by way of the timer's action, and the project built for the refused OK
    // must not be returned.
    again.CloseTimer_Action();
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(again.Result(), nullptr);
}

TEST_F(ProjEditWinTest, CloseBoxAndEscapeDiscardAsCancelDoes)
{
    // After a refused OK the built project is still held: the close box
    // must neither check it again nor hand it back.
    ProjEditWin refused(nullptr, acme, QStringLiteral("Audit"));
    Open(refused);
    refused.ef(1)->SetText(QStringLiteral("J2"));
    refused.rateFld()->SetText(QStringLiteral("5"));
    PressOK(refused);
    ASSERT_TRUE(refused.isVisible());
    // Already holds the alert of the refused OK; comparing with it later shows that closing adds
    // no other.
    const QStringList told = prompter->Messages();
    refused.close();
    EXPECT_FALSE(refused.isVisible());
    EXPECT_EQ(refused.Result(), nullptr);
    EXPECT_EQ(prompter->Messages(), told) << "no second alert";

    // Closed while the close that OK armed is pending, the window discards.
    ProjEditWin pending(nullptr, acme, QStringLiteral("Review"));
    Open(pending);
    pending.ef(1)->SetText(QStringLiteral("J3"));
    pending.rateFld()->SetText(QStringLiteral("5"));
    // Clicked directly and not through PressOK, so that the timer is armed but its action has not
    // run.
    QTest::mouseClick(pending.btns()->OKBtn(), Qt::LeftButton);
    ASSERT_TRUE(pending.CloseTimer()->isActive());
    pending.close();
    EXPECT_FALSE(pending.isVisible());
    EXPECT_EQ(pending.Result(), nullptr);
    // A timer left running would fire on a window that is already closed and could still hand back
    // the project.
    EXPECT_FALSE(pending.CloseTimer()->isActive());

    // Escape in the modal editor is Cancel too.
    ProjEditWin escaped(nullptr, acme, QStringLiteral("Audit"));
    // The test treats Escape as Cancel for a modal window, so the modality is set before it is
    // shown.
    escaped.setWindowModality(Qt::ApplicationModal);
    Open(escaped);
    escaped.ef(1)->SetText(QStringLiteral("J2"));
    escaped.rateFld()->SetText(QStringLiteral("5"));
    PressOK(escaped);
    ASSERT_TRUE(escaped.isVisible());
    QTest::keyClick(escaped.ef(0), Qt::Key_Escape);
    EXPECT_EQ(escaped.Result(), nullptr);
    // Escape may close the window at once or by way of the timer; both are accepted, as long as it
    // ends hidden and without a result.
    if (escaped.CloseTimer()->isActive())
        escaped.CloseTimer_Action();
    EXPECT_FALSE(escaped.isVisible());
    EXPECT_EQ(escaped.Result(), nullptr);
}

TEST_F(ProjEditWinTest, LaunchItemIsChosenDroppedAndCleared)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Brief.txt"));
    // Creates an empty file; the temporary QFile closes it at the end of the statement, and the
    // directory removes it after the test.
    QFile(file).open(QIODevice::WriteOnly);
    auto chooser = std::make_unique<ScriptedChooser>();
    // A plain pointer for reading the prompts later. Ownership moves to Utilities below, so it is
    // valid only while this chooser stays installed.
    ScriptedChooser* script = chooser.get();
    // One answer for each of the three calls below: a document, an empty string for a cancelled
    // dialog, then a folder.
    script->answers = {file, QString(), dir.path()};
    auto previous = Utilities::SetFileChooser(std::move(chooser));

    ProjEditWin win(nullptr, acme, QStringLiteral("Audit"));
    Open(win);
    win.ChooseBtn_Action(ProjEditWin::kChooseDocument);
    EXPECT_EQ(win.LauncherPath()->file(), file);
    win.ChooseBtn_Action(ProjEditWin::kChooseFolder);
    EXPECT_EQ(win.LauncherPath()->file(), file) << "a cancelled dialog changes nothing";
    win.ChooseBtn_Action(ProjEditWin::kChooseFolder);
    EXPECT_EQ(win.Form().LaunchItem(), dir.path());
    EXPECT_EQ(script->prompts, (QStringList{QStringLiteral("Document or application to launch"),
                                            QStringLiteral("Folder to launch"), QStringLiteral("Folder to launch")}));

    // Brings up the launcher's tab, so the drop area and the button below are visible when they
    // are used.
    win.tp()->setCurrentIndex(2);
    // A name of 32 characters, one more than the form allows. The drop must be refused with one
    // message and leave the chosen folder in place.
    const QString longName = dir.filePath(QString(32, QLatin1Char('n')));
    QFile(longName).open(QIODevice::WriteOnly);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(longName)});
    drop(win.LauncherPath(), data);
    EXPECT_EQ(win.Form().LaunchItem(), dir.path());
    EXPECT_EQ(prompter->Messages().size(), 1);

    data.setUrls({QUrl::fromLocalFile(file)});
    drop(win.LauncherPath(), data);
    // The container and the form hold the path separately; the checks read both sides to see that
    // they agree.
    EXPECT_EQ(win.Form().LaunchItem(), file);
    QTest::mouseClick(win.NoLauncherBtn(), Qt::LeftButton);
    EXPECT_TRUE(win.LauncherPath()->file().isEmpty());
    EXPECT_TRUE(win.Form().LaunchItem().isEmpty());
    // The chooser is shared by the whole program, so the earlier one is put back for the tests
    // that follow.
    Utilities::SetFileChooser(std::move(previous));
}

TEST_F(ProjEditWinTest, SpellCheckOfAnEmptyDescriptionOnlyBeeps)
{
    ProjEditWin win(nullptr, acme, QStringLiteral("Audit"));
    Open(win);
    win.tp()->setCurrentIndex(1);
    QTest::mouseClick(win.SpellCheckButton(), Qt::LeftButton);
    // A click with nothing to check gives one beep and leaves the field empty.
    EXPECT_EQ(prompter->Beeps(), 1);
    EXPECT_TRUE(win.descFld()->Text().isEmpty());
}

TEST_F(ProjEditWinTest, PicturesOfEachTab)
{
    // Selects manual numbering, so the pictures do not depend on another numbering mode.
    Prefs::BytePrefs(Prefs::kJobNumbering) = 0;
    const auto stored = Stored(1);
    ProjEditWin win(stored.get(), acme, {});
    Open(win);
    EXPECT_TRUE(win.st(7)->isVisibleTo(&win));
    EXPECT_EQ(win.st(7)->text(), QStringLiteral("PO #"));
    EXPECT_EQ(win.st(4)->text(), QStringLiteral("Department"));
    const char* names[] = {"ProjEditWin-project", "ProjEditWin-description", "ProjEditWin-launcher"};
    int projectHeight = 0;
    // Tab 0 has to come first: its height is the measure the two others are compared with.
    for (int tab = 0; tab < 3; ++tab) {
        win.tp()->setCurrentIndex(tab);
        // Layout changes are applied before the height is read, as it could otherwise still be
        // that of the previous tab.
        UiTest::ApplyLayouts(win);
        if (tab == 0)
            projectHeight = win.height();
        else
            EXPECT_LT(win.height(), projectHeight) << "each tab takes only the height it needs";
        // Layout faults and picture differences are gathered in one list, so a failing tab reports
        // all of them at once and the loop goes on to the next.
        const QStringList problems =
            UiTest::LayoutProblems(win) + UiTest::Pictures(win, QString::fromLatin1(names[tab]));
        EXPECT_TRUE(problems.isEmpty()) << tab << ": " << problems.join(QStringLiteral("; ")).toStdString();
    }
}
