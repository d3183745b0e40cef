/*
 * Turns a stored entry into the texts and choices an editor shows, and the edited texts and
 * choices back into an entry. The constructor copies the entry, fills the lists of choices and
 * notes in m_loaded what was put on show. MakeResult compares each value with m_loaded: what is
 * unchanged keeps its stored figure and is not read back from text, and only what changed is
 * parsed and checked. The chosen category decides, through QuantityFor, whether the quantity text
 * means hours, units, charges or a retainer, and labels, rounding, messages and MakeResult all go
 * by that answer. Money is computed afresh only when a choice that bears on it changed.
 */
#include "entries/EntryEditForm.h"

#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/TypedNumber.h"
#include "core/UtilitiesDates.h"
#include "core/UtilitiesNumbers.h"
#include "data/CategoryCache.h"
#include "data/CategoryListing.h"
#include "data/CurrencyFormat.h"
#include "data/DBOps.h"
#include "data/DataEntry.h"
#include "data/EntryMoney.h"
#include "data/EntryType.h"
#include "data/ListModel.h"
#include "data/MarkupItem.h"
#include "data/ProjectListing.h"
#include "data/QMDFiles.h"
#include "entries/ExportedChange.h"
#include "ui/DateEntryRules.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

// An entry's DateSecs counts seconds while the date helpers count whole days. LoadedDate divides
// by this factor and MakeResult multiplies by it, so day 10 is stored as 864000.
constexpr double kSecondsPerDay = 86400.0;

// Lower case because the term stands inside a sentence. loadTimekeepers reads the preference
// itself, since its row text begins with the term.
QString employeeTerm()
{
    return Prefs::StringOrDefault(Prefs::kEmployeeTerm).toLower();
}

bool containsID(const QList<EntryEditChoice>& choices, int id)
{
    return std::any_of(choices.begin(), choices.end(), [id](const EntryEditChoice& c) { return c.id == id; });
}

// The rows of a list model that a pop-up offers: every item with a shown
// text, hidden ones too.
QList<EntryEditChoice> offered(ListKind kind)
{
    QList<EntryEditChoice> choices;
    QMDFiles* files = QMDFiles::Instance();
    ListModel* model = files ? files->Model(kind) : nullptr;
    // Without files or a model the list is simply empty. The loaders then still add the entry's
    // own project, timekeeper or category, so the stored choice is not lost.
    if (!model)
        return choices;
    for (const ListRow& row : model->Rows()) {
        // A row left out here is missing for containsID too, so an entry that uses it gets a row
        // of its own from the loader.
        if (!row.display.isEmpty())
            choices.append({row.id, row.display});
    }
    return choices;
}

// Units as the field shows them: one or two decimals, no leading zero
// (3 is "3.0", 2.25 "2.25", 0.5 ".5").
QString unitsText(double units)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(units, 'f', 2);
    // One zero at most is dropped, so a decimal always remains: 3 is formatted "3.00" and becomes
    // "3.0". A value with more decimals is shown rounded, 1.234 as "1.23", yet stays whole in the
    // entry as long as MakeResult finds the text unchanged.
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    const QString zero = QStringLiteral("0") + locale.decimalPoint();
    // The zero goes only when the decimal point follows it directly, so "10.5" is left alone.
    // Behind a minus sign it is the second character: "-0.5" becomes "-.5".
    if (text.startsWith(zero))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1Char('-') + zero))
        text.remove(1, 1);
    return text;
}

QString plainAmount(double amount)
{
    return CurrencyFormat::FormatCurr(amount, static_cast<int>(CurrencyFormat::kPlain));
}

} // namespace

// The two fields give three cases: a record, which is always known; the entry's own category
// without a record, known but with no rate to look up; and neither, an id that MakeResult refuses.
struct EntryEditForm::ChosenCategory {
    // The category record; null for one the entry keeps without a record
    // (deleted, or the standard rate while switched off).
    std::shared_ptr<CategoryListing> record;
    // The row stands for a category the entry may have.
    bool known = false;
};

