#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <utility>

// One row of a report: values under keys that keep the order they were
// added in and are looked up without regard to letter case ("TAx3" finds
// "Tax3"). Shared by data gathering, the grid, the report window and
// invoices.
//
// Rows of one group usually carry the same keys, so a row holds its key list
// as an implicitly shared QStringList: rows made from one key list share it
// until one of them adds or removes a key, and each row only owns its value
// vector. Rows of one group may also share the values of some keys (cells
// most rows hold alike, as the entry type or the retainer mark): a row then
// owns only its other values, and takes its own copy of the shared ones once
// one of them is set to another value.
class ReportRow {
public:
    // The values that rows made with it share: for each key, the shared
    // value, or nothing where each row holds its own.
    struct SharedCells {
        // The shared value of each key (unused where the key is not shared).
        QList<QVariant> values;
        // Where each key's value lies among a row's own values; -1 for a
        // shared key.
        QList<int> positions;
        // How many values a row owns.
        int owned = 0;
    };
    // The cells of count keys, those of the given positions shared with
    // their values.
    [[nodiscard]] static std::shared_ptr<const SharedCells> Share(int count, const QList<std::pair<int, QVariant>>& shared);

    ReportRow() = default;
    // A row with every key of the list, each with an invalid (unset) value.
    // The keys must differ from each other without regard to case.
    explicit ReportRow(const QStringList& keys);
    // A row with every key of the list, the shared keys of cells (made for
    // as many keys) holding their shared values, every other key an
    // invalid value.
    ReportRow(const QStringList& keys, std::shared_ptr<const SharedCells> cells);

    [[nodiscard]] int Count() const { return static_cast<int>(m_keys.size()); }
    [[nodiscard]] bool IsEmpty() const { return m_keys.isEmpty(); }

    // The position of the key; -1 when the row has no such key.
    [[nodiscard]] int IndexOf(const QString& key) const;
    [[nodiscard]] bool HasKey(const QString& key) const { return IndexOf(key) >= 0; }

    // The keys in their order.
    [[nodiscard]] const QStringList& Keys() const { return m_keys; }
    [[nodiscard]] const QString& KeyAt(int index) const { return m_keys.at(index); }
    [[nodiscard]] const QVariant& ValueAt(int index) const
    {
        if (!m_shared)
            return m_values.at(index);
        const int slot = m_shared->positions.at(index);
        return slot >= 0 ? m_values.at(slot) : m_shared->values.at(index);
    }
    void SetValueAt(int index, const QVariant& value)
    {
        if (m_shared && keepsShared(index, value))
            return;
        m_values[ownIndex(index)] = value;
    }
    void SetValueAt(int index, QVariant&& value)
    {
        if (m_shared && keepsShared(index, value))
            return;
        m_values[ownIndex(index)] = std::move(value);
    }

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
    // A value set at a key: true when the key is shared and the value is
    // its shared value, which the row keeps sharing. A shared key set to
    // another value makes the row own every value (false).
    bool keepsShared(int index, const QVariant& value);
    // Where the key's value lies among the row's own values.
    [[nodiscard]] int ownIndex(int index) const { return m_shared ? m_shared->positions.at(index) : index; }
    // The row's own values for every key, in the keys' order.
    void ownAll();

    QStringList m_keys;
    // The row's own values: of every key, or with shared cells of the keys
    // that are not shared, in order.
    QList<QVariant> m_values;
    std::shared_ptr<const SharedCells> m_shared;
};

// The rows of a data group, in their order.
using ReportRows = QList<ReportRow>;
