#include "reports/engine/ReportRowSource.h"

#include "core/KeptLast.h"
#include "core/Trail.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace {

// Some thousands of rows are far more than the pages a preview shows
// first, and few enough to gather in a moment.
std::atomic<qsizetype> gStreamAbove = 5000;
// A long group holds the rows of its page 1 and some (a page of the
// default layouts shows about fifty): the pages after it, and a page 1
// of a smaller type that shows more, read on from the rest.
std::atomic<qsizetype> gHeldRows = 100;

// The rows a rendering reads at a time.
constexpr double kTypicalStretch = 500;

// Whether a group's rest is read a stretch at a time from the first key's
// index: where the group is so large a part of the file that each stretch
// finds its rows there sooner than sorting the group would.
bool seeksFor(double groupRows, double fileRows)
{
    return groupRows * groupRows > kTypicalStretch * fileRows;
}

// Whether the order's varying keys start with the entry's column.
bool ledBy(const QList<ReportRowSource::OrderKey>& keys, QLatin1String column)
{
    return !keys.isEmpty() && keys.first().column.compare(column, Qt::CaseInsensitive) == 0;
}

} // namespace

ReportRowSource::TypeCounts ReportRowSource::Compact(const QHash<int, qsizetype>& counts)
{
    TypeCounts compact;
    compact.reserve(counts.size());
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() != 0)
            compact.append({it.key(), it.value()});
    }
    return compact;
}

QHash<int, qsizetype> ReportRowSource::ByType(const TypeCounts& counts)
{
    QHash<int, qsizetype> byType;
    for (const auto& [type, rows] : counts)
        byType.insert(type, rows);
    return byType;
}

ReportRowSource::ReportRowSource(QString dataFile, QString select, ReportCriteria where, QString order,
                                 qsizetype held, qsizetype rest, QHash<int, qsizetype> typeCounts,
                                 std::shared_ptr<const ReportData> builder)
    : m_where(std::move(where)), m_held(held), m_rest(rest), m_typeCounts(Compact(typeCounts))
{
    Query query;
    query.dataFile = std::move(dataFile);
    query.select = std::move(select);
    query.order = std::move(order);
    query.builder = std::move(builder);
    query.conditions = m_where.JoinedText();
    m_query = shared(std::move(query), m_where);
}

std::shared_ptr<const ReportRowSource::Query> ReportRowSource::shared(Query parts, const ReportCriteria& where)
{
    // Each thread keeps the last it made: groups read side by side share no
    // lock to find theirs.
    thread_local KeptLast<std::shared_ptr<const Query>, 8> recent;
    if (const auto* known =
            recent.Find([&](const std::shared_ptr<const Query>& each) { return each->SameParts(parts); }))
        return *known;
    parts.sql = parts.select + where.WhereClause().sql;
    if (!parts.order.isEmpty())
        parts.sql += QStringLiteral(" ORDER BY ") + parts.order;
    readOrder(parts, where);
    auto made = std::make_shared<const Query>(std::move(parts));
    recent.Keep(made);
    return made;
}

