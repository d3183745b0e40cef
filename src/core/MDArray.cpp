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
    return qint64(row) * (qint64(cols) + 1) + column;
}

const QString& MDArray::StoredAt(qint64 position) const
{
    if (position < 0 || position >= MyArray.size())
        throw OutOfBoundsException(QStringLiteral("Table position %1 outside 0 to %2")
                                       .arg(position)
                                       .arg(MyArray.size() - 1));
    return MyArray[position];
}

QString& MDArray::StoredAt(qint64 position)
{
    // The bounds check only; the write goes through the detaching operator,
    // so a clone sharing the storage keeps its own texts.
    static_cast<void>(std::as_const(*this).StoredAt(position));
    return MyArray[position];
}

void MDArray::ResizeStorage(qint64 size)
{
    if (size < 0)
        throw OutOfBoundsException(QStringLiteral("Negative table size %1").arg(size));
    MyArray.resize(size);
}

void MDArray::Init(int columnCount)
{
    Trail("MDArray.Init", [&] {
        ResizeStorage(qint64(columnCount) + 1);
        cols = columnCount;
        rows = 0;
    });
}

void MDArray::Reset(int newRows, int newCols)
{
    Trail("MDArray.Init", [&] {
        if (newRows < -1 || newCols < -1)
            throw OutOfBoundsException(QStringLiteral("Table size %1 x %2").arg(newRows).arg(newCols));
        const qint64 newSize = (qint64(newRows) + 1) * (qint64(newCols) + 1);
        if (rows == 0) {
            // Only row 0 holds texts: they keep their flat positions.
            ResizeStorage(newSize);
            cols = newCols;
            rows = newRows;
            return;
        }
        QStringList relaid;
        relaid.resize(newSize);
        const int lastRow = std::min(rows, newRows);
        const int lastColumn = std::min(cols, newCols);
        for (int r = 0; r <= lastRow; ++r)
            for (int c = 0; c <= lastColumn; ++c)
                relaid[qint64(r) * (qint64(newCols) + 1) + c] = StoredAt(FlatPosition(r, c));
        rows = newRows;
        cols = newCols;
        CopyArray(relaid);
    });
}

void MDArray::ClearAll()
{
    Trail("MDArray.ClearAll", [&] {
        rows = 0;
        cols = 0;
        ResizeStorage(1);
        Modified = true;
    });
}

std::unique_ptr<MDArray> MDArray::Clone() const
{
    auto copy = std::make_unique<MDArray>(RowCount(), ColumnCount());
    copy->CopyArray(MyArray);
    copy->Modified = false;
    return copy;
}

void MDArray::CopyArray(const QStringList& texts)
{
    Trail("MDArray.CopyArray", [&] { MyArray = texts; });
}

QString MDArray::Cell(int row, int column) const
{
    return Trail("MDArray.Cell", [&] {
        if (row > rows || column > cols || row < 0 || column < 0)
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
        if (position >= MyArray.size())
            return;
        MyArray[position] = text;
        Modified = true;
    });
}

double MDArray::GetVal(int row, int column) const
{
    return Trail("MDArray.GetVal", [&] {
        if (row > rows || column > cols)
            return 0.0;
        return Utilities::Val(StoredAt(FlatPosition(row, column)));
    });
}

