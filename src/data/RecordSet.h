#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <unordered_map>
#include <vector>

// A result's column names and their indexes, looked up without regard to
// letter case, as the engine itself compares them. Results of the same
// columns share one table: the tables of the last few lists of names made
// on a thread are used again for the same names.
class ColumnIndexes {
public:
    ColumnIndexes() = default;
    explicit ColumnIndexes(const QStringList& names);

    // The index of the first column of that name; -1 when there is none.
    [[nodiscard]] int Find(const QString& name) const;
    // Both made for the same names on one thread, lately, and so sharing
    // one table: true only when each name has the same index in both.
    [[nodiscard]] bool SharesTableWith(const ColumnIndexes& other) const { return m_indexes == other.m_indexes; }

private:
    struct FoldedHash {
        size_t operator()(const QString& text) const noexcept;
    };
    struct FoldedEqual {
        bool operator()(const QString& a, const QString& b) const noexcept
        {
            return a.compare(b, Qt::CaseInsensitive) == 0;
        }
    };
    using Table = std::unordered_map<QString, int, FoldedHash, FoldedEqual>;
    [[nodiscard]] static std::shared_ptr<const Table> tableOf(const QStringList& names);

    std::shared_ptr<const Table> m_indexes;
};

// One row of a query's result, read by column index. A reader asks for the
// index of each column it needs once per query, not once per row. NULL (and
// a column index of -1) reads as 0 or the empty text; other values convert
// as QVariant converts them.
class ResultRow {
public:
    virtual ~ResultRow() = default;

    // The index of the named column; -1 when the result has none.
    [[nodiscard]] virtual int ColumnIndex(const QString& name) const = 0;
    [[nodiscard]] virtual bool IsNull(int column) const = 0;
    [[nodiscard]] virtual qint64 Int(int column) const = 0;
    [[nodiscard]] virtual double Double(int column) const = 0;
    [[nodiscard]] virtual QString Text(int column) const = 0;
    // The value as the engine holds it; invalid for an index of -1.
    [[nodiscard]] virtual QVariant Value(int column) const = 0;
};

// The rows a query gave, read in full when the query ran, with a cursor over
// them. Column names are looked up without regard to letter case, as the
// engine itself compares them. As a ResultRow it is the cursor's row.
class RecordSet : public ResultRow {
public:
    RecordSet(QStringList columns, std::vector<QVariantList> rows);
    // The same with the columns' indexes made already, for these names.
    RecordSet(QStringList columns, ColumnIndexes indexes, std::vector<QVariantList> rows);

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
    // The same, read in place: valid until the rows change.
    [[nodiscard]] const QVariant& FieldAt(int index) const
    {
        if (index < 0 || AtEnd())
            return kNoValue;
        const QVariantList& row = m_rows[m_current];
        return index < row.size() ? row.at(index) : kNoValue;
    }

    // Every row, for callers that walk them without the cursor.
    [[nodiscard]] const std::vector<QVariantList>& Rows() const { return m_rows; }
    // Every row, handed over: the set keeps its columns and holds no rows.
    [[nodiscard]] std::vector<QVariantList> TakeRows();
    // Lets go of the current row's values, once read by a caller that
    // reads each row once: the row still counts, with no values to read.
    void ReleaseCurrent();

    [[nodiscard]] int ColumnIndex(const QString& name) const override { return m_indexes.Find(name); }
    // The columns' indexes by name.
    [[nodiscard]] const ColumnIndexes& Indexes() const { return m_indexes; }
    [[nodiscard]] bool IsNull(int column) const override;
    [[nodiscard]] qint64 Int(int column) const override { return FieldAt(column).toLongLong(); }
    [[nodiscard]] double Double(int column) const override { return FieldAt(column).toDouble(); }
    [[nodiscard]] QString Text(int column) const override;
    [[nodiscard]] QVariant Value(int column) const override { return IdxField(column); }

private:
    static inline const QVariant kNoValue;

    QStringList m_columns;
    ColumnIndexes m_indexes;
    std::vector<QVariantList> m_rows;
    size_t m_current = 0;
};