std::shared_ptr<const ReportRowSource> ReportRowSource::WithTypeCounts(QHash<int, qsizetype> typeCounts) const
{
    auto copy = std::make_shared<ReportRowSource>(*this);
    copy->m_typeCounts = Compact(typeCounts);
    // The rows of the rest are those of its types: a group counted only in
    // part before its first page takes its whole count here.
    qsizetype rest = 0;
    for (const auto& [number, rows] : copy->m_typeCounts)
        rest += rows;
    copy->m_rest = rest;
    // The type is then the same in every row of the rest: the rows are read
    // as those of that type in the order's other keys, which the entry
    // date's index may give without sorting the group at each stretch.
    const QList<OrderKey>& keys = m_query->keys;
    if (copy->m_typeCounts.size() != 1 || keys.size() < 2 || m_start.size() != keys.size() || m_fileRows <= 0
        || !ledBy(keys, QLatin1String("de_Type")) || m_start.first().isNull()
        || m_start.first().toLongLong() != copy->m_typeCounts.first().first)
        return copy;
    ReportCriteria ofType = m_where;
    ofType.Add(ReportColumn::Type, ReportOperator::Equal, copy->m_typeCounts.first().first);
    Query parts;
    parts.dataFile = m_query->dataFile;
    parts.select = m_query->select;
    parts.order = m_query->order;
    parts.builder = m_query->builder;
    parts.conditions = ofType.JoinedText();
    std::shared_ptr<const Query> fixed = shared(std::move(parts), ofType);
    if (fixed->keys.size() != keys.size() - 1)
        return copy;
    copy->m_where = std::move(ofType);
    copy->m_query = std::move(fixed);
    copy->m_start = m_start.mid(1);
    copy->m_laterChoice.reset();
    copy->m_seekByFirstKey = ledBy(copy->m_query->keys, QLatin1String("de_EntryDate"))
                             && seeksFor(static_cast<double>(m_held + copy->m_rest), m_fileRows);
    return copy;
}

qsizetype ReportRowSource::TypeCount(EntryType type) const
{
    const int stored = StoredNumber(type);
    for (const auto& [number, rows] : m_typeCounts) {
        if (number == stored)
            return rows;
    }
    return 0;
}

namespace {

// The group's one equal condition on a value of its own, or none.
const ReportCondition* ownGroupCondition(const ReportCriteria& where)
{
    const ReportCondition* own = nullptr;
    for (const ReportCondition& condition : where.GroupConditions()) {
        if (own || condition.op != ReportOperator::Equal || condition.values.size() != 1)
            return nullptr;
        const int type = condition.values.front().typeId();
        if (type != QMetaType::Int && type != QMetaType::LongLong)
            return nullptr;
        own = &condition;
    }
    return own;
}

} // namespace

std::optional<int> ReportRowSource::GroupValue() const
{
    const ReportCondition* own = ownGroupCondition(m_where);
    if (!own)
        return std::nullopt;
    return own->values.front().toInt();
}

bool ReportRowSource::ReadsAlike(const ReportRowSource& other) const
{
    if (m_query != other.m_query && !m_query->SameParts(*other.m_query))
        return false;
    if (m_query->keys.isEmpty() || m_start.isEmpty() || other.m_start.isEmpty())
        return false;
    const ReportCondition* own = ownGroupCondition(m_where);
    const ReportCondition* theirs = ownGroupCondition(other.m_where);
    return own && theirs && own->column == theirs->column && m_where.EntryTable() == other.m_where.EntryTable()
           && m_where.OtherConditions() == other.m_where.OtherConditions();
}

std::optional<ReportStatement> ReportRowSource::RowsOfGroups(const QList<const ReportRowSource*>& sources,
                                                             const QStringList& columns)
{
    if (sources.isEmpty())
        return std::nullopt;
    const ReportRowSource& first = *sources.front();
    const ReportCondition* own = ownGroupCondition(first.m_where);
    if (!own || first.m_query->keys.isEmpty())
        return std::nullopt;
    const std::optional<QString> select =
        columns.isEmpty() ? std::optional<QString>(first.Select()) : first.SelectOf(columns);
    static const QString kSelect = QStringLiteral("SELECT ");
    if (!select || !select->startsWith(kSelect, Qt::CaseInsensitive))
        return std::nullopt;
    QList<int> values;
    for (const ReportRowSource* source : sources) {
        const std::optional<int> value = source->GroupValue();
        if (!value || (source != &first && !first.ReadsAlike(*source)))
            return std::nullopt;
        values << *value;
    }
    ReportCriteria where = first.m_where;
    const ReportColumn column = own->column;
    where.RemoveGroupConditions();
    where.AddGroupIn(column, values);
    QStringList named{where.ColumnName(column) + QStringLiteral(" AS qm_group")};
    for (qsizetype k = 0; k < first.m_query->keys.size(); ++k)
        named << first.m_query->keys.at(k).column + QStringLiteral(" AS qm_key%1").arg(k);
    const QString columnsRead = named.join(QStringLiteral(", ")) + QStringLiteral(", ") + select->mid(kSelect.size());
    return where.Statement(kSelect + columnsRead, QStringLiteral(" ORDER BY ") + first.m_query->order);
}

