// An address-book file of vCards read in memory: every card read and placed
// in the text; of the first cards each property unescaped and split, the
// card searched and made into a client under both address labels; the
// first card written as vCard text and read again as the same properties,
// and its client's card written. Nothing touches the data file or the
// disk, so a core runs thousands of inputs a second; the new clients of an
// import are vcard's.
#include "FuzzSupport.h"
#include "VCardReads.h"

#include "data/ClientListing.h"
#include "lists/AddressBookClients.h"
#include "platform/VCard.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Setup();
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<VCard> cards = FuzzSupport::PlacedCards(text);
    // The first cards, as an import shows and takes them; the first one
    // written back, and its client's card written.
    for (qsizetype n = 0; n < cards.size() && n < 8; ++n) {
        const VCard& card = cards.at(n);
        FuzzSupport::ReadAsTheImportDoes(card);
        for (const auto label : {AddressBookClients::AddressLabel::Work, AddressBookClients::AddressLabel::Home}) {
            const auto client = n < 2 ? AddressBookClients::FromCard(card, label) : nullptr;
            if (!client)
                continue;
            (void)AddressBookClients::DetailsOf(*client);
            if (n == 0 && label == AddressBookClients::AddressLabel::Work)
                (void)client->MakeVCard().Serialize();
        }
        if (n == 0)
            FuzzSupport::WrittenAndReadBack(card);
    }
    return 0;
}
