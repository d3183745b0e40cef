/*
 * Turns the grid columns, fields and drawn items of a report layout into text and back, in two
 * stages each way. Going out, a table function lays the items out as rows of cell texts and
 * SpecArrayToString joins them; coming in, StringToSpecArray splits the text and a Set function
 * fills the layout. The order of cells in each table function must match the column numbers in its
 * Set function. Both directions must also be given the same escaped flag, since the text does not
 * say which form it has. Nothing is kept between calls.
 */
#include "invoices/InvoiceSpecText.h"

#include "reports/engine/ReportLayout.h"

namespace InvoiceSpecText {

namespace {

// Saved texts contain these marks, so changing one would make earlier texts unreadable.
const QChar kRowMark(0x07);
const QChar kLineEndMark(0x05);
const QChar kCellMark(u'\t');
const QChar kLineEnd(u'\n');
const QChar kEscape(u'\\');

// Each count must equal the cells its table function appends per item. Row 0 is made this wide and
// the reader cuts every row to row 0's width, so a smaller count would lose the last cells.
constexpr int kColumnColumns = 6;
constexpr int kFieldColumns = 26;
constexpr int kDrawItemColumns = 11;

// Unescaped, a tab inside a cell goes out as it is and reads back as two cells. Escaped, it
// becomes a backslash and a t.
QString specTextCell(const QString& cell, bool escaped)
{
    QString out;
    out.reserve(cell.size());
    for (const QChar c : cell) {
        // Line ends are replaced in both forms. A 0x05 that was in the cell itself can be told
        // apart only when escaped, where it is written as a backslash and an e.
        if (c == kLineEnd) {
            out += kLineEndMark;
        } else if (!escaped) {
            out += c;
        } else if (c == kEscape) {
            out += QStringLiteral("\\\\");
        } else if (c == kCellMark) {
            out += QStringLiteral("\\t");
        } else if (c == kRowMark) {
            out += QStringLiteral("\\a");
        } else if (c == kLineEndMark) {
            out += QStringLiteral("\\e");
        } else {
            out += c;
        }
    }
    return out;
}

// Undoes specTextCell, working from the left so that each escape is used up as a pair. Two
// backslashes and a t therefore give one backslash and a t, not a tab.
QString specTextCellBack(QStringView cell, bool escaped)
{
    QString out;
    out.reserve(cell.size());
    for (qsizetype i = 0; i < cell.size(); ++i) {
        const QChar c = cell.at(i);
        if (c == kLineEndMark) {
            out += kLineEnd;
        } else if (escaped && c == kEscape && i + 1 < cell.size()) {
            // Moves past the second half of the pair. A character without a meaning of its own
            // stands for itself, which covers the doubled backslash. A lone backslash at the
            // cell's end never gets here and is kept.
            const QChar next = cell.at(++i);
            if (next == u't')
                out += kCellMark;
            else if (next == u'a')
                out += kRowMark;
            else if (next == u'e')
                out += kLineEndMark;
            else
                out += next;
        } else {
            out += c;
        }
    }
    return out;
}

// Columns count from 1. A cell beyond the row's end reads as empty: column 6 of a row of five
// cells tests 5 < 5 and gives an empty string.
QString specCell(const QStringList& row, int column)
{
    return column - 1 < row.size() ? row.at(column - 1) : QString();
}

LayoutNumber specNumber(const QStringList& row, int column)
{
    return LayoutNumber::FromText(specCell(row, column));
}

// Hands each item row of a table (rows 1 on whose id cell is set) to fill,
// with a new item appended to items.
template <typename Item, typename Fill>
void specItemRows(const Table& table, QList<Item>& items, Fill fill)
{
    // Clearing first means that a table with nothing but row 0, or with no rows at all, leaves the
    // layout without items of this kind.
    items.clear();
    for (qsizetype r = 1; r < table.size(); ++r) {
        const QStringList& row = table.at(r);
        if (!specCell(row, 1).isEmpty())
            fill(row, items.emplace_back());
    }
}

} // namespace

// The rows {a, b} and {c} give a, tab, b, 0x07, c, 0x07. A table without rows gives an empty text,
// which StringToSpecArray answers with nothing.
QString SpecArrayToString(const Table& table, bool escaped)
{
    QString text;
    for (const QStringList& row : table) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                text += kCellMark;
            text += specTextCell(row.at(i), escaped);
        }
        // Written after the last row too, so that a final row of one empty cell still leaves a
        // trace in the text.
        text += kRowMark;
    }
    return text;
}

