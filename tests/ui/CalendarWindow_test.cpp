/*
 * Tests a calendar in two layers. CalendarMonth and CalendarYearField work out dates, cells,
 * labels and keys without a window; CalendarWindow is then driven by clicks and keys on top of
 * them. Cells are numbered from 1, seven to a row with Sunday first, and the view turns a click
 * into a cell and so into a day. Prepare comes before each showing and clears the last answer;
 * picking a day hides the window and leaves the day in ChosenDate, which stays invalid if nothing
 * was picked.
 */
#include "DateTestLocale.h"
#include "UiTestSupport.h"
#include "support/ScriptedPrompter.h"
#include "ui/CalendarMonth.h"
#include "ui/CalendarMonthView.h"
#include "ui/CalendarWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A calendar shown on the month of a date, without waiting for an answer.
std::unique_ptr<CalendarWindow> shownOn(const QDate& date)
{
    auto window = std::make_unique<CalendarWindow>();
    window->Prepare(date, 0, 0);
    window->show();
    return window;
}

// Clicks the middle of a cell, so the view's own mapping from point to cell is tested too. The
// rectangle is in the view's coordinates, hence the click goes to the view and not to the window.
void clickCell(CalendarWindow& window, int cell)
{
    QTest::mouseClick(window.View(), Qt::LeftButton, {}, window.View()->CellRect(cell).center());
}

} // namespace

TEST(CalendarMonth, MonthLengthsFollowTheGregorianRule)
{
    // Century years are the hard cases: 1900 and 2100 divide by 100 but not by 400 and have 28
    // days, while 2000 and 2400 have 29. Months outside 1 to 12 have 0 days.
    struct Case {
        int month;
        int year;
        int days;
    } cases[] = {
        {2, 2000, 29}, {2, 1900, 28}, {2, 2024, 29}, {2, 2023, 28}, {2, 2100, 28}, {2, 2400, 29},
        {1, 2023, 31}, {4, 2023, 30}, {12, 2023, 31}, {0, 2023, 0},   {13, 2023, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.month).arg(c.year).toStdString());
        EXPECT_EQ(CalendarMonth::GetMaxDaysInMonth(c.month, c.year), c.days);
    }
    // QDate also counts by the Gregorian rule and serves as an independent check. The assertion
    // stops at the first mismatch instead of reporting up to 10068 of them.
    for (int year = 1582; year <= 2420; ++year) {
        for (int month = 1; month <= 12; ++month)
            ASSERT_EQ(CalendarMonth::GetMaxDaysInMonth(month, year), QDate(year, month, 1).daysInMonth());
    }
}

