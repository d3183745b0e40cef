#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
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
    // The company the client takes; nullopt: the card's own (CompanyOf).
    std::optional<QString> company;
};

// A new, unsaved client of the open data file from the card: the company
// (first field of ORG) as name and company, no code, the person's name as
// contact; from the address of the label (ADR of that type), the first
// street line as address line 1 and the others joined by ", " as line 2,
// city, state, postal code and country; the telephone and e-mail of that
// type. Each entry is the one labelled with the type (TYPE or the group's
// X-ABLABEL), else one labelled OTHER, else one without a label; an entry
// under another label (mobile, fax, the other address) is never taken.
// A company given (a text typed for the person) replaces the card's.
[[nodiscard]] std::shared_ptr<ClientListing> FromCard(const VCard& card, AddressLabel label,
                                                      const std::optional<QString>& company = std::nullopt);

// The clients of the picks in their order, those without a company left
// out, names made unique within them (letter case ignored) by appending
// "-1", "-2" and so on.
[[nodiscard]] std::vector<std::shared_ptr<ClientListing>> FromCards(const QList<Pick>& picks);

// The contact details shown for the client, as plain text: the contact,
// the company, the address lines, the place (city, state, postal code,
// country) and the e-mail, each on its own line when not empty.
[[nodiscard]] QString DetailsOf(const ClientListing& client);

// Whether the person is found by a search: the given name (N) contains
// first, the family name last and the company text company, each letter
// case ignored; an empty search text matches every value.
[[nodiscard]] bool Matches(const VCard& card, const QString& companyText, const QString& first,
                           const QString& last, const QString& company);

// The "Names to add" list of a bulk import: entries in the order added,
// each standing for a person (an index into the people), whatever a find
// shows meanwhile. A person added again stands there again, as a further
// entry, and becomes a further client.
class NamesToAdd {
public:
    // Appends an entry for each person, in ascending order.
    void Add(QList<int> people);
    // Removes the entry at that place; false when there is none.
    bool Remove(int entry);

    [[nodiscard]] const QList<int>& Entries() const { return m_people; }
    [[nodiscard]] bool IsEmpty() const { return m_people.isEmpty(); }

    // The picks of the entries, in order, each taken from its person (the
    // person's company text and Work/Home choice as they are now).
    [[nodiscard]] QList<Pick> Picks(const std::function<Pick(int person)>& pickOf) const;

private:
    QList<int> m_people;
};

// How many of the picks have no company (they cannot become clients).
[[nodiscard]] int MissingCompanies(const QList<Pick>& picks);

// The company a card names (first field of ORG, trimmed); "" when none.
[[nodiscard]] QString CompanyOf(const VCard& card);
// The person's name: FN, else the given and family names of N.
[[nodiscard]] QString PersonOf(const VCard& card);

// What the import window tells of the files People left out for their
// size, each named; "" when none was.
[[nodiscard]] QString LeftOutText(const QStringList& files);

} // namespace AddressBookClients
