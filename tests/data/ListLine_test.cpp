// Fields of tab-delimited lines: quoting for spreadsheets and back.
#include "data/ListLine.h"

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
    // A lone quote, or one that does not close, is read as it stands.
    for (const char* field : {"\"", "\"open", "close\"", "in \"the\" middle"})
        EXPECT_EQ(ListLine::Unquoted(QString::fromLatin1(field)), QString::fromLatin1(field)) << field;
}
