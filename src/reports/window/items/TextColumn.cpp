/*
 * Holds the cell texts of one grid column, cuts or breaks them to its width and draws them. For a
 * paint, ShownRowCount settles how many rows fit, ShownCells cuts those rows together, and
 * NumberFont gives the size for numbers. That size depends on the sums below the column, and
 * SumFont in turn sizes a sum by the numbers above it, so a column and its sums agree. Rows count
 * from 1, but texts and heights are stored at row - 1 while Italics and KeptEnds are indexed by
 * the row itself; an edit of the rows has to respect both offsets.
 */
#include "reports/window/items/TextColumn.h"

#include "core/DistinctCut.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "reports/window/items/ColumnNumberFit.h"
#include "reports/window/items/LabelText.h"
#include "reports/window/items/ReportFonts.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/ReportPoints.h"
#include "reports/window/items/ReportText.h"
#include "reports/window/items/TextRect.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointF>
#include <QTextLayout>
#include <algorithm>
#include <optional>

TextColumn::TextColumn(QGraphicsItem* parent) : DrawRect(parent)
{
    Kind = SceneItemKind::GridColumn;
}

TextColumn::~TextColumn() = default;

void TextColumn::Init(const QStringList& texts, const QString& font, int size, int align, const QString& atsFont)
{
    m_rows = texts.mid(1);
    TextFont = font;
    FontSize = size;
    ATSFont = atsFont;
    SetAlign(align);
}

void TextColumn::SetColumn(const QStringList& texts)
{
    // A list with no entry or just the blank first one leaves no rows. The old heights belonged to
    // the old rows and go with them; Italics and KeptEnds are left as they are.
    m_rows = texts.mid(1);
    m_rowHeights.clear();
    update();
}

QString TextColumn::Cell(int row) const
{
    if (row < 1 || row > RowCount())
        return {};
    return m_rows.at(row - 1);
}

void TextColumn::DeleteRow(int row)
{
    if (row < 1 || row > RowCount())
        return;
    m_rows.removeAt(row - 1);
    // Each list may be shorter than the rows, so each is checked by itself. Deleting row 2 takes
    // index 1 from the texts and heights, but index 2 from the flags and kept ends.
    if (row <= m_rowHeights.size())
        m_rowHeights.removeAt(row - 1);
    if (row < Italics.size())
        Italics.removeAt(row);
    if (row < KeptEnds.size())
        KeptEnds.removeAt(row);
    update();
}

void TextColumn::AddRow(const QString& text)
{
    m_rows.append(text);
    // RowCount() is already the new row's number here. A flag left over in that slot would slant
    // the new row; a shorter list needs no entry, since RowItalic reads a missing flag as upright.
    if (RowCount() < Italics.size())
        Italics[RowCount()] = false;
    update();
}

void TextColumn::Insert(const QString& text, int row)
{
    if (row < 1 || row > RowCount() + 1)
        return;
    m_rows.insert(row - 1, text);
    // A height of 0 makes the new row take LineSpacing and keeps the later heights beside their
    // rows.
    if (row <= m_rowHeights.size())
        m_rowHeights.insert(row - 1, 0);
    if (row < Italics.size())
        Italics.insert(row, false);
    else if (row == Italics.size())
        Italics.append(false);
    if (row < KeptEnds.size())
        KeptEnds.insert(row, QString());
    update();
}

void TextColumn::SetCell(int row, const QString& text)
{
    if (row < 1 || row > RowCount())
        return;
    m_rows[row - 1] = text;
    update();
}

void TextColumn::ClearAll()
{
    m_rows.clear();
    m_rowHeights.clear();
    Italics.clear();
    KeptEnds.clear();
    update();
}

bool TextColumn::RowItalic(int row) const
{
    return row >= 1 && row < Italics.size() && Italics.at(row);
}

QString TextColumn::KeptEnd(int row) const
{
    // The row is checked against RowCount() as well, so an entry left beyond the last row is not
    // returned; value() gives an empty text where the list is shorter.
    return row >= 1 && row <= RowCount() ? KeptEnds.value(row) : QString();
}

void TextColumn::SetRowHeights(const QList<int>& heights)
{
    if (heights == m_rowHeights)
        return;
    m_rowHeights = heights;
    update();
}

int TextColumn::RowHeight(int row) const
{
    const int height = row >= 1 && row <= m_rowHeights.size() ? m_rowHeights.at(row - 1) : 0;
    return height > 0 ? height : LineSpacing;
}