TEST(CalendarMonth, DaysLieInTheCellsOfTheirWeekdays)
{
    // The last cell is the first cell plus the days less one, and the rows are that cell divided
    // by seven, rounded up. March 2025 starts on a Saturday in cell 7, so day 31 lies in 7 + 31 -
    // 1 = 37, which needs a sixth row.
    struct Case {
        const char* name;
        QDate month;
        int firstCell;
        int lastCell;
        int rows;
    } cases[] = {
        {"starts on a Sunday", d(2024, 9, 1), 1, 30, 5},
        {"31 days from a Saturday", d(2025, 3, 1), 7, 37, 6},
        {"leap February from a Thursday", d(2024, 2, 1), 5, 33, 5},
        {"February from a Sunday in four rows", d(2015, 2, 1), 1, 28, 4},
        {"30 days from a Saturday", d(2025, 11, 1), 7, 36, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalendarMonth month(c.month);
        EXPECT_EQ(month.FirstCell(), c.firstCell);
        EXPECT_EQ(month.CellOfDay(1), c.firstCell);
        EXPECT_EQ(month.CellOfDay(month.DaysInMonth()), c.lastCell);
        EXPECT_EQ(month.RowsUsed(), c.rows);
        // Every cell holds its own day or none, and cell 0 never holds one.
        EXPECT_EQ(month.DayInCell(0), 0);
        for (int cell = 1; cell <= CalendarMonth::kCells; ++cell) {
            const bool inMonth = cell >= c.firstCell && cell <= c.lastCell;
            // For March 2025, cell 7 gives day 1 and cell 37 gives day 31; the cells around them
            // give 0.
            EXPECT_EQ(month.DayInCell(cell), inMonth ? cell - c.firstCell + 1 : 0) << cell;
            EXPECT_EQ(month.DateInCell(cell).has_value(), inMonth) << cell;
        }
        EXPECT_EQ(month.DateInCell(c.lastCell), QDate(c.month.year(), c.month.month(), month.DaysInMonth()));
        // Columns count from 0 although cells count from 1, so cell 7, a Saturday, is in column 6.
        EXPECT_EQ(CalendarMonth::ColumnOfCell(c.firstCell), (c.firstCell - 1) % 7);
    }
    // Another month after a six-row one shows only its own days.
    const CalendarMonth april = CalendarMonth(d(2025, 3, 1)).WithMonth(4);
    // April 2025 starts on a Tuesday in cell 3, so day 30 lies in 3 + 29 = 32, and cell 37, which
    // held 31 March, must be empty.
    EXPECT_EQ(april.DayInCell(37), 0);
    EXPECT_EQ(april.CellOfDay(30), 32);
}

TEST(CalendarMonth, YearFieldTakesFourDigits)
{
    using CalendarYearField::KeyAction;
    // One key press with the text it types and the number of characters already in the field.
    // Return commits only at four characters and is refused at two. A plain letter is refused, but
    // Control-A, which arrives as the control character 1, is passed on so that the text can be
    // selected.
    struct Case {
        int key;
        const char* text;
        int length;
        KeyAction action;
        bool ctrl = false;
    } cases[] = {
        {Qt::Key_2, "2", 0, KeyAction::PassOn},      {Qt::Key_A, "a", 0, KeyAction::Refuse},
        {Qt::Key_Minus, "-", 0, KeyAction::Refuse},  {Qt::Key_Return, "\r", 2, KeyAction::Refuse},
        {Qt::Key_Enter, "\r", 0, KeyAction::Refuse}, {Qt::Key_Tab, "\t", 3, KeyAction::Refuse},
        {Qt::Key_Return, "\r", 4, KeyAction::Commit}, {Qt::Key_Backspace, "\b", 4, KeyAction::PassOn},
        {Qt::Key_Left, "", 1, KeyAction::PassOn},     {Qt::Key_Delete, "\x7f", 1, KeyAction::Refuse},
        {Qt::Key_A, "\x01", 4, KeyAction::PassOn, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CalendarYearField::ForKey(c.key, QString::fromLatin1(c.text), c.length, c.ctrl), c.action);
    }
    EXPECT_EQ(CalendarYearField::Year(QStringLiteral("2031")), 2031);
    EXPECT_EQ(CalendarYearField::Year(QStringLiteral("20")), 20);
    // Zero is no year, even with four digits. A short text such as "20" still converts, because
    // the length is checked by ForKey and not here.
    EXPECT_EQ(CalendarYearField::Year(QStringLiteral("0000")), std::nullopt);
    EXPECT_EQ(CalendarYearField::Year(QString()), std::nullopt);
}

TEST(CalendarMonth, LabelsComeFromTheLocale)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(CalendarMonth::DayLabels(us).join(QLatin1Char(',')), QStringLiteral("S,M,T,W,T,F,S"));
    EXPECT_EQ(CalendarMonth::MonthLabels(us).join(QLatin1Char(',')),
              QStringLiteral("Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec"));
    const QLocale german(QLocale::German, QLocale::Germany);
    // Day labels start with Sunday in every locale tested, although the German week starts on
    // Monday: entry 1 is Montag. With Monday first it would be a D for Dienstag.
    EXPECT_EQ(CalendarMonth::DayLabels(german).at(1), QStringLiteral("M"));
    EXPECT_EQ(CalendarMonth::MonthLabels(german).at(2), QStringLiteral("Mär"));
}

TEST(CalendarWindow, PicksTheLeapDayAndHides)
{
    UsDateLocale locale;
    auto window = shownOn(d(2024, 2, 10));
    EXPECT_EQ(window->InputDate(), d(2024, 2, 10));
    clickCell(*window, window->View()->Month().CellOfDay(29));
    EXPECT_EQ(window->ChosenDate(), d(2024, 2, 29));
    EXPECT_FALSE(window->isVisible());

    // The year before has no 29 February: its cell is empty and does nothing.
    window->Prepare(d(2023, 2, 10), 0, 0);
    window->show();
    // February 2023 starts on a Wednesday in cell 4, so day 28 is in cell 31 and the click lands
    // on the empty cell 32.
    const int after28 = window->View()->Month().CellOfDay(28) + 1;
    clickCell(*window, after28);
    EXPECT_TRUE(window->isVisible());
    // Also shows that Prepare dropped the 29 February picked before.
    EXPECT_FALSE(window->ChosenDate().isValid());
}

TEST(CalendarWindow, EmptyCellsOfAMonthStartingOnSaturdayDoNothing)
{
    ScriptedPrompter::Scope prompter;
    auto window = shownOn(d(2025, 3, 15));
    // March 2025 fills cells 7 to 37, so these lie just outside it and at both ends of the grid.
    for (int cell : {1, 6, 38, 42}) {
        clickCell(*window, cell);
        EXPECT_TRUE(window->isVisible()) << cell;
        EXPECT_FALSE(window->ChosenDate().isValid()) << cell;
    }
    clickCell(*window, 37);
    EXPECT_EQ(window->ChosenDate(), d(2025, 3, 31));
    window->Prepare(d(2025, 3, 15), 0, 0);
    window->show();
    // Alt-click belongs to the year: on a day it does nothing.
    QTest::mouseClick(window->View(), Qt::LeftButton, Qt::AltModifier, window->View()->CellRect(7).center());
    EXPECT_TRUE(window->isVisible());
    clickCell(*window, 7);
    EXPECT_EQ(window->ChosenDate(), d(2025, 3, 1));
    // Clicks that do nothing are silent too; beeps are kept for refused keys in the year field.
    EXPECT_EQ(prompter->Beeps(), 0);
}

