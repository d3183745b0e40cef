// Grid printing of PDFReportPrinter: rows that fit above the body bottom,
// rows taller than a page, and the subtotal lines below the last row.
#include "reports/output/PDFReportPrinter.h"

#include "core/DistinctCut.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "reports/engine/ReportControl.h"
#include "reports/window/items/ColumnNumberFit.h"
#include "reports/window/items/ReportFonts.h"

#include <QSet>
#include <algorithm>
#include <array>

namespace {

// A cell that is one number on one line: drawn whole.
bool OneLineNumber(const QString& cell, const QString& currencySymbol)
{
    return ColumnNumberFit::OneLineNumber(cell, currencySymbol);
}

// A cell that shows nothing of its own: a line's text may run on over it.
bool BlankCell(const QString& cell)
{
    const QString shown = cell.trimmed();
    return shown.isEmpty() || shown == QLatin1String("--");
}

// For each column of the row, the width its one-line text may take: its
// own, or, in a grid whose texts run on, as far right as the blank cells
// after it reach (those cells are then left undrawn: covered is set).
QList<int> runOverWidths(const PrintGrid& grid, int row, const ReportText& text, const QString& currencySymbol,
                         QList<bool>& covered)
{
    const qsizetype count = grid.columns.size();
    QList<int> widths(count);
    covered = QList<bool>(count, false);
    for (qsizetype i = 0; i < count; ++i)
        widths[i] = grid.columns.at(i).width - 4;
    if (!grid.textRunsOver)
        return widths;
    QList<QString> cells(count);
    for (qsizetype i = 0; i < count; ++i)
        cells[i] = grid.columns.at(i).Cell(row);
    // The columns from left to right.
    QList<qsizetype> order(count);
    for (qsizetype i = 0; i < count; ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return grid.columns.at(a).left < grid.columns.at(b).left;
    });
    for (qsizetype at = 0; at < count; ++at) {
        const qsizetype i = order.at(at);
        const PrintColumn& column = grid.columns.at(i);
        if (covered.at(i) || column.align != 0 || column.wrap || BlankCell(cells.at(i))
            || OneLineNumber(cells.at(i), currencySymbol))
            continue;
        const int needed = text.StringWidth(cells.at(i), column.style.font);
        if (needed <= widths.at(i))
            continue;
        int right = column.left + column.width;
        for (qsizetype next = at + 1; next < count && right - column.left - 4 < needed; ++next) {
            const qsizetype n = order.at(next);
            const PrintColumn& neighbour = grid.columns.at(n);
            if (neighbour.left < right - 1 || !BlankCell(cells.at(n)))
                break;
            right = neighbour.left + neighbour.width;
            covered[n] = true;
        }
        widths[i] = right - column.left - 4;
    }
    return widths;
}

int SizeOf(const QFont& font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : int(font.pointSizeF());
}

using SubtotalLines = PDFReportPrinter::SubtotalLines;

SubtotalLines gatherSubtotals(const PrintGrid& grid)
{
    SubtotalLines out;
    for (int k = 0; k < 3; ++k)
        for (int item : grid.items.Line(k))
            if (item >= 0 && !out.lines[k].contains(item))
                out.lines[k].append(item);
    out.pageBreak = grid.pageBreakAfterSubtotals
                    && !(out.lines[0].isEmpty() && out.lines[1].isEmpty() && out.lines[2].isEmpty());
    return out;
}

// How many subtotal line heights each line moves the cursor down.
int linesAfter(const SubtotalLines& lines, int k)
{
    switch (k) {
    case 0:
        return lines.lines[1].isEmpty() && lines.lines[2].isEmpty() ? 3 : 2;
    case 1:
        return lines.lines[2].isEmpty() ? 3 : 2;
    default:
        return 2;
    }
}

} // namespace

