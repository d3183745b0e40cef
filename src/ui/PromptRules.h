#pragma once

#include <QString>

// The decisions of the prompt dialogs, apart from their windows.
namespace PromptRules {

// Lines the modal prompt's label is given: one per line of the prompt plus
// one for every whole 40 characters of it, at least one.
[[nodiscard]] int PromptLines(const QString& prompt);

// A filter of the digits and the decimal symbol, with or without "-".
[[nodiscard]] bool IsNumericFilter(const QString& filter, const QString& decimalSymbol);

// OK of the modal prompt: always with allowEmpty, else while the text has
// any character (a blank counts).
[[nodiscard]] bool AskerOkEnabled(const QString& text, bool allowEmpty);

// OK of the sheet and the many-line prompt: always with allowEmpty, else
// while the trimmed text is not empty and, under a numeric filter, is not
// the decimal symbol alone. strictDigits limits that last test to the
// filter without "-" (the many-line prompt's rule).
[[nodiscard]] bool TrimmedOkEnabled(const QString& text, bool allowEmpty, const QString& filter,
                                    const QString& decimalSymbol, bool strictDigits = false);

// Under a numeric filter, every run of decimal symbols becomes one.
[[nodiscard]] QString CollapseDecimals(const QString& text, const QString& filter, const QString& decimalSymbol);

// The characters numeric prompts accept.
[[nodiscard]] QString NumberKeys(const QString& decimalSymbol);
// The printable keys the modal prompt's numeric test lets through: the
// digits and the decimal symbol (no minus sign).
[[nodiscard]] QString NumberTestKeys(const QString& decimalSymbol);

} // namespace PromptRules