ReportTextLines TextColumn::WrappedLines(int row, QPaintDevice* device) const
{
    const QString cell = Cell(row);
    if (!WrapText || ReportText::IsNumber(cell))
        return {};
    QFont font = GetQFont();
    // Measured with the underline and slant that paint uses, so the breaks found here are those
    // drawn.
    font.setUnderline(true);
    font.setItalic(RowItalic(row));
    return ReportText(device).WrappedCell(cell, font, Width());
}

QString TextColumn::ShownCell(int row, QPaintDevice* device) const
{
    // A drawn row has to come from the joint cut, because its text can depend on the other rows
    // drawn. A row outside them is cut alone.
    if (row >= 1 && row <= ShownRowCount())
        return ShownCells(device).value(row - 1);
    return shownCell(row, device);
}

// ShownCells calls this one for the cells it does not cut jointly. Calling ShownCell there instead
// would lead straight back into ShownCells.
QString TextColumn::shownCell(int row, QPaintDevice* device) const
{
    const QString cell = Cell(row);
    if (ReportText::IsNumber(cell))
        return cell;
    QFont font = GetQFont();
    font.setItalic(RowItalic(row));
    if (WrapText) {
        const ReportTextLines lines = WrappedLines(row, device);
        return lines.text.left(lines.Covered(1)).trimmed();
    }
    // The printed cell keeps 4 points of its column clear.
    return ReportText(device).OneLine(cell, font, Width() - 4, KeptEnd(row));
}

QStringList TextColumn::ShownCells(QPaintDevice* device) const
{
    const int shown = ShownRowCount();
    QStringList texts(shown);
    QList<ReportText::OneLineCell> cut;
    QList<int> cutRows;
    for (int row = 1; row <= shown; ++row) {
        const QString cell = Cell(row);
        // Numbers stay whole, wrapped cells are broken rather than cut, and blank cells have
        // nothing to tell apart, so none of these joins the common cut.
        if (WrapText || ReportText::IsNumber(cell) || cell.trimmed().isEmpty()) {
            texts[row - 1] = shownCell(row, device);
            continue;
        }
        QFont font = GetQFont();
        font.setItalic(RowItalic(row));
        // The printed cell keeps 4 points of its column clear.
        cut.append({cell, font, Width() - 4, KeptEnd(row)});
        // Remembers which row each entry of the cut belongs to: if rows 1 and 3 are cut and row 2
        // is a number, result 1 goes back to row 3.
        cutRows << row;
    }
    QList<const DistinctCut::Names*> names;
    if (ListNames) {
        // The column's own names are rebuilt only when the rows differ from those they were made
        // of. The two shared pointers keep the names alive while the raw pointers are in use
        // below.
        if (!m_ownNames || m_ownNamesOf != m_rows) {
            m_ownNamesOf = m_rows;
            m_ownNames = ReportText::NamesOfCells(m_rows);
        }
        names << ListNames.get() << m_ownNames.get();
    }
    const QList<ReportTextLines> lines = ReportText(device).OneLinesAmong(cut, names);
    for (qsizetype k = 0; k < lines.size(); ++k)
        texts[cutRows.at(k) - 1] = lines.at(k).text;
    return texts;
}

QList<const TextColumn*> TextColumn::gridColumns() const
{
    QList<const TextColumn*> columns;
    if (Page && Grid)
        for (const TextColumn* column : Page->GridColumns(*this))
            columns << column;
    // The result contains this column in every case, which lets Sums look up its index without a
    // check.
    if (!columns.contains(this))
        columns = {this};
    std::stable_sort(columns.begin(), columns.end(),
                     [](const TextColumn* a, const TextColumn* b) { return a->Left() < b->Left(); });
    return columns;
}

QList<TextRect*> TextColumn::Sums() const
{
    // The grid's subtotal fields and the report's totals, each under the
    // column of the grid it overlaps most, as the printout places them.
    const QList<const TextColumn*> columns = gridColumns();
    QList<std::pair<int, int>> spans;
    for (const TextColumn* column : columns)
        spans.append({column->Left(), column->Width()});
    // The spans were filled in the order of the columns, so this index can be compared with the
    // one ColumnUnder returns.
    const int self = int(columns.indexOf(this));
    QList<TextRect*> candidates;
    // The subtotal fields of the whole grid are candidates, not just this column's own: position
    // decides which column a field counts for, not the column that holds it.
    for (const TextColumn* column : columns)
        for (TextRect* sum : {column->PrimarySubtotalFld.data(), column->SecondarySubtotalField.data(),
                              column->TertiarySubTotalFld.data()})
            if (sum)
                candidates << sum;
    if (Page)
        candidates += Page->ReportTotals();
    if (TotalFld)
        candidates << TotalFld.data();
    const QString symbol = Prefs::StringPrefs(Prefs::kCurrencySymbol).trimmed();
    QList<TextRect*> sums;
    for (TextRect* sum : candidates) {
        // A field can be offered twice, for instance as a report total and as TotalFld, and is
        // taken once. Labels, filled fields and texts that are not a one-line number do not affect
        // the number size.
        if (sums.contains(sum) || qobject_cast<LabelText*>(sum) || sum->Filled
            || !ColumnNumberFit::OneLineNumber(sum->Text, symbol)
            || ColumnNumberFit::ColumnUnder(spans, sum->Left(), sum->Width()) != self)
            continue;
        sums << sum;
    }
    return sums;
}

