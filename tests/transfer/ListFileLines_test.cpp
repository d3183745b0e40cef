// A list file's lines read from its bytes a piece at a time: whatever the
// size of the pieces, the same encoding and the same lines as the whole file
// decoded and split, with line ends, characters and byte-order marks cut
// between two pieces.
#include "transfer/ListFileLines.h"
#include "transfer/ListImporter.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

QStringList pieceLines(ListFileLines& lines)
{
    QStringList read;
    QStringView line;
    while (lines.Next(line))
        read << line.toString();
    return read;
}

QStringList wholeLines(const QByteArray& bytes)
{
    QStringList lines;
    const QString text = ListImporter::DecodeListFile(bytes);
    for (const QStringView line : ListImporter::SplitLines(text))
        lines << line.toString();
    return lines;
}

QByteArray utf16(const QString& text, bool bigEndian)
{
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        const auto high = static_cast<char>(c.unicode() >> 8);
        const auto low = static_cast<char>(c.unicode() & 0xFF);
        bytes += bigEndian ? QByteArray{&high, 1} + QByteArray{&low, 1} : QByteArray{&low, 1} + QByteArray{&high, 1};
    }
    return bytes;
}

} // namespace

TEST(ListFileLinesTest, AnyPieceSizeGivesTheEncodingAndLinesOfTheWholeFile)
{
    const QString accented = QString::fromUtf8("Zoë\tMüller & Søn\t北京 \xF0\x9F\x93\x8E");
    const struct {
        const char* name;
        QByteArray bytes;
        int encoding;
        QStringList lines;
    } cases[] = {
        {"empty", QByteArray(), 2, {QString()}},
        {"LF, ended", "a\tb\nc\n", 2, {QStringLiteral("a\tb"), QStringLiteral("c"), QString()}},
        {"CR alone", "a\rb\r\rc", 2, {QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("c")}},
        {"CR LF and LF CR", "a\r\nb\n\rc\r\n", 2,
         {QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("c"), QString()}},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + accented.toUtf8() + "\r\nx", 2, {accented, QStringLiteral("x")}},
        {"UTF-8 without one", accented.toUtf8() + '\n' + accented.toUtf8(), 2, {accented, accented}},
        // Not UTF-8 only at the end: the whole file is Windows Latin 1.
        {"Windows Latin 1", "Zo\xEB\r\n\x80 caf\xE9\r\n\xC3", 3,
         {QString::fromUtf8("Zoë"), QString::fromUtf8("€ café"), QString::fromUtf8("Ã")}},
        // Cut short inside its last character, UTF-8 still: that character
        // is dropped, as the whole file's decoding drops it.
        {"UTF-8 cut short", "ab\xC3\xA9\n\xC3", 2, {QString::fromUtf8("abé"), QString()}},
        {"UTF-8 mark, bad bytes", "\xEF\xBB\xBF" "a\xFF\xFE\xC3\nb\xE2\x82\r\nc", 2, {}},
        {"UTF-16 little-endian", utf16(accented + QStringLiteral("\r\n\rend"), false), 1,
         {accented, QString(), QStringLiteral("end")}},
        {"UTF-16 big-endian", utf16(QStringLiteral("a\nb\r\n"), true), 1,
         {QStringLiteral("a"), QStringLiteral("b"), QString()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ListFileLines::EncodingOf(c.bytes), ListImporter::DetectEncoding(c.bytes));
        EXPECT_EQ(ListFileLines::EncodingOf(c.bytes), c.encoding);
        const QStringList whole = wholeLines(c.bytes);
        if (!c.lines.isEmpty()) {
            EXPECT_EQ(whole, c.lines);
        }
        for (const qsizetype piece : {1, 2, 3, 4, 5, 7, 64 * 1024}) {
            SCOPED_TRACE(piece);
            ListFileLines lines(c.bytes, piece);
            EXPECT_EQ(lines.Encoding(), c.encoding);
            EXPECT_EQ(pieceLines(lines), whole);
            // Read again from the start, the same lines.
            lines.Rewind();
            EXPECT_EQ(pieceLines(lines), whole);
        }
    }
}

TEST(ListFileLinesTest, ALongFileIsHeldAPieceAtATimeWhateverItsLineEnds)
{
    // Many pieces' worth of lines, every line end and accented letters cut
    // between pieces somewhere.
    QByteArray bytes;
    QStringList expected;
    qsizetype feeds = 0;
    const char* const ends[] = {"\n", "\r\n", "\r"};
    for (int i = 0; bytes.size() < 5 * ListFileLines::kPieceBytes; ++i) {
        const QString line = QStringLiteral("Client %1 ").arg(i) + QString::fromUtf8("Müller 北京").repeated(i % 40);
        bytes += line.toUtf8() + ends[i % 3];
        expected << line;
        feeds += i % 3 == 2 ? 0 : 1;
    }
    expected << QString();
    ListFileLines lines(bytes);
    EXPECT_EQ(pieceLines(lines), expected);
    EXPECT_EQ(ListFileLines::LineFeeds(bytes), feeds);
}
