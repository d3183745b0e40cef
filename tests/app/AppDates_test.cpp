/*
 * Checks the current month and week against the machine's own date, with the expected days worked
 * out from today.
 */
#include "ui/DateRanges.h"

#include <gtest/gtest.h>

TEST(AppDates, CurrentMonthAndWeekHoldToday)
{
    const QDate today = QDate::currentDate();
    const DateRange month = DateRanges::CurrentMonth(today);
    EXPECT_EQ(month.start, QDate(today.year(), today.month(), 1));
    EXPECT_EQ(month.end, QDate(today.year(), today.month(), today.daysInMonth()));

    DateRange week = DateRanges::CurrentWeek(today, 1);
    EXPECT_TRUE(week.start <= today && today <= week.end);
    EXPECT_EQ(week.start.dayOfWeek(), Qt::Monday);
    EXPECT_EQ(week.start.daysTo(week.end), 6);

    // A first weekday of 9 lies outside Qt's 1 to 7, and the week then starts today.
    week = DateRanges::CurrentWeek(today, 9);
    EXPECT_EQ(week.start, today);
    EXPECT_EQ(week.end, today.addDays(6));
}
