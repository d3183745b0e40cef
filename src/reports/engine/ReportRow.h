#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

// One row of a report: values under keys that keep the order they were
// added in and are looked up without regard to letter case ("TAx3" finds
// "Tax3"). Shared by data gathering, the grid, the report window and
// invoices.
//
// Rows of one group usually carry the same keys, so a row holds its key list
// as an implicitly shared QStringList: rows made from one key list share it
// until one of them adds or removes a key, and each row only owns its value
// vector.
class ReportRow {
public:
    ReportRow() = default;
    // A row with every key of the list, each with an invalid (unset) value.
    // The keys must differ from each other without regard to case.
    explicit ReportRow(const QStringList& keys);

    [[nodiscard]] int Count() const { return static_cast<int>(m_values.size()); }
    [[nodiscard]] bool IsEmpty() const { return m_values.isEmpty(); }

    // The position of the key; -1 when the row has no such key.
    [[nodiscard]] int IndexOf(const QString& key) const;
    [[nodiscard]] bool HasKey(const QString& key) const { return IndexOf(key) >= 0; }

    // The keys in their order.
    [[nodiscard]] const QStringList& Keys() const { return m_keys; }
    [[nodiscard]] const QString& KeyAt(int index) const { return m_keys.at(index); }
    [[nodiscard]] const QVariant& ValueAt(int index) const { return m_values.at(index); }
    void SetValueAt(int index, const QVariant& value) { m_values[index] = value; }
    void SetValueAt(int index, QVariant&& value) { m_values[index] = std::move(value); }

    // The value under the key; fallback when the row has no such key.
    [[nodiscard]] QVariant Value(const QString& key, const QVariant& fallback = {}) const;
    // The value under the key as text; empty when the row has no such key.
    [[nodiscard]] QString Text(const QString& key) const;

    // Replaces the value of the key, which keeps its place (and the spelling
    // it was added with); a new key goes last.
    void Set(const QString& key, const QVariant& value);
    // Removes the key and its value; false when the row has no such key.
    bool Remove(const QString& key);

    // Same keys in the same order (compared without regard to case) with
    // equal values.
    friend bool operator==(const ReportRow& a, const ReportRow& b);

private:
    QStringList m_keys;
    QList<QVariant> m_values;
};

// The rows of a data group, in their order.
using ReportRows = QList<ReportRow>;