GridPrintBottoms PDFReportPrinter::GetLineBottom(int top, int row, const ::PrintGrid& grid) const
{
    GridPrintBottoms bottoms(int(grid.columns.size()) - 1);
    const int lineHeight = printLineHeight();
    m_measured.grid = &grid;
    m_measured.row = row;
    m_measured.cells.resize(grid.columns.size());
    for (int i = 0; i < grid.columns.size(); ++i) {
        const PrintColumn& column = grid.columns[i];
        m_measured.cells[i] = ReportTextLines();
        // A number takes one line, never broken (drawRow).
        const QString cell = m_cursor.HasWrappedColumns && column.wrap ? column.Cell(row) : QString();
        if (m_cursor.HasWrappedColumns && column.wrap && !OneLineNumber(cell, m_rptSet.CurrencySymbol)) {
            ReportTextLines& lines = m_measured.cells[i];
            lines = wrappedCell(cell, column.style.font, column.width);
            const int height = ReportText::LinesHeight(lines);
            bottoms.SetColumnBottom(i, height, top + height + 2);
        } else {
            bottoms.SetColumnBottom(i, lineHeight, top + lineHeight);
        }
    }
    return bottoms;
}

bool PDFReportPrinter::oneLineCellsWithinLine(const ::PrintGrid& grid) const
{
    const void* key = grid.shape ? static_cast<const void*>(grid.shape.get()) : &grid;
    const QList<PrintColumn>& columns = grid.Layout();
    if (m_lineFits.grid == key && m_lineFits.columns == columns.size())
        return m_lineFits.within;
    const int lineHeight = printLineHeight();
    const bool within = std::none_of(columns.cbegin(), columns.cend(), [&](const PrintColumn& column) {
        QFont font = column.style.font;
        for (const bool italic : {false, true}) {
            font.setItalic(italic);
            if (m_text->LineHeight(font) > lineHeight)
                return true;
        }
        return false;
    });
    m_lineFits = {key, columns.size(), within};
    return within;
}

bool PDFReportPrinter::rowsOfOneHeight(const ::PrintGrid& grid) const
{
    const QList<PrintColumn>& columns = grid.Layout();
    const bool wraps = m_cursor.HasWrappedColumns
                       && std::any_of(columns.cbegin(), columns.cend(),
                                      [](const PrintColumn& column) { return column.wrap; });
    return !wraps && oneLineCellsWithinLine(grid);
}

bool PDFReportPrinter::heightFromWrappedCells(const ::PrintGrid& grid) const
{
    return !m_painter && !grid.textRunsOver && oneLineCellsWithinLine(grid);
}

void PDFReportPrinter::openGrid(::PrintGrid& grid) const
{
    // A count reads the cells of no column whose texts never tell a row's
    // height: their texts are not made for it.
    if (!heightFromWrappedCells(grid)) {
        grid.Open();
        return;
    }
    // Rows all of one height are stepped over: every column is blank, and
    // grids of one shape and as many rows share their columns.
    if (rowsOfOneHeight(grid)) {
        grid.OpenBlank(m_blankOpened);
        return;
    }
    grid.Open([&](const PrintColumn& column) { return m_cursor.HasWrappedColumns && column.wrap; });
}

ReportTextLines PDFReportPrinter::wrappedCell(const QString& cell, const QFont& font, int width) const
{
    if (m_painter)
        return m_text->WrappedCell(cell, font, width);
    using Kind = MeasuredCells::Kind;
    if (const MeasuredCells::Cell* kept = m_measuredCells.Find(Kind::Wrapped, cell, font, width))
        return kept->lines;
    return m_measuredCells.Keep(Kind::Wrapped, cell, font, width, m_text->WrappedCell(cell, font, width), font).lines;
}

const PDFReportPrinter::SubtotalLines& PDFReportPrinter::subtotalsOf(const ::PrintGrid& grid) const
{
    KeptSubtotals& kept = m_subtotals;
    const auto same = [&] {
        for (int k = 0; k < 3; ++k)
            if (kept.items[k] != grid.items.Line(k).data() || kept.counts[k] != qsizetype(grid.items.Line(k).size()))
                return false;
        return kept.grid == &grid;
    };
    if (!same()) {
        kept.grid = &grid;
        for (int k = 0; k < 3; ++k) {
            kept.items[k] = grid.items.Line(k).data();
            kept.counts[k] = qsizetype(grid.items.Line(k).size());
        }
        kept.lines = gatherSubtotals(grid);
    }
    return kept.lines;
}