QFont TextColumn::NumberFont(QPaintDevice* device) const
{
    bool smaller = false;
    return NumberFont(device, smaller);
}

QFont TextColumn::NumberFont(QPaintDevice* device, bool& smaller) const
{
    // Worked out again only when the rows, the font, the width or a sum
    // below changed: a report total asks every grid's column at each paint.
    NumberKey key{device, GetQFont(), Width(), m_rows, Italics, Prefs::StringPrefs(Prefs::kCurrencySymbol).trimmed(),
                  {}};
    const QList<TextRect*> sums = Sums();
    for (const TextRect* sum : sums)
        key.sums.append({ReportText::Normalized(sum->Text), sum->GetQFont(), sum->Width()});
    // The sums are collected on each call, since they are part of the key; what a match saves is
    // the measuring. Anything new that affects the fit must go into the key too, or an outdated
    // font would be returned.
    if (!m_numbers || m_numbers->key != key) {
        const ReportText text(device);
        QList<ColumnNumberFit::SumFit> fits;
        for (const NumberKey::Sum& sum : std::as_const(key.sums))
            fits.append({sum.font, ColumnNumberFit::FitSum(text, sum.text, sum.font, sum.width)});
        const ColumnNumberFit::Fitted fitted = ColumnNumberFit::NumberFont(
            text, key.font, key.width, {m_rows, [this](int row) { return RowItalic(row); }}, key.currencySymbol, fits);
        m_numbers = KnownNumbers{std::move(key), fitted.font, fitted.smaller};
    }
    smaller = m_numbers->smaller;
    return m_numbers->font;
}

QFont TextColumn::SumFont(const TextRect& sum, QPaintDevice* device) const
{
    const QFont own = sum.GetQFont();
    // First the sum is fitted to its own field; the loop below can then only make it smaller.
    QFont fitted = ColumnNumberFit::FitSum(ReportText(device), ReportText::Normalized(sum.Text), own, sum.Width());
    // A subtotal stands under this column alone; a report total under a
    // column of every grid, and in the smallest size of their numbers.
    QList<const TextColumn*> above{this};
    if (Page && sum.IsTotalFld)
        for (const TextColumn* column : Page->Columns()) {
            // Ranges that merely touch do not overlap: a sum at 100 with width 50 ends at 150, and
            // a column starting at 150 is left out. This cheap test comes before the costlier
            // Sums.
            const bool across = column->Left() < sum.Left() + sum.Width() && sum.Left() < column->Left() + column->Width();
            if (column != this && across && column->Sums().contains(const_cast<TextRect*>(&sum)))
                above << column;
        }
    for (const TextColumn* column : above) {
        bool smaller = false;
        const QFont numbers = column->NumberFont(device, smaller);
        // Only a column whose numbers were set smaller counts. From a fitted size of 12, such
        // columns at 10 and 9 bring the sum to 9, while a column that is simply set in 8 changes
        // nothing.
        if (smaller && ReportFonts::SizeOf(numbers) < ReportFonts::SizeOf(fitted))
            ReportFonts::TakeSize(fitted, numbers);
    }
    return fitted;
}

void TextColumn::SetAlign(int align)
{
    // Any value other than 1 or 2 means left.
    m_align = (align == 1 || align == 2) ? align : 0;
    update();
}

void TextColumn::SetWidth(int width)
{
    Width(width);
}

void TextColumn::Update()
{
    update();
}

ReportFonts::LineMetrics TextColumn::LineMetrics() const
{
    return ReportFonts::LineMetricsOf(TextFont, FontSize, Bold);
}

double TextColumn::GetHeight() const
{
    const ReportFonts::LineMetrics line = LineMetrics();
    double rows = 0;
    for (int row = 1; row <= RowCount(); ++row)
        rows += RowHeight(row);
    // With a line height of 15, an ascent of 12 and three rows of 14, this gives 15 + 42 - 12 =
    // 45: the last baseline at 42 and 3 for the descent.
    return line.height + rows - line.ascent;
}

