#include "core/UtilitiesDates.h"

#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"

#include <QStringList>
#include <QTime>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

const QDate kEpoch(1904, 1, 1);
constexpr qint64 kMillisPerDay = 86400LL * 1000;

// Learnt on the first parse of the run and kept; empty until then.
std::optional<Utilities::DateFieldOrder>& learntOrder()
{
    static std::optional<Utilities::DateFieldOrder> order;
    return order;
}

// A part of a typed date read as a whole number; the parts hold ASCII digits
// only, and an empty part reads as 0. A part too long to be any calendar
// number gives nothing rather than overflowing.
std::optional<int> partNumber(const QString& part)
{
    qsizetype first = 0;
    while (first < part.size() && part.at(first) == QLatin1Char('0'))
        ++first;
    if (part.size() - first > 9)
        return std::nullopt;
    int value = 0;
    for (qsizetype i = first; i < part.size(); ++i)
        value = value * 10 + (part.at(i).unicode() - '0');
    return value;
}

// The first character after the first digit that is not a digit. Skipping
// what comes before the first digit keeps a leading day-period word (as in a
// Korean short time) from being taken for the separator.
QString separatorIn(const QString& text)
{
    bool seenDigit = false;
    for (const QChar c : text) {
        if (c.isDigit())
            seenDigit = true;
        else if (seenDigit)
            return QString(c);
    }
    return {};
}

} // namespace

