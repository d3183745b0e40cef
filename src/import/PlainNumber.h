#pragma once

#include <QStringView>

#include <optional>

// The plain number form the program's own exports write whatever the
// locale: digits, a point and exactly two decimals, "-" before a negative
// number ("1234.50", "-0.25"). No locale writes a number that way, not even
// one whose group separator is the point (its groups hold three digits), so
// such a text means the same under every locale and is read before the
// locale's own form is tried.
namespace PlainNumber {

// The value of a text in that form (outer blanks aside); nothing for any
// other text, which is then read in the locale's form.
[[nodiscard]] std::optional<double> Read(QStringView text);

} // namespace PlainNumber
