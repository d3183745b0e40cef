#pragma once

#include <QStringView>
#include <string>

struct sqlite3;

// The program's text comparison inside SQL. Name lookups compare with
// `= ? COLLATE QMNOCASE`, which folds letter case the way the program does
// everywhere else (QString::compare with Qt::CaseInsensitive) on the texts'
// composed forms (ListNames), so "émile zola" finds "Émile Zola" however its
// accents are encoded; SQLite's own NOCASE folds only A to Z.
//
// The collation lives on each connection and never in the schema: a file
// stays readable by any SQLite, which simply does not know the name.
namespace TextCollation {

// The collation's name, as queries write it.
inline constexpr char kName[] = "QMNOCASE";

// A text's sort key under the same comparison, appended to keys: two keys
// of the same width compared as byte strings (a key that begins the other
// first) order and tie exactly as QString::compare(a, b,
// Qt::CaseInsensitive) orders their composed texts, so a list sorted many times
// folds each text once instead of at every comparison. Narrow keys take one
// byte a code and serve texts of plain ASCII only; wide keys take three
// and serve any text.
void AppendSortKey(QStringView text, bool wide, std::string& keys);
// Whether the text is plain ASCII, so that a narrow key serves it.
[[nodiscard]] bool IsPlainAscii(QStringView text);

} // namespace TextCollation

// Registers QMNOCASE on the connection; false when SQLite refused it (the
// connection then compares with the engine's own collations only).
bool RegisterTextCollation(sqlite3* connection);
