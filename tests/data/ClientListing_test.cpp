/*
 * Checks ClientListing from its row in ClientTable to the texts made from it. The ClientFile
 * fixture opens a real data file for the storage tests, which save a client and read it back
 * through the row constructor. The other tests use clients without a database and compare the
 * postal address, the tab-separated list line and the vCard. The last two send that card through
 * the address book folder and look it up again by contact and company.
 */
#include "data/ClientListing.h"

#include "core/FailureLogs.h"
#include "core/Prefs.h"
#include "core/SystemChecks.h"
#include "data/CurrencyFormat.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/RecordSet.h"
#include "platform/VCard.h"

#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// A freshly created main data file, opened as the program opens it.
class ClientFile : public ::testing::Test {
protected:
    // The preference arrays are reset first, so settings of an earlier test do not leak in. After
    // creating the file, the current database is dropped so that OpenDataFile has to open it
    // afresh. The checks are EXPECT because the ASSERT macros return from the function, which a
    // constructor does not allow.
    ClientFile()
    {
        Prefs::ResetArrays();
        Prefs::StringPrefs(68) = QStringLiteral("Invoice");
        const QString path = folders.DataFile(QStringLiteral("Quillmark Manager Data.qm7m"));
        EXPECT_TRUE(DBOps::NewDataFile(path));
        DBOps::SetDataDB(nullptr);
        EXPECT_TRUE(DBOps::OpenDataFile(path));
        db = DBOps::DataDB();
    }
    // This body runs before the members are destroyed, so the database is let go while its
    // temporary folder still exists. The standard category is released before the database, as a
    // category is built on a database pointer.
    ~ClientFile() override
    {
        DBOps::SetStandardRateCategory(nullptr);
        DBOps::SetDataDB(nullptr);
        Prefs::ResetArrays();
    }

    // The client stored under that id, read back through the row constructor.
    [[nodiscard]] std::unique_ptr<ClientListing> Load(int clientID) const
    {
        // Builds a new object on each call, so a test compares what is stored and not what the
        // saved object still has in memory. Null means that the query failed or the id has no row.
        auto rs = db->DBSelect(QStringLiteral("SELECT * FROM ClientTable WHERE cl_ID = ?"), {clientID});
        if (!rs || rs->AtEnd())
            return nullptr;
        return std::make_unique<ClientListing>(db, *rs);
    }

    // Returns the first column of the first row. Without a row it returns an invalid QVariant,
    // which converts to 0 or to an empty text.
    [[nodiscard]] QVariant Value(const QString& sql, const QVariantList& values = {}) const
    {
        auto rs = db->DBSelect(sql, values);
        return (!rs || rs->AtEnd()) ? QVariant() : rs->IdxField(0);
    }

    // Declared first and so destroyed last, after the prompter.
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    // Borrowed from DBOps and not deleted here; it is of no use once the destructor has called
    // SetDataDB(nullptr).
    OBDataBase* db = nullptr;
};

// Gives each text field its own content plus the tag, so swapped columns show up, and mixes in
// quotes, wildcards, tabs, line ends and non-ASCII letters. Tag "a" gives rate 150 and Exclude
// true, any other tag 87.25 and false, so filling again with "b" changes each field. The id is
// left alone, which lets a saved client be refilled and updated.
void Fill(ClientListing& c, const QString& tag)
{
    c.Name(QStringLiteral("O'Brien %_: Ærø ") + tag);
    c.Code = QStringLiteral("C'1_") + tag;
    c.BillRate = tag == QLatin1String("a") ? 150 : 87.25;
    c.Contact = QStringLiteral("Seán O'Neil ") + tag;
    c.Company = QStringLiteral("Ström; Sons, \"Ltd\" ") + tag;
    c.Address1 = QStringLiteral("1 Main St\\Unit ") + tag;
    c.Address2 = QStringLiteral("Floor\t2\n") + tag;
    c.City = QStringLiteral("Zürich ") + tag;
    c.State = QStringLiteral("ZH ") + tag;
    c.Zip = QStringLiteral("80,01 ") + tag;
    c.Country = QStringLiteral("Switzerland ") + tag;
    c.Email = QStringLiteral("a_b%c@example.com ") + tag;
    c.Telephone = QStringLiteral("+41 44 ") + tag;
    c.iCalCalendar = QStringLiteral("Work:Cal ") + tag;
    c.ExternalReference = QStringLiteral("ext-ref ") + tag;
    c.Exclude = tag == QLatin1String("a");
}

