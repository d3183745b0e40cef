/*
 * Tables of input and expected result pin down how amounts, locale symbols, colours and typed
 * numbers are converted. Tests that depend on the user's locale hold a PinnedLocale while they
 * run, whereas LocaleVal and BoundedLocaleVal are handed a QLocale. Some symbols are kept between
 * calls, so a change of locale reaches them only through ForgetLocaleSymbols. Text without a
 * number reads as 0, while a number outside its bounds gives nullopt, and the two must not be
 * confused.
 */
#include "core/UtilitiesNumbers.h"

#include "PinnedLocale.h"

#include <gtest/gtest.h>
#include <climits>
#include <limits>
#include <optional>
#include <set>

using namespace Utilities;

// Halves round away from zero on both sides, judged by the decimal value meant and not by the
// stored bits: 1.005 is held slightly below the half and still has to give 1.01. Any correction
// for this must stay tiny, since 1.0049999 has to give 1.0, and must not shift large values such
// as 1e15 + 0.5.
TEST(UtilitiesNumbers, QMRoundToTwoDecimals)
{
    struct Case {
        double value;
        double expected;
    };
    const Case cases[] = {
        {0.005, 0.01},    {0.015, 0.02},  {0.125, 0.13},    {0.285, 0.29},  {2.675, 2.68},
        {-0.005, -0.01},  {-2.675, -2.68}, {12.3449, 12.34}, {1.005, 1.01},  {19.995, 20.0},
        {0.0, 0.0},       {12.5, 12.5},   {-12.345, -12.35}, {1234567.891, 1234567.89},
        // Halves that binary arithmetic stores a hair below the half.
        {256.52 * 0.125, 32.07}, {2.025, 2.03}, {-2.025, -2.03}, {0.1 + 0.2, 0.3},
        {8.345, 8.35},    {1.0049999, 1.0}, {0.0049, 0.0}, {1e-20, 0.0},
        {123456789012.345, 123456789012.35}, {1e15 + 0.5, 1e15 + 0.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(QMRound(c.value), c.expected) << c.value;
}

TEST(UtilitiesNumbers, SymbolsOfTheUserLocale)
{
    PinnedLocale locale("en_US");
    EXPECT_EQ(GetSymbol(QStringLiteral("Decimal")), QStringLiteral("."));
    EXPECT_EQ(GetSymbol(QStringLiteral("Thousand")), QStringLiteral(","));
    EXPECT_EQ(GetSymbol(QStringLiteral("Currency")), QStringLiteral("$"));
    EXPECT_EQ(GetSymbol(QStringLiteral("DateSep")), QStringLiteral("/"));
    EXPECT_EQ(GetSymbol(QStringLiteral("TimeSep")), QStringLiteral(":"));
    EXPECT_EQ(gTimeSym(), QStringLiteral(":"));
    // An unknown name and an empty one both give an empty string, not some default symbol.
    EXPECT_EQ(GetSymbol(QStringLiteral("Percent")), QString());
    EXPECT_EQ(GetSymbol(QString()), QString());
    EXPECT_EQ(GetDecimalSym(), QStringLiteral("."));
}

TEST(UtilitiesNumbers, KeptSymbolsStayUntilForgotten)
{
    PinnedLocale locale("en_US");
    // These two reads under en_US have to come before the switch, because they set the values that
    // the later checks expect to find kept.
    EXPECT_EQ(GetDecimalSym(), QStringLiteral("."));
    EXPECT_EQ(GetSymbol(QStringLiteral("DateSep")), QStringLiteral("/"));
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    // Read afresh on every call...
    EXPECT_EQ(GetSymbol(QStringLiteral("Decimal")), QStringLiteral(","));
    // ...while these keep what they found first.
    EXPECT_EQ(GetDecimalSym(), QStringLiteral("."));
    EXPECT_EQ(GetSymbol(QStringLiteral("DateSep")), QStringLiteral("/"));
    // After this call both symbols are looked up again, so the German "," and "." appear without a
    // restart.
    ForgetLocaleSymbols();
    EXPECT_EQ(GetDecimalSym(), QStringLiteral(","));
    EXPECT_EQ(GetSymbol(QStringLiteral("DateSep")), QStringLiteral("."));
}

TEST(UtilitiesNumbers, IsNumberAndNumCheck)
{
    struct Case {
        const char* text;
        bool isNumber;
    };
    // IsNumber looks at characters, not at form: digits and dots pass in any arrangement shown,
    // even "1.2.3" and the empty text, while a sign, comma, blank or letter fails.
    const Case numbers[] = {
        {"", true}, {"1.2.3", true}, {"007", true}, {"12.50", true},
        {"-5", false}, {"1,5", false}, {" 5", false}, {"5a", false},
    };
    for (const Case& c : numbers)
        EXPECT_EQ(IsNumber(QString::fromLatin1(c.text)), c.isNumber) << c.text;

    // NumCheck follows the locale's decimal sign, so "12,5" passes under de_DE and "12.5" does
    // not. Grouped text fails as well: "1.234,5" is refused although a German reader would write
    // it.
    PinnedLocale locale("de_DE");
    const Case checks[] = {
        {"", true}, {"12,5", true}, {"125", true}, {"12.5", false}, {"1.234,5", false}, {"-1", false},
    };
    for (const Case& c : checks)
        EXPECT_EQ(NumCheck(QString::fromLatin1(c.text)), c.isNumber) << c.text;
}

// The sign is lost along with the currency: "-$5.00" gives "5.00" and "(12.00)" gives "12.00", so
// a caller that needs the sign must take it from the original text. Group separators stay, which
// means the result still needs a reader that knows the locale.
TEST(UtilitiesNumbers, ExtractNumberFromChargeKeepsDigitsAndSeparators)
{
    PinnedLocale locale("en_US");
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"$1,234.50", "1,234.50"}, {"-$5.00", "5.00"},      {"(12.00)", "12.00"},
        {"1,234.50 USD", "1,234.50"}, {"letters", ""},     {"", ""},
        {"$ 1 000.5", "1000.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtractNumberFromCharge(QString::fromLatin1(c.text)), QString::fromLatin1(c.expected)) << c.text;
}

TEST(UtilitiesNumbers, SmallConversions)
{
    EXPECT_EQ(Decolonize(QStringLiteral("Client::")), QStringLiteral("Client"));
    // Only the colons at the end go; the leading one stays.
    EXPECT_EQ(Decolonize(QStringLiteral(":a::")), QStringLiteral(":a"));
    EXPECT_EQ(Decolonize(QStringLiteral(":::")), QStringLiteral(""));
    EXPECT_EQ(Decolonize(QStringLiteral("a:b")), QStringLiteral("a:b"));

    EXPECT_EQ(JoinIntArrayToString(QList<int>{3, 14, -15}, QStringLiteral(", ")), QStringLiteral("3, 14, -15"));
    EXPECT_EQ(JoinIntArrayToString(QList<int>{}, QStringLiteral(",")), QStringLiteral(""));
    EXPECT_EQ(JoinIntArrayToString(QList<int>{7}, QStringLiteral(",")), QStringLiteral("7"));
    // 5000000000 is beyond the range of a 32-bit int, so this list shows that qint64 elements are
    // not narrowed on the way to text.
    EXPECT_EQ(JoinIntArrayToString(QList<qint64>{5000000000LL, 1}, QStringLiteral(",")), QStringLiteral("5000000000,1"));

    EXPECT_EQ(BoolToNum(true), 1);
    EXPECT_EQ(BoolToNum(false), 0);
    EXPECT_EQ(BoolToString(true), QStringLiteral("1"));
    EXPECT_EQ(BoolToString(false), QStringLiteral("0"));
    // -1 and 2 count as true too, so NumToBool accepts more than the 1 that BoolToNum writes.
    EXPECT_TRUE(NumToBool(-1));
    EXPECT_TRUE(NumToBool(2));
    EXPECT_FALSE(NumToBool(0));
    EXPECT_TRUE(StringToBool(QStringLiteral("1")));
    // StringToBool reads the form BoolToString writes, "1" or "0"; the word "true" is false here.
    EXPECT_FALSE(StringToBool(QStringLiteral("true")));
    EXPECT_FALSE(StringToBool(QStringLiteral("0")));
    EXPECT_FALSE(StringToBool(QStringLiteral("")));
}

TEST(UtilitiesNumbers, ColourEncoding)
{
    const QColor orange(255, 140, 0);
    // Red sits in the high byte and blue in the low one: 255 * 65536 + 140 * 256 + 0 = 16747520.
    EXPECT_DOUBLE_EQ(ColorToNum(orange), 16747520.0);
    EXPECT_EQ(NumToColor(16747520.0), orange);
    EXPECT_EQ(NumToColor(QVariant(QStringLiteral("16747520"))), orange);
    EXPECT_EQ(NumToColor(QVariant()), QColor(0, 0, 0));
    EXPECT_EQ(NumToColor(QVariant(QStringLiteral("none"))), QColor(0, 0, 0));
    // A number far beyond any colour falls back to black, like a null or unreadable value.
    // Converting 1e300 straight to an integer would be undefined behaviour.
    EXPECT_EQ(NumToColor(1e300), QColor(0, 0, 0));
    EXPECT_DOUBLE_EQ(ColorToNum(QColor(255, 255, 255)), 16777215.0);
    EXPECT_EQ(NumToColor(ColorToNum(QColor(1, 2, 3))), QColor(1, 2, 3));
}

TEST(UtilitiesNumbers, RandIntStaysInItsBounds)
{
    std::set<int> dice;
    std::set<int> fromZero;
    // With 2000 draws over six values, the chance of missing one is negligible, so comparing whole
    // sets is reliable. It proves both that no value falls outside and that both bounds can be
    // drawn.
    for (int i = 0; i < 2000; ++i) {
        dice.insert(RandInt(1, 6));
        fromZero.insert(RandInt(5));
    }
    EXPECT_EQ(dice, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(fromZero, (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(RandInt(4, 4), 4);
    // This range holds 4294967296 values, more than an int can count, so its width cannot be
    // worked out in int arithmetic.
    const int wide = RandInt(INT_MIN, INT_MAX);
    EXPECT_GE(wide, INT_MIN);
    // Bounds given in the wrong order are accepted and still mean 1 to 6.
    const int swapped = RandInt(6, 1);
    EXPECT_GE(swapped, 1);
    EXPECT_LE(swapped, 6);
}

TEST(UtilitiesNumbers, ReadingNumberTexts)
{
    struct Case {
        const char* text;
        double val;
        double english; // en_US
        double german;  // de_DE
    };
    // Each reader takes the number at the start and drops the rest, so "-7.25x" gives -7.25. Val
    // knows no grouping and stops at the comma of "1,234.50", giving 1. For en_US a comma counts
    // only before exactly three digits, hence "1,23" and "1,2345" both give 1; for de_DE the same
    // comma is the decimal sign.
    const Case cases[] = {
        {"", 0, 0, 0},
        {"abc", 0, 0, 0},
        {"12.5", 12.5, 12.5, 12}, // a German "." groups only whole groups of three
        {"1,234.50", 1, 1234.5, 1.234},
        {"1.234,50", 1.234, 1.234, 1234.5},
        {"-7.25x", -7.25, -7.25, -7},
        {"  42", 42, 42, 42},
        {".5", 0.5, 0.5, 0},
        {"1,234,567.8", 1, 1234567.8, 1.234},
        {"12,5", 12, 12, 12.5},
        {"1,23", 1, 1, 1.23},
        {"1,2345", 1, 1, 1.2345},
        {",234", 0, 0, 0.234},
        {"-", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_DOUBLE_EQ(Val(text), c.val) << c.text;
        EXPECT_DOUBLE_EQ(LocaleVal(text, QLocale(QStringLiteral("en_US"))), c.english) << c.text;
        EXPECT_DOUBLE_EQ(LocaleVal(text, QLocale(QStringLiteral("de_DE"))), c.german) << c.text;
    }
}

TEST(UtilitiesNumbers, AWholeNumberOutsideItsFieldsRangeIsRefused)
{
    struct Case {
        const char* text;
        std::optional<qint64> asInt; // within the range of an int
        std::optional<qint64> asFlag; // within 0..1
    };
    // The fraction is cut off before the range is checked, so "1.9" passes as 1 within 0..1. A
    // number out of range is refused, never wrapped: the low 32 bits of 4294967296 are all zero,
    // and a plain cast would turn it into a believable 0.
    const Case cases[] = {
        {"", 0, 0},
        {"abc", 0, 0},
        {"1.9", 1, 1},
        {"-0.5", 0, 0},
        {"2147483647", INT_MAX, std::nullopt},
        {"2147483648", std::nullopt, std::nullopt},
        {"-2147483648", INT_MIN, std::nullopt},
        {"-2147483649", std::nullopt, std::nullopt},
        {"4294967296", std::nullopt, std::nullopt},
        {"100000000000000000000", std::nullopt, std::nullopt},
        {"9223372036854775808", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(WholeVal(text, INT_MIN, INT_MAX), c.asInt) << c.text;
        EXPECT_EQ(WholeVal(text, 0, 1), c.asFlag) << c.text;
    }
    // More digits than any double holds.
    EXPECT_EQ(WholeVal(QString(400, QLatin1Char('9')), LLONG_MIN, LLONG_MAX), std::nullopt);
    // This is 2^63 - 1024, the largest double below 2^63, so it must still be accepted and come
    // back exactly.
    EXPECT_EQ(WholeVal(QStringLiteral("9223372036854774784"), LLONG_MIN, LLONG_MAX), 9223372036854774784LL);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // NaN is false in every ordered comparison, so a check for "too small or too large" alone
    // would let it through. 2^63 is the other trap: LLONG_MAX rounds up to it when converted to
    // double.
    for (double value : {nan, infinity, -infinity, 1e20, -1e19, 9223372036854775808.0})
        EXPECT_EQ(WholeNumber(value, LLONG_MIN, LLONG_MAX), std::nullopt) << value;
    // Cutting goes toward zero, giving -7 and not the -8 that rounding down would give.
    EXPECT_EQ(WholeNumber(-7.9, -10, 10), -7);
}

TEST(UtilitiesNumbers, ABoundedAmountIsReadInTheLocalesForm)
{
    const QLocale english(QStringLiteral("en_US"));
    EXPECT_EQ(BoundedLocaleVal(QStringLiteral("1,234.50"), 1e12, english), 1234.5);
    EXPECT_EQ(BoundedLocaleVal(QStringLiteral("x"), 1e12, english), 0.0);
    // The limit applies to both signs, and one unit past 1e12 is already refused.
    EXPECT_EQ(BoundedLocaleVal(QStringLiteral("1000000000001"), 1e12, english), std::nullopt);
    EXPECT_EQ(BoundedLocaleVal(QStringLiteral("-1000000000001"), 1e12, english), std::nullopt);
    EXPECT_EQ(BoundedLocaleVal(QString(400, QLatin1Char('9')), 1e12, english), std::nullopt);
}
