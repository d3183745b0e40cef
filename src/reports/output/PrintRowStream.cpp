/*
 * Serves cells by column and 1-based row from at most two chunks of rows in memory, the one in
 * hand and the one before it. Cell, Italic and KeptEnd all go through reach, which reads a new
 * chunk through a cursor when neither holds what is asked; when it returns false they give an
 * empty value. A failed read stays in force, even past Release, until Restart clears it.
 */
#include "reports/output/PrintRowStream.h"

#include "reports/engine/ReportData.h"
#include "reports/engine/ReportGrid.h"
#include "reports/engine/ReportRowCursor.h"
#include "reports/engine/ReportRowSource.h"

#include <utility>

PrintRowStream::PrintRowStream(std::shared_ptr<const ReportRowSource> source, QStringList keys, bool retainers)
    : m_source(std::move(source)), m_keys(std::move(keys)), m_retainers(retainers)
{
}

PrintRowStream::~PrintRowStream() = default;

std::shared_ptr<PrintRowStream> PrintRowStream::Fresh(std::shared_ptr<ReportRowCursor::Connection> shared) const
{
    auto fresh = std::make_shared<PrintRowStream>(m_source, m_keys, m_retainers);
    fresh->m_shared = std::move(shared);
    return fresh;
}

void PrintRowStream::Release()
{
    m_reading.reset();
}

void PrintRowStream::Restart(std::shared_ptr<ReportRowCursor::Connection> shared)
{
    Release();
    m_shared = std::move(shared);
    m_failed = false;
    m_cancel = nullptr;
}

int PrintRowStream::Count() const
{
    return m_source ? static_cast<int>(m_source->Count()) : 0;
}

void PrintRowStream::ReadOnly(const QList<int>& columns)
{
    if (columns == m_only)
        return;
    m_only = columns;
    m_plain.reset();
    if (columns.isEmpty() || !m_source)
        return;
    QStringList keys;
    for (int column : columns)
        if (column >= 0 && column < m_keys.size())
            keys << m_keys.at(column);
    // Positions outside the keys are skipped: with three keys, columns 0, 2 and 5 ask for the
    // first and third key alone.
    m_plain = m_source->Builder().PlainBuilderOf(keys);
}

bool PrintRowStream::reach(int row, int column)
{
    if (row < 1 || row > Count() || m_failed)
        return false;
    if (!m_reading)
        m_reading = std::make_unique<Reading>();
    Reading& reading = *m_reading;
    if (reading.chunk.Holds(row, column))
        return true;
    // A row of the chunk read before: in hand again, without a read (one
    // further back would start over from the rest's first row).
    if (reading.before.Holds(row, column)) {
        std::swap(reading.chunk, reading.before);
        return true;
    }
    if (!reading.cursor) {
        reading.cursor = std::make_unique<ReportRowCursor>(m_source, m_shared);
        reading.cursor->SetInterrupt(m_cancel);
    }
    // The row may be moved back to the chunk's first below, while the last line has to test the
    // one asked for.
    const int asked = row;
    Chunk& chunk = reading.chunk;
    const bool inHand = chunk.rows > 0 && row >= chunk.first && row < chunk.first + chunk.rows;
    // Rows in hand without the column are read again from their place.
    if (inHand) {
        // With rows 501 to 1000 in hand and a missing column asked for at row 700, reading goes
        // back to 501, and the chunk before stays as it is.
        reading.cursor->GoTo(chunk.start);
        row = chunk.first;
    } else {
        // The chunk in hand is kept as the one before; the one before it
        // goes.
        reading.before = std::move(chunk);
    }
    chunk = Chunk();
    // A column outside m_only makes the read a whole one; its chunk then has an empty only list
    // and answers for every column.
    const bool alone = m_plain && m_only.contains(column);
    ReportRows rows;
    if (!reading.cursor->Read(row - 1, kChunkRows, rows, alone ? m_plain : nullptr)) {
        m_failed = true;
        return false;
    }
    chunk.first = row;
    chunk.rows = static_cast<int>(rows.size());
    chunk.start = reading.cursor->LastReadStart();
    chunk.only = alone ? m_only : QList<int>();
    for (qsizetype k = 0; k < m_keys.size(); ++k) {
        QStringList texts;
        QList<bool> flags;
        QStringList ends;
        if (!alone || m_only.contains(int(k)))
            ReportGrid::CellTexts(rows, m_keys.at(k), m_retainers, texts, flags, &ends);
        // Skipped columns get empty lists too, so that a list's position stays equal to its column
        // number.
        chunk.cells.append(std::move(texts));
        chunk.italics.append(std::move(flags));
        chunk.keptEnds.append(std::move(ends));
    }
    return chunk.rows > 0 && asked >= chunk.first && asked < chunk.first + chunk.rows;
}

PrintRowStream::Mark PrintRowStream::MarkFor(int row) const
{
    // A chunk that begins after the row is no place to resume from, since reading on from there
    // would miss the row.
    if (!m_reading || m_reading->chunk.rows <= 0 || m_reading->chunk.first > row || m_failed)
        return {};
    return {m_reading->chunk.first, m_reading->chunk.start};
}

void PrintRowStream::ResumeAt(const Mark& mark)
{
    if (mark.row < 1 || m_failed)
        return;
    // Both chunks go with the old Reading; reach then finds a cursor already in place and reads on
    // from the mark.
    m_reading = std::make_unique<Reading>();
    m_reading->cursor = std::make_unique<ReportRowCursor>(m_source, m_shared);
    m_reading->cursor->SetInterrupt(m_cancel);
    m_reading->cursor->GoTo(mark.at);
}

QString PrintRowStream::Cell(int column, int row)
{
    if (column < 0 || column >= m_keys.size() || !reach(row, column))
        return {};
    // Index 0 is not a row, hence the + 1: row 503 in a chunk that begins at 501 is at index 3.
    return m_reading->chunk.cells.at(column).value(row - m_reading->chunk.first + 1);
}

bool PrintRowStream::Italic(int column, int row)
{
    if (column < 0 || column >= m_keys.size() || !reach(row, column))
        return false;
    return m_reading->chunk.italics.at(column).value(row - m_reading->chunk.first + 1);
}

QString PrintRowStream::KeptEnd(int column, int row)
{
    if (column < 0 || column >= m_keys.size() || !reach(row, column))
        return {};
    return m_reading->chunk.keptEnds.at(column).value(row - m_reading->chunk.first + 1);
}
