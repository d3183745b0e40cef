/*
 * Covers the text rules for one date and the dialog and sheet that ask for it. The rules are
 * called directly with text, keys and a given today; the windows are driven by clicks and keys,
 * with a scripted prompter collecting messages and beeps where a test needs them. OK reads the
 * text and either tells the user and stays open, or hands the date back and starts a timer that
 * closes the window later. The result can therefore be read while the window is still visible.
 * What is shown has a short year, so the century of a given date has to be kept apart from its
 * text.
 */
#include "DateTestLocale.h"
#include "UiTestSupport.h"
#include "core/UtilitiesDates.h"
#include "support/ScriptedPrompter.h"
#include "ui/CalendarBtn.h"
#include "ui/DateEntryCC.h"
#include "ui/DateEntryRules.h"
#include "ui/NumberFieldHint.h"
#include "ui/NoCREditField.h"
#include "ui/OKCancelCC.h"
#include "ui/dateDlgSheet.h"
#include "ui/dateDlgWin.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

QString text(const QDate& date)
{
    return DateEntryRules::ShownText(date);
}

// A date dialog shown with a first text, without waiting for its answer.
std::unique_ptr<dateDlgWin> openDialog(const QString& first)
{
    // The caller owns the dialog, so references to its panel are good only as long as the returned
    // pointer is kept.
    auto dialog = std::make_unique<dateDlgWin>();
    dialog->Prepare(first);
    dialog->open();
    return dialog;
}

void type(DateEntryCC& panel, const QString& typed)
{
    // The old text is cleared by the program and the new one typed key by key, so that the key
    // rules, with their beeps and tips, are applied to it.
    panel.ef()->SetText(QString());
    QTest::keyClicks(panel.ef(), typed);
}

} // namespace

TEST(DateEntryRules, ShowsTheShortFormAndReadsTheFullYearBack)
{
    UsDateLocale locale;
    EXPECT_EQ(text(d(1995, 1, 5)), QStringLiteral("1/5/95"));
    EXPECT_EQ(text(d(1995, 1, 5)), Utilities::ShortDateText(d(1995, 1, 5)));
    // The short form 1/5/95 drops the century. The full form keeps it, which lets dates as far
    // apart as 1900 and 2099 be read back exactly.
    EXPECT_EQ(DateEntryRules::FullYearText(d(1995, 1, 5)), QStringLiteral("1/5/1995"));
    for (const QDate& date : {d(1995, 1, 5), d(2024, 2, 29), d(1900, 12, 31), d(2099, 7, 4)})
        EXPECT_EQ(DateEntryRules::Read(DateEntryRules::FullYearText(date)), date);
    EXPECT_EQ(DateEntryRules::Read(QStringLiteral("2/30/2024")), std::nullopt);
    // 29 February 2024 exists; the extra slash at the end is enough to refuse the text.
    EXPECT_EQ(DateEntryRules::Read(QStringLiteral("2/29/2024/")), std::nullopt);
    EXPECT_EQ(DateEntryRules::ParseAnyDate(QStringLiteral("2024-02-29")), d(2024, 2, 29));
    // Failure looks different here: ParseAnyDate answers with an invalid QDate, Read with nullopt.
    EXPECT_FALSE(DateEntryRules::ParseAnyDate(QStringLiteral("soon")).isValid());
    EXPECT_FALSE(DateEntryRules::OkEnabled(QString()));
    // Any text turns OK on, even one that is no date; whether it can be read is decided when OK is
    // used.
    EXPECT_TRUE(DateEntryRules::OkEnabled(QStringLiteral("x")));
}

TEST(DateEntryRules, EveryLocalesShownDateReadsBack)
{
    // Some locales write the month as a word ("5 Jan 1995" in the plain C
    // locale, German with dots): a shown date must always read back, and
    // stepping it must work.
    const QLocale previous;
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany),
                                  QLocale(QLocale::English, QLocale::UnitedKingdom)}) {
        QLocale::setDefault(locale);
        // Repeated for each locale, so that none is tested with the symbols of the one before.
        Utilities::ForgetLocaleSymbols();
        for (const QDate& date : {d(1995, 1, 5), d(2024, 2, 29), d(2099, 12, 31)}) {
            const QString full = DateEntryRules::FullYearText(date);
            EXPECT_EQ(DateEntryRules::Read(full), date) << locale.name().toStdString();
            // The today passed in, 1 January 2000, is none of the tested dates, so a step counted
            // from it by mistake would show.
            EXPECT_EQ(DateEntryRules::Stepped(full, 1, d(2000, 1, 1)), text(date.addDays(1)))
                << locale.name().toStdString();
        }
    }
    // Reached because the loop holds only EXPECTs; a failed ASSERT would leave the last locale set
    // for the tests that follow.
    QLocale::setDefault(previous);
    Utilities::ForgetLocaleSymbols();
}

