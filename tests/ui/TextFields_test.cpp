/*
 * Drives the edit fields with key clicks, drops and menu command names, then checks the text, the
 * undo and redo steps, the beeps and the tips that result. Rules with several variants sit in
 * tables of cases, where a new field and a new prompter scope per case make text, steps and beep
 * counts start afresh. The undo tests that depend on pauses give the field a local number as its
 * clock, so a pause is an addition and not a wait. The clipboard and the currency symbol
 * preference outlive a single test, so a test that depends on one of them sets it first.
 */
#include "support/ScriptedPrompter.h"
#include "ui/SelectAllEditField.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The typed text goes in first as key clicks, then the pasted text at the cursor; expected and
// beeps describe the field after both. An empty filter or dontAllow refuses nothing.
struct FieldCase {
    const char* name;
    const char* filter;
    const char* dontAllow;
    // Counts the characters of the whole text, not of one paste: with a limit of 4, "ab" typed and
    // "cdef" pasted leave "abcd". 0 means no limit.
    int limit;
    const char* typed;
    const char* pasted;
    const char* expected;
    // Typing beeps once per refused key, a paste once however much it loses: "a:b/c" typed gives
    // 2, while "a:b::c" pasted loses three colons and gives 1.
    int beeps;
};

} // namespace

TEST(SelectAllEditField, FiltersTypedAndPastedText)
{
    // Where the two lists disagree, dontAllow wins: the colon is in the filter of "both lists"
    // too, yet "1:2" becomes "12". A pasted line break turns into a space and does not count as
    // refused, so it makes no beep.
    const FieldCase cases[] = {
        {"no rules", "", "", 0, "ab:c", "x:y", "ab:cx:y", 0},
        {"refused typed", "", ":/\\", 0, "a:b/c", "", "abc", 2},
        {"refused pasted too", "", ":", 0, "", "a:b::c", "abc", 1},
        {"filter typed", "0123456789/", "", 0, "1a2/", "", "12/", 1},
        {"filter pasted keeps order", "0123456789", "", 0, "", "1x2y3x", "123", 1},
        {"both lists", "0123456789:", ":", 0, "1:2", "", "12", 1},
        {"limit typed", "", "", 3, "abcde", "", "abc", 2},
        {"limit pasted", "", "", 4, "ab", "cdef", "abcd", 1},
        {"no limit", "", "", 0, "abcdefghij", "", "abcdefghij", 0},
        {"one line paste", "", "", 0, "", "a\nb", "a b", 0},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompter::Scope prompter;
        SelectAllEditField field(nullptr, false);
        field.SetFilter(QString::fromUtf8(c.filter));
        field.SetDontAllow(QString::fromUtf8(c.dontAllow));
        field.SetLimit(c.limit);
        QTest::keyClicks(&field, QString::fromUtf8(c.typed));
        // Rows with nothing to paste skip the command; otherwise the clipboard text of an earlier
        // row would land in the field.
        if (*c.pasted) {
            QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
            EXPECT_TRUE(field.MenuHandler(QStringLiteral("EditPaste")));
        }
        EXPECT_EQ(field.Text(), QString::fromUtf8(c.expected));
        EXPECT_EQ(prompter->Beeps(), c.beeps);
    }
}

// Editing keys are not characters for the filter to judge. "123" becomes "12" by Backspace, Left
// puts the cursor between 1 and 2, and Delete takes the 2, which leaves "1" without a beep.
TEST(SelectAllEditField, ControlKeysPassAFilter)
{
    ScriptedPrompter::Scope prompter;
    SelectAllEditField field(nullptr, false);
    field.SetFilter(QStringLiteral("0123456789"));
    QTest::keyClicks(&field, QStringLiteral("123"));
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClick(&field, Qt::Key_Left);
    QTest::keyClick(&field, Qt::Key_Delete);
    EXPECT_EQ(field.Text(), QStringLiteral("1"));
    EXPECT_EQ(prompter->Beeps(), 0);
}

TEST(SelectAllEditField, SetTextObeysTheFilter)
{
    ScriptedPrompter::Scope prompter;
    SelectAllEditField field(nullptr, false);
    field.SetFilter(QStringLiteral("0123456789"));
    field.SetText(QStringLiteral("a1b2"));
    EXPECT_EQ(field.Text(), QStringLiteral("12"));
    // The cursor ends behind the last character kept, so it is counted in the filtered text "12"
    // and not in the four characters passed in.
    EXPECT_EQ(field.textCursor().position(), 2);
}