int PDFReportPrinter::subtotalAdvance(const ::PrintGrid& grid) const
{
    const SubtotalLines& lines = subtotalsOf(grid);
    int count = 0;
    for (int k = 0; k < 3; ++k)
        if (!lines.lines[k].isEmpty())
            count += linesAfter(lines, k);
    return count * lineStep();
}

int PDFReportPrinter::bodyBlockHeight(const ::PrintGrid& grid) const
{
    const int lineHeight = printLineHeight();
    int height = 2 * lineHeight;
    const std::span<const int> body = grid.items.Body();
    for (size_t i = 1; i < body.size(); ++i) {
        const PrintText& field = texts()[body[i]];
        height += m_text->StringHeight(field.Text(), field.rect.width(), styleOf(field).font) + lineHeight;
    }
    return height;
}

bool PDFReportPrinter::firstBlockFits(const ::PrintGrid& grid, int top) const
{
    const int reserve = subtotalAdvance(grid);
    const int lastRow = grid.columns.isEmpty() ? 0 : grid.columns.front().RowCount();
    if (!grid.items.Body().empty() && !grid.bodyFieldsPrinted) {
        const GridPrintBottoms bottoms = GetLineBottom(top, 3, grid);
        const int need = bottoms.ColumnBottom(bottoms.MaxBottom) + bodyBlockHeight(grid) + 2 * printLineHeight();
        return need + reserve < m_cursor.BodyBottom;
    }
    if (lastRow < 1)
        return top + reserve <= m_cursor.BodyBottom;
    const GridPrintBottoms bottoms = GetLineBottom(top, 1, grid);
    return bottoms.ColumnBottom(bottoms.MaxBottom) + rowGap() + (lastRow == 1 ? reserve : 0) <= m_cursor.BodyBottom;
}

bool PDFReportPrinter::headingLeftAlone(int index)
{
    const QList<::PrintGrid>& grids = std::as_const(m_page.grids);
    if (index < 0 || index >= grids.size() || !grids[index].bodyFldOnly || m_cursor.placedSinceTurn == 0)
        return false;
    // The headings in a row go down as PrintBodyFlds sets them; then the
    // grid they head must begin on the same page.
    int top = m_cursor.LastV;
    qsizetype next = index;
    for (; next < grids.size() && grids[next].bodyFldOnly; ++next) {
        for (int item : grids[next].items.Body()) {
            if (item < 0 || item >= texts().size() || texts()[item].Look().isLabel)
                continue;
            const PrintText& field = texts()[item];
            top += m_text->StringHeight(field.Text(), field.rect.width(), styleOf(field).font) + SizeOf(styleOf(field).font);
        }
    }
    if (next >= grids.size())
        return false;
    // The grid headed is made now; it is printed next.
    ::PrintGrid& headed = ownGrid(int(next));
    openGrid(headed);
    return !firstBlockFits(headed, top);
}

int PDFReportPrinter::LeftMostSubotalFld(const QList<int>& items) const
{
    int least = 0;
    int chosen = 0;
    for (int i = 0; i < items.size(); ++i) {
        const PrintText& item = texts()[items[i]];
        if (item.Look().isLabel)
            continue;
        if (least == 0 || item.rect.left() < least) {
            least = item.rect.left();
            chosen = i;
        }
    }
    return items.value(chosen, -1);
}

