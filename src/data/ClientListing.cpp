/*
 * Loads and saves clients and turns them into other forms: tab-separated list lines, a postal
 * address and a vCard for the address book. Reading goes by column name, while writing goes by
 * position, so PrepareWrite and BindColumns must keep the same order. The list forms pass each
 * text through field to keep the columns intact, whereas FormatAddress and the card use the texts
 * as they are. Saving to the address book builds the card from the client's current fields, not
 * from the stored row.
 */
#include "data/ClientListing.h"

#include "core/SystemChecks.h"
#include "core/Trail.h"
#include "data/CurrencyFormat.h"
#include "data/DBOps.h"
#include "data/ListNames.h"
#include "data/RowValues.h"
#include "platform/VCard.h"

#include <QStringList>

namespace {

const QString kLineEnd = QStringLiteral("\n");

// A field of a tab-separated line: tabs and line ends would split it or
// end the line early, so each is written as a blank.
QString field(QString text)
{
    // The pair goes first so that it becomes one blank: "a\r\nb" gives "a b", where replacing the
    // two characters singly would give two blanks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return text;
}

} // namespace

ClientListing::ClientListing()
{
    tableName = QStringLiteral("ClientTable");
    m_prefix = QStringLiteral("cl_");
    m_db = DBOps::DataDB();
}

ClientListing::ClientListing(OBDataBase* database, const ResultRow& rs)
{
    Trail("ClientListing.ClientListing", [&] {
        m_db = database;
        tableName = QStringLiteral("ClientTable");
        m_prefix = QStringLiteral("cl_");
        // Read into a local so that the name goes through the Name setter. It starts as m_name, so
        // a row without the column sets the name it already had.
        QString name = m_name;
        RowValues::Read(rs, QStringLiteral("cl_Name"), name);
        Name(name);
        RowValues::Read(rs, QStringLiteral("cl_ID"), m_id);
        RowValues::Read(rs, QStringLiteral("cl_Code"), Code);
        RowValues::Read(rs, QStringLiteral("cl_BillRate"), BillRate);
        RowValues::Read(rs, QStringLiteral("cl_Contact"), Contact);
        RowValues::Read(rs, QStringLiteral("cl_Company"), Company);
        RowValues::Read(rs, QStringLiteral("cl_Address1"), Address1);
        RowValues::Read(rs, QStringLiteral("cl_Address2"), Address2);
        RowValues::Read(rs, QStringLiteral("cl_City"), City);
        RowValues::Read(rs, QStringLiteral("cl_Country"), Country);
        RowValues::Read(rs, QStringLiteral("cl_State"), State);
        RowValues::Read(rs, QStringLiteral("cl_Zip"), Zip);
        RowValues::Read(rs, QStringLiteral("cl_Phone"), Telephone);
        RowValues::Read(rs, QStringLiteral("cl_Email"), Email);
        RowValues::Read(rs, QStringLiteral("cl_Calendar"), iCalCalendar);
        RowValues::Read(rs, QStringLiteral("cl_ExtrnRef"), ExternalReference);
        RowValues::Read(rs, QStringLiteral("cl_Exclude"), Exclude);
    });
}

ClientListing::ClientListing(OBDataBase* database, const QString& name, const QString& code)
{
    Name(name);
    Code = code;
    m_db = database;
    tableName = QStringLiteral("ClientTable");
    m_prefix = QStringLiteral("cl_");
}

std::unique_ptr<ClientListing> ClientListing::Clone() const
{
    // Uses the copy constructor instead of a list of fields, so a field added to the class needs
    // no change here.
    return std::make_unique<ClientListing>(*this);
}

const RecordColumns* ClientListing::PrepareWrite()
{
    static const RecordColumns columns(
        QStringLiteral("ClientTable"), QStringLiteral("cl_ID"),
        {QStringLiteral("cl_Name"), QStringLiteral("cl_BillRate"), QStringLiteral("cl_Code"),
         QStringLiteral("cl_Contact"), QStringLiteral("cl_Company"), QStringLiteral("cl_Address1"),
         QStringLiteral("cl_Address2"), QStringLiteral("cl_City"), QStringLiteral("cl_State"), QStringLiteral("cl_Zip"),
         QStringLiteral("cl_Country"), QStringLiteral("cl_Email"), QStringLiteral("cl_Phone"),
         QStringLiteral("cl_Calendar"), QStringLiteral("cl_ExtrnRef"), QStringLiteral("cl_Exclude")});
    // Shared by all clients once built. A new column needs its value at the same place in
    // BindColumns, and a Read in the constructor that loads a row.
    return &columns;
}

