#pragma once

#include <QString>
#include <QStringList>

// The tab-separated lines that list records give for list files. The
// timekeepers' program splits such a line at every tab and stops it at the
// first line end, so a field may hold neither.
namespace ListLine {

// The text as one field of a list line: every tab and line-end character
// (CR, LF, VT, FF, NEL and the Unicode line and paragraph separators) becomes a space.
[[nodiscard]] QString Field(const QString& text);

// The fields, each made safe with Field, joined by tabs.
[[nodiscard]] QString Join(const QStringList& fields);

} // namespace ListLine
