#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The tab-separated lines that list records give for list files. The
// timekeepers' program splits such a line at every tab and stops it at the
// first line end, so a field may hold neither.
namespace ListLine {

// The text as one field of a list line: every tab and line-end character
// (CR, LF, VT, FF, NEL and the Unicode line and paragraph separators) becomes a space.
[[nodiscard]] QString Field(const QString& text);

// A field as a spreadsheet reads it back as it stands: one that holds a
// double quote (at its start or anywhere) goes between double quotes with
// each of its own doubled; any other is left as it is.
[[nodiscard]] QString Quoted(const QString& field);

// The stored value of a field written by Quoted: only a field Quoted could
// have written (between double quotes, every quote inside doubled, at least
// one of them) loses its quotes and has each doubled quote halved; any other,
// "Draft" between quotes too, is the value itself.
[[nodiscard]] QString Unquoted(QStringView field);
// Whether the field is one Unquoted changes.
[[nodiscard]] bool IsQuoted(QStringView field);

// The value of a number field written in plain decimal form: an optional
// minus sign, digits (in groups of three between group separators when a
// group separator is given), and optionally the decimal separator and at
// most kMaxFractionDigits more digits; at least one digit, and nothing else
// (no blanks, exponent, "inf" or "nan"). Nothing for any other text. A
// number too large for a double reads as an infinity, which a caller
// refuses as out of range with every other value too large for its field.
inline constexpr int kMaxFractionDigits = 30;
[[nodiscard]] std::optional<double> PlainNumber(QStringView field, QStringView decimal = u".",
                                                QStringView group = {});

// The fields, each made safe with Field, joined by tabs.
[[nodiscard]] QString Join(const QStringList& fields);

} // namespace ListLine
