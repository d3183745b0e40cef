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
#include "import/PlainNumber.h"

#include <QLocale>
#include <QDate>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// The largest amount or number of hours a line may carry: far above any
// real entry, and small enough that its cents stay exact and every sum and
// conversion to whole cents downstream stays within range.
constexpr double kLargestValue = 1e12;

constexpr qint64 kIntMin = std::numeric_limits<int>::min();
constexpr qint64 kIntMax = std::numeric_limits<int>::max();

// The field at the column, or none when the line has no such field.
std::optional<QString> field(const QList<QStringView>& fields, int column)
{
    if (column < 0 || column >= fields.size())
        return std::nullopt;
    return fields.at(column).toString();
}

// The value of the digits from..to (exclusive); -1 when one is no digit.
int digits(QStringView text, qsizetype from, qsizetype to)
{
    int value = 0;
    for (qsizetype i = from; i < to; ++i) {
        if (!Utilities::IsAsciiDigit(text.at(i)))
            return -1;
        value = value * 10 + (text.at(i).unicode() - '0');
    }
    return to > from ? value : -1;
}

// A money text: digits and the locale's separators only, so never negative;
// nothing when the amount is too large for any entry.
std::optional<double> money(const QString& text)
{
    // The program's own exports write their amounts in the plain form.
    if (const std::optional<double> plain = PlainNumber::Read(text)) {
        if (std::fabs(*plain) > kLargestValue)
            return std::nullopt;
        return std::fabs(*plain);
    }
    return Utilities::BoundedLocaleVal(Utilities::ExtractNumberFromCharge(text), kLargestValue);
}

// The whole-number part of a number field as an int; nothing when it does
// not fit.
std::optional<int> wholeInt(const QString& text)
{
    if (const std::optional<qint64> value = Utilities::WholeVal(text, kIntMin, kIntMax))
        return static_cast<int>(*value);
    return std::nullopt;
}

bool isDuplicate(OBDataBase* db, const QString& importID)
{
    // A failed test lets the entry through: the import id is not unique in
    // the file, so nothing is lost, and the save that follows meets the
    // same failure and is told.
    return db->HasRow(QStringLiteral("SELECT 1 FROM DataEntryTable WHERE de_ImportID = ? LIMIT 1"),
                      [&](BoundValues& values) { values.Text(importID); })
        .value_or(false);
}

} // namespace

bool LineData::SqlDate(QStringView text, QDate& date)
{
    const qsizetype first = text.indexOf(QLatin1Char('-'));
    const qsizetype second = first < 0 ? -1 : text.indexOf(QLatin1Char('-'), first + 1);
    if (first != 4 || second < 0 || second - first > 3 || text.size() - second > 3)
        return false;
    const int year = digits(text, 0, first);
    const int month = digits(text, first + 1, second);
    const int day = digits(text, second + 1, text.size());
    if (year < 0 || month < 0 || day < 0)
        return false;
    const QDate parsed(year, month, day);
    if (!parsed.isValid())
        return false;
    date = parsed;
    return true;
}

bool LineData::IsExpenseLine(const QList<QStringView>& fields, const LineColumnContainer& map)
{
    if (const std::optional<QString> type = field(fields, map.TypeCol))
        return wholeInt(*type) == CategoryListing::kTypeExpense;
    const std::optional<QString> net = field(fields, map.netCol);
    const std::optional<QString> hours = field(fields, map.hourCol);
    // An amount too large to read is no amount the line could keep.
    return net && money(*net).value_or(1) != 0 && (!hours || hours->trimmed().isEmpty());
}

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
        if (const std::optional<double> plain = PlainNumber::Read(text))
            return *plain;
        return Utilities::LocaleVal(text);
    });
}

