/*
 * Works out the ranges of the quick date menu from a date passed in, never from the clock.
 * QuickRanges places a date in the wanted month or week and, for several entries, lets
 * GetMonthDates or GetWeekDates widen it in place. Its order must match the names in RangeName.
 */
#include "ui/DateRanges.h"

#include "core/Trail.h"
#include "core/UtilitiesDates.h"

#include <QLocale>

namespace DateRanges {

// The remainder turns Sunday's 7 into 0, so Sunday gives 1, Monday 2 and Saturday 7.
int Weekday(const QDate& date)
{
    // Qt counts Monday 1 ... Sunday 7.
    return date.dayOfWeek() % 7 + 1;
}

QDate Carried(int year, int month, int day)
{
    // Months are counted from year 0, so month 0 of 2024 is 24287, which splits into year 2023 and
    // month 12.
    const int monthIndex = year * 12 + (month - 1);
    // Integer division cuts toward zero, so negative counts are rounded down by hand: -1 gives
    // year -1, month 12.
    const int y = monthIndex >= 0 ? monthIndex / 12 : -((-monthIndex + 11) / 12);
    const int m = monthIndex - y * 12 + 1;
    return QDate(y, m, 1).addDays(day - 1);
}

void GetMonthDates(QDate& start, QDate& end)
{
    Trail("DateSelector.GetMonthDates", [&] {
        start = QDate(start.year(), start.month(), 1);
        end = QDate(end.year(), end.month(), end.daysInMonth());
    });
}

void GetWeekDates(QDate& start, QDate& end, int weekStart)
{
    Trail("DateSelector.GetWeekDates", [&] {
        const int firstDay = weekStart + 1;
        // Weekday starts at 1, hence the added 1 above. From a Wednesday (4) with weekStart 1 the
        // target is 2, two steps back. The limit of seven ends the loop even when no weekday
        // matches.
        for (int steps = 0; steps < 7 && Weekday(start) != firstDay; ++steps)
            start = start.addDays(-1);
        end = start.addDays(6);
    });
}

DateRange CurrentMonth(const QDate& today)
{
    return {QDate(today.year(), today.month(), 1), QDate(today.year(), today.month(), today.daysInMonth())};
}

DateRange CurrentWeek(const QDate& today, int weekStart)
{
    if (weekStart < 0 || weekStart > 6)
        return {today, today.addDays(6)};
    // Adding 7 keeps the remainder from going negative: on a Sunday with weekStart 1, (1 - 2 + 7)
    // % 7 goes back 6 days to Monday.
    const int back = (Weekday(today) - (weekStart + 1) + 7) % 7;
    const QDate start = today.addDays(-back);
    return {start, start.addDays(6)};
}

std::array<DateRange, kRangeCount> QuickRanges(const QDate& today)
{
    std::array<DateRange, kRangeCount> ranges;
    const int y = today.year();
    const int m = today.month();
    const int d = today.day();

    ranges[0] = {today, today};
    GetMonthDates(ranges[0].start, ranges[0].end);

    const QDate lastMonth = Carried(y, m - 1, 1);
    ranges[1] = {lastMonth, lastMonth};
    GetMonthDates(ranges[1].start, ranges[1].end);

    // A month back ends on the same day of the month before, or on that
    // month's last day when it is shorter: on 31 March it starts on the last
    // day of February, never in March.
    ranges[2] = {today.addMonths(-1), today};

    ranges[3] = {QDate(y, m, 1), QDate(y, m, 15)};

    // Before the 15th the second half is last month's: 10 May gives 16 to 30 April, while 15 May
    // already gives 16 to 31 May. A day below 15 exists in every month, so Carried cannot spill
    // over.
    const QDate half = d < 15 ? Carried(y, m - 1, d) : today;
    ranges[4] = {half, half};
    GetMonthDates(ranges[4].start, ranges[4].end);
    ranges[4].start = ranges[4].start.addDays(15);

    ranges[5] = {today, today};
    GetWeekDates(ranges[5].start, ranges[5].end, 1);

    ranges[6] = {today.addDays(-7), today.addDays(-7)};
    GetWeekDates(ranges[6].start, ranges[6].end, 1);

    // Today is excluded: on 20 May the range is 13 to 19 May.
    ranges[7] = {today.addDays(-7), today.addDays(-1)};
    return ranges;
}

QString ShortDate(const QDate& date)
{
    return Utilities::ShortDateText(date);
}

QString RangeName(int index)
{
    static const char* const names[kRangeCount] = {
        "This month", "Last month", "Past month", "First half of this month",
        "Second half of a month", "This week", "Last week", "Last seven days"};
    return index >= 0 && index < kRangeCount ? QString::fromLatin1(names[index]) : QString();
}

QString RangeText(const DateRange& range)
{
    return ShortDate(range.start) + QStringLiteral(" - ") + ShortDate(range.end);
}

} // namespace DateRanges
