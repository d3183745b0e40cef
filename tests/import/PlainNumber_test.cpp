// The plain number form of the program's own exports, read the same under
// every locale, and every other text left to the locale's reading.
#include "import/PlainNumber.h"

#include <QString>

#include <gtest/gtest.h>

TEST(PlainNumberTest, OnlyDigitsAPointAndTwoDecimalsAreThePlainForm)
{
    const struct {
        const char* text;
        double value;
    } plain[] = {{"1234.50", 1234.5}, {"-0.25", -0.25}, {"0.00", 0}, {" 150.00\t", 150},
                 {"999999999999999.99", 999999999999999.99}};
    for (const auto& c : plain) {
        const std::optional<double> value = PlainNumber::Read(QString::fromLatin1(c.text));
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*value, c.value) << c.text;
    }
    for (const char* other : {"1.5", "1.500", "1,50", "1.234,50", ".50", "-.50", "1.2.3", "12a.50", "1e3.00", "+1.50",
                              "--1.50", "1.5-", "", "1234", "1 234.50", "1234567890123456.00", "inf.00"})
        EXPECT_FALSE(PlainNumber::Read(QString::fromLatin1(other)).has_value()) << other;
}
