#pragma once

#include "reports/engine/ReportRowCursor.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class ReportData;
class ReportRowSource;

// The cells of a grid's streamed rows, for one rendering: read from the
// group's row source a chunk at a time, as the printer reaches them, and
// let go when it moves past them, so a rendering holds a few pages of rows
// however long the group. Cells read as the grid's own columns show them.
// One stream serves one printer on one thread; Fresh gives another
// rendering a stream of its own.
class PrintRowStream {
public:
    // keys: the row key of each grid column; retainers: retainer rows are
    // set in italics.
    PrintRowStream(std::shared_ptr<const ReportRowSource> source, QStringList keys, bool retainers);
    ~PrintRowStream();
    PrintRowStream(const PrintRowStream&) = delete;
    PrintRowStream& operator=(const PrintRowStream&) = delete;

    // A stream over the same rows that has read nothing yet; with shared,
    // it reads through that connection of its rendering.
    [[nodiscard]] std::shared_ptr<PrintRowStream>
    Fresh(std::shared_ptr<ReportRowCursor::Connection> shared = nullptr) const;
    // Lets go of the rows in hand and of the reader, once the rendering is
    // past the grid; a later read starts over.
    void Release();
    // The stream as Fresh makes it, for a rendering that has it alone.
    void Restart(std::shared_ptr<ReportRowCursor::Connection> shared = nullptr);

    // The rows it streams.
    [[nodiscard]] const std::shared_ptr<const ReportRowSource>& Source() const { return m_source; }
    // The streamed rows, numbered from 1.
    [[nodiscard]] int Count() const;
    // The cell of the column (from 0) in the row; empty outside the rows or
    // when the rows could not be read (Failed then tells).
    [[nodiscard]] QString Cell(int column, int row);
    [[nodiscard]] bool Italic(int column, int row);
    // The cell's kept end (TextColumn::KeptEnds); empty for none.
    [[nodiscard]] QString KeptEnd(int column, int row);
    [[nodiscard]] bool Failed() const { return m_failed; }
    // The columns whose cells and flags the rendering asks for from here
    // on, for reading those alone where their cells show their columns as
    // stored; none: every column. A column asked for outside them is read
    // whole again.
    void ReadOnly(const QList<int>& columns);
    // Asked while the rows are read: true ends the reading (as a failure).
    void SetCancelCheck(std::function<bool()> check) { m_cancel = std::move(check); }

    // Where the rows in hand begin, for a later rendering of the same rows
    // to read on from there: their first row (from 1, 0 for none) and the
    // reader's place before it.
    struct Mark {
        int row = 0;
        ReportRowCursor::Position at;
    };
    // The mark of the rows in hand, when they begin no later than row; none
    // otherwise.
    [[nodiscard]] Mark MarkFor(int row) const;
    // Lets go of the rows in hand; the rows from the mark's on are then read
    // from its place, without the ones before it.
    void ResumeAt(const Mark& mark);

    // Rows read at a time.
    static constexpr int kChunkRows = 500;

private:
    // The chunk in hand holds the row, and the column's cells in it.
    bool reach(int row, int column);

    std::shared_ptr<const ReportRowSource> m_source;
    QStringList m_keys;
    bool m_retainers = false;
    std::shared_ptr<ReportRowCursor::Connection> m_shared;
    // What ReadOnly asks for, and the builder of rows of those columns
    // alone (null when they cannot be read alone).
    QList<int> m_only;
    std::shared_ptr<const ReportData> m_plain;
    // A chunk of rows read: its first row and, by column, its cells and
    // flags (index 0 of each is not a row).
    struct Chunk {
        int first = 0;
        int rows = 0;
        // The reader's place before its first row.
        ReportRowCursor::Position start;
        QList<QStringList> cells;
        QList<QList<bool>> italics;
        QList<QStringList> keptEnds; // a column's list empty while none has one
        // The columns the chunk holds when it was read of some alone; empty
        // when it holds every column.
        QList<int> only;

        // It holds the row, and the column's cells in it.
        [[nodiscard]] bool Holds(int row, int column) const
        {
            return rows > 0 && row >= first && row < first + rows && (only.isEmpty() || only.contains(column));
        }
    };
    // What a stream holds while the rendering reads it: its reader, the
    // chunk in hand and the one read before it (a page whose cells are cut
    // together reads a few rows past its last, which may be the next
    // chunk's, before it draws its rows from its first). None before the
    // first read and after Release: a report of many groups keeps a stream
    // for each.
    struct Reading {
        std::unique_ptr<ReportRowCursor> cursor;
        Chunk chunk;
        Chunk before;
    };
    std::unique_ptr<Reading> m_reading;
    bool m_failed = false;
    std::function<bool()> m_cancel;
};
