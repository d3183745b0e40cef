/*
 * Checks the two steps from a typed amount to an invoice's balance: reading the text in the user's
 * locale, which gives either an amount or a refusal message, and then signing that amount and
 * telling whether the new balance falls below zero. The reading depends on the process-wide
 * default locale, so the fixture switches it for each case and puts the earlier one back when the
 * test ends.
 */
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesNumbers.h"
#include "reports/window/InvoiceItemInput.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <vector>

namespace {

class InvoiceItemInputTest : public ::testing::Test {
protected:
    // Runs even after a failed check, so later tests in the process do not inherit a German
    // locale.
    ~InvoiceItemInputTest() override { UseLocale(m_before); }
    static void UseLocale(const QLocale& locale)
    {
        // The default must change before the symbols are forgotten: any that Utilities has kept
        // belong to the former locale and have to be read anew from this one.
        QLocale::setDefault(locale);
        Utilities::ForgetLocaleSymbols();
    }

private:
    // Copies the default locale when the fixture is built, before a test body can change it.
    QLocale m_before;
};

} // namespace

TEST_F(InvoiceItemInputTest, TypedAmountsReadInTheUsersLocaleOrAreRefusedWithAMessage)
{
    struct Case {
        QLocale::Language language;
        QLocale::Territory territory;
        const char* text;
        // No value means that the text must be refused.
        std::optional<double> amount;
        const char* refusalHas; // a part of the message when refused
    };
    const auto en = QLocale::English;
    const auto us = QLocale::UnitedStates;
    const auto de = QLocale::German;
    const auto dd = QLocale::Germany;
    // The separators decide the reading. "12.345" in English and "12,345" in German are both 12
    // and 345 thousandths, refused for going past the cent, while "1,23.4" fails because its group
    // has only two digits. Blanks around an amount are dropped, so blanks alone count as nothing
    // typed.
    const std::vector<Case> cases{
        {en, us, "100", 100.0, ""},
        {en, us, " 1,234.50 ", 1234.5, ""},
        {en, us, "1234.5", 1234.5, ""},
        {en, us, "-30", -30.0, ""},
        {en, us, ".75", 0.75, ""},
        {de, dd, "1.234,50", 1234.5, ""},
        {de, dd, "1234,5", 1234.5, ""},
        {de, dd, "-0,01", -0.01, ""},
        // A point in German groups thousands: "1.5" is no amount there.
        {de, dd, "1.5", std::nullopt, "not an amount"},
        {en, us, "1.2.3", std::nullopt, "not an amount"},
        {en, us, "12x5", std::nullopt, "not an amount"},
        {en, us, "abc", std::nullopt, "not an amount"},
        {en, us, "1,23.4", std::nullopt, "not an amount"},
        {en, us, "-", std::nullopt, "not an amount"},
        {en, us, "", std::nullopt, "Please type the payment amount"},
        {en, us, "   ", std::nullopt, "Please type the payment amount"},
        {en, us, "12.345", std::nullopt, "to the cent"},
        {de, dd, "12,345", std::nullopt, "to the cent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UseLocale(QLocale(c.language, c.territory));
        const InvoiceItemInput::Reading reading = InvoiceItemInput::ReadAmount(QString::fromUtf8(c.text),
                                                                               QStringLiteral("Payment"));
        EXPECT_EQ(reading.amount.has_value(), c.amount.has_value());
        if (c.amount) {
            EXPECT_DOUBLE_EQ(*reading.amount, *c.amount);
            // A reading holds an amount or a refusal, not both.
            EXPECT_TRUE(reading.refusal.isEmpty());
        } else {
            EXPECT_TRUE(reading.refusal.contains(QString::fromUtf8(c.refusalHas))) << reading.refusal.toStdString();
        }
    }
}

TEST_F(InvoiceItemInputTest, APaymentLowersTheBalanceAndOnlyABalanceBelowZeroToTheCentAsks)
{
    // A payment ("P") is typed as a positive number and turned negative; an adjustment ("A") keeps
    // the sign it was typed with.
    EXPECT_EQ(InvoiceItemInput::SignedAmount(QStringLiteral("P"), 100), -100);
    EXPECT_EQ(InvoiceItemInput::SignedAmount(QStringLiteral("A"), -30), -30);
    EXPECT_EQ(InvoiceItemInput::SignedAmount(QStringLiteral("A"), 30), 30);
    struct Case {
        double balance, amount;
        bool negative;
    };
    // The sum is rounded to the cent before it is compared with zero. 80.004 - 80 leaves 0.004,
    // which is 0.00 and does not ask, while 100 - 100.006 is -0.006, which rounds to -0.01 and
    // does. A balance already below zero still asks when the amount raises it but not up to zero:
    // -5 + 4.99 is -0.01.
    const std::vector<Case> cases{
        {80, -100, true},     // a payment of 100 on 80
        {80.004, -80, false}, // rounds to exactly 0
        {80, -80, false},
        {20, -30, true},      // an adjustment of -30 on 20
        {0, 30, false},
        {0.1 + 0.2, -0.3, false},
        {-5, 4.99, true},
        {100, -100.006, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " + " << c.amount);
        EXPECT_EQ(InvoiceItemInput::GivesNegativeBalance(c.balance, c.amount), c.negative);
    }
}
