#include "data/CurrencyFormat.h"

#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesNumbers.h"
#include "../core/PinnedLocale.h"

#include <gtest/gtest.h>

namespace {

// The currency preferences of one case.
struct Money {
    const char* symbol = "$";
    int placement = 0; // 0 before, 1 after
    bool separator = true;
    bool cents = true;
    int apply = 0; // which levels carry the symbol
};

void setMoney(const Money& m)
{
    Prefs::StringPrefs(Prefs::kCurrencySymbol) = QString::fromUtf8(m.symbol);
    Prefs::BytePrefs(Prefs::kCurrencySymbolPlacement) = m.placement;
    Prefs::BoolPrefs(Prefs::kThousandsSeparator) = m.separator;
    Prefs::BoolPrefs(Prefs::kShowCents) = m.cents;
    Prefs::BytePrefs(Prefs::kApplySymbol) = m.apply;
}

class CurrencyFormatTest : public ::testing::Test {
protected:
    CurrencyFormatTest() { Prefs::ResetArrays(); }
    ~CurrencyFormatTest() override { Prefs::ResetArrays(); }
    PinnedLocale locale{"en_US"};
};

constexpr int kByFlag = -1; // the Boolean form of FormatCurr, without a symbol
constexpr int kWithSymbol = -2; // the Boolean form, with a symbol

} // namespace

TEST_F(CurrencyFormatTest, AmountsByLevelAndPreferences)
{
    struct Case {
        double amount;
        int level; // or kByFlag / kWithSymbol
        Money money;
        const char* expected;
    };
    const Case cases[] = {
        // Level 0 always shows the symbol; a minus sign stands behind a symbol in front.
        {1234.5, 0, {}, "$1,234.50"},
        {-1234.5, 0, {}, "$-1,234.50"},
        // Subtotals and other amounts follow "Apply symbol:".
        {1234.5, 1, {.apply = 0}, "1,234.50"},
        {1234.5, 1, {.apply = 1}, "$1,234.50"},
        {1234.5, 2, {.apply = 1}, "1,234.50"},
        {1234.5, 2, {.apply = 2}, "$1,234.50"},
        // Plain amounts: no symbol and no grouping, whatever the preferences say.
        {1234.5, 8, {.apply = 2}, "1234.50"},
        {-1234567.5, 8, {.separator = true, .apply = 2}, "-1234567.50"},
        // Unknown levels: no symbol, grouping as the preference says.
        {1234.5, 5, {.apply = 2}, "1,234.50"},
        {1234.5, 5, {.separator = false, .apply = 2}, "1234.50"},
        // The Boolean form.
        {1234.5, kByFlag, {.apply = 2}, "1,234.50"},
        {-1234.5, kWithSymbol, {.placement = 1}, "-1,234.50$"},
        {1234.4, kWithSymbol, {.cents = false}, "$1,234"},
        {1234.5, kWithSymbol, {.cents = false}, "$1,235"},
        // Separator off; millions group in threes.
        {1234567.891, 0, {.separator = false}, "$1234567.89"},
        {1234567.891, 0, {}, "$1,234,567.89"},
        // Small values keep one integer digit; rounding to zero drops the sign.
        {0.5, 0, {}, "$0.50"},
        {-0.004, 0, {}, "$0.00"},
        {-0.3, 0, {.cents = false}, "$0"},
        {0, 0, {.cents = false}, "$0"},
        // Money rounding: a half cent goes away from zero.
        {0.285, 2, {}, "0.29"},
        {-0.285, 2, {}, "-0.29"},
        {999.995, 2, {}, "1,000.00"},
        // Symbols of several characters print as typed, even pattern characters.
        {1234.5, 0, {.symbol = "US$"}, "US$1,234.50"},
        {1234.5, 0, {.symbol = "Fr.", .placement = 1}, "1,234.50Fr."},
        {1234.5, 0, {.symbol = "0\\#", .placement = 1}, "1,234.500\\#"},
        {1234.5, 0, {.symbol = " €", .placement = 1}, "1,234.50 €"},
        {1234.5, 0, {.symbol = ""}, "1,234.50"},
    };
    for (const Case& c : cases) {
        setMoney(c.money);
        QString text;
        if (c.level == kByFlag)
            text = CurrencyFormat::FormatCurr(c.amount);
        else if (c.level == kWithSymbol)
            text = CurrencyFormat::FormatCurr(c.amount, true);
        else
            text = CurrencyFormat::FormatCurr(c.amount, c.level);
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.amount << " level " << c.level;
    }
}

