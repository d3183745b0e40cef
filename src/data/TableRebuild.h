#pragma once

#include <QMap>
#include <QString>

class OBDataBase;

// Rebuilding a table to a new column list without losing a row.
namespace TableRebuild {

// Rebuilds `table` with the columns of `columnSpec` (the text between the
// parentheses of its CREATE TABLE), through the work table `workTable`.
// Rows are copied by column name: every column the old and new layouts
// share keeps its values, new columns come out NULL, and `expressions` may
// give a column of the new layout an SQL expression over the old row
// instead (the program's own fixed text, never outside input).
//
// Runs inside the caller's transaction, so a failure rolled back by the
// caller leaves the table exactly as it was. False on the first failing
// statement, whose error stays on the database.
bool Rebuild(OBDataBase& database, const QString& table, const QString& columnSpec,
             const QString& workTable = QStringLiteral("tempDataEntryTable"),
             const QMap<QString, QString>& expressions = {});

// The column names of a CREATE TABLE column list ("name declaration" items
// joined by commas), in order, without its table constraints.
[[nodiscard]] QStringList SpecColumns(const QString& columnSpec);

// The columns of `to` that `from` also has, compared without regard to case,
// in the order of `to`.
QStringList SharedColumns(OBDataBase& database, const QString& from, const QString& to);

} // namespace TableRebuild
