#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <vector>

class ClientListing;
class VCard;

// New clients made from address-book cards.
namespace AddressBookClients {

// Which of a person's addresses (and telephone and e-mail) a client takes.
enum class AddressLabel { Work, Home };

struct Pick {
    const VCard* card = nullptr;
    AddressLabel label = AddressLabel::Work;
};

// A new, unsaved client of the open data file from the card: the company
// (first field of ORG) as name and company, no code, the person's name as
// contact; from the address of the label (ADR of that type), the first
// street line as address line 1 and the others joined by ", " as line 2,
// city, state, postal code and country; the telephone and e-mail of that
// type, else the first of each.
[[nodiscard]] std::shared_ptr<ClientListing> FromCard(const VCard& card, AddressLabel label);

// The clients of the picks in their order, those without a company left
// out, names made unique within them (letter case ignored) by appending
// "-1", "-2" and so on.
[[nodiscard]] std::vector<std::shared_ptr<ClientListing>> FromCards(const QList<Pick>& picks);

// The company a card names (first field of ORG, trimmed); "" when none.
[[nodiscard]] QString CompanyOf(const VCard& card);
// The person's name: FN, else the given and family names of N.
[[nodiscard]] QString PersonOf(const VCard& card);

} // namespace AddressBookClients
