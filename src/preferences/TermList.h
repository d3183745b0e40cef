#pragma once

#include "core/PrefsIndex.h"

#include <QStringList>
#include <array>

// The words the user may rename on the terminology page, in the order the
// page lists them. Each is a string preference; its default wording is
// Prefs::GetDefaultString of the same handle.
namespace TermList {

inline constexpr int kCount = 42;

// The terms, first row to last.
[[nodiscard]] const std::array<Prefs::StringPref, kCount>& Terms();

// The indices of the terms as decimal texts, in row order.
[[nodiscard]] QStringList GetTermStringNums();

// The term of a row; none (index -1) outside the list.
[[nodiscard]] Prefs::StringPref TermAt(int row);

// The row that shows the string preference of that index, or -1.
[[nodiscard]] int RowOf(int index);

} // namespace TermList
