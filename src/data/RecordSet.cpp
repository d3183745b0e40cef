#include "data/RecordSet.h"

#include "core/KeptLast.h"

#include <utility>

ColumnIndexes::ColumnIndexes(const QStringList& names) : m_indexes(tableOf(names)) {}

std::shared_ptr<const ColumnIndexes::Table> ColumnIndexes::tableOf(const QStringList& names)
{
    // A report reads many results of one statement, a group or a batch at
    // a time: their names are compared, not hashed and stored again. A
    // sub-sorted project reads some six statements in turn (its heading's,
    // its sums', its rows' and the rows shown), each project again.
    struct Known {
        QStringList names;
        std::shared_ptr<const Table> table;
    };
    thread_local KeptLast<Known, 16> known;
    if (const Known* kept = known.Find([&](const Known& each) { return each.names == names; }))
        return kept->table;
    auto table = std::make_shared<Table>();
    table->reserve(static_cast<size_t>(names.size()));
    // The first of two columns of one name wins, as a search from the left
    // would find it.
    for (int i = 0; i < names.size(); ++i)
        table->try_emplace(names.at(i), i);
    known.Keep(Known{names, table});
    return table;
}

int ColumnIndexes::Find(const QString& name) const
{
    if (!m_indexes)
        return -1;
    const auto found = m_indexes->find(name);
    return found == m_indexes->end() ? -1 : found->second;
}

size_t ColumnIndexes::FoldedHash::operator()(const QString& text) const noexcept
{
    // FNV-1a over the case-folded characters, so names equal without regard
    // to case hash alike.
    size_t hash = 14695981039346656037ULL;
    for (const QChar c : text) {
        hash ^= c.toCaseFolded().unicode();
        hash *= 1099511628211ULL;
    }
    return hash;
}

RecordSet::RecordSet(QStringList columns, std::vector<QVariantList> rows)
    : m_columns(std::move(columns)), m_indexes(m_columns), m_rows(std::move(rows))
{
}

RecordSet::RecordSet(QStringList columns, ColumnIndexes indexes, std::vector<QVariantList> rows)
    : m_columns(std::move(columns)), m_indexes(std::move(indexes)), m_rows(std::move(rows))
{
}

std::vector<QVariantList> RecordSet::TakeRows()
{
    m_current = 0;
    return std::exchange(m_rows, {});
}

void RecordSet::ReleaseCurrent()
{
    if (!AtEnd())
        m_rows[m_current] = QVariantList();
}

void RecordSet::MoveNext()
{
    if (m_current < m_rows.size())
        ++m_current;
}

bool RecordSet::HasField(const QString& name) const
{
    return m_indexes.Find(name) >= 0;
}

QVariant RecordSet::Field(const QString& name) const
{
    return IdxField(m_indexes.Find(name));
}

QVariant RecordSet::IdxField(int index) const
{
    if (index < 0 || AtEnd())
        return {};
    const QVariantList& row = m_rows[m_current];
    return index < row.size() ? row.at(index) : QVariant();
}

bool RecordSet::IsNull(int column) const
{
    const QVariant& value = FieldAt(column);
    return !value.isValid() || value.isNull();
}

QString RecordSet::Text(int column) const
{
    const QVariant& value = FieldAt(column);
    return value.isNull() ? QString() : value.toString();
}
