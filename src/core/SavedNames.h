#pragma once

#include <QString>

// A name the user types for something kept as a file of its own (a report
// layout template, a saved QuickReport) becomes its file name by one rule,
// and the user hears of every character the rule changes before anything is
// written.
namespace SavedNames {

// The typed name as a file name: "/" (the folder separator), "\" and ":"
// (the separators of the other systems these files travel to) become "-",
// a control character (NUL, tab, a line end) is dropped, and a leading "."
// (which would hide the file) becomes "-". Every other character stays as
// typed: the file system keeps any UTF-8 text, "–" and accented letters
// included.
[[nodiscard]] QString FileName(const QString& typed);

// Whether the save goes on under fileName: true when it is the typed name,
// or when the user, told both names and what changed, agrees (OK); false
// (Cancel) keeps the user editing the name. what names the thing saved
// ("report layout template").
bool AgreeToFileName(const QString& typed, const QString& fileName, const QString& what);

} // namespace SavedNames