TEST(UndoableEditfield, TypingBurstsAreOneStepAndCaptionsNameThem)
{
    ScriptedPrompter::Scope prompter;
    // The field's clock reads this variable by reference, so it is declared before the field and
    // outlives it.
    qint64 clock = 1000;
    SelectAllEditField field(nullptr, false);
    field.SetClockForTesting([&] { return clock; });
    EXPECT_EQ(field.UndoCaption(), QStringLiteral("Undo"));
    EXPECT_EQ(field.RedoCaption(), QStringLiteral("Redo"));
    EXPECT_FALSE(field.CanUndo());

    QTest::keyClicks(&field, QStringLiteral("abc"));
    EXPECT_EQ(field.UndoCount(), 1);
    // The three keys before this share one clock reading and form one step; a gap of 751 is enough
    // to start the next. The test does not show what a gap between 0 and 751 does.
    clock += 751;
    QTest::keyClicks(&field, QStringLiteral("de"));
    EXPECT_EQ(field.UndoCount(), 2);
    EXPECT_EQ(field.UndoCaption(), QStringLiteral("Undo Typing"));

    EXPECT_TRUE(field.MenuHandler(QStringLiteral("EditUndo")));
    EXPECT_EQ(field.Text(), QStringLiteral("abc"));
    EXPECT_EQ(field.RedoCaption(), QStringLiteral("Redo Typing"));
    EXPECT_TRUE(field.MenuHandler(QStringLiteral("EditUndo")));
    EXPECT_EQ(field.Text(), QString());
    // Both steps are undone by now, and the command reports false when there is nothing left to
    // undo.
    EXPECT_FALSE(field.MenuHandler(QStringLiteral("EditUndo")));
    // Redo brings back the step undone last, so the first burst returns alone: "abc", not "abcde".
    EXPECT_TRUE(field.MenuHandler(QStringLiteral("EditRedo")));
    EXPECT_EQ(field.Text(), QStringLiteral("abc"));
}

TEST(UndoableEditfield, PasteIsUndoneWholeAndStacksKeepSeventeen)
{
    ScriptedPrompter::Scope prompter;
    SelectAllEditField field(nullptr, false);
    field.SetText(QStringLiteral("start"));
    // A paste goes in at the cursor, so the cursor is put behind "start" to get "start+more".
    field.moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setText(QStringLiteral("+more"));
    field.MenuHandler(QStringLiteral("EditPaste"));
    EXPECT_EQ(field.Text(), QStringLiteral("start+more"));
    EXPECT_EQ(field.UndoCaption(), QStringLiteral("Undo Paste"));
    field.MenuHandler(QStringLiteral("EditUndo"));
    EXPECT_EQ(field.Text(), QStringLiteral("start"));

    // FieldModified records a step even though the text stays the same. The 20 rounds must stay
    // above kMaxSteps for the cap to be exercised; with a larger constant the count would stop at
    // 20 and the check would fail.
    for (int i = 0; i < 20; ++i)
        field.FieldModified(QStringLiteral("Step"));
    EXPECT_EQ(field.UndoCount(), UndoableEditfield::kMaxSteps);
}

TEST(SelectAllEditField, SelectAllItemSelectsAndPassesOn)
{
    SelectAllEditField field(nullptr, false);
    field.SetText(QStringLiteral("hello"));
    // False here does not mean that nothing happened: the field selects its text and still reports
    // the command as not handled, so that others can act on it too.
    EXPECT_FALSE(field.MenuHandler(QStringLiteral("EditSelectAll")));
    EXPECT_EQ(field.textCursor().selectedText(), QStringLiteral("hello"));
}

#include "UiTestSupport.h"
#include "core/PinnedLocale.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesNumbers.h"
#include "ui/NoCREditField.h"
#include "ui/NumberFieldHint.h"
#include "ui/NumsOnlyEditField.h"

#include <QSignalSpy>
#include <utility>

