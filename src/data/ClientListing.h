#pragma once

#include "data/DBObj.h"
#include "data/ListItemInterface.h"
#include "platform/AddressBook.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

class ResultRow;
class VCard;

// A client of the firm: one row of ClientTable. It loads itself from a
// selected row, saves itself through DBObj (insert while its id is 0,
// update afterwards) and gives the texts lists, reports and the address
// book need.
class ClientListing : public DBObj, public ListItemInterface {
public:
    // The name is stored as given, not composed: a name whose composed form
    // another listing of the list already holds keeps its own spelling, so a
    // file holding one name in two Unicode forms keeps both listings.
    bool KeepNameSpelling = false;
    // An empty, unsaved client of the open main data file.
    ClientListing();
    // A client of the database read from a result row (a record set's
    // current row); a column the row lacks, or a NULL, leaves its property
    // at its start value. The record set is not moved.
    ClientListing(OBDataBase* database, const ResultRow& rs);
    // A new, unsaved client of the database with that name and code.
    ClientListing(OBDataBase* database, const QString& name, const QString& code);

    // A copy of every property, the id and database included.
    [[nodiscard]] std::unique_ptr<ClientListing> Clone() const;

    // The postal address as tab-separated fields: with the flag, the company
    // first; then address lines 1 and 2, the city, the state followed by a
    // blank, the postal code and the country. A tab or line end inside a
    // field is written as a blank, so the fields never shift.
    [[nodiscard]] QString FlattenAddress(bool withCompany) const;

    // The postal address as display lines ("\n" between them): the company
    // (with the flag), the street lines, then "City, State Zip" and the
    // country, leaving out every empty property.
    [[nodiscard]] QString FormatAddress(bool withCompany) const;

    // The text as a vCard 3.0 value: backslash, ";" and "," escaped, line
    // ends written as "\n".
    [[nodiscard]] static QString Tokenize(const QString& text);

    // The client as a vCard 3.0 card: name parts and full name of the
    // contact, company, e-mail, telephone and work address.
    [[nodiscard]] VCard MakeVCard() const;
    // MakeVCard as text, each line ended by CR LF.
    [[nodiscard]] QString MakeVCardString() const;

    // Sets the id; with the id of a stored client the next save updates
    // that client's row.
    void AssignID(int value) override;
    // The names of the list line's fields, tab-separated.
    [[nodiscard]] QString DataFields() const override;
    // The client's list line: thirteen tab-separated fields (name, code,
    // rate, contact, company and address, telephone, e-mail); empty for a
    // client without a name.
    [[nodiscard]] QString FlattenData() const override;
    // The client code, as text.
    [[nodiscard]] QVariant GetCodeOrRate() const override { return Code; }
    [[nodiscard]] bool GetExluded() const override { return Exclude; }
    [[nodiscard]] int GetID() const override;
    [[nodiscard]] QString Name() const override { return m_name; }
    void Name(const QString& value) override { m_name = value; }

    QString Address1;
    QString Address2;
    // The rate of the client's entries in the standard hourly-rate category.
    double BillRate = 0;
    QString City;
    // The client code the LEDES and accounting exports need.
    QString Code;
    QString Company;
    // The contact person's full name, given names first, family name last.
    QString Contact;
    QString Country;
    QString Email;
    // Hidden in the lists and menus that leave out excluded items.
    bool Exclude = false;
    QString ExternalReference;
    // The calendar chosen for posting this client's entries.
    QString iCalCalendar;
    QString State;
    QString Telephone;
    QString Zip;

    // --- Other names ---
    void SetID(int value) { AssignID(value); }

protected:
    // The sixteen columns of ClientTable other than cl_ID.
    [[nodiscard]] const RecordColumns* PrepareWrite() override;
    void BindColumns(BoundValues& values) const override;

    QString m_name;
};

namespace Globals {

// The address book's person records that belong to the client; no answer
// (nullopt) for no client or a contact that gives no name.
std::optional<QList<AddressBook::Record>> FindClientListingInAddressBook(const ClientListing* client);

// Writes the client's card into the program's address book as the record
// with that id, replacing its earlier card, or as a new record when the id
// is empty. Answers the record's id; empty when nothing was written.
QString SaveClientListingToAddressBook(const ClientListing& client, const QString& recordID = {});

} // namespace Globals
