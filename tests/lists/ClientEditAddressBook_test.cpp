// The client editor's exchange with the address book folder: which cards
// stand for a client, replacing them, and values that the vCard format must
// escape travelling both ways.
#include "ListsTestFile.h"

#include "support/ScriptedPrompter.h"
#include "lists/AddrBookWin.h"
#include "lists/AddressBookClients.h"
#include "lists/ClientAddressBook.h"
#include "lists/ClientEditForm.h"
#include "platform/VCard.h"

#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

using F = ClientEditForm::Field;

namespace {

class ClientEditAddressBookTest : public ListsTestFile {
protected:
    // A card written as the program writes a client's card.
    QString card(const QString& contact, const QString& company) const
    {
        ClientListing client(db, QStringLiteral("x"), QString());
        client.Contact = contact;
        client.Company = company;
        const QString id = AddressBook::NewID();
        EXPECT_TRUE(book.Write(id, client.MakeVCard()));
        return id;
    }

    ClientListing client(const QString& contact, const QString& company) const
    {
        ClientListing c(db, QStringLiteral("Acme"), QString());
        c.Contact = contact;
        c.Company = company;
        return c;
    }

    [[nodiscard]] QStringList ids() const
    {
        QStringList found;
        for (const AddressBook::Record& record : book.Records())
            found << record.id;
        found.sort();
        return found;
    }

    QTemporaryDir dir;
    AddressBook book{dir.path() + QStringLiteral("/Address Book")};
    ClientAddressBook exchange{book.Folder()};
};

} // namespace

TEST_F(ClientEditAddressBookTest, OnlyCardsOfTheSameContactAndCompanyStandForTheClient)
{
    const QString jane = card(QStringLiteral("Jane Roe"), QStringLiteral("Acme"));
    const QString janeAgain = card(QStringLiteral(" jane ROE"), QStringLiteral("ACME "));
    card(QStringLiteral("Jane Roe"), QStringLiteral("Acme Holdings"));
    card(QStringLiteral("Mary Jane Roe"), QStringLiteral("Acme"));
    const QString lee = card(QStringLiteral("Lee"), QStringLiteral("Acme"));
    card(QStringLiteral("Ann Lee"), QString());
    card(QStringLiteral("Kim Leeds"), QString());

    struct Case {
        const char* contact;
        const char* company;
        QStringList matches;
    } cases[] = {
        {"Jane Roe", "Acme", {jane, janeAgain}},
        {"Roe", "Acme", {}},
        {"Lee", "Acme", {lee}},
        {"Lee", "", {}}, // an empty company matches nothing
        {"", "Acme", {}},
        {"  ", "  ", {}},
    };
    for (const Case& c : cases) {
        QStringList found;
        const ClientListing asked = client(QString::fromUtf8(c.contact), QString::fromUtf8(c.company));
        for (const AddressBook::Record& r : exchange.Matches(asked))
            found << r.id;
        found.sort();
        QStringList expected = c.matches;
        expected.sort();
        EXPECT_EQ(found, expected) << c.contact << " at " << c.company;
    }
}

