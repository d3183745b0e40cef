#pragma once

#include "data/EntryType.h"
#include "reports/engine/ReportCriteria.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

class OBDataBase;
class ReportData;

// The rows of a data group past the ones the group holds: the group's own
// query, in its order (the entry id last, so rows that tie keep one order),
// from the first row not held. It is fixed once made and shared by every
// rendering of the report, on any thread; each rendering reads it through a
// ReportRowCursor of its own.
class ReportRowSource {
public:
    // One key of the group's order.
    struct OrderKey {
        QString column;
        bool descending = false;

        friend bool operator==(const OrderKey&, const OrderKey&) = default;
    };
    // The keys of an order (ORDER BY terms: column names, each with ASC or
    // DESC or neither, comma-separated); nothing when a term is not of that
    // form.
    [[nodiscard]] static std::optional<QList<OrderKey>> OrderKeys(const QString& order);

    // The group's query is select (up to its WHERE, holding no
    // placeholder), the conditions of where and the ORDER BY terms of order
    // (the report's sort: column names, each with ASC or DESC or neither,
    // comma-separated; empty for none). held is how many of its first rows
    // the group holds, rest how many follow them, typeCounts the rest's rows
    // by entry type. builder builds the rows as the group built its own.
    ReportRowSource(QString dataFile, QString select, ReportCriteria where, QString order, qsizetype held,
                    qsizetype rest, QHash<int, qsizetype> typeCounts, std::shared_ptr<const ReportData> builder);

    [[nodiscard]] const QString& DataFile() const { return m_query->dataFile; }
    [[nodiscard]] const QString& Sql() const { return m_query->sql; }
    [[nodiscard]] QVariantList Values() const { return m_where.Joined().values; }
    // The rows the group holds before the rest.
    [[nodiscard]] qsizetype Held() const { return m_held; }
    // The rows of the rest.
    [[nodiscard]] qsizetype Count() const { return m_rest; }
    // The rows of the rest that carry the entry type.
    [[nodiscard]] qsizetype TypeCount(EntryType type) const;
    [[nodiscard]] const ReportData& Builder() const { return *m_query->builder; }
    // The same rows with the rest's counts by type, for a group whose counts
    // came after its rows; the rest's count is then their sum.
    // A rest of one entry type alone, after a held row of that type, in an
    // order the type leads, is read as the rows of that type in the order's
    // other keys: where the entry date comes next, from its index.
    [[nodiscard]] std::shared_ptr<const ReportRowSource> WithTypeCounts(QHash<int, qsizetype> typeCounts) const;

    // The query in its parts, for reading the rest a stretch at a time: the
    // select up to its WHERE, the conditions, the ORDER BY terms, and the
    // keys of the order that vary within the group (a key the conditions
    // hold to one value is left out). No keys for a query without
    // conditions or order, or with an order term that is not a column and
    // a direction.
    [[nodiscard]] const QString& Select() const { return m_query->select; }
    [[nodiscard]] const QString& Conditions() const { return m_query->conditions; }
    [[nodiscard]] const QString& Order() const { return m_query->order; }
    [[nodiscard]] const QList<OrderKey>& Keys() const { return m_query->keys; }
    // The conditions as a stretch reads them when it starts from the first
    // key's index: the group's own values are then tested on each row, not
    // looked up. True when that costs less than sorting the group for each
    // stretch: the group is a large part of the file.
    [[nodiscard]] const QString& SeekConditions() const { return m_query->seekConditions; }
    // The order without the group's own values, which the engine no longer
    // knows are one in those conditions.
    [[nodiscard]] const QString& SeekOrder() const { return m_query->seekOrder; }
    // db is the reader's connection: where the group was counted before its
    // first page only as far as its first rows needed (ReadStart's countOn),
    // its own entries are counted on there as far as the choice needs, once
    // for every reader of the rest.
    [[nodiscard]] bool SeeksByFirstKey(OBDataBase* db) const;
    // Whether that choice still waits for the rest's first read.
    [[nodiscard]] bool SeekChoicePending() const;
    // The rows a count's statement (its values all bound but the last, its
    // limit) gives, limit at most; nothing when the data file could not be
    // read (logged under place).
    [[nodiscard]] static std::optional<qsizetype> CountUpTo(OBDataBase* db, const QString& place,
                                                            const ReportStatement& statement, qsizetype limit);
    // The select (up to its WHERE) of some of the query's columns alone, by
    // the names it reads them under, from the entries' table alone: nothing
    // when one of them, or a term of the order, is not the entry's own
    // column as stored (or the query is of a shape this does not know).
    [[nodiscard]] std::optional<QString> SelectOf(const QStringList& columns) const;
    // Whether the other group's rest is read by this one's query with its
    // own group's value in place of this one's: both groups are told by one
    // equal condition on the same column, their other conditions and
    // values are alike, and both rests go on after the keys of their held
    // rows.
    [[nodiscard]] bool ReadsAlike(const ReportRowSource& other) const;
    // The rows of the groups of sources (each ReadsAlike the first), held
    // rows and rests together, in one statement: each row's group value
    // first (qm_group), then its keys of the order (qm_key0 on), then the
    // columns a stretch of the first source's rest reads (all for none).
    // Nothing when the rests cannot be read so.
    [[nodiscard]] static std::optional<ReportStatement> RowsOfGroups(const QList<const ReportRowSource*>& sources,
                                                                     const QStringList& columns);
    // The group's value of its one equal group condition; nothing when the
    // group is told otherwise.
    [[nodiscard]] std::optional<int> GroupValue() const;
    // A row's values of the order's columns, column by column: a few pairs,
    // where a firm's many groups each keep their first row's.
    using KeyValues = QList<std::pair<QString, QVariant>>;
    // Rows by stored entry type, the types there are only: a group has a
    // few, and every group of a report keeps its own.
    using TypeCounts = QList<std::pair<int, qsizetype>>;
    [[nodiscard]] static TypeCounts Compact(const QHash<int, qsizetype>& counts);
    [[nodiscard]] static QHash<int, qsizetype> ByType(const TypeCounts& counts);
    // The keys of the last held row, as gathered: the rest starts after
    // them. Empty when they were not read (the rest then starts by count).
    [[nodiscard]] const QVariantList& Start() const { return m_start; }
    // Reads the keys of the last held row, the entry lastHeld, while the
    // group is gathered; false when the data file could not be read. known:
    // the row's values of the order's columns, by column, where they were
    // read already (a short group read with others). countOn: where the
    // group's rows are known only to be at least as many as it was told (its
    // own entries counted no further than its first page needed), the
    // statement that counts them on (CountUpTo's, its limit still to be
    // bound): the choice of reading the rest from the first key's index is
    // then left to the rest's first read where that many rows do not settle
    // it.
    bool ReadStart(OBDataBase* db, int lastHeld, const KeyValues* known = nullptr,
                   std::optional<ReportStatement> countOn = std::nullopt);

