/*
 * Checks reading and writing vCards in both directions. Parse turns bytes into a list of cards,
 * each holding properties with a group, a name, parameters and a raw value that Text or Components
 * unescapes. Serialize writes a card back with escaping, quoting and folded lines. Several tests
 * send a card through both and compare, so a change on one side usually needs its match on the
 * other.
 */
#include "platform/VCard.h"

#include <gtest/gtest.h>

TEST(VCard, ReadsTheCardTheProgramWrites)
{
    const QByteArray text = "BEGIN:VCARD\r\n"
                            "VERSION:3.0\r\n"
                            "N:Lee;Mary Ann;;;\r\n"
                            "FN:Mary Ann Lee\r\n"
                            "ORG:Lee\\, Lee & Partners;\r\n"
                            "EMAIL;type=INTERNET;type=WORK;type=pref:mary@example.com\r\n"
                            "TEL;type=WORK;type=pref:555 1234\r\n"
                            "item1.ADR;type=WORK;type=pref:;;1 Main St\\nSuite 4;Springfield;IL;62701;USA\r\n"
                            "END:VCARD\r\n";
    const QList<VCard> cards = VCard::Parse(text);
    ASSERT_EQ(cards.size(), 1);
    const VCard& card = cards.front();
    // The lower-case name finds the N line, so lookup ignores case. Four semicolons separate five
    // components, and the empty ones at the end are kept.
    EXPECT_EQ(card.Property(QStringLiteral("n"))->Components(),
              (QStringList{QStringLiteral("Lee"), QStringLiteral("Mary Ann"), QStringLiteral(""), QStringLiteral(""), QStringLiteral("")}));
    // The escaped comma belongs to the text. The semicolon at the end adds an empty second
    // component, hence front().
    EXPECT_EQ(card.Property(QStringLiteral("ORG"))->Components().front(), QStringLiteral("Lee, Lee & Partners"));
    const VCardProperty* adr = card.Property(QStringLiteral("ADR"));
    ASSERT_NE(adr, nullptr);
    // The prefix before the dot is split off, so the property is found as ADR and not as
    // item1.ADR.
    EXPECT_EQ(adr->group, QStringLiteral("item1"));
    // Both type parameters are kept as separate entries, not merged by name.
    EXPECT_EQ(adr->params.size(), 2);
    // Two empty components come first, so the street is at index 2 and the country at 6. The
    // escaped \n has become a real line break.
    EXPECT_EQ(adr->Components().at(2), QStringLiteral("1 Main St\nSuite 4"));
    EXPECT_EQ(adr->Components().at(6), QStringLiteral("USA"));
    EXPECT_EQ(card.Property(QStringLiteral("EMAIL"))->Text(), QStringLiteral("mary@example.com"));
}

// Uses bare line feeds and lower-case begin and end lines, which must be accepted like the strict
// form.
TEST(VCard, EscapesFoldingAndQuotedParameters)
{
    const QByteArray text = "begin:vcard\n"
                            "VERSION:3.0\n"
                            "N:O\\;Brien;Pat\\\\rick;;;\n"
                            "NOTE;X-LABEL=\"a:b;c\":first line\n"
                            "  and folded\n"
                            "\tagain\n"
                            "ORG:C:\\Users stays\n"
                            "end:vcard\n";
    const QList<VCard> cards = VCard::Parse(text);
    ASSERT_EQ(cards.size(), 1);
    const VCard& card = cards.front();
    // Splitting has to respect escapes: the escaped semicolon stays in the first component, and a
    // doubled backslash becomes one even with an r after it.
    EXPECT_EQ(card.Property(QStringLiteral("N"))->Components().mid(0, 2), (QStringList{QStringLiteral("O;Brien"), QStringLiteral("Pat\\rick")}));
    const VCardProperty* note = card.Property(QStringLiteral("NOTE"));
    ASSERT_NE(note, nullptr);
    // Inside quotes the colon does not start the value and the semicolon does not start a new
    // parameter; the quotes themselves are dropped.
    EXPECT_EQ(note->params.front().second, QStringLiteral("a:b;c"));
    // Unfolding removes the line end and exactly one blank. The second line begins with two
    // spaces, so one survives; the third begins with a single tab, so "again" joins on directly.
    EXPECT_EQ(note->Text(), QStringLiteral("first line and foldedagain"));
    // A backslash vCard gives no meaning to is part of the text.
    EXPECT_EQ(card.Property(QStringLiteral("ORG"))->Text(), QStringLiteral("C:\\Users stays"));
}

