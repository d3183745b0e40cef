/*
 * Checks the conversion between dates and day numbers counted from 1904, the reading of typed
 * dates, and the texts shown for dates, separators and GMT offsets. LearnDateFieldOrder works out
 * a locale's field order, and validDate reads a text by it; called without an order, validDate
 * follows the user's locale. Tests that depend on process-wide settings pin the locale or the time
 * zone for a scope. Many of the others pass the locale, the order and today's date themselves, so
 * their results do not change with the machine or the calendar.
 */
#include "core/UtilitiesDates.h"

#include "PinnedLocale.h"

#include <QTimeZone>
#include <gtest/gtest.h>
#include <optional>
#include <time.h>

using namespace Utilities;

namespace {

// Pins the local time zone for one test.
class PinnedTimeZone {
public:
    // Both members are read before the body overwrites TZ. The flag tells an unset variable from
    // one that is set but empty, so the destructor can bring back either state.
    explicit PinnedTimeZone(const char* zone) : hadZone_(qEnvironmentVariableIsSet("TZ")), previous_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        // The C library keeps its own reading of the zone, and functions such as localtime_r need
        // not look at TZ again, so it is told to.
        tzset();
    }
    ~PinnedTimeZone()
    {
        if (hadZone_)
            qputenv("TZ", previous_);
        else
            qunsetenv("TZ");
        tzset();
    }
    // A copy would restore the old zone a second time, possibly while another pin is in force.
    PinnedTimeZone(const PinnedTimeZone&) = delete;
    PinnedTimeZone& operator=(const PinnedTimeZone&) = delete;

private:
    bool hadZone_;
    QByteArray previous_;
};

// The typed-date examples are worked "during 2011".
const QDate kToday(2011, 6, 15);

} // namespace

TEST(UtilitiesDates, DayNumbersCountFromFirstJanuary1904)
{
    struct Case {
        QDate date;
        qint32 day;
    };
    // For 29 February 2000: the 96 years from 1904 hold 96 × 365 + 24 leap days = 35064 days, and
    // 31 + 28 more give 35123. Each row is checked in both directions, and the day before the
    // start must be -1.
    const Case cases[] = {
        {QDate(1904, 1, 1), 0},         {QDate(1904, 1, 2), 1},         {QDate(1903, 12, 31), -1},
        {QDate(2000, 2, 29), 35123},    {QDate(2005, 12, 31), 37255},   {QDate(2011, 1, 1), 39082},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateInteger(c.date), c.day) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(DateFromInteger(c.day), c.date) << c.day;
    }
    // An invalid date gives 0, the same number as 1 January 1904, so callers cannot recognise a
    // missing date by the result.
    EXPECT_EQ(DateInteger(QDate()), 0);
    EXPECT_EQ(DateInteger(QDateTime()), 0);
}

TEST(UtilitiesDates, AnyTimeOfADayGivesThatDay)
{
    PinnedTimeZone zone("America/New_York");
    // The times include both ends of the day. The last millisecond of 31 December 1903 is a tiny
    // negative fraction of a day; cutting it off toward zero would give 0 where -1 is due, so the
    // count has to round down.
    for (const QTime time : {QTime(0, 0), QTime(0, 0, 1), QTime(12, 0), QTime(23, 59, 59, 999)}) {
        EXPECT_EQ(DateInteger(QDateTime(QDate(2005, 12, 31), time)), 37255) << time.toString().toStdString();
        // Before 1904 too: the time of day never moves the date forward.
        EXPECT_EQ(DateInteger(QDateTime(QDate(1903, 12, 31), time)), -1) << time.toString().toStdString();
    }
    // A date in another zone counts its own calendar day.
    const QDateTime tokyoEvening(QDate(2005, 12, 31), QTime(23, 0), QTimeZone("Asia/Tokyo"));
    EXPECT_EQ(DateInteger(tokyoEvening), 37255);
}