// Sixteen values in the order of PrepareWrite. Country comes after state and zip here, unlike in
// the loading constructor, where the order doesn't matter.
void ClientListing::BindColumns(BoundValues& values) const
{
    // Texts are stored as empty text rather than NULL, as a quoted literal
    // would store them. Names are kept composed, as the one rule of names asks.
    values.Text((KeepNameSpelling ? m_name : ListNames::Composed(m_name)))
        .Double(BillRate)
        .Text(Code)
        .Text(Contact)
        .Text(Company)
        .Text(Address1)
        .Text(Address2)
        .Text(City)
        .Text(State)
        .Text(Zip)
        .Text(Country)
        .Text(Email)
        .Text(Telephone)
        .Text(iCalCalendar)
        .Text(ExternalReference)
        .Bool(Exclude);
}

void ClientListing::AssignID(int value)
{
    Trail("ClientListing.AssignID", [&] { m_id = value; });
}

int ClientListing::GetID() const
{
    return Trail("ClientListing.GetID", [&] { return m_id; });
}

QString ClientListing::FlattenAddress(bool withCompany) const
{
    return Trail("ClientListing.FlattenAddress", [&] {
        QStringList fields;
        if (withCompany)
            fields << field(Company);
        // Empty parts are kept, so there are always six fields, or seven with the company, and
        // later columns never shift. The blank after the state stays inside the state's own field,
        // before the tab.
        fields << field(Address1) << field(Address2) << field(City) << field(State) + QLatin1Char(' ') << field(Zip)
               << field(Country);
        return fields.join(QLatin1Char('\t'));
    });
}

// Builds the address from its filled parts only, so an empty one leaves no blank line. City, state
// and zip share a line: Boston, MA and 02101 give "Boston, MA 02101" and a line end.
QString ClientListing::FormatAddress(bool withCompany) const
{
    return Trail("ClientListing.FormatAddress", [&] {
        QString text;
        if (withCompany && !Company.isEmpty())
            text += Company + kLineEnd;
        if (!Address1.isEmpty())
            text += Address1 + kLineEnd;
        if (!Address2.isEmpty())
            text += Address2 + kLineEnd;
        // The comma and the space part the city from what follows it; a
        // city or state that ends the address takes neither.
        if (!City.isEmpty())
            text += City + (State.isEmpty() && Zip.isEmpty() && Country.isEmpty() ? QString() : QStringLiteral(", "));
        if (!State.isEmpty())
            text += State + (Zip.isEmpty() && Country.isEmpty() ? QString() : QStringLiteral(" "));
        // The zip ends its line even when no country follows. Without a zip the country stays on
        // the city's line, as in "Paris, France".
        if (!Zip.isEmpty())
            text += Zip + kLineEnd;
        // The country comes last and adds no line end, so the text ends with one or not depending
        // on the parts filled.
        if (!Country.isEmpty())
            text += Country;
        return text;
    });
}

QString ClientListing::DataFields() const
{
    return Trail("ClientListing.DataFields", [&] {
        return QStringList{QStringLiteral("Name"),    QStringLiteral("Code"),      QStringLiteral("Billing Rate"),
                           QStringLiteral("Contact"), QStringLiteral("Address"),   QStringLiteral("Telephone"),
                           QStringLiteral("Exclude"), QStringLiteral("Email")}
            .join(QLatin1Char('\t'));
    });
}