// Uses EXPECT throughout, so one run reports each field that differs and does not stop at the
// first. A new property is covered only when it is added both here and in Fill.
void ExpectSame(const ClientListing& a, const ClientListing& b)
{
    EXPECT_EQ(a.GetID(), b.GetID());
    EXPECT_EQ(a.Name(), b.Name());
    EXPECT_EQ(a.Code, b.Code);
    EXPECT_DOUBLE_EQ(a.BillRate, b.BillRate);
    EXPECT_EQ(a.Contact, b.Contact);
    EXPECT_EQ(a.Company, b.Company);
    EXPECT_EQ(a.Address1, b.Address1);
    EXPECT_EQ(a.Address2, b.Address2);
    EXPECT_EQ(a.City, b.City);
    EXPECT_EQ(a.State, b.State);
    EXPECT_EQ(a.Zip, b.Zip);
    EXPECT_EQ(a.Country, b.Country);
    EXPECT_EQ(a.Email, b.Email);
    EXPECT_EQ(a.Telephone, b.Telephone);
    EXPECT_EQ(a.iCalCalendar, b.iCalCalendar);
    EXPECT_EQ(a.ExternalReference, b.ExternalReference);
    EXPECT_EQ(a.Exclude, b.Exclude);
}

} // namespace

TEST_F(ClientFile, EveryColumnRoundTripsThroughInsertAndUpdate)
{
    ClientListing client(db, QString(), QString());
    Fill(client, QStringLiteral("a"));
    ASSERT_TRUE(client.Save()) << db->ErrorMessage().toStdString();
    ASSERT_GT(client.GetID(), 0);
    auto loaded = Load(client.GetID());
    ASSERT_TRUE(loaded);
    ExpectSame(*loaded, client);
    // Type and value are joined into one text, so "integer1" shows at once that the flag is a
    // number and that it is 1.
    EXPECT_EQ(Value(QStringLiteral("SELECT typeof(cl_Exclude) || cl_Exclude FROM ClientTable")).toString(),
              QStringLiteral("integer1"));
    // A whole-number rate must still be stored as a real; SQLite then writes 150 as 150.0.
    EXPECT_EQ(Value(QStringLiteral("SELECT typeof(cl_BillRate) || ':' || cl_BillRate FROM ClientTable")).toString(),
              QStringLiteral("real:150.0"));

    // The second save of the same record updates its row.
    const int firstID = client.GetID();
    Fill(client, QStringLiteral("b"));
    ASSERT_TRUE(client.Save());
    EXPECT_EQ(client.GetID(), firstID);
    EXPECT_EQ(DBOps::TableCount(QStringLiteral("ClientTable")), 1);
    loaded = Load(firstID);
    ASSERT_TRUE(loaded);
    ExpectSame(*loaded, client);
    EXPECT_EQ(Value(QStringLiteral("SELECT cl_Exclude FROM ClientTable")).toInt(), 0);
    // SQLite answers this with the single word ok when it finds no damage in the file.
    EXPECT_EQ(Value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

TEST_F(ClientFile, EmptyTextsAreStoredAsEmptyTextNotNull)
{
    ClientListing client(db, QStringLiteral("Bare"), QString());
    ASSERT_TRUE(client.Save());
    // In SQL a NULL does not equal '', so the row is counted only if each of the listed texts is
    // really an empty text and the two numbers are 0.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM ClientTable WHERE cl_Code = '' AND cl_Contact = '' "
                                   "AND cl_ExtrnRef = '' AND cl_Exclude = 0 AND cl_BillRate = 0"))
                  .toInt(),
              1);
}

