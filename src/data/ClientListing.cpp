#include "data/ClientListing.h"

#include "core/SystemChecks.h"
#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/RowValues.h"

#include <QStringList>

ClientListing::ClientListing()
{
    tableName = QStringLiteral("ClientTable");
    prefix = QStringLiteral("cl_");
    db = DBOps::DataDB();
}

ClientListing::ClientListing(OBDataBase* database, const RecordSet& rs)
{
    Trail("ClientListing.Constructor(RecordSet)", [&] {
        db = database;
        tableName = QStringLiteral("ClientTable");
        prefix = QStringLiteral("cl_");
        RowValues::Read(rs, QStringLiteral("cl_ID"), id);
        RowValues::Read(rs, QStringLiteral("cl_Name"), pName);
        RowValues::Read(rs, QStringLiteral("cl_Contact"), Contact);
        RowValues::Read(rs, QStringLiteral("cl_Company"), Company);
        RowValues::Read(rs, QStringLiteral("cl_Address1"), Address1);
        RowValues::Read(rs, QStringLiteral("cl_Address2"), Address2);
        RowValues::Read(rs, QStringLiteral("cl_City"), City);
        RowValues::Read(rs, QStringLiteral("cl_State"), State);
        RowValues::Read(rs, QStringLiteral("cl_Zip"), Zip);
        RowValues::Read(rs, QStringLiteral("cl_Country"), Country);
        RowValues::Read(rs, QStringLiteral("cl_Code"), Code);
        RowValues::Read(rs, QStringLiteral("cl_BillRate"), BillRate);
        RowValues::Read(rs, QStringLiteral("cl_Exclude"), Exclude);
    });
}

QString ClientListing::FlattenAddress(bool withCompany) const
{
    return Trail("ClientListing.FlattenAddress", [&] {
        QString text;
        if (withCompany)
            text = Company + QLatin1Char('\t');
        return text + QStringList{Address1, Address2, City, State + QLatin1Char(' '), Zip, Country}.join(QLatin1Char('\t'));
    });
}

QString ClientListing::DataFields() const
{
    return QStringLiteral("Name");
}

QString ClientListing::FlattenData() const
{
    return pName;
}

namespace Globals {

std::optional<QList<AddressBook::Record>> FindClientListingInAddressBook(const ClientListing* client)
{
    if (!client)
        return std::nullopt;
    return FindClientListingInAddressBook(client->Contact, client->Company);
}

} // namespace Globals
