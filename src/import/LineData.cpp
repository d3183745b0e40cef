#include "import/LineData.h"

#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesNumbers.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"
#include "data/DataEntry.h"
#include "data/EntryType.h"
#include "data/ListLine.h"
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
std::optional<QStringView> field(const QList<QStringView>& fields, int column)
{
    if (column < 0 || column >= fields.size())
        return std::nullopt;
    return fields.at(column);
}

// The same as a text of its own.
std::optional<QString> fieldText(const QList<QStringView>& fields, int column)
{
    if (const std::optional<QStringView> view = field(fields, column))
        return view->toString();
    return std::nullopt;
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

// A value a field of an entry can hold: finite and within kLargestValue.
bool inRange(double value) { return std::isfinite(value) && std::fabs(value) <= kLargestValue; }

// The text less one of the symbols at its start (atStart) or its end, and
// the blanks next to it.
QStringView withoutSymbol(QStringView text, const QStringList& symbols, bool atStart)
{
    for (const QString& symbol : symbols) {
        if (!symbol.isEmpty() && (atStart ? text.startsWith(symbol) : text.endsWith(symbol)))
            return (atStart ? text.sliced(symbol.size()) : text.chopped(symbol.size())).trimmed();
    }
    if (!text.isEmpty()) {
        const QChar c = atStart ? text.front() : text.back();
        if (c.category() == QChar::Symbol_Currency)
            return (atStart ? text.sliced(1) : text.chopped(1)).trimmed();
    }
    return text;
}

// The text without a sign in front; a minus taken off is noted.
QStringView withoutSign(QStringView text, bool* minus = nullptr)
{
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        if (minus && text.startsWith(QLatin1Char('-')))
            *minus = true;
        return text.sliced(1).trimmed();
    }
    return text;
}

// The whole-number part of a number field as an int: nothing when the
// field is in no plain form, none either (outOfRange set) when it does not fit.
std::optional<int> wholeInt(QStringView text, bool& outOfRange)
{
    outOfRange = false;
    const std::optional<double> value = LineData::NumberValue(text);
    if (!value)
        return std::nullopt;
    if (const std::optional<qint64> whole = Utilities::WholeNumber(*value, kIntMin, kIntMax))
        return static_cast<int>(*whole);
    outOfRange = true;
    return std::nullopt;
}