    // A group's query (its select, conditions and ORDER BY, as the
    // constructor takes them) in the form that reads it from the entry
    // date's index, when the entry date is the first key of its order that
    // varies within the group; its values are the conditions' own. Nothing
    // for a query of another shape or order.
    [[nodiscard]] static std::optional<QString> DateSeekingQuery(const QString& select, const ReportCriteria& where,
                                                                 const QString& order);

    // A group of more rows than StreamAbove holds its first HeldRows rows
    // and streams the rest; HeldRows covers page 1 of a preview.
    [[nodiscard]] static qsizetype StreamAbove();
    [[nodiscard]] static qsizetype HeldRows();
    // The rows a rendering reads of a rest at a time, about: a rest read
    // from the first key's index (SeeksByFirstKey) is one of more rows than
    // the square root of that many times the file's.
    [[nodiscard]] static qsizetype TypicalStretch();
    // Both at once (a held count above the threshold is taken as the
    // threshold); at least one row is held.
    static void SetLimits(qsizetype streamAbove, qsizetype heldRows);

private:
    // What the groups of a run share: their queries differ in their bound
    // values only, and they build their rows alike. One is made for the
    // groups read one after another.
    struct Query {
        QString dataFile;
        QString sql;
        QString select;
        QString conditions;
        QString order;
        QList<OrderKey> keys;
        QString seekConditions;
        QString seekOrder;
        std::shared_ptr<const ReportData> builder;

        // Of the same file, select, conditions, order and builder: the rest
        // of a query follows from them.
        [[nodiscard]] bool SameParts(const Query& other) const
        {
            return builder == other.builder && conditions == other.conditions && order == other.order
                   && dataFile == other.dataFile && select == other.select;
        }
    };
    // SelectOf worked out for a select and order.
    [[nodiscard]] static std::optional<QString> plainSelect(const QString& select, const QString& order,
                                                            const QStringList& columns);
    // The keys and the seeking form of the query, from its parts.
    static void readOrder(Query& query, const ReportCriteria& where);
    // The query made last of the same parts (each group of a run has the
    // same), or this one made whole from its parts.
    static std::shared_ptr<const Query> shared(Query parts, const ReportCriteria& where);

    std::shared_ptr<const Query> m_query;
    // The group's conditions, whose values the query binds: the group's own
    // criteria share them.
    ReportCriteria m_where;
    qsizetype m_held = 0;
    qsizetype m_rest = 0;
    // The rest's rows by stored entry type.
    TypeCounts m_typeCounts;
    bool m_seekByFirstKey = false;
    // The data file's entries as ReadStart found them (none when it did not
    // look).
    double m_fileRows = 0;
    // The choice of reading from the first key's index made at the rest's
    // first read, shared by the copies of the source.
    struct LaterChoice {
        ReportStatement count;
        qsizetype limit = 0;
        double rows = 0;
        double fileRows = 0;
        std::once_flag made;
        std::atomic<bool> pending = true;
        bool seek = false;
    };
    std::shared_ptr<LaterChoice> m_laterChoice;
    QVariantList m_start;
};
