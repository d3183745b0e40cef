#include "data/RawRows.h"

#include "data/OBDataBase.h"

#include <sqlite3.h>

void RawRows::Take(const QueryRow& row)
{
    sqlite3_stmt* const statement = row.m_statement;
    if (m_rows == 0)
        m_columns = row.m_columns;
    for (int c = 0; c < m_columns; ++c) {
        Cell cell;
        cell.type = sqlite3_column_type(statement, c);
        switch (cell.type) {
        case SQLITE_INTEGER:
            cell.integer = sqlite3_column_int64(statement, c);
            break;
        case SQLITE_FLOAT:
            cell.real = sqlite3_column_double(statement, c);
            break;
        case SQLITE_NULL:
            break;
        default: {
            // A blob's bytes or a text's, asked for before their size.
            const char* const bytes = cell.type == SQLITE_BLOB
                                          ? static_cast<const char*>(sqlite3_column_blob(statement, c))
                                          : reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            cell.integer = static_cast<qint64>(m_bytes.size());
            cell.size = sqlite3_column_bytes(statement, c);
            if (cell.size > 0)
                m_bytes.append(bytes, static_cast<size_t>(cell.size));
            break;
        }
        }
        m_cells.push_back(cell);
    }
    ++m_rows;
}

const QVariant& RawRows::TextsAbove::Of(int column, const char* text, qsizetype size)
{
    const auto at = static_cast<size_t>(column);
    if (m_texts.size() <= at) {
        m_texts.resize(at + 1);
        m_values.resize(at + 1);
    }
    std::string& above = m_texts[at];
    QVariant& value = m_values[at];
    const auto bytes = static_cast<size_t>(size);
    if (!value.isValid() || above.size() != bytes || above.compare(0, bytes, text, bytes) != 0) {
        above.assign(text, bytes);
        value = QVariant(QString::fromUtf8(text, size));
    }
    return value;
}

QVariant RawRows::valueAt(qsizetype row, int column) const
{
    if (column < 0 || column >= m_columns || row < 0 || row >= m_rows)
        return {};
    const Cell& cell = m_cells[static_cast<size_t>(row * m_columns + column)];
    switch (cell.type) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(cell.integer));
    case SQLITE_FLOAT:
        return QVariant(cell.real);
    case SQLITE_NULL:
        return {};
    case SQLITE_BLOB:
        // An empty blob reads as the null array the engine's pointer gives.
        return QVariant(cell.size > 0 ? QByteArray(m_bytes.data() + cell.integer, cell.size) : QByteArray());
    default:
        return QVariant(QString::fromUtf8(m_bytes.data() + cell.integer, cell.size));
    }
}

RawRows::Cursor::Cursor(const RawRows& rows, const QStringList& names) : m_rows(rows), m_indexes(names) {}

bool RawRows::Cursor::IsNull(int column) const
{
    const QVariant value = Value(column);
    return !value.isValid() || value.isNull();
}

QString RawRows::Cursor::Text(int column) const
{
    const QVariant value = Value(column);
    return value.isNull() ? QString() : value.toString();
}

QVariant RawRows::Cursor::Value(int column) const
{
    return m_rows.valueAt(m_row, column);
}

std::unique_ptr<RecordSet> RawRows::Records(const QStringList& names, TextsAbove& above) const
{
    std::vector<QVariantList> rows;
    rows.reserve(static_cast<size_t>(m_rows));
    for (qsizetype r = 0; r < m_rows; ++r) {
        QVariantList row;
        row.reserve(m_columns);
        for (int c = 0; c < m_columns; ++c) {
            const Cell& cell = m_cells[static_cast<size_t>(r * m_columns + c)];
            if (cell.type == SQLITE_TEXT)
                row << above.Of(c, m_bytes.data() + cell.integer, cell.size);
            else
                row << valueAt(r, c);
        }
        rows.push_back(std::move(row));
    }
    return std::make_unique<RecordSet>(names, std::move(rows));
}