EntryEditForm::EntryEditForm(const DataEntry& entry) : m_entry(entry.Copy(false))
{
    Trail("EntryEditForm.EntryEditForm", [&] {
        // The order counts. loadQuantity looks at m_loaded.category, so the categories come before
        // it, and RetainerAllowed at the end needs both that category and m_projectRetainer.
        loadProjects();
        loadTimekeepers();
        loadCategories();
        loadMarkups();

        m_loaded.date = DateEntryRules::ShownText(LoadedDate());
        // Only the shown text loses its tabs. MakeResult compares the note with this text, not
        // with the stored one, so a note with tabs does not pass for edited just because it was
        // opened.
        m_loaded.note = QString(m_entry->Note).replace(QLatin1Char('\t'), QLatin1Char(' '));
        m_loaded.writeoff = plainAmount(m_entry->WriteoffAmount);
        loadQuantity();

        const Prefs::StringPref names[] = {Prefs::kTax1Name, Prefs::kTax2Name, Prefs::kTax3Name};
        const Prefs::DoublePref rates[] = {Prefs::kTax1Rate, Prefs::kTax2Rate, Prefs::kTax3Rate};
        const bool flags[] = {m_entry->HasT1(), m_entry->HasT2(), m_entry->HasT3()};
        // A tax whose rate is zero gets no visible box, but its stored flag is still noted.
        // MakeResult therefore has to look at shown before it trusts a flag from the values.
        for (size_t n = 0; n < m_taxBoxes.size(); ++n) {
            const QString name = Prefs::StringPrefs(names[n]);
            // An unnamed tax goes by its default name, as everywhere else.
            m_taxBoxes[n] = {name.isEmpty() ? Prefs::GetDefaultString(names[n]) : name,
                             Prefs::DoublePrefs(rates[n]) > 0};
            m_loaded.taxes[n] = flags[n];
        }

        if (QMDFiles* files = QMDFiles::Instance())
            m_projectRetainer = files->ProjectRetainerAmt(m_entry->JobID);
        m_loaded.applyToRetainer = m_entry->ChargeToRetainer && RetainerAllowed(m_loaded.category);
    });
}

EntryEditForm::~EntryEditForm() = default;

void EntryEditForm::loadProjects()
{
    m_projects = offered(ListKind::Projects);
    const int id = m_entry->JobID;
    // An entry without a project leaves m_loaded.project unset, and MakeResult refuses until one
    // is chosen. Timekeepers work the same way with an id of 0, categories with kNoCategoryID.
    if (id == 0)
        return;
    m_loaded.project = id;
    if (containsID(m_projects, id))
        return;
    // Kept as the entry's own, first, so it is seen.
    QString text;
    QMDFiles* files = QMDFiles::Instance();
    // The text depends on what can still be found: an archived record gives client and project
    // name, a record among the current projects its full name, and failing both only the id is
    // left, as in "17 (deleted)" after the user's term.
    const auto archived =
        files ? std::dynamic_pointer_cast<ProjectListing>(files->FindItemByID(ListKind::ArchivedProjects, id)) : nullptr;
    if (archived) {
        text = files->ClientNameFromJobID(id, true) + QLatin1Char(':') + archived->Name() + QStringLiteral(" (archived)");
    } else if (files && files->FindItemByID(ListKind::Projects, id)) {
        text = files->GetProjectFullName(id) + QStringLiteral(" (archived)");
    } else {
        text = QStringLiteral("%1 %2 (deleted)").arg(Globals::ProjStr(1)).arg(id);
    }
    // MakeResult looks a project up only when it differs from the loaded one, so the entry can
    // keep this row even when no record has the id any more.
    m_projects.prepend({id, text});
}

void EntryEditForm::loadTimekeepers()
{
    m_timekeepers = offered(ListKind::Timekeepers);
    const int id = m_entry->Timekeeper;
    if (id == 0)
        return;
    m_loaded.timekeeper = id;
    // The row carries the id because no name can be had from the list. As with the project,
    // MakeResult accepts it as long as the choice is unchanged.
    if (!containsID(m_timekeepers, id))
        m_timekeepers.prepend({id, QStringLiteral("%1 %2 (deleted)").arg(Prefs::StringOrDefault(Prefs::kEmployeeTerm)).arg(id)});
}