void PDFReportPrinter::PrintGridSubtotals(const ::PrintGrid& grid, int top)
{
    Trail("PDFReportPrinter.PrintGridSubtotals", [&] {
        // A copy: a page turned below may measure another grid's lines.
        const SubtotalLines lines = subtotalsOf(grid);
        const int need = subtotalAdvance(grid);
        // Lines that would reach into the footer go on the next page.
        if (need > 0 && m_cursor.BodyBottom < top + need) {
            MakeNewPage();
            if (m_cursor.Done || m_cursor.bail)
                return;
            top = m_cursor.LastV;
        }
        // The last of a grid: what page 1 holds of it ends here.
        if (PageOneProgress* one = pageOneAt(grid))
            one->whole = true;
        // The lines step down by line heights alone: on a page measured
        // only, an item set on one line is not laid out.
        const auto placed = [&](int item) { return m_painter || !setOnOneLine(texts()[item]); };
        int y = top;
        for (int k = 0; k < 3; ++k) {
            const QList<int>& items = lines.lines[k];
            if (items.isEmpty())
                continue;
            int label = -1;
            for (int item : items) {
                if (texts()[item].Look().isLabel)
                    label = item;
                else if (placed(item))
                    PrintField(item, y);
            }
            if (label >= 0 && placed(label)) {
                // A line's name stands before its first amount; a line of
                // words alone (a legend) stands where it is laid out.
                const bool amounts = std::any_of(items.cbegin(), items.cend(),
                                                 [&](int item) { return !texts()[item].Look().isLabel; });
                if (amounts) {
                    const int leftmost = LeftMostSubotalFld(items);
                    PrintLabelBefore(label, y, leftmost >= 0 ? texts()[leftmost].rect.left() : 0);
                } else {
                    PrintField(label, y, texts()[label].rect.left());
                }
            }
            y += linesAfter(lines, k) * lineStep();
            ++m_cursor.placedSinceTurn;
        }
        m_cursor.LastV = y;
        if (lines.pageBreak)
            MakeNewPage();
    });
}

QFont PDFReportPrinter::columnNumberFont(const ::PrintGrid& grid, int index) const
{
    if (m_numberFonts.grid != &grid || m_numberFonts.fonts.size() != grid.columns.size()) {
        m_numberFonts.grid = &grid;
        m_numberFonts.fonts = QList<std::optional<QFont>>(grid.columns.size());
    }
    std::optional<QFont>& known = m_numberFonts.fonts[index];
    if (known)
        return *known;
    const PrintColumn& column = grid.columns[index];
    // The sums below the column, each fitted to its field.
    const QList<int> sums = sumsUnder(grid, index);
    QList<ColumnNumberFit::SumFit> fits;
    for (int item : sums) {
        const PrintText& sum = texts()[item];
        if (sum.Look().filled || !ColumnNumberFit::OneLineNumber(sum.Text(), m_rptSet.CurrencySymbol))
            continue;
        // A report's totals stand under the columns of every grid: each is
        // fitted once.
        auto fit = m_sumFits.find(item);
        if (fit == m_sumFits.end())
            fit = m_sumFits.insert(item, ColumnNumberFit::FitSum(*m_text, sum.Text(), styleOf(sum).font, sum.rect.width()));
        fits.append({styleOf(sum).font, *fit});
    }
    // The rows in hand decide.
    const ColumnNumberFit::Fitted fitted = ColumnNumberFit::NumberFont(
        *m_text, column.style.font, column.width, {column.cells, [&column](int row) { return column.Italic(row); }},
        m_rptSet.CurrencySymbol, fits);
    // A sum stands in the size of the numbers above it once either is set
    // smaller.
    if (fitted.smaller)
        for (int item : sums) {
            const auto kept = m_sumFonts.constFind(item);
            if (kept == m_sumFonts.cend() || ReportFonts::SizeOf(fitted.font) < ReportFonts::SizeOf(*kept))
                m_sumFonts.insert(item, fitted.font);
        }
    known = fitted.font;
    return fitted.font;
}

QList<int> PDFReportPrinter::sumsUnder(const ::PrintGrid& grid, int index) const
{
    QList<int> candidates = m_page.totals;
    for (int k = 0; k < PrintGridItems::kLines; ++k)
        for (int item : grid.items.Line(k))
            candidates << item;
    // The column the sum overlaps most is the one it stands under.
    QList<std::pair<int, int>> spans;
    for (const PrintColumn& column : grid.columns)
        spans.append({column.left, column.width});
    QList<int> sums;
    for (int item : candidates) {
        if (item < 0 || item >= texts().size() || texts()[item].Look().isLabel || sums.contains(item))
            continue;
        const QRect& r = texts()[item].rect;
        if (ColumnNumberFit::ColumnUnder(spans, r.left(), r.width()) == index)
            sums << item;
    }
    return sums;
}

