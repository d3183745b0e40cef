#include "lists/ListManagerModel.h"

#include "core/Prefs.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"

#include <QBrush>
#include <QColor>
#include <limits>

namespace {

const QColor kStripe(0xDD, 0xDD, 0xEE);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kRed(0xEE, 0x00, 0x00);
const QColor kBlack(0x00, 0x00, 0x00);

// Bits of a kept sort byte.
constexpr int kColumnBits = 5;
constexpr int kDescendingBit = 5;

// The job number's leading number as a 32-bit whole number.
qint32 jobNumberValue(const QString& text)
{
    const double value = Utilities::Val(text);
    if (value >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (value <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(value);
}

} // namespace

ListManagerModel::ListManagerModel(int list, QObject* parent) : QAbstractTableModel(parent), m_list(list)
{
    m_headings = ListManagerLoads::Headings(list);
}

void ListManagerModel::SetRows(ListManagerRows rows, QStringList headings)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_headings = std::move(headings);
    endResetModel();
}

int ListManagerModel::RowOfID(qint64 id) const
{
    for (size_t row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].id == id)
            return static_cast<int>(row);
    }
    return -1;
}

void ListManagerModel::ClearIncomplete(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    m_rows[size_t(row)].incomplete = false;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::ForegroundRole, IncompleteRole});
}

int ListManagerModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ListManagerModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_headings.size());
}

QVariant ListManagerModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ListManagerRow& row = m_rows[size_t(index.row())];
    const int column = index.column();
    const int last = columnCount() - 1;
    switch (role) {
    case Qt::DisplayRole:
        return column > 0 && column < last ? row.text[column - 1] : QVariant();
    case Qt::CheckStateRole:
        return column == 0 ? QVariant(row.marked ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::ForegroundRole:
        // The markups are drawn in the list's own colour.
        if (m_list == ListManagerLists::kMarkups)
            return {};
        return QBrush(row.incomplete ? kRed : kBlack);
    case Qt::TextAlignmentRole:
        if (m_list == ListManagerLists::kCategories && column == 3)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case IdRole:
        return row.id;
    case IncompleteRole:
        return row.incomplete;
    default:
        return {};
    }
}

bool ListManagerModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    return TrailHandler("ListManager.lb().CellClick", [&] {
        if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole || !m_markStore)
            return false;
        ListManagerRow& row = m_rows[size_t(index.row())];
        const bool mark = value.toInt() == Qt::Checked;
        if (mark == row.marked)
            return true;
        if (!m_markStore(m_list, row.id, mark))
            return false;
        row.marked = mark;
        emit dataChanged(index, index, {Qt::CheckStateRole});
        emit MarkStored(row.id, mark);
        return true;
    });
}

Qt::ItemFlags ListManagerModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == 0)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant ListManagerModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_headings.size())
        return m_headings[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

ListManagerSortProxy::ListManagerSortProxy(QObject* parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(false);
}

QVariant ListManagerSortProxy::data(const QModelIndex& index, int role) const
{
    if (role == Qt::BackgroundRole && index.isValid()) {
        const bool stripe = Prefs::BoolPrefs(Prefs::kListManagerShading) && index.row() % 2 == 0;
        return QBrush(stripe ? kStripe : kWhite);
    }
    return QSortFilterProxyModel::data(index, role);
}

bool ListManagerSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* model = static_cast<const ListManagerModel*>(sourceModel());
    const ListManagerRow& a = model->Rows()[size_t(left.row())];
    const ListManagerRow& b = model->Rows()[size_t(right.row())];
    const int column = left.column();
    if (column == 0)
        return !a.marked && b.marked;
    if (column > 3)
        return false;
    if (model->List() == ListManagerLists::kProjects && column == 3
        && Prefs::BytePrefs(Prefs::kJobNumbering) == 1 && !Prefs::BoolPrefs(Prefs::kCodeInJobNumbers))
        return jobNumberValue(a.text[2]) < jobNumberValue(b.text[2]);
    return a.text[column - 1].compare(b.text[column - 1], Qt::CaseInsensitive) < 0;
}

namespace ListManagerSort {

int KeptColumn(int keptByte, int columnCount)
{
    for (int column = 0; column < kColumnBits && column <= columnCount - 2; ++column) {
        if (keptByte & (1 << column))
            return column;
    }
    return 0;
}

Qt::SortOrder KeptOrder(int keptByte)
{
    return keptByte & (1 << kDescendingBit) ? Qt::DescendingOrder : Qt::AscendingOrder;
}

int KeptByte(int column, Qt::SortOrder order)
{
    int byte = column >= 0 && column < kColumnBits ? 1 << column : 0;
    if (order == Qt::DescendingOrder)
        byte |= 1 << kDescendingBit;
    return byte;
}

int& KeptPref(int list)
{
    return Prefs::BytePrefs(Prefs::BytePref{Prefs::kListSortFirst.index + list});
}

} // namespace ListManagerSort