TEST_F(ClientEditAddressBookTest, AddReplacesTheMatchingCardsOnlyAfterYes)
{
    const QString first = card(QStringLiteral("Jane Roe"), QStringLiteral("Acme"));
    const QString second = card(QStringLiteral("jane roe"), QStringLiteral("acme"));
    const QString other = card(QStringLiteral("Jane Roe"), QStringLiteral("Acme Holdings"));
    ClientListing jane = client(QStringLiteral("Jane Roe"), QStringLiteral("Acme"));
    jane.Telephone = QStringLiteral("555 0100");
    const QStringList before = ids();
    {
        ScriptedPrompter::Scope scripted;
        scripted->AnswerBool(false);
        EXPECT_EQ(exchange.Add(jane), ClientAddressBook::AddResult::Declined);
        ASSERT_EQ(scripted->Log().size(), 1U);
        EXPECT_EQ(scripted->Log().front().message, QStringLiteral("Overwrite?"));
        EXPECT_EQ(ids(), before);
    }
    // The question lists the two cards it replaces, not the third.
    const QString asked = ClientAddressBook::ReplaceQuestion(jane, exchange.Matches(jane));
    EXPECT_TRUE(asked.startsWith(QStringLiteral("Are you sure you want to overwrite the current Address Book "
                                                "listings for Jane Roe at Acme?\n")))
        << asked.toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("\nJane Roe, Acme"))) << asked.toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("\njane roe, acme"))) << asked.toStdString();
    EXPECT_FALSE(asked.contains(QStringLiteral("Holdings"))) << asked.toStdString();
    {
        ScriptedPrompter::Scope scripted;
        scripted->AnswerBool(true);
        EXPECT_EQ(exchange.Add(jane), ClientAddressBook::AddResult::Written);
        EXPECT_EQ(scripted->Messages(), QStringList{QStringLiteral("Overwrite?")});
    }
    // One of the two matching cards now holds the client's card, the other
    // is gone; the third is untouched.
    const QStringList left = ids();
    EXPECT_EQ(left.size(), 2);
    EXPECT_TRUE(left.contains(other));
    EXPECT_NE(left.contains(first), left.contains(second));
    const auto written = book.Read(left.contains(first) ? first : second);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->Property(QStringLiteral("TEL"))->Text(), QStringLiteral("555 0100"));

    // A client that no card stands for is added without a question; one
    // without a name only beeps.
    ScriptedPrompter::Scope scripted;
    EXPECT_EQ(exchange.Add(client(QStringLiteral("Lee"), QString())), ClientAddressBook::AddResult::Written);
    EXPECT_EQ(ids().size(), 3);
    ClientListing nameless = client(QStringLiteral("Kim Park"), QStringLiteral("Park Ltd"));
    nameless.Name(QString());
    EXPECT_EQ(exchange.Add(nameless), ClientAddressBook::AddResult::NoName);
    EXPECT_EQ(ids().size(), 3);
    EXPECT_TRUE(scripted->Log().empty());
    EXPECT_EQ(scripted->Beeps(), 1);
}