// The fraction is a share of 24 wall-clock hours added to the day rounded down. For -0.5 the day
// is -1, 31 December 1903, and the remaining 0.5 makes noon. On 27 March 2011 Berlin skips an
// hour, so counting twelve elapsed hours from midnight would show 13:00 where 12:00 is expected.
TEST(UtilitiesDates, FractionalDayNumberIsTheLocalTimeOfDay)
{
    PinnedTimeZone zone("Europe/Berlin");
    const QDateTime start = DateTimeFromInteger(37255);
    EXPECT_EQ(start.date(), QDate(2005, 12, 31));
    EXPECT_EQ(start.time(), QTime(0, 0));
    EXPECT_EQ(DateInteger(start), 37255);
    EXPECT_EQ(DateTimeFromInteger(37255.5).time(), QTime(12, 0));
    EXPECT_EQ(DateTimeFromInteger(37255.25).time(), QTime(6, 0));
    // A negative day number with a fraction lies before 1904.
    EXPECT_EQ(DateTimeFromInteger(-0.5), QDateTime(QDate(1903, 12, 31), QTime(12, 0)));
    // On the day the clocks go forward the wall-clock time still counts.
    EXPECT_EQ(DateTimeFromInteger(DateInteger(QDate(2011, 3, 27)) + 0.5).time(), QTime(12, 0));
    // NaN names no day, and converting it to an integer is undefined in C++, so it has to yield an
    // invalid time instead.
    EXPECT_FALSE(DateTimeFromInteger(std::nan("")).isValid());
}

TEST(UtilitiesDates, MidnightThatDoesNotExistStillGivesThatDay)
{
    // Brazil moved its clocks forward at midnight: 4 November 2018 had no 00:00.
    PinnedTimeZone zone("America/Sao_Paulo");
    const qint32 day = DateInteger(QDate(2018, 11, 4));
    // The day's first moment is 01:00. Falling back to 23:00 of the evening before would turn the
    // round trip into day - 1, and an invalid result would lose the date, so both are checked.
    const QDateTime start = DateTimeFromInteger(day);
    ASSERT_TRUE(start.isValid());
    EXPECT_EQ(start.date(), QDate(2018, 11, 4));
    EXPECT_EQ(DateInteger(start), day);
}

TEST(UtilitiesDates, LearnsTheFieldOrderFromTheShortDate)
{
    struct Case {
        const char* locale;
        // The three numbers are the places of year, month and day in the text, counted from 0. For
        // 12/31/05 the year is in place 2, the month in 0 and the day in 1, which gives {2, 0, 1}.
        DateFieldOrder order;
    };
    const Case cases[] = {
        {"en_US", {2, 0, 1}}, // 12/31/05
        {"en_GB", {2, 1, 0}}, // 31/12/2005
        {"de_DE", {2, 1, 0}}, // 31.12.05
        {"sv_SE", {0, 1, 2}}, // 2005-12-31
        {"ja_JP", {0, 1, 2}}, // 2005/12/31
    };
    for (const Case& c : cases) {
        const auto order = LearnDateFieldOrder(QLocale(QString::fromLatin1(c.locale)));
        ASSERT_TRUE(order.has_value()) << c.locale;
        EXPECT_EQ(*order, c.order) << c.locale;
    }
    // Digits other than ASCII ones teach nothing.
    EXPECT_FALSE(LearnDateFieldOrder(QLocale(QLocale::Arabic, QLocale::Egypt)).has_value());
}

TEST(UtilitiesDates, TypedDatesMonthDayYear)
{
    struct Case {
        QString text;
        QDate expected; // null: refused
    };
    // The separator may vary between texts but not within one, and spaces at the ends are not
    // trimmed. A missing year is taken from today, while "12/31/" has an empty year that counts as
    // 00 and becomes 2000. A century is added to short years such as 05, but 105 stays the year
    // 105. Leading zeros do no harm; a number too large to hold is refused.
    const Case cases[] = {
        {QStringLiteral("12/31/05"), QDate(2005, 12, 31)},
        {QStringLiteral("1/2/2011"), QDate(2011, 1, 2)},
        {QStringLiteral("12/31"), QDate(2011, 12, 31)},
        {QStringLiteral("12-31-05"), QDate(2005, 12, 31)},
        {QStringLiteral("12 31 05"), QDate(2005, 12, 31)},
        {QStringLiteral("12/31-05"), QDate()},
        {QStringLiteral(" 12/31/05"), QDate()},
        {QStringLiteral("12/31/05 "), QDate()},
        {QStringLiteral("2/30/11"), QDate()},
        {QStringLiteral("13/1/11"), QDate()},
        {QStringLiteral("12/31/"), QDate(2000, 12, 31)},
        {QStringLiteral("/12/31"), QDate()},
        {QStringLiteral("12//31"), QDate()},
        {QStringLiteral("123105"), QDate()},
        {QStringLiteral(""), QDate()},
        {QStringLiteral("12/31/105"), QDate(105, 12, 31)},
        {QStringLiteral("12/31/05/1"), QDate()},
        {QStringLiteral("a/1/05"), QDate()},
        {QStringLiteral("2/29/12"), QDate(2012, 2, 29)},
        {QStringLiteral("2/29/11"), QDate()},
        {QStringLiteral("12/31/99999999999999999999"), QDate()},
        {QStringLiteral("0000012/031/2005"), QDate(2005, 12, 31)},
    };
    for (const Case& c : cases) {
        // A refused text must leave the caller's date as it was. This date is no row's expected
        // result, so an unwanted write shows up.
        const QDate untouched(1999, 9, 9);
        QDate date = untouched;
        const bool ok = validDate(c.text, date, 0, kMonthDayYear, kToday);
        EXPECT_EQ(ok, c.expected.isValid()) << c.text.toStdString();
        EXPECT_EQ(date, ok ? c.expected : untouched) << c.text.toStdString();
    }
}

