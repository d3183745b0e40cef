/*
 * Finds the address book cards that stand for a client and writes the client's card, replacing
 * those found. Add() drives the work: it takes the cards from Matches(), asks with the text of
 * ReplaceQuestion() when there are some, then writes through m_book. A failed write fills a
 * WriteFault, which FailureText() turns into the message shown. Matching and the texts are static
 * and work only on what they are given; reading and writing the folder goes through m_book.
 */
#include "lists/ClientAddressBook.h"

#include "core/Globals.h"
#include "core/Prompter.h"
#include "core/SystemChecks.h"
#include "core/Trail.h"
#include "core/WriteFailure.h"
#include "data/ClientListing.h"
#include "platform/VCard.h"

const QString ClientAddressBook::kProblem =
    QStringLiteral("There was a problem saving this client to your Address Book.");

namespace {

bool same(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

// Prefers the card's formatted name and falls back to first and last name. Trimming the joined
// pair drops the blank left by a missing half: first "Ann", no last name and organization "Acme"
// give "Ann, Acme".
QString cardLine(const AddressBook::Record& card)
{
    QString person = card.formattedName.trimmed();
    if (person.isEmpty())
        person = (card.first + QLatin1Char(' ') + card.last).trimmed();
    return card.organization.trimmed().isEmpty() ? person : person + QStringLiteral(", ") + card.organization.trimmed();
}

} // namespace

QString ClientAddressBook::FailureText(const AddressBook::WriteFault& fault)
{
    // Without a path there is no card to name, so the general sentence has to do.
    if (fault.path.isEmpty())
        return kProblem;
    return WriteFailure::Text(kProblem, {{QStringLiteral("Address Book card"), fault.path}},
                              WriteFailure::CauseOfFile(fault.error, fault.text),
                              QStringLiteral("That card was kept as it was."));
}

ClientAddressBook::ClientAddressBook(QString folder)
    : m_book(std::move(folder))
{
}

QList<AddressBook::Record> ClientAddressBook::Matches(const ClientListing& client) const
{
    return Trail("ClientInfo.DeleteAddressBookRecord", [&] {
        // Tested before Records() is called, so the address book is not read for a client that
        // cannot match.
        if (client.Contact.trimmed().isEmpty() || client.Company.trimmed().isEmpty())
            return QList<AddressBook::Record>();
        return MatchesAmong(client, m_book.Records());
    });
}

QList<AddressBook::Record> ClientAddressBook::MatchesAmong(const ClientListing& client,
                                                           const QList<AddressBook::Record>& records)
{
    QList<AddressBook::Record> found;
    const QString contact = client.Contact.trimmed();
    const QString company = client.Company.trimmed();
    // Repeated here because this method can be called directly, without the test in Matches().
    if (contact.isEmpty() || company.isEmpty())
        return found;
    // The contact is one text while cards keep the names apart, so it is split once and its parts
    // are compared with each card.
    const Globals::ContactName name = Globals::SplitContactName(contact);
    for (const AddressBook::Record& card : records) {
        if (same(card.last, name.last) && same(card.first, name.first) && same(card.organization, company))
            found.append(card);
    }
    return found;
}

QString ClientAddressBook::ReplaceQuestion(const ClientListing& client, const QList<AddressBook::Record>& cards)
{
    // The line end after the question mark and the one before each card leave one blank line
    // between the question and the list.
    QString text = QStringLiteral("Are you sure you want to overwrite the current Address Book listings for ") +
                   client.Contact.trimmed() + QStringLiteral(" at ") + client.Company.trimmed() +
                   QStringLiteral("?\n");
    for (const AddressBook::Record& card : cards)
        text += QLatin1Char('\n') + cardLine(card);
    return text;
}

ClientAddressBook::AddResult ClientAddressBook::Add(const ClientListing& client) const
{
    return Trail("ClientInfo.SaveClientToAddressBook", [&] {
        if (client.Name().isEmpty()) {
            Globals::CurrentPrompter().Beep();
            return AddResult::NoName;
        }
        const QList<AddressBook::Record> cards = Matches(client);
        // The question comes up only when there is something to overwrite; a client without
        // matching cards is written straight away.
        if (!cards.isEmpty() &&
            !Globals::MyConfirm(QStringLiteral("Overwrite?"), ReplaceQuestion(client, cards), false, nullptr))
            return AddResult::Declined;
        // Only the matching cards change: a file may hold other people too.
        AddressBook::WriteFault fault;
        // No match makes a new card under a fresh ID. Otherwise the same vCard goes in place of
        // the matches. Both ways report through the same fault.
        const bool written = cards.isEmpty() ? m_book.Write(AddressBook::NewID(), client.MakeVCard(), &fault)
                                             : m_book.ReplaceCards(cards, client.MakeVCard(), &fault);
        if (!written) {
            Globals::MyAlert(FailureText(fault), false);
            return AddResult::Failed;
        }
        return AddResult::Written;
    });
}
