/*
 * Tests the dialogs that ask for text or numbers, from the bare rules in PromptRules up to whole
 * questions put through a prompter. A dialog built directly gets its filter, refused characters
 * and limit before Prepare or PrepareNote, is opened without blocking, and is then typed into.
 * Questions through QtPrompter block in a modal loop, so WhenModal queues the keys beforehand. A
 * ScriptedPrompter::Scope counts the beeps and collects the messages while it lives. The dialog
 * tests build their texts with the decimal symbol from Utilities, so they do not depend on its
 * being a point.
 */
#include "core/Globals.h"
#include "core/TypedNumber.h"
#include "core/UtilitiesNumbers.h"
#include "support/ScriptedPrompter.h"
#include "ui/Asker.h"
#include "ui/AskerSheet.h"
#include "ui/NumberFieldHint.h"
#include "ui/NumsOnlyEditField.h"
#include "ui/OKCancelCC.h"
#include "ui/MultiAsker.h"
#include "ui/PromptRules.h"
#include "ui/QtPrompter.h"
#include "ui/SelectAllEditField.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(PromptRules, PromptLinesAndOkRules)
{
    EXPECT_EQ(PromptRules::PromptLines(QString()), 1);
    // Length counts as well as line breaks: 100 characters without a break need three lines, just
    // as three short lines do. An empty prompt still takes one.
    EXPECT_EQ(PromptRules::PromptLines(QString(100, QLatin1Char('x'))), 3);
    EXPECT_EQ(PromptRules::PromptLines(QStringLiteral("a\nb\nc")), 3);

    const QString dec = QStringLiteral(".");
    struct Case {
        const char* text;
        bool allowEmpty;
        const char* filter;
        // Blanks are trimmed before the text is judged, so "  " counts as empty. A decimal symbol
        // alone is refused under the numeric filter but accepted under "abc.", where it is an
        // ordinary character; a minus sign alone passes.
        bool expected;
    } cases[] = {
        {"", false, "", false},   {"  ", false, "", false},      {" a ", false, "", true},
        {"", true, "", true},     {".", false, "0123456789-.", false}, {"-", false, "0123456789-.", true},
        {".", false, "abc.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PromptRules::TrimmedOkEnabled(QString::fromUtf8(c.text), c.allowEmpty, QString::fromUtf8(c.filter),
                                                dec),
                  c.expected);
    }
    // This rule does not trim: a single blank is enough to enable OK, where TrimmedOkEnabled would
    // refuse it.
    EXPECT_TRUE(PromptRules::AskerOkEnabled(QStringLiteral(" "), false));
    EXPECT_FALSE(PromptRules::AskerOkEnabled(QString(), false));
    // A run of decimal symbols shrinks to one, but a later separate one stays, so "1...5.2"
    // becomes "1.5.2" and is still no number. Without digits in the filter the text is left as it
    // is.
    EXPECT_EQ(PromptRules::CollapseDecimals(QStringLiteral("1...5.2"), QStringLiteral("0123456789."), dec),
              QStringLiteral("1.5.2"));
    EXPECT_EQ(PromptRules::CollapseDecimals(QStringLiteral("1..5"), QStringLiteral("abc"), dec),
              QStringLiteral("1..5"));
}

