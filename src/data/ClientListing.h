#pragma once

#include "data/DBObj.h"
#include "data/ListItemInterface.h"
#include "platform/AddressBook.h"

#include <QList>
#include <QString>
#include <optional>

class RecordSet;

// A client record of the lists, a row of ClientTable.
class ClientListing : public DBObj, public ListItemInterface {
public:
    // An empty, unstored client of the open main data file.
    ClientListing();
    // A client from the current row of the record set; a column the set
    // lacks, or a NULL, leaves its field empty.
    ClientListing(OBDataBase* database, const RecordSet& rs);

    // The address as one tab-separated text: with the flag, the company and
    // a tab first; then address lines 1 and 2, the city, the state followed
    // by a blank, the postal code and the country, each but the last
    // followed by a tab.
    [[nodiscard]] QString FlattenAddress(bool withCompany) const;

    void AssignID(int value) override { id = value; }
    [[nodiscard]] QString DataFields() const override;
    [[nodiscard]] QString FlattenData() const override;
    [[nodiscard]] QVariant GetCodeOrRate() const override { return BillRate; }
    [[nodiscard]] bool GetExluded() const override { return Exclude; }
    [[nodiscard]] int GetID() const override { return id; }
    [[nodiscard]] QString Name() const override { return pName; }
    void Name(const QString& value) override { pName = value; }

    // The contact person's full name, first name before last name.
    QString Contact;
    // The client's company or organisation name.
    QString Company;
    QString Address1;
    QString Address2;
    QString City;
    QString State;
    QString Zip;
    QString Country;
    QString Code;
    double BillRate = 0;
    bool Exclude = false;

protected:
    QString pName;
};

namespace Globals {

// The address book's person records that belong to the client; no answer
// (nullopt) for no client or a contact that gives no name.
std::optional<QList<AddressBook::Record>> FindClientListingInAddressBook(const ClientListing* client);

} // namespace Globals
