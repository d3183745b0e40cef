// Reports in the labelled layout rewritten in the marked form; every other
// text file left exactly as it was.
#include "import/LabelledReport.h"
#include "import/SourceLineReader.h"

#include "support/TempFolders.h"

#include <QFile>
#include <QIODevice>
#include <gtest/gtest.h>

namespace {

using LabelledReport::Conversion;
using LabelledReport::FileOutcome;

// A labelled report as the timekeepers' program prints it.
const QByteArray kReport = "Client:\tAcme \"Tools\" 100%\n"
                           "User:\tKim Lee\n"
                           "Contact:\tJo\n"
                           "\n"
                           "Project:\tAudit_2024:Q1\n"
                           "ID\tDate\tNotes\tCategory\tHours\n"
                           "17\t1/2/24\tRead \"the\" file\tResearch\t1.5\n"
                           "\tSubtotals:\t\t\t1.5\n"
                           "ID\tDate\tNotes\tCategory\tHours\n"
                           "18\t1/3/24\tLetter\tDrafting\t2\n"
                           "\t\tReport totals:\t\t3.5\n"
                           "Report totals\tx\ty\n";

// What kReport must become. A kept line gains a tab and one letter: H for a header, L for the
// titles, D for an entry. The Contact line, the blank line, the subtotals, the totals and the
// second, identical title line have no place here, so twelve lines become six.
const QByteArray kMarked = "Client:\tAcme \"Tools\" 100%\tH\n"
                           "User:\tKim Lee\tH\n"
                           "Project:\tAudit_2024:Q1\tH\n"
                           "ID\tDate\tNotes\tCategory\tHours\tL\n"
                           "17\t1/2/24\tRead \"the\" file\tResearch\t1.5\tD\n"
                           "18\t1/3/24\tLetter\tDrafting\t2\tD\n";

// A text of any size made as it is read: a first part, then one line over
// and over. It keeps no bytes, and tells the largest read asked of it.
class GeneratedText : public QIODevice {
public:
    // The line must not be empty: readData takes a remainder by its length as soon as the first
    // part is used up.
    GeneratedText(QByteArray first, QByteArray line, qint64 size)
        : m_first(std::move(first)), m_line(std::move(line)), m_size(size)
    {
        // Unbuffered, QIODevice does not read ahead into a buffer of its own, so largestRead shows
        // what the reader asked for and not what QIODevice fetched on its behalf.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    // A sequential device cannot be sought in, so the reader has to take the bytes in order, once.
    bool isSequential() const override { return true; }
    qint64 largestRead = 0;
    qint64 given = 0;

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        largestRead = std::max(largestRead, maxSize);
        qint64 n = 0;
        while (n < maxSize && given < m_size) {
            const QByteArray& from = given < m_first.size() ? m_first : m_line;
            // With a first part of 22 bytes and a line of 40, byte 21 is the last of the first
            // part, byte 22 is byte 0 of the line, and byte 65 is (65 - 22) % 40 = byte 3 of it.
            const qint64 at = given < m_first.size() ? given : (given - m_first.size()) % m_line.size();
            data[n++] = from.at(at);
            ++given;
        }
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_first;
    QByteArray m_line;
    qint64 m_size;
};

class LabelledReportFileTest : public ::testing::Test {
protected:
    // The name may hold a folder, as "locked/report.txt" does. The check is an EXPECT because an
    // ASSERT needs a function that returns void; a failed write is reported and the test runs on.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = folders.Root() + QLatin1Char('/') + name;
        EXPECT_TRUE(TempFolders::WriteAll(path, bytes));
        return path;
    }
    TempFolders folders;
};

} // namespace

TEST(LabelledReport, RecognisesHeaderTitleAndEntryLinesAndLeavesOutTheRest)
{
    const Conversion c = LabelledReport::Convert(QString::fromUtf8(kReport));
    ASSERT_TRUE(c.isReport());
    EXPECT_EQ(c.markedText.toUtf8(), kMarked);
    // Three headers, one title line and two entries; lines left out of the marked text do not
    // count.
    EXPECT_EQ(c.recognisedLines, 6);
    ASSERT_EQ(c.headerLines.size(), 3);
    EXPECT_EQ(c.headerLines.at(0).at(1), QStringLiteral("Acme \"Tools\" 100%"));
    ASSERT_EQ(c.entryLines.size(), 2);
    EXPECT_EQ(c.entryLines.at(1).at(3), QStringLiteral("Drafting"));
}

