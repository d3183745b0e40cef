// What a typed number field's text is read as, in English and German: the
// whole text is a number in the field's form, or it is no number. Nothing
// is read from the front of a text with the rest passed over.
#include "core/TypedNumber.h"

#include "PinnedLocale.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"

#include <gtest/gtest.h>

namespace {

// The currency symbol is a preference, so it is fixed at "$" to make the amount rows read the same
// under both locales. The reset on each side keeps preferences from leaking in or out.
class TypedNumberTest : public testing::Test {
protected:
    void SetUp() override
    {
        Prefs::ResetArrays();
        Prefs::StringPrefs(Prefs::kCurrencySymbol) = QStringLiteral("$");
    }
    void TearDown() override { Prefs::ResetArrays(); }
};

// An empty optional means the text is refused, which differs from 0: an empty text is accepted and
// reads as 0.
struct Case {
    const char* text;
    std::optional<double> en; // en_US; none: refused
    std::optional<double> de; // de_DE
};

// Takes the reader as a function pointer so that one table can serve several readers, and runs
// each row under both locales.
void check(std::optional<double> (*read)(const QString&), const std::vector<Case>& cases)
{
    for (const char* name : {"en_US", "de_DE"}) {
        // Lives for one pass of the loop, so it has to be made before any text is read.
        const PinnedLocale locale(name);
        // The first letter picks the expected column; a third locale would need a column and a
        // test of its own.
        const bool german = name[0] == 'd';
        for (const Case& c : cases) {
            const std::optional<double> expected = german ? c.de : c.en;
            const std::optional<double> read_ = read(QString::fromUtf8(c.text));
            EXPECT_EQ(read_.has_value(), expected.has_value()) << name << " \"" << c.text << '"';
            // A wrong refusal has been reported by the check above; the values are compared only
            // when both exist, so an empty optional is not dereferenced.
            if (read_ && expected) {
                EXPECT_DOUBLE_EQ(*read_, *expected) << name << " \"" << c.text << '"';
            }
        }
    }
}

} // namespace

// A colon switches to hours and minutes, made of digits alone apart from one leading minus, so a
// decimal on either side of it is refused in both locales. Without a colon the text is an ordinary
// number in the locale's form. Spaces around the whole are dropped, but one inside, as in "1: 30",
// is refused.
TEST_F(TypedNumberTest, HoursAreANumberOrHoursAndMinutesWhole)
{
    const std::optional<double> none;
    // "130:45" is 130 + 45/60 = 130.75. The minus covers the minutes too: "-1:30" is -(1 + 0.5) =
    // -1.5, not -0.5. In "-0:90" the sign has to come from the text, as the integer -0 would lose
    // it. One side of the colon may be missing and counts as 0, but a lone ":" is refused.
    check(&TypedNumber::Hours, {
                                   {"1:30", 1.5, 1.5},
                                   {" 1:30 ", 1.5, 1.5},
                                   {":45", 0.75, 0.75},
                                   {"2:", 2, 2},
                                   {"-1:30", -1.5, -1.5},
                                   {"130:45", 130.75, 130.75},
                                   {"0:59", 59.0 / 60, 59.0 / 60},
                                   {"1.5", 1.5, none},
                                   {"1,5", none, 1.5},
                                   {"1,234.5", 1234.5, none},
                                   {"", 0, 0},
                                   {"1:30:45", none, none},
                                   {"1e3", none, none},
                                   {"1:abc", none, none},
                                   {"1:3x", none, none},
                                   {"1.5:30", none, none},
                                   {"1,5:30", none, none},
                                   // Minutes past the hour count on.
                                   {"1:60", 2, 2},
                                   {"1:90", 2.5, 2.5},
                                   {"0:90", 1.5, 1.5},
                                   {"1:300", 6, 6},
                                   {"-0:90", -1.5, -1.5},
                                   {"1:3.5", none, none},
                                   {"1:3,5", none, none},
                                   {"1:x90", none, none},
                                   {"1:-30", none, none},
                                   {"1-:30", none, none},
                                   {"--1:30", none, none},
                                   {":", none, none},
                                   {"1: 30", none, none},
                                   {"4oo", none, none},
                                   {"$1.50", none, none},
                               });
}