void EntryEditForm::loadCategories()
{
    m_categories = offered(ListKind::Categories);
    const QString standardName = Prefs::StringOrDefault(Prefs::kStandardRateName);
    // The standard rate is put in front of the listed categories by hand, and only while the
    // setting is on and its mode is above zero. An entry that uses it at other times gets the
    // "(switched off)" row below.
    if (Prefs::BoolPrefs(Prefs::kStandardHourlyRate) && Prefs::BytePrefs(Prefs::kStandardRateMode) > 0)
        m_categories.prepend({CategoryListing::kStandardRateID, standardName});
    const int id = m_entry->CategoryID();
    if (id == DataEntry::kNoCategoryID)
        return;
    m_loaded.category = id;
    if (containsID(m_categories, id))
        return;
    // The entry may still hold its category object although the list does not offer it; then the
    // plain name is shown. The id is used only when there is no such object.
    QString text;
    if (id == CategoryListing::kStandardRateID)
        text = standardName + QStringLiteral(" (switched off)");
    else if (m_entry->Category())
        text = m_entry->Category()->Name();
    else
        text = QStringLiteral("Billing category %1 (deleted)").arg(id);
    m_categories.prepend({id, text});
}

void EntryEditForm::loadMarkups()
{
    m_markups = {{kNoMarkup, QStringLiteral("No markup")}};
    m_markupPercents.insert(kNoMarkup, 0);
    for (const auto& markup : MarkupItem::GetAll(true)) {
        m_markups.append({markup->GetID(), markup->Name()});
        m_markupPercents.insert(markup->GetID(), markup->Percent);
    }
    // An entry stores its markup by name, not by id, so the id to select has to be found by
    // comparing names. Case is ignored, and if two markups share the name the later one in the
    // list is selected.
    const QString& name = m_entry->MarkupName;
    m_loaded.markup = kNoMarkup;
    if (name.isEmpty())
        return;
    for (const EntryEditChoice& choice : m_markups) {
        if (choice.id != kNoMarkup && QString::compare(choice.text, name, Qt::CaseInsensitive) == 0)
            m_loaded.markup = choice.id;
    }
    // No markup has the name any more. The entry's own name and percentage go in under the special
    // id kKeptMarkup, right after "No markup", so that leaving the choice alone does not count as
    // a change of markup.
    if (m_loaded.markup == kNoMarkup) {
        m_markups.insert(1, {kKeptMarkup, name + QStringLiteral(" (deleted)")});
        m_markupPercents.insert(kKeptMarkup, m_entry->Markup());
        m_loaded.markup = kKeptMarkup;
    }
}

void EntryEditForm::loadQuantity()
{
    // What the quantity means follows the entry's category as stored; an
    // entry without any reads as an activity.
    EntryType type = EntryType::Activity;
    // The type comes from the category object if the entry holds one, else from the entry itself,
    // but only when it names a category at all.
    if (m_entry->Category())
        type = m_entry->Category()->Type;
    else if (m_loaded.category)
        type = m_entry->type();

    switch (type) {
    case EntryType::Activity:
        // The meaning is kept beside the text because the same text can stand for different
        // things: "5.0" as units is not "5.0" as hours once the user picks another category.
        m_loadedQuantity = Quantity::Hours;
        // The hours the entry holds and bills: the billing increment applies
        // to hours as they are typed, never to stored ones on the way past.
        m_loaded.quantity = CurrencyFormat::FormatHours(m_entry->Hours(), false);
        break;
    case EntryType::Expense:
        // An expense with no units is an amount entered directly; any other is a number of units.
        // MakeResult keeps to this by storing hours of 0 with a typed amount.
        if (m_entry->Hours() == 0) {
            m_loadedQuantity = Quantity::Charges;
            m_loaded.quantity = plainAmount(m_entry->NetCharges());
        } else {
            m_loadedQuantity = Quantity::Units;
            m_loaded.quantity = unitsText(m_entry->Hours());
        }
        break;
    case EntryType::Retainer:
        m_loadedQuantity = Quantity::Retainer;
        m_loaded.quantity = plainAmount(m_entry->NetCharges());
        break;
    default:
        break;
    }
}

