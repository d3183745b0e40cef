#pragma once

#include <QExplicitlySharedDataPointer>
#include <QHash>
#include <QList>
#include <QSharedData>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <utility>

// One row of a report: values under keys that keep the order they were
// added in and are looked up without regard to letter case ("TAx3" finds
// "Tax3"). Shared by data gathering, the grid, the report window and
// invoices.
//
// Rows of one group usually carry the same keys, so a row holds its keys in
// a shared shape: rows made one after another from one key list share it
// until one of them adds or removes a key, and each row only owns its value
// vector. Rows of one group may also share the values of some keys (cells
// most rows hold alike, as the entry type or the retainer mark): a row then
// owns only its other values, and takes its own copy of the shared ones once
// one of them is set to another value. The rows built together in one pass
// may also take the values of keys that repeat among them (dates, names,
// amounts) from lists their shape keeps: a row then holds a small number
// for each such key in place of the value. A shape is never changed while
// rows share it on more than the thread building them, so rows may be read
// on several threads at once.
class ReportRow {
public:
    // What rows made alike share: their keys and, for each key, whether its
    // value is shared and which, or where a row holds its own.
    struct Shape : QSharedData {
        QStringList keys;
        // The shared value of each key (unused where the key is not shared);
        // empty when no key is.
        QList<QVariant> values;
        // Where each key's value lies among a row's own values, -1 for a
        // shared key, -2 - n for the n-th pooled key; empty when no key is
        // shared or pooled.
        QList<int> positions;
        // How many values a row owns.
        int owned = 0;
        // Of each pooled key, the values its rows take (the first, an unset
        // value, that of a row not set yet); empty for the other keys.
        QList<QList<QVariant>> pools;
        // While the rows are built: of each pooled key, where each text is
        // in its list. Gone once the shape is settled.
        QList<QHash<QString, int>> finders;
        // While the rows are built: of each pooled key, the number given
        // last, whose text the next row mostly shares.
        QList<int> lastCodes;
        // How many keys are pooled.
        int pooled = 0;
        // Whether values may still be added to the lists.
        bool growing = false;
    };
    using SharedCells = QExplicitlySharedDataPointer<Shape>;
    // The shape of rows of the keys whose values at the given positions are
    // shared, with those values.
    [[nodiscard]] static SharedCells Share(const QStringList& keys, const QList<std::pair<int, QVariant>>& shared);
    // The same, handing out again a shape made lately on this thread for
    // the same keys and shared values: the groups of one gathering build
    // their rows alike, and share one shape instead of one a group.
    [[nodiscard]] static SharedCells ShareAlike(const QStringList& keys,
                                                const QList<std::pair<int, QVariant>>& shared);

    ReportRow() = default;
    // A row with every key of the list, each with an invalid (unset) value.
    // The keys must differ from each other without regard to case.
    explicit ReportRow(const QStringList& keys);
    // A row of the shape's keys, the shared ones holding their shared
    // values, every other key an invalid value.
    explicit ReportRow(SharedCells shape);

    // The shape of rows built together on one thread, as Share makes it,
    // whose keys at the pooled positions take their texts from lists the
    // shape keeps, filled as the rows are set. Settle it before the rows go
    // to anyone else; afterwards a pooled key set to another value makes
    // the row own every value. A key both shared and pooled is shared.
    [[nodiscard]] static SharedCells Pool(const QStringList& keys, const QList<std::pair<int, QVariant>>& shared,
                                          const QList<int>& pooled);
    // Ends the filling of the shape's lists and lets go of what found texts
    // in them.
    static void Settle(Shape& shape);

    [[nodiscard]] int Count() const { return m_shape ? static_cast<int>(m_shape->keys.size()) : 0; }
    [[nodiscard]] bool IsEmpty() const { return Count() == 0; }

    // The position of the key; -1 when the row has no such key.
    [[nodiscard]] int IndexOf(const QString& key) const;
    [[nodiscard]] bool HasKey(const QString& key) const { return IndexOf(key) >= 0; }

    // The keys in their order.
    [[nodiscard]] const QStringList& Keys() const;
    [[nodiscard]] const QString& KeyAt(int index) const { return m_shape->keys.at(index); }
    [[nodiscard]] const QVariant& ValueAt(int index) const
    {
        if (m_shape->positions.isEmpty())
            return m_values.at(index);
        const int own = m_shape->positions.at(index);
        if (own >= 0)
            return m_values.at(own);
        return own == -1 ? m_shape->values.at(index) : pooledValue(index, -2 - own);
    }
    void SetValueAt(int index, const QVariant& value)
    {
        if (keepsShared(index, value))
            return;
        m_values[ownIndex(index)] = value;
    }
    void SetValueAt(int index, QVariant&& value)
    {
        if (keepsShared(index, value))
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
    // The numbers a row holds for its pooled keys, a dozen at a time, each
    // dozen in one of its values after its own ones.
    struct Codes {
        static constexpr int kCount = 12;
        std::array<quint16, kCount> at{};
    };
    // The value of the pooled key at index, the pooled-th of the shape.
    [[nodiscard]] const QVariant& pooledValue(int index, int pooled) const;
    // Sets the number of the pooled key to that of value in its list,
    // adding it while the shape grows; false when it can't be listed.
    bool setPooled(int index, int pooled, const QVariant& value);

    // A value set at a key: true when the key is shared or pooled and the
    // row keeps it so (its shared value, or a value of its list). A key set
    // to a value it can't keep that way makes the row own every value
    // (false).
    bool keepsShared(int index, const QVariant& value)
    {
        return !m_shape->positions.isEmpty() && m_shape->positions.at(index) < 0 && keepsSharedValue(index, value);
    }
    bool keepsSharedValue(int index, const QVariant& value);
    // Where the key's value lies among the row's own values.
    [[nodiscard]] int ownIndex(int index) const
    {
        return m_shape->positions.isEmpty() ? index : m_shape->positions.at(index);
    }
    // The row's own values for every key, in the keys' order, and a shape
    // of its own to change.
    void ownAll();

    SharedCells m_shape;
    // The row's own values: of every key, or with shared values of the
    // keys that are not shared, in order.
    QList<QVariant> m_values;
};

// The rows of a data group, in their order.
using ReportRows = QList<ReportRow>;
