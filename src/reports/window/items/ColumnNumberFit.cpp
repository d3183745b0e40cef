/*
 * Works out one font size at which a column's widest one-line number and the sums below it fit.
 * NumberFont measures the cells first and then lets the sums lower the size further, never raise
 * it. FitSum fits a sum to its own field, and ColumnUnder matches a field to a column by
 * horizontal overlap.
 */
#include "reports/window/items/ColumnNumberFit.h"

#include "reports/window/items/ReportFonts.h"
#include "reports/window/items/ReportText.h"

#include <QSet>
#include <algorithm>
#include <array>

namespace ColumnNumberFit {

bool OneLineNumber(const QString& text, const QString& currencySymbol)
{
    return ReportText::IsNumber(text, currencySymbol) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r'));
}

int ColumnUnder(const QList<std::pair<int, int>>& columns, int left, int width)
{
    int best = -1;
    int most = 0;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const auto [columnLeft, columnWidth] = columns.at(i);
        // A column at 100, 50 wide, and a field at 120, 60 wide, overlap by 150 - 120 = 30. Ranges
        // that only touch give 0 and separate ones a negative value, so neither beats the starting
        // 0.
        const int overlap = std::min(columnLeft + columnWidth, left + width) - std::max(columnLeft, left);
        if (overlap > most) {
            most = overlap;
            best = int(i);
        }
    }
    return best;
}

QFont FitSum(const ReportText& text, const QString& sum, const QFont& font, int fieldWidth)
{
    return text.FittedFont(sum, font, fieldWidth - 4);
}

Fitted NumberFont(const ReportText& text, const QFont& font, int columnWidth, const Rows& rows,
                  const QString& currencySymbol, const QList<SumFit>& sums)
{
    const int room = columnWidth - 4;
    // The widest number is among the longest cells.
    qsizetype longest = 0;
    for (const QString& cell : rows.cells)
        longest = std::max(longest, cell.size());
    int widest = 0;
    QString widestCell;
    QFont widestFont = font;
    // A number met again in the same slant is as wide as before: each is
    // measured once.
    std::array<QSet<QString>, 2> measured;
    for (int row = 1; room > 0 && row <= rows.cells.size(); ++row) {
        const QString& cell = rows.cells.at(row - 1);
        // Spares the costly measuring of clearly shorter cells: with a longest cell of 10
        // characters, one of 6 is skipped (6 + 3 < 10) and one of 7 is still measured.
        if (cell.size() + 3 < longest || !OneLineNumber(cell, currencySymbol))
            continue;
        // The italic callback may be empty, and calling an empty std::function throws, so it is
        // tested first. It receives the row number counted from 1.
        const bool slanted = rows.italic && rows.italic(row);
        QSet<QString>& seen = measured[slanted ? 1 : 0];
        if (seen.contains(cell))
            continue;
        seen.insert(cell);
        QFont shown = font;
        shown.setItalic(slanted);
        const int width = text.SingleLine(cell, shown).width;
        if (width > widest) {
            widest = width;
            widestCell = cell;
            widestFont = shown;
        }
    }
    Fitted fitted{font, false};
    if (widest > room) {
        // Only the size is taken over, so an italic widest cell does not slant the whole column.
        ReportFonts::TakeSize(fitted.font, text.FittedFont(widestCell, widestFont, room, widest));
        fitted.smaller = true;
    }
    for (const SumFit& sum : sums) {
        // A sum that fits at its own size has no say. With numbers at 10, a sum cut from 12 to 9
        // brings the column to 9; one cut from 12 to 11 leaves it at 10 but still sets the smaller
        // flag.
        if (ReportFonts::SizeOf(sum.fitted) >= ReportFonts::SizeOf(sum.own))
            continue;
        fitted.smaller = true;
        if (ReportFonts::SizeOf(sum.fitted) < ReportFonts::SizeOf(fitted.font))
            ReportFonts::TakeSize(fitted.font, sum.fitted);
    }
    return fitted;
}

} // namespace ColumnNumberFit
