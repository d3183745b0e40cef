#pragma once

#include "reports/engine/FieldId.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

class LabelText;
struct GridColumnSpec;
class ReportControl;
class ReportData;
class ReportPage;
class ReportRow;
class ReportSubTotals;
class TextColumn;
class TextRect;

// One data group of a report laid out on the report page: the group's rows
// as side-by-side text columns, the body fields that caption the group above
// them, and up to three subtotal lines below them. The grid makes its items
// on its page and keeps references to them; CloseGrid removes every one.
// The printer reads the grid and writes only BodyFieldsPrinted.
//
// Positions are page points. Columns are numbered from 1 where a column
// number is asked for; Columns() is indexed from 0.
class ReportGrid : public QObject {
    Q_OBJECT

public:
    // The subtotal lines, from the top.
    enum SubtotalLine { kPrimaryLine = 0, kClientLine = 1, kTertiaryLine = 2 };

    // A grid on the page (null: no page, so no column or item can be made).
    explicit ReportGrid(ReportPage* page, QObject* parent = nullptr);
    ~ReportGrid() override;

    // Lays the group out from top: body fields, columns, subtotal lines.
    // The report and group are read during the build (and the group's
    // TypeStr written); the group must outlive the grid. templateRow is the
    // first row of the first group that has rows (null: none); its keys
    // decide the columns. Returns the top for whatever follows the grid: the
    // lowest point of the columns and their subtotal lines, or the top below
    // the body fields (the top given when there are none) when the grid
    // shows no columns.
    int BuildGrid(int top, ReportData* group, ReportControl* report, int gridNum, const ReportRow* templateRow);
    // Whether the group's rows paid from a retainer are listed (and the
    // grid carries their legend), known before the build: a grid so told
    // reads nothing of the data file as it is built. Asked of the report
    // otherwise.
    void KnowRowsPaidFromRetainer(bool listed) { m_paidFromRetainerListed = listed; }
    // Removes every item the grid made from the page: columns, body fields
    // and their labels, subtotal fields and line labels.
    void CloseGrid();
    // Shows or hides every item of the grid.
    void MakeVisible(bool visible);

    [[nodiscard]] ReportData* data() const { return m_data; }
    [[nodiscard]] int GetLeftMargin() const { return m_leftMargin; }
    [[nodiscard]] int GridNum() const { return m_gridNum; }

    // --- Layout edits --------------------------------------------------------
    // Aligns the column at the index (from 0); nothing past the last column.
    void SetColumnAlignment(int index, int alignment);
    // Gives the column at the index its width, packs it against the column
    // before it, and re-places its subtotal fields.
    void SetColumnWidth(int index, int width);
    // The left margin; moves the first column only.
    void SetLeft(int left);
    // Wrap marks by column index; non-zero wraps; extra flags are ignored.
    void WrapColumns(const QList<int>& flags);
    // The index of the first wrapping column; -1 when none wraps.
    [[nodiscard]] int WrappedColumnNum() const;

    // Fits the rows to the columns' wrap marks and widths as they are now
    // and moves the grid, with every item it placed, shift points down; the
    // subtotal lines keep below the rows. Returns the top for whatever
    // follows the grid, as BuildGrid does.
    int Reflow(int shift);
    // The top for whatever follows the grid, as built or last reflowed.
    [[nodiscard]] int Bottom() const { return m_bottom; }
    // The height the rows take once drawn beyond what Bottom counts: a
    // column's line spacing, when the layout gives none, is its font's line
    // height, set when the column is first drawn.
    [[nodiscard]] int UnmeasuredRowsHeight() const;

    // Removes the row (from 1) from every column and shows the totals in the
    // project line's fields.
    void DeleteLine(int line, const ReportSubTotals& totals);

    // --- What the printer reads ---------------------------------------------
    // The grid's top on the page (below its body fields) and whether it
    // shows columns.
    [[nodiscard]] int Top() const { return m_top; }
    [[nodiscard]] bool Visible() const { return m_visible; }
    // Columns from left to right.
    [[nodiscard]] QList<TextColumn*> Columns() const;
    // The row key each column of Columns() shows, in the same order (empty:
    // a column of blank cells).
    [[nodiscard]] QStringList RowKeys() const;
    // One column's cells of the rows (index 0 stays empty) and their italic
    // flags (retainer rows, when the report includes retainers), by key;
    // with keptEnds, the cells' kept ends in the same way (the list left
    // empty while no row has one).
    // The mark a group's subtotal line shows in its hours cell in place of
    // a number: the retainer mark for a group of deposits, the expense mark
    // for a group of expenses alone; empty for a group of time.
    [[nodiscard]] static QString SubtotalHoursMark(const ReportData& group);
    static void CellTexts(const QList<ReportRow>& rows, const QString& key, bool retainers, QStringList& texts,
                          QList<bool>& flags, QStringList* keptEnds = nullptr);
    // Whether cells, italics and keptEnds (each from the first row, the
    // kept ends empty while no row has one) are what CellTexts makes of the
    // rows under the key, read without making them.
    [[nodiscard]] static bool CellsAre(const QList<ReportRow>& rows, const QString& key, bool retainers,
                                       const QStringList& cells, const QList<bool>& italics,
                                       const QStringList& keptEnds);
    // Caption and description fields, and their labels, in order.
    [[nodiscard]] QList<TextRect*> BodyFlds() const;
    [[nodiscard]] QList<LabelText*> BodyLabels() const;
    // The label of a subtotal line; null when the line has none.
    [[nodiscard]] LabelText* LineLabel(SubtotalLine line) const;
    // The fields of a subtotal line, from left to right.
    [[nodiscard]] QList<TextRect*> LineFields(SubtotalLine line) const;
    // The number of subtotal lines the grid shows (lines with a field or a
    // label): the room the printer keeps below the last row.
    [[nodiscard]] int SubtotalLineCount() const;
    // The height the subtotal lines took on the page, from the first line's
    // top to the grid's bottom; 0 without lines.
    [[nodiscard]] int SubtotalHeight() const { return m_subtotalHeight; }