void PDFReportPrinter::drawRow(const ::PrintGrid& grid, int row, bool tall, bool stepOver, int& runningTop,
                               int& wrappedBottom)
{
    const int lineHeight = printLineHeight();
    const int gap = rowGap();
    int tallest = 0;
    // A page measured only sets no cell of one line where none is taller
    // than the line the row takes anyway: only its wrapped cells tell its
    // height.
    const bool wrappedOnly = heightFromWrappedCells(grid);
    QList<bool> covered;
    const QList<int> widths =
        stepOver ? QList<int>() : runOverWidths(grid, row, *m_text, m_rptSet.CurrencySymbol, covered);
    for (const PrintColumn& column : grid.columns) {
        const qsizetype index = &column - grid.columns.constData();
        if (stepOver || (wrappedOnly ? !(m_cursor.HasWrappedColumns && column.wrap) : covered.at(index)))
            continue;
        const QString cell = column.Cell(row);
        ReportTextStyle style = column.style;
        style.font.setItalic(column.Italic(row));
        // A cell of one line is as tall as its column's font sets a line,
        // whatever its letters, as on screen: rows of such cells are all
        // alike, and a page is counted without their texts.
        const int lineOfCell = m_text->LineHeight(style.font);
        // A number is drawn whole, in its column's number size (smaller
        // when the column is too narrow for its widest): a part of it would
        // read as another number.
        const bool number = OneLineNumber(cell, m_rptSet.CurrencySymbol);
        const bool wrapped = !number && m_cursor.HasWrappedColumns && column.wrap;
        // A cell of one line is laid out once: measured, placed and drawn
        // from the same layout. A number is set again only in the smaller
        // font it takes when it does not fit.
        ReportTextLines shown;
        if (number) {
            ReportFonts::TakeSize(style.font, columnNumberFont(grid, int(&column - grid.columns.constData())));
        }
        // A page measured only sets a cell met before as it was set then,
        // without laying it out again.
        const MeasuredCells::Kind kind = number ? MeasuredCells::Kind::Number : MeasuredCells::Kind::OneLine;
        const int keptWidth = number ? column.width : widths.at(index);
        const MeasuredCells::Cell* kept =
            m_painter || wrapped ? nullptr : m_measuredCells.Find(kind, cell, style.font, keptWidth);
        if (kept) {
            shown = kept->lines;
            style.font = kept->font;
        } else if (number) {
            const QFont font = style.font;
            shown = m_text->SingleLine(cell, style.font);
            if (column.width - 4 > 0 && shown.width > column.width - 4) {
                style.font = m_text->FittedFont(cell, style.font, column.width - 4, shown.width);
                shown = m_text->SingleLine(cell, style.font);
            }
            if (!m_painter)
                m_measuredCells.Keep(kind, cell, font, keptWidth, shown, style.font);
        } else if (!wrapped) {
            // A cell that shows one line shows where it is cut, inside what
            // it reads before what tells it from cells that read alike; a
            // page drawn shows it as its page's rows were cut together.
            const ReportTextLines* cut = nullptr;
            if (m_painter && m_pageCuts.grid == &grid && row >= m_pageCuts.first && row <= m_pageCuts.last
                && index < m_pageCuts.columns.size())
                cut = &m_pageCuts.columns.at(index).at(row - m_pageCuts.first);
            if (cut && cut->layout)
                shown = *cut;
            else
                shown = m_text->OneLineLaidOut(cell, style.font, widths.at(index), column.KeptEnd(row));
            if (!m_painter)
                m_measuredCells.Keep(kind, cell, style.font, keptWidth, shown, style.font);
        }
        // Where the cell goes across matters only to a page drawn.
        int x = 0;
        if (m_painter) {
            const int shownWidth = wrapped ? m_text->StringWidth(cell, style.font) : shown.width;
            x = column.align == 2 ? Whole(m_pdfRect.left() + column.left + column.width - shownWidth - 4)
                                  : Whole(m_pdfRect.left() + column.left + 3);
            x += m_page.hScroll;
        }
        int height = 0;
        if (number) {
            // On the row's baseline, however much smaller.
            const int lower = SizeOf(column.style.font) - SizeOf(style.font);
            DrawLaidOut(shown, x, runningTop + lower, style, true);
            height = lineOfCell;
        } else if (wrapped) {
            const int limit = tall ? std::max(1, Whole((m_cursor.BodyBottom - runningTop) / double(lineHeight))) : -1;
            int fitted = 0;
            // A row that fits is drawn as it was measured.
            const bool measured = !tall && m_measured.grid == &grid && m_measured.row == row
                                  && index < m_measured.cells.size() && style.font == column.style.font
                                  && m_measured.cells[index].text == ReportText::Normalized(cell)
                                  && (!m_painter || m_measured.cells[index].layout);
            if (measured)
                height = DrawLaidOut(m_measured.cells[index], x, runningTop, style, true, &fitted);
            else
                height = DrawTextBlock(cell, column.width - ReportText::kCellClearance, x, runningTop, style, 0, true, limit, -1, &fitted);
            if (tall)
                m_cursor.leftOverWrappedColumnString = ReportText::Normalized(cell).mid(fitted).trimmed();
            wrappedBottom = std::max(wrappedBottom, runningTop + height + gap);
        } else {
            DrawLaidOut(shown, x, runningTop, style, true);
            height = shown.Count() > 0 ? lineOfCell : 0;
        }
        tallest = std::max(tallest, height);
    }
    // The row ends below its tallest cell, however short or empty the
    // others are, and takes at least one print line.
    runningTop = std::max(wrappedBottom, runningTop + ReportText::GridRowHeight(tallest, lineHeight, gap));
    ++m_cursor.placedSinceTurn;
    if (PageOneProgress* one = pageOneAt(grid))
        one->rows = row;
}

