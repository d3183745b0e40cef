#include "reports/output/ReportPrintModel.h"

#include "reports/engine/ReportGrid.h"

void PrintGrid::CellsOfRows(const ReportRows& rows, const QString& key, bool retainers, QStringList& cells,
                            QList<bool>& italics, QStringList& keptEnds)
{
    // Those lists count rows from 1, their first place holding none.
    QStringList texts;
    QList<bool> flags;
    QStringList ends;
    ReportGrid::CellTexts(rows, key, retainers, texts, flags, &ends);
    cells = texts.mid(1);
    italics = flags.mid(1);
    keptEnds = ends.mid(1);
}

void PrintGrid::Open(const std::function<bool(const PrintColumn&)>& textsOf)
{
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
            column.cells = QStringList(rows);
            column.italics = QList<bool>(rows, false);
            blankColumns = true;
        } else if (!heldKeys.isEmpty()) {
            CellsOfRows(heldRows, heldKeys.value(c), heldRetainers, column.cells, column.italics, column.keptEnds);
        } else {
            column.cells.reserve(rows);
            column.italics.reserve(rows);
            for (qsizetype r = 0; r < rows; ++r) {
                column.cells << heldCells.at(r * count + c);
                column.italics << heldItalics.value(r * count + c);
            }
            if (!heldKeptEnds.isEmpty()) {
                column.keptEnds.reserve(rows);
                for (qsizetype r = 0; r < rows; ++r)
                    column.keptEnds << heldKeptEnds.value(r * count + c);
            }
        }
    }
}

void PrintGrid::OpenBlank(BlankOpened& kept)
{
    const auto noTexts = [](const PrintColumn&) { return false; };
    if (!shape || !columns.isEmpty() || rest) {
        Open(noTexts);
        return;
    }
    const qsizetype rows = heldRowCount(shape->size());
    for (const BlankOpened::Columns& made : std::as_const(kept.kept)) {
        if (made.shape == shape && made.rows == rows) {
            columns = made.columns;
            blankColumns = made.blank;
            return;
        }
    }
    Open(noTexts);
    if (kept.kept.size() >= BlankOpened::kKept)
        kept.kept.removeFirst();
    kept.kept.append({shape, rows, columns, blankColumns});
}
