#pragma once

#include "core/RunLocale.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>

namespace Utilities {

// Day numbers: whole days from 1 January 1904 (day 0) to the date's own
// calendar day; the time of day is dropped. 0 also stands for a missing date,
// and an invalid (null) date gives 0. These numbers are stored in data and
// invoice files, so they never change meaning.
[[nodiscard]] qint32 DateInteger(const QDate& date);
[[nodiscard]] qint32 DateInteger(const QDateTime& dateTime);

// The date of a day number.
[[nodiscard]] QDate DateFromInteger(qint32 dayNumber);

// The local date and time of a day number with a fraction: the fraction is
// the wall-clock time of day (0.5 is noon, 37255.25 is 6:00 on 31 Dec 2005).
[[nodiscard]] QDateTime DateTimeFromInteger(double dayNumber);

// The 0-based places of year, month and day among the three parts of a typed
// date (month/day/year: month 0, day 1, year 2).
struct DateFieldOrder {
    int yearPos = -9;
    int monthPos = -9;
    int dayPos = -9;

    friend bool operator==(const DateFieldOrder&, const DateFieldOrder&) = default;
};

// The month/day/year order, used whenever the locale does not tell another.
inline constexpr DateFieldOrder kMonthDayYear{2, 0, 1};

// The order of the fields in the locale's short date, found from how it
// writes 31 December 2005; nothing when the short date does not show the
// year, the month and the day as plain numbers (a month name, other digits).
[[nodiscard]] std::optional<DateFieldOrder> LearnDateFieldOrder(const QLocale& locale);

// The order every typed date is read in during this run: learnt from the
// user's locale on first use, month/day/year when that locale's short date
// cannot teach it.
[[nodiscard]] DateFieldOrder DateFieldOrderInUse();

// Makes the next parse learn the field order again (the locale changed; tests).
void ForgetDateFieldOrder();

// Reads a typed date: digits and one or two of a single separator character,
// its fields in the order of DateFieldOrderInUse(), or year, month and day
// when the first field is a year in full ("2026-12-31"). A missing year is the
// current one, a year below 100 is completed with the current century.
// bias 0 takes the current century or year as they are; a negative bias
// keeps a completed year from lying in the future, a positive one from lying
// in the past. On success sets date and answers true; on failure answers
// false and leaves date as it was.
bool validDate(const QString& text, QDate& date, int bias = 0);

// The same with the field order and today's date given, so the result does
// not depend on the machine's locale or clock.
bool validDate(const QString& text, QDate& date, int bias, const DateFieldOrder& order, const QDate& today);

// The form dates are shown in wherever they are also typed, so that every
// date shown reads back as a typed date (validDate): the locale's short date
// when it does; otherwise year, month and day as numbers in the locale's
// order (month/day/year when it tells none), between the locale's separator
// when that is one punctuation mark and "/" otherwise ("MM/dd/yyyy" in the
// plain C locale, whose short date names the month).
[[nodiscard]] QString ShortDateFormat(const QLocale& locale = RunLocale::Current());
// The date in that form.
[[nodiscard]] QString ShortDateText(const QDate& date, const QLocale& locale = RunLocale::Current());
// The date in that form with the year in full: the form reports print
// their dates in ("15.01.2008", "1/15/2008").
[[nodiscard]] QString FullYearDateText(const QDate& date, const QLocale& locale = RunLocale::Current());

// The separator of the locale's short date as ShortDateFormat writes it
// (short time): the first character that is not a digit after the first
// digit of today's date (the current short time); empty when there is none.
// Read through GetSymbol, which keeps it.
[[nodiscard]] QString GetDateSeparator(const QLocale& locale = RunLocale::Current());
[[nodiscard]] QString GetTimeSeparator(const QLocale& locale = RunLocale::Current());

// The date's offset from GMT for time stamps: a blank, the signed hours and
// the minutes in two digits (" -5:00", " +0:00", " +5:30"); empty for an
// invalid date.
[[nodiscard]] QString GMTOffsetWithFormat(const QDateTime& date);

} // namespace Utilities
