#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// One month as the pop-up calendar lays it out: a grid of seven columns
// (Sunday first) and six rows whose cells are numbered 1 to 42, row by row.
// Day 1 lies in the cell numbered by its weekday (1 = Sunday ... 7 =
// Saturday) and the other days follow; the cells before day 1 and after the
// last day are empty. Cell 0 never holds a day.
class CalendarMonth {
public:
    static constexpr int kColumns = 7;
    static constexpr int kRows = 6;
    static constexpr int kCells = kColumns * kRows;
    // The years a calendar can show.
    static constexpr int kFirstYear = 1;
    static constexpr int kLastYear = 9999;

    // The month of the date (today's month for a null date).
    explicit CalendarMonth(const QDate& date = QDate());
    CalendarMonth(int year, int month);

    [[nodiscard]] int Year() const { return m_year; }
    [[nodiscard]] int Month() const { return m_month; }
    [[nodiscard]] int DaysInMonth() const { return m_days; }
    // The cell of day 1: the weekday of the month's first day, 1 = Sunday.
    [[nodiscard]] int FirstCell() const { return m_firstCell; }
    // The grid rows the month's days take (4 to 6).
    [[nodiscard]] int RowsUsed() const;

    // The day in a cell (0 to 42); 0 for an empty cell or one off the grid.
    [[nodiscard]] int DayInCell(int cell) const;
    // The cell of a day of this month; 0 for a day the month lacks.
    [[nodiscard]] int CellOfDay(int day) const;
    // The date in a cell; nothing for an empty cell.
    [[nodiscard]] std::optional<QDate> DateInCell(int cell) const;

    // The same month of another year, the years kept between kFirstYear and
    // kLastYear; and another month of the same year (1 to 12).
    [[nodiscard]] CalendarMonth InYear(int year) const;
    [[nodiscard]] CalendarMonth WithMonth(int month) const;

    // The cell at a column (0 = Sunday) and row (0 = top), and back.
    [[nodiscard]] static int CellAt(int column, int row) { return row * kColumns + column + 1; }
    [[nodiscard]] static int ColumnOfCell(int cell) { return (cell - 1) % kColumns; }
    [[nodiscard]] static int RowOfCell(int cell) { return (cell - 1) / kColumns; }

    // The Gregorian length of a month: 29 days in February of a year
    // divisible by 4, except centuries not divisible by 400; 0 for a month
    // number outside 1 to 12.
    [[nodiscard]] static int GetMaxDaysInMonth(int month, int year);

    // The weekday initials over the columns (Sunday first) and the
    // abbreviated month names (January first) in the locale; English ones
    // where the locale gives none.
    [[nodiscard]] static QStringList DayLabels(const QLocale& locale = QLocale());
    [[nodiscard]] static QStringList MonthLabels(const QLocale& locale = QLocale());

private:
    int m_year;
    int m_month;
    int m_days = 0;
    int m_firstCell = 1;
};

// How the calendar's four-digit year field treats a key: typed, refused
// with the alert sound, or taken as the end of the entry (the year is then
// shown).
namespace CalendarYearField {

inline constexpr int kMaxLength = 4;

enum class KeyAction { PassOn, Refuse, Commit };

// key is the Qt key code, text what the key types; length the number of
// characters already in the field; ctrl whether Ctrl is held (the editing
// shortcuts work as usual).
[[nodiscard]] KeyAction ForKey(int key, const QString& text, int length, bool ctrl);

// The year a field's text stands for; nothing for an empty text or one that
// is no year the calendar can show.
[[nodiscard]] std::optional<int> Year(const QString& text);

} // namespace CalendarYearField
