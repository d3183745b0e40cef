#include "import/LineData.h"

#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "core/UtilitiesNumbers.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"
#include "data/DataEntry.h"
#include "data/OBDataBase.h"
#include "data/QMDFiles.h"
#include "import/ImportDictionaries.h"
#include "import/LineColumnContainer.h"
#include "import/LineHeader.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// The field at the column, or null when the line has no such field.
const QString* field(const QStringList& fields, int column)
{
    return column >= 0 && column < fields.size() ? &fields.at(column) : nullptr;
}

// A money text: digits and the locale's separators only, so never negative.
double money(const QString& text) { return Utilities::LocaleVal(Utilities::ExtractNumberFromCharge(text)); }

// "2011-03-05": the SQL form, whatever the system's date order.
bool sqlDate(const QString& text, QDate& date)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return false;
    const QDate parsed(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!parsed.isValid())
        return false;
    date = parsed;
    return true;
}

bool isDuplicate(OBDataBase* db, const QString& importID)
{
    bool found = false;
    db->ForEachRow(QStringLiteral("SELECT 1 FROM DataEntryTable WHERE de_ImportID = ? LIMIT 1"), {importID},
                   [&](const QueryRow&) {
                       found = true;
                       return false;
                   });
    return found;
}

} // namespace

double LineData::TimeStringToNum(const QString& text, const QString& timeSeparator)
{
    return Trail("LineData.TimeStringToNum", [&] {
        if (text.startsWith(QLatin1Char('*')))
            return Utilities::Val(text.mid(1));
        if (!timeSeparator.isEmpty() && text.contains(timeSeparator)) {
            const QStringList parts = text.split(timeSeparator);
            const double hours = std::trunc(Utilities::Val(parts.at(0)));
            const double minutes = std::trunc(Utilities::Val(parts.value(1)));
            return Utilities::QMRound(hours + minutes / 60);
        }
        return Utilities::LocaleVal(text);
    });
}

LineData LineData::Parse(const QStringList& fields, const LineColumnContainer* map, const LineHeader& header,
                         const ImportDictionaries& lists, OBDataBase* db, const EntryRules& rules)
{
    return Trail("LineData.HandleTabbedLine", [&] {
        LineData result;
        auto fail = [&](LineStatus status) {
            result.LastError = status;
            return std::move(result);
        };
        if (!db)
            return fail(LineStatus::NoDataFile);
        if (!map)
            return fail(LineStatus::NoColumns);
        const QString* importID = field(fields, map->IDCol);
        // An empty import id would match every entry typed in by hand.
        if (!importID || importID->isEmpty())
            return fail(LineStatus::NoColumns);
        if (rules.skipDuplicates && isDuplicate(db, *importID))
            return fail(LineStatus::Duplicate);

        const QString* dateText = field(fields, map->dateCol);
        if (!dateText)
            return fail(LineStatus::MissingData);
        QDate date;
        if (!sqlDate(*dateText, date) && !Utilities::validDate(*dateText, date, 0))
            return fail(LineStatus::BadDate);

        QString userName = header.UserName;
        if (userName.isEmpty() && map->timekeeperCol > 0) {
            if (const QString* name = field(fields, map->timekeeperCol))
                userName = *name;
        }
        const int timekeeper = lists.Timekeeper(userName);
        if (timekeeper <= 0)
            return fail(LineStatus::MissingEmployee);
        const int client = lists.Client(header.ClientName);
        if (client == 0)
            return fail(LineStatus::MissingData);
        const int project = lists.Project(header.ClientName, header.Project);
        if (project == 0)
            return fail(LineStatus::MissingData);

        std::shared_ptr<CategoryListing> category;
        const QString* categoryName = field(fields, map->catCol);
        const std::shared_ptr<CategoryListing> standard = rules.hourlyBilling ? DBOps::StandardRateCategory() : nullptr;
        if (categoryName) {
            category = lists.Category(*categoryName);
            if (!category && standard
                && categoryName->compare(rules.standardRateName, Qt::CaseInsensitive) == 0)
                category = standard;
            if (!category)
                return fail(LineStatus::MissingData);
        } else {
            // No category column: the standard hourly rate while it is in use,
            // else no rate at all.
            category = standard;
            result.WithoutCategory = true;
        }

        auto entry = std::make_unique<DataEntry>(db, true);
        entry->DateSecs = static_cast<double>(Utilities::DateInteger(date)) * 86400.0;
        entry->Timekeeper = timekeeper;
        entry->Client = client;
        entry->JobID = project;
        if (category)
            entry->SetCategory(category, false);

        if (const QString* hours = field(fields, map->hourCol))
            entry->Hours(TimeStringToNum(*hours, rules.timeSeparator));
        if (const QString* note = field(fields, map->noteCol))
            entry->Note = *note;
        if (category && category->NoRate) {
            if (const QString* net = field(fields, map->netCol))
                entry->NetCharges(money(*net));
        }
        if (const QString* markup = field(fields, map->MarkupCol)) {
            const double percent = money(*markup);
            if (percent != 0)
                entry->Markup(percent);
        }
        if (const QString* tax = field(fields, map->taxCol); tax && Utilities::Val(*tax) > 0)
            entry->HasT1(true);
        if (const QString* tax = field(fields, map->Tax2Col); tax && Utilities::Val(*tax) > 0)
            entry->HasT2(true);
        if (const QString* tax = field(fields, map->Tax3Col); tax && Utilities::Val(*tax) > 0)
            entry->HasT3(true);
        if (const QString* writeoff = field(fields, map->WriteoffCol))
            entry->WriteoffAmount = money(*writeoff);
        if (const QString* atr = field(fields, map->ATRCol))
            entry->ChargeToRetainer = Utilities::NumToBool(static_cast<qint64>(std::trunc(Utilities::Val(*atr))));
        // Without a "Type" column the entry keeps its category's type.
        if (const QString* type = field(fields, map->TypeCol))
            entry->type(static_cast<int>(std::trunc(Utilities::Val(*type))));

        // The stored rate follows the rule the charges were computed by.
        double rate = category ? category->Rate : 0;
        if (category && standard && category->GetID() == CategoryListing::kStandardRateID) {
            if (QMDFiles* files = QMDFiles::Instance())
                (void)files->GetStandardBillRate(project, rate);
        }
        entry->Rate(rate);

        entry->ExtraData = header.FileSource + QLatin1Char('\t');
        entry->ImportID = *importID;
        result.LineEntry = std::move(entry);
        return result;
    });
}
