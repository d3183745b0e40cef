#include "data/RowValues.h"

#include "data/RecordSet.h"

namespace RowValues {

std::optional<QVariant> Column(const RecordSet& rs, const QString& name)
{
    if (!rs.HasField(name))
        return std::nullopt;
    QVariant value = rs.Field(name);
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value;
}

void Read(const RecordSet& rs, const QString& name, QString& target)
{
    if (auto v = Column(rs, name))
        target = v->toString();
}

void Read(const RecordSet& rs, const QString& name, int& target)
{
    if (auto v = Column(rs, name))
        target = v->toInt();
}

void Read(const RecordSet& rs, const QString& name, double& target)
{
    if (auto v = Column(rs, name))
        target = v->toDouble();
}

void Read(const RecordSet& rs, const QString& name, bool& target)
{
    if (auto v = Column(rs, name))
        target = v->toInt() != 0;
}

} // namespace RowValues