TEST_F(ClientFile, RowWithOnlyIdAndNameLeavesTheRestAtStartValues)
{
    // Plain SQL allows the NULLs that an old row may have; the query after it selects just two
    // columns, so the row constructor meets missing columns first and NULLs later, in Load.
    ASSERT_TRUE(db->Execute(QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name, cl_Contact, cl_BillRate, "
                                           "cl_Exclude) VALUES (7, 'Acme', NULL, NULL, NULL)")));
    auto rs = db->DBSelect(QStringLiteral("SELECT cl_ID, cl_Name FROM ClientTable"));
    ASSERT_TRUE(rs);
    const ClientListing partial(db, *rs);
    EXPECT_EQ(partial.GetID(), 7);
    EXPECT_EQ(partial.Name(), QStringLiteral("Acme"));
    EXPECT_TRUE(partial.Contact.isEmpty());
    EXPECT_TRUE(partial.Code.isEmpty());
    EXPECT_DOUBLE_EQ(partial.BillRate, 0);
    EXPECT_FALSE(partial.Exclude);

    // NULLs of an old row read as the start values too.
    auto full = Load(7);
    ASSERT_TRUE(full);
    EXPECT_TRUE(full->Contact.isEmpty());
    EXPECT_DOUBLE_EQ(full->BillRate, 0);
    EXPECT_FALSE(full->Exclude);
}

TEST_F(ClientFile, NamesWithWildcardsQuotesAndColonsAreFoundExactly)
{
    // Several names work as patterns for others. Under LIKE, Mill% would match itself, Mill_r,
    // Miller and Millar, so the count below would be 4 instead of 1.
    const QStringList names = {QStringLiteral("O'Brien"),    QStringLiteral("Mill%"),      QStringLiteral("Mill_r"),
                               QStringLiteral("Miller"),     QStringLiteral("Millar"),     QStringLiteral("Acme:Audit"),
                               QStringLiteral("Müller & Søn"), QStringLiteral("\"Quoted\"")};
    QList<int> ids;
    for (const QString& name : names) {
        ClientListing client(db, name, QStringLiteral("X"));
        ASSERT_TRUE(client.Save()) << name.toStdString();
        ids << client.GetID();
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        auto rs = db->DBSelect(QStringLiteral("SELECT cl_ID FROM ClientTable WHERE cl_Name = ? COLLATE NOCASE"),
                               {names.at(i)});
        ASSERT_TRUE(rs);
        ASSERT_EQ(rs->RecordCount(), 1) << names.at(i).toStdString();
        EXPECT_EQ(rs->Field(QStringLiteral("cl_ID")).toInt(), ids.at(i));
        // A stored name is not unique, even if it contains a wildcard or a quote.
        EXPECT_FALSE(DBOps::IsUniqueName(names.at(i), ListKind::Clients));
        EXPECT_EQ(Load(ids.at(i))->Name(), names.at(i));
    }
    // Mill and Acme are only the beginnings of stored names, so both are still free to use.
    EXPECT_TRUE(DBOps::IsUniqueName(QStringLiteral("Mill"), ListKind::Clients));
    EXPECT_TRUE(DBOps::IsUniqueName(QStringLiteral("Acme"), ListKind::Clients));
}

TEST_F(ClientFile, DuplicateNameFailsAndStaysNew)
{
    ClientListing first(db, QStringLiteral("Acme"), QStringLiteral("A"));
    ASSERT_TRUE(first.Save());
    ClientListing second(db, QStringLiteral("Acme"), QStringLiteral("B"));
    EXPECT_FALSE(second.Save());
    // The id stays 0, so the refused client still counts as new and not as a stored one.
    EXPECT_EQ(second.GetID(), 0);
    EXPECT_EQ(DBOps::TableCount(QStringLiteral("ClientTable")), 1);
    // A refused insert must not leave a transaction open, since later writes would become part of
    // it.
    EXPECT_FALSE(db->InTransaction());
}

