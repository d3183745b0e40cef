// Fields of tab-delimited lines: quoting for spreadsheets and back.
#include "data/ListLine.h"

#include <limits>
#include <optional>

#include <gtest/gtest.h>

TEST(ListLineQuoting, AValueWithAQuoteIsQuotedAndReadsBackAsStored)
{
    struct Case {
        const char* value;
        const char* written;
    } cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"\"Quoted\" start", "\"\"\"Quoted\"\" start\""},
        {"5' 10\" tall", "\"5' 10\"\" tall\""},
        {"\"", "\"\"\"\""},
        {"\"\"", "\"\"\"\"\"\""},
        {"=SUM(A1)", "=SUM(A1)"},
    };
    for (const Case& c : cases) {
        const QString value = QString::fromLatin1(c.value);
        EXPECT_EQ(ListLine::Quoted(value), QString::fromLatin1(c.written)) << c.value;
        EXPECT_EQ(ListLine::Unquoted(ListLine::Quoted(value)), value) << c.value;
    }
    // Only what Quoted writes is unquoted: a lone quote, one that does not
    // close, or a value between quotes with none inside is read as it stands.
    for (const char* field : {"\"", "\"open", "close\"", "in \"the\" middle", "\"Draft\"", "\"\"", "\"a\"b\""})
        EXPECT_EQ(ListLine::Unquoted(QString::fromLatin1(field)), QString::fromLatin1(field)) << field;
}

TEST(ListLineNumbers, APlainNumberIsReadWholeOrNotAtAll)
{
    const struct {
        const char* text;
        const char* decimal;
        const char* group;
        std::optional<double> value;
    } cases[] = {
        {"12", ".", "", 12},          {"-12.5", ".", "", -12.5},      {".25", ".", "", 0.25},
        {"12.", ".", "", 12},         {"1,234.5", ".", ",", 1234.5},  {"1,234,567", ".", ",", 1234567},
        {"1.234,5", ",", ".", 1234.5}, {"007", ".", "", 7},
        {"", ".", "", {}},            {"-", ".", "", {}},             {".", ".", "", {}},
        {"1e3", ".", "", {}},         {"inf", ".", "", {}},           {"nan", ".", "", {}},
        {" 1", ".", "", {}},          {"1 ", ".", "", {}},            {"+1", ".", "", {}},
        {"1.2.3", ".", "", {}},       {"12abc", ".", "", {}},         {"1,234", ".", "", {}},
        {"1,23", ".", ",", {}},       {"1234,567", ".", ",", {}},     {",123", ".", ",", {}},
        {"1,234,56", ".", ",", {}},   {"1.5", ",", ".", {}},          {"\u0661", ".", "", {}},
    };
    for (const auto& c : cases) {
        const std::optional<double> read = ListLine::PlainNumber(QString::fromUtf8(c.text), QString::fromLatin1(c.decimal),
                                                                 QString::fromLatin1(c.group));
        EXPECT_EQ(read.has_value(), c.value.has_value()) << c.text;
        if (read && c.value) {
            EXPECT_DOUBLE_EQ(*read, *c.value) << c.text;
        }
    }
    // Beyond a double, a well-formed number is an infinity for its caller to
    // refuse; too many decimals are no plain number.
    EXPECT_EQ(ListLine::PlainNumber(QString(400, QLatin1Char('9'))), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ListLine::PlainNumber(QStringLiteral("-") + QString(400, QLatin1Char('9'))),
              -std::numeric_limits<double>::infinity());
    EXPECT_FALSE(ListLine::PlainNumber(QStringLiteral("0.") + QString(31, QLatin1Char('1'))));
}