void PDFReportPrinter::cutPageCells(const ::PrintGrid& grid, int first, int last)
{
    m_pageCuts = PageCuts{&grid, first, last, {}};
    const qsizetype count = grid.columns.size();
    QList<QList<ReportText::OneLineCell>> cells(count);
    QList<QList<int>> rowsOf(count);
    for (int row = first; row <= last; ++row) {
        QList<bool> covered;
        const QList<int> widths = runOverWidths(grid, row, *m_text, m_rptSet.CurrencySymbol, covered);
        for (qsizetype i = 0; i < count; ++i) {
            const PrintColumn& column = grid.columns.at(i);
            const QString cell = column.Cell(row);
            if (covered.at(i) || BlankCell(cell) || OneLineNumber(cell, m_rptSet.CurrencySymbol)
                || (m_cursor.HasWrappedColumns && column.wrap))
                continue;
            QFont font = column.style.font;
            font.setItalic(column.Italic(row));
            cells[i].append({cell, font, widths.at(i), column.KeptEnd(row)});
            rowsOf[i] << row;
        }
    }
    m_pageCuts.columns = QList<QList<ReportTextLines>>(count, QList<ReportTextLines>(last - first + 1));
    // Columns opened with blank cells in place of their texts hold no names.
    if (m_gridNames.grid != &grid || m_gridNames.columns.size() != count || m_gridNames.blank != grid.blankColumns) {
        m_gridNames = GridNames{&grid, grid.blankColumns, QList<std::shared_ptr<const DistinctCut::Names>>(count)};
        for (qsizetype i = 0; i < count; ++i)
            if (grid.columns.at(i).names)
                m_gridNames.columns[i] = ReportText::NamesOfCells(grid.columns.at(i).cells);
    }
    for (qsizetype i = 0; i < count; ++i) {
        QList<const DistinctCut::Names*> names;
        if (const PrintColumn& column = grid.columns.at(i); column.names)
            names << column.names.get() << m_gridNames.columns.at(i).get();
        const QList<ReportTextLines> cut = m_text->OneLinesAmong(cells.at(i), names);
        for (qsizetype k = 0; k < cut.size(); ++k)
            m_pageCuts.columns[i][rowsOf.at(i).at(k) - first] = cut.at(k);
    }
}

