/*
 * Sets up a read-only table that selects whole rows and hands its decisions to its owner. Both
 * mouse handlers offer a left press to the CellClick callback before Qt sees it, and Select All
 * from the menu is passed on as a signal, not carried out here.
 */
#include "entries/DataViewTable.h"

#include "ui/AppMenuBar.h"
#include "core/Trail.h"

#include <QAction>
#include <QHeaderView>
#include <QMouseEvent>

DataViewTable::DataViewTable(QWidget* parent) : QTableView(parent)
{
    setSortingEnabled(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setDragEnabled(false);
    // Columns are never cut to fit: what the window cannot show scrolls.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalHeader()->hide();
    // Rows of one fixed height: the view never measures its rows, however
    // many there are.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    // A right click now arrives as customContextMenuRequested, which the owner answers with its
    // own menu.
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void DataViewTable::EnableMenuItems(AppMenuBar& bar)
{
    if (QAction* item = bar.Item(QStringLiteral("EditSelectAll")))
        item->setEnabled(true);
}

bool DataViewTable::MenuHandler(const QString& itemName)
{
    if (itemName != QLatin1String("EditSelectAll"))
        return false;
    TrailHandler("DataViewTable.EditSelectAll", [&] { emit SelectAll(); });
    return true;
}

bool DataViewTable::takenByOwner(QMouseEvent* event)
{
    // CellClick is tested before use because calling an empty std::function throws.
    if (event->button() != Qt::LeftButton || !CellClick)
        return false;
    // A press below the last row has no valid index and goes on to the table.
    const QModelIndex cell = indexAt(event->position().toPoint());
    if (!cell.isValid() || !CellClick(cell.row(), cell.column()))
        return false;
    event->accept();
    return true;
}

void DataViewTable::mousePressEvent(QMouseEvent* event)
{
    if (!takenByOwner(event))
        QTableView::mousePressEvent(event);
}

void DataViewTable::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A taken second press must not reach the base class, or it would raise doubleClicked for a
    // cell the owner has already dealt with.
    if (!takenByOwner(event))
        QTableView::mouseDoubleClickEvent(event);
}
