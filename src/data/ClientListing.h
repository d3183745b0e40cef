#pragma once

#include "platform/AddressBook.h"

#include <QList>
#include <QString>
#include <optional>

// A client record of the lists.
class ClientListing {
public:
    // The contact person's full name, first name before last name.
    QString Contact;
    // The client's company or organisation name.
    QString Company;
};

namespace Globals {

// The address book's person records that belong to the client; no answer
// (nullopt) for no client or a contact that gives no name.
std::optional<QList<AddressBook::Record>> FindClientListingInAddressBook(const ClientListing* client);

} // namespace Globals
