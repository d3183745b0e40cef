#include "platform/AddressBook.h"

#include "support/TempFolders.h"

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
        {"Jane", "Doe", "Acme", {"1"}},
        {"jane", "DOE", "acme", {"1"}},
        {"", "Doe", "", {"1", "2", "3"}},
        {"J", "Doe", "Ac", {"1", "2"}},
        {"", "", "", {"1", "2", "3", "4"}},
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
