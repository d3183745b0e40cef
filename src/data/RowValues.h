#pragma once

#include <QString>
#include <QVariant>
#include <optional>

class ResultRow;

// Reading a result row (a record set's current row, a running query's row)
// into a record's properties: a column the result lacks, or a NULL, leaves
// the property as it was.
namespace RowValues {

// The column's value, or nothing when the set lacks it or it is NULL.
[[nodiscard]] std::optional<QVariant> Column(const ResultRow& rs, const QString& name);

void Read(const ResultRow& rs, const QString& name, QString& target);
void Read(const ResultRow& rs, const QString& name, int& target);
void Read(const ResultRow& rs, const QString& name, double& target);
// Any non-zero number reads as true.
void Read(const ResultRow& rs, const QString& name, bool& target);

} // namespace RowValues
