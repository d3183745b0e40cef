/*
 * Holds one list's rows in the order read and shows them sorted through a proxy that moves row
 * numbers, never the rows. The proxy keeps two inverse tables, m_shown (shown row to source row)
 * and m_place (source row to shown row), which ensureOrder builds on first need and a change of
 * the source's shape discards. A click on a check box reaches the model's setData, which stores
 * the mark first and changes the row only when that succeeded. The functions at the end pack a
 * sort column and direction into one preference byte and unpack them.
 */
#include "lists/ListManagerModel.h"

#include "core/Prefs.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "data/TextCollation.h"

#include <QBrush>
#include <QColor>
#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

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
    // Clamped before the cast, because converting a double outside the 32-bit range is undefined:
    // 3000000000 becomes 2147483647. Within the range the cast drops the fraction, so 12.1 and
    // 12.9 compare as equal.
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
    // The column count is the number of headings, so they are set here to give the model its
    // columns before the first load.
    m_headings = ListManagerLoads::Headings(list);
}

void ListManagerModel::SetRows(ListManagerRows rows, QStringList headings)
{
    // Rows and headings change inside one reset, since together they decide the model's shape.
    // After the swap, rows holds the former listings; they are emptied outside the reset and kept
    // in m_spare as storage.
    beginResetModel();
    m_rows.swap(rows);
    m_headings = std::move(headings);
    endResetModel();
    rows.clear();
    m_spare = std::move(rows);
}

void ListManagerModel::SetHeadings(QStringList headings)
{
    // Another number of headings means another number of columns, which views accept only as a
    // reset. With the same number, announcing the header is enough and the selection survives.
    if (headings.size() != m_headings.size()) {
        beginResetModel();
        m_headings = std::move(headings);
        endResetModel();
        return;
    }
    m_headings = std::move(headings);
    // With no headings the signal would carry the range 0 to -1.
    if (!m_headings.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_headings.size()) - 1);
}

int ListManagerModel::RowOfID(qint64 id) const
{
    // The first match in the order read wins. The result is a source row, so it needs
    // mapFromSource before it is used on a sorted view.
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
    // The foreground is announced as well because data derives the red or black text from this
    // flag.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::ForegroundRole, IncompleteRole});
}

int ListManagerModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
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
        // Column 0 is the check box and the last column has no text, so text is shifted by one:
        // with five columns, columns 1 to 3 show text[0] to text[2].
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
        // Without an installed m_markStore no mark can be changed. The test comes before the row
        // is read, so an invalid index never reaches m_rows.
        if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole || !m_markStore)
            return false;
        ListManagerRow& row = m_rows[size_t(index.row())];
        const bool mark = value.toInt() == Qt::Checked;
        // An unchanged mark counts as success, with nothing stored and no signal sent.
        if (mark == row.marked)
            return true;
        // Stored before the row changes: on failure the check box keeps showing the old mark.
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
    // Vertical headings come from Qt's default, the section number plus one, which here is the
    // place in the order read.
    return QAbstractTableModel::headerData(section, orientation, role);
}

ListManagerSortProxy::ListManagerSortProxy(QObject* parent) : QAbstractProxyModel(parent) {}

const ListManagerModel* ListManagerSortProxy::source() const
{
    // The cast is unchecked, so sorting by a column relies on the source being a ListManagerModel.
    return static_cast<const ListManagerModel*>(sourceModel());
}

