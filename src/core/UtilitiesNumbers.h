#pragma once

#include <QColor>
#include <QList>
#include <QLocale>
#include <QString>
#include <QVariant>

#include <optional>

namespace Utilities {

// A locale symbol by key: "Decimal", "Thousand", "Currency" (read afresh from
// the user's locale on every call), "DateSep", "TimeSep" (kept once found).
// Any other key gives the empty text.
[[nodiscard]] QString GetSymbol(const QString& key);

// The decimal separator of the user's locale, kept for the rest of the run.
[[nodiscard]] QString GetDecimalSym();

// The time separator of the user's locale, kept once found; the parsing and
// display of hours and minutes read it here.
[[nodiscard]] QString gTimeSym();

// Forgets every symbol kept so far and the learnt order of date fields, so
// the next request reads the user's locale again (a changed locale; tests).
void ForgetLocaleSymbols();

// True for "0" to "9" only: QChar::isDigit would let other scripts' digits
// into numbers and dates that are read as ASCII.
[[nodiscard]] inline bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// True when every character is an ASCII digit or "." (the empty text too).
[[nodiscard]] bool IsNumber(const QString& text);

// True when every character is an ASCII digit or the locale decimal
// separator (the empty text too).
[[nodiscard]] bool NumCheck(const QString& text);

// The text with everything removed but ASCII digits and the locale decimal and
// thousands separators (both fetched on the first call of the run). Signs and
// brackets go too: an imported amount is never negative.
[[nodiscard]] QString ExtractNumberFromCharge(const QString& text);

// The text without all the colons at its end.
[[nodiscard]] QString Decolonize(QString text);

// The values as decimal texts joined by the separator ("3, 14, -15"), for the
// value lists of SQL IN (...) clauses; empty for no values.
[[nodiscard]] QString JoinIntArrayToString(const QList<int>& values, const QString& separator);
[[nodiscard]] QString JoinIntArrayToString(const QList<qint64>& values, const QString& separator);

// The Boolean encodings: 1 and 0, "1" and "0". Any non-zero number reads as
// true; only the text "1" does.
[[nodiscard]] int BoolToNum(bool value);
[[nodiscard]] QString BoolToString(bool value);
[[nodiscard]] bool NumToBool(qint64 value);
[[nodiscard]] bool StringToBool(const QString& value);

// The colour encoding red * 65536 + green * 256 + blue. NumToColor takes any
// value that reads as a number; a null value gives black.
[[nodiscard]] double ColorToNum(const QColor& value);
[[nodiscard]] QColor NumToColor(const QVariant& value);

// A pseudo-random whole number from 0 (low) to high, both included.
[[nodiscard]] int RandInt(int high);
[[nodiscard]] int RandInt(int low, int high);

// The value rounded to two decimals from its decimal value (its first fifteen
// significant digits), a half cent away from zero: 0.285, 1.005 and
// 256.52 * 0.125 round up. Every amount of money is rounded here.
[[nodiscard]] double QMRound(double value);

// The leading plain number of a text: an optional minus sign, digits, a
// period as the decimal point; 0 when the text does not begin with one.
[[nodiscard]] double Val(const QString& text);

// The whole-number part of a number (its fraction dropped) when it lies
// within low..high; nothing for NaN, an infinity or a value outside. Every
// whole number read from outside text comes through here, so a value too
// large for its field is refused, never wrapped round or converted with
// undefined behaviour.
[[nodiscard]] std::optional<qint64> WholeNumber(double value, qint64 low, qint64 high);

// The whole-number part of the leading plain number of a text, read as Val
// reads it (0 for a text that begins with none), when it lies within
// low..high; nothing when it lies outside or has too many digits to be read.
[[nodiscard]] std::optional<qint64> WholeVal(const QString& text, qint64 low, qint64 high);

// The leading number of a text in the locale's own form, as that locale
// writes it: an optional minus sign, digits with its group separators between
// groups of three, its decimal separator ("1,234.50" in English, "1.234,50"
// in German); leading blanks are passed over; 0 when there is no number.
[[nodiscard]] double LocaleVal(const QString& text, const QLocale& locale = QLocale());

// The leading number of a text in the locale's form, as LocaleVal reads it,
// when its size is at most limit; nothing for a larger one or one with too
// many digits to be read.
[[nodiscard]] std::optional<double> BoundedLocaleVal(const QString& text, double limit,
                                                     const QLocale& locale = QLocale());

// A locale's number symbols, looked up once for reading many numbers.
struct LocaleNumberForm {
    explicit LocaleNumberForm(const QLocale& locale = QLocale());
    QString decimal;
    QString group;
    QString minus;
};
// LocaleVal with the symbols already looked up.
[[nodiscard]] double LocaleVal(const QString& text, const LocaleNumberForm& form);

} // namespace Utilities
