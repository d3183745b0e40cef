/*
 * Turns a client or markup record into field texts and the edited texts back into a new record.
 * Each constructor fills either m_client or m_markup with a private copy, and IsMarkup() picks the
 * branch from that. Opening() supplies the first texts, CanPressOK() looks only for empty fields,
 * and RateProblem() and PercentProblem() refuse numbers that cannot be read. They belong before
 * BuildClient() and BuildMarkup(), which turn such a text into 0. CloseProblem() then examines the
 * built record for missing or duplicate names and codes.
 */
#include "lists/ClientEditForm.h"

#include "app/DuplicateChecks.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/TypedNumber.h"
#include "data/ClientListing.h"
#include "data/CurrencyFormat.h"
#include "data/DBOps.h"
#include "data/MarkupItem.h"

#include <QLocale>

namespace {

// kStandardRateMode: the standard hourly rate is the client's.
constexpr int kRateFromClient = 1;

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

} // namespace

// Takes the preferences once. The form keeps the result in m_rows, so its optional rows stay the
// same for its lifetime even when a preference changes.
ClientEditForm::Rows ClientEditForm::Rows::FromPrefs()
{
    Rows rows;
    rows.code = Prefs::BoolPrefs(Prefs::kRequireClientCodes);
    rows.rate = Prefs::BytePrefs(Prefs::kStandardRateMode) == kRateFromClient;
    rows.calendar = Prefs::BoolPrefs(Prefs::kShowClientCalendar);
    return rows;
}

// Works on a clone, so the caller's listing is neither changed nor needed after construction.
// m_stored remembers whether there was one, since m_client is filled in both cases.
ClientEditForm::ClientEditForm(const ClientListing* listing, const QString& name, Rows rows)
    : m_rows(rows)
    , m_name(name)
    , m_client(listing ? listing->Clone() : std::make_unique<ClientListing>(DBOps::DataDB(), name, QString()))
    , m_stored(listing != nullptr)
{
}

// m_rows keeps its defaults, so no optional client row counts as shown in markup mode.
ClientEditForm::ClientEditForm(const MarkupItem* item, const QString& name)
    : m_name(name)
    , m_markup(item ? std::make_unique<MarkupItem>(*item) : std::make_unique<MarkupItem>(name, 0))
    , m_stored(item != nullptr)
{
}

// Defined here because the header only declares ClientListing and MarkupItem, and unique_ptr needs
// their full types to delete them.
ClientEditForm::~ClientEditForm() = default;

QString ClientEditForm::Title() const
{
    if (!IsMarkup())
        return QStringLiteral("Client Info");
    return m_stored ? QStringLiteral("Edit Markup Entry") : QStringLiteral("New Markup Item");
}

QString ClientEditForm::NameLabel() const
{
    return IsMarkup() ? QStringLiteral("Markup name") : QStringLiteral("Client name:");
}

QString ClientEditForm::CodeLabel() const
{
    return IsMarkup() ? QStringLiteral("Percentage") : QStringLiteral("Client code:");
}

// The contact, company (the client's name when it has none), address,
// telephone and e-mail fields from the listing.
void ClientEditForm::putAddress(Texts& t, const ClientListing& c)
{
    t[Contact] = c.Contact;
    t[Company] = c.Company.isEmpty() ? c.Name() : c.Company;
    t[Address1] = c.Address1;
    t[Address2] = c.Address2;
    t[City] = c.City;
    t[State] = c.State;
    t[Zip] = c.Zip;
    t[Country] = c.Country;
    t[Telephone] = c.Telephone;
    t[Email] = c.Email;
}

ClientEditForm::Texts ClientEditForm::Opening() const
{
    return Trail("ClientEditForm.Opening", [&] {
        Texts t;
        if (IsMarkup()) {
            t[Name] = m_markup->Name();
            // A new markup opens with an empty percentage instead of its initial 0, so OK stays
            // off until one is typed.
            if (m_stored)
                t[Code] = PercentText(m_markup->Percent);
            return t;
        }
        const ClientListing& c = *m_client;
        t[Name] = c.Name();
        t[Code] = c.Code;
        putAddress(t, c);
        // Without the rate row the text stays empty, and BuildClient() then leaves the stored rate
        // alone.
        if (m_rows.rate)
            t.rate = RateText(c.BillRate);
        return t;
    });
}

