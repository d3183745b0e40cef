// Time and expense subtotals: each value of a report's group (a project, a
// timekeeper, a day, a category) gets one subtotal of its time entries and
// one of its expense entries, summed over the entries its own groups show.

#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportConstants.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "data/EntryType.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportGroupSums.h"
#include "reports/engine/ReportSubTotals.h"

#include <algorithm>
#include <utility>


namespace {

// A group of entries: not the heading or closing group of a sub-sorted
// value, not a retainer group, and holding rows.
bool HoldsEntries(const ReportData& group)
{
    return !group.isRetainerData && !group.BodyFldOnly && !group.SuppressBodyField && !group.DataArr().isEmpty();
}

// Rows in the order of their category text; rows of one category keep
// their order.
void SortByCategory(ReportData& group)
{
    std::stable_sort(group.DataArr().begin(), group.DataArr().end(), [](const ReportRow& a, const ReportRow& b) {
        return a.Text(QStringLiteral("Category")).compare(b.Text(QStringLiteral("Category")), Qt::CaseInsensitive) < 0;
    });
}

QString SubtotalName(Prefs::StringPref kind)
{
    return Prefs::StringPrefs(kind) + QLatin1Char(' ') + Prefs::StringPrefs(Prefs::kSubtotalTerm);
}

// The group value a group belongs to: the one the load loop gave it, else
// its project.
int ValueOf(const ReportData& group)
{
    return group.GroupValue.value_or(group.JobID);
}

// Whether the conditions leave out every entry of the type: one of them
// holds the entry type to another, or keeps this one out.
bool LeavesOutType(const ReportCriteria& where, EntryType type)
{
    const int stored = StoredNumber(type);
    const QList<ReportCondition> conditions = where.Conditions();
    return std::any_of(conditions.cbegin(), conditions.cend(), [&](const ReportCondition& condition) {
        if (condition.column != ReportColumn::Type || condition.values.size() != 1)
            return false;
        const int value = condition.values.front().toInt();
        return (condition.op == ReportOperator::Equal && value != stored)
               || (condition.op == ReportOperator::NotEqual && value == stored);
    });
}

} // namespace

void ReportControl::LoadTimeExpenseSubtotalData(ReportGroups& groups, bool passesBehind)
{
    Trail("ReportControl.LoadTimeExpenseSubtotalData", [&] {
        ReportGroups result;
        result.reserve(groups.size());
        qsizetype start = 0;
        while (start < groups.size()) {
            // A run: the consecutive groups of one group value. A timekeeper,
            // day or category is its own run whatever the project of its
            // first row.
            qsizetype end = start + 1;
            const int value = groups.at(start) ? ValueOf(*groups.at(start)) : 0;
            while (end < groups.size() && groups.at(end) && ValueOf(*groups.at(end)) == value)
                ++end;
            ReportGroups run(groups.cbegin() + start, groups.cbegin() + end);
            run.removeAll(nullptr);
            if (!run.isEmpty())
                LoadTimeExpenseLoop(run, passesBehind);
            result.append(run);
            start = end;
        }
        groups = std::move(result);
    });
}

