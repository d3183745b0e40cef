/*
 * Turns grouped rows into what a Qt table view paints: texts, check boxes, fonts, colours and
 * headings. SetRows takes over a finished list, and the view then calls rowCount, data and flags,
 * each of which reads m_rows at the moment it is asked. Cell texts come from text(), which first
 * branches on the kind of row and then on the column. SetMarks and SetFont change what is held and
 * then signal the cells concerned, so the view asks again. The data file is neither read nor
 * written here.
 */
#include "entries/DataViewModel.h"

#include "app/App.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesDates.h"
#include "data/CurrencyFormat.h"
#include "data/EntryType.h"

#include <QBrush>
#include <QColor>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <algorithm>

namespace {

using Kind = DataViewRows::Kind;
using Row = DataViewRows::Row;

// The check mark over the mark column's heading, 14 by 14.
QPixmap checkPicture()
{
    // Built on the first call and then kept. A QPixmap needs the running GUI application, so this
    // must not become a global that is constructed before it.
    static const QPixmap picture = [] {
        QPixmap check(14, 14);
        check.fill(Qt::transparent);
        QPainter painter(&check);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({QPointF(2.5, 7.5), QPointF(5.5, 11), QPointF(11.5, 3)}));
        return check;
    }();
    return picture;
}

QString shortDate(qint32 dayNumber)
{
    return Utilities::ShortDateText(Utilities::DateFromInteger(dayNumber));
}

} // namespace

DataViewModel::DataViewModel(QObject* parent) : QAbstractTableModel(parent) {}

void DataViewModel::SetRows(DataViewRows rows)
{
    // The swap has to stay between begin and end: the reset makes views drop their selection and
    // every index into the old rows, whose numbers may mean something else in the new list.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// Takes row numbers of the current list, not entry IDs, in whatever order. The numbers must be
// taken after the last SetRows.
void DataViewModel::SetMarks(const QList<int>& rows, bool marked)
{
    if (rows.isEmpty())
        return;
    int first = rows.first();
    int last = first;
    for (int row : rows) {
        m_rows.SetMark(row, marked);
        first = std::min(first, row);
        last = std::max(last, row);
    }
    // One signal spans the lowest to the highest row: for rows 7, 3 and 5 it covers 3 to 7. Rows 4
    // and 6 are merely read again, unchanged, which is cheaper than one signal per row.
    emit dataChanged(index(first, MarkColumn), index(last, MarkColumn), {Qt::CheckStateRole});
}

void DataViewModel::SetFont(const QFont& font)
{
    m_font = font;
    // Without rows the last index would be row -1, which is invalid, so an empty list signals
    // nothing.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1), {Qt::FontRole});
}

int DataViewModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows; Qt expects 0 for a valid parent, here and in columnCount.
    return parent.isValid() ? 0 : m_rows.Count();
}

int DataViewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString DataViewModel::text(const Row& row, int column) const
{
    switch (row.kind) {
    case Kind::Header:
        // A header row fills the column it is grouped by and leaves the others empty. Grouped by
        // project it also shows the client the project belongs to.
        if (column != m_rows.GroupColumn() && !(column == ClientColumn && m_rows.Group() == DataViewSettings::ByProject))
            return {};
        switch (column) {
        case DateColumn:
            return shortDate(row.entryDate);
        case ClientColumn:
            return m_rows.Name(row.client);
        case ProjectColumn:
            return m_rows.Name(row.project);
        case CategoryColumn:
            return m_rows.Name(row.category);
        case TimekeeperColumn:
            return m_rows.Name(row.timekeeper);
        default:
            return {};
        }
    case Kind::Subtotal:
        switch (column) {
        case RateColumn:
            // Every group's label, the last one's too, stands beside its
            // figures: a group whose entries show no rate (amounts only)
            // would otherwise read "Subtotal" under Notes, far from them.
            return Prefs::StringOrDefault(Prefs::kSubtotalTerm);
        case HoursColumn:
            // The sum in the unit the rows are shown in, so it is their sum.
            if (Prefs::BytePrefs(Prefs::kHoursDisplay) == 0)
                return CurrencyFormat::FormatHours(row.hours, false);
            // The sum is taken from minutes here: 90 minutes give 1.5 hours.
            return CurrencyFormat::FormatHours(static_cast<double>(row.minutes) / 60.0, false);
        case ChargesColumn:
            return CurrencyFormat::FormatCurr(row.total, false);
        default:
            return {};
        }
    case Kind::Entry:
        // Entry rows leave the switch and get their text from the one below.
        break;
    }
    switch (column) {
    case DateColumn:
        return shortDate(row.entryDate);
    case ClientColumn:
        return m_rows.Name(row.client);
    case ProjectColumn:
        return m_rows.Name(row.project);
    case CategoryColumn:
        return m_rows.Name(row.category);
    case NoteColumn:
        return m_rows.Note(row);
    case TimekeeperColumn:
        return m_rows.Name(row.timekeeper);
    case RateColumn:
        return CurrencyFormat::FormatCurr(row.rate, false);
    case HoursColumn:
        // The hours the entry holds and bills; the billing increment
        // applied when they were typed or timed.
        if (row.entryType == EntryType::Activity)
            return CurrencyFormat::FormatHours(row.hours, false);
        if (row.entryType == EntryType::Retainer)
            return Prefs::StringOrDefault(Prefs::kRetainerAbbreviation);
        // Every type other than activity and retainer ends here. The billing rate goes along
        // because the quantity's text depends on whether there is one.
        return CurrencyFormat::FormatExpense(row.hours, row.billingRate);
    case ChargesColumn:
        return CurrencyFormat::FormatCurr(row.total, false);
    case ExtrasColumn:
        return row.Has(DataViewRows::HasExtras) ? QStringLiteral("+") : QStringLiteral("-");
    // The mark and exported columns have no text; their boxes come from Qt::CheckStateRole in
    // data().
    default:
        return {};
    }
}

