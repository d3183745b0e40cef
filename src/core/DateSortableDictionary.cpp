#include "core/DateSortableDictionary.h"

#include "core/RuntimeException.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"

#include <algorithm>

void DateSortableDictionary::Add(const QString& key, const QVariant& value)
{
    QDate date;
    double number = 0;
    if (Utilities::validDate(key, date, 0))
        number = Utilities::DateInteger(date);
    else
        number = Count() + 1;
    // Equal dates keep their order of arrival: a later one takes the next
    // free number.
    while (HasKey(number))
        number += 1;
    m_entries.insert(number, value);
}

QList<double> DateSortableDictionary::SortedKeys() const
{
    return Trail("DateSortableDictionary.SortedKeys", [&] {
        QList<double> keys = m_entries.keys();
        std::sort(keys.begin(), keys.end());
        return keys;
    });
}

QVariant DateSortableDictionary::Value(double key) const
{
    const auto found = m_entries.constFind(key);
    if (found == m_entries.constEnd())
        throw KeyNotFoundException(QStringLiteral("No entry under %1").arg(key));
    return found.value();
}

void DateSortableDictionary::SetValue(double key, const QVariant& value)
{
    m_entries.insert(key, value);
}

QVariant DateSortableDictionary::Lookup(double key, const QVariant& fallback) const
{
    return m_entries.value(key, fallback);
}

void DateSortableDictionary::Remove(double key)
{
    if (m_entries.remove(key) == 0)
        throw KeyNotFoundException(QStringLiteral("No entry under %1").arg(key));
}
