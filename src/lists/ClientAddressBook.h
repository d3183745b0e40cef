#pragma once

#include "platform/AddressBook.h"

#include <QList>
#include <QString>

class ClientListing;

// The client editor's exchange with the program's address book (a folder of
// vCard files): the cards that stand for a client, and writing a client's
// card in their place.
class ClientAddressBook {
public:
    // The address book in the folder.
    explicit ClientAddressBook(QString folder);

    // The cards that stand for the client: the family and given names of the
    // card equal the client's contact split as cards store it, and its
    // organisation equals the client's company (outer blanks and letter case
    // ignored). None while the contact or the company is empty, so a card is
    // never taken for a client on a partial match.
    [[nodiscard]] QList<AddressBook::Record> Matches(const ClientListing& client) const;
    // The same among the records given.
    [[nodiscard]] static QList<AddressBook::Record> MatchesAmong(const ClientListing& client,
                                                                 const QList<AddressBook::Record>& records);

    // The explanation of the "Overwrite?" question: the contact and company,
    // then one line per card to be replaced.
    [[nodiscard]] static QString ReplaceQuestion(const ClientListing& client, const QList<AddressBook::Record>& cards);

    enum class AddResult {
        NoName,   // the client has no name: a beep, nothing written
        Declined, // "No" to the question: nothing changed
        Failed,   // the card could not be written (told to the user)
        Written,  // the card is in the address book, in place of the matches
    };

    // "Add address to Address Book": writes the client's card. When cards
    // stand for the client the user is asked first (Globals::MyConfirm);
    // "Yes" writes the card in place of the first of them and removes the
    // others, each on its own: the other cards of their files stay. The
    // card is written before any other is removed, so a failed write loses
    // nothing.
    AddResult Add(const ClientListing& client) const;

    // What the user is told when writing fails.
    static const QString kProblem;
    // What a failed write of the Address Book tells: kProblem, then the card
    // file by name, why it could not be written and that it was kept.
    [[nodiscard]] static QString FailureText(const AddressBook::WriteFault& fault);

private:
    AddressBook m_book;
};
