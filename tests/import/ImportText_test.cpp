/*
 * Checks how the bytes of a source file become lines, fields, header values, dates, hours and
 * amounts. Bytes are split in two ways, whole by ImportText::Lines and one line at a time by
 * SourceLineReader over a device, and both are held to the same line ends and the same decoding.
 * The text of a line then goes to the line type, field, title and header functions, and single
 * fields go to the LineData parsers. Each test builds its own input in memory, so the tests share
 * no changing state and can run in any order.
 */
#include "import/ImportText.h"
#include "import/LineData.h"
#include "import/LineColumnContainer.h"
#include "import/LineHeader.h"
#include "import/SourceLineReader.h"

#include <QBuffer>
#include <cmath>
#include <optional>
#include <ostream>
#include <vector>

#include <QDate>
#include <gtest/gtest.h>

using ImportText::Mark;

TEST(ImportText, TheLastFieldIsTheLineType)
{
    // Either letter case of the type is taken, but nothing is trimmed: "x\tD " ends in the field
    // "D " and so is no entry. A line without a tab is its own last field, which makes a bare "D"
    // an entry.
    const struct {
        const char* line;
        Mark mark;
    } cases[] = {
        {"Client:\tAcme\tH", Mark::Header}, {"ID\tDate\tl", Mark::Titles}, {"1\t2011-03-05\td", Mark::Entry},
        {"D", Mark::Entry},                 {"x\tD ", Mark::Other},        {"x\t", Mark::Other},
        {"x\tI", Mark::Other},              {"x\tHH", Mark::Other},        {"", Mark::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImportText::LineMark(QString::fromUtf8(c.line)), c.mark) << c.line;
}

TEST(ImportText, LinesDropEveryByteOrderMarkAndEndAtCrLfOrCrLf)
{
    // The literals are broken after each mark because a hex escape runs on over hex digits:
    // "\xBFa" would be read as one escape. The line end that closes the input leaves an empty
    // fifth entry in the list.
    const QByteArray bytes = "\xEF\xBB\xBF" "a\rb\nc\r\nd\xEF\xBB\xBF" "e\r\n";
    EXPECT_EQ(ImportText::Lines(bytes), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("de"), QStringLiteral("")}));
}

