/*
 * Fetches a named column of a result row and converts it for a typed property: each Read overload
 * asks Column and assigns only when it gives a value, so defaults set beforehand survive.
 */
#include "data/RowValues.h"

#include "data/RecordSet.h"

namespace RowValues {

std::optional<QVariant> Column(const ResultRow& rs, const QString& name)
{
    const int column = rs.ColumnIndex(name);
    // A negative index means the result has no such column, so Value is never asked.
    if (column < 0)
        return std::nullopt;
    QVariant value = rs.Value(column);
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value;
}

void Read(const ResultRow& rs, const QString& name, QString& target)
{
    if (auto v = Column(rs, name))
        target = v->toString();
}

void Read(const ResultRow& rs, const QString& name, int& target)
{
    if (auto v = Column(rs, name))
        target = v->toInt();
}

void Read(const ResultRow& rs, const QString& name, double& target)
{
    if (auto v = Column(rs, name))
        target = v->toDouble();
}

void Read(const ResultRow& rs, const QString& name, bool& target)
{
    if (auto v = Column(rs, name))
        target = v->toInt() != 0;
}

} // namespace RowValues
