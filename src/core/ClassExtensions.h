#pragma once

#include <QDomDocument>
#include <QRect>
#include <QString>


// Small extensions shared by the whole program: SQL quoting, XML documents
// as text and files, control geometry and file identity. Each takes the
// object it extends as its first argument.
namespace ClassExtensions {

// A complete SQL string literal for text: UTF-8 clean, quotes doubled, NUL
// characters dropped (a NUL would end the statement early), enclosed in
// single quotes. The empty text gives ''.
[[nodiscard]] QString SQLify(const QString& text);

// The quotes of text doubled, without enclosing quotes, for callers that
// place the text inside their own quotes.
[[nodiscard]] QString Escape(const QString& text);

// The document as indented UTF-8 XML with a declaration: whitespace-only text
// between elements, comments and processing instructions are left out, and
// so are characters XML cannot hold (control characters other than tab and
// line ends). Attributes are written in name order so that the output is
// stable. A null document gives the empty text.
[[nodiscard]] QString GetString(const QDomDocument& doc);

// Writes GetString(doc) to filePath, replacing any old contents atomically.
// False when no path is given or the file cannot be written; the old file is
// then left exactly as it was.
[[nodiscard]] bool WriteXML(const QString& filePath, const QDomDocument& doc);

// True when (x, y) lies strictly inside the rectangle: a point on an edge is
// outside.
[[nodiscard]] bool Contains(const QRect& rect, int x, int y);

// True when inner lies strictly inside outer: touching an edge, or the same
// rectangle, is not within.
[[nodiscard]] bool IsWithin(const QRect& inner, const QRect& outer);

// True when both paths name the same file item (after resolving links and
// relative parts); false when either path is empty.
[[nodiscard]] bool IsSame(const QString& a, const QString& b);

} // namespace ClassExtensions

namespace Globals {

// The quoting the data viewer's totals query uses: the same safe literal as
// ClassExtensions::SQLify.
[[nodiscard]] QString SQLify(const QString& text);

} // namespace Globals