TEST_F(ClientFile, UpdateOfAMissingRowChangesNothingAndSucceeds)
{
    ClientListing stored(db, QStringLiteral("Acme"), QStringLiteral("A"));
    ASSERT_TRUE(stored.Save());
    ClientListing ghost(db, QStringLiteral("Ghost"), QStringLiteral("G"));
    // No row has this id. Being nonzero, it sends Save down the update path.
    ghost.SetID(stored.GetID() + 100);
    // An UPDATE that matches no row is not an error in SQL. Save therefore returns true although
    // nothing was written, and callers cannot take that as proof that the client exists.
    EXPECT_TRUE(ghost.Save());
    EXPECT_EQ(DBOps::TableCount(QStringLiteral("ClientTable")), 1);
    EXPECT_EQ(Load(stored.GetID())->Name(), QStringLiteral("Acme"));

    // SetID with a stored client's id makes the save update that client.
    ClientListing replacement(db, QStringLiteral("Acme Renamed"), QStringLiteral("R"));
    replacement.SetID(stored.GetID());
    ASSERT_TRUE(replacement.Save());
    EXPECT_EQ(Load(stored.GetID())->Name(), QStringLiteral("Acme Renamed"));
}

TEST_F(ClientFile, CloneCopiesEveryProperty)
{
    ClientListing client(db, QString(), QString());
    Fill(client, QStringLiteral("a"));
    client.SetID(42);
    // The copy keeps id 42 along with the fields, so it stands for the same row as the original.
    // To make a new client from it, the id has to be reset first.
    const auto copy = client.Clone();
    ExpectSame(*copy, client);
    EXPECT_EQ(copy->Database(), db);
    EXPECT_EQ(copy->tableName, QStringLiteral("ClientTable"));
}

TEST(ClientListing, ListInterface)
{
    // Null is allowed as the database for anything that stays in memory; only Save needs one.
    ClientListing client(nullptr, QStringLiteral("Acme"), QStringLiteral("AC"));
    EXPECT_EQ(client.GetID(), 0);
    EXPECT_EQ(client.Prefix(), QStringLiteral("cl_"));
    EXPECT_EQ(client.GetCodeOrRate(), QVariant(QStringLiteral("AC")));
    client.AssignID(9);
    EXPECT_EQ(client.GetID(), 9);
    client.Name(QStringLiteral("Other"));
    EXPECT_EQ(client.Name(), QStringLiteral("Other"));
    // These eight headings do not line up with FlattenData, whose line has 13 fields because it
    // splits the address into its parts.
    EXPECT_EQ(client.DataFields(), QStringLiteral("Name\tCode\tBilling Rate\tContact\tAddress\tTelephone\tExclude\tEmail"));
    // Without a database nothing is written.
    EXPECT_FALSE(client.Save());
}

TEST(ClientListing, FormatAddress)
{
    struct Case {
        const char* company;
        const char* address1;
        const char* address2;
        const char* city;
        const char* state;
        const char* zip;
        const char* country;
        const char* withCompany;
        const char* without;
    };
    // The zip decides where the country goes. Without one, USA stays on the city line; with one, a
    // line end follows the zip and the country gets its own line. That line end is written even
    // when there is no country, hence the "\n" after 78701.
    const Case cases[] = {
        {"", "", "", "", "", "", "", "", ""},
        // Nothing after the city or the state: no comma or space after it.
        {"", "", "", "Paris", "", "", "", "Paris", "Paris"},
        {"", "1 Rue Haute", "", "Paris", "IDF", "", "", "1 Rue Haute\nParis, IDF", "1 Rue Haute\nParis, IDF"},
        {"", "", "", "Austin", "TX", "", "USA", "Austin, TX USA", "Austin, TX USA"},
        {"", "", "", "Austin", "TX", "78701", "", "Austin, TX 78701\n", "Austin, TX 78701\n"},
        {"Lee Corp", "1 Main St", "Suite 2", "Springfield", "IL", "62701", "USA",
         "Lee Corp\n1 Main St\nSuite 2\nSpringfield, IL 62701\nUSA", "1 Main St\nSuite 2\nSpringfield, IL 62701\nUSA"},
    };
    for (const Case& c : cases) {
        ClientListing client(nullptr, QStringLiteral("X"), QString());
        client.Company = QString::fromUtf8(c.company);
        client.Address1 = QString::fromUtf8(c.address1);
        client.Address2 = QString::fromUtf8(c.address2);
        client.City = QString::fromUtf8(c.city);
        client.State = QString::fromUtf8(c.state);
        client.Zip = QString::fromUtf8(c.zip);
        client.Country = QString::fromUtf8(c.country);
        // The argument only adds the company as the first line, so cases without a company expect
        // the same text twice.
        EXPECT_EQ(client.FormatAddress(true), QString::fromUtf8(c.withCompany)) << c.city;
        EXPECT_EQ(client.FormatAddress(false), QString::fromUtf8(c.without)) << c.city;
    }
}