TEST(LabelledReport, TellsAReportFromOtherText)
{
    struct Case {
        const char* what;
        QByteArray text;
        Conversion::Form form;
        int recognised;
    };
    // Recognised lines are counted whatever the form turns out to be. Labels and titles match
    // whatever their case, and the titles may change places. Category has to have another title
    // after it, and one later title line without ID is enough to refuse the whole text.
    const Case cases[] = {
        {"the first two lines count like the others", "client:\tAcme\nDATE\tid\tcategory\tNotes\n", Conversion::Form::Report, 2},
        {"CR line ends", "User:\tKim\rDate\tID\tCategory\tNotes\r1/2/24\t17\tResearch\tx\r", Conversion::Form::Report, 3},
        {"CR LF line ends, last line without an end", "User:\tKim\r\nDate\tID\tCategory\tN\r\n1/2/24\t1\tR\tx",
         Conversion::Form::Report, 3},
        {"a readme", "Read me first.\nThe files go here.\n", Conversion::Form::NoHeader, 0},
        {"titles but no header", "Date\tID\tCategory\tNotes\n1/2/24\t17\tResearch\tx\n", Conversion::Form::NoHeader, 2},
        {"a header but no titles", "Client:\tAcme\n1/2/24\t17\tResearch\tx\n", Conversion::Form::NoTitles, 2},
        {"titles without ID", "Client:\tAcme\nDate\tCategory\tNotes\n", Conversion::Form::TitlesWithoutID, 2},
        {"\"Category\" as the last title is no title", "Client:\tAcme\nDate\tID\tCategory\n",
         Conversion::Form::NoTitles, 2},
        {"a later title line without ID", "Client:\tAcme\nCategory\tID\tDate\nCategory\tDate\tNotes\n",
         Conversion::Form::TitlesWithoutID, 3},
    };
    for (const Case& c : cases) {
        const Conversion result = LabelledReport::Convert(QString::fromUtf8(c.text));
        EXPECT_EQ(result.form, c.form) << c.what;
        EXPECT_EQ(result.recognisedLines, c.recognised) << c.what;
        EXPECT_EQ(result.markedText.isEmpty(), !result.isReport()) << c.what;
    }
}

TEST_F(LabelledReportFileTest, RewritesAReportAndLeavesEveryOtherFileByteForByte)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        FileOutcome::Result result;
        QByteArray after; // empty: the file as it was
    };
    // The byte order mark of the first file is gone from the result. A lone E9 byte is not valid
    // UTF-8, so that file is read as Latin-1 and comes out as UTF-8, C3 A9. The readme has a
    // header but no titles; its CR LF ends and FF byte would not survive the conversion, so they
    // show that its bytes were not touched.
    const Case cases[] = {
        {"report.txt", "\xEF\xBB\xBF" + kReport, FileOutcome::Result::Rewritten, kMarked},
        {"latin1.txt", "Client:\tCaf\xE9\nDate\tID\tCategory\tNotes\n", FileOutcome::Result::Rewritten,
         "Client:\tCaf\xC3\xA9\tH\nDate\tID\tCategory\tNotes\tL\n"},
        {"readme.txt", "\xEF\xBB\xBFRead me.\r\nClient:\tnot a report\r\n\xFF", FileOutcome::Result::LeftAsItWas, {}},
        {"noid.txt", "Client:\tAcme\nDate\tCategory\tNotes\n1/2/24\tR\tx\n", FileOutcome::Result::LeftAsItWas, {}},
    };
    for (const Case& c : cases) {
        const QString path = write(QString::fromLatin1(c.name), c.bytes);
        const FileOutcome outcome = LabelledReport::ConvertFile(path);
        EXPECT_EQ(outcome.result, c.result) << c.name;
        EXPECT_EQ(TempFolders::ReadAll(path), c.after.isEmpty() ? c.bytes : c.after) << c.name;
    }
}

