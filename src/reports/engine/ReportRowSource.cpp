#include "reports/engine/ReportRowSource.h"

#include "core/Trail.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <array>
#include <atomic>
#include <utility>

namespace {

// Some thousands of rows are far more than the pages a preview shows
// first, and few enough to gather in a moment.
std::atomic<qsizetype> gStreamAbove = 5000;
std::atomic<qsizetype> gHeldRows = 2000;

// The rows a rendering reads at a time.
constexpr double kTypicalStretch = 500;

// The groups of a run differ in their bound values only: their queries' texts
// are one text, shared by every group's row source instead of one copy a
// group. The texts met last are kept to be shared.
QString shared(QString text)
{
    static QMutex lock;
    static std::array<QString, 16> recent;
    static std::size_t next = 0;
    const QMutexLocker locked(&lock);
    for (const QString& known : recent) {
        if (known == text)
            return known;
    }
    recent[next] = text;
    next = (next + 1) % recent.size();
    return text;
}

// The keys of the order, shared as the texts are.
QList<ReportRowSource::OrderKey> sharedKeys(QList<ReportRowSource::OrderKey> keys)
{
    static QMutex lock;
    static std::array<QList<ReportRowSource::OrderKey>, 4> recent;
    static std::size_t next = 0;
    const QMutexLocker locked(&lock);
    for (const auto& known : recent) {
        if (known == keys)
            return known;
    }
    recent[next] = keys;
    next = (next + 1) % recent.size();
    return keys;
}

QList<std::pair<int, qsizetype>> compactCounts(const QHash<int, qsizetype>& counts)
{
    QList<std::pair<int, qsizetype>> compact;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() != 0)
            compact.append({it.key(), it.value()});
    }
    return compact;
}

} // namespace

ReportRowSource::ReportRowSource(QString dataFile, QString select, ReportCriteria where, QString order,
                                 qsizetype held, qsizetype rest, QHash<int, qsizetype> typeCounts,
                                 std::shared_ptr<const ReportData> builder)
    : m_dataFile(std::move(dataFile)), m_held(held), m_rest(rest), m_typeCounts(compactCounts(typeCounts)),
      m_builder(std::move(builder)), m_select(std::move(select)), m_order(std::move(order))
{
    const ReportStatement conditions = where.Joined();
    m_conditions = conditions.sql;
    m_where = where;
    m_sql = m_select + where.WhereClause().sql;
    if (!m_order.isEmpty())
        m_sql += QStringLiteral(" ORDER BY ") + m_order;
    readOrder(where);
    m_dataFile = shared(std::move(m_dataFile));
    for (QString* text : {&m_sql, &m_select, &m_conditions, &m_order, &m_seekConditions, &m_seekOrder})
        *text = shared(std::move(*text));
}

std::shared_ptr<const ReportRowSource> ReportRowSource::WithTypeCounts(QHash<int, qsizetype> typeCounts) const
{
    auto copy = std::make_shared<ReportRowSource>(*this);
    copy->m_typeCounts = compactCounts(typeCounts);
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

void ReportRowSource::readOrder(const ReportCriteria& where)
{
    if (m_conditions.isEmpty() || m_order.isEmpty())
        return;
    QList<ReportColumn> fixed;
    QList<OrderKey> keys;
    QStringList varying;
    for (const QString& term : m_order.split(QLatin1Char(','))) {
        const QStringList words = term.simplified().split(QLatin1Char(' '));
        if (words.isEmpty() || words.first().isEmpty() || words.size() > 2)
            return;
        const bool descending = words.size() == 2 && words.at(1).compare(QStringLiteral("DESC"), Qt::CaseInsensitive) == 0;
        if (words.size() == 2 && !descending && words.at(1).compare(QStringLiteral("ASC"), Qt::CaseInsensitive) != 0)
            return;
        // The group's own value: every row of the group has it.
        if (const std::optional<ReportColumn> column = where.EqualColumn(words.first())) {
            fixed << *column;
            continue;
        }
        keys.append({words.first(), descending});
        varying << term.trimmed();
    }
    m_seekConditions = where.Joined(fixed).sql;
    m_seekOrder = varying.join(QStringLiteral(", "));
    m_keys = sharedKeys(std::move(keys));
}

std::optional<QString> ReportRowSource::DateSeekingQuery(const QString& select, const ReportCriteria& where,
                                                         const QString& order)
{
    const ReportRowSource shape(QString(), select, where, order, 0, 0, {}, nullptr);
    if (shape.m_keys.isEmpty()
        || shape.m_keys.first().column.compare(QStringLiteral("de_EntryDate"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return shape.m_select + QStringLiteral(" WHERE ") + shape.m_seekConditions + QStringLiteral(" ORDER BY ")
           + shape.m_seekOrder;
}

qsizetype ReportRowSource::StreamAbove()
{
    return gStreamAbove.load();
}

qsizetype ReportRowSource::HeldRows()
{
    return gHeldRows.load();
}

void ReportRowSource::SetLimits(qsizetype streamAbove, qsizetype heldRows)
{
    const qsizetype above = std::max<qsizetype>(1, streamAbove);
    gStreamAbove = above;
    gHeldRows = std::clamp<qsizetype>(heldRows, 1, above);
}

bool ReportRowSource::ReadStart(OBDataBase* db, int lastHeld)
{
    return Trail("ReportRowSource.ReadStart", [&]() -> bool {
        m_start.clear();
        if (m_keys.isEmpty() || lastHeld <= 0)
            return true;
        // The order's keys are the entry's own columns, the entry id last.
        QStringList columns;
        for (const OrderKey& key : std::as_const(m_keys))
            columns << key.column;
        const auto records = QMDQuery::selectRows(
            db, QStringLiteral("ReportRowSource.ReadStart"),
            QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM DataEntryTable WHERE ")
                + m_keys.last().column + QStringLiteral(" = ?"),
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
        const double groupRows = static_cast<double>(m_held + m_rest);
        m_seekByFirstKey = m_keys.first().column.compare(QStringLiteral("de_EntryDate"), Qt::CaseInsensitive) == 0
                           && groupRows * groupRows > kTypicalStretch * fileRows;
        return true;
    });
}
