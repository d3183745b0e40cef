#include "data/RecordSet.h"

RecordSet::RecordSet(QStringList columns, std::vector<QVariantList> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows))
{
}

void RecordSet::MoveNext()
{
    if (m_current < m_rows.size())
        ++m_current;
}

int RecordSet::columnIndex(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool RecordSet::HasField(const QString& name) const
{
    return columnIndex(name) >= 0;
}

QVariant RecordSet::Field(const QString& name) const
{
    return IdxField(columnIndex(name));
}

QVariant RecordSet::IdxField(int index) const
{
    if (index < 0 || AtEnd())
        return {};
    const QVariantList& row = m_rows[m_current];
    return index < row.size() ? row.at(index) : QVariant();
}
