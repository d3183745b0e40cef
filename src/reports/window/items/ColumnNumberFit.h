#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class ReportText;

// The size a grid column's numbers are drawn in, one rule for the page the
// layout editor shows and for every printed or previewed page: all numbers
// of a column's rows take one size, so an amount never stands smaller than
// the others of its column, and the sums below the column (its subtotal
// fields and the report's totals that stand under it) set that size too
// once one of them is too wide for its field.
namespace ColumnNumberFit {

// Whether the text is a number shown on one line: it is never broken, and
// is made smaller to stay whole.
[[nodiscard]] bool OneLineNumber(const QString& text, const QString& currencySymbol);

// Of the columns (left and width of each), the one a field at left and
// width stands under: the one it overlaps most, the first of equal
// overlaps; -1 when it overlaps none.
[[nodiscard]] int ColumnUnder(const QList<std::pair<int, int>>& columns, int left, int width);

// A sum below a column: its own font, and that font fitted to its field
// (the field's width less 4; ReportText::FittedFont).
struct SumFit {
    QFont own;
    QFont fitted;
};
// The fitted font of a sum's text in its field of the width.
[[nodiscard]] QFont FitSum(const ReportText& text, const QString& sum, const QFont& font, int fieldWidth);

// The rows of a column, numbered from 1.
struct Rows {
    const QStringList& cells;
    std::function<bool(int)> italic;
};

struct Fitted {
    QFont font;
    // The numbers or a sum are set smaller than their own font: the sums
    // then stand in the size of the numbers.
    bool smaller = false;
};
// The font the column's numbers are drawn in: the column's font, or the
// smaller size its widest number needs within the column's width less 4,
// or the smaller size a sum needs within its field, whichever is least.
// Numbers are measured on the text's device as one line (SingleLine).
[[nodiscard]] Fitted NumberFont(const ReportText& text, const QFont& font, int columnWidth, const Rows& rows,
                                const QString& currencySymbol, const QList<SumFit>& sums);

} // namespace ColumnNumberFit
