#include "app/App.h"
#include "ui/DateRanges.h"

#include <gtest/gtest.h>

TEST(AppDates, CurrentMonthAndWeekHoldToday)
{
    const QDate today = QDate::currentDate();
    QDate start;
    QDate end;
    App::GetMonthDates(start, end);
    EXPECT_EQ(start, QDate(today.year(), today.month(), 1));
    EXPECT_EQ(end, QDate(today.year(), today.month(), today.daysInMonth()));

    App::GetWeekDates(start, end, 1);
    EXPECT_TRUE(start <= today && today <= end);
    EXPECT_EQ(start.dayOfWeek(), Qt::Monday);
    EXPECT_EQ(start.daysTo(end), 6);

    App::GetWeekDates(start, end, 9);
    EXPECT_EQ(start, today);
    EXPECT_EQ(end, today.addDays(6));
}
