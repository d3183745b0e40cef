#pragma once

#include <QtGlobal>
#include <functional>
#include <limits>

// The double-click rule of the layout editor's overlays and labels: a
// release counts as the second click of a pair when it comes within the
// system's double-click interval of the last single click and at most 5
// points from it in each direction.
namespace LayoutClicks {

// Milliseconds on a steady clock.
[[nodiscard]] qint64 Now();
// Replaces the clock (tests); an empty function restores the steady one.
void SetClock(std::function<qint64()> clock);

// The system's double-click interval in milliseconds.
[[nodiscard]] int Interval();

// A time before any click, so a first release is never a double click.
inline constexpr qint64 kNever = std::numeric_limits<qint64>::min() / 2;

// Whether a release at (x, y) at time now completes a double click with the
// last single click at (lastX, lastY) at time last.
[[nodiscard]] bool IsDoubleClick(qint64 now, qint64 last, int x, int y, int lastX, int lastY);

} // namespace LayoutClicks