TEST(CalendarWindow, MonthNamesArrowsAndTypedYearsKeepTheMonth)
{
    ScriptedPrompter::Scope prompter;
    auto window = shownOn(d(2025, 3, 15));
    // Picking a month only turns the calendar to it: the year stays and no day is chosen.
    QTest::mouseClick(window->View(), Qt::LeftButton, {}, window->View()->MonthRect(12).center());
    EXPECT_EQ(window->CurrentMonth(), 12);
    EXPECT_EQ(window->CurrentYear(), 2025);

    window->YearRight()->click();
    EXPECT_EQ(window->CurrentYear(), 2026);
    window->YearLeft()->click();
    window->YearLeft()->click();
    EXPECT_EQ(window->CurrentYear(), 2024);
    EXPECT_EQ(window->CurrentMonth(), 12);
    EXPECT_EQ(window->YearLabel()->text(), QStringLiteral("2024"));

    // A plain click on the year does nothing; Alt-click opens the field.
    QTest::mouseClick(window->YearLabel(), Qt::LeftButton);
    EXPECT_FALSE(window->YrFld()->isVisible());
    QTest::mouseClick(window->YearLabel(), Qt::LeftButton, Qt::AltModifier);
    ASSERT_TRUE(window->YrFld()->isVisible());
    // The field opens with the whole year selected, so typed digits would replace it.
    EXPECT_EQ(window->YrFld()->selectedText(), QStringLiteral("2024"));

    // Each refused letter beeps once and must not wipe out the selected text.
    QTest::keyClicks(window->YrFld(), QStringLiteral("abc"));
    EXPECT_EQ(prompter->Beeps(), 3);
    EXPECT_EQ(window->YrFld()->text(), QStringLiteral("2024"));
    // Select all, so that "20" replaces the old year. Return on two digits beeps and keeps the
    // field open with its text, and "31" is then added to make 2031.
    QTest::keyClick(window->YrFld(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(window->YrFld(), QStringLiteral("20"));
    QTest::keyClick(window->YrFld(), Qt::Key_Return);
    EXPECT_EQ(prompter->Beeps(), 4);
    EXPECT_TRUE(window->YrFld()->isVisible());
    QTest::keyClicks(window->YrFld(), QStringLiteral("31"));
    QTest::keyClick(window->YrFld(), Qt::Key_Return);
    EXPECT_FALSE(window->YrFld()->isVisible());
    EXPECT_EQ(window->CurrentYear(), 2031);
    EXPECT_EQ(window->CurrentMonth(), 12);

    // A typed year wins over the arrow pressed with the field open.
    window->ShowYearFld();
    window->YrFld()->setText(QStringLiteral("1999"));
    window->YearRight()->click();
    // The arrow's click commits the typed year and does not step as well, which would have given
    // 2000.
    EXPECT_EQ(window->CurrentYear(), 1999);
    EXPECT_FALSE(window->YrFld()->isVisible());
    EXPECT_TRUE(window->isVisible());
}

TEST(CalendarWindow, CloseAnswersNothingAndNoKeyCloses)
{
    auto window = shownOn(d(2025, 3, 15));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    window->CloseBtn()->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->ChosenDate().isValid());
}

TEST(CalendarWindow, SharedCalendarHidesAndKeepsItsDateUntilClosed)
{
    CalendarWindow* first = CalendarWindow::Shared();
    first->Prepare(d(2024, 6, 5), 0, 0);
    first->show();
    clickCell(*first, first->View()->Month().CellOfDay(9));
    // Picking a day only hides the shared calendar, so the next caller gets the same object.
    EXPECT_EQ(CalendarWindow::Shared(), first);

    // Without a date the caller's last date stays marked.
    first->Prepare(QDate(), 0, 0);
    EXPECT_EQ(first->InputDate(), d(2024, 6, 5));
    // Given no date, the calendar opens on today's month while the mark stays on the earlier date.
    EXPECT_EQ(first->CurrentMonth(), QDate::currentDate().month());

    first->close();
    // close() only schedules the deletion. It has to run before Shared() is called again for a new
    // calendar to be made, and the first pointer must not be used after it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CalendarWindow* second = CalendarWindow::Shared();
    EXPECT_FALSE(second->InputDate().isValid());
    // Closed and deleted as well, so no later test in this process inherits this calendar.
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(CalendarWindow, PicturesAndLayout)
{
    UsDateLocale locale;
    auto window = shownOn(d(2025, 3, 15));
    EXPECT_EQ(UiTest::Pictures(*window, QStringLiteral("CalendarWindow")), QStringList());
    // The year field is opened first so that it is on show during the layout check.
    window->ShowYearFld();
    EXPECT_EQ(UiTest::LayoutProblems(*window), QStringList());
}
