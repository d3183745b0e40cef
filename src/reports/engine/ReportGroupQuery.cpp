// The query of one data group: the entries of one group value (and sub-sort
// value) under the report's conditions.

#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportConstants.h"

#include "core/BackgroundJob.h"
#include "core/StepsBehind.h"
#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/EntryType.h"
#include "data/LookupIndexes.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RawRows.h"
#include "data/RecordSet.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportEntryAmounts.h"
#include "reports/engine/ReportGroupSums.h"
#include "reports/engine/ReportGroupsAhead.h"
#include "reports/engine/ReportQueryFailure.h"
#include "reports/engine/ReportRowSource.h"
#include "reports/engine/ReportSubTotals.h"

#include <QHash>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <optional>

namespace {

// The rows of an invoice's project read and made into its rows at a time,
// and those of its first batch, made into rows as they are read, before
// the next are read: the rows after them are made beside the reading.
constexpr qsizetype kInvoiceRowBatch = 250;
constexpr qsizetype kInvoiceFirstRows = 50;

// The rows the first pages of a preview show at most: a long group behind
// a window's page 1 is counted at least as far before it, so that those
// pages end where its rows do while the rest is counted behind them.
constexpr qsizetype kFirstPagesRows = 2000;

// The statement of the ids of the group's first entries in its order,
// found without the joins its rows take, so the sort holds ids and keys only.
// With byDate, read from the entry date's index: for a group that is a
// large part of the file, the first entries are then found without sorting
// the group.
ReportStatement FirstEntriesStatement(const ReportCriteria& where, const QString& sortOrder, qsizetype count,
                                      bool byDate = false)
{
    const QString select = QStringLiteral("SELECT ") + where.ColumnName(ReportColumn::ID)
                           + QStringLiteral(" AS EntryID FROM DataEntryTable");
    ReportStatement statement = where.Statement(select, QStringLiteral(" ORDER BY ") + sortOrder);
    if (byDate) {
        if (const std::optional<QString> seeking = ReportRowSource::DateSeekingQuery(select, where, sortOrder))
            statement.sql = *seeking;
    }
    statement.sql += QStringLiteral(" LIMIT ?");
    statement.values << static_cast<qlonglong>(count);
    return statement;
}

// The entries the data file has held, about.
double FileRows(OBDataBase* db, const QString& place)
{
    double fileRows = 0;
    const bool read = QMDQuery::forEachRow(db, place, QStringLiteral("SELECT MAX(rowid) AS Entries FROM DataEntryTable"),
                                           {}, [&](const QueryRow& row) {
                                               fileRows = row.Double(0);
                                               return false;
                                           });
    if (!read)
        throw ReportQueryFailure(place);
    return fileRows;
}

// Whether reading a group of the rows from the entry date's index passes
// fewer entries of other groups on the way to its first held rows (about
// held * file / rows of them) than the group has rows to sort.
bool FirstEntriesByDate(OBDataBase* db, const QString& place, qsizetype rows)
{
    const double groupRows = static_cast<double>(rows);
    return groupRows * groupRows > static_cast<double>(ReportRowSource::HeldRows()) * FileRows(db, place);
}

// The fewest rows for which a group is read from the entry date's index,
// less one: its first entries (FirstEntriesByDate) and its rest a stretch
// at a time (ReportRowSource::ReadStart). A group counted up to one past
// one of them is read as its whole count would have it.
struct ByDateAbove {
    qsizetype first = 0;
    qsizetype rest = 0;
};

ByDateAbove ByDateAboveIn(OBDataBase* db, const QString& place)
{
    const double fileRows = FileRows(db, place);
    const auto above = [fileRows](qsizetype rows) {
        return static_cast<qsizetype>(std::ceil(std::sqrt(static_cast<double>(rows) * fileRows)));
    };
    return {above(ReportRowSource::HeldRows()),
            above(std::max(ReportRowSource::HeldRows(), ReportRowSource::TypicalStretch()))};
}

// The most group values a count of a run's entries names in its statement.
constexpr qsizetype kStretchCountValues = 500;

// The statement that counts the group's entries as far as the value bound
// last, no further.
ReportStatement CountStatement(const ReportCriteria& where)
{
    return where.Statement(QStringLiteral("SELECT COUNT(*) AS Rows FROM (SELECT 1 FROM DataEntryTable"),
                           QStringLiteral(" LIMIT ?)"));
}

// The entries a count's statement counts, as far as limit, no further.
qsizetype CountUpTo(OBDataBase* db, const QString& place, const ReportStatement& count, qsizetype limit)
{
    const std::optional<qsizetype> rows = ReportRowSource::CountUpTo(db, place, count, limit);
    if (!rows)
        throw ReportQueryFailure(place);
    return *rows;
}

// The group's entries counted as far as limit, no further.
qsizetype CountUpTo(OBDataBase* db, const QString& place, const ReportCriteria& where, qsizetype limit)
{
    return CountUpTo(db, place, CountStatement(where), limit);
}

// The count of the entries of the group's own value, from that column's
// index without reading a row: at least as many as the group has. Nothing
// where the column has no index of its own.
std::optional<ReportStatement> OwnValueCount(const ReportCriteria& where, ReportColumn column, const QVariant& value)
{
    ReportCriteria own(ReportCriteria::Entries::Time);
    if (where.IsDailyLog() || !LookupIndexes::Leads(u"DataEntryTable", own.ColumnName(column)))
        return std::nullopt;
    own.AddGroupCondition(column, ReportOperator::Equal, value);
    return CountStatement(own);
}

std::optional<QList<int>> FirstEntries(OBDataBase* db, const QString& place, const ReportStatement& statement)
{
    QList<int> ids;
    const bool read = QMDQuery::forEachRow(db, place, statement.sql, statement.values, [&](const QueryRow& row) {
        ids.append(static_cast<int>(row.Int(0)));
        return true;
    });
    if (!read)
        return std::nullopt;
    return ids;
}

// The same on a connection of its own, so it reads while the group's
// subtotals are summed on the report's; nothing when it cannot (the
// report's connection then reads them and logs why).
std::optional<QList<int>> FirstEntriesApart(const QString& file, const ReportStatement& statement)
{
    OBDataBase db(file);
    if (!db.Connect(false, false, true))
        return std::nullopt;
    QList<int> ids;
    const bool read = db.ForEachRow(statement.sql, statement.values, [&](const QueryRow& row) {
        ids.append(static_cast<int>(row.Int(0)));
        return true;
    });
    if (!read)
        return std::nullopt;
    return ids;
}

// How many entries a long group has, and whether any is a retainer entry
// (asked only where the conditions let retainer entries in): one read of
// the group's entries, their types only, without the sums.
struct GroupCount {
    qsizetype rows = 0;
    bool retainers = false;
};

GroupCount CountGroup(OBDataBase* db, const QString& place, const ReportCriteria& where, bool askRetainers)
{
    const QString type = where.ColumnName(ReportColumn::Type);
    QString select = QStringLiteral("SELECT COUNT(*) AS Rows");
    if (askRetainers)
        select += QStringLiteral(", MAX(") + type + QStringLiteral(" = ?) AS Retainers");
    ReportStatement statement = where.Statement(select + QStringLiteral(" FROM DataEntryTable"), QString());
    if (askRetainers)
        statement.values.prepend(StoredNumber(EntryType::Retainer));
    GroupCount count;
    const bool read = QMDQuery::forEachRow(db, place, statement.sql, statement.values, [&](const QueryRow& row) {
        count.rows = row.Int(0);
        count.retainers = askRetainers && row.Int(1) != 0;
        return false;
    });
    if (!read)
        throw ReportQueryFailure(place);
    return count;
}

} // namespace

