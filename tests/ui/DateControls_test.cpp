/*
 * Runs the date range arithmetic, and the widgets built on it, over fixed days that include month
 * ends, year ends and leap Februaries. The clock, the menu and the calendar are replaced by
 * functions a test hands in, so a choice comes back without anyone at the screen. A chosen range
 * goes from the selector into its two bound fields, and the panel reads its dates back from the
 * text of those fields. The default QLocale is shared by the whole process, so a test that changes
 * it must put it back. Focus counts as well: leaving a field rewrites its date, and the calendar
 * writes to the active field.
 */
#include "UiTestSupport.h"
#include "core/UtilitiesNumbers.h"
#include "support/ScriptedPrompter.h"
#include "ui/CalendarBtn.h"
#include "ui/DateRanges.h"
#include "ui/DateSelector.h"
#include "ui/DayPop.h"
#include "ui/DateEntryRules.h"
#include "ui/NumberFieldHint.h"
#include "ui/StartEndDateCC.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The tests read and type dates in the United States form (M/d/yy).
class UsLocale {
public:
    // A default-built QLocale is a copy of the current default, so it has to be taken here, before
    // the body replaces that default.
    UsLocale() : m_previous(QLocale())
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Follows setDefault, so that symbols looked up from now on belong to the new locale and
        // not to the one before it.
        Utilities::ForgetLocaleSymbols();
    }
    ~UsLocale()
    {
        // Being in the destructor, the restore also runs when a failed ASSERT returns early from a
        // test.
        QLocale::setDefault(m_previous);
        Utilities::ForgetLocaleSymbols();
    }

private:
    QLocale m_previous;
};

// Puts the focus on a field of a shown window, with the events delivered.
void focus(QWidget* field)
{
    // Qt gives keyboard focus only within the active window, so the window is activated before the
    // field asks for focus.
    QApplication::setActiveWindow(field->window());
    field->setFocus(Qt::OtherFocusReason);
    // Without this a test could go on before the focus change, and what the panel does on it, has
    // taken place.
    QApplication::processEvents();
}

} // namespace

TEST(DateRanges, CarryAndWeekdays)
{
    // Months outside 1 to 12 carry into the neighbouring year: month 0 of 2026 is December 2025,
    // and month 13 is January 2027.
    EXPECT_EQ(DateRanges::Carried(2026, 0, 1), d(2025, 12, 1));
    EXPECT_EQ(DateRanges::Carried(2026, 13, 1), d(2027, 1, 1));
    // Day 0 is the day before the first, so day 0 of March 2026 is 28 February.
    EXPECT_EQ(DateRanges::Carried(2026, 3, 0), d(2026, 2, 28));
    EXPECT_EQ(DateRanges::Carried(2026, 1, 32), d(2026, 2, 1));
    // February 2025 has 28 days; day 31 runs 3 days past its end and lands on 3 March.
    EXPECT_EQ(DateRanges::Carried(2025, 2, 31), d(2025, 3, 3));
    // Days count from 1 for Sunday to 7 for Saturday, unlike QDate::dayOfWeek(), where Monday is 1
    // and Sunday is 7.
    EXPECT_EQ(DateRanges::Weekday(d(2024, 1, 7)), 1); // Sunday
    EXPECT_EQ(DateRanges::Weekday(d(2024, 1, 1)), 2); // Monday
    EXPECT_EQ(DateRanges::Weekday(d(2024, 1, 6)), 7); // Saturday

    QDate start = d(2024, 1, 7);
    QDate end;
    // With 0, Sunday 7 January stays the first day of its own week; end goes in null and comes
    // back six days later.
    DateRanges::GetWeekDates(start, end, 0);
    EXPECT_EQ(start, d(2024, 1, 7));
    EXPECT_EQ(end, d(2024, 1, 13));
}

