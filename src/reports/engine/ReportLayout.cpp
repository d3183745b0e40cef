#include "reports/engine/ReportLayout.h"

#include "core/UtilitiesNumbers.h"

#include <algorithm>

namespace {

template <typename Spec>
qsizetype IndexOf(const QList<Spec>& specs, FieldId field)
{
    const auto found = std::find_if(specs.begin(), specs.end(), [field](const Spec& s) { return s.id.Is(field); });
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

qsizetype ReportLayout::ColumnIndex(FieldId id) const
{
    return IndexOf(columns, id);
}

qsizetype ReportLayout::FieldIndex(FieldId id) const
{
    return IndexOf(fields, id);
}

FieldSpec* ReportLayout::Field(FieldId id)
{
    const qsizetype index = FieldIndex(id);
    return index < 0 ? nullptr : &fields[index];
}

const FieldSpec* ReportLayout::Field(FieldId id) const
{
    const qsizetype index = FieldIndex(id);
    return index < 0 ? nullptr : &fields[index];
}

bool ReportLayout::RemoveColumn(FieldId id)
{
    const qsizetype index = ColumnIndex(id);
    if (index < 0)
        return false;
    columns.removeAt(index);
    return true;
}

bool ReportLayout::RemoveField(FieldId id)
{
    const qsizetype index = FieldIndex(id);
    if (index < 0)
        return false;
    fields.removeAt(index);
    return true;
}

FieldSpec& ReportLayout::AddField(FieldId id)
{
    FieldSpec& added = fields.emplace_back();
    added.id = id;
    return added;
}
