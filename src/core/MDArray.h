#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// A two-dimensional table of texts. Data rows are numbered 1 to RowCount()
// and data columns 1 to ColumnCount(); row 0 and column 0 exist in the
// storage but carry no data by convention. All cells live in one flat list,
// row after row: cell (row, column) is at row * (ColumnCount() + 1) + column.
//
// Reading outside the layout gives the empty text or 0 and writing beyond the
// storage is ignored; a negative storage position is an OutOfBoundsException.
// The table is shared by whoever holds it (std::shared_ptr); copies are made
// only by Clone().
class MDArray {
public:
    // An empty table: no data rows, no data columns, one empty cell (0, 0).
    MDArray();
    // A table of rows data rows and cols data columns, all cells empty.
    MDArray(int rowCount, int columnCount);
    virtual ~MDArray() = default;
    MDArray(const MDArray&) = delete;
    MDArray& operator=(const MDArray&) = delete;

    // --- Construction and shape ---
    // Row 0 only, with cols data columns; the storage keeps its first texts.
    virtual void Init(int columnCount);
    // Re-lays the table out to the new size. With data rows, every cell
    // inside both layouts keeps its row and column; with none, the storage is
    // only resized, so row 0's texts keep their flat positions.
    virtual void Reset(int rows, int cols);
    // No data rows or columns; cell (0, 0) keeps its text.
    virtual void ClearAll();
    // A copy of every cell, row 0 and column 0 included, not yet modified.
    [[nodiscard]] virtual std::unique_ptr<MDArray> Clone() const;
    // Replaces the storage with texts; the row and column counts stay.
    virtual void CopyArray(const QStringList& texts);

    // --- Size ---
    [[nodiscard]] virtual int RowCount() const { return m_rows; }
    [[nodiscard]] virtual int ColumnCount() const { return m_cols; }

    // --- Cells ---
    // The cell's text; the empty text outside the layout.
    [[nodiscard]] virtual QString Cell(int row, int column) const;
    // Stores text at the cell's flat position when that lies in the storage
    // (a column above ColumnCount() lands in a following row); ignored beyond.
    virtual void Cell(int row, int column, const QString& text);
    // The leading plain number of the cell (minus sign, digits, period); 0
    // outside the layout or when the text does not begin with a number.
    [[nodiscard]] virtual double GetVal(int row, int column) const;

    // --- Rows ---
    // One more, empty, data row.
    virtual void AddRow();
    // One more data row holding text in column 1.
    virtual void AddRow(const QString& text);
    // Moves rows row..RowCount() one down (columns 1 on; column 0 stays) and
    // puts text in column 1 of row, the row's other columns empty.
    virtual void InsertRow(int row, const QString& text);
    // Removes the row; a row above RowCount() removes the last one.
    virtual void DeleteRow(int row);
    // Appends texts (meant as columns 0 to ColumnCount()) as a new last row.
    virtual void AppendRow(const QStringList& texts);
    // Fills texts[0..] with the row's cells, as far as both reach.
    virtual void GetRow(int row, QStringList& texts) const;
    // Writes texts[0..] into the row, growing the table to it when needed.
    virtual void SetRow(int row, const QStringList& texts);

    // --- Columns ---
    // One more column, filled from texts[0] (row 0) on.
    virtual void AppendColumn(const QStringList& texts);
    // Shifts the data rows' columns after column left and drops the last
    // column (the last one also when column is beyond it).
    virtual void DeleteColumn(int column);
    // texts[i] := cell (i, column) for every row; false when there is no such
    // column. The list grows to fit but never shrinks.
    virtual bool GetColumn(int column, QStringList& texts) const;
    // texts[i] := cell (startRow + i - 1, column) for i = 1 to the list's
    // last index; false when there is no such column.
    virtual bool GetPartialColumn(int column, int startRow, QStringList& texts) const;
    // Cell (i, column) := texts[i] for rows 0 to RowCount(); a shorter list
    // is an OutOfBoundsException once its texts are written.
    virtual void SetColumn(const QStringList& texts, int column);

    // --- Search and checks (case-insensitive; empty equals only empty) ---
    // The first data row whose cell in column equals text; 0 when none.
    [[nodiscard]] virtual int ItemFind(const QString& text, int column) const;
    [[nodiscard]] virtual int ItemFind(const QString& text, int column, int startRow) const;
    // The first data column whose cell in row equals text; -1 when none.
    [[nodiscard]] virtual int ColumnFind(const QString& text, int row) const;
    // True when a cell from (startRow, startColumn) to the end is empty.
    [[nodiscard]] virtual bool HasEmpties(int startRow, int startColumn) const;
    [[nodiscard]] virtual bool ColumnHasEmpties(int startRow, int column) const;

    // --- Numbers ---
    // The sum of the column's data rows, read as by GetVal.
    [[nodiscard]] virtual double NumberSum(int column) const;
    // The column's total over its data rows (not its largest value); 0 when
    // the table has no data columns.
    [[nodiscard]] virtual double ColumnMax(int column) const;
    [[nodiscard]] virtual int BoolToNum(bool flag) const;

    // --- Order, text and flag ---
    // Orders the data rows by the texts of one column; not stable, numbers
    // order as texts ("10" before "9").
    virtual void SortByColN(int column, bool descending);
    // Every cell, tab separated, with "C n" column and "R n" row headings.
    [[nodiscard]] virtual QString ToString() const;
    [[nodiscard]] virtual bool GetModified() const { return m_modified; }
    virtual void SetModified(bool flag) { m_modified = flag; }

    // --- Other names ---
    [[nodiscard]] int GetRowCount() const { return RowCount(); }
    [[nodiscard]] int GetColumnCount() const { return ColumnCount(); }
    [[nodiscard]] QString GetCell(int row, int column) const { return Cell(row, column); }
    void SetCell(const QString& text, int row, int column) { Cell(row, column, text); }

protected:
    [[nodiscard]] virtual bool NumToBool(double number) const;
    virtual void StringSort(int first, int last, int column);

    int m_cols = 0;
    QList<qint32> m_idxArr{0};
    bool m_modified = false;
    QStringList m_myArray{QString()};
    int m_rows = 0;

private:
    [[nodiscard]] qint64 FlatPosition(int row, int column) const;
    [[nodiscard]] const QString& StoredAt(qint64 position) const;
    [[nodiscard]] QString& StoredAt(qint64 position);
    void ResizeStorage(qint64 size);
};