void TextColumn::SetFont(const QString& font, int size)
{
    TextFont = font;
    FontSize = size;
    update();
}

QFont TextColumn::GetQFont() const
{
    return ReportFonts::Font(TextFont, FontSize, Bold);
}

void TextColumn::SetShownHeight(int height)
{
    if (height == m_shownHeight)
        return;
    m_shownHeight = std::max(0, height);
    update();
}

void TextColumn::SetShownRows(int rows)
{
    // Negative counts are brought to -1 before the comparison, so going from one to another causes
    // no repaint.
    const int shown = std::max(-1, rows);
    if (shown == m_shownRows)
        return;
    m_shownRows = shown;
    update();
}

int TextColumn::ShownRowCount() const
{
    const int rows = m_shownRows < 0 ? RowCount() : std::min(m_shownRows, RowCount());
    if (m_shownHeight <= 0)
        return rows;
    QFont font = GetQFont();
    font.setUnderline(WrapText);
    double y = LineSpacing != 0 ? LineSpacing : ReportPoints::Whole(ReportFonts::LineHeightOf(font));
    int shown = 0;
    // y is the baseline of the row being tested. With a spacing of 14 and a shown height of 40 the
    // baselines are 14, 28 and 42, so two rows are drawn; a baseline exactly at the limit still
    // counts.
    for (int row = 1; row <= rows && y <= m_shownHeight; ++row) {
        ++shown;
        y += RowHeight(row);
    }
    return shown;
}

void TextColumn::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    QFont font = GetQFont();
    font.setUnderline(WrapText);
    // Must come before the rows are counted and placed, because RowHeight falls back on
    // LineSpacing.
    if (LineSpacing == 0)
        LineSpacing = ReportPoints::Whole(ReportFonts::LineHeightOf(font));
    painter->setPen(TextColor);
    double y = LineSpacing;
    const int shown = ShownRowCount();
    std::optional<QFont> numbers;
    // The rows shown are cut together, so that no two read alike.
    const QStringList shownCells = ShownCells(painter->device());
    for (int row = 1; row <= shown; ++row) {
        // Fitted at the first number met and kept for the rest of this paint; a column showing no
        // number skips the work.
        if (!numbers && ReportText::IsNumber(Cell(row))) {
            numbers = NumberFont(painter->device());
            numbers->setUnderline(font.underline());
        }
        font.setItalic(RowItalic(row));
        painter->setFont(font);
        const QString cell = Cell(row);
        if (WrapText && !ReportText::IsNumber(cell)) {
            // Broken at the column's width as the printout breaks it, every
            // line one line's height below the one before, down to the
            // body's end.
            const ReportTextLines lines = WrappedLines(row, painter->device());
            int baseline = ReportPoints::Whole(y);
            for (int i = 0; lines.layout && i < lines.Count(); ++i) {
                // The first line is drawn without this test, since ShownRowCount has already
                // accepted its baseline; the later lines of a tall cell stop at the body's end.
                if (i > 0 && m_shownHeight > 0 && baseline > m_shownHeight)
                    break;
                const QTextLine line = lines.layout->lineAt(i);
                // Qt places a text line by its top, so the ascent is taken off to put it on the
                // baseline.
                line.draw(painter, QPointF(edgeBuffer, baseline - line.ascent()));
                baseline += lines.heights.at(i);
            }
            // The step is the row's height and not the sum of the lines drawn, so a row the loop
            // left early still moves y by its full height.
            y += RowHeight(row);
            continue;
        }
        // A cell shows one line, cut as the printout cuts it; a number in
        // the column's number size.
        const QString first = shownCells.value(row - 1);
        QFont shownFont = font;
        if (ReportText::IsNumber(cell)) {
            shownFont = numbers ? *numbers : font;
            // The number font is shared by all number rows, so each row's slant is put back on its
            // copy.
            shownFont.setItalic(font.italic());
            painter->setFont(shownFont);
        }
        // Measured in the font actually drawn, otherwise a reduced number would miss the right
        // edge. In a width of 100, a text of 40 leaves 60: it starts at 60 when right-aligned and
        // at 30 when centred.
        const double room = Width() - QFontMetricsF(shownFont).horizontalAdvance(first);
        int x = edgeBuffer;
        if (m_align == 2)
            x = ReportPoints::Whole(room);
        else if (m_align == 1)
            x = ReportPoints::Whole(room) / 2;
        painter->drawText(QPointF(x, ReportPoints::Whole(y)), first);
        y += RowHeight(row);
    }
}