std::optional<Table> StringToSpecArray(const QString& text, bool escaped, bool* refused)
{
    // Cleared at the start, so the caller can tell a refused text from one that is merely empty.
    if (refused)
        *refused = false;
    if (text.isEmpty())
        return std::nullopt;
    // The marks are counted before anything is split: the table's size is
    // known, and refused, before any of it is built.
    const QStringView whole(text);
    // Two marks with text after the second make three rows; without that text they make two.
    qsizetype rows = whole.count(kRowMark);
    // A text ends with a row mark: what follows the last one is no row.
    if (!text.endsWith(kRowMark))
        ++rows;
    const qsizetype firstEnd = whole.indexOf(kRowMark);
    const QStringView firstRow = firstEnd < 0 ? whole : whole.first(firstEnd);
    // A row has one cell more than it has tabs, so 63 tabs pass and 64 are refused. Only the first
    // row is measured because it sets the width of all the others.
    if (rows > kMaxRows || firstRow.count(kCellMark) + 1 > kMaxCells) {
        if (refused)
            *refused = true;
        return std::nullopt;
    }
    // Splitting leaves an empty piece after a closing mark; if it stayed, each reading would add a
    // blank row.
    QList<QStringView> segments = whole.split(kRowMark);
    if (text.endsWith(kRowMark))
        segments.removeLast();
    if (segments.isEmpty())
        return std::nullopt;
    // Empty cells count as well: the blank row 0 of FieldTable is written as 25 tabs and reads
    // back as 26 columns.
    const qsizetype columns = segments.first().split(kCellMark).size();
    Table table;
    table.reserve(segments.size());
    // Segments and cells are only views into text; specTextCellBack makes the strings the table
    // keeps.
    for (const QStringView segment : std::as_const(segments)) {
        const QList<QStringView> cells = segment.split(kCellMark);
        QStringList row;
        row.reserve(columns);
        for (qsizetype i = 0; i < columns; ++i)
            row.append(i < cells.size() ? specTextCellBack(cells.at(i), escaped) : QString());
        table.append(row);
    }
    return table;
}

Table ColumnTable(const ReportLayout& layout)
{
    Table table;
    // Six empty strings, of which only the first is used. The others give row 0 the full width for
    // reading back.
    QStringList head(kColumnColumns);
    head[0] = layout.gridLeft.Text();
    table.append(head);
    for (const GridColumnSpec& c : layout.columns)
        table.append({c.id.Text(), c.name, c.width.Text(), c.align.Text(), c.wrap.Text(), c.subtotal.Text()});
    return table;
}

Table FieldTable(const ReportLayout& layout)
{
    Table table;
    table.append(QStringList(kFieldColumns));
    for (const FieldSpec& f : layout.fields) {
        // The cell at place k is column k in SetFieldTable, so both lists must change together. A
        // missing plain label mark still gets an empty cell, which keeps the row at 26.
        table.append({f.id.Text(),
                      f.label,
                      f.left.Text(),
                      f.top.Text(),
                      f.width.Text(),
                      f.height.Text(),
                      f.font,
                      f.size.Text(),
                      f.bold.Text(),
                      f.italic.Text(),
                      f.underline.Text(),
                      f.part,
                      f.showLabel.Text(),
                      f.fieldText,
                      f.vAlign.Text(),
                      f.textColor.Text(),
                      f.fillColor.Text(),
                      f.filled.Text(),
                      f.textAlign.Text(),
                      f.lineWidth.Text(),
                      f.lineColor.Text(),
                      f.horzTextOffset.Text(),
                      f.vertTextOffset.Text(),
                      f.lineSpacing.Text(),
                      f.labelAlign.Text(),
                      f.plainLabel ? f.plainLabel->Text() : QString()});
    }
    return table;
}