TEST(DateEntryRules, SteppingRollsMonthsAndYears)
{
    UsDateLocale locale;
    const QDate today = d(2025, 6, 15);
    // An empty text steps from today, so 15 June gives the 16th or the 14th. Steps are calendar
    // days: 28 February plus one is the 29th in 2024 and 1 March in 2023, and the days on which
    // clocks change in the United States, 9 March and 2 November 2025, count like others. Text
    // that is no date is refused, not corrected.
    struct Case {
        const char* text;
        int days;
        const char* expected; // empty: refused
    } cases[] = {
        {"", 1, "6/16/25"},         {"", -1, "6/14/25"},         {"1/31/2025", 1, "2/1/25"},
        {"1/1/2025", -1, "12/31/24"}, {"2/28/2024", 1, "2/29/24"}, {"3/1/2024", -1, "2/29/24"},
        {"2/28/2023", 1, "3/1/23"}, {"3/9/2025", 1, "3/10/25"},  {"11/2/2025", -1, "11/1/25"},
        {"abc", 1, ""},               {"2/29/2023", 1, ""},          {"1//2025", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto stepped = DateEntryRules::Stepped(QString::fromLatin1(c.text), c.days, today);
        // A refusal is nullopt, which is not the same as an empty string, so such rows need a
        // comparison of their own.
        if (*c.expected == '\0')
            EXPECT_EQ(stepped, std::nullopt);
        else
            EXPECT_EQ(stepped, QString::fromLatin1(c.expected));
    }
    // A date without a year is one of the current year.
    const int year = QDate::currentDate().year();
    // The missing year comes from the system clock, not from the today passed in, which is fixed
    // in 2025. Adding a day to 31 December gives 1 January of the year after.
    EXPECT_EQ(DateEntryRules::Stepped(QStringLiteral("12/31"), 1, today), text(QDate(year + 1, 1, 1)));
}

TEST(DateEntryRules, KeysOfTheDateField)
{
    using DateEntryRules::KeyAction;
    const QString slash = QStringLiteral("/");
    // One key can mean different things by its modifiers: plus alone goes on to the field, with
    // Ctrl it steps forward, and Ctrl with the equals key does the same. T needs both Ctrl and Alt
    // to enter today and accept. Shift alone has no text and must not be refused.
    struct Case {
        int key;
        const char* text;
        bool ctrl;
        bool alt;
        KeyAction action;
    } cases[] = {
        {Qt::Key_5, "5", false, false, KeyAction::PassOn},
        {Qt::Key_Slash, "/", false, false, KeyAction::PassOn},
        {Qt::Key_Period, ".", false, false, KeyAction::PassOn},  // another separator, read at OK
        {Qt::Key_A, "a", false, false, KeyAction::Refuse},
        {Qt::Key_T, "t", false, false, KeyAction::PassOn},
        {Qt::Key_Plus, "+", false, false, KeyAction::PassOn},
        {Qt::Key_Delete, "\x7f", false, false, KeyAction::Refuse},
        {Qt::Key_Return, "\r", false, false, KeyAction::PassOn},
        {Qt::Key_Escape, "\x1b", false, false, KeyAction::PassOn},
        {Qt::Key_Equal, "=", true, false, KeyAction::StepForward},
        {Qt::Key_Plus, "+", true, false, KeyAction::StepForward},
        {Qt::Key_Minus, "-", true, false, KeyAction::StepBack},
        {Qt::Key_V, "v", true, false, KeyAction::PassOn},
        {Qt::Key_Q, "q", true, false, KeyAction::Swallow},
        {Qt::Key_T, "t", true, true, KeyAction::TodayAndOK},
        {Qt::Key_Shift, "", false, false, KeyAction::PassOn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateEntryRules::ForKey(c.key, QString::fromLatin1(c.text), c.ctrl, c.alt, slash), c.action);
    }
}

TEST(DateEntryCC, InvalidDateKeepsTheDialogOpenAndTells)
{
    UsDateLocale locale;
    ScriptedPrompter::Scope prompter;
    auto dialog = openDialog(QString());
    DateEntryCC& panel = *dialog->dateEntry();
    EXPECT_EQ(panel.ST()->text(), QStringLiteral("Please enter a date"));
    // The dialog was opened with an empty text, so there is nothing to accept yet.
    EXPECT_FALSE(panel.btns()->OKBtn()->isEnabled());

    // The calendar's date first, then a text that is no date: OK tells and
    // keeps the window, and nothing is handed back.
    panel.SetCalendarPicker([](const QDate&) { return QDate(2024, 2, 10); });
    panel.calBB()->click();
    EXPECT_EQ(panel.ef()->Text(), QStringLiteral("2/10/24"));
    // Set up before the first OK, so that a close signal sent for the bad date would be counted.
    QSignalSpy closed(&panel, &DateEntryCC::CloseMe);
    type(panel, QStringLiteral("2/30/2024"));
    EXPECT_TRUE(panel.btns()->OKBtn()->isEnabled());
    // Return takes the same way as the OK button, which is used for the valid date further down.
    QTest::keyClick(panel.ef(), Qt::Key_Return);
    // The message quotes what was typed and shows a date in the user's form.
    EXPECT_EQ(prompter->Messages(),
              QStringList{QStringLiteral("\u201C" "2/30/2024\u201D is not a date. Please type a date such as 1/31/24.")});
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->CloseTimer()->isActive());
    // The refused text stays, so it can be corrected instead of typed again.
    EXPECT_EQ(panel.ef()->Text(), QStringLiteral("2/30/2024"));

    // A valid date answers it, and the window closes from its timer.
    type(panel, QStringLiteral("2/29/24"));
    panel.btns()->OKBtn()->click();
    // ASSERT, because the next line takes the first recorded signal, which has to exist.
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.at(0).at(0).toDate(), d(2024, 2, 29));
    EXPECT_EQ(dialog->result(), d(2024, 2, 29));
    // OK has already set the result, but closing is left to the timer, so the window is still
    // visible here.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->CloseTimer()->isActive());
    EXPECT_TRUE(dialog->CloseTimer()->isSingleShot());
    EXPECT_EQ(dialog->CloseTimer()->interval(), dateDlgWin::kCloseDelay);
    // Runs the event loop until the timer has fired and the window is gone; without it the timer
    // could not fire.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->isVisible(); }));
}

