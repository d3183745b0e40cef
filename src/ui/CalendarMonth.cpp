#include "ui/CalendarMonth.h"

#include "core/Trail.h"
#include "ui/DateEntryRules.h"
#include "ui/DateRanges.h"

#include <algorithm>

CalendarMonth::CalendarMonth(const QDate& date)
    : CalendarMonth(date.isValid() ? date.year() : QDate::currentDate().year(),
                    date.isValid() ? date.month() : QDate::currentDate().month())
{
}

CalendarMonth::CalendarMonth(int year, int month)
    : m_year(std::clamp(year, kFirstYear, kLastYear)), m_month(std::clamp(month, 1, 12))
{
    m_days = GetMaxDaysInMonth(m_month, m_year);
    m_firstCell = DateRanges::Weekday(QDate(m_year, m_month, 1));
}

int CalendarMonth::RowsUsed() const
{
    return RowOfCell(CellOfDay(m_days)) + 1;
}

int CalendarMonth::DayInCell(int cell) const
{
    const int day = cell - m_firstCell + 1;
    return cell >= 1 && cell <= kCells && day >= 1 && day <= m_days ? day : 0;
}

int CalendarMonth::CellOfDay(int day) const
{
    return day >= 1 && day <= m_days ? m_firstCell + day - 1 : 0;
}

std::optional<QDate> CalendarMonth::DateInCell(int cell) const
{
    const int day = DayInCell(cell);
    if (day == 0)
        return std::nullopt;
    return QDate(m_year, m_month, day);
}

CalendarMonth CalendarMonth::InYear(int year) const
{
    return CalendarMonth(year, m_month);
}

CalendarMonth CalendarMonth::WithMonth(int month) const
{
    return CalendarMonth(m_year, month);
}

int CalendarMonth::GetMaxDaysInMonth(int month, int year)
{
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 4: case 6: case 9: case 11:
        return 30;
    case 2:
        if (year % 100 == 0 && year % 400 != 0)
            return 28;
        return year % 4 == 0 ? 29 : 28;
    default:
        return 0;
    }
}

QStringList CalendarMonth::DayLabels(const QLocale& locale)
{
    return Trail("CalendarWindow.LoadDayLabels", [&] {
        QStringList labels = QStringLiteral("S,M,T,W,T,F,S").split(QLatin1Char(','));
        for (int column = 0; column < kColumns; ++column) {
            // Qt numbers the weekdays Monday 1 ... Sunday 7.
            const QString name = locale.standaloneDayName(column == 0 ? 7 : column, QLocale::NarrowFormat);
            if (!name.isEmpty())
                labels[column] = name.left(1);
        }
        return labels;
    });
}

QStringList CalendarMonth::MonthLabels(const QLocale& locale)
{
    return Trail("CalendarWindow.LoadMonthLabels", [&] {
        QStringList labels =
            QStringLiteral("Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec").split(QLatin1Char(','));
        for (int month = 1; month <= 12; ++month) {
            const QString name = locale.standaloneMonthName(month, QLocale::ShortFormat);
            if (!name.isEmpty())
                labels[month - 1] = name;
        }
        return labels;
    });
}

namespace CalendarYearField {

KeyAction ForKey(int key, const QString& text, int length, bool ctrl)
{
    if (ctrl)
        return KeyAction::PassOn;
    if (DateEntryRules::IsModifierKey(key))
        return KeyAction::PassOn;
    switch (key) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
    case Qt::Key_Tab:
        return length < kMaxLength ? KeyAction::Refuse : KeyAction::Commit;
    case Qt::Key_Backspace:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return KeyAction::PassOn;
    default:
        break;
    }
    if (text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9'))
        return KeyAction::PassOn;
    return KeyAction::Refuse;
}

std::optional<int> Year(const QString& text)
{
    bool ok = false;
    const int year = text.toInt(&ok);
    if (!ok || year < CalendarMonth::kFirstYear || year > CalendarMonth::kLastYear)
        return std::nullopt;
    return year;
}

} // namespace CalendarYearField
