/*
 * Tests small text helpers, mostly through tables of input and expected result that one loop works
 * through. The helpers get all they need as arguments and return their result, so the rows do not
 * depend on each other and a new edge case is one more row. The menu text test instead turns each
 * text into a caption and back.
 */
#include "core/StringUtils.h"

#include <QKeySequence>
#include <gtest/gtest.h>

TEST(StringUtils, LineEndingOfTheFirstBreak)
{
    struct Case {
        QString text;
        const char* ending;
    };
    // The first break decides, whatever comes later, and a text without one gives "\n". A "\r"
    // joins with "\n" only when that follows directly: in "\r\r\n" the first "\r" stands alone, so
    // the answer is "\r".
    const Case cases[] = {
        {QString(), "\n"},
        {QStringLiteral("no break at all"), "\n"},
        {QStringLiteral("a\nb\r\nc"), "\n"},
        {QStringLiteral("a\r\nb\nc"), "\r\n"},
        {QStringLiteral("a\rb\nc"), "\r"},
        {QStringLiteral("ends in\r"), "\r"},
        {QStringLiteral("\r\r\n"), "\r"},
        // Read from UTF-16 bytes: no zero byte stands between the two characters.
        {QString::fromUtf16(u"line\r\nnext"), "\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringUtils::LineEnding(c.text), QString::fromLatin1(c.ending)) << c.text.toStdString();
}

TEST(StringUtils, BlankLinesAtTheEdgesGoAndTheLinesBetweenStay)
{
    // A line of spaces and tabs counts as blank, but only whole lines are taken away: "  Acme  "
    // keeps the blanks at its ends.
    const struct {
        const char* text;
        const char* kept;
    } cases[] = {
        {"", ""},
        {"\n", ""},
        {" \n\t\nAcme\u2014March", "Acme\u2014March"},
        {"Acme\n\n", "Acme"},
        {"\nAcme\n\nMarch work\n  \n", "Acme\n\nMarch work"},
        {"  Acme  ", "  Acme  "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringUtils::WithoutBlankEdgeLines(QString::fromUtf8(c.text)), QString::fromUtf8(c.kept)) << c.text;
}

TEST(StringUtils, ReplaceRange)
{
    struct Case {
        const char* text;
        int start;
        int length;
        const char* replacement;
        const char* result;
    };
    // The start counts from 1. In "Due <<Date>>." position 5 is the first "<" and 8 characters
    // reach the last ">", so the full stop stays. A length of 0 inserts before the start, a length
    // past the end stops at the end ("abcdef" from 3 gives "abX"), and a start past the end
    // appends.
    const Case cases[] = {
        {"Due <<Date>>.", 5, 8, "1/2/2024", "Due 1/2/2024."},
        {"abc", 1, 0, "X", "Xabc"},
        {"abc", 4, 0, "X", "abcX"},
        {"abcdef", 3, 99, "X", "abX"},
        {"abc", 2, 1, "", "ac"},
        {"", 1, 0, "X", "X"},
        {"abc", 0, 1, "X", "Xbc"},   // a start below 1 counts as 1
        {"abc", 2, -4, "X", "aXbc"}, // a negative length as 0
        {"abc", 9, 1, "X", "abcX"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringUtils::ReplaceRange(QString::fromUtf8(c.text), c.start, c.length,
                                            QString::fromUtf8(c.replacement)),
                  QString::fromUtf8(c.result))
            << c.text << " " << c.start << " " << c.length;
}

TEST(StringUtils, MenuTextShowsTheTextAsTypedWithoutAShortcut)
{
    for (const char* text : {"Smith & Jones", "R&D", "&", "A&&B", "no ampersand", ""}) {
        const QString typed = QString::fromUtf8(text);
        const QString caption = StringUtils::MenuText(typed);
        // Qt takes a single "&" in a caption as the mark of a shortcut key and "&&" as a plain
        // ampersand. An empty mnemonic shows that no typed "&" is left to act as a mark.
        EXPECT_TRUE(QKeySequence::mnemonic(caption).isEmpty()) << text;
        EXPECT_EQ(StringUtils::FromMenuText(caption), typed) << text;
    }
    // The loop checks only how a caption behaves; this fixes its form, with the ampersand doubled.
    EXPECT_EQ(StringUtils::MenuText(QStringLiteral("R&D")), QStringLiteral("R&&D"));
}

TEST(StringUtils, CountedPhrasesAgreeWithTheirCount)
{
    struct Case {
        qint64 n;
        const char* one;
        const char* many;
        const char* result;
    };
    // Only exactly 1 takes the first phrase; 0 and -1 take the second. The number replaces each
    // %1, so "%1 of %1" with 2 gives "2 of 2". It goes in front with a space when neither phrase
    // has a %1, as in "2 entries"; "the marked entry" gets none, because its plural has one. Large
    // numbers are written without separators.
    const Case cases[] = {
        {1, "entry", "entries", "1 entry"},
        {2, "entry", "entries", "2 entries"},
        {0, "entry", "entries", "0 entries"},
        {-1, "entry", "entries", "-1 entries"},
        {1000000, "entry", "entries", "1000000 entries"},
        {1, "There was %1 listing skipped.", "There were %1 listings skipped.", "There was 1 listing skipped."},
        {3, "There was %1 listing skipped.", "There were %1 listings skipped.", "There were 3 listings skipped."},
        {1, "the marked entry", "the %1 marked entries", "the marked entry"}, // one needs no number
        {12, "the marked entry", "the %1 marked entries", "the 12 marked entries"},
        {2, "%1 of %1", "%1 of %1", "2 of 2"},
        {1, "%1%", "%1%", "1%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringUtils::Counted(c.n, QString::fromUtf8(c.one), QString::fromUtf8(c.many)),
                  QString::fromUtf8(c.result))
            << c.n << " " << c.one;
}
