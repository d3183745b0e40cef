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
    EXPECT_EQ(card.Property(QStringLiteral("n"))->Components(),
              (QStringList{"Lee", "Mary Ann", "", "", ""}));
    EXPECT_EQ(card.Property(QStringLiteral("ORG"))->Components().front(), QStringLiteral("Lee, Lee & Partners"));
    const VCardProperty* adr = card.Property(QStringLiteral("ADR"));
    ASSERT_NE(adr, nullptr);
    EXPECT_EQ(adr->group, QStringLiteral("item1"));
    EXPECT_EQ(adr->params.size(), 2);
    EXPECT_EQ(adr->Components().at(2), QStringLiteral("1 Main St\nSuite 4"));
    EXPECT_EQ(adr->Components().at(6), QStringLiteral("USA"));
    EXPECT_EQ(card.Property(QStringLiteral("EMAIL"))->Text(), QStringLiteral("mary@example.com"));
}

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
    EXPECT_EQ(card.Property(QStringLiteral("N"))->Components().mid(0, 2), (QStringList{"O;Brien", "Pat\\rick"}));
    const VCardProperty* note = card.Property(QStringLiteral("NOTE"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->params.front().second, QStringLiteral("a:b;c"));
    EXPECT_EQ(note->Text(), QStringLiteral("first line and foldedagain"));
    // A backslash vCard gives no meaning to is part of the text.
    EXPECT_EQ(card.Property(QStringLiteral("ORG"))->Text(), QStringLiteral("C:\\Users stays"));
}

TEST(VCard, SeveralCardsAndStrayLines)
{
    const QByteArray text = "junk before\r\n"
                            "BEGIN:VCARD\r\nFN:One\r\nEND:VCARD\r\n"
                            "no colon here\r\n"
                            "BEGIN:VCARD\r\nFN:Two\r\nline without colon\r\n";
    const QList<VCard> cards = VCard::Parse(text);
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards.at(0).Property(QStringLiteral("FN"))->Text(), QStringLiteral("One"));
    EXPECT_EQ(cards.at(1).Properties().size(), 1);
    EXPECT_EQ(cards.at(1).Property(QStringLiteral("N")), nullptr);
    EXPECT_TRUE(VCard::Parse(QByteArray()).isEmpty());
}
