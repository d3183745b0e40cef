/*
 * Keeps the positions chosen in the setup dialog and mirrors them in the preferences. The grouping
 * governs the rest: it decides which sub-sorts are offered, which chooser supplies the subset and
 * whether there is a subset at all, so a change of m_group has to be followed by loadSubSorts.
 * InitialDates reads the remembered days that Accept writes, and Accept gathers the current state
 * into the settings for the viewer.
 */
#include "entries/DViewSetupChoices.h"

#include "app/App.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"


namespace {

// A remembered list position, the first item when it lies outside the list.
int within(int position, int count)
{
    // With a count of 3, positions 0 to 2 pass and 3 or -1 become 0. An empty list gives 0 as
    // well.
    return position >= 0 && position < count ? position : 0;
}

// These counts must equal the lengths of IncludeItems and GroupItems, or valid remembered
// positions are refused or invalid ones let through.
constexpr int kIncludeCount = 3;
constexpr int kGroupCount = 5;

} // namespace

DViewSetupChoices::DViewSetupChoices()
{
    Trail("DViewSetupChoices.DViewSetupChoices", [&] {
        // Goes through the setter, so a position that was out of range is also corrected in the
        // preferences.
        SetInclude(within(Prefs::BytePrefs(Prefs::kDataViewInclude), kIncludeCount));
        m_group = within(Prefs::BytePrefs(Prefs::kDataViewGroup), kGroupCount);
        Prefs::BytePrefs(Prefs::kDataViewGroup) = m_group;
        // Needs m_group, which decides how long the sub-sort list is.
        loadSubSorts();
    });
}

QStringList DViewSetupChoices::IncludeItems()
{
    return {QStringLiteral("All entries"), QStringLiteral("Only new entries"), QStringLiteral("Only exported entries")};
}

QStringList DViewSetupChoices::GroupItems()
{
    // A position in this list is used directly as the group value, in SubSortKinds and
    // ChooseSubset among others, so the order cannot change on its own.
    return {Prefs::StringOrDefault(Prefs::kClientTerm), Prefs::StringOrDefault(Prefs::kProjectTerm), Prefs::StringOrDefault(Prefs::kCategoryTerm),
            Prefs::StringOrDefault(Prefs::kEmployeeTerm), Prefs::StringOrDefault(Prefs::kDateTerm)};
}

QString DViewSetupChoices::SubSortTerm(DataViewSettings::SubSort sort)
{
    using SubSort = DataViewSettings::SubSort;
    switch (sort) {
    case SubSort::Date:
        return Prefs::StringOrDefault(Prefs::kDateTerm);
    case SubSort::Project:
        return Prefs::StringOrDefault(Prefs::kProjectTerm);
    case SubSort::Category:
        return Prefs::StringOrDefault(Prefs::kCategoryTerm);
    case SubSort::Timekeeper:
        return Prefs::StringOrDefault(Prefs::kEmployeeTerm);
    case SubSort::Charges:
        return Prefs::StringOrDefault(Prefs::kChargesTerm);
    case SubSort::Client:
        return Prefs::StringOrDefault(Prefs::kClientTerm);
    // None has no term and gives an empty string, as does any value not listed above.
    case SubSort::None:
        break;
    }
    return {};
}

QList<DataViewSettings::SubSort> DViewSetupChoices::SubSortKinds(int group)
{
    using SubSort = DataViewSettings::SubSort;
    // Holds the kinds to leave out. Grouping by project drops Project and Client, which leaves
    // Date, Category, Timekeeper and Charges at positions 0 to 3.
    QList<SubSort> left;
    switch (group) {
    case DataViewSettings::ByClient:
        left = {SubSort::Client};
        break;
    case DataViewSettings::ByProject:
        left = {SubSort::Project, SubSort::Client};
        break;
    case DataViewSettings::ByCategory:
        left = {SubSort::Category};
        break;
    case DataViewSettings::ByTimekeeper:
        left = {SubSort::Timekeeper};
        break;
    case DataViewSettings::ByDate:
        left = {SubSort::Date};
        break;
    // An unknown group leaves nothing out, so all six kinds are offered.
    default:
        break;
    }
    QList<SubSort> kinds;
    // The order here fixes the positions, and a position is what the preferences remember:
    // reordering would change the meaning of a stored choice.
    for (const SubSort kind :
         {SubSort::Date, SubSort::Project, SubSort::Category, SubSort::Timekeeper, SubSort::Charges, SubSort::Client}) {
        if (!left.contains(kind))
            kinds << kind;
    }
    return kinds;
}