void MDArray::AddRow()
{
    Trail("MDArray.AddRow", [&] {
        rows += 1;
        ResizeStorage((qint64(rows) + 1) * (qint64(cols) + 1));
        Modified = true;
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
    const int formerLast = rows;
    Reset(rows + 1, cols);
    for (int r = formerLast; r >= row; --r)
        for (int c = 1; c <= cols; ++c)
            Cell(r + 1, c, Cell(r, c));
    Cell(row, 1, text);
    for (int c = 2; c <= cols; ++c)
        Cell(row, c, QString());
}

void MDArray::DeleteRow(int row)
{
    Trail("MDArray.DeleteRow", [&] {
        // A table already emptied down to no rows at all has nothing left to
        // remove; going further would ask for a storage of negative size.
        if (rows < 0)
            return;
        for (int c = 0; c <= cols; ++c)
            for (int r = row; r <= rows - 1; ++r)
                StoredAt(FlatPosition(r, c)) = StoredAt(FlatPosition(r + 1, c));
        rows -= 1;
        ResizeStorage((qint64(rows) + 1) * (qint64(cols) + 1));
        Modified = true;
    });
}

void MDArray::AppendRow(const QStringList& texts)
{
    Trail("MDArray.AppendRow", [&] {
        MyArray.append(texts);
        rows += 1;
    });
}

void MDArray::GetRow(int row, QStringList& texts) const
{
    Trail("MDArray.GetRow", [&] {
        const qsizetype last = std::min<qsizetype>(texts.size() - 1, cols);
        for (qsizetype i = 0; i <= last; ++i)
            texts[i] = Cell(row, int(i));
    });
}

void MDArray::SetRow(int row, const QStringList& texts)
{
    Trail("MDArray.SetRow", [&] {
        if (row > rows)
            Reset(row, cols);
        const qsizetype last = std::min<qsizetype>(texts.size() - 1, cols);
        for (qsizetype i = 0; i <= last; ++i)
            Cell(row, int(i), texts[i]);
        Modified = true;
    });
}

void MDArray::AppendColumn(const QStringList& texts)
{
    Trail("MDArray.AppendColumn", [&] {
        Reset(rows, cols + 1);
        for (int i = 0; i <= rows && i < texts.size(); ++i)
            Cell(i, cols, texts[i]);
    });
}

void MDArray::DeleteColumn(int column)
{
    Trail("MDArray.DeleteColumn", [&] {
        if (column < cols) {
            // Row 0 is left as it stands.
            for (int r = 1; r <= rows; ++r)
                for (int c = column; c <= cols - 1; ++c)
                    StoredAt(FlatPosition(r, c)) = StoredAt(FlatPosition(r, c + 1));
        }
        if (cols > 0)
            Reset(rows, cols - 1);
        Modified = true;
    });
}

bool MDArray::GetColumn(int column, QStringList& texts) const
{
    return Trail("MDArray.GetColumn", [&] {
        if (column > cols)
            return false;
        if (texts.size() < qsizetype(rows) + 1)
            texts.resize(qsizetype(rows) + 1);
        for (int i = 0; i <= rows; ++i)
            texts[i] = Cell(i, column);
        return true;
    });
}

bool MDArray::GetPartialColumn(int column, int startRow, QStringList& texts) const
{
    return Trail("MDArray.GetPartialColumn", [&] {
        if (column > cols)
            return false;
        for (qsizetype i = 1; i < texts.size(); ++i)
            texts[i] = Cell(int(startRow + i - 1), column);
        return true;
    });
}

void MDArray::SetColumn(const QStringList& texts, int column)
{
    Trail("MDArray.SetColumn", [&] {
        for (int i = 0; i <= rows; ++i) {
            if (i >= texts.size())
                throw OutOfBoundsException(
                    QStringLiteral("Column list of %1 texts for %2 rows").arg(texts.size()).arg(rows + 1));
            Cell(i, column, texts[i]);
        }
        Modified = true;
    });
}

int MDArray::ItemFind(const QString& text, int column) const
{
    return Trail("MDArray.ItemFind", [&] { return ItemFind(text, column, 1); });
}

int MDArray::ItemFind(const QString& text, int column, int startRow) const
{
    return Trail("MDArray.ItemFind", [&] {
        if (rows == 0)
            return 0;
        for (int r = startRow; r <= rows; ++r)
            if (SameText(Cell(r, column), text))
                return r;
        return 0;
    });
}

int MDArray::ColumnFind(const QString& text, int row) const
{
    return Trail("MDArray.ColumnFind", [&] {
        for (int c = 1; c <= cols; ++c)
            if (SameText(Cell(row, c), text))
                return c;
        return -1;
    });
}

bool MDArray::HasEmpties(int startRow, int startColumn) const
{
    return Trail("MDArray.HasEmpties", [&] {
        for (int r = startRow; r <= rows; ++r)
            for (int c = startColumn; c <= cols; ++c)
                if (Cell(r, c).isEmpty())
                    return true;
        return false;
    });
}

bool MDArray::ColumnHasEmpties(int startRow, int column) const
{
    return Trail("MDArray.ColumnHasEmpties", [&] {
        for (int r = startRow; r <= rows; ++r)
            if (Cell(r, column).isEmpty())
                return true;
        return false;
    });
}

double MDArray::NumberSum(int column) const
{
    return Trail("MDArray.NumberSum", [&] {
        if (column > cols)
            return 0.0;
        // Amounts are summed in double precision: a single-precision sum
        // loses cents on a few thousand rows or on amounts over 100,000.
        double sum = 0.0;
        for (int r = 1; r <= rows; ++r)
            sum += GetVal(r, column);
        return sum;
    });
}

double MDArray::ColumnMax(int column) const
{
    return Trail("MDArray.ColumnMax", [&] {
        if (cols == 0)
            return 0.0;
        double total = GetVal(1, column);
        for (int r = 2; r <= rows; ++r)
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
        if (rows < 2)
            return;
        idxArr.resize(qsizetype(rows) + 1);
        for (int i = 1; i <= rows; ++i)
            idxArr[i] = i;
        StringSort(1, rows, column);

        const qint64 width = qint64(cols) + 1;
        QStringList sorted;
        sorted.resize((qint64(rows) + 1) * width);
        for (int j = 0; j <= rows; ++j)
            for (int c = 0; c <= cols; ++c)
                sorted[j * width + c] = Cell(idxArr[j], c);

        for (int j = 0; j <= rows; ++j) {
            for (int c = 0; c <= cols; ++c) {
                // Descending writes the ascending order backwards into rows
                // 1 on; its last step falls past the storage, so row 0 stays.
                if (descending)
                    Cell(j + 1, c, sorted[(rows - j) * width + c]);
                else
                    Cell(j, c, sorted[j * width + c]);
            }
        }
        Modified = true;
    });
}

void MDArray::StringSort(int first, int last, int column)
{
    Trail("MDArray.StringSort", [&] {
        const QString pivot = Cell(idxArr.at((first + last + 1) / 2), column);
        int i = first;
        int j = last;
        while (j >= i) {
            while (CompareText(Cell(idxArr.at(i), column), pivot) < 0)
                ++i;
            while (CompareText(Cell(idxArr.at(j), column), pivot) > 0)
                --j;
            if (i <= j) {
                std::swap(idxArr[i], idxArr[j]);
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
        for (int c = 0; c <= cols; ++c)
            dump += QStringLiteral("C ") + QString::number(c) + tab;
        dump += lineEnd;
        for (int r = 0; r <= rows; ++r) {
            dump += u'R' + QString::number(r) + tab;
            for (int c = 0; c <= cols; ++c)
                dump += Cell(r, c) + tab;
            dump += lineEnd;
        }
        return dump;
    });
}
