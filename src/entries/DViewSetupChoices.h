#pragma once

#include "entries/DataViewSettings.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <utility>

// The choices of the data viewer's setup dialog, apart from its controls:
// which entries, the grouping, the sub-sort, the subset and the date range.
// The three list choices are remembered in the preferences the moment they
// change, the dates once the dialog's OK takes them; the subset is never
// remembered. Items are known by position, never by their (renameable)
// terms.
class DViewSetupChoices {
public:
    // Starts from the remembered choices; a remembered grouping outside the
    // list is replaced (and remembered) as the first, a sub-sort beyond its
    // list falls back to the first item. The subset starts empty.
    DViewSetupChoices();

    // "All entries", "Only new entries", "Only exported entries".
    [[nodiscard]] static QStringList IncludeItems();
    // The client, project, category, timekeeper and date terms, in the
    // positions of DataViewSettings::Group.
    [[nodiscard]] static QStringList GroupItems();
    // The sub-sorts offered with the grouping: date, project, category,
    // timekeeper, charges and client, less those the grouping makes
    // pointless (its own, and the client with the project); and the terms
    // that show them.
    [[nodiscard]] static QList<DataViewSettings::SubSort> SubSortKinds(int group);
    [[nodiscard]] static QStringList SubSortItems(int group);
    // The term of a sub-sort as the user calls it.
    [[nodiscard]] static QString SubSortTerm(DataViewSettings::SubSort sort);

    [[nodiscard]] int Include() const { return m_include; }
    void SetInclude(int position);

    [[nodiscard]] int Group() const { return m_group; }
    // Takes another grouping: the sub-sort list is rebuilt (its position
    // kept where the new list is long enough, else the first) and the
    // subset emptied.
    void SetGroup(int position);

    [[nodiscard]] QStringList SubSorts() const { return SubSortItems(m_group); }
    [[nodiscard]] const QList<DataViewSettings::SubSort>& SubSortList() const { return m_subSorts; }
    [[nodiscard]] int SubSort() const { return m_subSort; }
    void SetSubSort(int position);

    // Whether the grouping has a subset to choose (every one but the date).
    [[nodiscard]] bool SubsetAllowed() const { return m_group != DataViewSettings::ByDate; }
    [[nodiscard]] const QList<int>& Subset() const { return m_subset; }
    // Asks the application's chooser of the grouping's kind for the subset,
    // which then replaces the one held (Cancel leaves none); does nothing
    // for the date grouping or without an application object.
    void ChooseSubset();

    // The date range the dialog opens with: the remembered days, else the
    // earliest entry's date (today when there is no entry or no data file)
    // and today.
    [[nodiscard]] static std::pair<QDate, QDate> InitialDates(const QDate& today);

    // The settings for the data viewer with the dates given; remembers the
    // dates that are given (a null date is none and is not remembered).
    [[nodiscard]] DataViewSettings Accept(const QDate& first, const QDate& last) const;

private:
    void loadSubSorts();

    int m_include = DataViewSettings::AllEntries;
    int m_group = DataViewSettings::ByClient;
    QList<DataViewSettings::SubSort> m_subSorts;
    int m_subSort = 0;
    QList<int> m_subset;
};