std::optional<ReportColumn> ReportControl::GroupValueColumn(const QString& groupColumn) const
{
    // Date and daily-log reports tell their groups apart by the day.
    if (GroupsByEntryDate(RType) || m_dlQuery)
        return ReportColumn::EntryDate;
    return ReportCriteria::FindColumn(groupColumn);
}

ReportStatement ReportControl::FirstValueStatement(OBDataBase& db, const ReportCriteria& valueWhere, ReportColumn group,
                                                  int groupValue, const QString& sortOrder, bool countFirst) const
{
    const QString select = QStringLiteral("SELECT ") + valueWhere.ColumnName(ReportColumn::ID)
                           + QStringLiteral(" AS EntryID FROM DataEntryTable");
    if (sortOrder.isEmpty())
        return valueWhere.Statement(select, QStringLiteral(" LIMIT 1"));
    // Counted from its own column's index as far as that choice needs, no
    // further, as a long group's first entries are.
    bool byDate = false;
    if (countFirst) {
        const QString place = QStringLiteral("ReportControl.ValueHeading");
        if (const std::optional<ReportStatement> own = OwnValueCount(valueWhere, group, groupValue))
            byDate = FirstEntriesByDate(&db, place, CountUpTo(&db, place, *own, ByDateAboveIn(&db, place).first + 1));
    }
    return FirstEntriesStatement(valueWhere, sortOrder, 1, byDate);
}

