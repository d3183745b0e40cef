#include "data/ClientListing.h"

#include "core/SystemChecks.h"

namespace Globals {

std::optional<QList<AddressBook::Record>> FindClientListingInAddressBook(const ClientListing* client)
{
    if (!client)
        return std::nullopt;
    return FindClientListingInAddressBook(client->Contact, client->Company);
}

} // namespace Globals
