#include "lists/AddressBookClients.h"

#include "core/Trail.h"
#include "data/ClientListing.h"
#include "platform/VCard.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// Whether one of the property's TYPE parameters names the label.
bool hasType(const VCardProperty& property, const QString& type)
{
    for (const auto& [name, value] : property.params) {
        if (name != QStringLiteral("TYPE"))
            continue;
        const QStringList types = value.split(QLatin1Char(','));
        for (const QString& t : types) {
            if (t.trimmed().compare(type, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

// The first property of the name whose type is the label; with fallBack,
// else the first of the name.
const VCardProperty* propertyOf(const VCard& card, const QString& name, const QString& type, bool fallBack)
{
    const VCardProperty* first = nullptr;
    for (const VCardProperty& property : card.Properties()) {
        if (property.name != name)
            continue;
        if (hasType(property, type))
            return &property;
        if (!first)
            first = &property;
    }
    return fallBack ? first : nullptr;
}

} // namespace

namespace AddressBookClients {

QString CompanyOf(const VCard& card)
{
    const VCardProperty* org = card.Property(QStringLiteral("ORG"));
    const QStringList parts = org ? org->Components() : QStringList();
    return parts.isEmpty() ? QString() : parts.first().trimmed();
}

QString PersonOf(const VCard& card)
{
    if (const VCardProperty* fn = card.Property(QStringLiteral("FN"))) {
        const QString text = fn->Text().trimmed();
        if (!text.isEmpty())
            return text;
    }
    const VCardProperty* n = card.Property(QStringLiteral("N"));
    const QStringList parts = n ? n->Components() : QStringList();
    const QString family = parts.value(0).trimmed();
    const QString given = parts.value(1).trimmed();
    return (given + QLatin1Char(' ') + family).trimmed();
}

std::shared_ptr<ClientListing> FromCard(const VCard& card, AddressLabel label)
{
    return Trail("AddressBookClients.FromCard", [&] {
        const QString type = label == AddressLabel::Home ? QStringLiteral("HOME") : QStringLiteral("WORK");
        auto client = std::make_shared<ClientListing>();
        const QString company = CompanyOf(card);
        client->Name(company);
        client->Company = company;
        client->Contact = PersonOf(card);
        if (const VCardProperty* adr = propertyOf(card, QStringLiteral("ADR"), type, false)) {
            const QStringList parts = adr->Components();
            QStringList street = parts.value(2).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")),
                                                      Qt::SkipEmptyParts);
            client->Address1 = street.isEmpty() ? QString() : street.takeFirst().trimmed();
            for (QString& line : street)
                line = line.trimmed();
            client->Address2 = street.join(QStringLiteral(", "));
            client->City = parts.value(3);
            client->State = parts.value(4);
            client->Zip = parts.value(5);
            client->Country = parts.value(6);
        }
        if (const VCardProperty* tel = propertyOf(card, QStringLiteral("TEL"), type, true))
            client->Telephone = tel->Text();
        if (const VCardProperty* email = propertyOf(card, QStringLiteral("EMAIL"), type, true))
            client->Email = email->Text();
        return client;
    });
}

std::vector<std::shared_ptr<ClientListing>> FromCards(const QList<Pick>& picks)
{
    return Trail("AddressBookClients.FromCards", [&] {
        std::vector<std::shared_ptr<ClientListing>> clients;
        QSet<QString> used;
        for (const Pick& pick : picks) {
            if (!pick.card || CompanyOf(*pick.card).isEmpty())
                continue;
            auto client = FromCard(*pick.card, pick.label);
            const QString base = client->Name();
            QString name = base;
            for (int n = 1; used.contains(name.toCaseFolded()); ++n)
                name = base + QLatin1Char('-') + QString::number(n);
            used.insert(name.toCaseFolded());
            client->Name(name);
            clients.push_back(std::move(client));
        }
        return clients;
    });
}

} // namespace AddressBookClients
