#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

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

// The stored value of a field written by Quoted: a field that starts and
// ends with a double quote loses them and has each doubled quote halved;
// any other is the value itself.
[[nodiscard]] QString Unquoted(QStringView field);
// Whether the field is one Unquoted changes.
[[nodiscard]] bool IsQuoted(QStringView field);

// The fields, each made safe with Field, joined by tabs.
[[nodiscard]] QString Join(const QStringList& fields);

} // namespace ListLine
