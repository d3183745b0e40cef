#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

// The rows a query gave, read in full when the query ran, with a cursor over
// them. Column names are looked up without regard to letter case, as the
// engine itself compares them.
class RecordSet {
public:
    RecordSet(QStringList columns, std::vector<QVariantList> rows);

    [[nodiscard]] const QStringList& Columns() const { return m_columns; }
    [[nodiscard]] int FieldCount() const { return static_cast<int>(m_columns.size()); }
    [[nodiscard]] int RecordCount() const { return static_cast<int>(m_rows.size()); }

    // Cursor: starts on the first row; at its end once it has passed the last one.
    [[nodiscard]] bool AtEnd() const { return m_current >= m_rows.size(); }
    void MoveNext();
    void MoveFirst() { m_current = 0; }

    // Whether the query has a column of that name.
    [[nodiscard]] bool HasField(const QString& name) const;

    // The current row's value of the named column; an invalid QVariant when
    // there is no such column or no current row. SQL NULL reads as a null
    // QVariant of the column's kind.
    [[nodiscard]] QVariant Field(const QString& name) const;

    // The current row's value of the column at the 0-based index.
    [[nodiscard]] QVariant IdxField(int index) const;

    // Every row, for callers that walk them without the cursor.
    [[nodiscard]] const std::vector<QVariantList>& Rows() const { return m_rows; }

private:
    [[nodiscard]] int columnIndex(const QString& name) const;

    QStringList m_columns;
    std::vector<QVariantList> m_rows;
    size_t m_current = 0;
};
