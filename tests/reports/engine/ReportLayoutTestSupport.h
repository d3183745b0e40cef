#pragma once

// Shared by the report engine tests: the values of a layout's grid columns,
// fields and drawn items as lists of texts in the order a template names
// them, and layout rows made from such lists.

#include "reports/engine/ReportLayout.h"

#include <QStringList>
#include <initializer_list>
#include <memory>

namespace LayoutTest {

inline QStringList Cells(const GridColumnSpec& c)
{
    return {c.id.Text(), c.name, c.width.Text(), c.align.Text(), c.wrap.Text(), c.subtotal.Text()};
}

// 26 texts; 25 for a field without a plain label.
inline QStringList Cells(const FieldSpec& f)
{
    QStringList cells{f.id.Text(),        f.label,
                      f.left.Text(),      f.top.Text(),
                      f.width.Text(),     f.height.Text(),
                      f.font,             f.size.Text(),
                      f.bold.Text(),      f.italic.Text(),
                      f.underline.Text(), f.part,
                      f.showLabel.Text(), f.fieldText,
                      f.vAlign.Text(),    f.textColor.Text(),
                      f.fillColor.Text(), f.filled.Text(),
                      f.textAlign.Text(), f.lineWidth.Text(),
                      f.lineColor.Text(), f.horzTextOffset.Text(),
                      f.vertTextOffset.Text(), f.lineSpacing.Text(),
                      f.labelAlign.Text()};
    if (f.plainLabel)
        cells << f.plainLabel->Text();
    return cells;
}

inline QStringList Cells(const DrawItemSpec& d)
{
    return {d.id.Text(),        d.left.Text(),     d.top.Text(),       d.width.Text(),
            d.height.Text(),    d.section,         d.fillColor.Text(), d.filled.Text(),
            d.lineWidth.Text(), d.lineColor.Text(), d.typeName};
}

// The text of one value, rows and columns numbered from 1 in template
// order; empty outside the list.
template <typename Spec>
QString Cell(const QList<Spec>& specs, qsizetype row, int column)
{
    if (row < 1 || row > specs.size())
        return {};
    return Cells(specs.at(row - 1)).value(column - 1);
}

inline LayoutNumber N(const QStringList& cells, int i)
{
    return LayoutNumber::FromText(cells.value(i));
}

inline GridColumnSpec Column(const QStringList& c)
{
    return {N(c, 0), c.value(1), N(c, 2), N(c, 3), N(c, 4), N(c, 5)};
}

// A field of the texts given in template order, the missing ones empty;
// withPlainLabel false leaves the plain label out.
inline FieldSpec Field(const QStringList& c, bool withPlainLabel = true)
{
    FieldSpec f{N(c, 0),     c.value(1),  N(c, 2),  N(c, 3),  N(c, 4),  N(c, 5),  c.value(6),
                N(c, 7),     N(c, 8),     N(c, 9),  N(c, 10), c.value(11), N(c, 12), c.value(13),
                N(c, 14),    N(c, 15),    N(c, 16), N(c, 17), N(c, 18), N(c, 19), N(c, 20),
                N(c, 21),    N(c, 22),    N(c, 23), N(c, 24), N(c, 25)};
    if (!withPlainLabel)
        f.plainLabel.reset();
    return f;
}

inline DrawItemSpec DrawItem(const QStringList& c)
{
    return {N(c, 0), N(c, 1), N(c, 2), N(c, 3), N(c, 4), c.value(5), N(c, 6), N(c, 7), N(c, 8), N(c, 9), c.value(10)};
}

inline void AddRow(QList<GridColumnSpec>& columns, const QStringList& cells)
{
    columns.append(Column(cells));
}

inline void AddRow(QList<FieldSpec>& fields, const QStringList& cells)
{
    fields.append(Field(cells));
}

inline void AddRow(QList<DrawItemSpec>& items, const QStringList& cells)
{
    items.append(DrawItem(cells));
}

// A grid column of the id (and heading), every other value empty.
inline GridColumnSpec ColumnOf(const LayoutNumber& id, const QString& name = {})
{
    GridColumnSpec column;
    column.id = id;
    column.name = name;
    return column;
}

inline DrawItemSpec DrawItemOf(int id)
{
    DrawItemSpec item;
    item.id = id;
    return item;
}

// A layout whose grid shows the field ids, every other value empty.
inline std::shared_ptr<ReportLayout> Grid(std::initializer_list<int> ids)
{
    auto layout = std::make_shared<ReportLayout>();
    for (int id : ids)
        layout->columns.append(ColumnOf(id));
    return layout;
}

} // namespace LayoutTest