bool ReportControl::WithinAStretch(const QList<int>& values, const QString& groupColumn) const
{
    const QString place = QStringLiteral("ReportControl.WithinAStretch");
    OBDataBase* db = DBOps::DataDB();
    if (!db)
        throw ReportQueryFailure(place);
    // A group column the criteria do not know gives no groups.
    const std::optional<ReportColumn> column = GroupValueColumn(groupColumn);
    if (!column)
        return true;
    // The values' own entries, counted from their column's index without
    // reading a row; every entry of the file where the values are many or
    // the column has no index of its own. Never fewer than the run's.
    ReportCriteria own(ReportCriteria::Entries::Time);
    if (values.size() <= kStretchCountValues && LookupIndexes::Leads(u"DataEntryTable", own.ColumnName(*column)))
        own.AddGroupIn(*column, values);
    return CountUpTo(db, place, own, FirstGatherRows() + 1) <= FirstGatherRows();
}

std::optional<ReportControl::FirstValues> ReportControl::FirstValuesOf(OBDataBase* db, const ReportCriteria& where,
                                                                       ReportColumn group, ReportColumn column,
                                                                       qsizetype entries, const QString& place) const
{
    if (where.IsDailyLog())
        return std::nullopt;
    if (column != ReportColumn::EntryDate) {
        if (CountUpTo(db, place, where, entries + 1) <= entries)
            return std::nullopt;
        // No index orders the value's entries by the column: they are
        // counted value by value in one pass over them in no order, which
        // costs far less than sorting them. An entry without a sub-sort
        // value is in no group.
        std::map<qlonglong, qsizetype> counts;
        const ReportStatement values = where.Statement(
            QStringLiteral("SELECT ") + where.ColumnName(column) + QStringLiteral(" FROM DataEntryTable"));
        const bool read = QMDQuery::forEachRow(db, place, values.sql, values.values, [&](const QueryRow& row) {
            if (!row.IsNull(0))
                ++counts[row.Int(0)];
            return true;
        });
        if (!read)
            throw ReportQueryFailure(place);
        qsizetype before = 0;
        for (auto value = counts.cbegin(); value != counts.cend(); ++value) {
            before += value->second;
            if (before <= entries)
                continue;
            if (std::next(value) == counts.cend())
                return std::nullopt;
            FirstValues first;
            first.upTo = static_cast<int>(value->first);
            return first;
        }
        return std::nullopt;
    }
    const qsizetype counted = CountUpTo(db, place, where, std::max(entries, ByDateAboveIn(db, place).first) + 1);
    if (counted <= entries)
        return std::nullopt;
    FirstValues days;
    days.byDate = FirstEntriesByDate(db, place, counted);
    const QString date = where.ColumnName(ReportColumn::EntryDate);
    const QString select = QStringLiteral("SELECT ") + date + QStringLiteral(" AS qm_day FROM DataEntryTable");
    ReportStatement bound = where.Statement(select, QStringLiteral(" ORDER BY ") + date);
    if (days.byDate) {
        // The value's own column leads the order, which its one value leaves
        // as the dates' order: its condition is tested on each row, not
        // looked up in its index.
        if (const std::optional<QString> seeking = ReportRowSource::DateSeekingQuery(
                select, where, where.ColumnName(group) + QStringLiteral(", ") + date))
            bound.sql = *seeking;
    }
    bound.sql += QStringLiteral(" LIMIT 1 OFFSET ?");
    bound.values << static_cast<qlonglong>(entries);

    const auto found = QMDQuery::selectRows(db, place, bound.sql, bound.values);
    if (!found)
        throw ReportQueryFailure(place);
    if (found->AtEnd())
        return std::nullopt;
    days.upTo = static_cast<int>(found->Int(0));
    ReportCriteria later = where;
    later.Add(ReportColumn::EntryDate, ReportOperator::AtLeast, qlonglong(days.upTo) + 1);
    const ReportStatement more = later.Statement(QStringLiteral("SELECT 1 FROM DataEntryTable"), QStringLiteral(" LIMIT 1"));
    const std::optional<bool> any = QMDQuery::hasRow(db, place, more.sql, more.values);
    if (!any)
        throw ReportQueryFailure(place);
    if (!*any)
        return std::nullopt;
    return days;
}