TEST_F(LabelledReportFileTest, AFileThatCannotBeReadOrWrittenStaysAsItWas)
{
    EXPECT_EQ(LabelledReport::ConvertFile(folders.Root() + QStringLiteral("/missing.txt")).result,
              FileOutcome::Result::Unreadable);

    // A report in a folder that cannot be written: the save never lands.
    const QString path = write(QStringLiteral("locked/report.txt"), kReport);
    // Only the folder loses the right to write; the file keeps its own. The test thus rests on the
    // save having to make a new file in that folder. Read and search rights stay, so the report
    // can still be opened and recognised.
    QFile::setPermissions(folders.Root() + QStringLiteral("/locked"),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const FileOutcome outcome = LabelledReport::ConvertFile(path);
    // The rights come back before any check, because the skip below leaves the test at once and a
    // locked folder could not be emptied.
    QFile::setPermissions(folders.Root() + QStringLiteral("/locked"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (outcome.result == FileOutcome::Result::Rewritten)
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_EQ(outcome.result, FileOutcome::Result::WriteFailed);
    EXPECT_EQ(TempFolders::ReadAll(path), kReport);
}

TEST(LabelledReport, AnyTextIsRecognisedAChunkAtATime)
{
    // 16 MB of lines without marks, as any large text file in the source
    // folder may be; and as long a report.
    constexpr qint64 kSize = 16LL * 1024 * 1024;
    const struct {
        const char* what;
        QByteArray first;
        QByteArray line;
        Conversion::Form form;
    } cases[] = {
        {"a text", "Notes of the meeting\r\n", "Nothing here is data, line after line.\r\n", Conversion::Form::NoHeader},
        {"a report", "Client:\tAcme\nDate\tID\tCategory\tNotes\n", "1/2/24\t17\tResearch\tx\n",
         Conversion::Form::Report},
    };
    for (const auto& c : cases) {
        // The report ends inside a line: 16,777,216 - 36 bytes leave 7 after the last whole line
        // of 21, so its last line is "1/2/24" and a tab. It must still count as a report.
        GeneratedText text(c.first, c.line, kSize);
        const LabelledReport::Recognition found = LabelledReport::Recognise(text);
        EXPECT_FALSE(found.readFailed) << c.what;
        EXPECT_FALSE(found.lineTooLong) << c.what;
        EXPECT_EQ(found.conversion.form, c.form) << c.what;
        // Recognise gives the verdict alone. Were it to keep the marked text or the entries,
        // memory would grow with the file.
        EXPECT_TRUE(found.conversion.markedText.isEmpty()) << c.what;
        EXPECT_TRUE(found.conversion.entryLines.isEmpty()) << c.what;
        EXPECT_EQ(text.given, kSize) << c.what;
        EXPECT_LE(text.largestRead, SourceLineReader::kChunkBytes) << c.what;
    }
}

TEST_F(LabelledReportFileTest, AReportWithALineTooLongToReadWholeIsLeftAsItWas)
{
    // The x's alone go one byte over the limit, whatever stands before them on the line. The lines
    // around them make a proper report, so only the length can keep the file from being rewritten.
    const QByteArray bytes = "Client:\tAcme\nDate\tID\tCategory\tNotes\n1/2/24\t17\tResearch\t"
                             + QByteArray(SourceLineReader::kMaxLineBytes + 1, 'x') + "\n1/3/24\t18\tResearch\ty\n";
    const QString path = write(QStringLiteral("long.txt"), bytes);
    EXPECT_EQ(LabelledReport::ConvertFile(path).result, FileOutcome::Result::Unreadable);
    EXPECT_EQ(TempFolders::ReadAll(path), bytes);
}

TEST(LabelledReport, NamesTheFilesLeftAsTheyWere)
{
    EXPECT_TRUE(LabelledReport::LeftFilesSentence({}).isEmpty());
    const QString sentence = LabelledReport::LeftFilesSentence({QStringLiteral("/a/readme.txt")});
    EXPECT_TRUE(sentence.contains(QStringLiteral("/a/readme.txt")));
}
