// The text form of a saved invoice line's amounts, hours and dates: the
// fixed form new saves write, the locale texts older files hold, and both
// shown again in the current locale.
#include "invoices/InvoiceStoredText.h"

#include "core/PinnedLocale.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesDates.h"
#include "data/CurrencyFormat.h"

#include <gtest/gtest.h>

#include <optional>

using InvoiceStoredText::DayOrder;

namespace {

class InvoiceStoredTextTest : public ::testing::Test {
protected:
    InvoiceStoredTextTest()
    {
        Prefs::ResetArrays();
        Prefs::StringPrefs(Prefs::kCurrencySymbol) = QStringLiteral("$");
        Prefs::BoolPrefs(Prefs::kShowCents) = true;
        Prefs::BoolPrefs(Prefs::kThousandsSeparator) = true;
    }
    ~InvoiceStoredTextTest() override { Prefs::ResetArrays(); }
};

TEST_F(InvoiceStoredTextTest, AmountsAreWrittenAsPlainDecimals)
{
    for (const char* locale : {"C", "de_DE", "fr_FR"}) {
        const PinnedLocale pinned(locale);
        EXPECT_EQ(InvoiceStoredText::Amount(1234.56), QStringLiteral("1234.56")) << locale;
        EXPECT_EQ(InvoiceStoredText::Amount(-1000.005), QStringLiteral("-1000.01")) << locale;
        EXPECT_EQ(InvoiceStoredText::Amount(-0.001), QStringLiteral("0.00")) << locale;
        EXPECT_EQ(InvoiceStoredText::Amount(250), QStringLiteral("250.00")) << locale;
        EXPECT_EQ(InvoiceStoredText::Date(QDate(2027, 1, 2)), QStringLiteral("2027-01-02")) << locale;
        EXPECT_EQ(InvoiceStoredText::Date(QDate()), QString()) << locale;
    }
}

TEST_F(InvoiceStoredTextTest, StoredAmountsOfEveryFormAreReadAsWritten)
{
    struct Case {
        const char16_t* stored;
        std::optional<double> value;
    };
    const Case cases[] = {
        // The fixed form.
        {u"1234.56", 1234.56},
        {u"-0.50", -0.5},
        {u"250.00", 250},
        // Older files, as their writer's locale showed the amount.
        {u"1,234.56", 1234.56},
        {u"-1,234.56", -1234.56},
        {u"$1,234.56", 1234.56},
        {u"-$1,234.56", -1234.56},
        {u"$-1,234.56", -1234.56},
        {u"(1,234.56)", -1234.56},
        {u"1.234,56", 1234.56},
        {u"-1.234,56", -1234.56},
        {u"1\u202F234,56", 1234.56},
        {u"1\u00A0234,56 \u20AC", 1234.56},
        {u"1\u2019234.56", 1234.56},
        {u"1,23,456.78", 123456.78},
        {u"1.234.567", 1234567},
        // Two decimals or none: three digits after a separator are grouped.
        {u"1.234", 1234},
        {u"1,234", 1234},
        {u"12,5", 12.5},
        {u"7", 7},
        // No amount.
        {u"", std::nullopt},
        {u"--", std::nullopt},
        {u"P", std::nullopt},
        {u"NR", std::nullopt},
        {u"1:30", std::nullopt},
        {u"*12", std::nullopt},
        {u"1.234.56", std::nullopt},
        {u"1,2345,678", std::nullopt},
    };
    for (const Case& c : cases) {
        const QString stored = QString::fromUtf16(c.stored);
        const std::optional<double> read = InvoiceStoredText::ReadAmount(stored);
        ASSERT_EQ(read.has_value(), c.value.has_value()) << stored.toStdString();
        if (c.value)
            EXPECT_DOUBLE_EQ(*read, *c.value) << stored.toStdString();
    }
}

TEST_F(InvoiceStoredTextTest, StoredDatesOfEveryFormAreReadAsWritten)
{
    struct Case {
        const char* stored;
        DayOrder order;
        QDate date;
    };
    const Case cases[] = {
        {"2027-01-02", DayOrder::Unknown, QDate(2027, 1, 2)},
        {"2008/01/15", DayOrder::Unknown, QDate(2008, 1, 15)},
        // A dotted date is day first; a part above 12 is the day.
        {"02.01.2027", DayOrder::MonthFirst, QDate(2027, 1, 2)},
        {"01/15/2008", DayOrder::DayFirst, QDate(2008, 1, 15)},
        {"15/01/2008", DayOrder::MonthFirst, QDate(2008, 1, 15)},
        {"15-01-2008", DayOrder::Unknown, QDate(2008, 1, 15)},
        // Either way round: the order the other dates show.
        {"02/01/2027", DayOrder::DayFirst, QDate(2027, 1, 2)},
        {"02/01/2027", DayOrder::MonthFirst, QDate(2027, 2, 1)},
        {"1/2/27", DayOrder::MonthFirst, QDate(2027, 1, 2)},
        // No date.
        {"", DayOrder::Unknown, QDate()},
        {"13/13/2008", DayOrder::Unknown, QDate()},
        {"02/30/2008", DayOrder::MonthFirst, QDate()},
        {"2 Jan 2027", DayOrder::Unknown, QDate()},
        {"02/01/202", DayOrder::DayFirst, QDate()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InvoiceStoredText::ReadDate(QString::fromLatin1(c.stored), c.order), c.date) << c.stored;

    // Without a hint, the current locale's order settles it.
    {
        const PinnedLocale pinned("fr_FR");
        EXPECT_EQ(InvoiceStoredText::ReadDate(QStringLiteral("02/01/2027")), QDate(2027, 1, 2));
    }
    {
        const PinnedLocale pinned("C");
        EXPECT_EQ(InvoiceStoredText::ReadDate(QStringLiteral("02/01/2027")), QDate(2027, 2, 1));
    }
}

TEST_F(InvoiceStoredTextTest, TheOrderIsTheOneTheOtherDatesShow)
{
    struct Case {
        QStringList dates;
        DayOrder order;
    };
    const Case cases[] = {
        {{QStringLiteral("15/01/2008"), QStringLiteral("02/01/2027")}, DayOrder::DayFirst},
        {{QStringLiteral("01/15/2008"), QStringLiteral("2027-01-02")}, DayOrder::MonthFirst},
        {{QStringLiteral("01/15/2008"), QStringLiteral("15/01/2008")}, DayOrder::Unknown},
        {{QStringLiteral("02.01.2027"), QStringLiteral("15.01.2008")}, DayOrder::Unknown},
        {{QStringLiteral("02/01/2027"), QString()}, DayOrder::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InvoiceStoredText::OrderShownBy(c.dates), c.order) << c.dates.join(u' ').toStdString();
}

// What a line shows in the locale is saved in the fixed form and shows the
// same again in that locale; what is no amount or date stays as it is.
TEST_F(InvoiceStoredTextTest, ShownTextsAreSavedInTheFixedFormAndShownAgain)
{
    for (const char* locale : {"C", "de_DE", "fr_FR"}) {
        SCOPED_TRACE(locale);
        const PinnedLocale pinned(locale);
        for (const double value : {1234.56, -1234.56, 0.5, 0.0, 1234567.0}) {
            const QString shown = CurrencyFormat::FormatCurr(value, static_cast<int>(CurrencyFormat::kAmount));
            const QString stored = InvoiceStoredText::StoredFromShown(QStringLiteral("EntryTotal"), shown);
            EXPECT_EQ(stored, QString::number(value, 'f', 2)) << shown.toStdString();
            EXPECT_EQ(InvoiceStoredText::ShownAmount(stored), shown);
            // With the symbol too.
            EXPECT_EQ(InvoiceStoredText::StoredFromShown(QStringLiteral("Net"), CurrencyFormat::FormatCurr(value, true)),
                      stored);
        }
        const QString hours = CurrencyFormat::FormatHours(2.5, true);
        EXPECT_EQ(InvoiceStoredText::StoredFromShown(QStringLiteral("Hours"), hours), QStringLiteral("2.50"));
        EXPECT_EQ(InvoiceStoredText::ShownHours(QStringLiteral("2.50")), hours);
        const QDate day(2008, 1, 15);
        const QString date = Utilities::FullYearDateText(day);
        EXPECT_EQ(InvoiceStoredText::StoredFromShown(QStringLiteral("Date"), date), QStringLiteral("2008-01-15"));
        EXPECT_EQ(InvoiceStoredText::ShownDate(QStringLiteral("2008-01-15")), date);
        for (const char* kept : {"--", "P", "NR", "1:30", "", "Research"}) {
            const QString text = QString::fromLatin1(kept);
            EXPECT_EQ(InvoiceStoredText::StoredFromShown(QStringLiteral("Hours"), text), text);
            EXPECT_EQ(InvoiceStoredText::StoredFromShown(QStringLiteral("Date"), text), text);
            EXPECT_EQ(InvoiceStoredText::StoredFromShown(QStringLiteral("EntryTotal"), text), text);
            EXPECT_EQ(InvoiceStoredText::ShownAmount(text), text);
            EXPECT_EQ(InvoiceStoredText::ShownDate(text), text);
        }
        // A note or category is never read as an amount.
        EXPECT_EQ(InvoiceStoredText::StoredFromShown(QStringLiteral("Note"), QStringLiteral("1,50")),
                  QStringLiteral("1,50"));
    }
    // A date the locale does not write so is kept as it stands.
    const PinnedLocale pinned("C");
    EXPECT_EQ(InvoiceStoredText::StoredFromShown(QStringLiteral("Date"), QStringLiteral("15/01/2008")),
              QStringLiteral("15/01/2008"));
}

} // namespace