LineData LineData::Parse(const QList<QStringView>& fields, const LineColumnContainer* map, const LineHeader& header,
                         const ImportDictionaries& lists, OBDataBase* db, const EntryRules& rules,
                         LineLookups& lookups)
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
        const std::optional<QString> importID = field(fields, map->IDCol);
        // An empty import id would match every entry typed in by hand.
        if (!importID || importID->isEmpty())
            return fail(LineStatus::NoColumns);
        if (rules.skipDuplicates && isDuplicate(db, *importID))
            return fail(LineStatus::Duplicate);

        if (map->dateCol < 0 || map->dateCol >= fields.size())
            return fail(LineStatus::MissingData);
        const QStringView dateText = fields.at(map->dateCol);
        QDate date;
        if (!SqlDate(dateText, date) && !Utilities::validDate(dateText.toString(), date, 0))
            return fail(LineStatus::BadDate);

        QString userName = header.UserName;
        if (userName.isEmpty() && map->timekeeperCol > 0) {
            if (std::optional<QString> name = field(fields, map->timekeeperCol))
                userName = std::move(*name);
        }
        if (!lookups.userKnown || lookups.user != userName) {
            lookups.user = userName;
            lookups.userID = lists.Timekeeper(userName);
            lookups.userKnown = true;
        }
        const int timekeeper = lookups.userID;
        if (timekeeper <= 0)
            return fail(LineStatus::MissingEmployee);
        if (!lookups.clientKnown || lookups.client != header.ClientName) {
            lookups.client = header.ClientName;
            lookups.clientID = lists.Client(header.ClientName);
            lookups.clientKnown = true;
            lookups.projectKnown = false;
        }
        const int client = lookups.clientID;
        if (client == 0)
            return fail(LineStatus::MissingData);
        if (!lookups.projectKnown || lookups.project != header.Project) {
            lookups.project = header.Project;
            lookups.projectID = lists.Project(header.ClientName, header.Project);
            lookups.projectKnown = true;
        }
        const int project = lookups.projectID;
        if (project == 0)
            return fail(LineStatus::MissingData);

        std::shared_ptr<CategoryListing> category;
        const std::optional<QString> categoryName = field(fields, map->catCol);
        const std::shared_ptr<CategoryListing> standard = rules.hourlyBilling ? DBOps::StandardRateCategory() : nullptr;
        if (categoryName) {
            if (!lookups.categoryKnown || lookups.category != *categoryName) {
                lookups.category = *categoryName;
                lookups.categoryFound = lists.Category(*categoryName);
                lookups.categoryKnown = true;
            }
            category = lookups.categoryFound;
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

        // A number beyond its field's range makes the line unreadable; it is
        // never wrapped round into some other value.
        if (const std::optional<QString> hours = field(fields, map->hourCol)) {
            const double value = TimeStringToNum(*hours, rules.timeSeparator);
            if (!std::isfinite(value) || std::fabs(value) > kLargestValue)
                return fail(LineStatus::NumberOutOfRange);
            entry->Hours(value);
        }
        if (const std::optional<QString> note = field(fields, map->noteCol))
            entry->Note = *note;
        const std::optional<QString> netText = field(fields, map->netCol);
        const std::optional<double> netValue = netText ? money(*netText) : std::optional<double>(0.0);
        if (!netValue)
            return fail(LineStatus::NumberOutOfRange);
        const double net = *netValue;
        if (category && category->NoRate && netText)
            entry->NetCharges(net);
        // An expense's amount is never stored as something else: it stands
        // under a category of amounts; under an expense category with a rate
        // per unit its units must give an amount; under an activity, or
        // without a category, it would be lost.
        if (net != 0 && !(category && category->NoRate) && IsExpenseLine(fields, *map)
            && (!category || category->Type != CategoryListing::kTypeExpense || entry->NetCharges() == 0))
            return fail(LineStatus::AmountNotKept);
        if (const std::optional<QString> markup = field(fields, map->MarkupCol)) {
            const std::optional<double> percent = money(*markup);
            if (!percent)
                return fail(LineStatus::NumberOutOfRange);
            if (*percent != 0)
                entry->Markup(*percent);
        }
        if (const std::optional<QString> tax = field(fields, map->taxCol); tax && Utilities::Val(*tax) > 0)
            entry->HasT1(true);
        if (const std::optional<QString> tax = field(fields, map->Tax2Col); tax && Utilities::Val(*tax) > 0)
            entry->HasT2(true);
        if (const std::optional<QString> tax = field(fields, map->Tax3Col); tax && Utilities::Val(*tax) > 0)
            entry->HasT3(true);
        if (const std::optional<QString> writeoff = field(fields, map->WriteoffCol)) {
            const std::optional<double> amount = money(*writeoff);
            if (!amount)
                return fail(LineStatus::NumberOutOfRange);
            entry->WriteoffAmount = *amount;
        }
        if (const std::optional<QString> atr = field(fields, map->ATRCol)) {
            const std::optional<int> applied = wholeInt(*atr);
            if (!applied)
                return fail(LineStatus::NumberOutOfRange);
            entry->ChargeToRetainer = Utilities::NumToBool(*applied);
        }
        // Without a "Type" column the entry keeps its category's type.
        if (const std::optional<QString> typeText = field(fields, map->TypeCol)) {
            const std::optional<int> type = wholeInt(*typeText);
            if (!type)
                return fail(LineStatus::NumberOutOfRange);
            entry->type(*type);
        }

        // The stored rate follows the rule the charges were computed by.
        double rate = category ? category->Rate : 0;
        if (category && standard && category->GetID() == CategoryListing::kStandardRateID) {
            if (QMDFiles* files = QMDFiles::Instance())
                (void)files->GetStandardBillRate(project, rate);
        }
        entry->Rate(rate);

        entry->ExtraData = header.SourceField;
        entry->ImportID = *importID;
        result.LineEntry = std::move(entry);
        return result;
    });
}
