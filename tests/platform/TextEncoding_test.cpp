/*
 * Checks the conversion between bytes and QString for Windows-1252, UTF-16 and UTF-8. A
 * TextEncoding is built for one kind and then used both ways: Decode takes bytes to text, Encode
 * takes text to bytes. FirstLost tells beforehand what Encode would have to replace. The expected
 * values are written as code points and bytes, so they do not depend on the machine's own
 * encoding.
 */
#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

TEST(TextEncoding, Windows1252ReadsTheCodePageCharacters)
{
    struct Case {
        QByteArray bytes;
        QString text;
    };
    // Bytes 0x80 to 0x9F are where Windows-1252 parts from Latin-1: 0x80 is the euro sign U+20AC.
    // The code page gives 0x81 no character, so it becomes the control character of the same
    // number, U+0081.
    const Case cases[] = {
        {QByteArray("\x80"), QString(QChar(0x20AC))},
        {QByteArray("\x93hi\x94"), QString(QChar(0x201C)) + QStringLiteral("hi") + QChar(0x201D)},
        {QByteArray("caf\xE9"), QStringLiteral("caf") + QChar(0xE9)},
        {QByteArray("\x9F"), QString(QChar(0x0178))},
        {QByteArray("\x81"), QString(QChar(0x0081))},
        {QByteArray(), QString()},
    };
    const TextEncoding cp1252(TextEncoding::Kind::Windows1252);
    for (const Case& c : cases) {
        EXPECT_EQ(cp1252.Decode(c.bytes), c.text) << c.bytes.toHex().constData();
        EXPECT_EQ(cp1252.Encode(c.text), c.bytes) << c.bytes.toHex().constData();
    }
}

// Holds for the unassigned bytes too, so a file that is read and written back unchanged keeps its
// bytes even if it was not really Windows-1252.
TEST(TextEncoding, Windows1252KeepsEveryByte)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const TextEncoding cp1252(TextEncoding::Kind::Windows1252);
    EXPECT_EQ(cp1252.Encode(cp1252.Decode(all)), all);
}

TEST(TextEncoding, Windows1252WritesMissingCharactersAsQuestionMarks)
{
    const TextEncoding cp1252(TextEncoding::Kind::Windows1252);
    // One character gives one question mark, and the text around it stays.
    EXPECT_EQ(cp1252.Encode(QStringLiteral("a") + QChar(0x4E2D) + QStringLiteral("b")), QByteArray("a?b"));
}

// In the big-endian sample FE FF is the mark, 00 41 is A and 00 62 is b. Its length is passed
// because the zero bytes would end a plain C string.
TEST(TextEncoding, UnicodeFormsRoundTripAndDropTheByteOrderMark)
{
    const QString text = QStringLiteral("Fees ") + QChar(0x20AC) + QStringLiteral(" 12");
    const TextEncoding utf16(TextEncoding::Kind::Utf16);
    const QByteArray wide = utf16.Encode(text);
    // Stops before the mark is looked for in too short an array.
    ASSERT_GE(wide.size(), 2);
    // Either byte order may be written, as long as the mark says which.
    EXPECT_TRUE(wide.startsWith("\xFF\xFE") || wide.startsWith("\xFE\xFF"));
    EXPECT_EQ(utf16.Decode(wide), text);
    // A big-endian file with its mark reads the same on any machine.
    EXPECT_EQ(utf16.Decode(QByteArray("\xFE\xFF\x00" "A\x00" "b", 6)), QStringLiteral("Ab"));

    const TextEncoding utf8(TextEncoding::Kind::Utf8);
    EXPECT_EQ(utf8.Decode(QByteArray("\xEF\xBB\xBF") + text.toUtf8()), text);
    // UTF-8 is written without a mark, though one is accepted when reading.
    EXPECT_EQ(utf8.Encode(text), text.toUtf8());
}

TEST(TextEncoding, Names)
{
    EXPECT_EQ(TextEncoding(TextEncoding::Kind::Utf8).Name(), QStringLiteral("UTF-8"));
    EXPECT_EQ(TextEncoding(TextEncoding::Kind::Windows1252).Name(), QStringLiteral("windows-1252"));
    EXPECT_EQ(TextEncoding().kind(), TextEncoding::Kind::SystemDefault);
}

// The first row holds a real question mark, which is not a loss although Encode uses the same sign
// as its replacement. In the fourth row the emoji comes before the L with stroke, so the emoji is
// the answer, whole, although QString stores it as two units.
TEST(TextEncoding, FirstLostNamesTheFirstCharacterTheEncodingCannotHold)
{
    const TextEncoding cp1252(TextEncoding::Kind::Windows1252);
    struct Case {
        const char* text;
        // Empty means that the whole text fits.
        const char* lost;
    } cases[] = {
        {"Zo\u00eb \u201cquoted\u201d \u20ac5 ?", ""},
        {"\u0141ukasz Wi\u015bniewski", "\u0141"},
        {"caf\u00e9 \u4e2d\u6587", "\u4e2d"},
        {"done \U0001F600 and \u0141", "\U0001F600"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cp1252.FirstLost(QString::fromUtf8(c.text)), QString::fromUtf8(c.lost)) << c.text;
    EXPECT_EQ(TextEncoding(TextEncoding::Kind::Utf8).FirstLost(QString::fromUtf8("\u0141 \U0001F600")), QString());
}
