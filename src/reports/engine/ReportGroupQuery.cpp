// The query of one data group: the entries of one group value (and sub-sort
// value) under the report's conditions.

#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportConstants.h"

#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportEntryAmounts.h"
#include "reports/engine/ReportQueryFailure.h"
#include "reports/engine/ReportRowSource.h"
#include "reports/engine/ReportSubTotals.h"

#include <QHash>
#include <future>
#include <optional>

namespace {

// The rows of an invoice's project read and made into its rows at a time.
constexpr qsizetype kInvoiceRowBatch = 1000;

// The statement of the ids of the group's first entries in its order,
// found without the joins its rows take, so the sort holds ids and keys only.
ReportStatement FirstEntriesStatement(const ReportCriteria& where, const QString& sortOrder, qsizetype count)
{
    ReportStatement statement =
        where.Statement(QStringLiteral("SELECT ") + where.ColumnName(ReportColumn::ID)
                            + QStringLiteral(" AS EntryID FROM DataEntryTable"),
                        QStringLiteral(" ORDER BY ") + sortOrder + QStringLiteral(" LIMIT ?"));
    statement.values << static_cast<qlonglong>(count);
    return statement;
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

// Whether the group has more entries than a group holds whole, read only
// as far as one past that.
bool IsLong(OBDataBase* db, const QString& place, const ReportCriteria& where)
{
    const ReportStatement statement = where.Statement(
        QStringLiteral("SELECT COUNT(*) AS Rows FROM (SELECT 1 FROM DataEntryTable"), QStringLiteral(" LIMIT ?)"));
    QVariantList values = statement.values;
    values << static_cast<qlonglong>(ReportRowSource::StreamAbove() + 1);
    qsizetype rows = 0;
    const bool read = QMDQuery::forEachRow(db, place, statement.sql, values, [&](const QueryRow& row) {
        rows = row.Int(0);
        return false;
    });
    if (!read)
        throw ReportQueryFailure(place);
    return rows > ReportRowSource::StreamAbove();
}

// The held rows by entry type, as a row's "Type" reads.
QHash<int, qsizetype> HeldByType(const ReportRows& rows)
{
    QHash<int, qsizetype> counts;
    for (const ReportRow& row : rows)
        ++counts[row.Text(QStringLiteral("Type")).toInt()];
    return counts;
}

} // namespace

bool ReportControl::GetReportGridSet(int groupValue, const QString& groupColumn, const QString& sortOrder,
                                     ReportData& group, const QString& subSortColumn, int subSortValue,
                                     const ReportCriteria& criteria, bool mayStream)
{
    return Trail("ReportControl.GetReportGridSet", [&]() -> bool {
        const QString place = QStringLiteral("ReportControl.GetReportGridSet");
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            throw ReportQueryFailure(place);

        ReportCriteria where = criteria;
        // Date and daily-log reports tell their groups apart by the day.
        std::optional<ReportColumn> column = ReportColumn::EntryDate;
        if (!GroupsByEntryDate(RType) && !DLQuery)
            column = ReportCriteria::FindColumn(groupColumn);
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
        const ReportStatement statement = where.Statement(BuildReportSelectClause(), after);

        // A group of very many rows holds its first ones: the rest are read
        // while the report renders, so the first page shows at once and a
        // rendering holds a few pages of rows at a time. Retainer rows move
        // to the top of their group, so a group with any is held whole.
        // The entries are counted by type in the pass that sums the group's
        // subtotals, so a long group is read once before its first page.
        std::optional<QHash<int, qsizetype>> counts;
        qsizetype total = 0;
        std::optional<ReportSubTotals> sums;
        std::future<std::optional<QList<int>>> firstApart;
        std::optional<ReportStatement> firstStatement;
        if (mayStream && !sortOrder.isEmpty()) {
            // A long group's first entries are found meanwhile.
            if (IsLong(db, place, where)) {
                firstStatement = FirstEntriesStatement(where, sortOrder, ReportRowSource::HeldRows());
                firstApart = std::async(std::launch::async, FirstEntriesApart, db->FilePath(), *firstStatement);
            }
            counts.emplace();
            sums.emplace();
            LoadSums(where, *sums, place, &*counts);
            for (const qsizetype rows : std::as_const(*counts))
                total += rows;
            if (total <= ReportRowSource::StreamAbove()
                || (IncludeRetainers && counts->value(ReportConstants::kRetainerType) > 0))
                counts.reset();
        }
        ReportStatement held = statement;
        int lastHeld = 0;
        if (counts) {
            // The held rows are those of the first entries, read whole.
            if (!firstStatement)
                firstStatement = FirstEntriesStatement(where, sortOrder, ReportRowSource::HeldRows());
            std::optional<QList<int>> first;
            if (firstApart.valid())
                first = firstApart.get();
            if (!first)
                first = FirstEntries(db, place, *firstStatement);
            if (!first)
                throw ReportQueryFailure(place);
            lastHeld = first->isEmpty() ? 0 : first->last();
            ReportCriteria firstRows = where;
            firstRows.AddGroupIn(ReportColumn::ID, *first);
            held = firstRows.Statement(BuildReportSelectClause(), after);
        }
        if (IsInvoice() && !Summarize && subSortColumn.isEmpty() && !counts) {
            // An invoice holds every row of its projects: each is read a
            // batch at a time and made into its rows before the next batch
            // is read, so a long project never holds its whole result
            // beside its rows.
            bool any = false;
            const bool read = QMDQuery::selectInBatches(db, place, held.sql, held.values, kInvoiceRowBatch,
                                                        [&](RecordSet& batch) {
                const std::unique_ptr<RecordSet> shown = ReportEntryAmounts::Shown(std::move(batch), false);
                if (any)
                    group.AppendRows(*shown);
                else
                    group.InitializeValues(*shown, m_layout, RType, subSortColumn, exportRun);
                any = true;
                return true;
            });
            if (!read)
                throw ReportQueryFailure(place);
            if (!any)
                return false;
            group.DataArr().squeeze();
        } else {
            const auto records = QMDQuery::selectRows(db, place, held.sql, held.values);
            if (!records)
                throw ReportQueryFailure(place);
            if (records->RecordCount() == 0)
                return false;
            const std::unique_ptr<RecordSet> shown = ReportEntryAmounts::Shown(std::move(*records), Summarize);
            group.InitializeValues(*shown, m_layout, RType, subSortColumn, exportRun);
        }
        if (sums) {
            if (!group.Subtotals())
                group.Subtotals(std::make_shared<ReportSubTotals>());
            ReportSubTotals& own = *group.Subtotals();
            own.Net = sums->Net;
            own.Markup = sums->Markup;
            own.Tax1 = sums->Tax1;
            own.Tax2 = sums->Tax2;
            own.Tax3 = sums->Tax3;
            own.Total = sums->Total;
            own.Writeoff = sums->Writeoff;
            own.hours = sums->hours;
            group.SubtotalsLoaded = true;
        }
        if (counts) {
            // What the group tells of all its rows counts the rest too.
            QHash<int, qsizetype> rest = *counts;
            const QHash<int, qsizetype> heldTypes = HeldByType(group.DataArr());
            for (auto it = heldTypes.cbegin(); it != heldTypes.cend(); ++it)
                rest[it.key()] -= it.value();
            double typeSum = 0;
            qsizetype typedRows = 0;
            for (auto it = counts->cbegin(); it != counts->cend(); ++it) {
                if (it.key() >= 0) {
                    typeSum += double(it.key()) * double(it.value());
                    typedRows += it.value();
                }
                if (it.key() != 1 && it.value() > 0)
                    group.isExpenseType = false;
            }
            group.TypeAverage = typedRows > 0 ? typeSum / double(typedRows) : 0;
            group.PaymentCount += static_cast<int>(rest.value(47));
            group.AdjustmentCount += static_cast<int>(rest.value(54));
            const qsizetype heldRows = group.DataArr().size();
            auto source = std::make_shared<ReportRowSource>(db->FilePath(), statement.sql, statement.values,
                                                            heldRows, total - heldRows, std::move(rest),
                                                            group.RowBuilder());
            if (!source->ReadStart(db, lastHeld))
                throw ReportQueryFailure(place);
            group.RestRows = std::move(source);
        }
        group.Criteria = std::move(where);
        return true;
    });
}