// The standard rate has no place in the cache and is asked for separately. When the lookup finds
// nothing, the entry's own category falls back on the object the entry holds, and counts as known
// even if that is null. Any other id without a record is unknown.
EntryEditForm::ChosenCategory EntryEditForm::categoryOf(int id) const
{
    const bool own = m_loaded.category && *m_loaded.category == id;
    std::shared_ptr<CategoryListing> record = id == CategoryListing::kStandardRateID
                                                  ? DBOps::StandardRateCategory()
                                                  : CategoryCache::Find(id);
    if (!record && own)
        record = m_entry->Category();
    return {record, record != nullptr || own};
}

EntryEditForm::Quantity EntryEditForm::quantityOf(const CategoryListing& category)
{
    switch (category.Type) {
    case EntryType::Activity:
        return Quantity::Hours;
    case EntryType::Expense:
        // An expense category without a rate has nothing to multiply units by, so its quantity is
        // the amount itself.
        return category.NoRate ? Quantity::Charges : Quantity::Units;
    case EntryType::Retainer:
        return Quantity::Retainer;
    default:
        return Quantity::Charges;
    }
}

EntryEditForm::Quantity EntryEditForm::QuantityFor(std::optional<int> category) const
{
    if (!category)
        return Quantity::Hours;
    const ChosenCategory chosen = categoryOf(*category);
    if (chosen.record)
        return quantityOf(*chosen.record);
    // A category the entry keeps without a record: what its entry says.
    if (chosen.known) {
        switch (m_entry->type()) {
        case EntryType::Activity:
            return Quantity::Hours;
        case EntryType::Expense:
            return m_entry->Hours() == 0 ? Quantity::Charges : Quantity::Units;
        case EntryType::Retainer:
            return Quantity::Retainer;
        default:
            return Quantity::Charges;
        }
    }
    // The id is neither found nor the entry's own. Hours is only a stand-by for the label here,
    // since MakeResult refuses such a category before it reads the quantity.
    return Quantity::Hours;
}

// The colon at the end is relied on: QuantityProblem takes exactly one character off the label to
// use the term in a sentence.
QString EntryEditForm::QuantityLabel(Quantity quantity)
{
    switch (quantity) {
    case Quantity::Retainer:
        return Prefs::StringOrDefault(Prefs::kRetainerTerm) + QLatin1Char(':');
    case Quantity::Charges:
        return Prefs::StringOrDefault(Prefs::kChargesTerm) + QLatin1Char(':');
    case Quantity::Units:
        return Prefs::StringOrDefault(Prefs::kUnitsTerm) + QLatin1Char(':');
    case Quantity::Hours:
        break;
    }
    return Prefs::StringOrDefault(Prefs::kHoursTerm) + QLatin1Char(':');
}

bool EntryEditForm::AcceptsTimes(Quantity quantity)
{
    // A clerk used to hours and minutes types them whatever the display.
    return quantity == Quantity::Hours;
}

// A retainer entry cannot itself be charged to a retainer, and without a retainer amount there is
// nothing to charge to. The constructor and MakeResult both ask here, so a flag that is not
// allowed is neither shown nor kept.
bool EntryEditForm::RetainerAllowed(std::optional<int> category) const
{
    return QuantityFor(category) != Quantity::Retainer && m_projectRetainer > 0;
}

// Null means that the field should stay as it is: not hours, untouched, or unreadable. Otherwise
// the hours pass through the same BilledHours that MakeResult uses, so the field shows the figure
// that OK will store.
std::optional<QString> EntryEditForm::RoundedHoursText(std::optional<int> category, const QString& text) const
{
    return Trail("EntryEditForm.RoundedHoursText", [&]() -> std::optional<QString> {
        const Quantity quantity = QuantityFor(category);
        if (quantity != Quantity::Hours)
            return std::nullopt;
        // The stored hours as loaded are no typing: they stay as they are.
        if (text == m_loaded.quantity && m_loadedQuantity == quantity)
            return std::nullopt;
        const std::optional<double> hours = ReadQuantity(text, true);
        if (!hours)
            return std::nullopt;
        return CurrencyFormat::FormatHours(Globals::BilledHours(*hours), false);
    });
}