TEST(VCard, SeveralCardsAndStrayLines)
{
    // There is junk before the first card and between the two, and the second card has a line
    // without a colon and no END line. Text outside a card is ignored, and the unfinished card is
    // still returned.
    const QByteArray text = "junk before\r\n"
                            "BEGIN:VCARD\r\nFN:One\r\nEND:VCARD\r\n"
                            "no colon here\r\n"
                            "BEGIN:VCARD\r\nFN:Two\r\nline without colon\r\n";
    const QList<VCard> cards = VCard::Parse(text);
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards.at(0).Property(QStringLiteral("FN"))->Text(), QStringLiteral("One"));
    // Only FN counts; the line without a colon is skipped and does not end the card.
    EXPECT_EQ(cards.at(1).Properties().size(), 1);
    // An absent property is a null pointer, so callers must test before using it.
    EXPECT_EQ(cards.at(1).Property(QStringLiteral("N")), nullptr);
    EXPECT_TRUE(VCard::Parse(QByteArray()).isEmpty());
}

TEST(VCard, EscapeTable)
{
    struct Case {
        const char* text;
        const char* escaped;
    };
    // A colon needs no escape. All three kinds of line end become one \n. A backslash followed by
    // the letter n gets its backslash doubled, so it does not come back as a line break.
    const Case cases[] = {
        {"", ""},
        {"plain: text", "plain: text"},
        {"a,b", "a\\,b"},
        {"a;b", "a\\;b"},
        {"C:\\dir", "C:\\\\dir"},
        {"one\ntwo", "one\\ntwo"},
        {"one\r\ntwo", "one\\ntwo"},
        {"one\rtwo", "one\\ntwo"},
        {"\\n", "\\\\n"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(VCard::Escape(text), QString::fromUtf8(c.escaped)) << c.text;
        // Line ends come back as "\n"; everything else exactly.
        QString expected = text;
        // The pair is replaced first; the other way round "one\r\ntwo" would turn into two line
        // breaks.
        expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        EXPECT_EQ(VCard::Unescape(VCard::Escape(text)), expected) << c.text;
    }
}

TEST(VCard, WrittenCardsFoldLongLinesAndReadBack)
{
    // Long enough to fold several times, with two- and three-byte letters
    // that a fold must not cut in half.
    const QString note = QString(40, QChar(0x00E9)) + QStringLiteral("; and, more\\ ") + QString(30, QChar(0x20AC)) +
                         QStringLiteral("\nsecond line");
    VCard card;
    card.AddProperty(VCardProperty::FromText(QStringLiteral("VERSION"), QStringLiteral("3.0")));
    card.AddProperty(VCardProperty::FromComponents(QStringLiteral("N"), {QStringLiteral("O;Brien"), QStringLiteral("Pat, Jr.")}));
    card.AddProperty(VCardProperty::FromText(QStringLiteral("NOTE"), note, {{QStringLiteral("X-LABEL"), QStringLiteral("a:b")}}));
    // Two empty components before the street produce the ";;1 Main St" expected below.
    VCardProperty adr = VCardProperty::FromComponents(QStringLiteral("ADR"), {{}, {}, QStringLiteral("1 Main St")},
                                                      {{QStringLiteral("type"), QStringLiteral("WORK")}});
    // The group is written as a prefix of the name, "item1.ADR".
    adr.group = QStringLiteral("item1");
    card.AddProperty(adr);

    const QByteArray text = card.Serialize();
    EXPECT_TRUE(text.startsWith("BEGIN:VCARD\r\nVERSION:3.0\r\nN:O\\;Brien;Pat\\, Jr.\r\n"));
    EXPECT_TRUE(text.endsWith("item1.ADR;type=WORK:;;1 Main St\r\nEND:VCARD\r\n"));
    // The parameter value holds a colon, which would end the parameters early if it were not
    // quoted.
    EXPECT_TRUE(text.contains("NOTE;X-LABEL=\"a:b\":"));
    // Splitting at the line feed leaves the carriage return on each piece and one empty piece
    // after the last line.
    const QList<QByteArray> lines = text.split('\n');
    // Unfolded there would be 7 pieces: BEGIN, END, four properties and the empty rest. At least 9
    // therefore proves two or more folds.
    EXPECT_GT(lines.size(), 8);
    // Each piece is a copy, so the carriage return can be cut off before measuring. A letter cut
    // in half would decode to U+FFFD and encode to different bytes, which the comparison below
    // catches.
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        EXPECT_LE(line.size(), VCard::kFoldBytes);
        // Every physical line is whole UTF-8 on its own.
        EXPECT_TRUE(QString::fromUtf8(line).toUtf8() == line) << line.constData();
    }

    const QList<VCard> read = VCard::Parse(text);
    ASSERT_EQ(read.size(), 1);
    // BEGIN and END are not stored as properties.
    EXPECT_EQ(read.front().Properties().size(), 4);
    // Equal only if folding, escaping and the line break in the note are all undone.
    EXPECT_EQ(read.front().Property(QStringLiteral("NOTE"))->Text(), note);
    EXPECT_EQ(read.front().Property(QStringLiteral("NOTE"))->params.front().second, QStringLiteral("a:b"));
    EXPECT_EQ(read.front().Property(QStringLiteral("N"))->Components(),
              (QStringList{QStringLiteral("O;Brien"), QStringLiteral("Pat, Jr.")}));
    EXPECT_EQ(read.front().Property(QStringLiteral("ADR"))->group, QStringLiteral("item1"));
}

