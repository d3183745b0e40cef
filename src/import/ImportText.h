#pragma once

#include <QByteArray>
#include <QString>
#include <QList>
#include <QStringList>
#include <QStringView>

// The marked form of a timekeeper data file: tab-delimited lines whose last
// field is the line's type.
namespace ImportText {

enum class Mark { Header, Titles, Entry, Other };

// One line's bytes (no line end) as text: UTF-8, or Windows Latin 1 when
// they are not valid UTF-8 (lines saved by older Windows programs), so no
// letter of a name is lost; every U+FEFF removed.
[[nodiscard]] QString DecodeLine(QByteArrayView bytes);
// The same into text, whose room is used again where it is its own.
void DecodeLineInto(QByteArrayView bytes, QString& text);

// The bytes of a source file as text, each line decoded on its own as
// DecodeLine does (a line that is not UTF-8 changes no other line), line
// ends and byte-order marks kept.
[[nodiscard]] QString Decoded(const QByteArray& bytes);

// The decoded bytes as lines: CR, LF and CR LF each ending one line, as
// SourceLineReader ends them, and then every U+FEFF removed wherever it
// stands (so CR, a mark and LF end two lines, the second empty, in both
// readings). A text ending in a line end gives a last, empty line.
[[nodiscard]] QStringList Lines(const QByteArray& bytes);

// The same text joined again with "\n", as the converter of labelled
// reports receives it.
[[nodiscard]] QString PreparedText(const QByteArray& bytes);

// The line's type: its last field ("H", "L", "D", letter case ignored; the
// whole line when it has no tab). Anything else, "I" included, is Other.
[[nodiscard]] Mark LineMark(QStringView line);

// Whether one of the first thirteen lines (empty ones counted) is a header,
// column-title or entry line.
[[nodiscard]] bool HasTypeIndicators(const QStringList& lines);

// The line's fields, empty ones kept, the mark the last. A field is taken
// as it stands: a timekeeper's note or name between double quotes keeps
// them, as it was typed.
[[nodiscard]] QStringList Fields(const QString& line);
// The same as views into the line, which must outlive them.
using FieldViews = QList<QStringView>;
[[nodiscard]] FieldViews Views(const QString& line);
// The same into views, whose room is used again where it is their own.
void ViewsInto(QStringView line, FieldViews& views);

} // namespace ImportText