void ListManagerSortProxy::setSourceModel(QAbstractItemModel* model)
{
    beginResetModel();
    // The former source is disconnected first; its later signals would otherwise reset this proxy
    // for rows it no longer shows.
    for (const QMetaObject::Connection& connection : m_connections)
        disconnect(connection);
    m_connections.clear();
    QAbstractProxyModel::setSourceModel(model);
    m_ordered = false;
    if (model) {
        // Only whole loads and changed cells come from the list's model;
        // any other change of its shape starts the rows over.
        const auto before = [this] { sourceAboutToChange(); };
        const auto after = [this] { sourceChanged(); };
        // The signals are connected in pairs because "before" opens a reset that only "after"
        // closes; one without the other would leave the reset unbalanced.
        m_connections = {
            connect(model, &QAbstractItemModel::modelAboutToBeReset, this, before),
            connect(model, &QAbstractItemModel::modelReset, this, after),
            connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, before),
            connect(model, &QAbstractItemModel::layoutChanged, this, after),
            connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, before),
            connect(model, &QAbstractItemModel::rowsInserted, this, after),
            connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, before),
            connect(model, &QAbstractItemModel::rowsRemoved, this, after),
            connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, before),
            connect(model, &QAbstractItemModel::rowsMoved, this, after),
            connect(model, &QAbstractItemModel::columnsAboutToBeInserted, this, before),
            connect(model, &QAbstractItemModel::columnsInserted, this, after),
            connect(model, &QAbstractItemModel::columnsAboutToBeRemoved, this, before),
            connect(model, &QAbstractItemModel::columnsRemoved, this, after),
            connect(model, &QAbstractItemModel::columnsAboutToBeMoved, this, before),
            connect(model, &QAbstractItemModel::columnsMoved, this, after),
            connect(model, &QAbstractItemModel::dataChanged, this, &ListManagerSortProxy::sourceDataChanged),
            connect(model, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged),
        };
    }
    endResetModel();
}

void ListManagerSortProxy::sourceAboutToChange()
{
    beginResetModel();
}

void ListManagerSortProxy::sourceChanged()
{
    // The order is dropped before the reset ends, since views read rows again on that signal and
    // would map them through old tables. The sort column and direction stay, so the new rows are
    // sorted the same way on first access.
    m_ordered = false;
    m_shown.clear();
    m_place.clear();
    endResetModel();
}

void ListManagerSortProxy::sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                             const QList<int>& roles)
{
    // Until the order is built, m_place has no valid places to look up.
    if (!m_ordered || !topLeft.isValid() || !bottomRight.isValid())
        return;
    // Neighbouring source rows can be scattered when shown, so the signal covers the smallest span
    // holding them all: source rows 0 to 2 shown at 4, 1 and 7 are announced as 1 to 7. Nothing is
    // sorted again here, so a changed cell keeps its place.
    int first = rowCount();
    int last = -1;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        first = std::min(first, m_place[size_t(row)]);
        last = std::max(last, m_place[size_t(row)]);
    }
    if (last >= 0)
        emit dataChanged(index(first, topLeft.column()), index(last, bottomRight.column()), roles);
}

QModelIndex ListManagerSortProxy::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex ListManagerSortProxy::parent(const QModelIndex& /*child*/) const
{
    return {};
}

QModelIndex ListManagerSortProxy::sibling(int row, int column, const QModelIndex& /*index*/) const
{
    return index(row, column);
}

int ListManagerSortProxy::rowCount(const QModelIndex& parent) const
{
    // Sorting hides no rows, so the count comes straight from the source without building the
    // order.
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->rowCount();
}

int ListManagerSortProxy::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
}

bool ListManagerSortProxy::hasChildren(const QModelIndex& parent) const
{
    return !parent.isValid() && rowCount() > 0 && columnCount() > 0;
}

QModelIndex ListManagerSortProxy::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.model() != this || proxyIndex.row() >= rowCount())
        return {};
    // Building the order only here and in the other mappings means a load is sorted once, when a
    // row is first needed.
    ensureOrder();
    return sourceModel()->index(m_shown[size_t(proxyIndex.row())], proxyIndex.column());
}

QModelIndex ListManagerSortProxy::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid() || sourceIndex.model() != sourceModel() || sourceIndex.row() >= rowCount())
        return {};
    ensureOrder();
    return index(m_place[size_t(sourceIndex.row())], sourceIndex.column());
}