TEST(VCard, TheLabelsOfEachGroupAreKeptAsTheCardIsRead)
{
    // A card of a megabyte: every property in a group of its own with its
    // label, as Apple's program writes them. The labels are found by group,
    // never by passing over the card again for each property.
    QByteArray text = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann;;;\r\n";
    int groups = 0;
    // Each round adds two lines, a TEL and its label, under a new group number, so groups ends as
    // the number of the last group.
    while (text.size() < 1024 * 1024) {
        const QByteArray group = "item" + QByteArray::number(++groups);
        text += group + ".TEL:555-" + QByteArray::number(groups) + "\r\n" + group + ".X-ABLABEL:_$!<Fax>!$_\r\n";
    }
    // A second label for the first group, a megabyte after the first one, must join the same list.
    text += "item1.X-ABLABEL:Second\r\nEND:VCARD\r\n";
    const QList<VCard> cards = VCard::Parse(text);
    ASSERT_EQ(cards.size(), 1);
    const VCard& card = cards.front();
    // Labels come in the order of the card, with the marks around Fax left as they are.
    EXPECT_EQ(card.GroupLabels(QStringLiteral("item1")), (QStringList{QStringLiteral("_$!<Fax>!$_"), QStringLiteral("Second")}));
    EXPECT_EQ(card.GroupLabels(QStringLiteral("item%1").arg(groups)), QStringList{QStringLiteral("_$!<Fax>!$_")});
    EXPECT_TRUE(card.GroupLabels(QStringLiteral("ITEM1")).isEmpty()) << "groups are told apart by their exact name";
    // N and VERSION have no group, yet an empty name is not a group of its own.
    EXPECT_TRUE(card.GroupLabels(QString()).isEmpty());

    // A card built here keeps its labels the same way.
    VCard built;
    VCardProperty label = VCardProperty::FromText(QStringLiteral("X-ABLABEL"), QStringLiteral("Desk"));
    label.group = QStringLiteral("g");
    built.AddProperty(label);
    // Found without Parse having run, so AddProperty alone has to be enough.
    EXPECT_EQ(built.GroupLabels(QStringLiteral("g")), QStringList{QStringLiteral("Desk")});
}

TEST(VCard, ALineWhoseNameIsOnlyBlanksOrControlsIsNoPropertyAndACardReadsBackAsItWasRead)
{
    // Each line but the FN one has no name once what surrounds it is passed
    // over; such a line would be written back as ":x", which no reader takes.
    const char* const nameless[] = {"\v:x", "\f:x", " \v :x", "\f;TYPE=WORK:x", "item1.\v:x", "item1.\f;X=1:x"};
    for (const char* line : nameless) {
        // Percent-encoding makes the control characters visible in a failure message.
        SCOPED_TRACE(QByteArray(line).toPercentEncoding().constData());
        const QByteArray text = QByteArray("BEGIN:VCARD\r\nFN:Ann\r\n") + line + "\r\nEND:VCARD\r\n";
        const QList<VCard> cards = VCard::Parse(text);
        ASSERT_EQ(cards.size(), 1);
        ASSERT_EQ(cards.front().Properties().size(), 1);
        EXPECT_EQ(cards.front().Properties().front().name, QStringLiteral("FN"));

        // Writes the card and reads it again; a nameless property that had slipped in would make
        // the two lists differ.
        const QList<VCard> again = VCard::Parse(cards.front().Serialize());
        ASSERT_EQ(again.size(), 1);
        const QList<VCardProperty>& written = cards.front().Properties();
        const QList<VCardProperty>& read = again.front().Properties();
        // Stops on different lengths, since the loop indexes both lists by the size of one.
        ASSERT_EQ(read.size(), written.size());
        for (qsizetype i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read.at(i).group, written.at(i).group);
            EXPECT_EQ(read.at(i).name, written.at(i).name);
            EXPECT_EQ(read.at(i).params, written.at(i).params);
            EXPECT_EQ(read.at(i).Text(), written.at(i).Text());
        }
    }
    // A control character inside a name is part of it, and comes back.
    const QList<VCard> inside = VCard::Parse("BEGIN:VCARD\r\nX-\vA:x\r\nEND:VCARD\r\n");
    ASSERT_EQ(inside.size(), 1);
    ASSERT_EQ(inside.front().Properties().size(), 1);
    EXPECT_EQ(VCard::Parse(inside.front().Serialize()).front().Properties().size(), 1);
}
