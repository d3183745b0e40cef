#pragma once

#include "core/RunLocale.h"

#include <QLocale>
#include <QString>

// Money, hours and expense quantities as display text, the one way every
// window, report, list text and export prints them. The operations read the
// currency and time preferences at every call and keep nothing.
//
// Money goes through a number pattern. A pattern is made of these elements:
//   "-"    a minus sign at that place when the value is negative
//   ","    the integer digits are grouped in threes
//   "#"    the integer digits (at least one: 0.5 prints as 0.50)
//   "0"    the integer digits, at least as many as there are zeros ("00")
//   ".00"  the decimal point and as many decimals as zeros, rounded to them
//   "\c"   the character c as it stands
// Any other character stands as it is; a "." without a zero after it too.
// Digits are ASCII; the grouping character and the decimal point are those
// of the locale, so Utilities::LocaleVal reads an amount back.
namespace CurrencyFormat {

// Amount levels: what an amount is, and so whether its symbol shows.
enum AmountLevel : int {
    kTotal = 0,    // always with the symbol
    kSubtotal = 1, // with the symbol when kApplySymbol is 1 or 2
    kAmount = 2,   // with the symbol when kApplySymbol is 2
    kPlain = 8,    // never; FormatCurr also leaves the digits ungrouped
};

// Whether an amount of the level shows the currency symbol; any level not
// named above never does.
[[nodiscard]] bool ShowsSymbol(int level);

// The pattern of an amount: "-", "," when grouped, "#", ".00" with cents,
// and the symbol, when shown, in front (placement 0) or behind. A symbol
// given is pattern text as it stands; an empty one stands for the symbol of
// the preferences (kCurrencySymbol), every character of it escaped.
[[nodiscard]] QString CurrencyFormatStr(bool showSymbol, const QString& symbol, bool useSeparator, bool showCents,
                                        int placement);

// The pattern of an amount of the level, from the preferences: the symbol
// as the level says, grouping (kThousandsSeparator), cents (kShowCents) and
// the symbol's placement (kCurrencySymbolPlacement).
[[nodiscard]] QString CurrencyFormatStr(int level);

// The value printed with the pattern (elements above) in the locale.
[[nodiscard]] QString FormatWithPattern(double value, const QString& pattern, const QLocale& locale = RunLocale::Current());

// The amount as the preferences print it, with the symbol when asked for.
[[nodiscard]] QString FormatCurr(double amount, bool showSymbol = false);

// The amount of the level as the preferences print it; level 8 (kPlain)
// never groups its digits.
[[nodiscard]] QString FormatCurr(double amount, int level);

// Hours as the preferences show them (kHoursDisplay): decimal hours rounded
// to two decimals ("1.50"), or hours and minutes ("1:30"); decimal always
// with forceDecimal.
[[nodiscard]] QString FormatHours(double hours, bool forceDecimal);

// A total or subtotal of hours as a report prints it: as FormatHours shows
// hours, its decimal digits grouped as money is (kThousandsSeparator).
[[nodiscard]] QString FormatHoursTotal(double hours);

// Hours as whole hours, the time separator (Utilities::gTimeSym) and two
// digits of minutes, rounded to the nearest minute: 59.5 minutes or more
// carry into the hour (1.9917 h is "2:00"). A negative value has its sign
// once in front: -1.5 h is "-1:30".
[[nodiscard]] QString FormatMinsAndSecs(double hours);
// The hours as the two displays show them, as whole numbers with the sign:
// minutes as FormatMinsAndSecs rounds them, hundredths as the decimal
// display does. A sum of these is the sum of what the rows show.
[[nodiscard]] qint64 ShownMinutes(double hours);
[[nodiscard]] qint64 ShownHundredths(double hours);

// The quantity column of an expense entry: "NR" without a rate; else the
// expense abbreviation (kExpenseAbbreviation), or "*" and the units when
// kExpenseQuantityDisplay is 1 ("*12").
[[nodiscard]] QString FormatExpense(double units, double rate);

} // namespace CurrencyFormat