// Turns a typed time into decimal hours, so that 1 hour 30 minutes becomes 1.5. A text without the
// time sign gives null, and unlike RoundedHoursText nothing is rounded to the billing increment.
std::optional<QString> EntryEditForm::DecimalHoursText(const QString& text)
{
    return Trail("EntryEditForm.DecimalHoursText", [&]() -> std::optional<QString> {
        if (!text.contains(Utilities::gTimeSym()))
            return std::nullopt;
        const std::optional<double> hours = ReadQuantity(text, true);
        if (!hours)
            return std::nullopt;
        return CurrencyFormat::FormatHours(*hours, true);
    });
}

QDate EntryEditForm::LoadedDate() const
{
    // Rounding down drops any time of day: 172799 seconds is still day 1. It also holds before day
    // zero, where -1 second belongs to day -1 and plain truncation would give day 0.
    return Utilities::DateFromInteger(static_cast<qint32>(std::floor(m_entry->DateSecs / kSecondsPerDay)));
}

std::optional<QString> EntryEditForm::SteppedDate(const QString& text, int days)
{
    // An empty field has no date to step from.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return DateEntryRules::Stepped(text.trimmed(), days, QDate::currentDate());
}

std::optional<double> EntryEditForm::HoursAndMinutesToDecimal(const QString& text)
{
    return Trail("EntryEditForm.HoursAndMinutesToDecimal", [&] { return TypedNumber::Hours(text); });
}

std::optional<double> EntryEditForm::ReadQuantity(const QString& text, bool times)
{
    return times ? TypedNumber::Hours(text) : TypedNumber::Number(text);
}

std::optional<QString> EntryEditForm::QuantityProblem(std::optional<int> category, const QString& text) const
{
    return Trail("EntryEditForm.QuantityProblem", [&]() -> std::optional<QString> {
        const Quantity quantity = QuantityFor(category);
        // An amount of money is read as every money field reads one.
        const bool money = quantity == Quantity::Charges || quantity == Quantity::Retainer;
        // The test is whether a number was read, not its value, so a typed 0 is no problem. The
        // reader must be chosen exactly as in MakeResult, which dereferences this method's answer
        // after its own reading failed; a null here would then be undefined behaviour.
        if (money ? TypedNumber::Amount(text) : ReadQuantity(text, quantity == Quantity::Hours))
            return std::nullopt;
        const QString separator = Utilities::gTimeSym();
        QString why =
            QStringLiteral("Can't interpret the %1 entered.").arg(QuantityLabel(quantity).chopped(1).toLower());
        // The hint for a text that already holds a time comes first, because its writer needs the
        // form of a time explained, not the choice between number and time.
        if (quantity == Quantity::Hours && TypedNumber::HoldsTime(text))
            why += QStringLiteral(" Type a time as hours and minutes, such as 1") + separator
                   + QStringLiteral("30, with a minus sign only in front of it (-1") + separator
                   + QStringLiteral("30).");
        else if (quantity == Quantity::Hours)
            why += QStringLiteral(" Type the hours as a number, such as %1, or as hours and minutes, such as %2.")
                       .arg(TypedNumber::ExampleHours(), QStringLiteral("1") + separator + QStringLiteral("30"));
        else if (quantity == Quantity::Units)
            why += QStringLiteral(" Type the units as a number, such as %1.").arg(TypedNumber::ExampleUnits());
        else
            why += QStringLiteral(" Type the amount as a number, such as %1.").arg(TypedNumber::ExampleAmount());
        return why;
    });
}

std::optional<QString> EntryEditForm::WriteoffProblem(const QString& text)
{
    // The same reader as in MakeResult, which dereferences the message when its own reading of the
    // write-off failed.
    if (TypedNumber::Amount(text))
        return std::nullopt;
    return QStringLiteral("Can't interpret the writeoff entered. Type the amount as a number, such as %1.")
        .arg(TypedNumber::ExampleAmount());
}

bool EntryEditForm::MoneyHasLeft() const
{
    // Being on an invoice or being exported is enough. For such an entry MakeResult leaves the
    // taxes as stored when no money changed, and asks first when some did.
    return m_entry->InvoiceNumber != 0 || m_entry->Exported;
}

