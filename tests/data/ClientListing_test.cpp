#include "data/ClientListing.h"

#include "core/SystemChecks.h"

#include "support/TempFolders.h"

#include <gtest/gtest.h>

TEST(ClientListing, AddressBookLookupReadsContactAndCompany)
{
    TempFolders folders;
    TempFolders::WriteAll(Globals::AddressBookFolder() + QStringLiteral("/c1.vcf"),
                          "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Mary Ann;;;\r\nORG:Lee Corp;\r\nEND:VCARD\r\n");
    EXPECT_FALSE(Globals::FindClientListingInAddressBook(nullptr).has_value());

    ClientListing client;
    EXPECT_FALSE(Globals::FindClientListingInAddressBook(&client).has_value());

    client.Contact = QStringLiteral("Mary Ann Lee");
    client.Company = QStringLiteral("Lee");
    const auto found = Globals::FindClientListingInAddressBook(&client);
    ASSERT_TRUE(found.has_value());
    ASSERT_EQ(found->size(), 1);
    EXPECT_EQ(found->front().id, QStringLiteral("c1"));
}