TEST(ClientListing, FlattenAddressAndListLineKeepTheirColumns)
{
    ClientListing empty(nullptr, QString(), QString());
    // Empty parts keep their tabs, so the columns stay in place: six tabs with the company, five
    // without. The lone space is the one between state and zip, which share a column.
    EXPECT_EQ(empty.FlattenAddress(true), QStringLiteral("\t\t\t\t \t\t"));
    EXPECT_EQ(empty.FlattenAddress(false), QStringLiteral("\t\t\t \t\t"));
    empty.Contact = QStringLiteral("Someone");
    // The name decides: without it the whole line is empty, even though a contact is set.
    EXPECT_TRUE(empty.FlattenData().isEmpty());

    ClientListing named(nullptr, QStringLiteral("Acme"), QString());
    // 12 tabs make 13 fields, also when nearly all of them are empty.
    EXPECT_EQ(named.FlattenData().count(QLatin1Char('\t')), 12);

    // A tab inside a value would shift the columns and a line end would split the row, so each is
    // turned into a space. "\r\n" counts as one line end: "Mary\r\nLee" becomes "Mary Lee", not
    // two spaces.
    ClientListing client(nullptr, QStringLiteral("Acme\tInc"), QStringLiteral("A\nC"));
    client.BillRate = 1234.5;
    client.Contact = QStringLiteral("Mary\r\nLee");
    client.Company = QStringLiteral("Lee\tCorp");
    client.Address1 = QStringLiteral("1 Main\rSt");
    client.State = QStringLiteral("I\tL");
    client.Telephone = QStringLiteral("555\t1234");
    client.Email = QStringLiteral("m@x.org\n");
    const QString line = client.FlattenData();
    EXPECT_FALSE(line.contains(QLatin1Char('\n')));
    EXPECT_FALSE(line.contains(QLatin1Char('\r')));
    const QStringList fields = line.split(QLatin1Char('\t'));
    ASSERT_EQ(fields.size(), 13);
    EXPECT_EQ(fields.at(0), QStringLiteral("Acme Inc"));
    EXPECT_EQ(fields.at(1), QStringLiteral("A C"));
    EXPECT_EQ(fields.at(2), CurrencyFormat::FormatCurr(1234.5, false));
    EXPECT_EQ(fields.at(3), QStringLiteral("Mary Lee"));
    EXPECT_EQ(fields.at(4), QStringLiteral("Lee Corp"));
    EXPECT_EQ(fields.at(5), QStringLiteral("1 Main St"));
    // "I\tL" becomes "I L", and the space before the empty zip follows it.
    EXPECT_EQ(fields.at(8), QStringLiteral("I L "));
    EXPECT_EQ(fields.at(11), QStringLiteral("555 1234"));
    EXPECT_EQ(fields.at(12), QStringLiteral("m@x.org "));
}

TEST(ClientListing, VCardOfAPlainClient)
{
    // Neither the name nor the code of the client gets into the card; N and FN are made from
    // Contact, and ORG from Company.
    ClientListing client(nullptr, QStringLiteral("Not in the card"), QStringLiteral("NC"));
    client.Contact = QStringLiteral("Mary Ann Lee");
    client.Company = QStringLiteral("Lee Corp");
    client.Email = QStringLiteral("mary@example.com");
    client.Telephone = QStringLiteral("555 1234");
    client.Address1 = QStringLiteral("1 Main St");
    client.City = QStringLiteral("Springfield");
    client.State = QStringLiteral("IL");
    client.Zip = QStringLiteral("62701");
    client.Country = QStringLiteral("USA");
    EXPECT_EQ(client.MakeVCardString(),
              QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Mary Ann;;;\r\nFN:Mary Ann Lee\r\nORG:Lee Corp;\r\n"
                             "EMAIL;type=INTERNET;type=WORK;type=pref:mary@example.com\r\n"
                             "TEL;type=WORK;type=pref:555 1234\r\n"
                             "item1.ADR;type=WORK;type=pref:;;1 Main St;Springfield;IL;62701;USA\r\nEND:VCARD\r\n"));

    const ClientListing empty(nullptr, QString(), QString());
    // An empty client still gives each property line with its separators, so the layout of the
    // card does not depend on which fields are filled.
    EXPECT_EQ(empty.MakeVCardString(),
              QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nN:;;;;\r\nFN:\r\nORG:;\r\n"
                             "EMAIL;type=INTERNET;type=WORK;type=pref:\r\nTEL;type=WORK;type=pref:\r\n"
                             "item1.ADR;type=WORK;type=pref:;;;;;;\r\nEND:VCARD\r\n"));
}