QString ClientListing::FlattenData() const
{
    return Trail("ClientListing.FlattenData", [&] {
        if (m_name.isEmpty())
            return QString();
        // FlattenAddress comes back with its parts already treated and joined by tabs. Passing it
        // through field as well would turn those tabs into blanks and merge the address into one
        // column.
        return QStringList{field(m_name),
                           field(Code),
                           field(CurrencyFormat::FormatCurr(BillRate, false)),
                           field(Contact),
                           FlattenAddress(true),
                           field(Telephone),
                           field(Email)}
            .join(QLatin1Char('\t'));
    });
}

QString ClientListing::Tokenize(const QString& text)
{
    return VCard::Escape(text);
}

VCard ClientListing::MakeVCard() const
{
    return Trail("ClientListing.MakeVCard", [&] {
        // Split as the address-book lookup splits, so a card written here is
        // found again by its client.
        const Globals::ContactName name = Globals::SplitContactName(Contact);
        const QString& family = name.last;
        const QString& given = name.first;
        // With only one address line filled, adding the two gives just that line; with both empty
        // it gives an empty street. The line end is put in only between two filled lines.
        const QString street =
            (!Address1.isEmpty() && !Address2.isEmpty()) ? Address1 + kLineEnd + Address2 : Address1 + Address2;

        using Params = QList<QPair<QString, QString>>;
        const QString type = QStringLiteral("type");
        // The properties are added without a test for empty fields, so a client without a
        // telephone still passes an empty TEL on to the card.
        VCard card;
        card.AddProperty(VCardProperty::FromText(QStringLiteral("VERSION"), QStringLiteral("3.0")));
        // The vCard name has five parts by position: family, given, additional, prefixes and
        // suffixes. The last three are passed empty to keep the first two in place; FN takes the
        // contact unsplit.
        card.AddProperty(VCardProperty::FromComponents(QStringLiteral("N"), {family, given, {}, {}, {}}));
        card.AddProperty(VCardProperty::FromText(QStringLiteral("FN"), Contact));
        card.AddProperty(VCardProperty::FromComponents(QStringLiteral("ORG"), {Company, {}}));
        // The parameters are a list of pairs because one name occurs several times; a map would
        // keep a single "type".
        card.AddProperty(VCardProperty::FromText(
            QStringLiteral("EMAIL"), Email,
            Params{{type, QStringLiteral("INTERNET")}, {type, QStringLiteral("WORK")}, {type, QStringLiteral("pref")}}));
        card.AddProperty(VCardProperty::FromText(QStringLiteral("TEL"), Telephone,
                                                 Params{{type, QStringLiteral("WORK")}, {type, QStringLiteral("pref")}}));
        // The address has seven parts by position. The first two, post office box and extended
        // address, stay empty so that the street falls in third place.
        VCardProperty address = VCardProperty::FromComponents(
            QStringLiteral("ADR"), {{}, {}, street, City, State, Zip, Country},
            Params{{type, QStringLiteral("WORK")}, {type, QStringLiteral("pref")}});
        // A vCard group stands before the property name, as in "item1.ADR". It is set on the
        // finished property and must be there before the card takes it.
        address.group = QStringLiteral("item1");
        card.AddProperty(address);
        return card;
    });
}

QString ClientListing::MakeVCardString() const
{
    // The serialized bytes are decoded as UTF-8, so names with accents or in other scripts come
    // through whole.
    return Trail("ClientListing.MakeVCardString", [&] { return QString::fromUtf8(MakeVCard().Serialize()); });
}

namespace Globals {

std::optional<QList<AddressBook::Record>> FindClientListingInAddressBook(const ClientListing* client)
{
    // Without a client the result holds no value at all, which differs from an empty list of
    // records.
    if (!client)
        return std::nullopt;
    return FindClientListingInAddressBook(client->Contact, client->Company);
}

QString SaveClientListingToAddressBook(const ClientListing& client, const QString& recordID)
{
    return Trail("Globals.SaveClientListingToAddressBook", [&] {
        // An empty recordID asks for a new card. The caller learns its id only from the return
        // value and must keep it to write to the same card later; an empty return means the write
        // failed.
        const QString id = recordID.isEmpty() ? AddressBook::NewID() : recordID;
        if (!AddressBook(AddressBookFolder()).Write(id, client.MakeVCard()))
            return QString();
        return id;
    });
}

} // namespace Globals
