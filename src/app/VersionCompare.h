#pragma once

#include <QString>
#include <array>

// Version texts as the update server and the program write them ("1.2.3",
// "1.10.0", "2.0.1b3"), compared part by part: 1.10.0 is newer than 1.9.0.
namespace VersionCompare {

// The first three "."-separated fields of the text (blanks around it
// ignored), each read as the decimal digits at its start; a field without
// leading digits, or a missing one, counts 0. A suffix behind the digits
// ("b3") does not count, nor does anything after the third field.
[[nodiscard]] std::array<int, 3> Parts(const QString& text);

// Whether the text starts with a number, as every version text does; an
// HTML page or an empty line does not.
[[nodiscard]] bool HasNumber(const QString& text);

// Below 0, 0 or above 0 as `a` is older than, the same as or newer than `b`.
[[nodiscard]] int Compare(const QString& a, const QString& b);

// Whether `candidate` is newer than `current`.
[[nodiscard]] bool IsNewer(const QString& candidate, const QString& current);

} // namespace VersionCompare
