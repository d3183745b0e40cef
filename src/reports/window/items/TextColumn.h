#pragma once

#include "reports/window/items/DrawRect.h"
#include "reports/window/items/FontSettableControl.h"
#include "reports/window/items/ReportFonts.h"
#include "reports/window/items/ReportText.h"
#include "reports/window/items/TextRect.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <optional>

class ReportPage;

// One column of a report grid on the page: the cell texts of the group's
// rows, numbered from 1, in one font and alignment, with the column's
// subtotal fields.
class TextColumn : public DrawRect, public FontSettableControl {
    Q_OBJECT

public:
    explicit TextColumn(QGraphicsItem* parent = nullptr);
    ~TextColumn() override;

    // The rows become texts[1..] (texts[0] is a blank first line and is not
    // a row); sets the font, size, alignment and full font name.
    void Init(const QStringList& texts, const QString& font, int size, int align, const QString& atsFont);
    // Replaces the rows with texts[1..]; an empty list leaves no row.
    void SetColumn(const QStringList& texts);
    // The height of each row, from its baseline to the next row's (index 0
    // is row 1): the grid's, for rows that hold a wrapped cell of more than
    // one line. A row without one, or with 0, takes LineSpacing. Rows added,
    // inserted or removed keep the others' heights in step.
    void SetRowHeights(const QList<int>& heights);
    [[nodiscard]] int RowHeight(int row) const;
    // The lines the row's cell prints as, measured on the device (null: the
    // screen), in a wrapped column; none in another column or for a number,
    // which is never broken.
    [[nodiscard]] ReportTextLines WrappedLines(int row, QPaintDevice* device = nullptr) const;
    // The number of rows; they are numbered 1 to RowCount().
    [[nodiscard]] int RowCount() const { return static_cast<int>(m_rows.size()); }
    // The row's text; empty outside 1..RowCount().
    [[nodiscard]] QString Cell(int row) const;
    // Removes the row (1..RowCount()) with its italic flag; others are
    // ignored.
    void DeleteRow(int row);
    // Appends a row, upright.
    void AddRow(const QString& text);
    // Inserts an upright row at row (1..RowCount() + 1), moving later rows
    // and their italic flags down; other numbers are ignored.
    void Insert(const QString& text, int row);
    // Replaces the row's text (1..RowCount()); others are ignored.
    void SetCell(int row, const QString& text);
    // Removes every row, italic flag and kept end.
    void ClearAll();
    // Whether the row (1..RowCount()) is drawn in italics; a row without a
    // flag is upright.
    [[nodiscard]] bool RowItalic(int row) const;
    // The row's kept end; empty for a row without one.
    [[nodiscard]] QString KeptEnd(int row) const;
    // The row's text as the page shows it, measured on the device (null:
    // the screen): a number whole, a wrapped column's first line as the
    // printout breaks the cell, any other cell one line showing "…" where
    // it is cut (before its kept end), as it prints.
    // Among the rows drawn, cells that differ never read the same (ShownCells).
    [[nodiscard]] QString ShownCell(int row, QPaintDevice* device = nullptr) const;
    // The rows drawn (ShownRowCount) as ShownCell shows them, cut together:
    // cells of one line whose texts differ keep what tells them apart
    // (ReportText::OneLinesApart), as the printout cuts a page's rows.
    [[nodiscard]] QStringList ShownCells(QPaintDevice* device = nullptr) const;
    // The font the column's numbers are drawn in, by the rule they print
    // by (ColumnNumberFit::NumberFont, measured on the device; null: the
    // screen): the column's own, or the smaller one its widest number needs
    // within the column's width less 4, or the smaller one a sum below it
    // (Sums) needs within its field.
    [[nodiscard]] QFont NumberFont(QPaintDevice* device = nullptr) const;
    // The font the sum (one of Sums) is drawn in: its own, fitted to its
    // field's width less 4, and in the size of the numbers above it once
    // they are set smaller: this column's for a subtotal, the smallest of
    // every grid's column it stands under for a report total.
    [[nodiscard]] QFont SumFont(const TextRect& sum, QPaintDevice* device = nullptr) const;
    // The sums below the column that show a number: of the subtotal fields
    // of its grid and the report's totals, those that overlap it more than
    // any other column of its grid (ColumnNumberFit::ColumnUnder).
    [[nodiscard]] QList<TextRect*> Sums() const;

