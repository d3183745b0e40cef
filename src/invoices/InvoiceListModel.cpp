/*
 * Presents the rows of an InvoiceList to Qt views and turns a view's edits into stored changes.
 * Reads go from the list's values through data(), which formats them afresh at each call. Writes
 * go to the list first, with the database asked for at that moment, and signals follow only once
 * the list reports success. Because the list holds the one copy of the rows, a change made to it
 * directly through List() reaches no view. The overdue rule stays empty until the first Reload().
 */
#include "invoices/InvoiceListModel.h"

#include "app/FileTeller.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesDates.h"
#include "data/CurrencyFormat.h"

#include <QDateTime>

InvoiceListModel::InvoiceListModel(std::function<OBDataBase*()> database, QObject* parent)
    : QAbstractTableModel(parent), m_database(std::move(database))
{
}

// The list is reset even when the load is Damaged or Failed and the earlier rows remain, so views
// drop their selection either way. The overdue rule is read before the reset ends because views
// may ask for colours straight away; changed overdue preferences show only after another Reload().
InvoiceList::LoadResult InvoiceListModel::Reload(bool hideMarked)
{
    beginResetModel();
    const InvoiceList::LoadResult result = m_list.Load(Database(), hideMarked);
    m_rule = InvoiceList::OverdueRuleFromPrefs();
    endResetModel();
    emit TotalChanged(m_list.Total());
    return result;
}

int InvoiceListModel::UpdateInvoiceBalance(int number, double balance, int from)
{
    const int row = m_list.UpdateInvoiceBalance(number, balance, from);
    if (row >= 0) {
        // The whole row is announced, not just the balance cell, since a new balance can change
        // the overdue colour of the other cells too.
        emit dataChanged(index(row, 0), index(row, InvoiceList::kColumnCount - 1));
        emit TotalChanged(m_list.Total());
    }
    return row;
}

bool InvoiceListModel::ResetBalance(int row, double amount)
{
    if (!m_list.ResetBalance(Database(), row, amount))
        return false;
    emit dataChanged(index(row, 0), index(row, InvoiceList::kColumnCount - 1));
    emit TotalChanged(m_list.Total());
    return true;
}

int InvoiceListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_list.Count();
}

int InvoiceListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : InvoiceList::kColumnCount;
}

// A negative m_today means the clock is read at each call. The time of day becomes the fraction:
// 18:00 is 64,800,000 ms, which adds 0.75 to the day number.
double InvoiceListModel::today() const
{
    if (m_today >= 0)
        return m_today;
    const QDateTime now = QDateTime::currentDateTime();
    return Utilities::DateInteger(now.date()) + now.time().msecsSinceStartOfDay() / 86'400'000.0;
}

QVariant InvoiceListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_list.Count())
        return {};
    const InvoiceListRow& row = m_list.Row(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (column) {
        case InvoiceList::kNumberColumn: return QString::number(row.number);
        case InvoiceList::kDateColumn:
            return Utilities::ShortDateText(Utilities::DateFromInteger(row.date));
        case InvoiceList::kDescriptionColumn: return row.description;
        case InvoiceList::kBalanceColumn: return CurrencyFormat::FormatCurr(row.balance, CurrencyFormat::kAmount);
        default: return {};
        }
    case Qt::CheckStateRole:
        // Other columns must give an invalid value here, as a view draws a check box for any valid
        // check state.
        if (column == InvoiceList::kCheckColumn)
            return row.hide ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::ForegroundRole:
        // Red cannot hide an overdue colour: OverdueColor() gives none for a balance of 0 or less.
        if (column == InvoiceList::kBalanceColumn && row.balance < 0)
            return QColor(255, 0, 0);
        if (const auto color = InvoiceList::OverdueColor(row, today(), m_rule))
            return *color;
        return {};
    case Qt::TextAlignmentRole:
        if (column == InvoiceList::kBalanceColumn)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (column == InvoiceList::kCheckColumn)
            return QVariant::fromValue(Qt::AlignCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant InvoiceListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const auto term = [](Prefs::StringPref pref, const char* fallback) {
        const QString text = Prefs::StringPrefs(pref);
        return text.isEmpty() ? QString::fromLatin1(fallback) : text;
    };
    switch (section) {
    case InvoiceList::kCheckColumn: return QStringLiteral(" ");
    case InvoiceList::kNumberColumn: return term(Prefs::kInvoiceNumberTerm, "Number");
    case InvoiceList::kDateColumn: return term(Prefs::kDateTerm, "Date");
    case InvoiceList::kDescriptionColumn: return term(Prefs::kDescriptionTerm, "Description");
    case InvoiceList::kBalanceColumn: return term(Prefs::kInvoiceBalanceTerm, "Balance");
    default: return {};
    }
}

// The columns opened here must match those setData() accepts, or an edit would be offered and then
// dropped.
Qt::ItemFlags InvoiceListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == InvoiceList::kCheckColumn)
        flags |= Qt::ItemIsUserCheckable;
    if (index.column() == InvoiceList::kDescriptionColumn)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool InvoiceListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= m_list.Count())
        return false;
    // The refusal is asked only for an edit that would be stored; any other column or role ends in
    // the plain false below.
    const bool change = (index.column() == InvoiceList::kCheckColumn && role == Qt::CheckStateRole)
        || (index.column() == InvoiceList::kDescriptionColumn && role == Qt::EditRole);
    if (change && FileTeller::RefuseInvoiceChange())
        return false;
    if (index.column() == InvoiceList::kCheckColumn && role == Qt::CheckStateRole) {
        // Only the full Checked state marks the row; a partial state counts as unmarked.
        const bool hide = value.toInt() == Qt::Checked;
        if (!m_list.SetHide(Database(), index.row(), hide))
            return false;
        emit dataChanged(index, index, {Qt::CheckStateRole});
        emit MarkChanged();
        return true;
    }
    if (index.column() == InvoiceList::kDescriptionColumn && role == Qt::EditRole) {
        if (!m_list.SaveDescription(Database(), index.row(), value.toString()))
            return false;
        emit dataChanged(index, index);
        return true;
    }
    return false;
}

void InvoiceListModel::sort(int column, Qt::SortOrder order)
{
    // Qt views pass -1 for "no sort column", which must not reach the preference below.
    if (column < 0 || column >= InvoiceList::kColumnCount)
        return;
    Prefs::BytePrefs(Prefs::kInvoiceListSortColumn) = column;
    // This signal has to come before the persistent indexes are read, because selections and views
    // may create theirs in response to it.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QList<qint64> ids;
    ids.reserve(before.size());
    // Rows are remembered by invoice id, since row numbers lose their meaning once the list is
    // sorted.
    for (const QModelIndex& i : before)
        ids.append(i.row() < m_list.Count() ? m_list.Row(i.row()).id : -1);
    m_list.Sort(column, order);
    QModelIndexList after;
    after.reserve(before.size());
    // Both lists must stay parallel, entry for entry. If the index at row 0 held id 7 and the sort
    // moves id 7 to row 2, it becomes row 2 in the same column, so a selection follows its
    // invoice.
    for (qsizetype k = 0; k < before.size(); ++k) {
        const int row = m_list.IndexOfID(ids.at(k));
        after.append(row < 0 ? QModelIndex() : index(row, before.at(k).column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