TEST_F(TypedNumberTest, AmountsAndNumbersAreReadWholeInTheLocalesForm)
{
    const std::optional<double> none;
    // Separators change roles between the locales, so "5,000.00" is 5000 in English and refused in
    // German, and "5.000,00" the reverse. "1,23.4" fails because its group is not three digits
    // long. "1e3", "0x10" and "inf" are forms that a general C conversion would accept, so they
    // guard against falling back on one.
    const std::vector<Case> both = {
        {"4oo.00", none, none},     {"1,5x0", none, none},     {"1,2x0.00", none, none},
        {"5,000.00x", none, none},  {"5,000.00", 5000, none},  {"5.000,00", none, 5000},
        {"1e3", none, none},        {"12x5.5", none, none},    {"-", none, none},
        {"1.2.3", none, none},      {"1,23.4", none, none},    {"-12.5", -12.5, none},
        {"-12,5", none, -12.5},     {"400", 400, 400},         {"", 0, 0},
        {"0x10", none, none},       {"inf", none, none},       {"1:30", none, none},
    };
    check(&TypedNumber::Amount, both);
    check(&TypedNumber::Number, both);
    // The currency symbol belongs to an amount alone.
    check(&TypedNumber::Amount, {{"$1,234.50", 1234.5, none}, {"-$5", -5, -5}, {"5 $", 5, 5}});
    // Two of the texts just accepted as amounts are refused here: a plain number does not skip the
    // symbol.
    check(&TypedNumber::Number, {{"$1,234.50", none, none}, {"5 $", none, none}});
}

namespace {

// Whole numbers are read whole in the locale's form; a refusal quotes the
// text and shows the form wanted, the text itself in the user's form where
// it reads in the other common one.
TEST_F(TypedNumberTest, WholeNumbersAndRefusalsFollowTheLocale)
{
    // Hides the Case declared at the top of the file. An empty userForm means InUserForm has
    // nothing to offer, as for "1.5" under C, which is in the user's form already.
    struct Case {
        const char* locale;
        const char* text;
        std::optional<qint64> whole;
        const char* userForm;  // with decimals
    };
    // The two results are independent. Under C, "1,234" is the whole number 1234 by grouping, yet
    // read in the other form it is 1.234, so both are expected. Under fr_FR, "1,234.50" is
    // rewritten with a narrow no-break space between the groups and a comma for the decimals.
    const Case cases[] = {
        {"C", "1234", 1234, ""},
        {"C", "1,234", 1234, "1.234"},
        {"C", "12,5", std::nullopt, "12.5"},
        {"C", "1 234", std::nullopt, ""},
        {"C", "-7", -7, ""},
        {"C", "1.5", std::nullopt, ""},
        {"de_DE", "1.234", 1234, "1,234"},
        {"de_DE", "12,5", std::nullopt, ""},
        {"de_DE", "8.25", std::nullopt, "8,25"},
        {"fr_FR", "1 234", 1234, ""},
        {"fr_FR", "8.25", std::nullopt, "8,25"},
        {"fr_FR", "1,234.50", std::nullopt, "1\u202F234,50"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.locale) + " " + k.text);
        const PinnedLocale pinned(k.locale);
        EXPECT_EQ(TypedNumber::Whole(QString::fromUtf8(k.text)), k.whole);
        EXPECT_EQ(TypedNumber::InUserForm(QString::fromUtf8(k.text), true), QString::fromUtf8(k.userForm));
    }
    {
        // The inner block ends this pin before the C locale is pinned below, so the two do not
        // overlap.
        const PinnedLocale pinned("de_DE");
        // "8.25" reads in the other common form, so the refusal offers the same value as 8,25, and
        // the range wording goes into the first sentence.
        EXPECT_EQ(TypedNumber::Refusal(QStringLiteral("8.25"), true, QStringLiteral("from 0 to 100")),
                  QStringLiteral("\u201C8.25\u201D is not a number from 0 to 100. Please type it as 8,25."));
        // "8x" reads in neither form, so a sample number in the locale's form is shown instead.
        EXPECT_EQ(TypedNumber::Refusal(QStringLiteral("8x"), true),
                  QStringLiteral("\u201C8x\u201D is not a number. Please type a number such as 1.234,50."));
    }
    const PinnedLocale pinned("C");
    // "12,5" would read as 12.5 in the other form, but that is no whole number either, so the
    // message falls back on the sample.
    EXPECT_EQ(TypedNumber::Refusal(QStringLiteral("12,5"), false),
              QStringLiteral("\u201C12,5\u201D is not a whole number. Please type a whole number such as 1234."));
}

} // namespace
