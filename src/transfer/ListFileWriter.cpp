/*
 * Turns the stored listings of one list into the tab-separated text of a list file. Items fetches
 * the listings and drops those no file carries; Text then builds one row per listing, choosing the
 * columns by the listing's actual class and by the form. Field order is the contract here, since
 * rows carry no headings and a reader goes by position. The static helpers fix how amounts,
 * fractions and the file's bytes look; nothing here writes to disk.
 */
#include "transfer/ListFileWriter.h"

#include "app/ExcludedCategories.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "data/CategoryListing.h"
#include "data/ClientListing.h"
#include "data/EntryType.h"
#include "data/ListItemInterface.h"
#include "data/ListLine.h"
#include "data/MarkupItem.h"
#include "data/ProjectListing.h"
#include "data/QMDFiles.h"
#include "data/UserListing.h"
#include "transfer/ListFileColumns.h"

#include <QHash>
#include <cmath>

namespace {

// The decimals of a number written with up to six, trailing zeros dropped.
QString trimmedDecimals(double value, int atLeast)
{
    QString text = QString::number(value, 'f', 6);
    // With atLeast 4, 0.125000 stops at 0.1250; with 0, 100.000000 stops at "100." because the
    // point is then last, so zeros before the point survive.
    while (text.endsWith(QLatin1Char('0')) && text.size() - text.indexOf(QLatin1Char('.')) - 1 > atLeast)
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString categoryType(EntryType type)
{
    switch (type) {
    case EntryType::Activity:
        return QStringLiteral("Activity");
    case EntryType::Retainer:
        return QStringLiteral("Retainer");
    // A type without a case of its own goes out as an expense, so the column is never empty.
    default:
        return QStringLiteral("Expense");
    }
}

} // namespace

// Only a reference is kept, so the files object has to outlive the writer.
ListFileWriter::ListFileWriter(QMDFiles& files) : m_files(files) {}

// 0.1 + 0.2 lies within the tolerance of a whole cent and is written 0.30; 0.125 does not and
// becomes 0.1250. Digits past the sixth decimal are lost.
QString ListFileWriter::Amount(double value)
{
    // A whole number of cents is written with its two decimals, rounded by
    // the one rule so binary noise never shows.
    if (std::fabs(Utilities::QMRound(value) - value) < 1e-9)
        return QString::number(Utilities::QMRound(value), 'f', 2);
    // A rate finer than a cent keeps its digits; at least four of them, so
    // the text never looks like a number with a thousands separator.
    return trimmedDecimals(value, 4);
}

QString ListFileWriter::Fraction(double percent)
{
    // 12.5 becomes 0.125 and then .125, 100 becomes 1, and 0 stays 0 because its point is already
    // gone. Six decimals of the fraction keep four of the percentage.
    QString text = trimmedDecimals(percent / 100.0, 0);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

QByteArray ListFileWriter::ListExportBytes(const QString& text)
{
    // The mark lets ListFileLines::EncodingOf settle on UTF-8 from the first three bytes, without
    // decoding the rest as a test.
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

std::vector<std::shared_ptr<ListItemInterface>> ListFileWriter::Items(ListKind kind, Form form, bool withHidden) const
{
    return Trail("ListFileWriter.Items", [&] {
        const bool hidden = form == Form::ListExport || withHidden;
        // When reading the excluded names gives no value, no category is left out by name; the id
        // test below still applies.
        const QStringList excluded = kind == ListKind::Categories
                                         ? ExcludedCategories::Read(true).value_or(QStringList())
                                         : QStringList();
        std::vector<std::shared_ptr<ListItemInterface>> items;
        for (auto& item : m_files.GetAllItemsOfSpecifiedType(kind, hidden)) {
            if (!item || item->Name().isEmpty() || (!hidden && item->GetExluded()))
                continue;
            if (const auto* category = dynamic_cast<const CategoryListing*>(item.get())) {
                // The standard rate and invoice categories are the program's
                // own: no file carries them.
                if (category->GetID() < 1 || excluded.contains(category->Name(), Qt::CaseInsensitive))
                    continue;
            }
            // Text puts the client's name in the first column, which a project without a client id
            // cannot fill.
            if (const auto* project = dynamic_cast<const ProjectListing*>(item.get())) {
                if (project->client < 1)
                    continue;
            }
            items.push_back(std::move(item));
        }
        return items;
    });
}

QString ListFileWriter::Text(ListKind kind, Form form, bool withHidden) const
{
    return Trail("ListFileWriter.Text", [&] {
        const auto items = Items(kind, form, withHidden);
        QHash<int, QString> clientNames;
        if (kind == ListKind::Projects) {
            // Hidden clients are fetched too, whatever the caller asked for, so a visible project
            // of a hidden client still finds its name.
            for (const auto& client : m_files.GetAllItemsOfSpecifiedType(ListKind::Clients, true)) {
                if (client)
                    clientNames.insert(client->GetID(), client->Name());
            }
        }
        const bool obscure = Prefs::BoolPrefs(Prefs::kObscureRates);
        QString text;
        for (const auto& item : items) {
            QStringList fields;
            if (const auto* client = dynamic_cast<const ClientListing*>(item.get())) {
                fields = {client->Name(),   client->Code,    Amount(client->BillRate), client->Contact,
                          client->Company,  client->Address1, client->Address2,       client->City,
                          client->State,    client->Zip,     client->Country,         client->Telephone,
                          client->Email};
                if (form == Form::ListExport)
                    fields << client->ExternalReference << client->iCalCalendar
                           << ListFileColumns::Flag(client->Exclude);
            } else if (const auto* project = dynamic_cast<const ProjectListing*>(item.get())) {
                const QString clientName = clientNames.value(project->client);
                // A client id absent from the map gives an empty name, and the whole row is left
                // out.
                if (clientName.isEmpty())
                    continue;
                // All seven go out even when the preferences use no estimate, custom field or
                // rate, because ProjectFields takes seven columns or more as the full layout.
                fields = {clientName,         project->Name(),       project->JobNum(),
                          Amount(project->Estimate()), project->customData, Amount(project->ProjBillRate),
                          project->PONum};
                if (form == Form::ListExport)
                    fields << project->Description << project->ExternalReference
                           << ListFileColumns::Flag(project->Exclude) << project->Launcher();
            } else if (const auto* category = dynamic_cast<const CategoryListing*>(item.get())) {
                const bool retainer = category->Type == EntryType::Retainer;
                // A retainer counts as having no rate whatever its own NoRate says.
                const bool noRate = category->NoRate || retainer;
                const QString rate = noRate || obscure ? QStringLiteral("--") : Amount(category->Rate);
                if (form == Form::Timekeepers) {
                    // This form knows two types: a retainer goes out as Expense with "--" as its
                    // rate and an empty last field, since NR is kept for categories stored as
                    // expenses.
                    const bool expense = category->Type == EntryType::Expense;
                    fields = {category->Name(), category->ReportAlias, rate,
                              category->Type == EntryType::Activity ? QStringLiteral("Activity")
                                                                               : QStringLiteral("Expense"),
                              expense && category->NoRate ? QStringLiteral("NR") : QString()};
                } else {
                    using C = ListFileColumns;
                    // One value for each Category column, in enum order. NR follows noRate alone,
                    // so a rate withheld by the preference reads "--" without NR. The markup
                    // percent is written as stored, not through Fraction.
                    fields = {category->Name(),
                              category->ReportAlias,
                              rate,
                              categoryType(category->Type),
                              noRate ? QStringLiteral("NR") : QString(),
                              category->ExternalRef,
                              category->LEDESType,
                              category->MarkupName,
                              QString::number(category->MarkupPct),
                              C::Flag(category->Taxable1),
                              C::Flag(category->Taxable2),
                              C::Flag(category->Taxable3),
                              C::Flag(category->RetainerDefault),
                              C::Flag(category->Exclude)};
                }
            } else if (const auto* markup = dynamic_cast<const MarkupItem*>(item.get())) {
                // The fraction whole in both forms: 12.5 % written as .13 would
                // bill 13 %.
                fields = {markup->Name(), Fraction(markup->Percent)};
                if (form == Form::ListExport)
                    fields << ListFileColumns::Flag(markup->Exclude);
            } else if (const auto* user = dynamic_cast<const UserListing*>(item.get())) {
                QString first = user->FirstName;
                QString last = user->LastName;
                // A timekeeper stored with its name alone gives first and last
                // name as the name splits.
                if (first.isEmpty() && last.isEmpty()) {
                    const QString name = user->Name().trimmed();
                    // The first space divides the name: "A B C" gives "A" and "B C", and a single
                    // word becomes the first name with an empty last name. Without the trim a
                    // leading space would leave the first name empty.
                    const qsizetype space = name.indexOf(QLatin1Char(' '));
                    first = space < 0 ? name : name.left(space);
                    last = space < 0 ? QString() : name.mid(space + 1);
                }
                fields = {first, last, user->ExternalReference, user->LEDESRole, user->Name(),
                          ListFileColumns::Flag(user->Exclude)};
            } else {
                continue;
            }
            // A listing skipped above continues before this point and leaves no blank line; a list
            // without rows gives empty text.
            text += ListLine::Join(fields) + QLatin1Char('\n');
        }
        return text;
    });
}