QStringList DViewSetupChoices::SubSortItems(int group)
{
    QStringList items;
    for (const DataViewSettings::SubSort kind : SubSortKinds(group))
        items << SubSortTerm(kind);
    return items;
}

void DViewSetupChoices::SetInclude(int position)
{
    m_include = position;
    Prefs::BytePrefs(Prefs::kDataViewInclude) = position;
}

void DViewSetupChoices::SetGroup(int position)
{
    Trail("DViewSetupChoices.SetGroup", [&] {
        m_group = position;
        Prefs::BytePrefs(Prefs::kDataViewGroup) = position;
        loadSubSorts();
        // A subset belongs to the grouping it was chosen for.
        m_subset.clear();
    });
}

void DViewSetupChoices::SetSubSort(int position)
{
    m_subSort = position;
    Prefs::BytePrefs(Prefs::kDataViewSubSort) = position;
}

void DViewSetupChoices::loadSubSorts()
{
    m_subSorts = SubSortKinds(m_group);
    // The position is kept, not the kind. Under the client grouping, position 1 is Project; after
    // a change to the project grouping it is Category. Position 4, Charges, lies beyond the four
    // items of the project list and becomes 0, Date. The result is written back to the
    // preferences.
    SetSubSort(within(Prefs::BytePrefs(Prefs::kDataViewSubSort), static_cast<int>(m_subSorts.size())));
}

void DViewSetupChoices::ChooseSubset()
{
    Trail("DViewSetupChoices.ChooseSubset", [&] {
        App* app = App::Current();
        if (!app || !SubsetAllowed())
            return;
        // The kind of id in m_subset depends on the grouping, which is why SetGroup empties it.
        switch (m_group) {
        case DataViewSettings::ByClient:
            m_subset = app->GetReportClients();
            break;
        case DataViewSettings::ByProject:
            m_subset = app->GetReportJobIDs();
            break;
        case DataViewSettings::ByCategory:
            m_subset = app->GetReportBillingCategories();
            break;
        case DataViewSettings::ByTimekeeper:
            m_subset = app->GetReportTimekeepers();
            break;
        default:
            break;
        }
    });
}

std::pair<QDate, QDate> DViewSetupChoices::InitialDates(const QDate& today)
{
    return Trail("DViewSetupChoices.InitialDates", [&] {
        QDate first = today;
        const int firstDay = Prefs::ShortPrefs(Prefs::kDataViewFirstDay);
        // Zero or less means that no day is remembered. The two ends fall back separately: a
        // remembered first day can stand beside today as the last.
        if (firstDay > 0) {
            first = Utilities::DateFromInteger(firstDay);
        } else if (OBDataBase* db = DBOps::DataDB()) {
            // An empty table has no earliest date (NULL): today stays.
            (void)db->ForEachRow(QStringLiteral("SELECT MIN(de_EntryDate) FROM DataEntryTable"), {},
                                 [&](const QueryRow& row) {
                                     if (!row.IsNull(0))
                                         first = Utilities::DateFromInteger(static_cast<qint32>(row.Int(0)));
                                     // MIN without grouping yields a single row, so there is
                                     // nothing further to read.
                                     return false;
                                 });
        }
        const int lastDay = Prefs::ShortPrefs(Prefs::kDataViewLastDay);
        const QDate last = lastDay > 0 ? Utilities::DateFromInteger(lastDay) : today;
        return std::make_pair(first, last);
    });
}

// Const because the object stays as it is; only the preferences are written. An invalid date
// leaves the day remembered earlier in place, yet goes into the settings unchanged.
DataViewSettings DViewSetupChoices::Accept(const QDate& first, const QDate& last) const
{
    return Trail("DViewSetupChoices.Accept", [&] {
        if (first.isValid())
            Prefs::ShortPrefs(Prefs::kDataViewFirstDay) = Utilities::DateInteger(first);
        if (last.isValid())
            Prefs::ShortPrefs(Prefs::kDataViewLastDay) = Utilities::DateInteger(last);
        DataViewSettings settings;
        settings.include = m_include;
        settings.group = m_group;
        // value falls back on None when the position is outside the list, where at would assert.
        settings.sort = m_subSorts.value(m_subSort, DataViewSettings::SubSort::None);
        settings.first = first;
        settings.last = last;
        settings.subset = m_subset;
        return settings;
    });
}
