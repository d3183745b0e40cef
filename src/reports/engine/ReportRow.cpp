#include "reports/engine/ReportRow.h"

#include <QMetaType>

namespace {

// The same value: of one type, equal, and for texts alike in being null.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.metaType() != b.metaType() || a != b)
        return false;
    if (a.typeId() != QMetaType::QString)
        return true;
    return static_cast<const QString*>(a.constData())->isNull() == static_cast<const QString*>(b.constData())->isNull();
}

} // namespace

ReportRow::ReportRow(const QStringList& keys) : m_keys(keys), m_values(keys.size()) {}

std::shared_ptr<const ReportRow::SharedCells> ReportRow::Share(int count,
                                                               const QList<std::pair<int, QVariant>>& shared)
{
    auto cells = std::make_shared<SharedCells>();
    cells->values.resize(count);
    cells->positions.fill(0, count);
    for (const auto& [index, value] : shared) {
        cells->values[index] = value;
        cells->positions[index] = -1;
    }
    for (int& slot : cells->positions) {
        if (slot >= 0)
            slot = cells->owned++;
    }
    return cells;
}

ReportRow::ReportRow(const QStringList& keys, std::shared_ptr<const SharedCells> cells)
    : m_keys(keys), m_shared(std::move(cells))
{
    m_values.resize(m_shared ? m_shared->owned : keys.size());
}

bool ReportRow::keepsShared(int index, const QVariant& value)
{
    if (m_shared->positions.at(index) >= 0)
        return false;
    if (sameValue(m_shared->values.at(index), value))
        return true;
    ownAll();
    return false;
}

void ReportRow::ownAll()
{
    if (!m_shared)
        return;
    QList<QVariant> all;
    all.reserve(m_keys.size());
    for (int i = 0; i < m_keys.size(); ++i)
        all.append(ValueAt(i));
    m_values = std::move(all);
    m_shared.reset();
}

int ReportRow::IndexOf(const QString& key) const
{
    // Callers mostly spell keys as they were added: the exact test is cheap
    // and settles those before any case folding.
    const qsizetype count = m_keys.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (m_keys.at(i) == key)
            return static_cast<int>(i);
    }
    for (qsizetype i = 0; i < count; ++i) {
        if (m_keys.at(i).compare(key, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

QVariant ReportRow::Value(const QString& key, const QVariant& fallback) const
{
    const int index = IndexOf(key);
    return index < 0 ? fallback : ValueAt(index);
}

QString ReportRow::Text(const QString& key) const
{
    const int index = IndexOf(key);
    return index < 0 ? QString() : ValueAt(index).toString();
}

void ReportRow::Set(const QString& key, const QVariant& value)
{
    const int index = IndexOf(key);
    if (index >= 0) {
        SetValueAt(index, value);
        return;
    }
    ownAll();
    m_keys.append(key);
    m_values.append(value);
}

bool ReportRow::Remove(const QString& key)
{
    const int index = IndexOf(key);
    if (index < 0)
        return false;
    ownAll();
    m_keys.removeAt(index);
    m_values.removeAt(index);
    return true;
}

bool operator==(const ReportRow& a, const ReportRow& b)
{
    if (a.m_keys.size() != b.m_keys.size())
        return false;
    for (int i = 0; i < a.Count(); ++i) {
        if (a.ValueAt(i) != b.ValueAt(i))
            return false;
    }
    for (qsizetype i = 0; i < a.m_keys.size(); ++i) {
        if (a.m_keys.at(i).compare(b.m_keys.at(i), Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}