TEST(UtilitiesDates, TypedDatesInOtherOrders)
{
    QDate date;
    ASSERT_TRUE(validDate(QStringLiteral("15.1.11"), date, 0, *LearnDateFieldOrder(QLocale(QStringLiteral("de_DE"))), kToday));
    EXPECT_EQ(date, QDate(2011, 1, 15));
    ASSERT_TRUE(validDate(QStringLiteral("11-1-15"), date, 0, *LearnDateFieldOrder(QLocale(QStringLiteral("sv_SE"))), kToday));
    EXPECT_EQ(date, QDate(2011, 1, 15));
    // A missing year goes in the year's own place.
    ASSERT_TRUE(validDate(QStringLiteral("1-15"), date, 0, *LearnDateFieldOrder(QLocale(QStringLiteral("sv_SE"))), kToday));
    // Read strictly by position, the 1 would be the year and the 15 an impossible month.
    EXPECT_EQ(date, QDate(2011, 1, 15));
}

TEST(UtilitiesDates, BiasKeepsCompletedYearsOnOneSideOfToday)
{
    struct Case {
        const char* text;
        int bias;
        QDate expected;
    };
    // Today is 15 June 2011. With -1 the result may not lie after today: "1/1/15" steps back a
    // century to 1915, "12/31" a single year to 2010. With 1 it may not lie before today: "1/1/10"
    // becomes 2110 and "1/1" becomes 2012. Today itself satisfies both, 0 moves nothing, and a
    // year typed in full is left alone.
    const Case cases[] = {
        {"1/1/15", -1, QDate(1915, 1, 1)},  {"1/1/10", -1, QDate(2010, 1, 1)},
        {"12/31", -1, QDate(2010, 12, 31)}, {"6/15", -1, QDate(2011, 6, 15)},
        {"1/1", -1, QDate(2011, 1, 1)},     {"1/1/10", 1, QDate(2110, 1, 1)},
        {"1/1/15", 1, QDate(2015, 1, 1)},   {"1/1", 1, QDate(2012, 1, 1)},
        {"6/15", 1, QDate(2011, 6, 15)},    {"12/31", 1, QDate(2011, 12, 31)},
        {"1/1/15", 0, QDate(2015, 1, 1)},   {"1/1/1915", 1, QDate(1915, 1, 1)},
    };
    for (const Case& c : cases) {
        QDate date;
        ASSERT_TRUE(validDate(QString::fromLatin1(c.text), date, c.bias, kMonthDayYear, kToday)) << c.text;
        EXPECT_EQ(date, c.expected) << c.text << " bias " << c.bias;
    }
}

TEST(UtilitiesDates, ParsesInTheUserLocaleOrder)
{
    PinnedLocale locale("en_GB");
    EXPECT_EQ(DateFieldOrderInUse(), (DateFieldOrder{2, 1, 0}));
    QDate date;
    ASSERT_TRUE(validDate(QStringLiteral("31/12/05"), date));
    EXPECT_EQ(date, QDate(2005, 12, 31));
    // In day-month order the 31 would be the month; the text is refused and not retried in the
    // other order.
    EXPECT_FALSE(validDate(QStringLiteral("12/31/05"), date));
}

TEST(UtilitiesDates, FailedLearningFallsBackToMonthDayYear)
{
    // This locale writes its dates with digits other than ASCII ones, so no order can be learned
    // and the default has to step in.
    PinnedLocale locale("ar_EG");
    EXPECT_EQ(DateFieldOrderInUse(), kMonthDayYear);
    QDate date;
    ASSERT_TRUE(validDate(QStringLiteral("12/31/05"), date));
    EXPECT_EQ(date, QDate(2005, 12, 31));
    // And it keeps working on later calls.
    ASSERT_TRUE(validDate(QStringLiteral("1/2/2011"), date));
    EXPECT_EQ(date, QDate(2011, 1, 2));
}