TEST(UndoableEditfield, NewTypingAfterUndoClearsRedo)
{
    ScriptedPrompter::Scope prompter;
    qint64 clock = 1000;
    SelectAllEditField field(nullptr, false);
    field.SetClockForTesting([&] { return clock; });
    QTest::keyClicks(&field, QStringLiteral("abc"));
    clock += 1000;
    QTest::keyClicks(&field, QStringLiteral("de"));
    ASSERT_TRUE(field.MenuHandler(QStringLiteral("EditUndo")));
    EXPECT_EQ(field.Text(), QStringLiteral("abc"));
    EXPECT_TRUE(field.CanRedo());
    // Typed at once after the undo, with no pause: still a step of its own.
    QTest::keyClicks(&field, QStringLiteral("x"));
    // New typing drops the undone "de" step, which no longer fits the text it was recorded on.
    EXPECT_FALSE(field.CanRedo());
    EXPECT_EQ(field.RedoCaption(), QStringLiteral("Redo"));
    EXPECT_FALSE(field.MenuHandler(QStringLiteral("EditRedo")));
    EXPECT_EQ(field.Text(), QStringLiteral("abcx"));
    // Undoing "abcx" must stop at "abc". Had the "x" joined the first burst, this one undo would
    // empty the field.
    ASSERT_TRUE(field.MenuHandler(QStringLiteral("EditUndo")));
    EXPECT_EQ(field.Text(), QStringLiteral("abc"));
}

TEST(UndoableEditfield, ConsumedKeyRecordsNoStep)
{
    SelectAllEditField field(nullptr, false);
    // The handler sees the key before the field does, and true consumes it: neither the text nor
    // the undo steps change.
    field.SetKeyDownHandler([](QKeyEvent* event) { return event->text() == QStringLiteral("q"); });
    QTest::keyClicks(&field, QStringLiteral("q"));
    EXPECT_EQ(field.UndoCount(), 0);
    EXPECT_EQ(field.Text(), QString());
    // Only the "a" gets through, so two key clicks leave one character and one step.
    QTest::keyClicks(&field, QStringLiteral("aq"));
    EXPECT_EQ(field.Text(), QStringLiteral("a"));
    EXPECT_EQ(field.UndoCount(), 1);
}

TEST(UndoableEditfield, DropIsOneUndoableStep)
{
    ScriptedPrompter::Scope prompter;
    SelectAllEditField field(nullptr, false);
    // DropText aims near the right edge of the viewport, so the field needs a width that reaches
    // past its text for the drop to land behind "ab".
    field.setGeometry(0, 0, 300, 30);
    field.show();
    field.SetText(QStringLiteral("ab"));
    QSignalSpy dropped(&field, &UndoableEditfield::PasteText);
    UiTest::DropText(field, QStringLiteral("cd"));
    EXPECT_EQ(field.Text(), QStringLiteral("abcd"));
    // SetText records no step of its own; the one step counted is the drop.
    EXPECT_EQ(field.UndoCount(), 1);
    EXPECT_EQ(field.UndoCaption(), QStringLiteral("Undo Drop Text"));
    ASSERT_EQ(dropped.count(), 1);
    // The signal carries the field's whole text after the drop, not just the "cd" that was
    // dropped.
    EXPECT_EQ(dropped.at(0).at(0).toString(), QStringLiteral("abcd"));
    ASSERT_TRUE(field.MenuHandler(QStringLiteral("EditUndo")));
    EXPECT_EQ(field.Text(), QStringLiteral("ab"));
    EXPECT_EQ(field.RedoCaption(), QStringLiteral("Redo Drop Text"));
    // A second drop is noticed as well.
    UiTest::DropText(field, QStringLiteral("ef"));
    EXPECT_EQ(field.Text(), QStringLiteral("abef"));
    EXPECT_EQ(field.UndoCaption(), QStringLiteral("Undo Drop Text"));
    EXPECT_FALSE(field.CanRedo());
    UiTest::Picture(field, QStringLiteral("SelectAllEditField"));
}

