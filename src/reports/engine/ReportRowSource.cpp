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

} // namespace

ReportRowSource::ReportRowSource(QString dataFile, QString sql, QVariantList values, qsizetype held,
                                 qsizetype rest, QHash<int, qsizetype> typeCounts,
                                 std::shared_ptr<const ReportData> builder)
    : m_dataFile(std::move(dataFile)), m_sql(std::move(sql)), m_values(std::move(values)), m_held(held),
      m_rest(rest), m_typeCounts(std::move(typeCounts)), m_builder(std::move(builder))
{
    splitQuery();
    m_dataFile = shared(std::move(m_dataFile));
    for (QString* text : {&m_sql, &m_select, &m_conditions, &m_order, &m_seekConditions, &m_seekOrder})
        *text = shared(std::move(*text));
}

std::shared_ptr<const ReportRowSource> ReportRowSource::WithTypeCounts(QHash<int, qsizetype> typeCounts) const
{
    auto copy = std::make_shared<ReportRowSource>(*this);
    copy->m_typeCounts = std::move(typeCounts);
    return copy;
}

void ReportRowSource::splitQuery()
{
    // A group's query is its select, one WHERE of plain conditions joined
    // by AND, and its ORDER BY last.
    const QString orderBy = QStringLiteral(" ORDER BY ");
    const QString where = QStringLiteral(" WHERE ");
    const qsizetype order = m_sql.lastIndexOf(orderBy);
    if (order < 0)
        return;
    const qsizetype conditions = m_sql.lastIndexOf(where, order);
    if (conditions < 0 || !m_sql.startsWith(QStringLiteral("SELECT "), Qt::CaseInsensitive))
        return;
    m_select = m_sql.left(conditions);
    m_conditions = m_sql.mid(conditions + where.size(), order - conditions - where.size());
    m_order = m_sql.mid(order + orderBy.size());
    const QStringList parts = m_conditions.split(QStringLiteral(" AND "));
    QStringList fixed;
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
        const QString equal = words.first() + QStringLiteral(" = ?");
        if (parts.contains(equal, Qt::CaseInsensitive)) {
            fixed << equal;
            continue;
        }
        keys.append({words.first(), descending});
        varying << term.trimmed();
    }
    QStringList seek;
    for (const QString& part : parts)
        seek << (fixed.contains(part, Qt::CaseInsensitive) ? QStringLiteral("+") + part : part);
    m_seekConditions = seek.join(QStringLiteral(" AND "));
    m_seekOrder = varying.join(QStringLiteral(", "));
    m_keys = std::move(keys);
}

std::optional<QString> ReportRowSource::DateSeekingQuery(const QString& sql)
{
    const ReportRowSource shape(QString(), sql, {}, 0, 0, {}, nullptr);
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