TEST(UtilitiesDates, Separators)
{
    EXPECT_EQ(GetDateSeparator(QLocale(QStringLiteral("en_US"))), QStringLiteral("/"));
    EXPECT_EQ(GetDateSeparator(QLocale(QStringLiteral("de_DE"))), QStringLiteral("."));
    EXPECT_EQ(GetDateSeparator(QLocale(QStringLiteral("sv_SE"))), QStringLiteral("-"));
    EXPECT_EQ(GetTimeSeparator(QLocale(QStringLiteral("en_US"))), QStringLiteral(":"));
    EXPECT_EQ(GetTimeSeparator(QLocale(QStringLiteral("fi_FI"))), QStringLiteral("."));
    // A day-period word before the hours is not the separator.
    EXPECT_EQ(GetTimeSeparator(QLocale(QStringLiteral("ko_KR"))), QStringLiteral(":"));
}

// Dates are shown in a form that typing reads back: the locale's own short
// date where it does, numbers in the locale's order otherwise (the plain C
// locale names the month in its short date).
TEST(UtilitiesDates, ShownDatesAreTypedDates)
{
    // Day and month are both 12 or less, so a swapped order would still be accepted and read as 1
    // May; comparing the date catches that.
    const QDate date(2024, 1, 5);
    struct Case {
        const char* locale;
        const char* shown;
        const char* separator;
    } cases[] = {
        {"C", "01/05/2024", "/"},
        {"en_US", "1/5/24", "/"},
        {"en_GB", "05/01/2024", "/"},
        {"de_DE", "05.01.24", "."},
    };
    for (const Case& c : cases) {
        PinnedLocale locale(c.locale);
        EXPECT_EQ(ShortDateText(date), QString::fromLatin1(c.shown)) << c.locale;
        EXPECT_EQ(GetDateSeparator(), QString::fromLatin1(c.separator)) << c.locale;
        QDate read;
        ASSERT_TRUE(validDate(ShortDateText(date), read)) << c.locale;
        EXPECT_EQ(read, date) << c.locale;
    }
}

TEST(UtilitiesDates, EveryLocaleReadsBackTheDatesItShows)
{
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    // A loop over an empty list would pass without testing anything.
    ASSERT_GT(locales.size(), 100);
    QStringList failed;
    for (const QLocale& each : locales) {
        // Falls back on the same order that is used for typing when a locale teaches none.
        const DateFieldOrder order = LearnDateFieldOrder(each).value_or(kMonthDayYear);
        // The two dates fail in different ways: swapping 31 and 12 is refused, while swapping 5
        // and 1 gives a wrong but valid date.
        for (const QDate& date : {QDate(2005, 12, 31), QDate(2024, 1, 5)}) {
            const QString shown = ShortDateText(date, each);
            QDate read;
            // Today is fixed, so the century given to two-digit years does not depend on when the
            // test runs. Failures are collected, not asserted, so that one run covers all the
            // locales.
            if (!validDate(shown, read, 0, order, QDate(2024, 6, 1)) || read != date)
                failed << each.name() + QStringLiteral(": ") + shown;
        }
    }
    EXPECT_TRUE(failed.isEmpty()) << failed.size() << " dates, e.g. " << failed.mid(0, 10).join(QStringLiteral(", ")).toStdString();
}

TEST(UtilitiesDates, GMTOffsetText)
{
    struct Case {
        int offsetSeconds;
        const char* expected;
    };
    // The hours are not padded, the minutes have two digits, and a space comes first. The sign has
    // to come from the whole offset: -1800 seconds is 0 full hours, so a sign taken from the hours
    // would turn " -0:30" into " +0:30".
    const Case cases[] = {
        {-5 * 3600, " -5:00"}, {0, " +0:00"},         {5 * 3600 + 1800, " +5:30"},
        {-3 * 3600 - 1800, " -3:30"}, {9 * 3600 + 1800, " +9:30"}, {-1800, " -0:30"},
        {12 * 3600 + 45 * 60, " +12:45"},
    };
    for (const Case& c : cases) {
        const QDateTime date(QDate(2011, 6, 15), QTime(10, 0), Qt::OffsetFromUTC, c.offsetSeconds);
        EXPECT_EQ(GMTOffsetWithFormat(date), QString::fromLatin1(c.expected)) << c.offsetSeconds;
    }
    EXPECT_EQ(GMTOffsetWithFormat(QDateTime()), QString());
    {
        // Checks a local time instead of a fixed offset. Darwin keeps no summer time, so +9:30
        // does not hang on the season.
        PinnedTimeZone zone("Australia/Darwin");
        EXPECT_EQ(GMTOffsetWithFormat(QDateTime(QDate(2011, 6, 15), QTime(10, 0))), QStringLiteral(" +9:30"));
    }
}
