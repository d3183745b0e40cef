#include "reports/engine/ReportRow.h"

ReportRow::ReportRow(const QStringList& keys) : m_keys(keys), m_values(keys.size()) {}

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
    return index < 0 ? fallback : m_values.at(index);
}

QString ReportRow::Text(const QString& key) const
{
    const int index = IndexOf(key);
    return index < 0 ? QString() : m_values.at(index).toString();
}

void ReportRow::Set(const QString& key, const QVariant& value)
{
    const int index = IndexOf(key);
    if (index >= 0) {
        m_values[index] = value;
        return;
    }
    m_keys.append(key);
    m_values.append(value);
}

bool ReportRow::Remove(const QString& key)
{
    const int index = IndexOf(key);
    if (index < 0)
        return false;
    m_keys.removeAt(index);
    m_values.removeAt(index);
    return true;
}

bool operator==(const ReportRow& a, const ReportRow& b)
{
    if (a.m_keys.size() != b.m_keys.size() || a.m_values != b.m_values)
        return false;
    for (qsizetype i = 0; i < a.m_keys.size(); ++i) {
        if (a.m_keys.at(i).compare(b.m_keys.at(i), Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}
