#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

// A dictionary whose values are filed under numbers derived from date texts,
// so that they can be read back in date order: a date files its value under
// its day number, a text that is no date under a small running number
// (1, 2, 3 ...), which sorts before every date. A value never replaces
// another: a taken number passes the value on to the next free one.
class DateSortableDictionary {
public:
    DateSortableDictionary() = default;
    virtual ~DateSortableDictionary() = default;

    // Files value under a new key derived from the date text key; the text
    // itself is not kept.
    virtual void Add(const QString& key, const QVariant& value);
    // Every key in ascending order (a new list each call).
    [[nodiscard]] virtual QList<double> SortedKeys() const;

    // The plain dictionary operations.
    [[nodiscard]] int Count() const { return int(m_entries.size()); }
    [[nodiscard]] bool HasKey(double key) const { return m_entries.contains(key); }
    // The value under key; a KeyNotFoundException when there is none.
    [[nodiscard]] QVariant Value(double key) const;
    void SetValue(double key, const QVariant& value);
    // The value under key, or fallback when there is none.
    [[nodiscard]] QVariant Lookup(double key, const QVariant& fallback) const;
    [[nodiscard]] QList<double> Keys() const { return m_entries.keys(); }
    [[nodiscard]] QList<QVariant> Values() const { return m_entries.values(); }
    void Remove(double key);
    void Clear() { m_entries.clear(); }

private:
    QMap<double, QVariant> m_entries;
};
