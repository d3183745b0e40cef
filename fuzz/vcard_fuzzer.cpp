// An address-book file of vCards: every card read, each of its properties
// unescaped and split, every card written as text and read back as the
// same properties, and the cards made into new clients under both address
// labels, as the address-book import makes them.
#include "FuzzSupport.h"
#include "VCardReads.h"

#include "data/ClientListing.h"
#include "lists/AddressBookClients.h"
#include "platform/VCard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Setup();
    FuzzSupport::DataFile();
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<VCard> cards = FuzzSupport::PlacedCards(text);
    QList<AddressBookClients::Pick> picks;
    for (const VCard& card : cards) {
        FuzzSupport::ReadAsTheImportDoes(card);
        for (const auto label : {AddressBookClients::AddressLabel::Work, AddressBookClients::AddressLabel::Home}) {
            if (const auto client = AddressBookClients::FromCard(card, label))
                (void)AddressBookClients::DetailsOf(*client);
        }
        picks.append({&card, AddressBookClients::AddressLabel::Work, std::nullopt});
        // What a card becomes comes back as the same card.
        FuzzSupport::WrittenAndReadBack(card);
    }
    (void)AddressBookClients::FromCards(picks);
    return 0;
}