QString EntryEditForm::LeftMoneyQuestion() const
{
    // Call it only when MoneyHasLeft is true, since otherwise the sentence has no middle. With
    // both reasons it reads "is on invoice 12 and has been exported to another program", followed
    // by one consequence for each.
    return Trail("EntryEditForm.LeftMoneyQuestion", [&] {
        QString where;
        QString after;
        if (m_entry->InvoiceNumber != 0) {
            where = QStringLiteral("is on invoice %1").arg(m_entry->InvoiceNumber);
            if (m_entry->InvoiceDate != 0)
                where += QStringLiteral(" of ")
                         + DateEntryRules::ShownText(Utilities::DateFromInteger(m_entry->InvoiceDate));
            after = QStringLiteral("The saved invoice stays as it was saved and will not show the change.");
        }
        if (m_entry->Exported) {
            if (!where.isEmpty()) {
                where += QStringLiteral(" and ");
                after += QLatin1Char(' ');
            }
            where += QStringLiteral("has been exported to another program");
            after += QStringLiteral("The program it was exported to keeps the figures it was sent; you choose next "
                                    "whether the next export sends the entry again.");
        }
        return QStringLiteral("This entry %1. Do you want to change its money anyway?\n\n%2").arg(where, after);
    });
}

QString EntryEditForm::NegativeTotalQuestion(const DataEntry& entry)
{
    return Trail("EntryEditForm.NegativeTotalQuestion", [&] {
        const auto amount = [](double value) {
            return CurrencyFormat::FormatCurr(value, static_cast<int>(CurrencyFormat::kAmount));
        };
        // The write-off is added back to the total: -20.00 with a write-off of 120.00 gives 100.00
        // billed, and the question names the write-off as the cause. If the billed amount is
        // itself below zero, the write-off is not the reason and none is given.
        const double total = entry.EntryTotal();
        // What the entry bills before its write-off: charges, markup and
        // taxes, each to the cent as the total sums them.
        const double billed = Utilities::QMRound(total + Utilities::QMRound(entry.WriteoffAmount));
        QString why;
        if (entry.WriteoffAmount > 0 && billed >= 0)
            why = QStringLiteral(": its write-off of %1 is larger than its charges of %2")
                      .arg(amount(entry.WriteoffAmount), amount(billed));
        return QStringLiteral("This entry will have a negative total of %1%2. Are you sure you want to proceed?")
            .arg(amount(total), why);
    });
}

