#pragma once

#include <QDate>
#include <QString>
#include <array>

// One ready-made date range of the quick date-range menu.
struct DateRange {
    QDate start;
    QDate end;

    friend bool operator==(const DateRange&, const DateRange&) = default;
};

// The date arithmetic behind the quick date-range menu, on a given "today",
// so the ranges can be checked without a clock or a window.
namespace DateRanges {

inline constexpr int kRangeCount = 8;

// The weekday number of a date: 1 = Sunday ... 7 = Saturday.
[[nodiscard]] int Weekday(const QDate& date);

// The date of a day in a month, carrying like calendar fields do: day 0 is
// the last day of the month before, day 32 of January is 1 February, month 0
// is December of the year before, month 13 January of the next.
[[nodiscard]] QDate Carried(int year, int month, int day);

// Moves start to the first day of its month and end to the last day of its
// own month.
void GetMonthDates(QDate& start, QDate& end);

// Moves start back to the first day of its week and makes end six days
// later; weekStart 0 starts weeks on Sunday, 1 on Monday.
void GetWeekDates(QDate& start, QDate& end, int weekStart);

// The month that holds today: its first and its last day.
[[nodiscard]] DateRange CurrentMonth(const QDate& today);

// The week that holds today: from the latest day, today included, that falls
// on the week's first weekday (weekStart 0 Sunday ... 6 Saturday) to six days
// later. A weekStart outside 0 to 6 starts the week today.
[[nodiscard]] DateRange CurrentWeek(const QDate& today, int weekStart);

// The eight ranges of the menu, in menu order: this month, last month, one
// month back to today, the first half of this month, the latest second half
// of a month, this week, last week (weeks from Monday), the last seven days.
[[nodiscard]] std::array<DateRange, kRangeCount> QuickRanges(const QDate& today);

// The name of the menu's range at index (0 to kRangeCount - 1): "This
// month", "Last month", ...; empty for another index.
[[nodiscard]] QString RangeName(int index);

// The menu text of a range: both dates in the short date form, " - " between.
[[nodiscard]] QString RangeText(const DateRange& range);

// A date in the system's short date form.
[[nodiscard]] QString ShortDate(const QDate& date);

} // namespace DateRanges
