#pragma once

// The layout editor's snap grid: one size for drawing it, snapping to it and
// nudging along it.
namespace LayoutGrid {

// The grid size the preferences hold, in points: 6 to 24; anything else
// (an unset preference on a fresh install, a broken file) gives 12.
[[nodiscard]] int Size();

} // namespace LayoutGrid