// Tests for emptiness, not for sense: a name of blanks or a rate "abc" passes here and is caught
// by CloseProblem() or RateProblem().
bool ClientEditForm::CanPressOK(const Texts& texts) const
{
    if (texts[Name].isEmpty())
        return false;
    if (IsMarkup())
        return !texts[Code].isEmpty();
    if (m_rows.code && texts[Code].isEmpty())
        return false;
    return !m_rows.rate || !texts.rate.isEmpty();
}

std::shared_ptr<ClientListing> ClientEditForm::BuildClient(const Texts& texts) const
{
    return Trail("ClientInfo.SaveClient", [&]() -> std::shared_ptr<ClientListing> {
        if (IsMarkup())
            return nullptr;
        // Copies the copy, so m_client keeps the opened values and each call starts from them
        // again.
        std::shared_ptr<ClientListing> c = m_client->Clone();
        c->Name(texts[Name].trimmed());
        // The code field is filled in every case, so it is read in every
        // case too, shown or not.
        c->Code = texts[Code].trimmed();
        // The 0.0 stands in for a text that ReadRate() cannot read. RateProblem() must have been
        // asked before, or a mistyped rate ends up as a rate of zero.
        if (m_rows.rate)
            c->BillRate = ReadRate(texts.rate).value_or(0.0);
        c->Contact = texts[Contact].trimmed();
        c->Company = texts[Company].trimmed();
        c->Address1 = texts[Address1].trimmed();
        c->Address2 = texts[Address2].trimmed();
        c->City = texts[City].trimmed();
        c->State = texts[State].trimmed();
        c->Zip = texts[Zip].trimmed();
        c->Country = texts[Country].trimmed();
        c->Telephone = texts[Telephone].trimmed();
        c->Email = texts[Email].trimmed();
        // Follows the trimming of both fields, so a company of blanks also becomes the name, and
        // it becomes the trimmed name.
        if (c->Company.isEmpty())
            c->Company = c->Name();
        // A calendar row that offers nothing to choose keeps the stored one.
        if (m_rows.calendar && !texts.calendar.isEmpty())
            c->iCalCalendar = texts.calendar;
        return c;
    });
}

std::shared_ptr<MarkupItem> ClientEditForm::BuildMarkup(const Texts& texts) const
{
    return Trail("ClientInfo.btns.HandleOKPress", [&]() -> std::shared_ptr<MarkupItem> {
        if (!IsMarkup())
            return nullptr;
        auto m = std::make_shared<MarkupItem>(*m_markup);
        m->Name(texts[Name].trimmed());
        // As with the rate, an unreadable percentage would become 0 here; PercentProblem() is the
        // test to make first.
        m->Percent = ReadPercent(texts[Code]).value_or(0.0);
        return m;
    });
}

// Gives the first problem found, so the order of the tests decides the message: an empty name is
// reported before any duplicate is looked for.
QString ClientEditForm::CloseProblem(const ClientListing& client)
{
    return Trail("ClientInfo.DupCheck", [&] {
        if (client.Name().trimmed().isEmpty())
            return QStringLiteral("You must enter a client name.");
        // False from the check means that another listing has the name. Passing the client's own
        // id keeps a stored client from clashing with itself.
        if (!DuplicateChecks::DupeItemCheck(ListKind::Clients, QStringLiteral("Name"), &client, client.GetID()))
            return QStringLiteral("You already have a client listing for ") + quoted(client.Name());
        // Asks the preference directly, as a static method has no m_rows. While codes are not
        // required, neither a missing nor a duplicate code is reported.
        if (Prefs::BoolPrefs(Prefs::kRequireClientCodes)) {
            if (client.Code.trimmed().isEmpty())
                return QStringLiteral("You must enter a client code.");
            if (!DuplicateChecks::DupeItemCheck(ListKind::Clients, QStringLiteral("Code"), &client, client.GetID()))
                return QStringLiteral("You already have a client listing using ") + quoted(client.Code) +
                       QStringLiteral(" for its client code.");
        }
        return QString();
    });
}

