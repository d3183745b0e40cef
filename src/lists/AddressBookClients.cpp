#include "lists/AddressBookClients.h"

#include "core/Trail.h"
#include "data/ClientListing.h"
#include "platform/AddressBook.h"
#include "platform/VCard.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

// The types a property is labelled with: its TYPE parameters, and the
// label line (X-ABLABEL) of its group, "_$!<Home>!$_" read as "HOME".
QStringList typesOf(const VCard& card, const VCardProperty& property)
{
    QStringList types;
    for (const auto& [name, value] : property.params) {
        if (name != QStringLiteral("TYPE"))
            continue;
        for (const QString& t : value.split(QLatin1Char(',')))
            types << t.trimmed().toUpper();
    }
    if (!property.group.isEmpty()) {
        for (QString label : card.GroupLabels(property.group)) {
            label = label.trimmed();
            if (label.startsWith(QStringLiteral("_$!<")) && label.endsWith(QStringLiteral(">!$_")))
                label = label.mid(4, label.size() - 8);
            types << label.toUpper();
        }
    }
    return types;
}

// The first property of the name labelled with the type; else the first
// labelled "OTHER"; else the first without any label. An entry under any
// other label (a mobile, a fax, the other of Work and Home) is never taken.
const VCardProperty* propertyOf(const VCard& card, const QString& name, const QString& type)
{
    const VCardProperty* other = nullptr;
    const VCardProperty* plain = nullptr;
    for (const VCardProperty& property : card.Properties()) {
        if (property.name != name)
            continue;
        const QStringList types = typesOf(card, property);
        if (types.contains(type))
            return &property;
        if (!other && types.contains(QStringLiteral("OTHER")))
            other = &property;
        // Labels that say only what the entry is, not whose it is.
        QStringList kinds = types;
        kinds.removeAll(QStringLiteral("INTERNET"));
        kinds.removeAll(QStringLiteral("PREF"));
        kinds.removeAll(QStringLiteral("VOICE"));
        if (!plain && kinds.isEmpty())
            plain = &property;
    }
    return other ? other : plain;
}

} // namespace

namespace AddressBookClients {

QString LeftOutText(const QStringList& files)
{
    if (files.isEmpty())
        return {};
    // A line of its own under the list: the first few files by name.
    constexpr qsizetype kNamed = 3;
    QStringList quoted;
    for (qsizetype i = 0; i < std::min(files.size(), kNamed); ++i)
        quoted << QLatin1Char('"') + files.at(i) + QLatin1Char('"');
    QString text = QStringLiteral("Left out, larger than %1 MB: %2")
                       .arg(AddressBook::kMaxCardBytes / (1024 * 1024))
                       .arg(quoted.join(QStringLiteral(", ")));
    if (files.size() > kNamed)
        text += QStringLiteral(" and %1 more").arg(files.size() - kNamed);
    return text + QLatin1Char('.');
}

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

bool Matches(const VCard& card, const QString& companyText, const QString& first, const QString& last,
             const QString& company)
{
    const VCardProperty* n = card.Property(QStringLiteral("N"));
    const QStringList parts = n ? n->Components() : QStringList();
    return parts.value(1).contains(first.trimmed(), Qt::CaseInsensitive) &&
           parts.value(0).contains(last.trimmed(), Qt::CaseInsensitive) &&
           companyText.contains(company.trimmed(), Qt::CaseInsensitive);
}

QString DetailsOf(const ClientListing& client)
{
    QStringList lines{client.Contact};
    for (const QString& text : {client.Company, client.Address1, client.Address2}) {
        if (!text.isEmpty())
            lines << text;
    }
    QStringList place;
    for (const QString& text : {client.City, client.State, client.Zip, client.Country}) {
        if (!text.isEmpty())
            place << text;
    }
    if (!place.isEmpty())
        lines << place.join(QStringLiteral("  "));
    if (!client.Email.isEmpty())
        lines << client.Email;
    return lines.join(QLatin1Char('\n'));
}

std::shared_ptr<ClientListing> FromCard(const VCard& card, AddressLabel label, const std::optional<QString>& given)
{
    return Trail("AddressBookClients.FromCard", [&] {
        const QString type = label == AddressLabel::Home ? QStringLiteral("HOME") : QStringLiteral("WORK");
        auto client = std::make_shared<ClientListing>();
        const QString company = given ? given->trimmed() : CompanyOf(card);
        client->Name(company);
        client->Company = company;
        client->Contact = PersonOf(card);
        if (const VCardProperty* adr = propertyOf(card, QStringLiteral("ADR"), type)) {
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
        if (const VCardProperty* tel = propertyOf(card, QStringLiteral("TEL"), type))
            client->Telephone = tel->Text();
        if (const VCardProperty* email = propertyOf(card, QStringLiteral("EMAIL"), type))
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
            if (!pick.card || (pick.company ? pick.company->trimmed() : CompanyOf(*pick.card)).isEmpty())
                continue;
            auto client = FromCard(*pick.card, pick.label, pick.company);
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

void NamesToAdd::Add(QList<int> people)
{
    std::sort(people.begin(), people.end());
    m_people << people;
}

bool NamesToAdd::Remove(int entry)
{
    if (entry < 0 || entry >= m_people.size())
        return false;
    m_people.removeAt(entry);
    return true;
}

QList<Pick> NamesToAdd::Picks(const std::function<Pick(int person)>& pickOf) const
{
    QList<Pick> picks;
    for (const int person : m_people)
        picks << pickOf(person);
    return picks;
}

int MissingCompanies(const QList<Pick>& picks)
{
    return static_cast<int>(std::count_if(picks.begin(), picks.end(), [](const Pick& pick) {
        return !pick.card || (pick.company ? pick.company->trimmed() : CompanyOf(*pick.card)).isEmpty();
    }));
}

} // namespace AddressBookClients