int PDFReportPrinter::PrintGridRows(::PrintGrid& grid, int startRow)
{
    return Trail("PDFReportPrinter.PrintGrid", [&]() -> int {
        const bool hasContent = !grid.columns.isEmpty() || grid.hasPrimarySubtotal || grid.hasClientSubtotal;
        if (!hasContent && !grid.bodyFldOnly)
            return -57;
        m_cursor.leftOverWrappedColumnString.clear();
        // Read without a copy of its own: columns opened blank are shared
        // with the other grids of their shape.
        const int lastRow = grid.columns.isEmpty() ? 0 : grid.columns.constFirst().RowCount();
        if (grid.bodyFldOnly) {
            PrintBodyFlds(grid);
            m_cursor.GridComplete = true;
            return m_cursor.LastV;
        }
        if (lastRow < startRow) {
            PrintGridSubtotals(grid, m_cursor.LastV);
            m_cursor.GridComplete = true;
            return 0;
        }
        const int lineHeight = printLineHeight();
        const int reserve = subtotalAdvance(grid);
        int blockHeight = 0;
        if (startRow == 1 && !grid.items.Body().empty() && !grid.bodyFieldsPrinted) {
            blockHeight = bodyBlockHeight(grid);
            if (firstBlockFits(grid, m_cursor.LastV)) {
                PrintBodyFlds(grid);
                grid.bodyFieldsPrinted = true;
            } else {
                m_cursor.NewPage = true;
                m_cursor.LastV = pageTop();
                return 0;
            }
        }
        int runningTop = m_cursor.LastV;
        const int gap = rowGap();
        bool tall = false;
        int wrappedBottom = 0;
        // A page that is measured only steps over rows of one height
        // without their texts: a long group's rows are not read for it.
        const bool stepsOver = !m_painter && rowsOfOneHeight(grid);
        // Nor, where only its wrapped cells tell a row's height, are the
        // others read.
        if (PrintRowStream* rest = grid.Rest()) {
            QList<int> alone;
            if (!stepsOver && m_cursor.HasWrappedColumns && heightFromWrappedCells(grid))
                for (const PrintColumn& column : std::as_const(grid.columns))
                    if (column.wrap && column.rest)
                        alone << column.restColumn;
            rest->ReadOnly(alone);
        }
        // The rows this page can hold, each at least a line and its gap
        // tall, are cut together.
        if (m_painter && !stepsOver) {
            const int most = std::max(0, m_cursor.BodyBottom - runningTop) / std::max(1, lineHeight + gap) + 1;
            cutPageCells(grid, startRow, std::min(lastRow, startRow + most));
        }
        for (int r = startRow; r <= lastRow; ++r) {
            if (tall)
                return r - 1;
            // A row stepped over is one line tall in every column.
            GridPrintBottoms bottoms(0);
            if (stepsOver)
                bottoms.SetColumnBottom(0, lineHeight, runningTop + lineHeight);
            else
                bottoms = GetLineBottom(runningTop, r, grid);
            const int need =
                bottoms.ColumnBottom(bottoms.MaxBottom) + gap + blockHeight + (r == lastRow ? reserve : 0);
            if (need <= m_cursor.BodyBottom) {
                drawRow(grid, r, false, stepsOver, runningTop, wrappedBottom);
                continue;
            }
            if (m_cursor.BodyBottom < bottoms.MaxHeight + pageTop()) {
                tall = true;
                if (!stepsOver && m_cursor.HasWrappedColumns && grid.columns.at(bottoms.MaxBottom).wrap) {
                    if (runningTop + 2 * lineHeight <= m_cursor.BodyBottom) {
                        drawRow(grid, r, true, false, runningTop, wrappedBottom);
                        continue;
                    }
                    m_cursor.NewPage = true;
                    m_cursor.LastV = pageTop();
                    return r - 1;
                }
                return -9999;
            }
            m_cursor.NewPage = true;
            m_cursor.LastV = pageTop();
            return r - 1;
        }
        m_cursor.GridComplete = true;
        m_cursor.LastV = runningTop;
        PrintGridSubtotals(grid, runningTop);
        return lastRow;
    });
}