    // 0 left, 1 centre, 2 right.
    [[nodiscard]] int GetAlign() const { return m_align; }
    void SetAlign(int align);
    void SetWidth(int width);
    void SetMarkWrapped(bool wrap) { WrapText = wrap; }
    // On screen, rows whose baseline falls below this height (from the
    // column's top) are not drawn: the page's body ends there. 0 draws
    // every row.
    void SetShownHeight(int height);
    [[nodiscard]] int ShownHeight() const { return m_shownHeight; }
    // On screen, only the first rows are drawn (every row for a negative
    // count): those the page holds.
    void SetShownRows(int rows);
    // The rows drawn: the shown rows whose baseline lies within the shown
    // height (every row when both are unset).
    [[nodiscard]] int ShownRowCount() const;
    // The overlay's update stays callable beside this one.
    using DrawRect::Update;
    // Repaints the rows: the first row has its baseline at LineSpacing, each
    // next one RowHeight lower; right-aligned rows end at the right edge,
    // centred ones are centred, others start edgeBuffer in; a wrapped column
    // is underlined and shows every line of its cells.
    void Update();

    // The one-line text height of the font plus the rows' heights, less the
    // font's ascent: with rows of one line, the last row's baseline plus the
    // font's descent.
    [[nodiscard]] double GetHeight() const;
    // The one-line height and ascent of the column's font (the font
    // database asked once a thread).
    [[nodiscard]] ReportFonts::LineMetrics LineMetrics() const;

    // --- Values read by the grid and the printer ---------------------------------
    // Italic flags by row number (index 0 is not a row).
    QList<bool> Italics;
    // By row number in the same way, what a row's text ends with that a cut
    // never takes away (ReportText::OneLine); empty for most rows, and the
    // list empty while no row has one.
    QStringList KeptEnds;
    // Every name of the list the column shows (ReportControl::ColumnNames);
    // null for a column of no list. With it, each row is cut among those
    // names and the column's own, as the printout cuts it: no two names
    // print alike on any page.
    std::shared_ptr<const DistinctCut::Names> ListNames;
    // Points from one row's baseline to the next; 0 until known, when the
    // first paint stores the font's line height.
    int LineSpacing = 0;
    // The inset of left-aligned rows.
    int edgeBuffer = 3;
    bool WrapText = false;
    int GridNum = 0;
    bool ShowTotals = false;
    // A new page follows the grid's subtotal lines.
    bool PageBreaksAfterSubtotals = false;
    QString ATSFont;
    QString TextFont;
    int FontSize = 12;
    bool Bold = false;
    QColor TextColor{Qt::black};
    // The grid the column belongs to.
    QPointer<QObject> Grid;
    // The column's field on each subtotal line; null until made (or once
    // closed).
    QPointer<TextRect> PrimarySubtotalFld;
    QPointer<TextRect> SecondarySubtotalField;
    QPointer<TextRect> TertiarySubTotalFld;
    // The column's report total field; null when it has none.
    QPointer<TextRect> TotalFld;
    // The page the column is on: its report totals stand under the columns
    // of every grid.
    QPointer<ReportPage> Page;

    // --- FontSettableControl ---------------------------------------------------
    [[nodiscard]] QString GetATSFontName() const override { return ATSFont; }
    [[nodiscard]] bool GetBold() const override { return Bold; }
    [[nodiscard]] int GetLeft() const override { return Left(); }
    [[nodiscard]] QColor GetTextColor() const override { return TextColor; }
    [[nodiscard]] QString GetTextFont() const override { return TextFont; }
    [[nodiscard]] int GetTextSize() const override { return FontSize; }
    [[nodiscard]] int GetWidth() const override { return Width(); }
    void SetFont(const QString& font, int size) override;
    [[nodiscard]] QFont GetQFont() const override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    // The number font; smaller tells whether it, or a sum, is set smaller
    // than its own font.
    [[nodiscard]] QFont NumberFont(QPaintDevice* device, bool& smaller) const;
    // The columns of the column's grid on the page, left to right; the
    // column alone when it is on no page or in no grid.
    [[nodiscard]] QList<const TextColumn*> gridColumns() const;
    // The row's text as the page shows it, cut alone.
    [[nodiscard]] QString shownCell(int row, QPaintDevice* device) const;

    QStringList m_rows;
    // The names of the rows (ReportText::NamesOfCells) and the rows they
    // were made of.
    mutable std::shared_ptr<const DistinctCut::Names> m_ownNames;
    mutable QStringList m_ownNamesOf;
    // What the number font was last worked out from, and the font.
    struct NumberKey {
        QPaintDevice* device = nullptr;
        QFont font;
        int width = 0;
        QStringList rows;
        QList<bool> italics;
        QString currencySymbol;
        struct Sum {
            QString text;
            QFont font;
            int width = 0;
            bool operator==(const Sum&) const = default;
        };
        QList<Sum> sums;
        bool operator==(const NumberKey&) const = default;
    };
    struct KnownNumbers {
        NumberKey key;
        QFont font;
        bool smaller = false;
    };
    mutable std::optional<KnownNumbers> m_numbers;
    QList<int> m_rowHeights;
    int m_shownHeight = 0;
    int m_shownRows = -1;
    int m_align = 0;
};