namespace Utilities {

qint32 DateInteger(const QDate& date)
{
    return Trail("Utilities.DateInteger", [&]() -> qint32 {
        return date.isValid() ? static_cast<qint32>(kEpoch.daysTo(date)) : 0;
    });
}

qint32 DateInteger(const QDateTime& dateTime)
{
    return Trail("Utilities.DateInteger", [&]() -> qint32 {
        // The date's own calendar day: a time of day never moves a date to
        // the next day, before 1904 as well as after.
        return dateTime.isValid() ? DateInteger(dateTime.date()) : 0;
    });
}

QDate DateFromInteger(qint32 dayNumber)
{
    return Trail("Utilities.DateFromInteger", [&] { return kEpoch.addDays(dayNumber); });
}

QDateTime DateTimeFromInteger(double dayNumber)
{
    return Trail("Utilities.DateTimeFromInteger", [&]() -> QDateTime {
        if (!std::isfinite(dayNumber) || std::fabs(dayNumber) > 1.0e9)
            return {};
        const double whole = std::floor(dayNumber);
        const QDate day = kEpoch.addDays(static_cast<qint64>(whole));
        const qint64 millis = std::clamp<qint64>(std::llround((dayNumber - whole) * kMillisPerDay), 0,
                                                 kMillisPerDay - 1);
        const QDateTime wallClock(day, QTime::fromMSecsSinceStartOfDay(static_cast<int>(millis)));
        if (wallClock.isValid())
            return wallClock;
        // That wall-clock time does not exist (a daylight-saving gap): count
        // from the start of the day instead.
        return day.startOfDay().addMSecs(millis);
    });
}

std::optional<DateFieldOrder> LearnDateFieldOrder(const QLocale& locale)
{
    return Trail("Utilities.LearnDateFieldOrder", [&]() -> std::optional<DateFieldOrder> {
        const QString shortDate = locale.toString(QDate(2005, 12, 31), QLocale::ShortFormat);
        // "05" is found in the two-digit and the four-digit year alike.
        struct Field {
            qsizetype position;
            char label;
        };
        std::array<Field, 3> fields{{{shortDate.indexOf(QLatin1String("05")), 'y'},
                                     {shortDate.indexOf(QLatin1String("12")), 'm'},
                                     {shortDate.indexOf(QLatin1String("31")), 'd'}}};
        for (const Field& f : fields) {
            if (f.position < 0)
                return std::nullopt;
        }
        std::sort(fields.begin(), fields.end(),
                  [](const Field& a, const Field& b) { return a.position < b.position; });
        DateFieldOrder order;
        for (int i = 0; i < 3; ++i) {
            switch (fields[i].label) {
            case 'y': order.yearPos = i; break;
            case 'm': order.monthPos = i; break;
            default: order.dayPos = i; break;
            }
        }
        return order;
    });
}

DateFieldOrder DateFieldOrderInUse()
{
    return Trail("Utilities.DateFieldOrderInUse", [&] {
        auto& order = learntOrder();
        // A locale that cannot teach the order must not refuse every typed
        // date for the rest of the run: fall back to month/day/year.
        if (!order)
            order = LearnDateFieldOrder(QLocale()).value_or(kMonthDayYear);
        return *order;
    });
}

void ForgetDateFieldOrder()
{
    learntOrder().reset();
}

bool validDate(const QString& text, QDate& date, int bias)
{
    return Trail("Utilities.validDate",
                 [&] { return validDate(text, date, bias, DateFieldOrderInUse(), QDate::currentDate()); });
}

bool validDate(const QString& text, QDate& date, int bias, const DateFieldOrder& order, const QDate& today)
{
    return Trail("Utilities.validDate", [&]() -> bool {
        const std::array<int, 3> positions{order.yearPos, order.monthPos, order.dayPos};
        for (int p : positions) {
            if (p < 0 || p > 2)
                return false;
        }

        // The text holds digits and one or two of a single separator.
        QString rest = text;
        rest.removeIf(IsAsciiDigit);
        if (rest.isEmpty() || rest.size() > 2 || (rest.size() == 2 && rest.at(0) != rest.at(1)))
            return false;
        const QChar separator = rest.at(0);

        QStringList parts = text.split(separator);
        // A date written year first with the year in full ("2026-12-31")
        // is read as year, month and day whatever the locale's order: no
        // order has four digits for a month or a day.
        DateFieldOrder usedOrder = order;
        if (parts.size() == 3 && parts.at(0).size() == 4)
            usedOrder = DateFieldOrder{0, 1, 2};
        const std::array<int, 3> used{usedOrder.yearPos, usedOrder.monthPos, usedOrder.dayPos};
        bool yearSupplied = false;
        if (parts.size() == 2) {
            parts.insert(order.yearPos, QString::number(today.year()).rightJustified(4, QLatin1Char('0')));
            yearSupplied = true;
        }
        if (parts.size() != 3)
            return false;

        const auto yearPart = partNumber(parts.at(used[0]));
        const auto monthPart = partNumber(parts.at(used[1]));
        const auto dayPart = partNumber(parts.at(used[2]));
        if (!yearPart || !monthPart || !dayPart)
            return false;
        int year = *yearPart;
        const int month = *monthPart;
        const int day = *dayPart;

        const int thisYear = today.year();
        if (year < 100) {
            year += (thisYear / 100) * 100;
            if (bias < 0 && year > thisYear)
                year -= 100;
            else if (bias > 0 && year < thisYear)
                year += 100;
        } else if (yearSupplied) {
            const bool later = month > today.month() || (month == today.month() && day > today.day());
            const bool earlier = month < today.month() || (month == today.month() && day < today.day());
            if (bias < 0 && later)
                year = thisYear - 1;
            else if (bias > 0 && earlier)
                year = thisYear + 1;
        }

        // An impossible combination (day 0, month 13, 30 February) is no date.
        if (!QDate::isValid(year, month, day))
            return false;
        date = QDate(year, month, day);
        return true;
    });
}

namespace {

// Whether dates the locale writes in the format read back as typed dates.
bool readsBack(const QLocale& locale, const QString& format, const DateFieldOrder& order)
{
    // A known date, read back with a "today" of its own century.
    const QDate probe(2005, 12, 31);
    QDate read;
    return validDate(locale.toString(probe, format), read, 0, order, QDate(2005, 6, 1)) && read == probe;
}

} // namespace

QString ShortDateFormat(const QLocale& locale)
{
    return Trail("Utilities.ShortDateFormat", [&]() -> QString {
        const QString format = locale.dateFormat(QLocale::ShortFormat);
        // Worked out once per locale and kept: dates are shown row by row.
        thread_local QString lastKey;
        thread_local QString lastFormat;
        const QString key = locale.name() + QLatin1Char('|') + format;
        if (key == lastKey)
            return lastFormat;
        const DateFieldOrder order = LearnDateFieldOrder(locale).value_or(kMonthDayYear);
        QString chosen = format;
        if (!readsBack(locale, format, order)) {
            const QString found = separatorIn(locale.toString(QDate(2005, 12, 31), format));
            const QString separator = found.size() == 1 && found.at(0).isPunct() ? found : QStringLiteral("/");
            std::array<QString, 3> fields;
            fields[static_cast<size_t>(order.yearPos)] = QStringLiteral("yyyy");
            fields[static_cast<size_t>(order.monthPos)] = QStringLiteral("MM");
            fields[static_cast<size_t>(order.dayPos)] = QStringLiteral("dd");
            chosen = fields[0] + separator + fields[1] + separator + fields[2];
        }
        lastKey = key;
        lastFormat = chosen;
        return chosen;
    });
}

QString FullYearDateText(const QDate& date, const QLocale& locale)
{
    return Trail("Utilities.FullYearDateText", [&] {
        const QString format = ShortDateFormat(locale);
        if (format.contains(QLatin1String("yyyy")) || !format.contains(QLatin1String("yy")))
            return ShortDateText(date, locale);
        QString full = format;
        full.replace(QLatin1String("yy"), QLatin1String("yyyy"));
        return locale.toString(date, full);
    });
}

QString ShortDateText(const QDate& date, const QLocale& locale)
{
    return Trail("Utilities.ShortDateText", [&] {
        const QString format = ShortDateFormat(locale);
        // A form of numbers only is written with the digits a typed date
        // holds, whatever digits the locale writes.
        if (format == locale.dateFormat(QLocale::ShortFormat))
            return locale.toString(date, format);
        return QLocale::c().toString(date, format);
    });
}

QString GetDateSeparator(const QLocale& locale)
{
    return Trail("Utilities.GetDateSeparator", [&] {
        return separatorIn(ShortDateText(QDate::currentDate(), locale));
    });
}

QString GetTimeSeparator(const QLocale& locale)
{
    return Trail("Utilities.GetTimeSeparator",
                 [&] { return separatorIn(locale.toString(QTime::currentTime(), QLocale::ShortFormat)); });
}

QString GMTOffsetWithFormat(const QDateTime& date)
{
    return Trail("Utilities.GMTOffsetWithFormat", [&]() -> QString {
        if (!date.isValid())
            return {};
        const int offsetSeconds = date.offsetFromUtc();
        const int totalMinutes = std::abs(offsetSeconds) / 60;
        // The sign comes from the whole offset, so that an offset of less
        // than an hour west of GMT keeps its minus.
        const QChar sign = offsetSeconds < 0 ? QLatin1Char('-') : QLatin1Char('+');
        return QStringLiteral(" %1%2:%3")
            .arg(sign)
            .arg(totalMinutes / 60)
            .arg(totalMinutes % 60, 2, 10, QLatin1Char('0'));
    });
}

} // namespace Utilities
