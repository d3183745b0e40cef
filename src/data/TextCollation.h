#pragma once

struct sqlite3;

// The program's text comparison inside SQL. Name lookups compare with
// `= ? COLLATE QMNOCASE`, which folds letter case the way the program does
// everywhere else (QString::compare with Qt::CaseInsensitive), so "émile
// zola" finds "Émile Zola"; SQLite's own NOCASE folds only A to Z.
//
// The collation lives on each connection and never in the schema: a file
// stays readable by any SQLite, which simply does not know the name.
namespace TextCollation {

// The collation's name, as queries write it.
inline constexpr char kName[] = "QMNOCASE";

} // namespace TextCollation

// Registers QMNOCASE on the connection; false when SQLite refused it (the
// connection then compares with the engine's own collations only).
bool RegisterTextCollation(sqlite3* connection);