TEST(ImportText, LineEndsAndByteOrderMarksAreFoundAlikeReadWholeOrLineByLine)
{
    // Each line end ends one line before any mark goes, so a mark between a
    // CR and an LF is a line of its own, read whole or a line at a time, and
    // the lines after it have the same numbers both ways.
    const QByteArray mark = "\xEF\xBB\xBF";
    // The long cases are sized from the reader's own constant, so they keep hitting the chunk edge
    // if it changes. With chunk - 1 letters the CR is the last byte of the first chunk; with chunk
    // - 3 letters and a CR, "bbbb" is split two and two between chunks.
    const qsizetype chunk = SourceLineReader::kChunkBytes;
    const struct {
        const char* what;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"CR, mark, LF", "a\r" + mark + "\nb", {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {"the found bytes", "\r" + mark + "\n", {QString(), QString()}},
        {"mark, CR LF", "a" + mark + "\r\nb", {QStringLiteral("a"), QStringLiteral("b")}},
        {"CR LF, mark", "a\r\n" + mark + "b", {QStringLiteral("a"), QStringLiteral("b")}},
        {"two marks between", "a\r" + mark + mark + "\nb\n", {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {"CR ending a chunk, mark and LF after", QByteArray(chunk - 1, 'a') + "\r" + mark + "\nb",
         {QString(chunk - 1, QLatin1Char('a')), QString(), QStringLiteral("b")}},
        {"CRs before an LF, then CR LF", "a\rb\r\rc\nd\r\ne", {QStringLiteral("a"), QStringLiteral("b"), QString(),
                                                           QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")}},
        {"CR lines over a chunk's end", QByteArray(chunk - 3, 'a') + "\rbbbb\rc\nd",
         {QString(chunk - 3, QLatin1Char('a')), QStringLiteral("bbbb"), QStringLiteral("c"), QStringLiteral("d")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Lines gives an empty last entry after a closing line end, while the reader just stops,
        // so that entry is dropped before comparing. For CR, mark, LF the list has three empty
        // entries whole and two line by line.
        QStringList whole = ImportText::Lines(c.bytes);
        if (c.bytes.endsWith('\n') || c.bytes.endsWith('\r'))
            whole.removeLast();
        EXPECT_EQ(whole, c.lines);
        QBuffer buffer;
        // The data goes in before the buffer is opened, because QBuffer ignores setData while it
        // is open.
        buffer.setData(c.bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        SourceLineReader reader(buffer);
        QStringList read;
        while (reader.Next())
            read << reader.Text();
        EXPECT_EQ(read, c.lines);
    }
}

// The byte 0x80 tells the two Latin 1 readings apart: it is the euro sign in the Windows code page
// but a control character in ISO 8859-1.
TEST(ImportText, TextThatIsNotUtf8IsReadAsWindowsLatin1)
{
    // "Müller" and "€ 5" as an older Windows program saves them, and the
    // same in UTF-8.
    EXPECT_EQ(ImportText::Lines("M\xFCller\t\x80 5\n"), (QStringList{QStringLiteral("M\u00FCller\t\u20AC 5"), QString()}));
    EXPECT_EQ(ImportText::Lines("M\xC3\xBCller\n"), (QStringList{QStringLiteral("M\u00FCller"), QString()}));
}

TEST(ImportText, AFileIsMarkedWhenOneOfItsFirstThirteenLinesIs)
{
    // Twelve lines of another type put the entry in thirteenth place, the last one looked at. The
    // empty line inserted in front then moves it to fourteenth, which shows that empty lines count
    // too.
    QStringList lines(12, QStringLiteral("note\tI"));
    lines << QStringLiteral("1\tD");
    EXPECT_TRUE(ImportText::HasTypeIndicators(lines));
    lines.insert(0, QString());
    EXPECT_FALSE(ImportText::HasTypeIndicators(lines));
}

TEST(LineColumnContainer, TitlesInAnyOrderAndLetterCase)
{
    LineColumnContainer map;
    // Of the two date titles the first one, in column 2, is kept.
    ASSERT_TRUE(map.AssignInputColumns({QStringLiteral("notes"), QStringLiteral("TAX"), QStringLiteral("date"), QStringLiteral("Date"), QStringLiteral(" Hours"), QStringLiteral("id"), QStringLiteral("Tax 2"), QStringLiteral("L")}));
    EXPECT_EQ(map.noteCol, 0);
    EXPECT_EQ(map.taxCol, 1);
    EXPECT_EQ(map.dateCol, 2);
    // Titles are not trimmed: " Hours" with its leading space matches nothing, and -1 stands for a
    // column that was not found.
    EXPECT_EQ(map.hourCol, -1);
    EXPECT_EQ(map.IDCol, 5);
    EXPECT_EQ(map.Tax2Col, 6);

    LineColumnContainer both;
    ASSERT_TRUE(both.AssignInputColumns({QStringLiteral("ID"), QStringLiteral("Tax"), QStringLiteral("Tax 1"), QStringLiteral("L")}));
    // "Tax" alone fills taxCol in the map above, but beside "Tax 1" it gives way, so the result is
    // 2 and not 1.
    EXPECT_EQ(both.taxCol, 2);

    LineColumnContainer noID;
    // The ID title is required: without it the whole title line is refused, even though the other
    // titles are known ones.
    EXPECT_FALSE(noID.AssignInputColumns({QStringLiteral("Date"), QStringLiteral("Hours"), QStringLiteral("L")}));
}

TEST(LineHeader, LabelsInAnyLetterCaseWithTrimmedValues)
{
    LineHeader header(QStringLiteral("/src/a.txt"));
    EXPECT_EQ(header.HandleHeaderLine(QStringLiteral("client:\t  Acme  \tH")), LineHeader::Label::Client);
    EXPECT_EQ(header.HandleHeaderLine(QStringLiteral("PROJECT:\tAudit\tH")), LineHeader::Label::Project);
    // Values are trimmed but labels are not. The leading space makes this label unknown, so the
    // result is None and UserName stays empty, as checked below.
    EXPECT_EQ(header.HandleHeaderLine(QStringLiteral(" User:\tNo\tH")), LineHeader::Label::None);
    // With only two fields the second one is both the value and the line type, so JobNum becomes
    // "H".
    EXPECT_EQ(header.HandleHeaderLine(QStringLiteral("Job #:\tH")), LineHeader::Label::Other);
    EXPECT_EQ(header.ClientName, QStringLiteral("Acme"));
    // The key joins what earlier calls on the same header stored, so it is complete only after
    // both the client and the project line were handled.
    EXPECT_EQ(header.ProjectKey(), QStringLiteral("Acme:Audit"));
    EXPECT_TRUE(header.UserName.isEmpty());
    EXPECT_EQ(header.JobNum, QStringLiteral("H"));
}

TEST(LineData, DatesInSqlFormAndHoursInEveryForm)
{
    // Month and day may have one or two digits, but not three, and the year needs four. A
    // well-formed date that is not in the calendar, such as 30 February, is refused as well.
    const struct {
        const char* text;
        bool read;
    } dates[] = {{"2011-03-05", true}, {"2011-3-5", true}, {"2011-02-30", false}, {"11-03-05", false},
                 {"2011-03-05x", false}, {"2011-003-05", false}};
    for (const auto& c : dates) {
        QDate date;
        EXPECT_EQ(LineData::SqlDate(QString::fromLatin1(c.text), date), c.read) << c.text;
    }
    const SourceNumberForm english{QStringLiteral("."), QStringLiteral(","), {QStringLiteral("$")}};
    // Minutes become a fraction rounded to two places: 20 / 60 gives 1.33. Seconds are accepted
    // but dropped, since counting 59 of them would turn 1.5 into 1.52. A leading star is skipped,
    // and an empty text is 0 hours.
    const struct {
        const char* text;
        double hours;
    } times[] = {{"*1.5", 1.5}, {"1:30", 1.5}, {"1:20", 1.33}, {"1:30:59", 1.5}, {"2", 2}, {"", 0}, {" 2.5 ", 2.5}};
    for (const auto& c : times) {
        const std::optional<double> hours =
            LineData::TimeStringToNum(QString::fromLatin1(c.text), QStringLiteral(":"), english);
        // Stops the test here when nothing was read, because the next line dereferences the
        // optional.
        ASSERT_TRUE(hours) << c.text;
        EXPECT_DOUBLE_EQ(*hours, c.hours) << c.text;
    }
    // Exponents, hex, "inf" and "nan" are forms that C's strtod would accept, so a parser built on
    // it must reject them itself. A star with no number after it is refused, unlike an empty text.
    for (const char* text : {"1e20", "*1e2", "inf", "nan", "1.2.3", "12abc", "1:3x", "1:30:59:1", "*", "0x10"})
        EXPECT_FALSE(LineData::TimeStringToNum(QString::fromLatin1(text), QStringLiteral(":"), english)) << text;
}

TEST(LineData, AmountsAndNumbersAreReadWholeInThePlainFormsOrRefused)
{
    const SourceNumberForm english{QStringLiteral("."), QStringLiteral(","), {QStringLiteral("$")}};
    const SourceNumberForm german{QStringLiteral(","), QStringLiteral("."), {QStringLiteral("\u20AC")}};
    const struct {
        const char* text;
        // A reference, so the two forms above must stay declared before the table and outlive it.
        const SourceNumberForm& form;
        // An empty optional means the text must be refused, which differs from an amount of 0, the
        // result for an empty text. Thousands groups must be exact: "12,34" and "1234,567" fail,
        // while "1,234.50" passes. "25.5" fails under the German form, but "25.50" with its two
        // decimals is taken as the plain form.
        std::optional<double> amount;
    } money[] = {
        {"25.50", english, 25.5},      {"$25.50", english, 25.5},     {"-$25.50", english, 25.5},
        {"$-25.50", english, 25.5},    {"(12.00)", english, 12},      {"1,234.50", english, 1234.5},
        {"1234.50", english, 1234.5},  {" 30 ", english, 30},         {"", english, 0},
        {".5", english, 0.5},          {"25,50 \u20AC", german, 25.5}, {"1.234,50", german, 1234.5},
        {"\u00A312", english, 12},     // a currency sign the form does not name is still one
        {"1e300", english, {}},        {"1E5", english, {}},          {"inf", english, {}},
        {"-inf", english, {}},         {"nan", english, {}},          {"Infinity", english, {}},
        {"1.2.3", english, {}},        {"12abc", english, {}},        {"abc", english, {}},
        {"$", english, {}},            {"1,23.4", english, {}},       {"12,34", english, {}},
        {"1234,567", english, {}},     {"0x10", english, {}},         {"1 000", english, {}},
        {"12.5%", english, {}},        {"25.5", german, {}},
        // The plain form the program's own exports write reads the same
        // under every locale.
        {"25.50", german, 25.5},       {"-1234.50", german, 1234.5},
    };
    for (const auto& c : money) {
        // Without the third argument the sign is lost: "-$25.50" and "(12.00)" give 25.5 and 12.
        const std::optional<double> read = LineData::MoneyValue(QString::fromUtf8(c.text), c.form);
        EXPECT_EQ(read.has_value(), c.amount.has_value()) << c.text;
        if (read && c.amount) {
            EXPECT_DOUBLE_EQ(*read, *c.amount) << c.text;
        }
        // A charge keeps its sign: a minus or brackets make it a credit.
        const QString text = QString::fromUtf8(c.text);
        // The minus is looked for anywhere because it may follow the currency sign, as in
        // "$-25.50". The table holds amounts without sign, so "(12.00)" is expected as -12 when
        // the sign is kept.
        const bool credit = text.contains(QLatin1Char('-')) || text.startsWith(QLatin1Char('('));
        const std::optional<double> charge = LineData::MoneyValue(text, c.form, true);
        EXPECT_EQ(charge.has_value(), c.amount.has_value()) << c.text;
        if (charge && c.amount) {
            EXPECT_DOUBLE_EQ(*charge, credit ? -*c.amount : *c.amount) << c.text;
        }
    }
    // Too many digits for any field: read as out of range, never as a part.
    const std::optional<double> overlong = LineData::MoneyValue(QString(400, QLatin1Char('9')), english);
    ASSERT_TRUE(overlong);
    // 400 nines exceed the largest double, about 1.8e308, so the result is a value and yet
    // infinite. A caller must therefore check the range as well as whether there is a value; the
    // word "inf" itself is refused.
    EXPECT_TRUE(std::isinf(*overlong));

    // NumberValue takes no number form, so a thousands comma is refused, as is a leading plus. The
    // sign is kept here, and "1." reads as 1.
    const struct {
        const char* text;
        std::optional<double> value;
    } numbers[] = {{"1", 1}, {"0", 0}, {"-1", -1}, {"0.5", 0.5}, {" 2 ", 2}, {"", 0},
                   {"yes", {}}, {"1e1", {}}, {"1,000", {}}, {"+1", {}}, {"nan", {}}, {"1.", 1}};
    for (const auto& c : numbers) {
        const std::optional<double> read = LineData::NumberValue(QString::fromLatin1(c.text));
        EXPECT_EQ(read.has_value(), c.value.has_value()) << c.text;
        if (read && c.value) {
            EXPECT_DOUBLE_EQ(*read, *c.value) << c.text;
        }
    }
}

TEST(ImportText, FieldsAreTakenAsTheyStand)
{
    // Unescaped, the fields are "Draft", """x""", "a""b" and D. Quotes have no meaning in this
    // format: they are neither stripped nor halved, as a CSV reader would do.
    const QString line = QStringLiteral("\"Draft\"\t\"\"\"x\"\"\"\t\"a\"\"b\"\tD");
    EXPECT_EQ(ImportText::Fields(line), (QStringList{QStringLiteral("\"Draft\""), QStringLiteral("\"\"\"x\"\"\""),
                                                     QStringLiteral("\"a\"\"b\""), QStringLiteral("D")}));
    const ImportText::FieldViews views = ImportText::Views(line);
    ASSERT_EQ(views.size(), 4);
    EXPECT_EQ(views.at(0), QStringLiteral("\"Draft\""));
    // Views made again into the same list: every field, empty ones kept,
    // whatever the line before held.
    ImportText::FieldViews reused;
    // The field counts run 4, 1, 2, 2, 1, so the reused list has to shrink and grow, and a field
    // left over from a longer line would show. An empty text still gives one empty field.
    for (const QString& text : {QStringLiteral("a\t\tb\tD"), QString(), QStringLiteral("x\t"),
                                QStringLiteral("\t"), QStringLiteral("only")}) {
        ImportText::ViewsInto(text, reused);
        EXPECT_EQ(reused, QStringView(text).split(QLatin1Char('\t'))) << text.toStdString();
    }
    LineHeader header(QStringLiteral("/src/a.txt"));
    (void)header.HandleHeaderLine(QStringLiteral("Client:\t\"Acme\" Inc\tH"));
    EXPECT_EQ(header.ClientName, QStringLiteral("\"Acme\" Inc"));
    (void)header.HandleHeaderLine(QStringLiteral("Project:\t\"Audit\"\tH"));
    EXPECT_EQ(header.Project, QStringLiteral("\"Audit\""));
}

TEST(ImportText, EachLineIsDecodedOnItsOwn)
{
    // One Windows Latin 1 line leaves the UTF-8 lines as they are.
    EXPECT_EQ(ImportText::Lines("User:\tChlo\xC3\xA9\tH\nM\xFCller\r\n\xEF\xBB\xBFZo\xC3\xAB\n"),
              (QStringList{QStringLiteral("User:\tChlo\u00E9\tH"), QStringLiteral("M\u00FCller"),
                           QStringLiteral("Zo\u00EB"), QString()}));
    // 0xE9 opens a three-byte sequence in UTF-8, but nothing follows it here, so the line is not
    // valid UTF-8 and is read as Windows Latin 1.
    EXPECT_EQ(ImportText::DecodeLine("Chlo\xE9"), QStringLiteral("Chlo\u00E9"));
    EXPECT_EQ(ImportText::DecodeLine("Chlo\xC3\xA9"), QStringLiteral("Chlo\u00E9"));
}

namespace {

struct ReadLine {
    QString text;
    SourceLineReader::Problem problem;
    friend bool operator==(const ReadLine& a, const ReadLine& b) { return a.text == b.text && a.problem == b.problem; }
    // Lets GoogleTest print a differing line as its text, a slash and the number of its problem.
    friend std::ostream& operator<<(std::ostream& out, const ReadLine& line)
    {
        return out << line.text.toStdString() << '/' << static_cast<int>(line.problem);
    }
};

// Reads to the end and returns each line with its problem. The checks inside are EXPECT ones
// because GoogleTest's ASSERT macros work only in functions that return void.
std::vector<ReadLine> readLines(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    SourceLineReader reader(buffer);
    std::vector<ReadLine> lines;
    while (reader.Next()) {
        // The index counts from zero and must equal the number of lines gathered before this one,
        // so lines with a problem take a number too.
        EXPECT_EQ(reader.Index(), static_cast<int>(lines.size()));
        lines.push_back({reader.Text(), reader.LineProblem()});
    }
    // Asked after the loop, since Next returning false does not show by itself that the input was
    // read to its end.
    EXPECT_FALSE(reader.ReadFailed());
    return lines;
}

// An endless file of entry lines that counts the bytes taken from it.
class EndlessLines final : public QIODevice {
public:
    EndlessLines() { open(QIODevice::ReadOnly); }
    // Being sequential, the device offers no size or position to rely on, so a reader has to work
    // from what it is given.
    bool isSequential() const override { return true; }
    qint64 taken = 0;

protected:
    qint64 readData(char* data, qint64 size) override
    {
        static const QByteArray line = "A-1\t2011-03-05\tConsulting\t1\tn\tD\n";
        // Goes on where the last call stopped, even within a line. The line has 32 bytes, so after
        // a call for 50 the next one starts at byte 18. The count is raised only after the loop,
        // because the loop uses it as its start.
        for (qint64 i = 0; i < size; ++i)
            data[i] = line.at((taken + i) % line.size());
        taken += size;
        // The full size is handed out each time, so the end of the file never comes.
        return size;
    }
    qint64 writeData(const char*, qint64) override { return -1; }
};

} // namespace

TEST(SourceLineReader, ReadsLinesAsTheyEndAndTellsTheOnesItCannotRead)
{
    using P = SourceLineReader::Problem;
    const qsizetype chunk = SourceLineReader::kChunkBytes;
    // A CR that ends one chunk and the LF that starts the next end one line.
    const QByteArray split = QByteArray(chunk - 1, 'a') + "\r\nb";
    const QByteArray tooLong = QByteArray(SourceLineReader::kMaxLineBytes + 1, 'x');
    const QByteArray longest = QByteArray(SourceLineReader::kMaxLineBytes, 'y');
    // kMaxLineBytes is a whole number of chunks: the CR ends the 17th.
    static_assert(SourceLineReader::kMaxLineBytes % SourceLineReader::kChunkBytes == 0);
    const QByteArray overChunks = QByteArray(SourceLineReader::kMaxLineBytes + chunk - 1, 'z') + "\r\nb";
    // The NUL case passes its length of 13, since a plain char pointer would end at the NUL; those
    // bytes stop after "next", before the last LF. A line with a NUL keeps its text, a line too
    // long comes back empty, and in both cases reading goes on with the line after it.
    const struct {
        const char* what;
        QByteArray bytes;
        std::vector<ReadLine> lines;
    } cases[] = {
        {"line ends", "a\rb\nc\r\n\r\nd", {{QStringLiteral("a"), P::None}, {QStringLiteral("b"), P::None}, {QStringLiteral("c"), P::None}, {QStringLiteral(""), P::None}, {QStringLiteral("d"), P::None}}},
        {"empty file", "", {}},
        {"ends in a line end", "a\n", {{QStringLiteral("a"), P::None}}},
        {"NUL bytes", QByteArray("ok\nA\0B\tD\nnext\n", 13), {{QStringLiteral("ok"), P::None}, {QString::fromUtf8("A\0B\tD", 5), P::Nul}, {QStringLiteral("next"), P::None}}},
        {"CR LF across chunks", split, {{QString(chunk - 1, QLatin1Char('a')), P::None}, {QStringLiteral("b"), P::None}}},
        {"too long", "a\n" + tooLong + "\nb", {{QStringLiteral("a"), P::None}, {QStringLiteral(""), P::TooLong}, {QStringLiteral("b"), P::None}}},
        // The bounds themselves: a line of exactly the longest length is
        // read; one byte more, ended by a CR LF that straddles chunks, is
        // too long and its line end still ends one line.
        {"as long as a line may be", "a\n" + longest + "\nb", {{QStringLiteral("a"), P::None}, {QString(SourceLineReader::kMaxLineBytes, QLatin1Char('y')), P::None}, {QStringLiteral("b"), P::None}}},
        {"a byte too long, CR LF across chunks", overChunks, {{QStringLiteral(""), P::TooLong}, {QStringLiteral("b"), P::None}}},
        {"a chunk exactly", QByteArray(chunk, 'c') + "\nd", {{QString(chunk, QLatin1Char('c')), P::None}, {QStringLiteral("d"), P::None}}},
        {"a chunk and a byte", QByteArray(chunk + 1, 'c') + "\nd", {{QString(chunk + 1, QLatin1Char('c')), P::None}, {QStringLiteral("d"), P::None}}},
        // A line gathered across chunks is decoded whole: a mark or a letter
        // of Windows Latin 1 on the chunks' edge, and short lines after it.
        {"a mark across chunks", QByteArray(chunk - 1, 'm') + "\xEF\xBB\xBF" "b\ne\n", {{QString(chunk - 1, QLatin1Char('m')) + QStringLiteral("b"), P::None}, {QStringLiteral("e"), P::None}}},
        {"Latin 1 across chunks", QByteArray(chunk - 1, 'w') + "\xFCx\ne", {{QString(chunk - 1, QLatin1Char('w')) + QStringLiteral("\u00FCx"), P::None}, {QStringLiteral("e"), P::None}}},
        {"UTF-8 across chunks", QByteArray(chunk - 1, 'u') + "\xC3\xBC\ne", {{QString(chunk - 1, QLatin1Char('u')) + QStringLiteral("\u00FC"), P::None}, {QStringLiteral("e"), P::None}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readLines(c.bytes), c.lines) << c.what;
}

TEST(SourceLineReader, ALineKeptStaysAsReadWhileTheNextOnesAreRead)
{
    // A long, a short and again a long line: if the reader wrote new text over storage shared with
    // a kept line, the comparison after the loop would show it.
    QBuffer buffer;
    buffer.setData("a longer first line\nb\nlonger third line\n");
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    SourceLineReader reader(buffer);
    QStringList kept;
    while (reader.Next())
        kept << reader.Text();
    EXPECT_EQ(kept, (QStringList{QStringLiteral("a longer first line"), QStringLiteral("b"),
                                 QStringLiteral("longer third line")}));
}

TEST(SourceLineReader, TakesNoMoreOfTheFileThanTheLinesNeed)
{
    EndlessLines device;
    SourceLineReader reader(device);
    // A reader that first loaded the whole file would never get through the first call, as this
    // device has no end.
    for (int i = 0; i < 100000; ++i)
        ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.Text(), QStringLiteral("A-1\t2011-03-05\tConsulting\t1\tn\tD"));
    // Each line is 32 bytes, so 100000 lines need 3200000; beyond that the reader may have read
    // ahead by one chunk at most.
    EXPECT_LE(device.taken, 100000 * 32 + SourceLineReader::kChunkBytes);
}
