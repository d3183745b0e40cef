#pragma once

#include "lists/ListManagerRows.h"

#include <QAbstractTableModel>
#include <QAbstractProxyModel>
#include <QStringList>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One list of the list manager as a table: column 0 the check box of the
// listing's mark, then the listing's texts, then a last column that is
// never seen. The rows are those of the last load; the model owns nothing
// else and reads nothing from the data file itself.
class ListManagerModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Role {
        IdRole = Qt::UserRole + 1, // qint64: the listing's id
        IncompleteRole,            // bool: the listing lacks what the preferences require
    };

    // Stores a listing's new mark (list, id, mark); true when stored.
    using MarkStore = std::function<bool(int list, qint64 id, bool mark)>;

    explicit ListManagerModel(int list, QObject* parent = nullptr);

    [[nodiscard]] int List() const { return m_list; }

    // Replaces the rows and the headings (views see a reset). The storage of
    // the rows replaced is kept, emptied, for the next load.
    void SetRows(ListManagerRows rows, QStringList headings);
    // Replaces the headings alone (the user's words changed).
    void SetHeadings(QStringList headings);
    // The storage kept from the rows shown before, for a load to fill (see
    // ListManagerLoads); the model keeps none after.
    [[nodiscard]] ListManagerRows TakeSpareRows() { return std::move(m_spare); }
    [[nodiscard]] const ListManagerRows& Rows() const { return m_rows; }
    // The row of the listing with the id; -1 when none.
    [[nodiscard]] int RowOfID(qint64 id) const;
    // Clears the row's incomplete mark (its default rate was just stored).
    void ClearIncomplete(int row);

    // How a click on a check box is stored; without one no mark changes.
    void SetMarkStore(MarkStore store) { m_markStore = std::move(store); }

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // A check box's new state: stored first; refused (the check stays as it
    // was) when the store fails.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;

signals:
    // A mark was stored and shows in its row.
    void MarkStored(qint64 id, bool mark);

private:
    int m_list;
    ListManagerRows m_rows;
    ListManagerRows m_spare;
    QStringList m_headings;
    MarkStore m_markStore;
};

// The order of a list as shown: by any column (check boxes marked last in
// ascending order), texts compared without regard to letter case, and, while
// job numbers are given automatically and carry no client code, the job
// numbers of the project list by their value. Rows are striped by their
// place on show (every even row while kListManagerShading is on).
//
// The source is a ListManagerModel. A sort is stable: rows that compare
// equal keep the order they were shown in, and after a load, the order
// they were read in. Each text is folded once per load and sorted column,
// never at a comparison. Nothing moves when a mark changes; the next sort
// or load places the row.
class ListManagerSortProxy : public QAbstractProxyModel {
    Q_OBJECT

public:
    explicit ListManagerSortProxy(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source) override;

    [[nodiscard]] QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QModelIndex parent(const QModelIndex& child) const override;
    [[nodiscard]] QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    [[nodiscard]] QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;
    // Sorts on the column (below 0: the order read) in the order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    [[nodiscard]] const ListManagerModel* source() const;
    // The rows as shown, made on first need after a load.
    void ensureOrder() const;
    // Sorts the rows from the order they are in.
    void sortRows(std::vector<int>& rows) const;
    void sourceAboutToChange();
    void sourceChanged();
    void sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);

    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    // Shown row to source row, and back; valid once made.
    mutable bool m_ordered = false;
    mutable std::vector<int> m_shown;
    mutable std::vector<int> m_place;
    // The working storage of a sort, kept for the next one: a list sorted
    // again after every load reuses its memory.
    struct SortKey {
        std::string_view key;
        int row;
    };
    mutable std::string m_keyTexts;
    mutable std::vector<size_t> m_keyStarts;
    mutable std::vector<SortKey> m_keys;
    mutable std::vector<qint32> m_keyValues;
    std::vector<QMetaObject::Connection> m_connections;
};

// The kept sort of a list, one preference byte each (BytePrefs 76 + list):
// bit c for the sorted column c, bit 5 for descending. A byte of 0 sorts
// on column 0, ascending.
namespace ListManagerSort {

// The kept column: the first set bit among the columns the list shows,
// never its last (unseen) column; 0 when none is set.
[[nodiscard]] int KeptColumn(int keptByte, int columnCount);
[[nodiscard]] Qt::SortOrder KeptOrder(int keptByte);
// The byte for a sort on the column in the order.
[[nodiscard]] int KeptByte(int column, Qt::SortOrder order);
// The list's preference byte.
[[nodiscard]] int& KeptPref(int list);

} // namespace ListManagerSort
