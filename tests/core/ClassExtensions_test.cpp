/*
 * Pins down how ClassExtensions turns text into SQL literals, serialises and saves XML, and
 * compares rectangles and paths. The quoting cases sit in one table that is run against
 * ClassExtensions::SQLify and Globals::SQLify alike, so the two must give identical literals. Most
 * XML tests use ParseXml to build or reread a document around GetString, whose text WriteXML is
 * expected to store byte for byte as UTF-8.
 */
#include "core/ClassExtensions.h"

#include "support/TempFolders.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

struct QuoteCase {
    QString text;
    QString literal;
};

// Quotes inside the text are doubled and one pair goes around the result: two quotes become four,
// and the pair makes six. A null string still has to give a pair of quotes, so the SQL around it
// stays complete.
const QuoteCase kQuoteCases[] = {
    {QStringLiteral("O'Brien"), QStringLiteral("'O''Brien'")},
    {QString(), QStringLiteral("''")},
    {QStringLiteral("''"), QStringLiteral("''''''")},
    {QStringLiteral("plain"), QStringLiteral("'plain'")},
    {QString::fromUtf8("Café ü"), QString::fromUtf8("'Café ü'")},
    // A NUL would end the statement early: it is dropped.
    {QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b'"), QStringLiteral("'ab'''")},
};

// EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
// function that returns one. After a parse failure the test is marked as failed but goes on with
// whatever document came out.
QDomDocument ParseXml(const QString& text)
{
    QDomDocument doc;
    EXPECT_TRUE(doc.setContent(text));
    return doc;
}

const char* const kSampleXml = "<?xml version=\"1.0\"?>\n"
                               "<!-- a comment -->\n"
                               "<prefs version=\"2\" a=\"x &amp; y\">\n"
                               "   <item id=\"1\">Fish &amp; &lt;chips&gt;</item>\n"
                               "   <?skip me?>\n"
                               "   <empty/>\n"
                               "   <list><![CDATA[raw <text>]]><n>5</n></list>\n"
                               "</prefs>\n";

} // namespace

TEST(ClassExtensionsSQLify, QuotesDoubledNulDroppedEnclosed)
{
    for (const QuoteCase& c : kQuoteCases) {
        EXPECT_EQ(ClassExtensions::SQLify(c.text), c.literal) << c.text.toStdString();
        // The totals query's quoting is as safe as the records' quoting.
        EXPECT_EQ(Globals::SQLify(c.text), c.literal) << c.text.toStdString();
    }
}

TEST(ClassExtensionsSQLify, LoneSurrogateBecomesValidUtf8)
{
    const QString broken = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b");
    const QString literal = ClassExtensions::SQLify(broken);
    // Encoding to UTF-8 and back gives the same text only if no unpaired surrogate is left, since
    // UTF-8 has no form for one. What takes its place between a and b is left open.
    EXPECT_EQ(QString::fromUtf8(literal.toUtf8()), literal);
    EXPECT_FALSE(literal.contains(QChar(0xD800)));
    EXPECT_TRUE(literal.startsWith(QStringLiteral("'a")));
    EXPECT_TRUE(literal.endsWith(QStringLiteral("b'")));
}

TEST(ClassExtensionsEscape, DoublesQuotesWithoutEnclosing)
{
    EXPECT_EQ(ClassExtensions::Escape(QStringLiteral("O'Brien")), QStringLiteral("O''Brien"));
    EXPECT_EQ(ClassExtensions::Escape(QString()), QString());
    EXPECT_EQ(ClassExtensions::Escape(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b")),
              QStringLiteral("ab"));
}

TEST(ClassExtensionsGetString, NullDocumentGivesEmptyText)
{
    EXPECT_EQ(ClassExtensions::GetString(QDomDocument()), QString());
}

TEST(ClassExtensionsGetString, IndentedUtf8WithoutCommentsOrInstructions)
{
    // Against the sample, attribute a now comes before version, the indentation is two spaces, the
    // CDATA text is escaped as ordinary text, and the declaration names the encoding. The mixed
    // content of list stays on one line, because white space added there would become part of its
    // text.
    const QString expected = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<prefs a=\"x &amp; y\" version=\"2\">\n"
        "  <item id=\"1\">Fish &amp; &lt;chips&gt;</item>\n"
        "  <empty/>\n"
        "  <list>raw &lt;text&gt;<n>5</n></list>\n"
        "</prefs>\n");
    EXPECT_EQ(ClassExtensions::GetString(ParseXml(QString::fromUtf8(kSampleXml))).toStdString(),
              expected.toStdString());
}

TEST(ClassExtensionsGetString, NonAsciiTextSurvives)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("name"));
    root.setAttribute(QStringLiteral("who"), QString::fromUtf8("Zoë \"Ö\""));
    root.appendChild(doc.createTextNode(QString::fromUtf8("Müller & Søn")));
    doc.appendChild(root);

    QDomDocument back = ParseXml(ClassExtensions::GetString(doc));
    EXPECT_EQ(back.documentElement().attribute(QStringLiteral("who")), QString::fromUtf8("Zoë \"Ö\""));
    EXPECT_EQ(back.documentElement().text(), QString::fromUtf8("Müller & Søn"));
}

TEST(ClassExtensionsGetString, CharactersXmlCannotHoldAreLeftOut)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("pref"));
    // XML 1.0 forbids U+0001 even as a character reference, so it has to go. The tab is allowed,
    // but a parser turns a literal tab in an attribute into a space, so it survives only when
    // written as a reference.
    root.setAttribute(QStringLiteral("v"), QStringLiteral("a") + QChar(1) + QStringLiteral("b\tc"));
    root.appendChild(doc.createTextNode(QStringLiteral("x") + QChar(0x1F) + QStringLiteral("y")));
    doc.appendChild(root);

    QDomDocument back = ParseXml(ClassExtensions::GetString(doc));
    EXPECT_EQ(back.documentElement().attribute(QStringLiteral("v")), QStringLiteral("ab\tc"));
    EXPECT_EQ(back.documentElement().text(), QStringLiteral("xy"));
}

TEST(ClassExtensionsWriteXML, WritesWholeFileOverLongerOne)
{
    TempFolders folders;
    const QString path = folders.DataFile(QStringLiteral("settings.xml"));
    // The old content is longer than the new XML, so a write that did not truncate would leave a
    // tail of x and fail the byte comparison below.
    ASSERT_TRUE(TempFolders::WriteAll(path, QByteArray(5000, 'x')));

    const QDomDocument doc = ParseXml(QString::fromUtf8(kSampleXml));
    ASSERT_TRUE(ClassExtensions::WriteXML(path, doc));
    EXPECT_EQ(TempFolders::ReadAll(path), ClassExtensions::GetString(doc).toUtf8());

    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (!xmllint.isEmpty()) {
        QProcess check;
        check.start(xmllint, {QStringLiteral("--noout"), path});
        ASSERT_TRUE(check.waitForFinished());
        EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardError().toStdString();
    }
}

TEST(ClassExtensionsWriteXML, NoFileOrUnwritablePlaceGivesFalse)
{
    TempFolders folders;
    const QDomDocument doc = ParseXml(QStringLiteral("<a/>"));
    EXPECT_FALSE(ClassExtensions::WriteXML(QString(), doc));

    // A folder standing where the file should go is left alone.
    const QString folder = folders.DataFile(QStringLiteral("taken"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_FALSE(ClassExtensions::WriteXML(folder, doc));
    EXPECT_TRUE(QFileInfo(folder).isDir());

    // A plain file cannot hold another file.
    const QString plain = folders.DataFile(QStringLiteral("plain.txt"));
    ASSERT_TRUE(TempFolders::WriteAll(plain, "keep"));
    EXPECT_FALSE(ClassExtensions::WriteXML(plain + QStringLiteral("/inner.xml"), doc));
    EXPECT_EQ(TempFolders::ReadAll(plain), QByteArray("keep"));
}

TEST(ClassExtensionsGeometry, ContainsIsStrictOnEveryEdge)
{
    // The edges are x + width and y + height, one more than QRect::right() and bottom() return.
    // Points strictly inside therefore have x from 11 to 39 and y from 21 to 59.
    const QRect rect(10, 20, 30, 40); // right edge 40, bottom edge 60
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {
        {10, 30, false}, {11, 30, true}, {40, 30, false}, {39, 30, true},
        {20, 20, false}, {20, 21, true}, {20, 60, false}, {20, 59, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassExtensions::Contains(rect, c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(ClassExtensionsGeometry, IsWithinIsStrict)
{
    const QRect outer(10, 20, 30, 40);
    struct Case {
        QRect inner;
        bool within;
    };
    // The second row is the largest rectangle that fits: 11 + 28 = 39 and 21 + 38 = 59, each one
    // short of the outer edge. The next four each shift or stretch it by one unit to touch a
    // single edge.
    const Case cases[] = {
        {outer, false},
        {QRect(11, 21, 28, 38), true},
        {QRect(10, 21, 28, 38), false}, // touches the left edge
        {QRect(11, 21, 29, 38), false}, // touches the right edge
        {QRect(11, 20, 28, 38), false}, // touches the top edge
        {QRect(11, 21, 28, 39), false}, // touches the bottom edge
        {QRect(0, 0, 100, 100), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassExtensions::IsWithin(c.inner, outer), c.within);
}

TEST(ClassExtensionsIsSame, ComparesResolvedPaths)
{
    TempFolders folders;
    const QString file = folders.DataFile(QStringLiteral("invoice.qmi"));
    const QString other = folders.DataFile(QStringLiteral("other.qmi"));
    // Both files get the same content, so a comparison by content would wrongly call them the
    // same.
    ASSERT_TRUE(TempFolders::WriteAll(file, "x"));
    ASSERT_TRUE(TempFolders::WriteAll(other, "x"));
    const QString link = folders.DataFile(QStringLiteral("link.qmi"));
    ASSERT_TRUE(QFile::link(file, link));
    const QString roundabout = QFileInfo(file).absolutePath() + QStringLiteral("/../")
        + QFileInfo(QFileInfo(file).absolutePath()).fileName() + QStringLiteral("/invoice.qmi");

    EXPECT_TRUE(ClassExtensions::IsSame(file, file));
    EXPECT_TRUE(ClassExtensions::IsSame(file, roundabout));
    EXPECT_TRUE(ClassExtensions::IsSame(file, link));
    EXPECT_FALSE(ClassExtensions::IsSame(file, other));
    EXPECT_FALSE(ClassExtensions::IsSame(file, QString()));
    EXPECT_FALSE(ClassExtensions::IsSame(QString(), QString()));
    // Items not made yet compare by folder and name.
    const QString missing = folders.DataFile(QStringLiteral("new.qmi"));
    EXPECT_TRUE(ClassExtensions::IsSame(missing, missing));
    // Qt's canonical path is empty for an item that does not exist, so comparing those paths alone
    // would make these two names equal.
    EXPECT_FALSE(ClassExtensions::IsSame(missing, folders.DataFile(QStringLiteral("new2.qmi"))));
}
