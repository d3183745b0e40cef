#pragma once

#include "data/RecordSet.h"

#include <QByteArray>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <string>
#include <vector>

class QueryRow;

// Rows of a query's result copied as the engine gives them, not yet made
// into values: the thread that steps the statement only copies them, and
// the values are made where the rows are used, on another thread, as a
// record set read whole (OBDataBase::DBSelect) would hold them.
class RawRows {
public:
    // Of each column, the text made into a value last and that value: a
    // text like the one above it in its column (a client's or a project's
    // name on each of its entries) is held once, shared by the rows, from
    // one set of rows of a result to the next too. Used by one thread at a
    // time; the data file's reader of whole results keeps one too.
    class TextsAbove {
    public:
        // The value of the column's text (UTF-8): the one above it, where
        // the text is the same.
        const QVariant& Of(int column, const char* text, qsizetype size);

    private:
        std::vector<std::string> m_texts;
        std::vector<QVariant> m_values;
    };

    // Copies the row the statement stands on.
    void Take(const QueryRow& row);
    [[nodiscard]] qsizetype Count() const { return m_rows; }

    // The rows as a record set of the result's columns (names): each
    // INTEGER a qlonglong, each REAL a double, each TEXT a QString, each
    // BLOB a QByteArray and each NULL an invalid value.
    [[nodiscard]] std::unique_ptr<RecordSet> Records(const QStringList& names, TextsAbove& above) const;

    // The rows one at a time, each value read as the record set of Records
    // reads it, for a reader of a few of their columns that need not wait
    // for the record set.
    class Cursor : public ResultRow {
    public:
        Cursor(const RawRows& rows, const QStringList& names);
        [[nodiscard]] bool AtEnd() const { return m_row >= m_rows.m_rows; }
        void MoveNext() { ++m_row; }

        [[nodiscard]] int ColumnIndex(const QString& name) const override { return m_indexes.Find(name); }
        [[nodiscard]] bool IsNull(int column) const override;
        [[nodiscard]] qint64 Int(int column) const override { return Value(column).toLongLong(); }
        [[nodiscard]] double Double(int column) const override { return Value(column).toDouble(); }
        [[nodiscard]] QString Text(int column) const override;
        [[nodiscard]] QVariant Value(int column) const override;

    private:
        const RawRows& m_rows;
        ColumnIndexes m_indexes;
        qsizetype m_row = 0;
    };

private:
    // The value of a cell, as Records makes it.
    [[nodiscard]] QVariant valueAt(qsizetype row, int column) const;

    struct Cell {
        int type = 0;
        // A text's or a blob's size; its bytes start at integer in m_bytes.
        int size = 0;
        union {
            qint64 integer = 0;
            double real;
        };
    };
    int m_columns = 0;
    qsizetype m_rows = 0;
    std::vector<Cell> m_cells;
    std::string m_bytes;
};