TEST_F(ClientEditAddressBookTest, AddInAFileOfSeveralCardsTouchesOnlyTheMatchingOne)
{
    // One file holding three people, the client second.
    const QByteArray kim = ClientListing(db, QStringLiteral("Kim"), QString()).MakeVCard().Serialize();
    ClientListing old(db, QStringLiteral("x"), QString());
    old.Contact = QStringLiteral("Jane Roe");
    old.Company = QStringLiteral("Acme");
    ClientListing lee(db, QStringLiteral("y"), QString());
    lee.Contact = QStringLiteral("Lee Park");
    lee.Company = QStringLiteral("Park Ltd");
    const QByteArray leeCard = lee.MakeVCard().Serialize();
    ASSERT_TRUE(QDir().mkpath(book.Folder()));
    const QString path = book.Folder() + QStringLiteral("/shared.vcf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kim + old.MakeVCard().Serialize() + leeCard);
    file.close();

    ClientListing jane = client(QStringLiteral("Jane Roe"), QStringLiteral("Acme"));
    jane.Telephone = QStringLiteral("555 0100");
    ScriptedPrompter::Scope scripted;
    scripted->AnswerBool(true);
    EXPECT_EQ(exchange.Add(jane), ClientAddressBook::AddResult::Written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kim + jane.MakeVCard().Serialize() + leeCard);
}

TEST_F(ClientEditAddressBookTest, FieldsTravelBothWaysWithSeparatorsLineEndsAndAccents)
{
    // Each field holds the characters vCard must escape, a line end and
    // letters beyond ASCII.
    auto odd = [](const char* what) { return QString::fromUtf8(what) + QStringLiteral(";a,b\\c\nÆøß 日本"); };
    ClientEditForm::Texts t;
    t[F::Name] = odd("Name");
    t[F::Code] = odd("Code");
    t[F::Contact] = QStringLiteral("Zoë; O,Brien\\ Müller");
    t[F::Company] = odd("Company");
    t[F::Address1] = odd("Street");
    t[F::Address2] = QString();
    t[F::City] = odd("City");
    t[F::State] = odd("State");
    t[F::Zip] = odd("Zip");
    t[F::Country] = odd("Country");
    t[F::Telephone] = odd("Phone");
    t[F::Email] = odd("Mail");
    ScriptedPrompter::Scope scripted;
    const auto sent = ClientEditForm::AddressBookClient(t);
    ASSERT_EQ(exchange.Add(*sent), ClientAddressBook::AddResult::Written);
    const QList<AddressBook::Record> records = book.Records();
    ASSERT_EQ(records.size(), 1);

    // The card as another reader parses it.
    const auto read = book.Read(records.front().id);
    ASSERT_TRUE(read.has_value());
    const QList<VCard> reparsed = VCard::Parse(read->Serialize());
    ASSERT_EQ(reparsed.size(), 1);
    const VCard& card = reparsed.front();
    EXPECT_EQ(card.Property(QStringLiteral("FN"))->Text(), t[F::Contact]);
    EXPECT_EQ(card.Property(QStringLiteral("N"))->Components().mid(0, 2),
              (QStringList{QStringLiteral("Müller"), QStringLiteral("Zoë; O,Brien\\")}));
    EXPECT_EQ(card.Property(QStringLiteral("ORG"))->Components().front(), t[F::Company]);
    EXPECT_EQ(card.Property(QStringLiteral("TEL"))->Text(), t[F::Telephone]);
    EXPECT_EQ(card.Property(QStringLiteral("EMAIL"))->Text(), t[F::Email]);
    EXPECT_EQ(card.Property(QStringLiteral("ADR"))->Components().mid(2),
              (QStringList{t[F::Address1], t[F::City], t[F::State], t[F::Zip], t[F::Country]}));

    // And back into the editor through "Get address from Address Book".
    const auto picked = AddressBookClients::FromCard(card, AddressBookClients::AddressLabel::Work);
    const ClientEditForm form(nullptr, {}, ClientEditForm::Rows{});
    ClientEditForm::Texts got = form.Opening();
    form.TakeAddress(got, *picked);
    for (const F f : {F::Contact, F::Company, F::City, F::State, F::Zip, F::Country, F::Telephone, F::Email})
        EXPECT_EQ(got[f], t[f]) << f;
    // A street of several lines comes back as its first line and the rest.
    EXPECT_EQ(got[F::Address1], QStringLiteral("Street;a,b\\c"));
    EXPECT_EQ(got[F::Address2], QStringLiteral("Æøß 日本"));
    EXPECT_EQ(got[F::Name], t[F::Company]);
}

TEST_F(ClientEditAddressBookTest, SinglePickWindowAnswersTheChosenPersonAsAClient)
{
    card(QStringLiteral("Jane Roe"), QStringLiteral("Acme"));
    AddrBookWin window(book.Folder(), nullptr, true);
    ASSERT_EQ(window.People()->rowCount(), 1);
    EXPECT_FALSE(window.People()->item(0)->isCheckable());
    window.accept(); // nothing chosen yet: stays open with no client
    EXPECT_EQ(window.Chosen(), nullptr);
    auto* table = window.findChild<QTableView*>();
    ASSERT_NE(table, nullptr);
    table->setCurrentIndex(window.People()->index(0, 0));
    window.accept();
    ASSERT_NE(window.Chosen(), nullptr);
    EXPECT_EQ(window.Chosen()->Contact, QStringLiteral("Jane Roe"));
    EXPECT_EQ(window.Chosen()->Company, QStringLiteral("Acme"));
    EXPECT_EQ(window.result(), QDialog::Accepted);
}
