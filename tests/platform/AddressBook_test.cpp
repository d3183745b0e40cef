#include "platform/AddressBook.h"

#include "platform/VCard.h"

#include "support/TempFolders.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QByteArray card(const char* family, const char* given, const char* org)
{
    return QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:") + family + ";" + given + ";;;\r\nFN:" + given + " " + family +
           "\r\nORG:" + org + ";\r\nEND:VCARD\r\n";
}

} // namespace

TEST(AddressBook, SearchesFirstLastAndOrganisationTogether)
{
    TempFolders folders;
    const QString book = folders.DataFile(QStringLiteral("Address Book"));
    TempFolders::WriteAll(book + QStringLiteral("/1.vcf"), card("Doe", "Jane", "Acme"));
    TempFolders::WriteAll(book + QStringLiteral("/2.vcf"), card("Doe", "John", "Acme"));
    TempFolders::WriteAll(book + QStringLiteral("/3.VCF"), card("Doe", "Jane", "Other Co"));
    TempFolders::WriteAll(book + QStringLiteral("/4.vcf"), "BEGIN:VCARD\r\nFN:No name\r\nEND:VCARD\r\n");
    TempFolders::WriteAll(book + QStringLiteral("/notes.txt"), card("Doe", "Jane", "Acme"));
    const AddressBook addressBook(book);

    struct Case {
        const char* first;
        const char* last;
        const char* org;
        QStringList ids;
    };
    const Case cases[] = {
        {"Jane", "Doe", "Acme", {QStringLiteral("1")}},
        {"jane", "DOE", "acme", {QStringLiteral("1")}},
        {"", "Doe", "", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
        {"J", "Doe", "Ac", {QStringLiteral("1"), QStringLiteral("2")}},
        {"", "", "", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}},
        {"Jane", "Doe", "Nobody", {}},
    };
    for (const Case& c : cases) {
        QStringList ids;
        for (const AddressBook::Record& r : addressBook.Search(QString::fromUtf8(c.first), QString::fromUtf8(c.last),
                                                               QString::fromUtf8(c.org)))
            ids.append(r.id);
        EXPECT_EQ(ids, c.ids) << c.first << "/" << c.last << "/" << c.org;
    }
    const QList<AddressBook::Record> all = addressBook.Records();
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(all.front().formattedName, QStringLiteral("Jane Doe"));
    EXPECT_EQ(all.front().organization, QStringLiteral("Acme"));
}

TEST(AddressBook, MissingFolderHoldsNoRecords)
{
    TempFolders folders;
    EXPECT_TRUE(AddressBook(folders.DataFile(QStringLiteral("none"))).Records().isEmpty());
    EXPECT_TRUE(AddressBook(QString()).Search(QString(), QString(), QString()).isEmpty());
}

TEST(AddressBook, WritesAndReadsRecordsByIdOnly)
{
    TempFolders folders;
    const QString book = folders.DataFile(QStringLiteral("Address Book"));
    const AddressBook addressBook(book);

    struct Case {
        const char* id;
        bool valid;
    };
    const Case cases[] = {
        {"abc-123_X", true}, {"", false},       {"../up", false}, {"a/b", false},
        {"a.b", false},      {"Müller", false}, {"a b", false},   {"x.vcf", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddressBook::IsValidID(QString::fromUtf8(c.id)), c.valid) << c.id;
    EXPECT_FALSE(AddressBook::IsValidID(QString(65, QLatin1Char('a'))));

    const QString id = AddressBook::NewID();
    EXPECT_TRUE(AddressBook::IsValidID(id));
    EXPECT_NE(id, AddressBook::NewID());

    VCard card;
    card.AddProperty(VCardProperty::FromComponents(QStringLiteral("N"), {QStringLiteral("Doe"), QStringLiteral("Jane")}));
    card.AddProperty(VCardProperty::FromComponents(QStringLiteral("ORG"), {QStringLiteral("Acme, Inc.")}));
    EXPECT_FALSE(addressBook.Read(id).has_value());
    ASSERT_TRUE(addressBook.Write(id, card));
    EXPECT_FALSE(addressBook.Write(QStringLiteral("../escape"), card));
    EXPECT_FALSE(addressBook.Read(QStringLiteral("../escape")).has_value());
    EXPECT_FALSE(QFileInfo::exists(folders.DataFile(QStringLiteral("escape.vcf"))));

    const auto read = addressBook.Read(id);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Property(QStringLiteral("ORG"))->Components().front(), QStringLiteral("Acme, Inc."));
    const QList<AddressBook::Record> found = addressBook.Search(QStringLiteral("Jane"), QStringLiteral("Doe"), QStringLiteral("acme,"));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.front().id, id);
    EXPECT_EQ(found.front().filePath, QDir(book).filePath(id + QStringLiteral(".vcf")));
}

TEST(AddressBook, ReplacingCardsLeavesTheOtherCardsOfTheirFiles)
{
    TempFolders folders;
    const QString book = folders.DataFile(QStringLiteral("Address Book"));
    // A file of three people, the second folded and ending in bare LFs, and
    // a line between the cards that belongs to none.
    const QByteArray roe = "BEGIN:VCARD\nVERSION:3.0\nN:Roe;John;;;\nNOTE:a long\n  note\nORG:Beta;\nEND:VCARD\n";
    TempFolders::WriteAll(book + QStringLiteral("/team.vcf"),
                          card("Doe", "Jane", "Acme") + roe + "stray\r\n" + card("Doe", "Jane", "Acme"));
    TempFolders::WriteAll(book + QStringLiteral("/solo.vcf"), card("Doe", "Jane", "Acme"));
    const AddressBook addressBook(book);

    const QList<AddressBook::Record> all = addressBook.Records();
    ASSERT_EQ(all.size(), 4);
    QStringList places;
    for (const AddressBook::Record& r : all)
        places << r.id + QLatin1Char('/') + QString::number(r.card) + QLatin1Char(' ') + r.last;
    EXPECT_EQ(places, (QStringList{QStringLiteral("solo/0 Doe"), QStringLiteral("team/0 Doe"), QStringLiteral("team/1 Roe"), QStringLiteral("team/2 Doe")}));

    VCard replacement;
    replacement.AddProperty(
        VCardProperty::FromComponents(QStringLiteral("N"), {QStringLiteral("Doe"), QStringLiteral("Janet")}));
    const QList<AddressBook::Record> janes =
        addressBook.Search(QStringLiteral("Jane"), QStringLiteral("Doe"), QString());
    ASSERT_EQ(janes.size(), 3);
    // The first Jane of the team file takes the new card; the other two go,
    // the solo file whole as it holds no one else.
    ASSERT_TRUE(addressBook.ReplaceCards({janes.at(1), janes.at(0), janes.at(2)}, replacement));
    EXPECT_FALSE(QFileInfo::exists(book + QStringLiteral("/solo.vcf")));
    QFile team(book + QStringLiteral("/team.vcf"));
    ASSERT_TRUE(team.open(QIODevice::ReadOnly));
    EXPECT_EQ(team.readAll(), replacement.Serialize() + roe + "stray\r\n");
    const QList<AddressBook::Record> left = addressBook.Records();
    ASSERT_EQ(left.size(), 2);
    EXPECT_EQ(left.at(0).first, QStringLiteral("Janet"));
    EXPECT_EQ(left.at(1).first, QStringLiteral("John"));

    // A card that is no longer there changes nothing.
    AddressBook::Record gone = left.at(1);
    gone.card = 5;
    EXPECT_FALSE(addressBook.ReplaceCards({gone}, replacement));
    EXPECT_EQ(addressBook.Records().size(), 2);
}