TEST(ClientListing, VCardNameParts)
{
    struct Case {
        const char* contact;
        const char* family;
        const char* given;
    };
    // The contact is split at its last space. "Ann Anna Ann" gives Ann and "Ann Anna", which would
    // go wrong if the family name were searched for and removed as text. A space at the end leaves
    // the family name empty, and one at the start leaves the given name empty.
    const Case cases[] = {
        {"", "", ""},
        {"Madonna", "Madonna", ""},
        {"Mary Ann Lee", "Lee", "Mary Ann"},
        {"Ann Anna Ann", "Ann", "Ann Anna"},
        {"Jo Annie Ann", "Ann", "Jo Annie"},
        {"Lee ", "", "Lee"},
        {" Lee", "Lee", ""},
    };
    for (const Case& c : cases) {
        ClientListing client(nullptr, QStringLiteral("X"), QString());
        client.Contact = QString::fromUtf8(c.contact);
        const QList<VCard> cards = VCard::Parse(client.MakeVCardString().toUtf8());
        ASSERT_EQ(cards.size(), 1);
        // N has five components, even when most are empty, as in "N:;;;;".
        const QStringList n = cards.front().Property(QStringLiteral("N"))->Components();
        ASSERT_EQ(n.size(), 5) << c.contact;
        EXPECT_EQ(n.at(0), QString::fromUtf8(c.family)) << c.contact;
        EXPECT_EQ(n.at(1), QString::fromUtf8(c.given)) << c.contact;
        // FN keeps the contact as typed, including a space at either end.
        EXPECT_EQ(cards.front().Property(QStringLiteral("FN"))->Text(), QString::fromUtf8(c.contact));
    }
}

TEST(ClientListing, VCardEscapesAndRoundTrips)
{
    ClientListing client(nullptr, QStringLiteral("X"), QString());
    // From here on the values contain the characters that have a meaning in a vCard: comma,
    // semicolon, backslash and line end.
    client.Contact = QStringLiteral("Jean-Luc d'Ørsted, Jr.");
    client.Company = QStringLiteral("Smith, Jones; Partners \\ Co");
    client.Email = QStringLiteral("a;b,c@example.com");
    client.Telephone = QStringLiteral("555;1");
    client.Address1 = QStringLiteral("1 Main St, Unit 2");
    client.Address2 = QStringLiteral("Back;door\nGate");
    client.City = QStringLiteral("São Paulo");
    client.State = QStringLiteral("S\\P");
    client.Zip = QStringLiteral("01,310;100");
    client.Country = QStringLiteral("Brasil\r\nSouth America");

    const QString text = client.MakeVCardString();
    // Compares the raw text too, because a mistake made alike in writing and parsing would cancel
    // out in the round trip.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nORG:Smith\\, Jones\\; Partners \\\\ Co;\r\n")));
    const QList<VCard> cards = VCard::Parse(text.toUtf8());
    ASSERT_EQ(cards.size(), 1);
    const VCard& card = cards.front();
    EXPECT_EQ(card.Property(QStringLiteral("ORG"))->Components(), (QStringList{client.Company, QString()}));
    EXPECT_EQ(card.Property(QStringLiteral("FN"))->Text(), client.Contact);
    EXPECT_EQ(card.Property(QStringLiteral("EMAIL"))->Text(), client.Email);
    EXPECT_EQ(card.Property(QStringLiteral("TEL"))->Text(), client.Telephone);
    const VCardProperty* adr = card.Property(QStringLiteral("ADR"));
    ASSERT_NE(adr, nullptr);
    EXPECT_EQ(adr->group, QStringLiteral("item1"));
    // Both address lines share the street component, joined by "\n". A "\r\n" inside a value comes
    // back as "\n", which is why the country is spelled out here.
    EXPECT_EQ(adr->Components(),
              (QStringList{QString(), QString(), client.Address1 + QStringLiteral("\n") + client.Address2, client.City,
                           client.State, client.Zip, QStringLiteral("Brasil\nSouth America")}));
    // No line end of a value leaks out as a property of its own, and long
    // lines are folded.
    EXPECT_EQ(card.Properties().size(), 7);
    // The limit is in UTF-8 bytes, not letters. Splitting at "\n" leaves the "\r" at the end of
    // each line, which accounts for the extra byte.
    for (const QByteArray& line : text.toUtf8().split('\n'))
        EXPECT_LE(line.size(), VCard::kFoldBytes + 1) << line.constData();
}