TEST(Asker, OkFollowsTheFieldAndReturnOnDisabledOkDoesNothing)
{
    ScriptedPrompter::Scope prompter;
    Asker dialog;
    dialog.Prepare(QString(), QStringLiteral("Name of the new list?"), QString(), false, false);
    dialog.open();
    EXPECT_FALSE(dialog.OKButton()->isEnabled());
    QTest::keyClick(dialog.ef(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    // One blank enables OK, and the answer keeps it: the result is " Ann", not trimmed.
    QTest::keyClick(dialog.ef(), Qt::Key_Space);
    EXPECT_TRUE(dialog.OKButton()->isEnabled());
    QTest::keyClicks(dialog.ef(), QStringLiteral("Ann"));
    QTest::keyClick(dialog.ef(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QStringLiteral(" Ann"));
}

TEST(Asker, CancelAnswersEmptyEvenWithADefault)
{
    Asker dialog;
    dialog.Prepare(QStringLiteral("default"), QStringLiteral("Name?"), QString(), false, false);
    dialog.open();
    EXPECT_TRUE(dialog.OKButton()->isEnabled());
    QTest::keyClick(dialog.ef(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    // A cancelled prompt answers with an empty string, not with the default that stood in the
    // field.
    EXPECT_EQ(dialog.result(), QString());
}

TEST(Asker, SizesForThePromptAndAllowsEmpty)
{
    Asker oneLine;
    // The dialog with the short prompt is the measure for the other: more lines make the dialog
    // taller and leave its width alone.
    oneLine.Prepare(QString(), QStringLiteral("x"), QStringLiteral("Title"), false, true);
    Asker dialog;
    dialog.Prepare(QString(), QString(100, QLatin1Char('x')), QStringLiteral("Title"), false, true);
    // Three lines for the prompt; the field and the buttons move down.
    EXPECT_GE(dialog.ST()->height(), 3 * dialog.ST()->fontMetrics().lineSpacing());
    EXPECT_GT(dialog.height(), oneLine.height());
    EXPECT_EQ(dialog.width(), oneLine.width());
    EXPECT_TRUE(dialog.OKButton()->isEnabled());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Title"));
}

TEST(Asker, NumberTestRefusesLettersWithABeep)
{
    ScriptedPrompter::Scope prompter;
    Asker dialog;
    dialog.ef()->SetFilter(PromptRules::NumberKeys(Utilities::GetDecimalSym()));
    dialog.Prepare(QString(), QStringLiteral("Amount?"), QString(), true, false);
    dialog.open();
    // The numeric test takes the digits and the decimal symbol only: the
    // minus sign, though in the field's filter, is refused too.
    QTest::keyClicks(dialog.ef(), QStringLiteral("1a-2") + Utilities::GetDecimalSym() + QStringLiteral("5x"));
    EXPECT_EQ(dialog.ef()->Text(), QStringLiteral("12") + Utilities::GetDecimalSym() + QStringLiteral("5"));
    // Of the seven keys, "a", "-" and "x" are refused with a beep each, which leaves 12, the
    // decimal symbol and 5.
    EXPECT_EQ(prompter->Beeps(), 3);
    // Editing keys bring no character, so the number test has to let them through without a beep.
    QTest::keyClick(dialog.ef(), Qt::Key_Left);
    QTest::keyClick(dialog.ef(), Qt::Key_Backspace);
    EXPECT_EQ(prompter->Beeps(), 3);
    dialog.reject();
}

TEST(Asker, NoteFormAnswersTheNote)
{
    QWidget parent;
    parent.show();
    Asker* dialog = new Asker();
    dialog->PrepareNote(QStringLiteral("Note"), QStringLiteral("line one"), &parent);
    dialog->open();
    EXPECT_TRUE(dialog->isNote());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    dialog->OKButton()->click();
    EXPECT_EQ(dialog->result(), QStringLiteral("line one"));
}

TEST(AskerSheet, NumericFilterRulesAndOneLineHeight)
{
    ScriptedPrompter::Scope prompter;
    QWidget parent;
    parent.show();
    auto* sheet = new AskerSheet();
    const QString dec = Utilities::GetDecimalSym();
    sheet->SetFilter(QStringLiteral("0123456789-") + dec);
    sheet->Prepare(QString(), QStringLiteral("Rate?"), false, &parent, false, true);
    sheet->open();
    // This sheet is never opened. It is prepared in the form with many lines just to compare
    // heights, since Prepare already sets the size.
    AskerSheet multiLine;
    multiLine.Prepare(QString(), QStringLiteral("Rate?"), true, nullptr, false, true);
    EXPECT_LT(sheet->height(), multiLine.height());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    QTest::keyClicks(sheet->ef(), dec);
    EXPECT_FALSE(sheet->OKButton()->isEnabled());
    QTest::keyClick(sheet->ef(), Qt::Key_Return);
    EXPECT_TRUE(sheet->isVisible());
    // The field already holds one decimal symbol. The second is merged with it and "a" is refused,
    // so the symbol and 5 remain, and that is enough to enable OK.
    QTest::keyClicks(sheet->ef(), dec + QStringLiteral("5a"));
    EXPECT_EQ(sheet->ef()->Text(), dec + QStringLiteral("5"));
    EXPECT_TRUE(sheet->OKButton()->isEnabled());
    QTest::keyClick(sheet->ef(), Qt::Key_Enter);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), dec + QStringLiteral("5"));
    // The sheet is deleted while its parent still exists. Qt takes a destroyed child off its
    // parent's list, so the parent does not delete it a second time.
    delete sheet;
}

TEST(AskerSheet, SettingsReachTheChosenFieldAndMultiLineKeys)
{
    ScriptedPrompter::Scope prompter;
    AskerSheet sheet;
    // The settings are made before Prepare has chosen which field to use, and they must still
    // reach that field. They apply to the given text as well: "a:b" arrives as "ab".
    sheet.SetDontAllow(QStringLiteral(":"));
    sheet.SetLimit(5);
    sheet.Prepare(QStringLiteral("a:b"), QStringLiteral("Text?"), true, nullptr, false, true);
    sheet.open();
    EXPECT_EQ(sheet.ef(), sheet.efScroll());
    EXPECT_EQ(sheet.ef()->Text(), QStringLiteral("ab"));
    // The cursor is put at the end so that the line break is added after "ab" wherever Prepare
    // left it.
    sheet.ef()->moveCursor(QTextCursor::End);
    QTest::keyClick(sheet.ef(), Qt::Key_Return);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.ef()->Text(), QStringLiteral("ab\n"));
    QTest::keyClicks(sheet.ef(), QStringLiteral("cdef"));
    // The line break counts towards the limit of 5: "ab" and the break make three characters, so
    // "cd" still fits and "ef" is dropped.
    EXPECT_EQ(sheet.ef()->Text(), QStringLiteral("ab\ncd"));
    QTest::keyClick(sheet.ef(), Qt::Key_Enter);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(sheet.result(), QStringLiteral("ab\ncd"));
}

TEST(MultiAsker, ReturnBreaksTheLineEnterAnswers)
{
    ScriptedPrompter::Scope prompter;
    MultiAsker dialog;
    dialog.SetDontAllow(QStringLiteral("|"));
    dialog.Prepare(QString(), QStringLiteral("Description"), false);
    dialog.open();
    QTest::keyClicks(dialog.ef(), QStringLiteral("  "));
    EXPECT_FALSE(dialog.OKButton()->isEnabled());
    QTest::keyClicks(dialog.ef(), QStringLiteral("a|b"));
    QTest::keyClick(dialog.ef(), Qt::Key_Return);
    QTest::keyClicks(dialog.ef(), QStringLiteral("c "));
    EXPECT_EQ(prompter->Beeps(), 1);
    QTest::keyClick(dialog.ef(), Qt::Key_Enter);
    EXPECT_FALSE(dialog.isVisible());
    // OK looks at the trimmed text, but the answer is given untrimmed: the two leading blanks and
    // the last one are kept, and only the refused "|" is gone.
    EXPECT_EQ(dialog.result(), QStringLiteral("  ab\nc "));
}

// What typing leaves in the many-line prompt and whether OK may be pressed,
// under the refused characters, the allowed ones and the length limit.
TEST(MultiAsker, TypingFollowsTheRulesAndOkFollowsTheText)
{
    const QString dec = Utilities::GetDecimalSym();
    const QString digits = QStringLiteral("0123456789") + dec;
    const QString signedDigits = QStringLiteral("0123456789-") + dec;
    struct Case {
        const char* name;
        QString dontAllow;
        QString filter;
        int limit;
        bool allowEmpty;
        QString typed;
        QString text;
        bool ok;
        // Refused characters and characters past the limit beep once each: with limit 5, seven
        // keys leave "abcde" and two beeps. A doubled decimal symbol is merged silently. A decimal
        // symbol alone blocks OK under the plain digits but not once the filter also has a minus
        // sign. A limit of 0 means no limit, as the 300 characters show.
        int beeps;
    } cases[] = {
        {"plain text", {}, {}, 0, false, QStringLiteral("Fee note"), QStringLiteral("Fee note"), true, 0},
        {"blanks only", {}, {}, 0, false, QStringLiteral("   "), QStringLiteral("   "), false, 0},
        {"empty allowed", {}, {}, 0, true, {}, {}, true, 0},
        {"refused character", QStringLiteral("|"), {}, 0, false, QStringLiteral("a|b"), QStringLiteral("ab"), true, 1},
        {"outside the filter", {}, QStringLiteral("abc"), 0, false, QStringLiteral("abxc"), QStringLiteral("abc"), true,
         1},
        {"doubled decimal symbol", {}, digits, 0, false, QStringLiteral("1") + dec + dec + QStringLiteral("5"),
         QStringLiteral("1") + dec + QStringLiteral("5"), true, 0},
        {"decimal symbol alone", {}, digits, 0, false, dec, dec, false, 0},
        {"signed: decimal symbol alone", {}, signedDigits, 0, false, dec, dec, true, 0},
        {"signed: minus alone", {}, signedDigits, 0, false, QStringLiteral("-"), QStringLiteral("-"), true, 0},
        {"limit 5", {}, {}, 5, false, QStringLiteral("abcdefg"), QStringLiteral("abcde"), true, 2},
        {"no limit", {}, {}, 0, false, QString(300, QLatin1Char('x')), QString(300, QLatin1Char('x')), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scope for each case starts the count of beeps at zero.
        ScriptedPrompter::Scope prompter;
        MultiAsker dialog;
        dialog.SetDontAllow(c.dontAllow);
        if (!c.filter.isEmpty())
            dialog.SetFilter(c.filter);
        dialog.SetLimit(c.limit);
        dialog.Prepare(QString(), QStringLiteral("Description"), c.allowEmpty);
        dialog.open();
        QTest::keyClicks(dialog.ef(), c.typed);
        EXPECT_EQ(dialog.ef()->Text(), c.text);
        EXPECT_EQ(dialog.OKButton()->isEnabled(), c.ok);
        EXPECT_EQ(prompter->Beeps(), c.beeps);
        // Cancel answers empty in every case, also where OK was enabled and text had been typed.
        dialog.CancelButton()->click();
        EXPECT_EQ(dialog.result(), QString());
    }
}

namespace {

// Runs steps on the modal dialog once it is up, with a failsafe that ends
// any modal dialog so a test can never hang.
void WhenModal(std::function<void(QWidget*)> steps)
{
    // Call this before the question is asked, as the question blocks. The steps are copied into
    // the timer because WhenModal has returned by the time they run.
    QTimer::singleShot(0, [steps] {
        if (QWidget* modal = QApplication::activeModalWidget())
            steps(modal);
    });
    QTimer::singleShot(5000, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
}

} // namespace

TEST(QtPrompter, AskThroughTheModalPromptRespectsTheRules)
{
    auto previous = Globals::SetPrompter(std::make_unique<QtPrompter>());
    WhenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<Asker*>(modal);
        ASSERT_NE(dialog, nullptr);
        // Selecting the default makes the first typed character replace it; otherwise "old" would
        // use up part of the limit.
        dialog->ef()->SelectAll();
        QTest::keyClicks(dialog->ef(), QStringLiteral("a:b/c\\defghij"));
        QTest::keyClick(dialog->ef(), Qt::Key_Return);
    });
    const QString answer = Globals::Ask(QStringLiteral("Name?"), QStringLiteral("old"), true, QStringLiteral(":/\\"), 5);
    // The colon and both slashes are refused, which leaves "abcdefghij", and the limit of 5 cuts
    // that to "abcde".
    EXPECT_EQ(answer, QStringLiteral("abcde"));

    WhenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(Globals::Ask(QStringLiteral("Name?"), QStringLiteral("old"), true), QString());
    Globals::SetPrompter(std::move(previous));
}

TEST(Asker, NoteFormKeepsOkDisabledWhileEmptyAndReturnAnswers)
{
    ScriptedPrompter::Scope prompter;
    Asker dialog;
    dialog.PrepareNote(QStringLiteral("Note for the entry"), QString(), nullptr);
    // Without a parent the note blocks the whole application; with one, as in the earlier note
    // test, it is modal to that window.
    EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
    dialog.open();
    EXPECT_FALSE(dialog.ef()->isVisible());
    // The note field sits under the prompt, where the field would be.
    EXPECT_GT(dialog.NoteFld()->y(), dialog.ST()->geometry().bottom());
    EXPECT_EQ(dialog.NoteFld()->x(), dialog.ST()->x());
    EXPECT_FALSE(dialog.OKButton()->isEnabled());
    // OK is disabled while the note is empty, so Return must not get round it and close the
    // dialog.
    QTest::keyClick(dialog.NoteFld(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClicks(dialog.NoteFld(), QStringLiteral("Called the client"));
    EXPECT_TRUE(dialog.OKButton()->isEnabled());
    QTest::keyClick(dialog.NoteFld(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QStringLiteral("Called the client"));
}

TEST(AskerSheet, SheetOnAWindowModalAlone)
{
    struct Case {
        bool withParent;
        Qt::WindowModality expected;
    } cases[] = {{true, Qt::WindowModal}, {false, Qt::ApplicationModal}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.withParent);
        QWidget parent;
        // A sheet prepared with a parent becomes its child and is destroyed with it at the end of
        // the pass. That is why the sheet without a parent alone is deleted by hand below.
        auto* sheet = new AskerSheet();
        sheet->Prepare(QStringLiteral("x"), QStringLiteral("Name?"), false, c.withParent ? &parent : nullptr, false,
                       false);
        EXPECT_EQ(sheet->windowModality(), c.expected);
        EXPECT_EQ(sheet->parentWidget(), c.withParent ? &parent : nullptr);
        // One line: the bar sits under the one-line field.
        EXPECT_TRUE(sheet->NoScrollEF()->isVisibleTo(sheet));
        EXPECT_GT(sheet->btns()->y(), sheet->NoScrollEF()->geometry().bottom());
        // QRect::bottom() is the last row inside the rectangle, so one is added to get the bar's
        // lower edge. The other three are the margin left under it.
        EXPECT_EQ(sheet->btns()->geometry().bottom() + 1 + 3, sheet->height());
        if (!c.withParent)
            delete sheet;
    }
}

TEST(AskerSheet, NoteFormAnswersTheNoteField)
{
    ScriptedPrompter::Scope prompter;
    AskerSheet sheet;
    sheet.PrepareNote(QStringLiteral("Note"), QStringLiteral("first"), nullptr);
    sheet.open();
    // In the note form ef() returns the note field, and both of the other fields are hidden, so
    // code that works through ef() needs no case of its own.
    EXPECT_EQ(sheet.ef(), sheet.NoteFld());
    EXPECT_FALSE(sheet.efScroll()->isVisible());
    EXPECT_FALSE(sheet.NoScrollEF()->isVisible());
    EXPECT_GT(sheet.NoteFld()->y(), sheet.ST()->geometry().bottom());
    EXPECT_TRUE(sheet.OKButton()->isEnabled());
    sheet.NoteFld()->SelectAll();
    QTest::keyClick(sheet.NoteFld(), Qt::Key_Backspace);
    // Emptying the note disables OK, and Enter is then ignored until there is text again.
    EXPECT_FALSE(sheet.OKButton()->isEnabled());
    QTest::keyClick(sheet.NoteFld(), Qt::Key_Enter);
    EXPECT_TRUE(sheet.isVisible());
    QTest::keyClicks(sheet.NoteFld(), QStringLiteral("second"));
    QTest::keyClick(sheet.NoteFld(), Qt::Key_Return);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(sheet.result(), QStringLiteral("second"));
}

TEST(AskerSheet, SecondFormReturnAnswersEvenWhenMultiLine)
{
    ScriptedPrompter::Scope prompter;
    AskerSheet sheet;
    sheet.Prepare(QStringLiteral("ab"), QStringLiteral("Text?"), true, nullptr, false, false);
    sheet.open();
    EXPECT_EQ(sheet.ef(), sheet.efScroll());
    // The text still sits in the scrolling field, but the last argument of Prepare switches line
    // breaks off. Return therefore answers, where in the other form it would begin a new line.
    EXPECT_FALSE(sheet.AllowMultiLine());
    QTest::keyClick(sheet.ef(), Qt::Key_Return);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(sheet.result(), QStringLiteral("ab"));
}

// A number is asked in the program's number field, on a window or not: a
// minus sign is taken, and a stray key is told and kept. The prompt reads
// the whole answer at Return: one that is no number is refused with its
// message and the prompt stays on the text, selected for mending.
TEST(QtPrompter, AskNumAsksInTheNumberFieldAndKeepsWhatIsTyped)
{
    ScriptedPrompter::Scope told; // the refusal's alert
    const QString dec = Utilities::GetDecimalSym();
    PromptRequest request;
    request.prompt = QStringLiteral("Amount?");
    request.filter = QStringLiteral("0123456789-") + dec;
    request.numTest = true;
    for (const QString& typed : {QStringLiteral("-12") + dec + QStringLiteral("5"),
                                 QStringLiteral("-1x2") + dec + QStringLiteral("5")}) {
        SCOPED_TRACE(typed.toStdString());
        const bool bad = typed.contains(QLatin1Char('x'));
        // The same scope serves both passes, so the messages already there are counted and only
        // the new ones are compared below.
        const qsizetype before = told->Messages().size();
        bool stayed = false;
        WhenModal([&](QWidget* modal) {
            auto* sheet = qobject_cast<AskerSheet*>(modal);
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(sheet->ef(), sheet->NumberFld());
            QTest::keyClicks(sheet->ef(), typed);
            // The hint appears while the text is being typed, before Return: "-1x2" raises it at
            // once, though the "x" stays in the field.
            EXPECT_EQ(NumberFieldHint::Shown(sheet->ef()).isEmpty(), !bad);
            QTest::keyClick(sheet->ef(), Qt::Key_Return);
            // Whether the sheet stayed open is noted right after Return, while Ask is still
            // running. A good number ends the steps here; a bad one goes on to the checks and is
            // then left with Escape, which makes the answer empty.
            stayed = sheet->isVisible();
            if (!stayed)
                return;
            EXPECT_EQ(sheet->ef()->Text(), typed);
            EXPECT_EQ(sheet->ef()->textCursor().selectedText(), typed);
            EXPECT_EQ(NumberFieldHint::Shown(sheet->ef()), TypedNumber::Refusal(typed, true));
            QTest::keyClick(sheet->ef(), Qt::Key_Escape);
        });
        EXPECT_EQ(QtPrompter().Ask(request), bad ? QString() : typed);
        EXPECT_EQ(stayed, bad);
        EXPECT_EQ(told->Messages().mid(before),
                  bad ? QStringList{TypedNumber::Refusal(typed, true)} : QStringList());
    }
}

TEST(QtPrompter, AnAlertTakesTheKeyboardFocusSoReturnClosesIt)
{
    auto previous = Globals::SetPrompter(std::make_unique<QtPrompter>());
    // A window whose field has the focus, as a date field has when its
    // text is refused.
    QWidget window;
    auto* field = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    // activateWindow merely asks the window system, which may not comply during a test. The window
    // is therefore made active directly, because the field can have the application's focus only
    // in an active window.
    QApplication::setActiveWindow(&window);
    field->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), field);

    const struct {
        const char* what;
        std::function<void()> alert;
    } cases[] = {
        {"plain alert", [] { Globals::MyAlert(QStringLiteral("\u201C31/31\u201D is not a date."), false); }},
        {"alert with help",
         [] { Globals::MyAlert(QStringLiteral("Pick a date."), QStringLiteral("Dates"), QString(), false); }},
        {"alert with a no-warn box",
         [] { Globals::myAlert(QStringLiteral("Pick a date."), false, QStringLiteral("Don't warn again"), -1); }},
    };
    // The failsafe: an alert left open is ended, so the test never hangs.
    QTimer failsafe;
    // The timer repeats and runs only while an alert is up. It looks through all top-level
    // windows, so it also ends a dialog that did not become the active modal one.
    failsafe.setInterval(500);
    QObject::connect(&failsafe, &QTimer::timeout, [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(top);
            // An alert offers no Cancel: it is ended as such.
            if (dialog && dialog->isVisible())
                dialog->done(QDialog::Rejected);
        }
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool focused = false;
        bool closedByReturn = false;
        // As soon as the alert is up: a Return typed at once closes it.
        QTimer::singleShot(0, [&] {
            // The pointer turns null if the alert is destroyed while the key is handled, so the
            // check after the key does not touch a dead widget.
            QPointer<QWidget> shown = QApplication::activeModalWidget();
            QWidget* focus = QApplication::focusWidget();
            // The focus has to be on a widget inside the alert. If the field in the window behind
            // kept it, the step ends here and the failsafe closes the alert.
            focused = shown && focus && shown->isAncestorOf(focus);
            if (!focused)
                return;
            // Return goes to the widget that has the focus, not to the dialog, just as a real key
            // press would.
            QTest::keyClick(focus, Qt::Key_Return);
            closedByReturn = shown && !shown->isVisible();
        });
        failsafe.start();
        c.alert();
        failsafe.stop();
        EXPECT_TRUE(focused);
        EXPECT_TRUE(closedByReturn);
    }
    Globals::SetPrompter(std::move(previous));
}
