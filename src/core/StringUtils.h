#pragma once

#include <QString>

// Small helpers on texts.
namespace StringUtils {

// The line ending of the first line break in text: "\n", "\r\n" or "\r";
// the platform's line end ("\n") when the text holds no line break.
[[nodiscard]] QString LineEnding(const QString& text);

// text with every CR LF and every lone CR made LF, in one pass over it.
[[nodiscard]] QString WithLFLineEnds(const QString& text);

// text of lines (LF) without the blank lines (nothing but white space) at
// its start and its end; the lines between stay as they are.
[[nodiscard]] QString WithoutBlankEdgeLines(const QString& text);

// text with the length characters from position start (counted from 1)
// replaced by replacement. Length 0 inserts; start one past the end appends;
// a length reaching past the end drops the rest. A start below 1 counts as
// 1 and a negative length as 0.
[[nodiscard]] QString ReplaceRange(const QString& text, int start, int length, const QString& replacement);

// The caption that shows text as typed on a menu item, button or tab: "&"
// is doubled, so that it is no shortcut marker.
[[nodiscard]] QString MenuText(const QString& text);

// The text a caption made by MenuText shows, also once an Alt letter is
// marked in it ("&&" shows "&", a single "&" is not shown).
[[nodiscard]] QString FromMenuText(const QString& caption);

// A counted phrase that agrees with its count: the form for one when n is
// 1, else the form for many. Where the forms hold "%1", the count goes
// there (a form for one may leave it out: "the marked entry"); forms
// without it follow the count and a space.
//   Counted(1, "entry", "entries")                      -> "1 entry"
//   Counted(2, "There was %1 listing", "There were %1 listings") -> "There were 2 listings"
[[nodiscard]] QString Counted(qint64 n, const QString& one, const QString& many);

} // namespace StringUtils