// Whether the text begins with a number: a sign, then a digit or a
// decimal point and a digit.
bool beginsWithNumber(QStringView text)
{
    text = text.trimmed();
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+')))
        text = text.sliced(1);
    if (text.startsWith(QLatin1Char('.')))
        text = text.sliced(1);
    return !text.isEmpty() && Utilities::IsAsciiDigit(text.front());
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

SourceNumberForm SourceNumberForm::Current()
{
    const QLocale locale;
    SourceNumberForm form;
    form.decimal = locale.decimalPoint();
    form.group = locale.groupSeparator();
    // The firm's own symbol first: it may hold the locale's ("US$", "$").
    for (const QString& symbol : {Prefs::StringPrefs(Prefs::kCurrencySymbol).trimmed(), locale.currencySymbol(),
                                  locale.currencySymbol(QLocale::CurrencyIsoCode)}) {
        if (!symbol.isEmpty() && !form.currencies.contains(symbol))
            form.currencies << symbol;
    }
    return form;
}

std::optional<double> LineData::NumberValue(QStringView text)
{
    const QStringView value = text.trimmed();
    if (value.isEmpty())
        return 0.0;
    return ListLine::PlainNumber(value);
}

std::optional<bool> LineData::TaxFlag(QStringView text)
{
    if (const std::optional<double> value = NumberValue(text))
        return *value > 0;
    // A word is no number: the entry is not taxable. A number with more
    // after it says nothing sure, and is refused.
    if (!beginsWithNumber(text))
        return false;
    return std::nullopt;
}

std::optional<double> LineData::MarkupValue(QStringView text, const SourceNumberForm& form)
{
    QStringView value = text.trimmed();
    if (value.endsWith(QLatin1Char('%')))
        value = value.chopped(1);
    return MoneyValue(value, form);
}

std::optional<double> LineData::MoneyValue(QStringView text, const SourceNumberForm& form, bool keepSign)
{
    QStringView value = text.trimmed();
    if (value.isEmpty())
        return 0.0;
    bool minus = false;
    if (value.size() >= 2 && value.startsWith(QLatin1Char('(')) && value.endsWith(QLatin1Char(')'))) {
        value = value.sliced(1, value.size() - 2).trimmed();
        minus = true;
    }
    // "-$25.50", "$-25.50", "25,50 €" and "€ -25,50" alike.
    value = withoutSign(value, &minus);
    value = withoutSymbol(value, form.currencies, true);
    value = withoutSign(value, &minus);
    value = withoutSymbol(value, form.currencies, false);
    value = withoutSign(value, &minus);
    // The program's own exports write their amounts in the plain form.
    const std::optional<double> plain = PlainNumber::Read(value);
    const std::optional<double> amount = plain ? plain : ListLine::PlainNumber(value, form.decimal, form.group);
    if (!amount)
        return std::nullopt;
    const double size = std::fabs(*amount);
    return keepSign && minus && size != 0 ? -size : size;
}

bool LineData::IsExpenseLine(const QList<QStringView>& fields, const LineColumnContainer& map,
                             const SourceNumberForm& form)
{
    if (const std::optional<QStringView> type = field(fields, map.TypeCol)) {
        bool outOfRange = false;
        return wholeInt(*type, outOfRange) == StoredNumber(EntryType::Expense);
    }
    const std::optional<QStringView> net = field(fields, map.netCol);
    const std::optional<QStringView> hours = field(fields, map.hourCol);
    // An amount that cannot be read is no amount the line could keep.
    return net && MoneyValue(*net, form).value_or(1) != 0 && (!hours || hours->trimmed().isEmpty());
}

std::optional<double> LineData::TimeStringToNum(QStringView text, const QString& timeSeparator,
                                                const SourceNumberForm& form)
{
    return Trail("LineData.TimeStringToNum", [&]() -> std::optional<double> {
        const QStringView value = text.trimmed();
        if (value.isEmpty())
            return 0.0;
        if (value.startsWith(QLatin1Char('*')))
            return ListLine::PlainNumber(value.sliced(1).trimmed());
        if (!timeSeparator.isEmpty() && value.contains(timeSeparator)) {
            const QList<QStringView> parts = value.split(timeSeparator);
            if (parts.size() > 3)
                return std::nullopt;
            double whole[3] = {0, 0, 0};
            for (qsizetype i = 0; i < parts.size(); ++i) {
                const std::optional<double> part = ListLine::PlainNumber(parts.at(i).trimmed());
                if (!part)
                    return std::nullopt;
                whole[i] = std::trunc(*part);
            }
            if (!inRange(whole[0]) || !inRange(whole[1]))
                return whole[0] + whole[1];
            return Utilities::QMRound(whole[0] + whole[1] / 60);
        }
        // The program's own exports write hours in the plain form.
        if (const std::optional<double> plain = PlainNumber::Read(value))
            return *plain;
        return ListLine::PlainNumber(value, form.decimal, form.group);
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
        const std::optional<QString> importID = fieldText(fields, map->IDCol);
        // An empty import id would match every entry typed in by hand.
        if (!importID || importID->isEmpty())
            return fail(LineStatus::NoColumns);
        // A line merged from this file before is never merged again, kept in
        // the folder as the file may be; the preference decides about ids that
        // arrive in other files.
        if (lookups.mergedBefore.contains(*importID))
            return fail(LineStatus::MergedBefore);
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
            if (std::optional<QString> name = fieldText(fields, map->timekeeperCol))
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
        const std::optional<QStringView> categoryName = field(fields, map->catCol);
        const std::shared_ptr<CategoryListing> standard = rules.hourlyBilling ? DBOps::StandardRateCategory() : nullptr;
        if (categoryName) {
            if (!lookups.categoryKnown || lookups.category != *categoryName) {
                lookups.category = categoryName->toString();
                lookups.categoryFound = lists.Category(lookups.category);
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

        // A number in no form the timekeepers' program writes, or beyond its
        // field's range, makes the line unreadable: it is never read as its
        // leading digits nor wrapped round into some other value.
        auto refuse = [&](const char* column, QStringView text, bool outOfRange) {
            result.RefusedColumn = QString::fromLatin1(column);
            result.RefusedText = text.toString();
            return fail(outOfRange ? LineStatus::NumberOutOfRange : LineStatus::NotANumber);
        };
        std::optional<LineData> refused;
        // The value of a money or hours field, or nothing with refused set.
        auto amount = [&](const char* column, QStringView text, const std::optional<double>& value) {
            if (!value || !inRange(*value)) {
                refused.emplace(refuse(column, text, value.has_value()));
                return std::optional<double>();
            }
            return value;
        };
        if (const std::optional<QStringView> hours = field(fields, map->hourCol)) {
            const std::optional<double> value =
                amount("Hours", *hours, TimeStringToNum(*hours, rules.timeSeparator, rules.numbers));
            if (!value)
                return std::move(*refused);
            entry->Hours(*value);
        }
        if (const std::optional<QStringView> note = field(fields, map->noteCol))
            entry->Note = note->toString();
        const std::optional<QStringView> netText = field(fields, map->netCol);
        const std::optional<double> netValue =
            netText ? amount("Net", *netText, MoneyValue(*netText, rules.numbers, true)) : std::optional<double>(0.0);
        if (!netValue)
            return std::move(*refused);
        const double net = *netValue;
        if (category && category->NoRate && netText)
            entry->NetCharges(net);
        // An expense's amount is never stored as something else: it stands
        // under a category of amounts; under an expense category with a rate
        // per unit its units must give an amount; under an activity, or
        // without a category, it would be lost.
        if (net != 0 && !(category && category->NoRate) && IsExpenseLine(fields, *map, rules.numbers)
            && (!category || category->Type != EntryType::Expense || entry->NetCharges() == 0))
            return fail(LineStatus::AmountNotKept);
        if (const std::optional<QStringView> markup = field(fields, map->MarkupCol)) {
            const std::optional<double> percent = amount("Markup", *markup, MarkupValue(*markup, rules.numbers));
            if (!percent)
                return std::move(*refused);
            if (*percent != 0)
                entry->Markup(*percent);
        }
        const struct {
            int column;
            const char* title;
            void (DataEntry::*set)(bool);
        } taxes[] = {{map->taxCol, "Tax 1", &DataEntry::HasT1},
                     {map->Tax2Col, "Tax 2", &DataEntry::HasT2},
                     {map->Tax3Col, "Tax 3", &DataEntry::HasT3}};
        for (const auto& tax : taxes) {
            if (const std::optional<QStringView> text = field(fields, tax.column)) {
                const std::optional<bool> taxable = TaxFlag(*text);
                if (!taxable)
                    return refuse(tax.title, *text, false);
                if (*taxable)
                    (entry.get()->*tax.set)(true);
                else if (!NumberValue(*text))
                    result.TaxWords << QStringLiteral("%1: \"%2\"").arg(QLatin1String(tax.title), text->trimmed().toString());
            }
        }
        if (const std::optional<QStringView> writeoff = field(fields, map->WriteoffCol)) {
            const std::optional<double> value = amount("Writeoff", *writeoff, MoneyValue(*writeoff, rules.numbers));
            if (!value)
                return std::move(*refused);
            entry->WriteoffAmount = *value;
        }
        bool outOfRange = false;
        if (const std::optional<QStringView> atr = field(fields, map->ATRCol)) {
            const std::optional<int> applied = wholeInt(*atr, outOfRange);
            if (!applied)
                return refuse("ATR", *atr, outOfRange);
            entry->ChargeToRetainer = Utilities::NumToBool(*applied);
        }
        // Without a "Type" column the entry keeps its category's type.
        if (const std::optional<QStringView> typeText = field(fields, map->TypeCol)) {
            const std::optional<int> type = wholeInt(*typeText, outOfRange);
            if (!type)
                return refuse("Type", *typeText, outOfRange);
            entry->type(EntryTypeFromStored(*type));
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