TEST(DateRanges, QuickRangesOnMonthAndYearEnds)
{
    struct Case {
        const char* name;
        QDate today;
        int item; // 1-based, as the menu shows them
        QDate start;
        QDate end;
    };
    // Item 3 goes back one month on the same day, held to the last day of a shorter month: 31
    // March gives 28 February in 2025 and 29 February in 2024. Item 5 turns on the 15th: on 14
    // March it is still the second half of February, on 15 March it is already 16 to 31 March.
    // Items 6 and 7 use weeks from Monday to Sunday, so Sunday 7 January 2024 belongs to the week
    // begun on 1 January.
    const Case cases[] = {
        {"this month, leap February", d(2024, 2, 10), 1, d(2024, 2, 1), d(2024, 2, 29)},
        {"last month on 31 January", d(2026, 1, 31), 2, d(2025, 12, 1), d(2025, 12, 31)},
        {"last month on 31 March", d(2025, 3, 31), 2, d(2025, 2, 1), d(2025, 2, 28)},
        {"last month on 29 March, leap", d(2024, 3, 29), 2, d(2024, 2, 1), d(2024, 2, 29)},
        {"last month on 30 March, leap", d(2024, 3, 30), 2, d(2024, 2, 1), d(2024, 2, 29)},
        {"month back on 1 January", d(2026, 1, 1), 3, d(2025, 12, 1), d(2026, 1, 1)},
        {"month back on 31 March", d(2025, 3, 31), 3, d(2025, 2, 28), d(2025, 3, 31)},
        {"month back on 31 March, leap", d(2024, 3, 31), 3, d(2024, 2, 29), d(2024, 3, 31)},
        {"month back mid-month", d(2025, 6, 12), 3, d(2025, 5, 12), d(2025, 6, 12)},
        {"first half", d(2024, 2, 10), 4, d(2024, 2, 1), d(2024, 2, 15)},
        {"second half on 1 January", d(2026, 1, 1), 5, d(2025, 12, 16), d(2025, 12, 31)},
        {"second half on 14 March, leap", d(2024, 3, 14), 5, d(2024, 2, 16), d(2024, 2, 29)},
        {"second half on 15 March", d(2024, 3, 15), 5, d(2024, 3, 16), d(2024, 3, 31)},
        {"this week on a Monday", d(2024, 1, 1), 6, d(2024, 1, 1), d(2024, 1, 7)},
        {"this week on a Sunday", d(2024, 1, 7), 6, d(2024, 1, 1), d(2024, 1, 7)},
        {"last week on a Sunday", d(2024, 1, 7), 7, d(2023, 12, 25), d(2023, 12, 31)},
        {"last week on a Monday", d(2024, 1, 1), 7, d(2023, 12, 25), d(2023, 12, 31)},
        {"last seven days on 1 January", d(2026, 1, 1), 8, d(2025, 12, 25), d(2025, 12, 31)},
    };
    for (const Case& c : cases) {
        // Adds the name of the row to a failure, which would otherwise give only the line shared
        // by all rows.
        SCOPED_TRACE(c.name);
        // The menu position counts from 1 and the container from 0: item 5 is read at index 4.
        const DateRange range = DateRanges::QuickRanges(c.today)[static_cast<size_t>(c.item - 1)];
        EXPECT_EQ(range.start, c.start);
        EXPECT_EQ(range.end, c.end);
    }
}

TEST(DateRanges, LastSevenDaysNeverIncludeToday)
{
    // The days run over a New Year and over 29 February 2024. The indexes below are one less than
    // the menu positions, so ranges[7] is item 8, the last seven days.
    for (QDate today = d(2023, 12, 1); today <= d(2024, 3, 31); today = today.addDays(1)) {
        const auto ranges = DateRanges::QuickRanges(today);
        EXPECT_EQ(ranges[7].end, today.addDays(-1));
        // Both ends count as part of the range, so seven days are a distance of 6.
        EXPECT_EQ(ranges[7].start.daysTo(ranges[7].end), 6);
        // In the Weekday count 2 is Monday: this week starts on one, and last week, checked next,
        // ends on a Sunday, which is 1.
        EXPECT_EQ(DateRanges::Weekday(ranges[5].start), 2);
        EXPECT_EQ(DateRanges::Weekday(ranges[6].end), 1);
        EXPECT_TRUE(ranges[5].start <= today && today <= ranges[5].end);
    }
}