TEST(DateEntryCC, AnOldDateShownWithTwoDigitsKeepsItsCenturyAndATypedOneIsOfToday)
{
    UsDateLocale locale;
    // Eighty years back, the two-digit year is misleading: in 2025 the date is in 1945, shows 45,
    // and would be read as 2045.
    const QDate old = QDate::currentDate().addYears(-80);
    auto dialog = openDialog(DateEntryRules::FullYearText(old));
    DateEntryCC& panel = *dialog->dateEntry();
    EXPECT_EQ(panel.ef()->Text(), Utilities::ShortDateText(old));
    // Stepping and OK go from the date given, not from its short text.
    panel.inc(1)->click();
    // One step forward and one back. Both centuries give the same short text, so only the result
    // after OK shows that the year was kept.
    panel.inc(0)->click();
    EXPECT_EQ(panel.ef()->Text(), Utilities::ShortDateText(old));
    panel.btns()->OKBtn()->click();
    EXPECT_EQ(dialog->result(), old);

    // The same text typed is read as typed dates are: this century.
    auto again = openDialog(DateEntryRules::FullYearText(old));
    DateEntryCC& typed = *again->dateEntry();
    type(typed, Utilities::ShortDateText(old));
    typed.btns()->OKBtn()->click();
    QDate expected;
    // Worked out by the date reader itself, because the text changes with the day of the run. The
    // century check after it makes sure that this expected date is not the old one.
    ASSERT_TRUE(Utilities::validDate(Utilities::ShortDateText(old), expected, 0));
    EXPECT_EQ(expected.year() / 100, QDate::currentDate().year() / 100);
    EXPECT_EQ(again->result(), expected);
}

TEST(DateEntryCC, CancelHandsBackNothingEvenAfterTheCalendar)
{
    UsDateLocale locale;
    auto dialog = openDialog(QStringLiteral("3/1/2025"));
    DateEntryCC& panel = *dialog->dateEntry();
    // The picker is given the date already in the dialog, 1 March, as the day to open on.
    panel.SetCalendarPicker([](const QDate& start) {
        EXPECT_EQ(start, QDate(2025, 3, 1));
        return QDate(2025, 3, 7);
    });
    panel.calBB()->click();
    EXPECT_EQ(panel.Result(), d(2025, 3, 7));
    // A calendar closed without a day leaves the text.
    panel.SetCalendarPicker([](const QDate&) { return QDate(); });
    // The null date leaves 7 March standing; it neither clears the text nor goes back to 1 March.
    panel.calBB()->click();
    EXPECT_EQ(panel.ef()->Text(), QStringLiteral("3/7/25"));

    panel.btns()->CancelBtn()->click();
    EXPECT_FALSE(dialog->result().isValid());
    // The picked 7 March was already the panel's result, so Cancel has to clear it as well as
    // answer with an invalid date.
    EXPECT_FALSE(panel.Result().isValid());
    // Cancel closes by the timer too, as OK does.
    EXPECT_TRUE(dialog->CloseTimer()->isActive());
}

