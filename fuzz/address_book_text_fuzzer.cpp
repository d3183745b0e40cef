// An address-book file (a vCard file of the address-book folder) read and
// written back in memory as the program reads and writes the folder's
// files: its records listed as Records lists them, its people read for an
// import, and the first person made a client whose card is written back in
// place of the cards of the file that stand for that client, as the client
// editor's "Add address to Address Book" writes it; the text written read
// again: the matching cards became the one card, which stands for the
// client, and every other card stayed. Nothing is written to disk, so a
// core runs thousands of inputs a second; the folder itself is
// address_book's.
#include "FuzzSupport.h"

#include "data/ClientListing.h"
#include "lists/AddressBookClients.h"
#include "lists/ClientAddressBook.h"
#include "platform/AddressBook.h"
#include "platform/VCard.h"

#include <QByteArray>
#include <QMap>

#include <optional>

namespace {

const QString kID = QStringLiteral("fuzz-record");
const QString kPath = QStringLiteral("/fuzz/Address Book/fuzz-record.vcf");

QList<AddressBook::Record> recordsOf(const QByteArray& text)
{
    return AddressBook::CardRecords(VCard::Parse(text), kID, kPath);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Setup();
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // A file this large is no person record: the folder passes over it.
    if (text.size() > AddressBook::kMaxCardBytes)
        return 0;
    const QList<VCard> cards = VCard::Parse(text);
    const QList<AddressBook::Record> records = AddressBook::CardRecords(cards, kID, kPath);
    if (records.size() != cards.size())
        __builtin_trap();
    int written = 0;
    for (const VCard& card : cards) {
        const VCard person = AddressBook::PersonOf(card);
        for (const VCardProperty& property : person.Properties())
            if (!AddressBook::PersonProperties().contains(property.name))
                __builtin_trap();
        // The first person's card written back: each write-back reads the
        // file again.
        if (++written > 1)
            continue;
        const auto client = AddressBookClients::FromCard(person, AddressBookClients::AddressLabel::Work);
        if (!client)
            continue;
        const VCard replacement = client->MakeVCard();
        const QList<AddressBook::Record> matches = ClientAddressBook::MatchesAmong(*client, records);
        (void)ClientAddressBook::ReplaceQuestion(*client, matches);
        if (matches.isEmpty()) {
            // A new record of the client's card alone.
            const QList<AddressBook::Record> alone = recordsOf(replacement.Serialize());
            if (alone.size() != 1)
                __builtin_trap();
            continue;
        }
        QMap<int, bool> change;
        for (qsizetype i = 0; i < matches.size(); ++i)
            change.insert(matches.at(i).card, i == 0);
        const std::optional<QByteArray> replaced = AddressBook::ReplacedText(text, change, replacement);
        if (!replaced)
            __builtin_trap();
        // The matching cards became one; every other card stayed.
        const QList<AddressBook::Record> after = recordsOf(*replaced);
        if (after.size() != records.size() - matches.size() + 1)
            __builtin_trap();
        // The card written stands for the client it came from.
        if (ClientAddressBook::MatchesAmong(*client, after).isEmpty())
            __builtin_trap();
    }
    return 0;
}
