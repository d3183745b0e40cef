/*
 * Keeps one shared copy of each text look and makes the columns of a grid when the printer reaches
 * it. PrintTextLook::Kept relies on the equality and hash defined here to give equal looks one
 * address, across threads. PrintGrid::Open builds columns from the grid's shape and its held rows
 * or cells, and OpenBlank does so without texts, reusing columns made for grids of the same shape
 * and row count.
 */
#include "reports/output/ReportPrintModel.h"

#include "reports/engine/ReportGrid.h"

#include <QHash>

#include <deque>
#include <mutex>
#include <vector>

// A field added to the look has to be compared here as well, or Kept would give an item the look
// of another that differs in that field.
bool operator==(const PrintTextLook& a, const PrintTextLook& b)
{
    return a.id == b.id && a.section == b.section && a.align == b.align && a.topOffset == b.topOffset
           && a.leftOffset == b.leftOffset && a.style.font == b.style.font && a.style.color == b.style.color
           && a.style.lineSpacing == b.style.lineSpacing && a.fillColor == b.fillColor && a.lineColor == b.lineColor
           && a.lineWidth == b.lineWidth && a.marginSpace == b.marginSpace && a.isLabel == b.isLabel
           && a.allowOffset == b.allowOffset && a.wrap == b.wrap && a.canResize == b.canResize
           && a.filled == b.filled && a.noLine == b.noLine && a.isTotal == b.isTotal && a.showLabel == b.showLabel;
}

size_t qHash(const PrintTextLook& look, size_t seed)
{
    // One bit a flag: a label that wraps, with no other flag set, gives 1 + 4 = 5.
    const int flags = int(look.isLabel) | int(look.allowOffset) << 1 | int(look.wrap) << 2 | int(look.canResize) << 3
                      | int(look.filled) << 4 | int(look.noLine) << 5 | int(look.isTotal) << 6
                      | int(look.showLabel) << 7;
    // Colours are hashed at 8 bits a channel. Two that differ more finely share a hash and are
    // told apart by the comparison.
    return qHashMulti(seed, static_cast<int>(look.id), static_cast<int>(look.section), look.align, look.topOffset,
                      look.leftOffset, look.style.font, look.style.color.rgba64().toArgb32(), look.style.lineSpacing,
                      look.fillColor.rgba64().toArgb32(), look.lineColor.rgba64().toArgb32(), look.lineWidth,
                      look.marginSpace, flags);
}

const PrintTextLook* PrintTextLook::Kept(const PrintTextLook& look)
{
    // Each thread first asks its own: the grids of a long report are laid
    // out on several threads at once, each making many items of few looks.
    // The looks it met last are compared first, without hashing the look's
    // font: a grid's items take the same few looks grid after grid.
    struct Met {
        PrintTextLook look;
        const PrintTextLook* kept = nullptr;
    };
    constexpr size_t kLastMet = 16;
    thread_local std::vector<Met> last;
    thread_local size_t next = 0;
    for (const Met& met : last)
        if (met.look == look)
            return met.kept;
    // Remembers the look in this thread's short list and passes the address through.
    const auto met = [&](const PrintTextLook* kept) {
        if (last.size() < kLastMet)
            last.push_back({look, kept});
        else
            last[next] = {look, kept};
        // Moves on while the list fills too, so after 16 looks it is back at 0, the oldest entry,
        // which the next one replaces.
        next = (next + 1) % kLastMet;
        return kept;
    };
    // Second step: all the looks this thread has met, found without taking the lock.
    thread_local QHash<PrintTextLook, const PrintTextLook*> near;
    if (const auto found = near.constFind(look); found != near.constEnd())
        return met(*found);
    static std::mutex lock;
    // Never moved: each look keeps its address while more are added.
    static std::deque<PrintTextLook> looks;
    static QHash<PrintTextLook, const PrintTextLook*> kept;
    const PrintTextLook* at = nullptr;
    {
        // Held over both the search and the adding; otherwise two threads meeting a new look
        // together could each add it and get different addresses.
        const std::lock_guard<std::mutex> held(lock);
        if (const auto found = kept.constFind(look); found != kept.constEnd()) {
            at = *found;
        } else {
            at = &looks.emplace_back(look);
            kept.insert(look, at);
        }
    }
    near.insert(look, at);
    return met(at);
}

const PrintTextLook* PrintTextLook::Blank()
{
    // Found once and then kept, as each PrintText made starts with this look.
    static const PrintTextLook* const blank = Kept(PrintTextLook());
    return blank;
}

void PrintGrid::CellsOfRows(const ReportRows& rows, const QString& key, bool retainers, QStringList& cells,
                            QList<bool>& italics, QStringList& keptEnds)
{
    // Those lists count rows from 1, their first place holding none.
    QStringList texts;
    QList<bool> flags;
    QStringList ends;
    ReportGrid::CellTexts(rows, key, retainers, texts, flags, &ends);
    // Dropping the first place puts row 1 at index 0, as PrintColumn counts. An empty list of kept
    // ends stays empty.
    cells = texts.mid(1);
    italics = flags.mid(1);
    keptEnds = ends.mid(1);
}

void PrintGrid::Open(const std::function<bool(const PrintColumn&)>& textsOf)
{
    // Columns already made are left alone, save those with blank cells when texts are now wanted
    // for every column: these are built again from the shape.
    if (!shape || (!columns.isEmpty() && (!blankColumns || textsOf)))
        return;
    columns = *shape;
    blankColumns = false;
    const qsizetype count = columns.size();
    const qsizetype rows = heldRowCount(count);
    for (qsizetype c = 0; c < count; ++c) {
        PrintColumn& column = columns[c];
        column.rest = rest;
        if (textsOf && !textsOf(column)) {
            // As many blank cells as held rows, so that RowCount and the place where the streamed
            // rows begin stay the same.
            column.cells = QStringList(rows);
            column.italics = QList<bool>(rows, false);
            blankColumns = true;
        } else if (!heldKeys.isEmpty()) {
            CellsOfRows(heldRows, heldKeys.value(c), heldRetainers, column.cells, column.italics, column.keptEnds);
        } else if (held) {
            column.cells.reserve(rows);
            column.italics.reserve(rows);
            for (qsizetype r = 0; r < rows; ++r) {
                // Cells lie row by row: with 3 columns, the cell at r = 2 and c = 1 is number 7.
                column.cells << held->cells.at(r * count + c);
                column.italics << held->italics.value(r * count + c);
            }
            if (!held->keptEnds.isEmpty()) {
                column.keptEnds.reserve(rows);
                for (qsizetype r = 0; r < rows; ++r)
                    column.keptEnds << held->keptEnds.value(r * count + c);
            }
        }
    }
}

void PrintGrid::OpenBlank(BlankOpened& kept)
{
    const auto noTexts = [](const PrintColumn&) { return false; };
    // Streamed rows belong to one grid, and its columns point at that stream, so they are not
    // shared through kept.
    if (!shape || !columns.isEmpty() || rest) {
        Open(noTexts);
        return;
    }
    const qsizetype rows = heldRowCount(shape->size());
    for (const BlankOpened::Columns& made : std::as_const(kept.kept)) {
        // Shapes are compared by address. The entry holds its shape, so the address cannot pass to
        // another one meanwhile.
        if (made.shape == shape && made.rows == rows) {
            columns = made.columns;
            blankColumns = made.blank;
            return;
        }
    }
    Open(noTexts);
    // At eight entries the one added first makes way.
    if (kept.kept.size() >= BlankOpened::kKept)
        kept.kept.removeFirst();
    kept.kept.append({shape, rows, columns, blankColumns});
}
