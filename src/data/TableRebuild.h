#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

class OBDataBase;

// Rebuilding a table to a new column list without losing a row, putting back
// a table whose rebuild an earlier run left unfinished, and completing a
// table to its column list.
namespace TableRebuild {

// Rebuilds `table` with the columns of `columnSpec` (the text between the
// parentheses of its CREATE TABLE), through the work table `workTable`.
// Rows are copied by column name: every column the old and new layouts
// share keeps its values, new columns come out NULL, and `expressions` may
// give a column of the new layout an SQL expression over the old row
// instead (the program's own fixed text, never outside input). A column of
// the old table that the new layout lacks (one another version added) is
// kept after the layout's columns, with the type affinity it had, so no
// value the file holds is lost. The table's
// AUTOINCREMENT counter is kept, so ids of deleted rows are never given out
// again.
//
// A work table that holds rows is never dropped: it may be the only copy of
// a table (see RecoverWorkTable), and the rebuild then fails on its name.
// An empty one is dropped first.
//
// Runs inside the caller's transaction, so a failure rolled back by the
// caller leaves the table exactly as it was. False on the first failing
// statement, whose error stays on the database.
bool Rebuild(OBDataBase& database, const QString& table, const QString& columnSpec,
             const QString& workTable = QStringLiteral("tempDataEntryTable"),
             const QMap<QString, QString>& expressions = {});

// The items of a CREATE TABLE column list ("name declaration" joined by
// commas) as name and declaration, in order, without its table constraints.
[[nodiscard]] QList<std::pair<QString, QString>> SpecDeclarations(const QString& columnSpec);

// The column names of a CREATE TABLE column list, in order, without its
// table constraints.
[[nodiscard]] QStringList SpecColumns(const QString& columnSpec);

// The columns of `to` that `from` also has, compared without regard to case,
// in the order of `to`.
QStringList SharedColumns(OBDataBase& database, const QString& from, const QString& to);

// The table's AUTOINCREMENT counter (its sqlite_sequence row); none when the
// table has never had one.
[[nodiscard]] std::optional<qint64> Counter(OBDataBase& database, const QString& table);

// Raises the table's counter to at least `atLeast`, making its row when the
// table has none yet. Only for a table declared with AUTOINCREMENT.
bool RaiseCounter(OBDataBase& database, const QString& table, qint64 atLeast);

// What RecoverWorkTable found and did.
enum class Leftover {
    None,     // no work table with rows that belong to one of the tables
    Restored, // the table was missing or empty and holds the rows again
    Both,     // the table and the work table both hold rows; nothing changed
    Failed,   // a statement failed; its error stays on the database
};

// Puts back the rows that an interrupted rebuild left only in `workTable`.
// The work table belongs to the first of `tables` whose first column (its
// key) it has; `table` receives that name. When that table is missing, the
// work table takes its name; when it is empty, the rows are copied back by
// column name, the counter is kept and the work table is dropped. A work
// table whose rows belong to no listed table, and one beside a table that
// holds rows too, are left as they are. Runs inside the caller's
// transaction.
Leftover RecoverWorkTable(OBDataBase& database, const QString& workTable, const QStringList& tables,
                          QString* table = nullptr);

// The columns of `columnSpec` that the table lacks, in the order of the list.
[[nodiscard]] QStringList MissingColumns(OBDataBase& database, const QString& table, const QString& columnSpec);

// Gives an existing table every column of `columnSpec` it lacks. A column
// that ALTER TABLE can add as declared (no NOT NULL, key or UNIQUE) is added
// so; otherwise the table is rebuilt through `workTable`, the new NOT NULL
// columns taking 0 (the empty text for a Text column). Runs inside the
// caller's transaction; false on the first failing statement.
bool CompleteTable(OBDataBase& database, const QString& table, const QString& columnSpec, const QString& workTable);

// Makes each table of `required` that the file lacks, from its column list,
// and gives every table of `tables` that the file holds the columns it lacks
// (CompleteTable, through `workTable`). Writes nothing when nothing is
// missing. Runs inside the caller's transaction; false on the first failing
// statement.
bool CompleteTables(OBDataBase& database, const QStringList& required, const QStringList& tables,
                    const QString& workTable);

} // namespace TableRebuild
