#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The column order of the tab-delimited time export. Columns are numbered
// 1 to 22 (kColumnCount); the saved order (kExportColumnOrder) lists column
// numbers separated by tabs, and ExportColumnLeftOut(c) marks the columns
// that are not written.
namespace Order {

constexpr int kColumnCount = 22;

// Every column of the saved order, in that order: what the column order
// dialog lists.
QList<int>& OrderArr();
// The columns written, in export order: those of OrderArr not left out.
QList<int>& RunOrder();

// Reads the saved order into both lists. A saved order of fewer than 10
// columns gives the default order. Numbers outside 1 to 22, and a number
// given twice, are passed over, so the lists only ever hold columns.
void LoadOrderArray();
// Every column in number order, in both lists, whatever is left out.
void LoadDefaultOrder();

// The names the dialog shows, in number order (index 0 is column 1); the
// second is the user's word for a project.
[[nodiscard]] QStringList ColumnNames();

// Stores the dialog's rows, top to bottom: each a column number and whether
// it is ticked (written). Saves the order and the left-out marks, then
// reloads both lists.
void CommitChanges(const QList<QPair<int, bool>>& rows);

} // namespace Order