TEST_F(CurrencyFormatTest, PatternsFromArgumentsAndPreferences)
{
    setMoney({.symbol = "€", .placement = 1, .separator = true, .cents = true, .apply = 1});
    struct Case {
        QString pattern;
        const char* expected;
    };
    const Case cases[] = {
        // An empty symbol stands for the one stored, escaped.
        {CurrencyFormat::CurrencyFormatStr(true, {}, false, true, 1), "-#.00\\€"},
        {CurrencyFormat::CurrencyFormatStr(true, {}, true, false, 0), "\\€-,#"},
        // A symbol given is pattern text already.
        {CurrencyFormat::CurrencyFormatStr(true, QStringLiteral("\\$"), true, true, 0), "\\$-,#.00"},
        {CurrencyFormat::CurrencyFormatStr(false, QStringLiteral("\\$"), false, false, 0), "-#"},
        // By level: 0 always, 1 with "Apply symbol:" 1, 2 not; 8 keeps the grouping.
        {CurrencyFormat::CurrencyFormatStr(0), "-,#.00\\€"},
        {CurrencyFormat::CurrencyFormatStr(1), "-,#.00\\€"},
        {CurrencyFormat::CurrencyFormatStr(2), "-,#.00"},
        {CurrencyFormat::CurrencyFormatStr(8), "-,#.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pattern, QString::fromUtf8(c.expected));
}

TEST_F(CurrencyFormatTest, PatternElements)
{
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {7, "0", "7"},
        {7, "00", "07"},
        {123, "00", "123"},
        {-7.25, "-0.00", "-7.25"},
        {7.25, "-0.00", "7.25"},
        {1234.5, "#,##0.00", "1,234.50"},
        {1234.5, "-#.0", "1234.5"},
        {12, "\\-#", "-12"},
        {12, "#\\.", "12."},
        {12, "# h.", "12 h."},
        {12.5, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CurrencyFormat::FormatWithPattern(c.value, QString::fromUtf8(c.pattern)),
                  QString::fromUtf8(c.expected))
            << c.pattern;
}

TEST_F(CurrencyFormatTest, LocaleSeparatorsAreReadBack)
{
    struct Case {
        const char* locale;
        double amount;
        Money money;
        QString expected;
    };
    const Case cases[] = {
        {"de_DE", -1234.5, {.symbol = "€", .placement = 1}, QStringLiteral("-1.234,50€")},
        {"de_DE", 1234567.891, {.symbol = "€", .placement = 1, .separator = false}, QStringLiteral("1234567,89€")},
        {"fr_FR", 1234.5, {.symbol = "€", .placement = 1},
         QStringLiteral("1") + QLocale(QStringLiteral("fr_FR")).groupSeparator() + QStringLiteral("234,50€")},
        {"en_US", -98765.43, {}, QStringLiteral("$-98,765.43")},
    };
    for (const Case& c : cases) {
        PinnedLocale pinned(c.locale);
        setMoney(c.money);
        const QString text = CurrencyFormat::FormatCurr(c.amount, 0);
        EXPECT_EQ(text, c.expected) << c.locale;
        // The amount comes back from its text with the same separators.
        EXPECT_DOUBLE_EQ(Globals::StripDollars(text), Utilities::QMRound(c.amount)) << c.locale;
        EXPECT_DOUBLE_EQ(Utilities::LocaleVal(CurrencyFormat::FormatCurr(c.amount, 8)), Utilities::QMRound(c.amount))
            << c.locale;
    }
}

TEST_F(CurrencyFormatTest, HoursDecimalAndHoursAndMinutes)
{
    struct Case {
        double hours;
        bool forceDecimal;
        int display; // kHoursDisplay
        const char* expected;
    };
    const Case cases[] = {
        {1.5, false, 0, "1.50"},
        {1.5, false, 1, "1:30"},
        {1.5, true, 1, "1.50"},
        {2.004, true, 0, "2.00"},
        {0.25, false, 0, "0.25"},
        {-1.5, false, 0, "-1.50"},
        {1234.5, false, 0, "1234.50"},
        {2.25, false, 1, "2:15"},
        {3, false, 1, "3:00"},
        {0, false, 1, "0:00"},
        // The sign once in front.
        {-1.5, false, 1, "-1:30"},
        {-0.25, false, 1, "-0:15"},
        {-0.004, false, 1, "0:00"},
        // Rounded to the minute: 59.5 minutes and more carry into the hour.
        {59.5 / 60, false, 1, "1:00"},
        {1 + 59.5 / 60, false, 1, "2:00"},
        {1 + 59.4 / 60, false, 1, "1:59"},
        {0.5 / 60, false, 1, "0:01"},
        {-(1 + 59.5 / 60), false, 1, "-2:00"},
        {100.75, false, 1, "100:45"},
    };
    for (const Case& c : cases) {
        Prefs::BytePrefs(Prefs::kHoursDisplay) = c.display;
        EXPECT_EQ(CurrencyFormat::FormatHours(c.hours, c.forceDecimal), QString::fromUtf8(c.expected))
            << c.hours << " display " << c.display;
    }
    EXPECT_EQ(CurrencyFormat::FormatMinsAndSecs(2.25), QStringLiteral("2:15"));
}

TEST_F(CurrencyFormatTest, HoursTakeTheLocaleSeparators)
{
    PinnedLocale pinned("de_DE");
    EXPECT_EQ(CurrencyFormat::FormatHours(1.5, true), QStringLiteral("1,50"));
    const QString separator = Utilities::gTimeSym();
    ASSERT_FALSE(separator.isEmpty());
    Prefs::BytePrefs(Prefs::kHoursDisplay) = 1;
    EXPECT_EQ(CurrencyFormat::FormatHours(1.5, false), QStringLiteral("1") + separator + QStringLiteral("30"));
    // Typed back, the text gives the same time.
    EXPECT_EQ(Globals::TimeEntryToSecs(CurrencyFormat::FormatHours(1.5, false)), 5400);
}

TEST_F(CurrencyFormatTest, ExpenseQuantityColumn)
{
    struct Case {
        double units;
        double rate;
        int display; // kExpenseQuantityDisplay
        const char* abbreviation;
        const char* expected;
    };
    const Case cases[] = {
        {12, 0, 0, "E", "NR"},
        {12, 0, 1, "E", "NR"},
        {12, 25, 0, "E", "E"},
        {12, 25, 0, "Exp", "Exp"},
        {12, 25, 1, "E", "*12"},
        {1.5, 25, 1, "E", "*1.5"},
        {-3, 25, 1, "E", "*-3"},
    };
    for (const Case& c : cases) {
        Prefs::BytePrefs(Prefs::kExpenseQuantityDisplay) = c.display;
        Prefs::StringPrefs(Prefs::kExpenseAbbreviation) = QString::fromUtf8(c.abbreviation);
        EXPECT_EQ(CurrencyFormat::FormatExpense(c.units, c.rate), QString::fromUtf8(c.expected)) << c.units;
    }
}