QVariant ListManagerSortProxy::data(const QModelIndex& index, int role) const
{
    if (role == Qt::BackgroundRole && index.isValid()) {
        // The stripe goes by the shown row, so the colours still alternate after a sort; rows 0,
        // 2, 4 are striped.
        const bool stripe = Prefs::BoolPrefs(Prefs::kListManagerShading) && index.row() % 2 == 0;
        return QBrush(stripe ? kStripe : kWhite);
    }
    return QAbstractProxyModel::data(index, role);
}

QVariant ListManagerSortProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!sourceModel())
        return {};
    // Row headings follow their rows through the sort. Columns are never reordered, so horizontal
    // sections pass unchanged.
    if (orientation == Qt::Vertical) {
        if (section < 0 || section >= rowCount())
            return {};
        ensureOrder();
        section = m_shown[size_t(section)];
    }
    return sourceModel()->headerData(section, orientation, role);
}

void ListManagerSortProxy::sort(int column, Qt::SortOrder order)
{
    // Announced before the persistent indexes are read, because views may save their selection as
    // such indexes in answer to this signal.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    m_sortColumn = column;
    m_sortOrder = order;
    // With no order built yet, recording column and direction is enough: ensureOrder uses them
    // later.
    if (m_ordered) {
        // The cells kept by views (selection, current cell) follow their rows.
        const QModelIndexList kept = persistentIndexList();
        // The source rows are noted before sortRows overwrites m_shown. If m_shown is {2, 0, 1}, a
        // cell in shown row 0 belongs to source row 2; once the order becomes {0, 1, 2}, it moves
        // to shown row 2.
        std::vector<int> keptRows;
        keptRows.reserve(size_t(kept.size()));
        for (const QModelIndex& cell : kept)
            keptRows.push_back(m_shown[size_t(cell.row())]);
        // Sorting starts from the order now shown, so ties keep the previous sort: sorting by
        // column 2 and then by column 1 leaves equal entries of column 1 ordered by column 2.
        sortRows(m_shown);
        for (size_t row = 0; row < m_shown.size(); ++row)
            m_place[size_t(m_shown[row])] = static_cast<int>(row);
        QModelIndexList moved;
        moved.reserve(kept.size());
        for (qsizetype i = 0; i < kept.size(); ++i)
            moved.append(createIndex(m_place[size_t(keptRows[size_t(i)])], kept[i].column()));
        changePersistentIndexList(kept, moved);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ListManagerSortProxy::ensureOrder() const
{
    if (m_ordered)
        return;
    const int rows = rowCount();
    m_shown.resize(size_t(rows));
    // Starts from the order read, so after a load ties fall back to that order and not to an
    // earlier sort.
    for (int row = 0; row < rows; ++row)
        m_shown[size_t(row)] = row;
    sortRows(m_shown);
    m_place.resize(size_t(rows));
    for (int row = 0; row < rows; ++row)
        m_place[size_t(m_shown[size_t(row)])] = row;
    m_ordered = true;
}

void ListManagerSortProxy::sortRows(std::vector<int>& shown) const
{
    const int column = m_sortColumn;
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    // A stable sort on "a before b"; descending turns its sides round, so
    // that equal rows keep their order either way. Rows already in order
    // (a load read in the order shown) stay as they are.
    const auto stableSort = [](auto& items, auto before) {
        if (!std::is_sorted(items.begin(), items.end(), before))
            std::stable_sort(items.begin(), items.end(), before);
    };
    const auto sortBy = [&](auto before) {
        if (descending)
            stableSort(shown, [&](int a, int b) { return before(b, a); });
        else
            stableSort(shown, before);
    };
    // No column: the order read, whichever the direction.
    if (column < 0) {
        // Source row numbers are all different, so this restores the order read exactly.
        stableSort(shown, [](int a, int b) { return a < b; });
        return;
    }
    const ListManagerModel* model = source();
    const ListManagerRows& rows = model->Rows();
    if (column == 0) {
        // Ascending puts the unmarked listings first, descending the marked ones.
        sortBy([&](int a, int b) { return !rows[size_t(a)].marked && rows[size_t(b)].marked; });
        return;
    }
    // The unseen last column and any other sort nothing.
    if (column > 3)
        return;
    // Under these preferences job numbers are compared as numbers, so 9 comes before 10, where
    // text order would put "10" first.
    if (model->List() == ListManagerLists::kProjects && column == 3 && Prefs::BytePrefs(Prefs::kJobNumbering) == 1
        && !Prefs::BoolPrefs(Prefs::kCodeInJobNumbers)) {
        // Filled for every source row and indexed by source row, whatever the order of shown.
        std::vector<qint32>& values = m_keyValues;
        values.clear();
        values.reserve(rows.size());
        for (const ListManagerRow& row : rows)
            values.push_back(jobNumberValue(row.text[2]));
        sortBy([&](int a, int b) { return values[size_t(a)] < values[size_t(b)]; });
        return;
    }
    // Every text folded once, one after the other, and the rows sorted
    // with their folded texts beside them.
    bool wide = false;
    // This first pass settles one key form for the whole column: a single text that is not plain
    // ASCII makes every key wide, so that all compared keys are built alike. It also sums the
    // lengths for the reservation.
    size_t length = 0;
    for (const ListManagerRow& row : rows) {
        wide = wide || !TextCollation::IsPlainAscii(row.text[column - 1]);
        length += size_t(row.text[column - 1].size());
    }
    std::string& texts = m_keyTexts;
    texts.clear();
    texts.reserve(wide ? 3 * length : length);
    std::vector<size_t>& starts = m_keyStarts;
    starts.clear();
    starts.reserve(rows.size() + 1);
    for (const ListManagerRow& row : rows) {
        starts.push_back(texts.size());
        TextCollation::AppendSortKey(row.text[column - 1], wide, texts);
    }
    // The extra entry ends the last key, so each key runs from its start to the next one. Keys of
    // lengths 3, 0 and 2 give starts 0, 3, 3, 5.
    starts.push_back(texts.size());
    using Keyed = SortKey;
    // The keys are views into m_keyTexts, left there after the sort; they are valid only until the
    // next call refills that buffer.
    std::vector<Keyed>& keyed = m_keys;
    keyed.clear();
    keyed.reserve(shown.size());
    // Taken only after the last key is appended, because a growing string may move its characters
    // and leave earlier views dangling.
    const std::string_view all(texts);
    for (int row : shown)
        keyed.push_back({all.substr(starts[size_t(row)], starts[size_t(row) + 1] - starts[size_t(row)]), row});
    // The row number is not compared, so equal keys count as ties and the stable sort keeps their
    // order.
    if (descending)
        stableSort(keyed, [](const Keyed& a, const Keyed& b) { return b.key < a.key; });
    else
        stableSort(keyed, [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    for (size_t i = 0; i < keyed.size(); ++i)
        shown[i] = keyed[i].row;
}

namespace ListManagerSort {

int KeptColumn(int keptByte, int columnCount)
{
    // The lowest set bit wins, and the bound leaves out the unseen last column. A byte of 36 (32 +
    // 4) gives column 2 in a list of five columns, but 0 in one of three, where only columns 0 and
    // 1 are tried.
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
    // Column 2 descending becomes 4 + 32 = 36. A column outside 0 to 4 sets no column bit, so
    // KeptColumn later reads it as column 0.
    int byte = column >= 0 && column < kColumnBits ? 1 << column : 0;
    if (order == Qt::DescendingOrder)
        byte |= 1 << kDescendingBit;
    return byte;
}

int& KeptPref(int list)
{
    // The lists' sort bytes have consecutive preference indexes, in list order. The result is a
    // reference, so assigning to it changes the preference itself.
    return Prefs::BytePrefs(Prefs::BytePref{Prefs::kListSortFirst.index + list});
}

} // namespace ListManagerSort