bool ReportControl::GetReportGridSet(int groupValue, const QString& groupColumn, const QString& sortOrder,
                                     ReportData& group, const QString& subSortColumn, int subSortValue,
                                     const ReportCriteria& criteria, bool mayStream, qsizetype shortHeld, bool sumRows,
                                     const ReportKnownGroup* known)
{
    return Trail("ReportControl.GetReportGridSet", [&]() -> bool {
        const QString place = QStringLiteral("ReportControl.GetReportGridSet");
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            throw ReportQueryFailure(place);

        ReportCriteria where = criteria;
        const std::optional<ReportColumn> column = GroupValueColumn(groupColumn);
        if (!column)
            return false;
        where.AddGroupCondition(*column, ReportOperator::Equal, groupValue);
        if (!subSortColumn.isEmpty() && subSortValue > kNoSubSortValue) {
            const auto subSort = ReportCriteria::FindColumn(subSortColumn);
            if (!subSort)
                return false;
            where.AddGroupCondition(*subSort, ReportOperator::Equal, subSortValue);
        }

        // A summary's rows per billing category are made from the entries'
        // own rows, so each sums the amounts its entries show.
        QString after;
        if (!sortOrder.isEmpty())
            after += QStringLiteral(" ORDER BY ") + sortOrder;
        const QString select = BuildReportSelectClause();

        // A group of very many rows holds its first ones: the rest are read
        // while the report renders, so the first page shows at once and a
        // rendering holds a few pages of rows at a time. Retainer rows move
        // to the top of their group, so a group with any is held whole.
        // The entries are counted by type in the pass that sums the group's
        // subtotals, so a long group is read once before its first page;
        // in a window that shows its first page before its totals, that pass
        // runs behind the page, and the group is only counted before it
        // (as far as the choice of how to read its first rows needs).
        std::optional<QHash<int, qsizetype>> counts;
        qsizetype total = 0;
        std::optional<ReportSubTotals> sums;
        // Where the report takes time and expense subtotals, the group's
        // time and expense entries summed apart in the pass that sums it.
        std::optional<ReportKindSums> kindSums;
        // The first entries found on a connection of their own while the
        // group is summed on this one.
        std::optional<QList<int>> firstFound;
        std::unique_ptr<BackgroundJob> firstApart;
        std::optional<ReportStatement> firstStatement;
        std::shared_ptr<ReportGroupSums> behind;
        // The count of a long group's own entries that its rest goes on with.
        std::optional<ReportStatement> furtherCount;
        // A short group read with others already has its count, sums and
        // first entry; one of them without entries has no rows.
        const ReportKnownGroup* shortKnown =
            known && mayStream && !sortOrder.isEmpty() && known->Entries() <= ReportRowSource::StreamAbove()
                ? known
                : nullptr;
        if (shortKnown) {
            if (shortKnown->Entries() == 0)
                return false;
            counts = ReportRowSource::ByType(shortKnown->rowsByType);
            sums = shortKnown->sums;
            if (shortKnown->kindSums && ShowTimeExpenseSubtotals && RType != ReportType::ProjectTotals)
                kindSums = shortKnown->kindSums;
            total = shortKnown->Entries();
            firstFound = QList<int>{shortKnown->firstEntry};
        } else if (mayStream && !sortOrder.isEmpty()) {
            // Behind a window's page 1 the group is counted once, as far as
            // its first pages and the choice of how to read its first rows
            // need.
            // A group its own value's index shows short is not counted
            // before its sums, which count it (a firm's many matters each
            // read once). Behind a window's page 1 that one count goes as
            // far as the choice of reading the group's first rows by date
            // needs too; the choice for its rest, which may need more,
            // counts on as the rest is first read, after page 1
            // (ReportRowSource::ReadStart's countOn).
            const ByDateAbove byDateAbove = m_sumsBehind ? ByDateAboveIn(db, place) : ByDateAbove{};
            const std::optional<ReportStatement> ownCount = OwnValueCount(where, *column, groupValue);
            const qsizetype ownLimit = std::max(ReportRowSource::StreamAbove(), byDateAbove.first) + 1;
            std::optional<qsizetype> most;
            if (ownCount)
                most = CountUpTo(db, place, *ownCount, ownLimit);
            // Behind a window's page 1 a group its value's index counts is
            // long once it has more rows than page 1 holds: it is counted
            // as far as its first pages, and its sums are counted behind
            // them, so page 1 waits on no more of a matter than it shows.
            const qsizetype shortUpTo = m_sumsBehind ? ReportRowSource::HeldRows() : ReportRowSource::StreamAbove();
            const bool ownShort = most && *most <= shortUpTo;
            const qsizetype longAbove = m_sumsBehind && most ? std::min(shortUpTo, kFirstPagesRows)
                                                             : ReportRowSource::StreamAbove();
            // Counted through the report's conditions as far as the choice
            // of long or short needs, and behind a window's page 1 as far as
            // the choice of reading it by date too, unless its value's own
            // index counts its entries for that without reading them (below).
            // A long group is then taken to have at least as many entries as
            // its value's own index counts, up to what the choice of reading
            // it by date needs (below): where that is more than its first
            // pages show, a count through the report's conditions tells no
            // more than whether it is long, and stops there.
            qsizetype limit = longAbove;
            if (m_sumsBehind && !most)
                limit = std::max({limit, byDateAbove.rest, kFirstPagesRows});
            else if (m_sumsBehind && std::min(*most, byDateAbove.rest + 1) <= kFirstPagesRows)
                limit = std::max(limit, kFirstPagesRows);
            const qsizetype counted = ownShort ? *most : CountUpTo(db, place, where, limit + 1);
            const bool isLong = !ownShort && counted > longAbove;
            if (isLong && m_sumsBehind) {
                // Counted first, without the sums: a group that is most of
                // the file then finds its first entries from the entry
                // date's index, and the pass that sums it runs behind.
                // It is counted only as far as that choice needs: the pass
                // behind counts it whole, and its rest takes that count with
                // its counts by type, before anything but its first pages is
                // shown. Whether a retainer row holds it whole is looked up
                // among the file's retainer entries (or, where they are too
                // many, by counting it whole).
                GroupCount count;
                count.rows = counted;
                // Its value's entries as far as the choice of reading it by
                // date needs: as many as it has under the report's
                // conditions, or more. The pass behind counts it whole.
                if (most)
                    count.rows = std::max(counted, std::min(*most, byDateAbove.rest + 1));
                // Its own count stopped short of what the choice for its
                // rest needs.
                bool countsFurther = most && *most >= ownLimit && ownLimit <= byDateAbove.rest;
                if (IncludeRetainers) {
                    if (const std::optional<bool> retainers = HoldsRetainerEntries(where, place)) {
                        count.retainers = *retainers;
                    } else {
                        count = CountGroup(db, place, where, true);
                        countsFurther = false;
                    }
                }
                if (!count.retainers && count.rows > longAbove) {
                    total = count.rows;
                    // Whether the file's retainers leave the applied
                    // entries out of the sums is asked behind the page too.
                    behind = std::make_shared<ReportGroupSums>(
                        db->FilePath(), where, IncludeRetainers, ShowTimeExpenseSubtotals && RType != ReportType::ProjectTotals);
                    firstStatement = FirstEntriesStatement(where, sortOrder, ReportRowSource::HeldRows(),
                                                           FirstEntriesByDate(db, place, total));
                    if (countsFurther)
                        furtherCount = ownCount;
                }
            } else if (isLong) {
                // A long group's first entries are found meanwhile.
                firstStatement = FirstEntriesStatement(where, sortOrder, ReportRowSource::HeldRows());
                firstApart = std::make_unique<BackgroundJob>(
                    QStringLiteral("First entries"),
                    [&firstFound, file = db->FilePath(), statement = *firstStatement](const std::atomic<bool>&) {
                        firstFound = FirstEntriesApart(file, statement);
                    });
                firstApart->Start();
            }
            if (!behind) {
                counts.emplace();
                sums.emplace();
                if (ShowTimeExpenseSubtotals && RType != ReportType::ProjectTotals)
                    kindSums.emplace();
                LoadSums(where, *sums, place, &*counts, kindSums ? &*kindSums : nullptr);
                total = ReportGroupSums::Result::EntriesOf(*counts);
            }
        }
        // A short group streams only past its first shortHeld rows; a group
        // with a retainer row is held whole.
        if (counts
            && ((total <= ReportRowSource::StreamAbove() && !(shortHeld > 0 && total > shortHeld))
                || (IncludeRetainers && counts->value(StoredNumber(EntryType::Retainer)) > 0)))
            counts.reset();
        const bool streams = counts || behind;
        // The group's first entries, where it holds those alone.
        std::optional<QList<int>> heldIDs;
        int lastHeld = 0;
        if (streams) {
            // The held rows are those of the first entries, read whole.
            if (firstApart)
                firstApart->Wait();
            std::optional<QList<int>> first = std::move(firstFound);
            if (!first) {
                if (!firstStatement)
                    firstStatement = FirstEntriesStatement(where, sortOrder,
                                                           total <= ReportRowSource::StreamAbove()
                                                               ? shortHeld
                                                               : ReportRowSource::HeldRows());
                first = FirstEntries(db, place, *firstStatement);
            }
            if (!first)
                throw ReportQueryFailure(place);
            lastHeld = first->isEmpty() ? 0 : first->last();
            heldIDs = std::move(first);
        }
        // A report that reads its rows with fewer columns reads the group's
        // header values apart: the report's columns of its first entry.
        const QString rowsSelect =
            IsInvoice() && !streams && subSortColumn.isEmpty() ? BuildRowsSelectClause() : select;
        // The statement of the rows the group holds, made where they are
        // read (not for a row read with other groups').
        const auto heldStatement = [&]() -> ReportStatement {
            if (rowsSelect != select)
                return where.Statement(rowsSelect, after);
            if (!heldIDs)
                return where.Statement(select, after);
            ReportCriteria firstRows = where;
            firstRows.AddGroupIn(ReportColumn::ID, *heldIDs);
            return firstRows.Statement(select, after);
        };
        // The first entry of a result, whose header values the group takes.
        const auto firstEntry = [&](const RecordSet& rows) {
            const int idColumn = rows.ColumnIndex(QStringLiteral("EntryID"));
            return rowsSelect == select || idColumn < 0 ? 0 : static_cast<int>(rows.Int(idColumn));
        };
        const auto initialize = [&](int first, RecordSet& shown) {
            if (rowsSelect == select) {
                group.InitializeValues(shown, m_layout, RType, subSortColumn, m_exportRun);
                return;
            }
            ReportCriteria headerRow = where;
            headerRow.AddGroupIn(ReportColumn::ID, {first});
            const ReportStatement headerStatement = headerRow.Statement(select);
            const auto header = QMDQuery::selectRows(db, place, headerStatement.sql, headerStatement.values);
            if (!header || header->AtEnd())
                throw ReportQueryFailure(place);
            group.InitializeValues(*header, shown, m_layout, subSortColumn, m_exportRun);
        };
        // A short group read with others holds its first entry's row, read
        // with theirs, or that row built already as the group builds it
        // (and read again should the group build it otherwise).
        const bool rowKnown = shortKnown && streams && (shortKnown->firstRow || shortKnown->firstBuilt)
                              && lastHeld == shortKnown->firstEntry
                              && rowsSelect == select && shortKnown->firstRowSelect == select;
        const ReportKnownGroup::Built* built = rowKnown && !Summarize ? shortKnown->firstBuilt.get() : nullptr;
        if (IsInvoice() && !Summarize && subSortColumn.isEmpty() && !streams) {
            // An invoice holds every row of its projects: each is read a
            // batch at a time and made into its rows before the next batch
            // is read, so a long project never holds its whole result
            // beside its rows. With sumRows its subtotals are summed from
            // the rows as they are read, as the pass over its entries sums
            // them. The batches after the first are summed here, in their
            // order, and made into rows beside the reading of the next; the
            // first, whose heading is read over this connection, here.
            bool any = false;
            group.TaxesCarried.reset();
            const bool leaveApplied = sumRows && !where.IsDailyLog() && LeavesAppliedOut(place);
            std::optional<ReportGroupSums::Pass> pass;
            if (sumRows)
                pass.emplace(leaveApplied, ReportEntryAmounts::HoursInMinutes(), true);
            const auto sum = [&](RecordSet& batch) {
                if (!pass)
                    return;
                for (batch.MoveFirst(); !batch.AtEnd(); batch.MoveNext())
                    pass->Add(batch);
                batch.MoveFirst();
            };
            // The rows are copied here as the statement gives them, a batch
            // at a time. The first batch is made into rows here; each after
            // it is made into rows of its own, on a lane or here, whichever
            // takes it first, its values let go of on the thread that made
            // them; a batch's rows join the group's once it and every batch
            // before it are made.
            struct BatchMade {
                explicit BatchMade(RawRows&& copied) : read(std::move(copied)) {}
                RawRows read;
                ReportRows rows;
                ReportData::RowFacts facts;
                std::exception_ptr failure;
                std::atomic<bool> taken = false;
                std::atomic<bool> made = false;
            };
            std::deque<std::unique_ptr<BatchMade>> batches;
            QStringList names;
            RawRows taken;
            // Made apart only once the group has its first rows' last date,
            // which each part's rows follow.
            bool apart = false;
            const auto make = [&](BatchMade& batch) {
                if (batch.taken.exchange(true, std::memory_order_acq_rel))
                    return;
                try {
                    RawRows::TextsAbove texts;
                    std::unique_ptr<RecordSet> rows = batch.read.Records(names, texts);
                    const std::unique_ptr<RecordSet> shown = ReportEntryAmounts::Shown(std::move(*rows), false);
                    rows.reset();
                    batch.rows = group.RowsApart(*shown, batch.facts);
                } catch (...) {
                    batch.failure = std::current_exception();
                }
                batch.read = RawRows();
                batch.made.store(true, std::memory_order_release);
                batch.made.notify_all();
            };
            // The batches not yet taken, from the oldest: at most so many
            // wait, the rest are made here as they come.
            constexpr size_t kBatchesWaiting = 4;
            size_t oldest = 0;
            const auto unmade = [&] {
                while (oldest < batches.size() && batches[oldest]->taken.load(std::memory_order_acquire))
                    ++oldest;
                return batches.size() - oldest;
            };
            // The made batches at the front join the group's rows, so that
            // only the batches still being made hold rows of their own.
            const auto joinMade = [&] {
                while (!batches.empty() && batches.front()->made.load(std::memory_order_acquire)) {
                    const std::unique_ptr<BatchMade> batch = std::move(batches.front());
                    batches.pop_front();
                    oldest = oldest > 0 ? oldest - 1 : 0;
                    if (batch->failure)
                        std::rethrow_exception(batch->failure);
                    group.JoinRows(std::move(batch->rows), batch->facts);
                }
            };
            std::optional<StepsBehind> making;
            const auto hand = [&] {
                RawRows rows = std::exchange(taken, {});
                if (any) {
                    if (pass) {
                        for (RawRows::Cursor row(rows, names); !row.AtEnd(); row.MoveNext())
                            pass->Add(row);
                    }
                    if (!apart) {
                        RawRows::TextsAbove texts;
                        std::unique_ptr<RecordSet> read = rows.Records(names, texts);
                        group.AppendRows(*ReportEntryAmounts::Shown(std::move(*read), false), ReportData::Records::Kept);
                        return;
                    }
                    BatchMade* next = batches.emplace_back(std::make_unique<BatchMade>(std::move(rows))).get();
                    while (unmade() > kBatchesWaiting)
                        make(*batches[oldest]);
                    if (!making)
                        making.emplace(std::numeric_limits<int>::max());
                    making->Add([&make, next] { make(*next); });
                    joinMade();
                    return;
                }
                RawRows::TextsAbove texts;
                std::unique_ptr<RecordSet> batch = rows.Records(names, texts);
                // Rows without every column the pass reads leave the sums to
                // a pass of their own.
                if (pass) {
                    const ReportEntryAmounts::Columns at(*batch);
                    if (std::min({at.net, at.percent, at.tax1, at.tax2, at.tax3, at.writeoff, at.total, at.hours,
                                  at.type}) < 0
                        || (leaveApplied && batch->ColumnIndex(QStringLiteral("ATR")) < 0))
                        pass.reset();
                }
                sum(*batch);
                const int first = firstEntry(*batch);
                initialize(first, *ReportEntryAmounts::Shown(std::move(*batch), false));
                any = true;
                apart = !group.DataArr().isEmpty() && !group.dateStr.isEmpty();
            };
            const ReportStatement held = heldStatement();
            const bool read = QMDQuery::forEachRow(db, place, held.sql, held.values, [&](const QueryRow& row) {
                if (names.isEmpty())
                    names = row.ColumnNames();
                taken.Take(row);
                // The first batch is short: the rows after it are made
                // beside the reading of the rest.
                if (taken.Count() >= (any ? kInvoiceRowBatch : kInvoiceFirstRows))
                    hand();
                return true;
            });
            if (read && taken.Count() > 0)
                hand();
            // The batches the lane has not taken are made here meanwhile,
            // the oldest first; then every batch's rows join in order.
            for (const auto& batch : batches)
                make(*batch);
            for (const auto& batch : batches)
                batch->made.wait(false, std::memory_order_acquire);
            if (making)
                making->Finish();
            joinMade();
            if (!read)
                throw ReportQueryFailure(place);
            if (!any)
                return false;
            group.DataArr().squeeze();
            if (pass) {
                const ReportGroupSums::Result summed = pass->Take();
                group.TakeSums(summed.sums, {});
                group.TaxesCarried = summed.taxesCarried;
            }
        } else if (!built
                   || !group.InitializeBuilt(built->shown, built->rows, *built->builder, m_layout, subSortColumn,
                                             m_exportRun)) {
            const auto records = [&] {
                if (rowKnown && shortKnown->firstRow)
                    return std::make_unique<RecordSet>(*shortKnown->firstRow);
                const ReportStatement held = heldStatement();
                return QMDQuery::selectRows(db, place, held.sql, held.values);
            }();
            if (!records)
                throw ReportQueryFailure(place);
            if (records->RecordCount() == 0)
                return false;
            // A summary row adds the entries the money sums count, or those
            // they leave out, never both.
            const bool splitApplied = Summarize && RType != ReportType::ProjectTotals && LeavesAppliedOut();
            const int first = firstEntry(*records);
            const std::unique_ptr<RecordSet> shown =
                ReportEntryAmounts::Shown(std::move(*records), Summarize, splitApplied);
            initialize(first, *shown);
        }
        if (streams) {
            const qsizetype heldRows = group.DataArr().size();
            auto source = std::make_shared<ReportRowSource>(db->FilePath(), select, where,
                                                            sortOrder, heldRows, total - heldRows,
                                                            QHash<int, qsizetype>{}, group.RowBuilder());
            // A short group read with others has its first entry's keys.
            const bool keysKnown = shortKnown && lastHeld == shortKnown->firstEntry && !shortKnown->firstKeys.isEmpty();
            if (!source->ReadStart(db, lastHeld, keysKnown ? &shortKnown->firstKeys : nullptr, std::move(furtherCount)))
                throw ReportQueryFailure(place);
            group.RestRows = std::move(source);
        }
        if (sums)
            group.TakeSums(*sums, counts ? *counts : QHash<int, qsizetype>{});
        if (behind) {
            // Its subtotals follow; the load loop sums nothing of its own.
            if (!group.Subtotals())
                group.Subtotals(std::make_shared<ReportSubTotals>());
            group.PendingSums = std::move(behind);
            group.SubtotalsLoaded = true;
        }
        group.Criteria = std::move(where);
        if (kindSums)
            group.KindSumsKept =
                std::make_shared<const ReportData::KeptKindSums>(ReportData::KeptKindSums{group.Criteria, std::move(*kindSums)});
        return true;
    });
}