QVariant DataViewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.Count())
        return {};
    const Row& row = m_rows.At(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return text(row, column);
    case Qt::CheckStateRole:
        // An empty answer means no box at all, whereas Qt::Unchecked would draw an empty one on
        // header and subtotal rows.
        if (row.kind != Kind::Entry)
            return {};
        if (column == MarkColumn)
            return row.Has(DataViewRows::Marked) ? Qt::Checked : Qt::Unchecked;
        if (column == ExportedColumn)
            return row.Has(DataViewRows::Exported) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::FontRole: {
        QFont font = m_font ? *m_font : QFont();
        // DataViewColumns::Needs measures texts by this same bold rule. Change both together, or
        // bold amounts may be cut. Bold and italic are set on a copy, so m_font stays as it was
        // given.
        font.setBold(row.kind == Kind::Subtotal || (row.kind == Kind::Header && column == m_rows.GroupColumn()));
        font.setItalic(row.kind == Kind::Entry && row.Has(DataViewRows::AppliedToRetainer));
        return font;
    }
    case Qt::ForegroundRole:
        if (row.kind == Kind::Entry && row.entryType == EntryType::Retainer)
            return QBrush(QColor(0x6F, 0x18, 0xAB));
        // Text and background are both fixed colours, independent of the palette. Leaving just one
        // of them to a dark palette could make the text unreadable.
        return QBrush(Qt::black);
    case Qt::BackgroundRole:
        return QBrush(row.kind == Kind::Header ? QColor(0xCC, 0xCC, 0xCC) : QColor(Qt::white));
    case Qt::TextAlignmentRole:
        if (column == RateColumn || column == HoursColumn || column == ChargesColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case RowKindRole:
        return static_cast<int>(row.kind);
    case EntryIDRole:
        // Header and subtotal rows answer 0, so code gathering IDs from a selection has to skip
        // zeros.
        return row.kind == Kind::Entry ? row.entryID : qint64(0);
    case EntryTypeRole:
        return row.kind == Kind::Entry ? StoredNumber(row.entryType) : 0;
    case AppliedToRetainerRole:
        return row.kind == Kind::Entry && row.Has(DataViewRows::AppliedToRetainer);
    case ProjectIDRole:
        return row.kind == Kind::Entry ? row.projectID : 0;
    default:
        return {};
    }
}

QVariant DataViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DecorationRole && section == MarkColumn)
        return checkPicture();
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole && section == ExtrasColumn)
        return tr("\"+\" when the entry carries markup, taxes or a write-off");
    // Row headings and the roles not handled above get Qt's default answer.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case DateColumn:
        return Prefs::StringOrDefault(Prefs::kDateTerm);
    case ClientColumn:
        return Prefs::StringOrDefault(Prefs::kClientTerm);
    case ProjectColumn:
        return Prefs::StringOrDefault(Prefs::kProjectTerm);
    case CategoryColumn:
        return Prefs::StringOrDefault(Prefs::kCategoryTerm);
    case NoteColumn:
        return Prefs::StringOrDefault(Prefs::kNotesTerm);
    case TimekeeperColumn:
        return Prefs::StringOrDefault(Prefs::kEmployeeTerm);
    case RateColumn:
        return Prefs::StringOrDefault(Prefs::kRateTerm);
    case HoursColumn:
        return Prefs::StringOrDefault(Prefs::kHoursTerm);
    case ChargesColumn:
        return Prefs::StringOrDefault(Prefs::kChargesTerm);
    case ExtrasColumn:
        return tr("Extras");
    case ExportedColumn:
        return QStringLiteral(" X");
    case MarkColumn:
        // The picture stands in for a title. DataViewColumns::Needs counts an empty title as 0
        // wide, so this column's width comes from its fixed minimum.
        return QString();
    default:
        return QStringLiteral(" ");
    }
}

Qt::ItemFlags DataViewModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // A subtotal row is not to be chosen: no action works on it.
    if (m_rows.At(index.row()).kind == Kind::Subtotal)
        return Qt::ItemIsEnabled;
    // Header rows can be selected too. Qt::ItemIsUserCheckable is left out, so Qt's standard
    // delegate does not toggle a box on a click; marks change through SetMarks.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