TEST(DateSelector, WritesTheChosenRangeFromFirstThenTo)
{
    UsLocale locale;
    QLineEdit from;
    QLineEdit to;
    // Both fields report into one list, which therefore shows the order of the writes as well as
    // their number.
    QStringList writes;
    QObject::connect(&from, &QLineEdit::textChanged, [&](const QString& t) { writes << QStringLiteral("from ") + t; });
    QObject::connect(&to, &QLineEdit::textChanged, [&](const QString& t) { writes << QStringLiteral("to ") + t; });

    DateSelector selector;
    selector.init(&from, &to);
    // On 31 March the month before is shorter than today's day number, so a plain step back to 31
    // February would not be a date.
    selector.SetToday([] { return d(2025, 3, 31); });
    QStringList shown;
    // Takes the place of showing the menu, which would wait for a user. It notes the entries and
    // answers with the second one, "Last month".
    selector.SetMenuRunner([&](QMenu& menu, const QPoint&) {
        for (QAction* item : menu.actions())
            shown << item->text();
        return menu.actions().at(1);
    });
    selector.ShowDateMenu();

    // Each range by its name, its dates beside it.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("This month\t3/1/25 - 3/31/25"), QStringLiteral("Last month\t2/1/25 - 2/28/25"),
                                  QStringLiteral("Past month\t2/28/25 - 3/31/25"), QStringLiteral("First half of this month\t3/1/25 - 3/15/25"),
                                  QStringLiteral("Second half of a month\t3/16/25 - 3/31/25"), QStringLiteral("This week\t3/31/25 - 4/6/25"),
                                  QStringLiteral("Last week\t3/24/25 - 3/30/25"), QStringLiteral("Last seven days\t3/24/25 - 3/30/25")}));
    // One change for each field, the start before the end. The outer parentheses keep the commas
    // of the braced list from splitting the arguments of the macro.
    EXPECT_EQ(writes, (QStringList{QStringLiteral("from 2/1/25"), QStringLiteral("to 2/28/25")}));
}

TEST(DateSelector, UnboundSideAndDismissedMenuAreLeftAlone)
{
    UsLocale locale;
    QLineEdit from;
    DateSelector selector;
    selector.SetToday([] { return d(2026, 1, 1); });

    // A null action stands for a menu closed without a choice.
    selector.SetMenuRunner([](QMenu&, const QPoint&) { return static_cast<QAction*>(nullptr); });
    // The end side has no field here, so a range has only its start to deliver.
    selector.init(&from, nullptr);
    from.setText(QStringLiteral("keep"));
    selector.ShowDateMenu();
    EXPECT_EQ(from.text(), QStringLiteral("keep"));

    // Index 4 is the second half of a month. On 1 January that is 16 to 31 December of the year
    // before, of which only the 16th has a field to go to.
    selector.SetMenuRunner([](QMenu& menu, const QPoint&) { return menu.actions().at(4); });
    selector.ShowDateMenu();
    EXPECT_EQ(from.text(), QStringLiteral("12/16/25"));
}