std::optional<ReportGroupsRead> ReportControl::GroupsRead(const QString& groupColumn, const QString& sortOrder,
                                                         const ReportCriteria& criteria) const
{
    if (m_dlQuery || criteria.IsDailyLog() || sortOrder.isEmpty())
        return std::nullopt;
    const std::optional<ReportColumn> column = GroupValueColumn(groupColumn);
    if (!column)
        return std::nullopt;
    ReportGroupsRead read;
    read.value = criteria.ColumnName(*column);
    if (!LookupIndexes::Leads(u"DataEntryTable", read.value))
        return std::nullopt;
    read.column = *column;
    read.sortOrder = sortOrder;
    read.criteria = criteria;
    read.leaveApplied = LeavesAppliedOut(QStringLiteral("ReportControl.GroupsRead"));
    read.hoursInMinutes = ReportEntryAmounts::HoursInMinutes();
    read.appliedHoursLeave = IsInvoice();
    read.keepKinds = ShowTimeExpenseSubtotals && RType != ReportType::ProjectTotals;
    read.streamAbove = ReportRowSource::StreamAbove();
    read.select = BuildReportSelectClause();
    return read;
}

std::optional<QHash<int, ReportKnownGroup>> ReportControl::ReadKnownGroups(const QList<int>& values,
                                                                           const QString& groupColumn,
                                                                           const QString& sortOrder,
                                                                           const ReportCriteria& criteria)
{
    return Trail("ReportControl.ReadKnownGroups", [&]() -> std::optional<QHash<int, ReportKnownGroup>> {
        const QString place = QStringLiteral("ReportControl.ReadKnownGroups");
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            throw ReportQueryFailure(place);
        const std::optional<ReportGroupsRead> read = GroupsRead(groupColumn, sortOrder, criteria);
        if (!read)
            return std::nullopt;
        std::optional<QHash<int, ReportKnownGroup>> known = read->Read(*db, values, place);
        if (!known)
            throw ReportQueryFailure(place);
        return known;
    });
}
