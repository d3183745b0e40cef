// An address-book file (a vCard file of the address-book folder) read and
// written back as the program reads and writes the folder: its records
// listed and searched, its people read for an import, the first card of
// the record read, and each person made a client whose card is written
// back in place of the cards that stand for that client (the client
// editor's "Add address to Address Book" once the user said Yes), or as a
// new record when none does. The folder holds the input alone at each run.
#include "FuzzSupport.h"

#include "data/ClientListing.h"
#include "lists/AddressBookClients.h"
#include "lists/ClientAddressBook.h"
#include "platform/AddressBook.h"
#include "platform/VCard.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Setup();
    FuzzSupport::DataFile();
    QDir(FuzzSupport::Folder(QStringLiteral("Address Book"))).removeRecursively();
    const QString folder = FuzzSupport::Folder(QStringLiteral("Address Book"));
    const QString id = QStringLiteral("fuzz-record");
    FuzzSupport::WriteInput(folder, id + QStringLiteral(".vcf"), data, size);

    const AddressBook book(folder);
    const QList<AddressBook::Record> records = book.Records();
    for (const AddressBook::Record& record : records)
        if (record.id != id)
            __builtin_trap();
    (void)book.Search(QStringLiteral("a"), QString(), QString());
    (void)book.Read(id);
    const QList<VCard> people = book.People();

    const ClientAddressBook clients(folder);
    int written = 0;
    for (const VCard& card : people) {
        if (++written > 4)
            break;
        const auto client = AddressBookClients::FromCard(card, AddressBookClients::AddressLabel::Work);
        if (!client)
            continue;
        const qsizetype before = book.Records().size();
        const QList<AddressBook::Record> matches = clients.Matches(*client);
        (void)ClientAddressBook::ReplaceQuestion(*client, matches);
        if (matches.isEmpty()) {
            if (book.Write(AddressBook::NewID(), client->MakeVCard()) && book.Records().size() != before + 1)
                __builtin_trap();
        } else if (book.ReplaceCards(matches, client->MakeVCard())) {
            // The matching cards became one; every other card stayed.
            if (book.Records().size() != before - matches.size() + 1)
                __builtin_trap();
            // The card written stands for the client it came from.
            if (clients.Matches(*client).isEmpty())
                __builtin_trap();
        }
    }
    (void)book.Remove(id);
    return 0;
}