TEST(DateSelector, PaintsGreyWhilePressedAndWhiteOtherwise)
{
    DateSelector selector;
    selector.show();
    bool pressedLook = false;
    QColor pressedCorner;
    // The pressed look has to be caught in here: when mouseClick returns, the button has been
    // released and the look is gone.
    selector.SetMenuRunner([&](QMenu&, const QPoint&) {
        pressedLook = selector.MouseIsDown();
        pressedCorner = selector.grab().toImage().pixelColor(2, 2);
        UiTest::Picture(selector, QStringLiteral("DateSelectorPressed"));
        // No choice is made, so the test is about the look alone.
        return static_cast<QAction*>(nullptr);
    });
    QTest::mouseClick(&selector, Qt::LeftButton, {}, QPoint(10, 10));

    EXPECT_TRUE(pressedLook);
    EXPECT_EQ(pressedCorner, QColor(170, 170, 170));
    EXPECT_FALSE(selector.MouseIsDown());
    const QImage idle = selector.grab().toImage();
    // Pixel (2, 2) lies inside the black frame, while (0, 0) and (19, 19) are opposite corners of
    // the 20 by 20 square. The pixels are those of the image, so the positions fit a display scale
    // of 1.
    EXPECT_EQ(idle.pixelColor(2, 2), QColor(Qt::white));
    EXPECT_EQ(idle.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(idle.pixelColor(19, 19), QColor(Qt::black));
    EXPECT_EQ(selector.size(), QSize(20, 20));
    // A click on a widget with NoFocus leaves the focus where it was, so opening the menu does not
    // take it away from a date field.
    EXPECT_EQ(selector.focusPolicy(), Qt::NoFocus);
    UiTest::Picture(selector, QStringLiteral("DateSelector"));
}

TEST(DayPop, SundayFirstAndSelectedByNumber)
{
    UsLocale locale;
    DayPop days;
    days.Fill();
    ASSERT_EQ(days.count(), 7);
    EXPECT_EQ(days.itemText(0), QStringLiteral("Sunday"));
    EXPECT_EQ(days.itemText(1), QStringLiteral("Monday"));
    // The index counts from 0 with Sunday first, so 6 is Saturday. DateRanges::Weekday gives 7 for
    // the same day.
    days.init(6);
    EXPECT_EQ(days.currentText(), QStringLiteral("Saturday"));

    CalendarBtn button;
    EXPECT_FALSE(button.icon().isNull());
    EXPECT_EQ(button.size(), QSize(32, 32));
    UiTest::Picture(button, QStringLiteral("CalendarBtn"));
}

TEST(StartEndDateCC, LaysTheRowOutWithEqualFields)
{
    StartEndDateCC panel;
    panel.show();
    // The row gets 100 pixels more than it needs, so there is spare width to share out and the
    // equal fields below are not just both at their minimum.
    const int wide = panel.minimumSizeHint().width() + 100;
    panel.resize(wide, 40);
    // Places the widgets now; otherwise the layout may wait for an event that is not processed
    // before the positions are read.
    panel.layout()->activate();
    // From: [start] to: [end] selector, 10 pixels apart, and the calendar
    // button 18 pixels from the right edge.
    const auto rightOf = [](const QWidget* w) { return w->geometry().right() + 1; };
    EXPECT_EQ(panel.st(0)->x(), 20);
    // QRect::right() is the last pixel inside, hence the 1 added by rightOf: x 20 and width 30
    // give a right of 49, and the next free x is 50.
    EXPECT_EQ(panel.dFld(0)->x(), rightOf(panel.st(0)) + 10);
    EXPECT_EQ(panel.st(1)->x(), rightOf(panel.dFld(0)) + 10);
    EXPECT_EQ(panel.dFld(1)->x(), rightOf(panel.st(1)) + 10);
    EXPECT_EQ(panel.DateSel()->x(), rightOf(panel.dFld(1)) + 10);
    EXPECT_EQ(panel.dFld(0)->width(), panel.dFld(1)->width());
    EXPECT_GE(panel.dFld(0)->width(), 84);
    EXPECT_EQ(panel.DateSel()->size(), QSize(20, 20));
    // Measured from the right edge of the panel, not from the selector beside it.
    EXPECT_EQ(rightOf(panel.CalBtn()), wide - 18);
}

TEST(StartEndDateCC, KeyFilterTakesDigitsAndTheSeparator)
{
    UsLocale locale;
    struct Case {
        const char* name;
        Qt::Key key;
        bool beeps;
    };
    // The dash passes although the separator of this locale is the slash. Home, End, the page keys
    // and forward delete sound like a letter does, while Backspace and the arrows listed here stay
    // silent.
    const Case cases[] = {
        {"digit", Qt::Key_7, false},        {"separator", Qt::Key_Slash, false},
        {"letter", Qt::Key_A, true},        {"backspace", Qt::Key_Backspace, false},
        {"left arrow", Qt::Key_Left, false}, {"up arrow", Qt::Key_Up, false},
        {"return", Qt::Key_Return, false},  {"enter", Qt::Key_Enter, false},
        {"escape", Qt::Key_Escape, false},  {"home", Qt::Key_Home, true},
        {"end", Qt::Key_End, true},         {"page up", Qt::Key_PageUp, true},
        {"page down", Qt::Key_PageDown, true}, {"forward delete", Qt::Key_Delete, true},
        {"dash", Qt::Key_Minus, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new prompter and a new panel for each row, so that the count of beeps starts from 0.
        ScriptedPrompter::Scope prompter;
        StartEndDateCC panel;
        QTest::keyClick(panel.dFld(0), c.key);
        EXPECT_EQ(prompter->Beeps(), c.beeps ? 1 : 0);
    }

    ScriptedPrompter::Scope prompter;
    StartEndDateCC panel;
    // A letter is kept, told by the sound and a tip: the text is read whole.
    QTest::keyClicks(panel.dFld(0), QStringLiteral("1a2/x3"));
    EXPECT_EQ(panel.dFld(0)->text(), QStringLiteral("1a2/x3"));
    QTest::keyClick(panel.dFld(0), Qt::Key_Backspace);
    EXPECT_EQ(panel.dFld(0)->text(), QStringLiteral("1a2/x"));
    // One beep for the a and one for the x; the digits, the slash and the Backspace add none.
    EXPECT_EQ(prompter->Beeps(), 2);
    // The tip is still there after the Backspace, which does not take it down.
    EXPECT_EQ(NumberFieldHint::Shown(panel.dFld(0)), DateEntryRules::Takes());

    // Pasted text is never cut down to another date: it is kept whole, and
    // a date written year first reads as one.
    panel.dFld(1)->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("4b/5c"));
    panel.dFld(1)->paste();
    EXPECT_EQ(panel.dFld(1)->text(), QStringLiteral("4b/5c"));
    // The field is emptied first, or the second paste would be joined to the first text.
    panel.dFld(1)->clear();
    QApplication::clipboard()->setText(QStringLiteral("2024-01-05"));
    panel.dFld(1)->paste();
    EXPECT_EQ(panel.EndDate(), QDate(2024, 1, 5));
    // Still the two from typing: neither paste made a sound, not even the one with letters.
    EXPECT_EQ(prompter->Beeps(), 2);
}

// Under the plain C locale (many servers and containers), whose short date
// names the month, dates are shown in numbers and typed as shown; a field
// whose text is no date is named, never taken as an open end of the range.
TEST(StartEndDateCC, DatesAreShownAndTypedUnderThePlainLocale)
{
    // Kept before the default changes, for the restore by hand at the end. An ASSERT that failed
    // in between would skip that restore, so the checks here are EXPECTs.
    const QLocale previous;
    QLocale::setDefault(QLocale::c());
    Utilities::ForgetLocaleSymbols();
    {
        // The inner block ends the life of the panel and the prompter before the locale is put
        // back.
        ScriptedPrompter::Scope prompter;
        StartEndDateCC panel;
        panel.show();
        panel.initDates(QDate(2024, 1, 5), QDate(2024, 2, 29));
        EXPECT_EQ(panel.dFld(0)->text(), QStringLiteral("01/05/2024"));
        EXPECT_EQ(panel.StartDate(), QDate(2024, 1, 5));
        EXPECT_EQ(panel.EndDate(), QDate(2024, 2, 29));
        // -1 says that both fields can be read; otherwise the answer is the index of a field, as
        // passed to dFld.
        EXPECT_EQ(panel.UnreadableField(), -1);

        focus(panel.dFld(1));
        // With everything selected, the first key replaces the old date instead of adding to it.
        panel.dFld(1)->selectAll();
        QTest::keyClicks(panel.dFld(1), QStringLiteral("3/31/2024"));
        // Moving to the other field makes the panel rewrite 3/31/2024 in its own form, 03/31/2024.
        focus(panel.dFld(0));
        EXPECT_EQ(panel.dFld(1)->text(), QStringLiteral("03/31/2024"));
        EXPECT_EQ(panel.EndDate(), QDate(2024, 3, 31));

        // Set by the program, so no key is checked and no field is left. That is why the count of
        // beeps stays at 0 although the text is no date.
        panel.dFld(1)->setText(QStringLiteral("3/45"));
        EXPECT_EQ(panel.UnreadableField(), 1);
        EXPECT_EQ(prompter->Beeps(), 0);
    }
    QLocale::setDefault(previous);
    Utilities::ForgetLocaleSymbols();
}

TEST(StartEndDateCC, FocusLossWritesTheFullDate)
{
    UsLocale locale;
    ScriptedPrompter::Scope prompter;
    StartEndDateCC panel;
    panel.show();
    focus(panel.dFld(0));
    // Typing without focus would leave no focus to lose, and the checks after it would mean
    // nothing.
    ASSERT_TRUE(panel.dFld(0)->hasFocus());
    EXPECT_EQ(panel.ActiveFld(), panel.dFld(0));
    EXPECT_TRUE(panel.CalBtn()->isEnabled());

    QTest::keyClicks(panel.dFld(0), QStringLiteral("3/5"));
    focus(panel.dFld(1));
    // A date typed without a year takes the current one, so the expected day is worked out from
    // the clock.
    const QDate march5(QDate::currentDate().year(), 3, 5);
    EXPECT_EQ(panel.dFld(0)->text(), DateRanges::ShortDate(march5));
    EXPECT_EQ(panel.ActiveFld(), panel.dFld(1));
    EXPECT_EQ(panel.StartDate(), march5);
    EXPECT_EQ(prompter->Beeps(), 0);
}

TEST(StartEndDateCC, NeverHandsBackADateTheFieldNoLongerShows)
{
    UsLocale locale;
    ScriptedPrompter::Scope prompter;
    StartEndDateCC panel;
    panel.show();

    // An impossible date on a fresh panel: no date, and the user is told
    // once, as Tab leaves the field.
    focus(panel.dFld(0));
    QTest::keyClicks(panel.dFld(0), QStringLiteral("2/30/2026"));
    QTest::keyClick(panel.dFld(0), Qt::Key_Tab);
    // Delivers what the Tab set off, so that a second message, if there were one, would be in the
    // list checked below.
    QApplication::processEvents();
    EXPECT_EQ(panel.dFld(0)->text(), QStringLiteral("2/30/2026"));
    EXPECT_FALSE(panel.StartDate().isValid());
    // Checked after StartDate has read the bad text again, so a list of one also shows that
    // reading tells the user nothing more.
    EXPECT_EQ(prompter->Messages(), QStringList{DateEntryRules::NotADateMessage(QStringLiteral("2/30/2026"))});

    // An impossible date after a valid one: still no date, not the old one.
    panel.initDates(d(2026, 1, 5), d(2026, 1, 9));
    panel.dFld(0)->setText(QStringLiteral("2/30/2026"));
    // The field held 5 January until just now; a date remembered from then would be valid and fail
    // here.
    EXPECT_FALSE(panel.StartDate().isValid());

    // A cleared field reads as no date.
    panel.dFld(1)->clear();
    EXPECT_FALSE(panel.FullFields());
    EXPECT_FALSE(panel.EndDate().isValid());

    // A text set by the owner becomes the date at the next read.
    panel.dFld(1)->setText(QStringLiteral("1/9/26"));
    EXPECT_EQ(panel.EndDate(), d(2026, 1, 9));
}

TEST(StartEndDateCC, InitDatesSelectsTheStartText)
{
    UsLocale locale;
    StartEndDateCC panel;
    panel.initDates(d(2026, 3, 1), d(2026, 3, 31));
    EXPECT_EQ(panel.dFld(0)->text(), QStringLiteral("3/1/26"));
    EXPECT_EQ(panel.dFld(1)->text(), QStringLiteral("3/31/26"));
    // The start is selected as a whole, so the first key typed replaces it.
    EXPECT_EQ(panel.dFld(0)->selectedText(), QStringLiteral("3/1/26"));
    EXPECT_TRUE(panel.FullFields());
    EXPECT_EQ(panel.StartDate(), d(2026, 3, 1));
    EXPECT_EQ(panel.EndDate(), d(2026, 3, 31));
}

TEST(StartEndDateCC, QuickRangeFillsBothFields)
{
    UsLocale locale;
    StartEndDateCC panel;
    panel.DateSel()->SetToday([] { return d(2024, 3, 14); });
    // On 14 March the fifth entry still means February, which ends on the 29th in 2024. The panel
    // has bound the selector to its own fields, so no init is called here.
    panel.DateSel()->SetMenuRunner([](QMenu& menu, const QPoint&) { return menu.actions().at(4); });
    panel.DateSel()->ShowDateMenu();
    EXPECT_EQ(panel.StartDate(), d(2024, 2, 16));
    EXPECT_EQ(panel.EndDate(), d(2024, 2, 29));
}

TEST(StartEndDateCC, CalendarWritesOnlyTheActiveField)
{
    UsLocale locale;
    ScriptedPrompter::Scope prompter;
    StartEndDateCC panel;
    panel.show();
    panel.initDates(d(2026, 1, 5), d(2026, 1, 9));

    QDate askedWith;
    // Takes the place of the calendar window. It notes the date the calendar would open on and
    // answers with 14 February.
    panel.SetCalendarPicker([&](const QDate& start) {
        askedWith = start;
        return d(2026, 2, 14);
    });
    focus(panel.dFld(1));
    // A click on a disabled button does nothing, and the checks below would then fail for a
    // misleading reason.
    ASSERT_TRUE(panel.CalBtn()->isEnabled());
    QTest::mouseClick(panel.CalBtn(), Qt::LeftButton);
    // The calendar opens on the date of the active field, 9 January, not on the start of the
    // range.
    EXPECT_EQ(askedWith, d(2026, 1, 9));
    EXPECT_EQ(panel.dFld(1)->text(), QStringLiteral("2/14/26"));
    EXPECT_EQ(panel.EndDate(), d(2026, 2, 14));
    EXPECT_EQ(panel.StartDate(), d(2026, 1, 5));

    // Cancelled: nothing changes.
    panel.SetCalendarPicker([](const QDate&) { return QDate(); });
    // A null date from the picker means cancelled, and the 14 February chosen before has to stay.
    panel.CalBtn_Action();
    EXPECT_EQ(panel.dFld(1)->text(), QStringLiteral("2/14/26"));
}

TEST(StartEndDateCC, CalendarWithoutActiveFieldDropsTheAnswer)
{
    UsLocale locale;
    StartEndDateCC panel;
    // Starts as a valid date, so finding it invalid later proves that the picker was called, and
    // with a null date.
    QDate askedWith = d(2000, 1, 1);
    panel.SetCalendarPicker([&](const QDate& start) {
        askedWith = start;
        return d(2026, 2, 14);
    });
    // The panel was never shown and no field has had the focus. The action is called directly, and
    // the picked day has nowhere to go.
    panel.CalBtn_Action();
    EXPECT_FALSE(askedWith.isValid());
    EXPECT_TRUE(panel.dFld(0)->text().isEmpty());
    EXPECT_TRUE(panel.dFld(1)->text().isEmpty());
    EXPECT_FALSE(panel.StartDate().isValid());
}

TEST(DateRanges, CurrentMonthAndWeek)
{
    // The rows include both century cases: 2000 is a leap year and its February ends on the 29th,
    // while in 1900 it ends on the 28th.
    struct MonthCase {
        QDate today;
        QDate start;
        QDate end;
    } months[] = {
        {d(2024, 2, 15), d(2024, 2, 1), d(2024, 2, 29)}, {d(2023, 2, 15), d(2023, 2, 1), d(2023, 2, 28)},
        {d(2000, 2, 1), d(2000, 2, 1), d(2000, 2, 29)},  {d(1900, 2, 28), d(1900, 2, 1), d(1900, 2, 28)},
        {d(2025, 1, 31), d(2025, 1, 1), d(2025, 1, 31)}, {d(2025, 12, 31), d(2025, 12, 1), d(2025, 12, 31)},
        {d(2025, 4, 1), d(2025, 4, 1), d(2025, 4, 30)},
    };
    for (const MonthCase& c : months) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(DateRanges::CurrentMonth(c.today), (DateRange{c.start, c.end}));
    }

    // weekStart counts from 0 for Sunday to 6 for Saturday, and the start is the last such day up
    // to today. Friday 17 January 2025 with 6 goes back six days to the 11th; Wednesday 1 January
    // with 1 goes back two, to 30 December. A value outside 0 to 6, such as 9 or -1, makes the
    // week start on today itself.
    struct WeekCase {
        const char* name;
        QDate today;
        int weekStart;
        QDate start;
    } weeks[] = {
        {"Sunday weeks on a Wednesday", d(2025, 1, 15), 0, d(2025, 1, 12)},
        {"Monday weeks on a Sunday", d(2025, 1, 19), 1, d(2025, 1, 13)},
        {"Monday weeks on a Monday", d(2025, 1, 13), 1, d(2025, 1, 13)},
        {"Saturday weeks on a Friday", d(2025, 1, 17), 6, d(2025, 1, 11)},
        {"across the year's end", d(2025, 1, 1), 1, d(2024, 12, 30)},
        {"across a leap day", d(2024, 3, 2), 0, d(2024, 2, 25)},
        {"no such weekday: 9", d(2025, 1, 15), 9, d(2025, 1, 15)},
        {"no such weekday: -1", d(2025, 1, 15), -1, d(2025, 1, 15)},
    };
    for (const WeekCase& c : weeks) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DateRanges::CurrentWeek(c.today, c.weekStart), (DateRange{c.start, c.start.addDays(6)}));
    }
    for (QDate today = d(2023, 12, 25); today <= d(2024, 3, 10); today = today.addDays(1)) {
        for (int weekStart = 0; weekStart < 7; ++weekStart) {
            const DateRange week = DateRanges::CurrentWeek(today, weekStart);
            // ASSERT stops at the first wrong week; EXPECT could repeat one mistake over the 77
            // days and seven week starts.
            ASSERT_TRUE(week.start <= today && today <= week.end);
            // weekStart counts from 0 and Weekday from 1, hence the added 1.
            ASSERT_EQ(DateRanges::Weekday(week.start), weekStart + 1);
        }
    }
}
