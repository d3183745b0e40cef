#include "core/MDArray.h"

#include "core/UtilitiesNumbers.h"

#include "core/RuntimeException.h"
#include "core/Trail.h"

#include <algorithm>
#include <utility>

namespace {

int CompareText(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

bool SameText(const QString& a, const QString& b)
{
    return CompareText(a, b) == 0;
}


} // namespace

MDArray::MDArray() = default;

MDArray::MDArray(int rowCount, int columnCount)
{
    Reset(rowCount, columnCount);
}

qint64 MDArray::FlatPosition(int row, int column) const
{
    return qint64(row) * (qint64(m_cols) + 1) + column;
}

const QString& MDArray::StoredAt(qint64 position) const
{
    if (position < 0 || position >= m_myArray.size())
        throw OutOfBoundsException(QStringLiteral("Table position %1 outside 0 to %2")
                                       .arg(position)
                                       .arg(m_myArray.size() - 1));
    return m_myArray[position];
}

QString& MDArray::StoredAt(qint64 position)
{
    // The bounds check only; the write goes through the detaching operator,
    // so a clone sharing the storage keeps its own texts.
    static_cast<void>(std::as_const(*this).StoredAt(position));
    return m_myArray[position];
}

void MDArray::ResizeStorage(qint64 size)
{
    if (size < 0)
        throw OutOfBoundsException(QStringLiteral("Negative table size %1").arg(size));
    m_myArray.resize(size);
}

void MDArray::Init(int columnCount)
{
    Trail("MDArray.Init", [&] {
        ResizeStorage(qint64(columnCount) + 1);
        m_cols = columnCount;
        m_rows = 0;
    });
}

void MDArray::Reset(int newRows, int newCols)
{
    Trail("MDArray.Init", [&] {
        if (newRows < -1 || newCols < -1)
            throw OutOfBoundsException(QStringLiteral("Table size %1 x %2").arg(newRows).arg(newCols));
        const qint64 newSize = (qint64(newRows) + 1) * (qint64(newCols) + 1);
        if (m_rows == 0) {
            // Only row 0 holds texts: they keep their flat positions.
            ResizeStorage(newSize);
            m_cols = newCols;
            m_rows = newRows;
            return;
        }
        QStringList relaid;
        relaid.resize(newSize);
        const int lastRow = std::min(m_rows, newRows);
        const int lastColumn = std::min(m_cols, newCols);
        for (int r = 0; r <= lastRow; ++r)
            for (int c = 0; c <= lastColumn; ++c)
                relaid[qint64(r) * (qint64(newCols) + 1) + c] = StoredAt(FlatPosition(r, c));
        m_rows = newRows;
        m_cols = newCols;
        CopyArray(relaid);
    });
}

void MDArray::ClearAll()
{
    Trail("MDArray.ClearAll", [&] {
        m_rows = 0;
        m_cols = 0;
        ResizeStorage(1);
        m_modified = true;
    });
}

std::unique_ptr<MDArray> MDArray::Clone() const
{
    auto copy = std::make_unique<MDArray>(RowCount(), ColumnCount());
    copy->CopyArray(m_myArray);
    copy->m_modified = false;
    return copy;
}

void MDArray::CopyArray(const QStringList& texts)
{
    Trail("MDArray.CopyArray", [&] { m_myArray = texts; });
}

QString MDArray::Cell(int row, int column) const
{
    return Trail("MDArray.Cell", [&] {
        if (row > m_rows || column > m_cols || row < 0 || column < 0)
            return QString();
        return StoredAt(FlatPosition(row, column));
    });
}

void MDArray::Cell(int row, int column, const QString& text)
{
    Trail("MDArray.Cell", [&] {
        const qint64 position = FlatPosition(row, column);
        if (position < 0)
            throw OutOfBoundsException(QStringLiteral("Table cell (%1, %2)").arg(row).arg(column));
        if (position >= m_myArray.size())
            return;
        m_myArray[position] = text;
        m_modified = true;
    });
}

double MDArray::GetVal(int row, int column) const
{
    return Trail("MDArray.GetVal", [&] {
        if (row > m_rows || column > m_cols)
            return 0.0;
        return Utilities::Val(StoredAt(FlatPosition(row, column)));
    });
}

void MDArray::AddRow()
{
    Trail("MDArray.AddRow", [&] {
        m_rows += 1;
        ResizeStorage((qint64(m_rows) + 1) * (qint64(m_cols) + 1));
        m_modified = true;
    });
}

void MDArray::AddRow(const QString& text)
{
    Trail("MDArray.AddRow", [&] {
        AddRow();
        Cell(RowCount(), 1, text);
    });
}

void MDArray::InsertRow(int row, const QString& text)
{
    const int formerLast = m_rows;
    Reset(m_rows + 1, m_cols);
    for (int r = formerLast; r >= row; --r)
        for (int c = 1; c <= m_cols; ++c)
            Cell(r + 1, c, Cell(r, c));
    Cell(row, 1, text);
    for (int c = 2; c <= m_cols; ++c)
        Cell(row, c, QString());
}

void MDArray::DeleteRow(int row)
{
    Trail("MDArray.DeleteRow", [&] {
        // A table already emptied down to no rows at all has nothing left to
        // remove; going further would ask for a storage of negative size.
        if (m_rows < 0)
            return;
        for (int c = 0; c <= m_cols; ++c)
            for (int r = row; r <= m_rows - 1; ++r)
                StoredAt(FlatPosition(r, c)) = StoredAt(FlatPosition(r + 1, c));
        m_rows -= 1;
        ResizeStorage((qint64(m_rows) + 1) * (qint64(m_cols) + 1));
        m_modified = true;
    });
}

void MDArray::AppendRow(const QStringList& texts)
{
    Trail("MDArray.AppendRow", [&] {
        m_myArray.append(texts);
        m_rows += 1;
    });
}

void MDArray::GetRow(int row, QStringList& texts) const
{
    Trail("MDArray.GetRow", [&] {
        const qsizetype last = std::min<qsizetype>(texts.size() - 1, m_cols);
        for (qsizetype i = 0; i <= last; ++i)
            texts[i] = Cell(row, int(i));
    });
}

void MDArray::SetRow(int row, const QStringList& texts)
{
    Trail("MDArray.SetRow", [&] {
        if (row > m_rows)
            Reset(row, m_cols);
        const qsizetype last = std::min<qsizetype>(texts.size() - 1, m_cols);
        for (qsizetype i = 0; i <= last; ++i)
            Cell(row, int(i), texts[i]);
        m_modified = true;
    });
}

void MDArray::AppendColumn(const QStringList& texts)
{
    Trail("MDArray.AppendColumn", [&] {
        Reset(m_rows, m_cols + 1);
        for (int i = 0; i <= m_rows && i < texts.size(); ++i)
            Cell(i, m_cols, texts[i]);
    });
}

void MDArray::DeleteColumn(int column)
{
    Trail("MDArray.DeleteColumn", [&] {
        if (column < m_cols) {
            // Row 0 is left as it stands.
            for (int r = 1; r <= m_rows; ++r)
                for (int c = column; c <= m_cols - 1; ++c)
                    StoredAt(FlatPosition(r, c)) = StoredAt(FlatPosition(r, c + 1));
        }
        if (m_cols > 0)
            Reset(m_rows, m_cols - 1);
        m_modified = true;
    });
}

bool MDArray::GetColumn(int column, QStringList& texts) const
{
    return Trail("MDArray.GetColumn", [&] {
        if (column > m_cols)
            return false;
        if (texts.size() < qsizetype(m_rows) + 1)
            texts.resize(qsizetype(m_rows) + 1);
        for (int i = 0; i <= m_rows; ++i)
            texts[i] = Cell(i, column);
        return true;
    });
}

bool MDArray::GetPartialColumn(int column, int startRow, QStringList& texts) const
{
    return Trail("MDArray.GetPartialColumn", [&] {
        if (column > m_cols)
            return false;
        for (qsizetype i = 1; i < texts.size(); ++i)
            texts[i] = Cell(int(startRow + i - 1), column);
        return true;
    });
}

void MDArray::SetColumn(const QStringList& texts, int column)
{
    Trail("MDArray.SetColumn", [&] {
        for (int i = 0; i <= m_rows; ++i) {
            if (i >= texts.size())
                throw OutOfBoundsException(
                    QStringLiteral("Column list of %1 texts for %2 rows").arg(texts.size()).arg(m_rows + 1));
            Cell(i, column, texts[i]);
        }
        m_modified = true;
    });
}

int MDArray::ItemFind(const QString& text, int column) const
{
    return Trail("MDArray.ItemFind", [&] { return ItemFind(text, column, 1); });
}

int MDArray::ItemFind(const QString& text, int column, int startRow) const
{
    return Trail("MDArray.ItemFind", [&] {
        if (m_rows == 0)
            return 0;
        for (int r = startRow; r <= m_rows; ++r)
            if (SameText(Cell(r, column), text))
                return r;
        return 0;
    });
}

int MDArray::ColumnFind(const QString& text, int row) const
{
    return Trail("MDArray.ColumnFind", [&] {
        for (int c = 1; c <= m_cols; ++c)
            if (SameText(Cell(row, c), text))
                return c;
        return -1;
    });
}

bool MDArray::HasEmpties(int startRow, int startColumn) const
{
    return Trail("MDArray.HasEmpties", [&] {
        for (int r = startRow; r <= m_rows; ++r)
            for (int c = startColumn; c <= m_cols; ++c)
                if (Cell(r, c).isEmpty())
                    return true;
        return false;
    });
}

bool MDArray::ColumnHasEmpties(int startRow, int column) const
{
    return Trail("MDArray.ColumnHasEmpties", [&] {
        for (int r = startRow; r <= m_rows; ++r)
            if (Cell(r, column).isEmpty())
                return true;
        return false;
    });
}

double MDArray::NumberSum(int column) const
{
    return Trail("MDArray.NumberSum", [&] {
        if (column > m_cols)
            return 0.0;
        // Amounts are summed in double precision: a single-precision sum
        // loses cents on a few thousand rows or on amounts over 100,000.
        double sum = 0.0;
        for (int r = 1; r <= m_rows; ++r)
            sum += GetVal(r, column);
        return sum;
    });
}

double MDArray::ColumnMax(int column) const
{
    return Trail("MDArray.ColumnMax", [&] {
        if (m_cols == 0)
            return 0.0;
        double total = GetVal(1, column);
        for (int r = 2; r <= m_rows; ++r)
            total += GetVal(r, column);
        return total;
    });
}

int MDArray::BoolToNum(bool flag) const
{
    return flag ? 1 : 0;
}

bool MDArray::NumToBool(double number) const
{
    return number != 0.0;
}

void MDArray::SortByColN(int column, bool descending)
{
    Trail("MDArray.SortByColN", [&] {
        if (m_rows < 2)
            return;
        m_idxArr.resize(qsizetype(m_rows) + 1);
        for (int i = 1; i <= m_rows; ++i)
            m_idxArr[i] = i;
        StringSort(1, m_rows, column);

        const qint64 width = qint64(m_cols) + 1;
        QStringList sorted;
        sorted.resize((qint64(m_rows) + 1) * width);
        for (int j = 0; j <= m_rows; ++j)
            for (int c = 0; c <= m_cols; ++c)
                sorted[j * width + c] = Cell(m_idxArr[j], c);

        for (int j = 0; j <= m_rows; ++j) {
            for (int c = 0; c <= m_cols; ++c) {
                // Descending writes the ascending order backwards into rows
                // 1 on; its last step falls past the storage, so row 0 stays.
                if (descending)
                    Cell(j + 1, c, sorted[(m_rows - j) * width + c]);
                else
                    Cell(j, c, sorted[j * width + c]);
            }
        }
        m_modified = true;
    });
}

void MDArray::StringSort(int first, int last, int column)
{
    Trail("MDArray.StringSort", [&] {
        const QString pivot = Cell(m_idxArr.at((first + last + 1) / 2), column);
        int i = first;
        int j = last;
        while (j >= i) {
            while (CompareText(Cell(m_idxArr.at(i), column), pivot) < 0)
                ++i;
            while (CompareText(Cell(m_idxArr.at(j), column), pivot) > 0)
                --j;
            if (i <= j) {
                std::swap(m_idxArr[i], m_idxArr[j]);
                ++i;
                --j;
            }
        }
        if (first < j)
            StringSort(first, j, column);
        if (i < last)
            StringSort(i, last, column);
    });
}

QString MDArray::ToString() const
{
    return Trail("MDArray.ToString", [&] {
        const QChar tab(u'\t');
        const QChar lineEnd(u'\n');
        QString dump(tab);
        for (int c = 0; c <= m_cols; ++c)
            dump += QStringLiteral("C ") + QString::number(c) + tab;
        dump += lineEnd;
        for (int r = 0; r <= m_rows; ++r) {
            dump += u'R' + QString::number(r) + tab;
            for (int c = 0; c <= m_cols; ++c)
                dump += Cell(r, c) + tab;
            dump += lineEnd;
        }
        return dump;
    });
}
