#pragma once

#include <QString>

// Money as text for display and the list texts.
namespace CurrencyFormat {

// The amount with two decimals and the user's grouping and decimal marks,
// with the currency symbol of the preferences (kCurrencySymbol) in front when
// asked for.
[[nodiscard]] QString FormatCurr(double amount, bool withSymbol = false);

} // namespace CurrencyFormat
