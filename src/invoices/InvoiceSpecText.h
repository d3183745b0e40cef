#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct ReportLayout;

// The text form in which a saved invoice keeps the three tables of its
// layout (grid columns, fields, drawn items) in one cell of its
// InvoiceTable row (in_ColumnInfo, in_FieldInfo, in_DrawInfo).
//
// A table is rows of cells, row 0 first; row 0 describes the table as a
// whole and rows 1 on hold one column, field or drawn item each. In the text
// a row's cells are joined by a tab and every row, the last too, is followed
// by the byte 0x07; a line end inside a cell is written as the byte 0x05.
//
// Invoices saved from layout version kEscapedVersion on escape a cell's
// tab, 0x07, 0x05 and backslash, so any text a field holds comes back
// cell for cell. Older invoices wrote cells unescaped and are read as they
// were written.
namespace InvoiceSpecText {

// The layout version (in_Version) this program writes.
inline constexpr int kEscapedVersion = 4;

// Rows of cells; cell k of a row is column k + 1 of the layout table.
using Table = QList<QStringList>;

// The text of a table; escaped for kEscapedVersion and later.
[[nodiscard]] QString SpecArrayToString(const Table& table, bool escaped = true);
// The most rows of a table, and cells of its first row: more than any layout
// has, so that a text of any size is read in bounded memory.
inline constexpr qsizetype kMaxRows = 4096;
inline constexpr qsizetype kMaxCells = 64;

// The table a text holds; nothing for a text without a row. The first row
// gives the column count; a row is filled up to it (its further cells are
// dropped). An empty row segment is a row of empty cells. A text of more
// than kMaxRows rows, or whose first row has more than kMaxCells cells, is
// refused whole: nothing, and refused (when given) is set.
[[nodiscard]] std::optional<Table> StringToSpecArray(const QString& text, bool escaped = true,
                                                     bool* refused = nullptr);

// The layout's tables as rows of cells, in the columns a saved invoice
// stores: grid columns (id, heading, width, align, wrap, subtotal; row 0
// holds the grid's left edge), fields (26 columns, from the id to the plain
// label mark) and drawn items (11 columns, from the id to the kind's name).
[[nodiscard]] Table ColumnTable(const ReportLayout& layout);
[[nodiscard]] Table FieldTable(const ReportLayout& layout);
[[nodiscard]] Table DrawItemTable(const ReportLayout& layout);

// Replace the layout's grid columns (and, when row 0 holds it, the grid's
// left edge), fields or drawn items with the table's rows 1 on; a row whose
// id cell is empty is no item and is passed over.
void SetColumnTable(const Table& table, ReportLayout& layout);
void SetFieldTable(const Table& table, ReportLayout& layout);
void SetDrawItemTable(const Table& table, ReportLayout& layout);

} // namespace InvoiceSpecText