std::optional<QList<ReportRowSource::OrderKey>> ReportRowSource::OrderKeys(const QString& order)
{
    QList<OrderKey> keys;
    for (const QString& term : order.split(QLatin1Char(','))) {
        const QStringList words = term.simplified().split(QLatin1Char(' '));
        if (words.isEmpty() || words.first().isEmpty() || words.size() > 2)
            return std::nullopt;
        const bool descending = words.size() == 2 && words.at(1).compare(QStringLiteral("DESC"), Qt::CaseInsensitive) == 0;
        if (words.size() == 2 && !descending && words.at(1).compare(QStringLiteral("ASC"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        keys.append({words.first(), descending});
    }
    return keys;
}

std::optional<QString> ReportRowSource::SelectOf(const QStringList& columns) const
{
    // Each stretch of every group of a run asks it again of the same select
    // and order: the answers for the last few are kept.
    struct Known {
        QString select;
        QString order;
        QStringList columns;
        std::optional<QString> answer;
    };
    static QMutex lock;
    static KeptLast<Known, 8> known;
    {
        const QMutexLocker locked(&lock);
        if (const Known* kept = known.Find([&](const Known& each) {
                return each.columns == columns && each.order == m_query->order && each.select == m_query->select;
            }))
            return kept->answer;
    }
    std::optional<QString> answer = plainSelect(m_query->select, m_query->order, columns);
    const QMutexLocker locked(&lock);
    known.Keep(Known{m_query->select, m_query->order, columns, answer});
    return answer;
}

std::optional<QString> ReportRowSource::plainSelect(const QString& select, const QString& order,
                                                    const QStringList& columns)
{
    // The order's terms are read in every stretch: each an entry's column.
    const std::optional<QList<OrderKey>> terms = OrderKeys(order);
    if (!terms || columns.isEmpty())
        return std::nullopt;
    for (const OrderKey& term : *terms) {
        if (term.column.contains(QLatin1Char('.')) || !ReportCriteria::FindColumn(term.column))
            return std::nullopt;
    }
    static const QString kSelect = QStringLiteral("SELECT ");
    static const QString kFromWord = QStringLiteral(" FROM ");
    const qsizetype from = select.indexOf(kFromWord, 0, Qt::CaseInsensitive);
    if (from < 0 || !select.startsWith(kSelect, Qt::CaseInsensitive)
        || select.mid(kSelect.size()).trimmed().startsWith(QStringLiteral("DISTINCT"), Qt::CaseInsensitive))
        return std::nullopt;
    // The entries' table, before what is joined to it.
    QString table = select.mid(from + kFromWord.size());
    static const QRegularExpression kJoin(QStringLiteral("\\b(?:LEFT\\s+|INNER\\s+|CROSS\\s+)?JOIN\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch join = kJoin.match(table); join.hasMatch())
        table.truncate(join.capturedStart());
    table = table.simplified();
    const QStringList words = table.split(QLatin1Char(' '));
    if (table.isEmpty() || words.size() > 2 || table.contains(QLatin1Char(',')) || table.contains(QLatin1Char('(')))
        return std::nullopt;
    // The select's terms by the names they are read under.
    QHash<QString, QString> expressions;
    const QString list = select.mid(kSelect.size(), from - kSelect.size());
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype at = 0; at <= list.size(); ++at) {
        const QChar c = at < list.size() ? list.at(at) : QLatin1Char(',');
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        if (c != QLatin1Char(',') || depth != 0)
            continue;
        const QString term = list.mid(start, at - start).simplified();
        start = at + 1;
        const qsizetype as = term.lastIndexOf(QStringLiteral(" AS "), -1, Qt::CaseInsensitive);
        const QString expression = as >= 0 ? term.left(as) : term;
        const QString name = as >= 0 ? term.mid(as + 4) : term.mid(term.lastIndexOf(QLatin1Char('.')) + 1);
        expressions.insert(name.toCaseFolded(), expression);
    }
    // A column of the entry as stored, or with a number for none.
    const QString alias = QRegularExpression::escape(words.last());
    const QRegularExpression own(QStringLiteral("^(?:%1\\.\\w+|COALESCE\\(%1\\.\\w+, -?\\d+\\))$").arg(alias),
                                 QRegularExpression::CaseInsensitiveOption);
    QStringList taken;
    for (const QString& column : columns) {
        const QString expression = expressions.value(column.toCaseFolded());
        if (expression.isEmpty() || !own.match(expression).hasMatch())
            return std::nullopt;
        taken << expression + QStringLiteral(" AS ") + column;
    }
    return kSelect + taken.join(QStringLiteral(", ")) + kFromWord + table;
}

void ReportRowSource::readOrder(Query& query, const ReportCriteria& where)
{
    if (query.conditions.isEmpty() || query.order.isEmpty())
        return;
    const std::optional<QList<OrderKey>> terms = OrderKeys(query.order);
    if (!terms)
        return;
    QList<ReportColumn> fixed;
    QList<OrderKey> keys;
    QStringList varying;
    for (const OrderKey& term : *terms) {
        // The group's own value: every row of the group has it.
        if (const std::optional<ReportColumn> column = where.EqualColumn(term.column)) {
            fixed << *column;
            continue;
        }
        keys.append(term);
        varying << term.column + (term.descending ? QStringLiteral(" DESC") : QString());
    }
    // Read from the entry date's index, the group's own value is tested on
    // each row, not looked up in its index, whether or not the order names
    // it.
    if (ledBy(keys, QLatin1String("de_EntryDate"))) {
        for (const ReportCondition& condition : where.GroupConditions()) {
            if (condition.op == ReportOperator::Equal && !fixed.contains(condition.column))
                fixed << condition.column;
        }
    }
    query.seekConditions = where.JoinedText(fixed);
    query.seekOrder = varying.join(QStringLiteral(", "));
    query.keys = std::move(keys);
}

std::optional<QString> ReportRowSource::DateSeekingQuery(const QString& select, const ReportCriteria& where,
                                                         const QString& order)
{
    Query shape;
    shape.select = select;
    shape.order = order;
    shape.conditions = where.JoinedText();
    readOrder(shape, where);
    if (!ledBy(shape.keys, QLatin1String("de_EntryDate")))
        return std::nullopt;
    return shape.select + QStringLiteral(" WHERE ") + shape.seekConditions + QStringLiteral(" ORDER BY ")
           + shape.seekOrder;
}

qsizetype ReportRowSource::StreamAbove()
{
    return gStreamAbove.load();
}

qsizetype ReportRowSource::HeldRows()
{
    return gHeldRows.load();
}

qsizetype ReportRowSource::TypicalStretch()
{
    return static_cast<qsizetype>(kTypicalStretch);
}

void ReportRowSource::SetLimits(qsizetype streamAbove, qsizetype heldRows)
{
    const qsizetype above = std::max<qsizetype>(1, streamAbove);
    gStreamAbove = above;
    gHeldRows = std::clamp<qsizetype>(heldRows, 1, above);
}

bool ReportRowSource::ReadStart(OBDataBase* db, int lastHeld, const KeyValues* known,
                                std::optional<ReportStatement> countOn)
{
    return Trail("ReportRowSource.ReadStart", [&]() -> bool {
        m_start.clear();
        const QList<OrderKey>& keys = m_query->keys;
        if (keys.isEmpty() || lastHeld <= 0)
            return true;
        const double groupRows = static_cast<double>(m_held + m_rest);
        const bool byDate = ledBy(keys, QLatin1String("de_EntryDate"));
        if (known) {
            for (const OrderKey& key : keys) {
                const auto value = std::find_if(known->cbegin(), known->cend(),
                                                [&](const auto& each) { return each.first == key.column; });
                if (value == known->cend()) {
                    m_start.clear();
                    break;
                }
                m_start << value->second;
            }
            // A group of no more rows than a stretch never reads from the
            // first key's index, however small the file.
            if (!m_start.isEmpty() && (!byDate || groupRows <= kTypicalStretch)) {
                m_seekByFirstKey = false;
                return true;
            }
            m_start.clear();
        }
        // The order's keys are the entry's own columns, the entry id last.
        QStringList columns;
        for (const OrderKey& key : keys)
            columns << key.column;
        const auto records = QMDQuery::selectRows(
            db, QStringLiteral("ReportRowSource.ReadStart"),
            QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM DataEntryTable WHERE ")
                + keys.last().column + QStringLiteral(" = ?"),
            {lastHeld});
        if (!records)
            return false;
        if (records->AtEnd())
            return true;
        for (int c = 0; c < records->FieldCount(); ++c)
            m_start << records->FieldAt(c);
        // A stretch read through the group's own index sorts the whole
        // group; one read from the first key's index passes over the other
        // groups' rows on the way, about stretch * file / group of them.
        // The entry date is the key with an index of its own.
        const auto entries = QMDQuery::selectRows(db, QStringLiteral("ReportRowSource.ReadStart"),
                                                  QStringLiteral("SELECT MAX(rowid) FROM DataEntryTable"));
        if (!entries)
            return false;
        const double fileRows = entries->AtEnd() ? 0.0 : entries->FieldAt(0).toDouble();
        m_fileRows = fileRows;
        m_seekByFirstKey = byDate && seeksFor(groupRows, fileRows);
        // A group counted too short to settle it: the choice waits for the
        // rest's first read, which counts on as far as it needs.
        if (byDate && !m_seekByFirstKey && countOn) {
            auto later = std::make_shared<LaterChoice>();
            later->count = std::move(*countOn);
            // One past the most rows seeksFor still leaves to the sort.
            later->limit = static_cast<qsizetype>(std::ceil(std::sqrt(kTypicalStretch * fileRows))) + 1;
            later->rows = groupRows;
            later->fileRows = fileRows;
            m_laterChoice = std::move(later);
        }
        return true;
    });
}

bool ReportRowSource::SeeksByFirstKey(OBDataBase* db) const
{
    LaterChoice* const later = m_laterChoice.get();
    if (!later)
        return m_seekByFirstKey;
    std::call_once(later->made, [&] {
        // A count that could not be read takes the group as long as the
        // choice needs: the read that follows tells of the data file.
        const std::optional<qsizetype> counted =
            CountUpTo(db, QStringLiteral("ReportRowSource.SeeksByFirstKey"), later->count, later->limit);
        const double rows = std::max(later->rows, static_cast<double>(counted.value_or(later->limit)));
        later->seek = seeksFor(rows, later->fileRows);
        later->pending = false;
    });
    return later->seek;
}

bool ReportRowSource::SeekChoicePending() const
{
    return m_laterChoice && m_laterChoice->pending;
}

std::optional<qsizetype> ReportRowSource::CountUpTo(OBDataBase* db, const QString& place,
                                                    const ReportStatement& statement, qsizetype limit)
{
    QVariantList values = statement.values;
    values << static_cast<qlonglong>(limit);
    qsizetype rows = 0;
    const bool read = QMDQuery::forEachRow(db, place, statement.sql, values, [&](const QueryRow& row) {
        rows = row.Int(0);
        return false;
    });
    if (!read)
        return std::nullopt;
    return rows;
}