// Three outcomes are possible: an entry, a reason for refusing, or neither when the user answered
// No to a question. All checks and readings come before the copy is made, and m_entry is not
// altered, so the call can be repeated after the user corrects something.
EntryEditForm::Outcome EntryEditForm::MakeResult(const EntryEditValues& values, QObject* parent) const
{
    return Trail("EntryEditForm.MakeResult", [&]() -> Outcome {
        const auto refused = [](const QString& why) { return Outcome{nullptr, why}; };
        if (!values.project)
            return refused(QStringLiteral("Please choose a %1.").arg(Globals::ProjStr(0)));
        if (!values.category)
            return refused(QStringLiteral("Please choose a billing category."));
        if (!values.timekeeper)
            return refused(QStringLiteral("Please choose the %1.").arg(employeeTerm()));
        const bool sameDate = values.date == m_loaded.date;
        // The date as loaded keeps the stored one without being read back,
        // whatever form the locale shows it in.
        std::optional<QDate> date;
        if (!sameDate) {
            date = DateEntryRules::Read(values.date.trimmed());
            if (!date)
                return refused(QStringLiteral("Can't interpret the date entered."));
        }

        QMDFiles* files = QMDFiles::Instance();
        // Only a newly chosen project has to exist. Requiring it of the loaded one as well would
        // make entries of archived or deleted projects impossible to edit.
        const bool sameProject = values.project == m_loaded.project;
        if (!sameProject
            && !(files && std::dynamic_pointer_cast<ProjectListing>(
                     files->FindItemByID(ListKind::Projects, *values.project))))
            return refused(QStringLiteral("The chosen %1 no longer exists. Please choose another one.")
                               .arg(Globals::ProjStr(0)));
        const bool sameCategory = values.category == m_loaded.category;
        const ChosenCategory category = categoryOf(*values.category);
        if (!category.known)
            return refused(QStringLiteral("The chosen billing category no longer exists. Please choose another one."));
        if (values.timekeeper != m_loaded.timekeeper
            && !(files && files->FindItemByID(ListKind::Timekeepers, *values.timekeeper)))
            return refused(
                QStringLiteral("The chosen %1 no longer exists. Please choose another one.").arg(employeeTerm()));

        // The quantity: read again only when it changed, or when the text
        // means another quantity now.
        const Quantity quantity = QuantityFor(values.category);
        // With the category unchanged, unchanged text is enough, even where the two meanings
        // differ: an expense stored with 0 units loads as charges although its category, having a
        // rate, now asks for units. Reading "40.00" again would turn the amount into 40 units.
        const bool sameQuantity = values.quantity == m_loaded.quantity
            && (sameCategory || m_loadedQuantity == quantity);
        double hours = m_entry->Hours();
        double charges = m_entry->NetCharges();
        if (!sameQuantity) {
            // An amount of money is read as every money field reads one.
            const bool money = quantity == Quantity::Charges || quantity == Quantity::Retainer;
            const std::optional<double> typed = money ? TypedNumber::Amount(values.quantity)
                                                    : ReadQuantity(values.quantity, quantity == Quantity::Hours);
            if (!typed)
                return refused(*QuantityProblem(values.category, values.quantity));
            // A typed quantity replaces both figures. Left standing, the old charges would go on
            // beside newly typed hours, or the old units beside a newly typed amount.
            hours = 0;
            charges = 0;
            // Typed hours are kept as the whole minutes they bill, so the
            // hours stored, shown, charged and exported are one figure.
            if (quantity == Quantity::Hours)
                hours = Globals::BilledHours(*typed);
            else if (quantity == Quantity::Units)
                hours = *typed;
            else
                charges = *typed;
        }
        const bool sameWriteoff = values.writeoff == m_loaded.writeoff;
        double writeoff = m_entry->WriteoffAmount;
        if (!sameWriteoff) {
            const std::optional<double> typed = TypedNumber::Amount(values.writeoff);
            if (!typed)
                return refused(*WriteoffProblem(values.writeoff));
            writeoff = *typed;
        }

        const bool sameMarkup = values.markup == m_loaded.markup;
        std::array<bool, 3> taxes{};
        bool taxesWanted = false;
        bool sameTaxes = true;
        for (size_t n = 0; n < taxes.size(); ++n) {
            // A hidden box counts as unchecked.
            taxes[n] = m_taxBoxes[n].shown && values.taxes[n];
            taxesWanted = taxesWanted || taxes[n];
            // A hidden box is no change by the user. If a stored tax now has a rate of 0, editing
            // just the note leaves the entry's money alone; once something else forces new
            // figures, that tax is switched off.
            if (m_taxBoxes[n].shown && values.taxes[n] != m_loaded.taxes[n])
                sameTaxes = false;
        }
        // The project counts for the money only through the standard
        // hourly rate, which may be the client's or the project's.
        const bool standardRate = *values.category == CategoryListing::kStandardRateID;
        // A changed date, timekeeper, note or retainer flag leaves this true. It decides between
        // keeping the stored rate and charges and computing everything again.
        const bool sameMoney = sameCategory && sameQuantity && sameWriteoff && sameMarkup && sameTaxes
            && (sameProject || !standardRate);

        std::unique_ptr<DataEntry> result = m_entry->Copy(sameMoney);
        if (!sameProject) {
            result->JobID = *values.project;
            // The pointer needs no test here: a changed project was looked up through it above,
            // and without files that check has already refused.
            result->Client = files->ClientIDFromJobID(*values.project, false);
        }
        result->Timekeeper = *values.timekeeper;
        // A new date is stored as the start of its day. An unchanged one is not written, so a time
        // of day in the stored seconds survives.
        if (!sameDate)
            result->DateSecs = static_cast<double>(Utilities::DateInteger(*date)) * kSecondsPerDay;
        // A note the user emptied stays empty: a stand-in text would read
        // as a note in the viewer, the reports and every export.
        if (values.note != m_loaded.note)
            result->Note = values.note.trimmed();
        result->ChargeToRetainer = values.applyToRetainer && RetainerAllowed(values.category);
        const bool left = MoneyHasLeft();
        if (sameMoney) {
            // Rate and charges stay as stored; the taxes of a charge still in
            // the program follow the tax settings, an amount entered as such
            // included, as every other figuring gives them.
            if (!left && result->type() != EntryType::Retainer && result->Category())
                result->RefigureTaxes();
            // Asked after the taxes were refigured, because they can move the total even though
            // the user changed no money.
            if (!proceedWithTotal(*result, parent))
                return Outcome{};
            return Outcome{std::move(result), {}};
        }

        // Computed afresh from the choices, as a new entry would be.
        if (category.record)
            result->SetCategory(category.record, false);
        // Name and percentage are set together, as the entry stores both. With the choice
        // unchanged neither is touched, so the entry keeps its stored percentage even if the
        // markup of that name has another one by now.
        if (!sameMarkup) {
            result->MarkupName.clear();
            for (const EntryEditChoice& choice : m_markups) {
                if (choice.id == values.markup && choice.id != kNoMarkup)
                    result->MarkupName = choice.id == kKeptMarkup ? m_entry->MarkupName : choice.text;
            }
            result->Markup(result->MarkupName.isEmpty() ? 0 : m_markupPercents.value(values.markup));
        }
        result->WriteoffAmount = writeoff;
        // A category kept without a record has no rate to charge hours at
        // but the entry's own.
        if (!category.record && !sameQuantity && (quantity == Quantity::Hours || quantity == Quantity::Units))
            charges = Utilities::QMRound(m_entry->Rate() * std::round(hours * 60) / 60);
        // For a category without a record the charges now hold the entry's own rate times whole
        // minutes: at 90 an hour, 1.3333 hours are 79.998 minutes, taken as 80, which makes
        // 120.00.
        result->NetCharges(charges);
        result->Hours(hours);
        result->HasT1(taxes[0]);
        result->HasT2(taxes[1]);
        result->HasT3(taxes[2]);
        // Only the taxes of the boxes checked now count.
        result->Tax1(0);
        result->Tax2(0);
        result->Tax3(0);
        // Category, markup, write-off, quantity and tax flags have to be on the entry before these
        // two calls, which work from what the entry holds.
        result->CalculateTaxes(taxesWanted);
        result->CalculateCharges();
        // The rate stored is the one the charges were computed from.
        if (category.record && !category.record->NoRate) {
            double rate = category.record->Rate;
            if (standardRate && Prefs::BytePrefs(Prefs::kStandardRateMode) > 0 && DBOps::StandardRateCategory()) {
                // The standard rate is looked up for this very entry, so project, timekeeper and
                // date must already be set on it. Without files the rate stays 0.
                rate = 0;
                if (files)
                    (void)files->GetStandardBillRate(*result, rate);
            }
            result->Rate(rate);
        }
        if (!proceedWithTotal(*result, parent))
            return Outcome{};
        // Money that has left is changed only when the user says so: the
        // paper or file it went out on says otherwise.
        if (left) {
            // This comes after the question about the total, so a No there spares the user this
            // one. Whether to send the entry again is asked last, and only if it was exported.
            if (!Globals::RealConfirm(LeftMoneyQuestion(), false))
                return Outcome{};
            if (m_entry->Exported)
                result->Exported = ExportedChange::StaysMarked(ExportedChange::Ask());
        }
        return Outcome{std::move(result), {}};
    });
}

bool EntryEditForm::proceedWithTotal(const DataEntry& result, QObject* parent) const
{
    // A total below zero is asked about once, when the editor makes it; a
    // stored total left as it was is not asked about again.
    const qint64 total = EntryMoney::Cents(result.EntryTotal());
    // Whole cents are compared, so tiny differences between floating-point sums do not count. A
    // stored total of -20.00 that stays -20.00 passes without a question, while a change to -25.00
    // is asked about.
    if (total >= 0 || total == EntryMoney::Cents(m_entry->EntryTotal()))
        return true;
    return Globals::MyConfirm(QStringLiteral("Proceed"), NegativeTotalQuestion(result), true, parent);
}
