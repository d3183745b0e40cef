#include "reports/output/MeasuredCells.h"

#include <utility>

const MeasuredCells::Cell* MeasuredCells::Find(Kind kind, const QString& text, const QFont& font, int width) const
{
    const auto found = m_cells.constFind(Key{kind, width, font, text});
    return found == m_cells.constEnd() ? nullptr : &*found;
}

const MeasuredCells::Cell& MeasuredCells::Keep(Kind kind, const QString& text, const QFont& font, int width,
                                               ReportTextLines lines, const QFont& setIn)
{
    if (m_cells.size() >= kMaxCells)
        m_cells.clear();
    lines.layout.reset();
    return *m_cells.insert(Key{kind, width, font, text}, Cell{std::move(lines), setIn});
}
