#pragma once

#include <functional>

// The tick clock of the controls: sixtieths of a second, counted from the
// first use in this run. Tests put their own clock in its place.
namespace Ticks {

[[nodiscard]] double Now();

// Replaces the clock; an empty function restores the real one.
void SetClockForTesting(std::function<double()> clock);

// The user's double-click interval in ticks.
[[nodiscard]] double DoubleClickInterval();

} // namespace Ticks
