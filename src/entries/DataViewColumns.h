#pragma once

#include "entries/DataViewModel.h"

#include <QString>
#include <array>
#include <functional>

// How the data viewer's columns share the width of its list. Dates, rates,
// hours, charges and the three flag columns are never cut: each is at least
// as wide as its widest text (heading and bold subtotal texts included)
// needs. The five name columns (client, project, category, note and
// timekeeper) share what is left in proportion to the widths they had, so
// that none takes all the room while another is squeezed; a name column
// never gets narrower than its heading and its subtotal texts need. What
// does not fit the list's width scrolls.
namespace DataViewColumns {

using Widths = std::array<int, DataViewModel::ColumnCount>;

// Whether the column is one of the name columns that share the room.
[[nodiscard]] bool Shares(int column);

// The standard widths (the reset of the column widths starts from them).
[[nodiscard]] Widths Standard();

// The width each column's texts need: the heading measured by heading, the
// cells by cell (bold: the cell is drawn in bold), each with its margins.
// Name columns count their heading and their subtotal rows only.
using Measure = std::function<int(const QString& text, bool bold)>;
[[nodiscard]] Widths Needs(const DataViewModel& model, const Measure& cell, const std::function<int(const QString&)>& heading);

// The widths for a list whose rows are available wide, starting from the
// wanted ones: every column at least its need, the name columns sized in
// proportion to their wanted widths to fill the rest exactly when it can.
[[nodiscard]] Widths Fit(int available, const Widths& wanted, const Widths& needs);

} // namespace DataViewColumns
