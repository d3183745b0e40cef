#pragma once

#include <QString>
#include <QVariant>
#include <optional>

class RecordSet;

// Reading the current row of a record set into a record's properties: a
// column the set lacks, or a NULL, leaves the property as it was.
namespace RowValues {

// The column's value, or nothing when the set lacks it or it is NULL.
[[nodiscard]] std::optional<QVariant> Column(const RecordSet& rs, const QString& name);

void Read(const RecordSet& rs, const QString& name, QString& target);
void Read(const RecordSet& rs, const QString& name, int& target);
void Read(const RecordSet& rs, const QString& name, double& target);
// Any non-zero number reads as true.
void Read(const RecordSet& rs, const QString& name, bool& target);

} // namespace RowValues
