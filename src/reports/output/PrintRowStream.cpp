#include "reports/output/PrintRowStream.h"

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
    m_cursor.reset();
    m_cells = {};
    m_italics = {};
    m_first = 0;
    m_rows = 0;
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

bool PrintRowStream::reach(int row)
{
    if (row < 1 || row > Count() || m_failed)
        return false;
    if (m_rows > 0 && row >= m_first && row < m_first + m_rows)
        return true;
    if (!m_cursor) {
        m_cursor = std::make_unique<ReportRowCursor>(m_source, m_shared);
        m_cursor->SetInterrupt(m_cancel);
    }
    // The chunk in hand goes before the next is read.
    m_cells.clear();
    m_italics.clear();
    m_rows = 0;
    ReportRows rows;
    if (!m_cursor->Read(row - 1, kChunkRows, rows)) {
        m_failed = true;
        return false;
    }
    m_first = row;
    m_rows = static_cast<int>(rows.size());
    for (const QString& key : std::as_const(m_keys)) {
        QStringList texts;
        QList<bool> flags;
        ReportGrid::CellTexts(rows, key, m_retainers, texts, flags);
        m_cells.append(std::move(texts));
        m_italics.append(std::move(flags));
    }
    return m_rows > 0 && row < m_first + m_rows;
}

QString PrintRowStream::Cell(int column, int row)
{
    if (column < 0 || column >= m_keys.size() || !reach(row))
        return {};
    return m_cells.at(column).value(row - m_first + 1);
}

bool PrintRowStream::Italic(int column, int row)
{
    if (column < 0 || column >= m_keys.size() || !reach(row))
        return false;
    return m_italics.at(column).value(row - m_first + 1);
}