    // Set by the printer once it has printed the body fields.
    bool BodyFieldsPrinted = false;
    // The group shows only its body field.
    bool BodyFldOnly = false;
    bool HasClientSubtotal = false;
    bool HasPrimarySubtotal = false;
    bool HasTertiarySubtotal = false;
    // Font and size of the column texts.
    QString TextFont;
    int TextSize = 0;

private:
    // --- Columns ---------------------------------------------------------------
    TextColumn* AddColumn(const QStringList& texts, const QList<bool>& flags);
    // The report columns a row describes: each column's key and the grid
    // column (numbered from 1) at the key's own position (a row's keys follow
    // the layout's grid columns in order).
    struct ColumnKey {
        QString key;
        int specRow = 0;
    };
    [[nodiscard]] QList<ColumnKey> ColumnKeys(const ReportRow* row) const;
    // For each column, in order: the grid column (numbered from 1) that
    // describes it, as SpecRowFor finds them one after another, and its key.
    struct ColumnPlan {
        QList<int> specRows;
        QStringList keys;
    };
    [[nodiscard]] static ColumnPlan PlanColumns(const QList<GridColumnSpec>& specs, const QList<ColumnKey>& columns);
    // The grid column (numbered from 1) that describes the column: the first
    // one not in used whose row key (specKeys, one a grid column) is the
    // column's key, else the key's own position; added to used.
    static int SpecRowFor(const QStringList& specKeys, const ColumnKey& column, QList<int>& used);
    // One column's cells (index 0 stays empty), italic flags and kept
    // ends, by key.
    bool GetColumnText(const QList<ReportRow>& rows, const QString& key, QStringList& texts, QList<bool>& flags,
                       QStringList& keptEnds) const;
    [[nodiscard]] int RightToLeftExtent() const;
    // Gives every column the heights of the rows: a row holding a wrapped
    // cell of more than one line takes that cell's height and the report's
    // row gap, by the printer's rule; any other row one line. Returns the
    // tallest column's height.
    int FitRows();
    [[nodiscard]] TextColumn* ColumnAt(int index) const;

    // --- Body fields -------------------------------------------------------------
    int MakeBodyFlds(int top);
    int MakeDescription(int top, const QString& text, int left);

    // --- Subtotal lines ----------------------------------------------------------
    int ShowProjectSubTotal(TextColumn* column, int columnNumber, int top);
    int ShowClientSubTotal(TextColumn* column, int columnNumber, FieldId field, int top);
    int ShowTertiaryTotal(TextColumn* column, int columnNumber, int top);
    // The legend line of a report's rows paid from a retainer, on the
    // tertiary line's label from the grid's left edge; the room it takes,
    // 0 when it stands already or no column stands before this one.
    int ShowRetainerLegend(TextColumn* column, int columnNumber, int top);
    // Makes the line's label when the line has none and a column stands
    // before this one; its height, 0 when none was made.
    int MakeLineLabel(SubtotalLine line, TextColumn* column, int columnNumber, int top, const QString& text);
    // Puts the field under the column.
    void PlaceField(TextRect* field, TextColumn* column, int top, SubtotalLine line);
    // The text of an amount in a subtotal field.
    [[nodiscard]] static QString AmountText(const ReportSubTotals& totals, FieldId field);
    [[nodiscard]] bool IsInvoiceAddition() const;
    // The grid shows a report's rows paid from a retainer, which its sums
    // count apart: the grid carries the legend that says how (an invoice
    // has legend lines of its own).
    [[nodiscard]] bool ShowsRowsPaidFromRetainer() const;
    [[nodiscard]] QPointer<LabelText>& LabelSlot(SubtotalLine line);
    [[nodiscard]] static QPointer<TextRect>& FieldSlot(TextColumn& column, SubtotalLine line);

    QPointer<ReportPage> m_page;
    ReportData* m_data = nullptr;
    ReportControl* m_rptCntl = nullptr;
    int m_gridNum = 0;
    int m_leftMargin = 0;
    int m_nextLeft = 0;
    int m_top = 0;
    bool m_visible = false;
    int m_lastClientSTTop = 0;
    int m_subtotalHeight = 0;
    // The tallest column's height and the top below the grid, as built or
    // last reflowed.
    int m_rowsHeight = 0;
    int m_bottom = 0;
    QList<QPointer<TextColumn>> m_columns;
    QStringList m_rowKeys;
    QList<QPointer<TextRect>> m_bodyFlds;
    QList<QPointer<LabelText>> m_bodyLabels;
    QPointer<LabelText> m_totalLabel;
    QPointer<LabelText> m_clientSubLabel;
    QPointer<LabelText> m_tertiaryLabel;
    // The column whose left edge each line label meets.
    QPointer<TextColumn> m_labelColumn[3];
    // The client line's top is fixed by its first item.
    bool m_clientTopSet = false;
    // The top of the first subtotal line.
    int m_firstLineTop = 0;
    std::optional<bool> m_paidFromRetainerListed;
};