TEST(ClientListing, SavedToTheAddressBookUnderAnIdNeverItsName)
{
    TempFolders folders;
    // A name that is a path: used as a file name, it would lead out of the address book folder.
    ClientListing client(nullptr, QStringLiteral("../../etc/passwd"), QString());
    client.Contact = QStringLiteral("Mary Lee");
    client.Company = QStringLiteral("Lee, Lee; & Co");

    // Called without an id, it makes one up and returns it. An empty text means that nothing was
    // saved.
    const QString id = Globals::SaveClientListingToAddressBook(client);
    ASSERT_FALSE(id.isEmpty());
    EXPECT_TRUE(AddressBook::IsValidID(id));
    const QDir book(Globals::AddressBookFolder());
    EXPECT_EQ(book.entryList(QDir::Files), QStringList{id + QStringLiteral(".vcf")});

    const auto found = Globals::FindClientListingInAddressBook(&client);
    ASSERT_TRUE(found.has_value());
    ASSERT_EQ(found->size(), 1);
    EXPECT_EQ(found->front().id, id);
    EXPECT_EQ(found->front().organization, client.Company);

    // Saving again under the record's id replaces its card.
    client.Company = QStringLiteral("New Co");
    EXPECT_EQ(Globals::SaveClientListingToAddressBook(client, id), id);
    EXPECT_EQ(book.entryList(QDir::Files).size(), 1);
    // Read from the folder through a new AddressBook object, so this sees the file and not a card
    // kept in memory.
    const auto card = AddressBook(Globals::AddressBookFolder()).Read(id);
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->Property(QStringLiteral("ORG"))->Components().front(), QStringLiteral("New Co"));

    // An id that would leave the folder writes nothing.
    EXPECT_TRUE(Globals::SaveClientListingToAddressBook(client, QStringLiteral("../x")).isEmpty());
    EXPECT_EQ(book.entryList(QDir::Files).size(), 1);
    // Looks outside the address book folder as well, in case the card was written there in spite
    // of the empty result.
    EXPECT_FALSE(QFileInfo::exists(QDir(folders.DataFolder()).filePath(QStringLiteral("x.vcf"))));
}

TEST(ClientListing, AddressBookLookupReadsContactAndCompany)
{
    TempFolders folders;
    // The card has no FN, so the look-up has to work from N and ORG.
    TempFolders::WriteAll(Globals::AddressBookFolder() + QStringLiteral("/c1.vcf"),
                          "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Mary Ann;;;\r\nORG:Lee Corp;\r\nEND:VCARD\r\n");
    EXPECT_FALSE(Globals::FindClientListingInAddressBook(nullptr).has_value());

    ClientListing client;
    // A client with neither contact nor company gives no result at all, just like a null pointer,
    // which is different from a search that returns a list.
    EXPECT_FALSE(Globals::FindClientListingInAddressBook(&client).has_value());

    client.Contact = QStringLiteral("Mary Ann Lee");
    // The card says Lee Corp and is still found, so the company does not have to match in full.
    client.Company = QStringLiteral("Lee");
    const auto found = Globals::FindClientListingInAddressBook(&client);
    ASSERT_TRUE(found.has_value());
    ASSERT_EQ(found->size(), 1);
    EXPECT_EQ(found->front().id, QStringLiteral("c1"));
}