TEST(DateEntryCC, TodayAndStepButtons)
{
    UsDateLocale locale;
    ScriptedPrompter::Scope prompter;
    auto dialog = openDialog(QStringLiteral("1/31/2025"));
    DateEntryCC& panel = *dialog->dateEntry();
    // The first text is selected as a whole, so typing replaces it.
    EXPECT_EQ(panel.ef()->textCursor().selectedText(), QStringLiteral("1/31/25"));

    // inc(1) goes a day forward and inc(0) a day back: 31 January becomes 1 February, and two
    // steps back from there give 30 January.
    panel.inc(1)->click();
    EXPECT_EQ(panel.ef()->Text(), QStringLiteral("2/1/25"));
    panel.inc(0)->click();
    panel.inc(0)->click();
    EXPECT_EQ(panel.ef()->Text(), QStringLiteral("1/30/25"));
    QTest::keyClick(panel.ef(), Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(panel.ef()->Text(), QStringLiteral("1/31/25"));
    QTest::keyClick(panel.ef(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(panel.ef()->Text(), QStringLiteral("1/30/25"));

    // A letter is kept, told by the sound and a tip; a text that is no date
    // does not step.
    type(panel, QStringLiteral("1/x/2025"));
    EXPECT_EQ(panel.ef()->Text(), QStringLiteral("1/x/2025"));
    // Only the x sounds; the digits and slashes around it pass in silence.
    EXPECT_EQ(prompter->Beeps(), 1);
    EXPECT_EQ(NumberFieldHint::Shown(panel.ef()), DateEntryRules::Takes());
    panel.inc(1)->click();
    EXPECT_EQ(panel.ef()->Text(), QStringLiteral("1/x/2025"));
    // The refused step adds the second beep and leaves the text as it was.
    EXPECT_EQ(prompter->Beeps(), 2);

    panel.ef()->SetText(QString());
    panel.inc(1)->click();
    // With no text the step starts from today, so one step forward shows tomorrow.
    EXPECT_EQ(panel.ef()->Text(), text(QDate::currentDate().addDays(1)));

    QTest::mouseClick(panel.TodayBtn(), Qt::LeftButton);
    EXPECT_EQ(panel.ef()->Text(), text(QDate::currentDate()));
    // A plain click only fills in the date and leaves accepting it to the user.
    EXPECT_FALSE(dialog->CloseTimer()->isActive());
    // Alt-click accepts today at once.
    QTest::mouseClick(panel.TodayBtn(), Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(dialog->result(), QDate::currentDate());
    EXPECT_TRUE(dialog->CloseTimer()->isActive());
}

TEST(DateEntryCC, SheetIsModalToItsWindowAndAnswersAlike)
{
    UsDateLocale locale;
    QWidget owner;
    owner.show();
    auto* sheet = new dateDlgSheet();
    // Makes owner the parent, which from then on deletes the sheet with itself. That is why the
    // sheet is a plain pointer that the test never deletes.
    sheet->Prepare(QStringLiteral("7/4/2025"), &owner);
    sheet->open();
    EXPECT_EQ(sheet->parentWidget(), &owner);
    // Blocks only the window it belongs to, not the whole application.
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    // Nothing was typed, so OK accepts the date the sheet was prepared with.
    sheet->dateEntry()->btns()->OKBtn()->click();
    EXPECT_EQ(sheet->result(), d(2025, 7, 4));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet->isVisible(); }));
}

TEST(DateEntryCC, PicturesAndLayout)
{
    UsDateLocale locale;
    auto dialog = openDialog(QStringLiteral("2/29/2024"));
    // The window is pictured with a date in it, the sheet below with an empty text. Each call
    // hands back a list that has to be empty.
    EXPECT_EQ(UiTest::Pictures(*dialog, QStringLiteral("dateDlgWin")), QStringList());
    QWidget owner;
    owner.show();
    // Deleted by owner at the end of the test, as it becomes its child in Prepare.
    auto* sheet = new dateDlgSheet();
    sheet->Prepare(QString(), &owner);
    sheet->open();
    EXPECT_EQ(UiTest::Pictures(*sheet, QStringLiteral("dateDlgSheet")), QStringList());
}