TEST(SelectAllEditField, FiltersApplyToDroppedText)
{
    // A drop is filtered like a paste, with one beep for the whole text: "a:b:" loses two colons
    // and beeps once.
    struct Case {
        const char* name;
        const char* filter;
        const char* dontAllow;
        const char* dropped;
        const char* expected;
        int beeps;
    } cases[] = {
        {"no rules", "", "", "a:b", "a:b", 0},
        {"refused", "", ":", "a:b:", "ab", 1},
        {"filter", "0123456789", "", "1x2y", "12", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompter::Scope prompter;
        SelectAllEditField field(nullptr, false);
        field.setGeometry(0, 0, 300, 30);
        field.show();
        field.SetFilter(QString::fromUtf8(c.filter));
        field.SetDontAllow(QString::fromUtf8(c.dontAllow));
        UiTest::DropText(field, QString::fromUtf8(c.dropped));
        EXPECT_EQ(field.Text(), QString::fromUtf8(c.expected));
        EXPECT_EQ(prompter->Beeps(), c.beeps);
        // Removing refused characters belongs to the drop's own step, so a single undo takes back
        // both.
        EXPECT_EQ(field.UndoCount(), 1);
    }
}

TEST(UndoableEditfield, TrapsVetoCutCopyAndPaste)
{
    ScriptedPrompter::Scope prompter;
    SelectAllEditField field(nullptr, false);
    field.SetText(QStringLiteral("secret"));
    field.SelectAll();
    // A marker: finding "before" on the clipboard later proves that neither the blocked copy nor
    // the trapped cut wrote to it.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // For all three hooks true means "stop here". MenuHandler still returns true for a vetoed
    // command, so its result does not tell whether anything was copied, cut or pasted.
    field.SetCopyBlock([] { return true; });
    field.SetCutTrap([] { return true; });
    QString offered;
    // The trap is handed the clipboard's text before the field changes, so an owner can take the
    // text over itself.
    field.SetPasteTrap([&](const QString& text) {
        offered = text;
        return true;
    });
    EXPECT_TRUE(field.MenuHandler(QStringLiteral("EditCopy")));
    EXPECT_EQ(prompter->Beeps(), 1);
    EXPECT_TRUE(field.MenuHandler(QStringLiteral("EditCut")));
    EXPECT_TRUE(field.MenuHandler(QStringLiteral("EditPaste")));
    EXPECT_EQ(offered, QStringLiteral("before"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_EQ(field.Text(), QStringLiteral("secret"));
    EXPECT_EQ(field.UndoCount(), 0);

    // An empty function removes the trap. The copy block stays set, and the cut below still fills
    // the clipboard: blocking copy does not block cut.
    field.SetCutTrap({});
    field.SelectAll();
    EXPECT_TRUE(field.MenuHandler(QStringLiteral("EditCut")));
    EXPECT_EQ(field.Text(), QString());
    EXPECT_EQ(field.UndoCaption(), QStringLiteral("Undo Cut"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("secret"));
}

TEST(SelectAllEditField, OwnerSeesGotFocusBeforeTheTextIsSelected)
{
    QWidget window;
    // Both fields are children of the window, which deletes them with itself.
    auto* other = new SelectAllEditField(&window, false);
    auto* field = new SelectAllEditField(other->parentWidget(), false);
    field->move(0, 40);
    field->SetText(QStringLiteral("hello"));
    // Starts as true so that the test also fails if GotFocus is never sent.
    bool selectedAtSignal = true;
    QObject::connect(field, &SelectAllEditField::GotFocus,
                     [&] { selectedAtSignal = field->textCursor().hasSelection(); });
    window.show();
    window.activateWindow();
    // Qt delivers focus changes to widgets of the active window, so the test waits for that first.
    // Focus then goes to the other field, which makes the next setFocus a real change.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    field->setFocus();
    EXPECT_FALSE(selectedAtSignal);
    EXPECT_EQ(field->textCursor().selectedText(), QStringLiteral("hello"));
}

// A number field keeps what is typed, pasted or dropped, exactly: a key or
// text outside the number's form sounds the alert and is told by a tip by
// the field, and is never dropped, so the text never becomes another number.
TEST(NumsOnlyEditField, KeepsWhatIsTypedPastedAndDroppedAndTellsWhatItTakes)
{
    PinnedLocale locale("en_US");
    // Sets the dollar sign for the rows that use it and keeps the former symbol, since the
    // preference is shared with other tests; it is put back after the loop.
    const QString symbol = std::exchange(Prefs::StringPrefs(Prefs::kCurrencySymbol), QStringLiteral("$"));
    // The flags choose the tip: without decimals the whole number text, with decimals the amount,
    // and with colons as well the hours. So "1:30" is refused with the amount tip when only
    // decimals are allowed.
    const QString amount = QStringLiteral("Type a number, such as 1,234.50.");
    const QString whole = QStringLiteral("Type a whole number, such as 1234.");
    const QString hours = QStringLiteral("Type the hours as a number, such as 1.50, or as hours and minutes, such as 1:30.");
    struct Case {
        const char* name;
        bool allowDecimal;
        bool allowColons;
        QString typed;
        QString pasted;
        QString told; // empty: nothing told
    } cases[] = {
        {"digits and minus", true, false, QStringLiteral("-12"), QString(), QString()},
        {"an amount in its form", true, false, QStringLiteral("$5,000.50"), QString(), QString()},
        {"a letter typed", true, false, QStringLiteral("5,000.00x"), QString(), amount},
        {"letters typed", true, false, QStringLiteral("4oo.00"), QString(), amount},
        {"a decimal where none is taken", false, false, QStringLiteral("1.5"), QString(), whole},
        {"a time where times are taken", true, true, QStringLiteral("1:30"), QString(), QString()},
        {"a time where none is taken", true, false, QStringLiteral("1:30"), QString(), amount},
        {"an exponent", true, true, QStringLiteral("1e3"), QString(), hours},
        {"letters pasted", true, false, QString(), QStringLiteral("1x2y3"), amount},
        {"an amount pasted", true, false, QString(), QStringLiteral("$1,234.5"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompter::Scope prompter;
        NumsOnlyEditField field;
        field.AllowDecimal(c.allowDecimal);
        field.AllowColons(c.allowColons);
        QTest::keyClicks(&field, c.typed);
        if (!c.pasted.isEmpty()) {
            QGuiApplication::clipboard()->setText(c.pasted);
            field.MenuHandler(QStringLiteral("EditPaste"));
        }
        // Refused text stays in full. Dropping the letters of "4oo.00" would leave "4.00", and
        // "1x2y3" would turn into 123, each a different amount that looks valid.
        EXPECT_EQ(field.Text(), c.typed + c.pasted);
        EXPECT_EQ(NumberFieldHint::Shown(&field), c.told);
        // Compares only whether there was a beep, as a row such as "4oo.00" has more than one key
        // that can set it off.
        EXPECT_EQ(prompter->Beeps() > 0, !c.told.isEmpty());
        // The refusal is told by the tip alone; no message may interrupt the typing.
        EXPECT_TRUE(prompter->Messages().isEmpty());
    }
    Prefs::StringPrefs(Prefs::kCurrencySymbol) = symbol;
}

TEST(NumsOnlyEditField, DroppedTextIsKeptAndTheOwnerMayConsumeKeys)
{
    PinnedLocale locale("en_US");
    ScriptedPrompter::Scope prompter;
    NumsOnlyEditField field;
    field.setGeometry(0, 0, 300, 30);
    field.show();
    UiTest::DropText(field, QStringLiteral("4a2"));
    EXPECT_EQ(field.Text(), QStringLiteral("4a2"));
    // Takes() gives the tip for the field's present settings, so this check holds without
    // repeating the wording.
    EXPECT_EQ(NumberFieldHint::Shown(&field), field.Takes());
    EXPECT_EQ(prompter->Beeps(), 1);
    // The next change of the text takes the tip away; the owner's message
    // of a text it cannot read stays until then.
    field.SetText(QStringLiteral("42"));
    EXPECT_EQ(NumberFieldHint::Shown(&field), QString());
    field.ShowRefusal(QStringLiteral("Can't interpret the charges entered."));
    EXPECT_EQ(NumberFieldHint::Shown(&field), QStringLiteral("Can't interpret the charges entered."));
    // A consumed key never reaches the number check: the "7" is not entered, although it would be
    // a valid digit.
    field.SetKeyDownHandler([](QKeyEvent*) { return true; });
    QTest::keyClicks(&field, QStringLiteral("7"));
    EXPECT_EQ(field.Text(), QStringLiteral("42"));
    field.SetKeyDownHandler({});
    // With the handler removed the "z" is kept and refused, and the field's own tip replaces the
    // owner's message.
    QTest::keyClicks(&field, QStringLiteral("z"));
    EXPECT_EQ(field.Text(), QStringLiteral("42z"));
    EXPECT_EQ(NumberFieldHint::Shown(&field), field.Takes());
}

TEST(NoCREditField, DropHandsTheOwnerOneLine)
{
    NoCREditField field(nullptr, true);
    field.setGeometry(0, 0, 300, 80);
    field.show();
    QSignalSpy cleaned(&field, &UndoableEditfield::PasteText);
    UiTest::DropText(field, QStringLiteral("one\ntwo\tthree"));
    EXPECT_EQ(field.Text(), QStringLiteral("one\ntwo\tthree"));
    ASSERT_EQ(cleaned.count(), 1);
    // The field keeps the line break and the tab, while the signal offers a cleaned copy: the line
    // break becomes one space and the tab two.
    EXPECT_EQ(cleaned.at(0).at(0).toString(), QStringLiteral("one two  three"));
    UiTest::Picture(field, QStringLiteral("NoCREditField"));
}
