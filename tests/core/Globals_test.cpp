/*
 * Drives the prompt functions of Globals against a scripted prompter, so no dialog waits for a
 * user. A test queues its answers first, calls the function, then reads the logged request to see
 * which form, parent and limits were asked for. Alerts can write into the Prefs arrays, whose
 * index bounds the last test pins.
 */
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/RuntimeException.h"
#include "support/ScriptedPrompter.h"

#include <QWidget>
#include <gtest/gtest.h>

// gtest builds a new fixture for each test, so the log and the beep count cover that test's own
// calls. The preferences are static and need the explicit reset.
class GlobalsPrompts : public ::testing::Test {
protected:
    void SetUp() override { Prefs::ResetArrays(); }
    ScriptedPrompter::Scope prompter;
};

TEST_F(GlobalsPrompts, AskWithoutAnyWindowIsModal)
{
    prompter->AnswerText(QStringLiteral("typed"));
    EXPECT_EQ(Globals::Ask(QStringLiteral("Name?"), QStringLiteral("default")), QStringLiteral("typed"));
    ASSERT_EQ(prompter->Log().size(), 1u);
    const PromptRequest& r = prompter->Log()[0].request;
    EXPECT_EQ(r.form, PromptRequest::Form::Modal);
    EXPECT_EQ(r.defaultText, QStringLiteral("default"));
    EXPECT_EQ(r.parent, nullptr);
}

TEST_F(GlobalsPrompts, AskAttachesToParentOrTopWinUnlessNoSheet)
{
    QWidget parent;
    QWidget report;
    report.show();
    Globals::TopWin() = &report;

    // A parent passed in wins over TopWin, the second call falls back to TopWin, and true as third
    // argument forces a modal prompt though a window is open.
    Globals::Ask(QStringLiteral("a"), {}, false, QStringLiteral(":/\\"), 249, &parent);
    Globals::Ask(QStringLiteral("b"));
    Globals::Ask(QStringLiteral("c"), {}, true);

    const auto& log = prompter->Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].request.form, PromptRequest::Form::Sheet);
    EXPECT_EQ(log[0].request.parent, &parent);
    EXPECT_EQ(log[0].request.dontAllow, QStringLiteral(":/\\"));
    EXPECT_EQ(log[0].request.limit, 249);
    EXPECT_EQ(log[1].request.parent, &report);
    EXPECT_EQ(log[2].request.form, PromptRequest::Form::Modal);
    Globals::TopWin() = nullptr;
}

TEST_F(GlobalsPrompts, ClosedTopWinFallsBackToModal)
{
    {
        auto* report = new QWidget;
        report->show();
        Globals::TopWin() = report;
        // TopWin is not cleared by hand: it is a guarded pointer that turns null when its widget
        // is destroyed, so Ask cannot attach to a dead window.
        delete report;
    }
    EXPECT_TRUE(Globals::TopWin().isNull());
    Globals::Ask(QStringLiteral("x"));
    EXPECT_EQ(prompter->Log().back().request.form, PromptRequest::Form::Modal);
}

TEST_F(GlobalsPrompts, AskNumAcceptsDigitsMinusAndDecimalSymbol)
{
    Globals::AskNum(QStringLiteral("Amount?"));
    const PromptRequest& r = prompter->Log().back().request;
    EXPECT_TRUE(r.numTest);
    EXPECT_FALSE(r.allowEmpty);
    EXPECT_TRUE(r.filter.startsWith(QStringLiteral("0123456789-")));
}

TEST_F(GlobalsPrompts, ConfirmationsAnswerTrueOnlyForYes)
{
    prompter->AnswerBool(true);
    prompter->AnswerBool(false);
    EXPECT_TRUE(Globals::MyConfirm(QStringLiteral("Sure?"), true, {}, false));
    EXPECT_FALSE(Globals::MyConfirm(QStringLiteral("Sure?"), false, {}, false));
    // The two calls above pass true and then false as second argument, and one beep results.
    EXPECT_EQ(prompter->Beeps(), 1);
    // Unscripted answers are the cancel answer.
    EXPECT_FALSE(Globals::RealConfirm(QStringLiteral("Delete?")));
    EXPECT_FALSE(Globals::MyConfirm(QStringLiteral("m"), QStringLiteral("e")));
}

TEST_F(GlobalsPrompts, NoWarnAgainStoresTheBoxOnlyForAnIndex)
{
    prompter->AnswerBool(true);
    Globals::myAlert(QStringLiteral("m"), false, QStringLiteral("Don't warn"), 5);
    EXPECT_TRUE(Prefs::BoolPrefs(5));

    prompter->AnswerBool(false);
    Globals::myAlert(QStringLiteral("m"), false, QStringLiteral("Don't warn"), 5);
    EXPECT_FALSE(Prefs::BoolPrefs(5));

    // Slot 5 is false at this point, so a true answer stored there in spite of index -1 would
    // show.
    prompter->AnswerBool(true);
    Globals::myAlert(QStringLiteral("m"), false, QStringLiteral("Place:Label"), -1);
    EXPECT_FALSE(Prefs::BoolPrefs(5));
}

TEST_F(GlobalsPrompts, StatusDoublesAmpersandsAndCloses)
{
    Globals::ShowStatus(QStringLiteral("Smith & Jones"));
    Globals::ShowStatus(QStringLiteral("Second"));
    EXPECT_TRUE(prompter->StatusOpen());
    // A lone ampersand marks a shortcut key in Qt label text; doubled, it is shown as a character.
    EXPECT_EQ(prompter->Log()[0].message, QStringLiteral("Smith && Jones"));
    // One close is enough after two shows; the calls are not counted.
    Globals::CloseStatus();
    EXPECT_FALSE(prompter->StatusOpen());
}

TEST(PrefsArrays, BoundsAreTheArraysOwn)
{
    Prefs::ResetArrays();
    Prefs::StringPrefs(125) = QStringLiteral("last");
    EXPECT_EQ(Prefs::StringPrefs(125), QStringLiteral("last"));
    EXPECT_THROW(Prefs::StringPrefs(126), OutOfBoundsException);
    EXPECT_THROW(Prefs::ShowFldPrefs(51), OutOfBoundsException);
    EXPECT_THROW(Prefs::ShortPrefs(-1), OutOfBoundsException);
    // Limits differ by array: 200 is valid for ShortPrefs while StringPrefs ends at 125.
    EXPECT_NO_THROW(Prefs::ShortPrefs(200));
}