// Follows the client version, but has no code to examine; the percentage is left to
// PercentProblem().
QString ClientEditForm::CloseProblem(const MarkupItem& markup)
{
    return Trail("ClientInfo.DupCheck", [&] {
        if (markup.Name().trimmed().isEmpty())
            return QStringLiteral("You must enter a name.");
        if (!DuplicateChecks::DupeItemCheck(ListKind::Markups, QStringLiteral("Name"), &markup,
                                            markup.GetID()))
            return QStringLiteral("You already have a markup listing for ") + quoted(markup.Name());
        return QString();
    });
}

void ClientEditForm::TakeAddress(Texts& texts, const ClientListing& picked) const
{
    Trail("ClientInfo.AddrBookBB.Action", [&] {
        // The picked person describes how to reach the client; it never
        // renames, recodes or re-rates a client that has those already.
        putAddress(texts, picked);
        if (texts[Name].trimmed().isEmpty())
            texts[Name] = picked.Name();
        if (texts[Code].trimmed().isEmpty())
            texts[Code] = picked.Code;
        // A rate of blanks counts as empty. Without the rate row nothing is filled in, since
        // BuildClient() would not read it.
        if (m_rows.rate && texts.rate.trimmed().isEmpty())
            texts.rate = RateText(picked.BillRate);
    });
}

// Builds a fresh listing instead of cloning the opened one, so stored values that have no text
// field do not get into it. The rate and calendar texts are left out.
std::unique_ptr<ClientListing> ClientEditForm::AddressBookClient(const Texts& texts)
{
    auto c = std::make_unique<ClientListing>(DBOps::DataDB(), texts[Name], texts[Code]);
    c->Contact = texts[Contact];
    c->Company = texts[Company];
    c->Address1 = texts[Address1];
    c->Address2 = texts[Address2];
    c->City = texts[City];
    c->State = texts[State];
    c->Zip = texts[Zip];
    c->Country = texts[Country];
    c->Telephone = texts[Telephone];
    c->Email = texts[Email];
    return c;
}

QString ClientEditForm::RateText(double amount)
{
    return CurrencyFormat::FormatWithPattern(amount, QStringLiteral("-#.00"));
}

std::optional<double> ClientEditForm::ReadRate(const QString& text) { return Globals::ReadTypedAmount(text); }

QString ClientEditForm::RateProblem(const Texts& texts) const
{
    // The test is whether an amount could be read, not its value, so a typed 0 is accepted.
    if (IsMarkup() || !m_rows.rate || ReadRate(texts.rate))
        return QString();
    return Globals::TypedAmountRefusal(texts.rate, QStringLiteral("billing rate"));
}

// Formats with two decimals, then shortens: 10 goes from "10.00" to "10.0", while 12.25 has no
// closing zero to lose. 0.5 goes from "0.50" to "0.5" and then to ".5".
QString ClientEditForm::PercentText(double percent)
{
    QLocale locale;
    // Keeps 1250 as "1250.0", without a thousands separator.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(percent, 'f', 2);
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    // Includes the decimal symbol, so only a lone zero before it matches: "0.5" does, "10.0" does
    // not. With a minus sign the zero behind the sign goes, and "-0.5" becomes "-.5".
    const QString zero = locale.zeroDigit() + locale.decimalPoint();
    if (text.startsWith(zero))
        text.remove(0, 1);
    else if (text.startsWith(locale.negativeSign() + zero))
        text.remove(locale.negativeSign().size(), 1);
    return text;
}

std::optional<double> ClientEditForm::ReadPercent(const QString& text) { return TypedNumber::Number(text); }

QString ClientEditForm::PercentProblem(const Texts& texts) const
{
    // In markup mode the Code field holds the percentage. As with the rate, 0 is a valid value.
    if (!IsMarkup() || ReadPercent(texts[Code]))
        return QString();
    // Both values go in through one arg() call, so a "%2" typed by the user is not taken for the
    // second placeholder. The example number is formatted by the locale and so shows the decimal
    // symbol to type.
    return QStringLiteral("\u201C%1\u201D is not a percentage. Please type the percentage as a number, such as %2.")
        .arg(texts[Code].trimmed(), QLocale().toString(7.5, 'f', 1));
}
