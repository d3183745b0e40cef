#include "reports/engine/ReportLayout.h"

#include "core/UtilitiesNumbers.h"

#include <algorithm>

namespace {

template <typename Spec>
qsizetype IndexOf(const QList<Spec>& specs, int fieldID)
{
    const auto found = std::find_if(specs.begin(), specs.end(), [fieldID](const Spec& s) { return s.id.Is(fieldID); });
    return found == specs.end() ? -1 : found - specs.begin();
}

} // namespace

double LayoutNumber::Number() const
{
    return Utilities::Val(m_text);
}

ColumnAlign GridColumnSpec::Alignment() const
{
    switch (static_cast<int>(align.Number())) {
    case 1:
        return ColumnAlign::Center;
    case 2:
        return ColumnAlign::Right;
    default:
        return ColumnAlign::Left;
    }
}

qsizetype ReportLayout::ColumnIndex(int fieldID) const
{
    return IndexOf(columns, fieldID);
}

qsizetype ReportLayout::FieldIndex(int fieldID) const
{
    return IndexOf(fields, fieldID);
}

FieldSpec* ReportLayout::Field(int fieldID)
{
    const qsizetype index = FieldIndex(fieldID);
    return index < 0 ? nullptr : &fields[index];
}

const FieldSpec* ReportLayout::Field(int fieldID) const
{
    const qsizetype index = FieldIndex(fieldID);
    return index < 0 ? nullptr : &fields[index];
}

bool ReportLayout::RemoveColumn(int fieldID)
{
    const qsizetype index = ColumnIndex(fieldID);
    if (index < 0)
        return false;
    columns.removeAt(index);
    return true;
}

bool ReportLayout::RemoveField(int fieldID)
{
    const qsizetype index = FieldIndex(fieldID);
    if (index < 0)
        return false;
    fields.removeAt(index);
    return true;
}

FieldSpec& ReportLayout::AddField(int fieldID)
{
    FieldSpec& field = fields.emplace_back();
    field.id = fieldID;
    return field;
}