Table DrawItemTable(const ReportLayout& layout)
{
    Table table;
    // A blank row 0 that carries only the width; without it the first drawn item would be taken
    // for row 0 and skipped on reading.
    table.append(QStringList(kDrawItemColumns));
    for (const DrawItemSpec& d : layout.drawItems) {
        table.append({d.id.Text(), d.left.Text(), d.top.Text(), d.width.Text(), d.height.Text(), d.section,
                      d.fillColor.Text(), d.filled.Text(), d.lineWidth.Text(), d.lineColor.Text(), d.typeName});
    }
    return table;
}

void SetColumnTable(const Table& table, ReportLayout& layout)
{
    // An empty first cell leaves the layout's left edge as it was, while the columns below are
    // replaced in any case.
    if (!table.isEmpty() && !specCell(table.first(), 1).isEmpty())
        layout.gridLeft = specNumber(table.first(), 1);
    specItemRows(table, layout.columns, [](const QStringList& row, GridColumnSpec& c) {
        c.id = specNumber(row, 1);
        c.name = specCell(row, 2);
        c.width = specNumber(row, 3);
        c.align = specNumber(row, 4);
        c.wrap = specNumber(row, 5);
        c.subtotal = specNumber(row, 6);
    });
}

void SetFieldTable(const Table& table, ReportLayout& layout)
{
    specItemRows(table, layout.fields, [](const QStringList& row, FieldSpec& f) {
        f.id = specNumber(row, 1);
        f.label = specCell(row, 2);
        f.left = specNumber(row, 3);
        f.top = specNumber(row, 4);
        f.width = specNumber(row, 5);
        f.height = specNumber(row, 6);
        f.font = specCell(row, 7);
        f.size = specNumber(row, 8);
        f.bold = specNumber(row, 9);
        f.italic = specNumber(row, 10);
        f.underline = specNumber(row, 11);
        f.part = specCell(row, 12);
        f.showLabel = specNumber(row, 13);
        f.fieldText = specCell(row, 14);
        f.vAlign = specNumber(row, 15);
        f.textColor = specNumber(row, 16);
        f.fillColor = specNumber(row, 17);
        f.filled = specNumber(row, 18);
        f.textAlign = specNumber(row, 19);
        f.lineWidth = specNumber(row, 20);
        f.lineColor = specNumber(row, 21);
        f.horzTextOffset = specNumber(row, 22);
        f.vertTextOffset = specNumber(row, 23);
        f.lineSpacing = specNumber(row, 24);
        f.labelAlign = specNumber(row, 25);
        // The number of cells decides, not what the last one holds. A table 25 columns wide leaves
        // the mark unset; one 26 wide sets it, even from an empty cell.
        if (row.size() >= kFieldColumns)
            f.plainLabel = specNumber(row, 26);
        else
            f.plainLabel.reset();
    });
}

// Cells 6 and 11, the section and the kind's name, are taken as text and the rest as numbers, in
// the order DrawItemTable writes them.
void SetDrawItemTable(const Table& table, ReportLayout& layout)
{
    specItemRows(table, layout.drawItems, [](const QStringList& row, DrawItemSpec& d) {
        d.id = specNumber(row, 1);
        d.left = specNumber(row, 2);
        d.top = specNumber(row, 3);
        d.width = specNumber(row, 4);
        d.height = specNumber(row, 5);
        d.section = specCell(row, 6);
        d.fillColor = specNumber(row, 7);
        d.filled = specNumber(row, 8);
        d.lineWidth = specNumber(row, 9);
        d.lineColor = specNumber(row, 10);
        d.typeName = specCell(row, 11);
    });
}

} // namespace InvoiceSpecText
