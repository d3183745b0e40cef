#pragma once

// Page positions, sizes and line counts are whole points. Every Double that
// becomes one goes through Whole, so a count of lines that fit never rounds
// up and two places never disagree by a point.
namespace ReportPoints {

// The value with its fraction dropped (toward zero): 26.9 gives 26, -3.7
// gives -3. Values beyond the int range are clamped to it.
[[nodiscard]] int Whole(double value);

} // namespace ReportPoints