void ReportControl::LoadTimeExpenseLoop(ReportGroups& run, bool passesBehind)
{
    Trail("ReportControl.LoadTimeExpenseLoop", [&] {
        const EntryType firstKind =
            SubSortCol.compare(QLatin1String("Show Time entries first"), Qt::CaseInsensitive) == 0 ? EntryType::Activity
                                                                                                   : EntryType::Expense;
        const EntryType secondKind = firstKind == EntryType::Activity ? EntryType::Expense : EntryType::Activity;

        // The groups that show entries; the heading and closing groups of a
        // sub-sorted value and retainer groups keep what they have.
        ReportGroups entries;
        for (const auto& group : std::as_const(run)) {
            if (HoldsEntries(*group))
                entries.append(group);
        }
        if (entries.isEmpty())
            return;

        // Summed once the groups they go to are known (below).
        auto time = std::make_shared<ReportSubTotals>();
        time->SetName(SubtotalName(Prefs::kTimeTerm));
        auto expense = std::make_shared<ReportSubTotals>();
        expense->SetName(SubtotalName(Prefs::kExpenseTerm));
        const auto& first = firstKind == EntryType::Activity ? time : expense;
        const auto& second = firstKind == EntryType::Activity ? expense : time;

        // Each kind's entries summed already.
        bool summed = false;
        if (entries.size() > 1) {
            // The first group holding an entry of the second kind ends the
            // groups of the first kind; the last group closes the second.
            const auto p = std::find_if(entries.cbegin(), entries.cend(), [&](const auto& group) {
                return group->CountRowsOfType(secondKind) > 0;
            });
            if (p != entries.cend()) {
                if (p != entries.cbegin()) {
                    (*(p - 1))->Subtotals(first);
                    (*p)->isExpenseType = false;
                }
                entries.last()->Subtotals(second);
                entries.last()->isExpenseType = secondKind == EntryType::Expense;
            } else {
                entries.last()->Subtotals(first);
                entries.last()->isExpenseType = firstKind == EntryType::Expense;
            }
        } else {
            const auto& group = entries.first();
            if (group->IsMixed()) {
                // Each kind summed under the group's conditions as they are.
                time->AddSums(*MakeTimeExpenseSubtotal(EntryType::Activity, entries, passesBehind));
                expense->AddSums(*MakeTimeExpenseSubtotal(EntryType::Expense, entries, passesBehind));
                summed = true;
                // The entries of the second kind move, in their order, into a
                // group of their own right after this one.
                auto split = group->Copy();
                ReportRows kept;
                ReportRows moved;
                for (const ReportRow& row : std::as_const(group->DataArr())) {
                    if (row.Text(QStringLiteral("Type")) == QString::number(StoredNumber(secondKind)))
                        moved.append(row);
                    else
                        kept.append(row);
                }
                group->SetData(std::move(kept));
                split->SetData(std::move(moved));
                split->Criteria = group->Criteria;
                split->Criteria.Add(ReportColumn::Type, ReportOperator::Equal, secondKind);
                group->Criteria.Add(ReportColumn::Type, ReportOperator::NotEqual, secondKind);
                group->Subtotals(first);
                group->isExpenseType = firstKind == EntryType::Expense;
                split->Subtotals(second);
                split->isExpenseType = secondKind == EntryType::Expense;
                if (Summarize) {
                    SortByCategory(*group);
                    SortByCategory(*split);
                }
                run.insert(run.indexOf(group) + 1, split);
            } else {
                const bool expenses = group->CountRowsOfType(EntryType::Expense) > 0;
                group->Subtotals(expenses ? expense : time);
                group->isExpenseType = expenses;
            }
        }

        // A kind's subtotal that goes to the one group of the value holding
        // entries of that kind, a long one whose sums are being summed
        // behind the page (its kinds apart), takes that pass's sums of the
        // kind once they are in, as the group's own subtotals would: page 1
        // does not wait for its entries to be summed again. Else the kind's
        // entries are summed now.
        for (const auto& kind : {std::pair{EntryType::Activity, time}, std::pair{EntryType::Expense, expense}}) {
            if (summed)
                break;
            const EntryType type = kind.first;
            const std::shared_ptr<ReportSubTotals>& totals = kind.second;
            const auto given = std::find_if(entries.cbegin(), entries.cend(),
                                            [&](const auto& group) { return group->Subtotals() == totals; });
            const bool alone =
                given != entries.cend() && std::all_of(entries.cbegin(), entries.cend(), [&](const auto& group) {
                    return group == *given || LeavesOutType(group->Criteria, type);
                });
            ReportData* const receiver = given != entries.cend() ? given->get() : nullptr;
            if (alone && receiver->PendingSums && receiver->PendingSums->KeepsKinds()
                && receiver->PendingSums->Criteria() == receiver->Criteria && !receiver->KeptKindSumsOf(type)) {
                receiver->SubtotalKindBehind = type;
                continue;
            }
            totals->AddSums(*MakeTimeExpenseSubtotal(type, entries, passesBehind));
        }

        // The kept sums have done their work.
        for (const auto& group : std::as_const(run))
            group->KindSumsKept.reset();

        // The value's heading texts print once, above its first group. The
        // groups of a sub-sorted value keep their own body fields.
        const bool subSorted = run.first()->BodyFldOnly;
        for (qsizetype i = 1; i < run.size(); ++i) {
            ReportData& group = *run.at(i);
            group.ProjectDescription.clear();
            if (!subSorted)
                group.MainBodyFldStr.clear();
            if (Summarize && i >= 2)
                SortByCategory(group);
        }
    });
}

std::shared_ptr<ReportSubTotals> ReportControl::MakeTimeExpenseSubtotal(EntryType type, const ReportGroups& groups,
                                                                       bool passesBehind)
{
    return Trail("ReportControl.MakeTimeExpenseSubtotal", [&] {
        // Each group's entries of the kind under its own conditions, added
        // up: the subtotal covers exactly the rows the groups show.
        auto totals = std::make_shared<ReportSubTotals>();
        for (const auto& group : groups) {
            // A group held to the other kind, or kept from this one, has
            // none of its entries.
            if (LeavesOutType(group->Criteria, type))
                continue;
            // Those the pass that summed the group kept, while its
            // conditions are the ones it summed under.
            if (const ReportSubTotals* kept = group->KeptKindSumsOf(type)) {
                totals->AddSums(*kept);
                continue;
            }
            // A long group's pass behind the page sums its kinds apart
            // too, over the same conditions.
            if (passesBehind && group->PendingSums && group->PendingSums->Criteria() == group->Criteria) {
                const std::optional<ReportGroupSums::Result>& summed = group->PendingSums->Wait();
                if (const ReportSubTotals* kind = summed && summed->kindSums ? summed->kindSums->Of(type) : nullptr) {
                    totals->AddSums(*kind);
                    continue;
                }
            }
            ReportCriteria where = group->Criteria;
            where.Add(ReportColumn::Type, ReportOperator::Equal, type);
            ReportSubTotals part;
            LoadSums(where, part, QStringLiteral("ReportControl.MakeTimeExpenseSubtotal"));
            totals->AddSums(part);
        }
        return totals;
    });
}
