#pragma once

struct sqlite3;

// Registers the collation "QMNOCASE" on the connection: texts compare as
// QString::compare(a, b, Qt::CaseInsensitive) does, so letter case is
// ignored beyond ASCII too ("émile zola" equals "Émile Zola"), and the empty
// text equals only the empty text. A null connection is left alone.
void RegisterTextCollation(sqlite3* database);
