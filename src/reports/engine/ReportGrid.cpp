/*
 * Builds one data group's block of a report page: optional body fields on top, a text column for
 * each shown row key, and subtotal lines below. BuildGrid picks the keys, pairs them with the
 * layout's grid columns, creates the page items, fits the row heights and then stacks the
 * subtotals. The column list and the row key list run in parallel, and later edits, reflows and
 * reads go by the same index. Page items are held through QPointer, so one destroyed elsewhere
 * reads as null and is passed over. CloseGrid closes the items and empties the lists.
 */
#include "reports/engine/ReportGrid.h"

#include "core/Prefs.h"
#include "core/Trail.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportRow.h"
#include "reports/engine/ReportSubTotals.h"
#include "reports/window/items/DrawRect.h"
#include "reports/window/items/LabelText.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/ReportPoints.h"
#include "reports/window/items/ReportText.h"
#include "reports/window/items/TextColumn.h"
#include "reports/window/items/TextRect.h"

#include <algorithm>
#include <optional>
#include <utility>

using ReportPoints::Whole;

namespace {

// Keys a row carries besides its report columns.
bool IsRowBookkeepingKey(const QString& key)
{
    // Names are compared in any letter case. "ATR" is the retainer mark: it gets no column, but
    // CellPlaces reads it to set a row's cells in italics.
    for (const char* name : {"ID", "ATR", "Type", "ExportID"}) {
        if (QString::compare(key, QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    // A project totals line's names as stored are for its export, and a
    // cell's kept end goes with its cell: never a column of their own.
    return QString::compare(key, ReportData::StoredCategoryKey(), Qt::CaseInsensitive) == 0
           || QString::compare(key, ReportData::ProjectTimekeepersKey(), Qt::CaseInsensitive) == 0
           || key.endsWith(QLatin1String("KeptEnd"), Qt::CaseInsensitive); // as ReportData::KeptEndKey ends
}

// Summaries leave the entry's date and note out.
bool IsSummaryOmittedKey(const QString& key)
{
    // ColumnKeys asks this only while the report summarizes; otherwise both keys keep their
    // columns.
    return QString::compare(key, QLatin1String("Date"), Qt::CaseInsensitive) == 0
           || QString::compare(key, QLatin1String("Note"), Qt::CaseInsensitive) == 0;
}

} // namespace

ReportGrid::ReportGrid(ReportPage* page, QObject* parent) : QObject(parent), m_page(page) {}

ReportGrid::~ReportGrid() = default;

// --- Build -------------------------------------------------------------------

int ReportGrid::BuildGrid(int top, ReportData* group, ReportControl* report, int gridNum,
                          const ReportRow* templateRow)
{
    // The result is the y below the block, kept in m_bottom so that Reflow can move it later. When
    // no column is shown it is the top that is left after any body fields.
    m_bottom = Trail("ReportGrid.BuildGrid", [&]() -> int {
        m_rptCntl = report;
        m_data = group;
        // A group of totals alone may come without a template row, because ColumnKeys then answers
        // with one unnamed column. Any other group needs the row to know its columns.
        if (!report || !group || (!group->isTotalOnly && !templateRow))
            return top;
        m_gridNum = gridNum;
        m_leftMargin = report->Page.LeftMargin;
        TextFont = report->Page.TextFont.isEmpty() ? QStringLiteral("System") : report->Page.TextFont;
        TextSize = report->Page.FontSize == 0 ? 12 : report->Page.FontSize;

        const QList<GridColumnSpec>& specs = report->Layout().columns;
        const ReportRows& rows = group->DataArr();
        const bool subtotalMode = report->SubtotalOnSubsort || report->ShowTimeExpenseSubtotals;
        const bool groupLines = report->isMulti || subtotalMode;

        // Body fields come first because they push the top down; the columns and all the heights
        // below are measured from the new top.
        if (groupLines && !group->SuppressBodyField)
            top = MakeBodyFlds(top);
        m_top = top;

        // With neither rows nor subtotals the build ends before m_visible is set, and Reflow then
        // moves just the body fields.
        if (rows.isEmpty() && !group->Subtotals() && !group->SecondarySubtotals && !group->TertiarySubtotals)
            return top;

        const QList<ColumnKey> keys = ColumnKeys(templateRow);
        const ColumnPlan plan = PlanColumns(specs, keys);
        // This is the running left edge. AddColumn places a column at it, and the column's width
        // is added only afterwards.
        m_nextLeft = m_leftMargin;
        int result = 0;
        m_firstLineTop = 0;
        struct Built {
            TextColumn* column;
            int number;
            FieldId field;
        };
        QList<Built> built;
        for (int i = 1; i <= keys.size(); ++i) {
            QStringList texts;
            QList<bool> flags;
            QStringList keptEnds;
            const int specRow = plan.specRows.at(i - 1);
            // A place beyond the layout's grid columns has no spec: with 5 grid columns, a key
            // placed at 7 gets field id 0 and the default width of 80.
            const GridColumnSpec* spec = specRow >= 1 && specRow <= specs.size() ? &specs.at(specRow - 1) : nullptr;
            GetColumnText(rows, keys.at(i - 1).key, texts, flags, keptEnds);
            TextColumn* column = AddColumn(texts, flags);
            // A column the page did not supply is skipped without advancing the left edge, so no
            // gap is left for it.
            if (!column)
                continue;
            column->KeptEnds = keptEnds;
            column->ListNames = report->ColumnNames(keys.at(i - 1).key);
            if (group->isTotalOnly) {
                // A group of totals alone shows no cells: the texts are emptied and the height is
                // taken again, so that the totals are not placed below rows that are not shown.
                column->SetColumn({});
                column->Height(Whole(column->GetHeight()));
            }
            const FieldId field = FieldIdOf(spec ? Whole(spec->id.Number()) : 0);
            int width = spec ? Whole(spec->width.Number()) : 0;
            if (width == 0)
                width = 80;
            column->SetWidth(width);
            m_nextLeft += width;
            column->ID = Id(field);
            column->Grid = this;
            column->Visible(true);
            if (spec && spec->wrap.Text() == QLatin1String("1"))
                column->SetMarkWrapped(true);
            if (report->GetRightAligned(field))
                column->SetAlign(TextRect::kRight);
            // The key's number is kept with the column because a skipped column makes the position
            // in this list differ from the position among the keys.
            built.append({column, i, field});
        }
        // Grids that make every column share one list of their keys.
        if (m_rowKeys.isEmpty() && built.size() == keys.size()) {
            // The plan's list is taken over without a copy, which is right only when no column was
            // skipped. Otherwise the keys are appended one by one, so that entry n still belongs
            // to column n.
            m_rowKeys = plan.keys;
        } else {
            for (const Built& each : std::as_const(built))
                m_rowKeys.append(keys.at(each.number - 1).key);
        }
        // The subtotal lines go below the rows, which wrapped cells make
        // taller.
        const int tallest = FitRows();
        const bool legend = ShowsRowsPaidFromRetainer();
        for (const Built& each : std::as_const(built)) {
            TextColumn* column = each.column;
            const int i = each.number;
            const FieldId field = each.field;
            // The lines start one text size below the rows, and each line shown adds the height it
            // took. With top 100, rows 60 high and text size 12 they start at 172; a subtotal 20
            // high moves the next line to 192.
            int y = top + tallest + column->GetTextSize();
            const int linesTop = y;
            column->ShowTotals = report->GetShowTotals(field);
            if (groupLines && column->ShowTotals && group->Subtotals()) {
                y += ShowProjectSubTotal(column, i, y);
                column->PageBreaksAfterSubtotals = group->PageBreaksAfterSubtotals;
            }
            // This line is asked for even when the column shows no totals, and it is given the
            // field id; the primary and tertiary lines test ShowTotals beforehand.
            if (group->SecondarySubtotals)
                y += ShowClientSubTotal(column, i, field, y);
            if (group->TertiarySubtotals && column->ShowTotals)
                y += ShowTertiaryTotal(column, i, y);
            if (legend)
                y += ShowRetainerLegend(column, i, y);
            // A value of 0 means no line yet. The highest start among the columns that got a line
            // is kept, and Reflow moves it along with the lines.
            if (y > linesTop && (m_firstLineTop == 0 || linesTop < m_firstLineTop))
                m_firstLineTop = linesTop;
            result = std::max(result, y);
        }
        // A grid that shows no column takes no room.
        if (built.isEmpty())
            return top;
        // The lines' share of the height runs from the first line to the bottom: 192 less 172
        // gives 20. It is 0 when no column got a line.
        m_subtotalHeight = m_firstLineTop > 0 ? result - m_firstLineTop : 0;
        m_visible = true;
        // Reflow measures growth against this height, so it has to be the one FitRows has just
        // returned.
        m_rowsHeight = tallest;
        return result;
    });
    return m_bottom;
}

QList<ReportGrid::ColumnKey> ReportGrid::ColumnKeys(const ReportRow* row) const
{
    // Columns go by key name, so a key left out (a summary's date and note)
    // never shifts a later column off the grid, nor onto another column's
    // width and field id.
    if (!row)
        return {ColumnKey{QString(), 1}};
    const bool summarize = m_rptCntl && m_rptCntl->Summarize;
    // Every grid of a report is given the same first row: its columns are
    // found once a thread for each set of keys.
    struct Known {
        QStringList rowKeys;
        bool summarize = false;
        QList<ColumnKey> columns;
    };
    // The kept answer holds as long as the keys and the summary setting are the same. Handing out
    // the same list also shares its data, and PlanColumns recognises it by that address.
    thread_local std::optional<Known> known;
    if (known && known->summarize == summarize && known->rowKeys == row->Keys())
        return known->columns;
    QList<ColumnKey> keys;
    int lastCounted = -1;
    for (int i = 0; i < row->Count(); ++i) {
        const QString& key = row->KeyAt(i);
        if (IsRowBookkeepingKey(key) || (summarize && IsSummaryOmittedKey(key)))
            continue;
        // The position counts skipped keys too. In a summary with the keys ID, Client, Note and
        // Hours, Client gets 2 and Hours gets 4.
        keys.append(ColumnKey{key, i + 1});
        lastCounted = i;
    }
    // Rows without the retainer mark show one column more: the key that
    // follows the counted ones.
    if (!row->HasKey(QStringLiteral("ATR"))) {
        // In that example, without the mark, the next index is 4 and past the end, so the extra
        // column has an empty key and position 5.
        const int next = lastCounted + 1;
        keys.append(ColumnKey{next < row->Count() ? row->KeyAt(next) : QString(), next + 1});
    }
    known = Known{row->Keys(), summarize, keys};
    return keys;
}

ReportGrid::ColumnPlan ReportGrid::PlanColumns(const QList<GridColumnSpec>& specs, const QList<ColumnKey>& columns)
{
    QList<FieldId> fields;
    fields.reserve(specs.size());
    for (const GridColumnSpec& spec : specs)
        fields.append(FieldIdOf(Whole(spec.id.Number())));
    // The grids of a report mostly share their columns (ColumnKeys hands
    // them the same list) and the layout's grid columns: the places are
    // found once for them.
    struct Known {
        QList<FieldId> fields;
        QList<ColumnKey> columns;
        ColumnPlan plan;
    };
    thread_local Known known;
    // Equal address and length mean the same list, because the kept copy holds the data and no
    // other list can lie there meanwhile. Empty lists may share an address, so they are ruled out
    // first. The field ids are compared by value, as they are gathered anew at each call.
    if (!columns.isEmpty() && known.columns.constData() == columns.constData()
        && known.columns.size() == columns.size() && known.fields == fields)
        return known.plan;
    QStringList specKeys;
    specKeys.reserve(fields.size());
    for (const FieldId field : std::as_const(fields))
        specKeys.append(ReportData::RowKeyForFieldID(field));
    // The places handed out so far are shared across the loop, so that two columns do not match
    // the same grid column by name.
    QList<int> used;
    ColumnPlan plan;
    plan.specRows.reserve(columns.size());
    plan.keys.reserve(columns.size());
    for (const ColumnKey& column : columns) {
        plan.specRows.append(SpecRowFor(specKeys, column, used));
        plan.keys.append(column.key);
    }
    known = Known{fields, columns, plan};
    return plan;
}

int ReportGrid::SpecRowFor(const QStringList& specKeys, const ColumnKey& column, QList<int>& used)
{
    // The first grid column not taken yet whose field id names the key; a
    // key no grid column names keeps the position of its own.
    int row = column.specRow;
    if (!column.key.isEmpty()) {
        for (int r = 1; r <= specKeys.size(); ++r) {
            if (!used.contains(r) && QString::compare(specKeys.at(r - 1), column.key, Qt::CaseInsensitive) == 0) {
                row = r;
                break;
            }
        }
    }
    used.append(row);
    return row;
}

bool ReportGrid::GetColumnText(const QList<ReportRow>& rows, const QString& key, QStringList& texts,
                               QList<bool>& flags, QStringList& keptEnds) const
{
    // Without rows the lists stay as they were passed, and the column is made with no cells, as
    // for a group that has only subtotals.
    if (rows.isEmpty())
        return true;
    CellTexts(rows, key, m_rptCntl && m_rptCntl->IncludeRetainers, texts, flags, &keptEnds);
    return true;
}

namespace {

// Where a column's cell, the retainer mark and the cell's kept end lie in
// rows. Rows made alike share their keys, and the groups of a report mostly
// one list of them: the places are looked up once for each list of keys
// met, and kept a thread for the last list by key.
class CellPlaces {
public:
    CellPlaces(const QString& key, bool retainers, bool keptEnds)
        : m_key(key), m_retainers(retainers), m_keptEnds(keptEnds)
    {
    }
    // Has to be called for a row before its cell, mark or kept end is read. Consecutive rows that
    // share one key list return at once; a row with another list has its places looked up again.
    void Reach(const ReportRow& row)
    {
        const QStringList& keys = row.Keys();
        if (m_reached && keys.constData() == m_lastKeys && keys.size() == m_lastCount)
            return;
        m_reached = true;
        m_lastKeys = keys.constData();
        m_lastCount = keys.size();
        const Places places = placesOf(row);
        m_textAt = places.text;
        // A place of -1 means absent or not asked for. Filtering here rather than in the lookup
        // lets the kept places serve callers with different settings.
        m_retainerAt = m_retainers ? places.retainer : -1;
        m_keptAt = m_keptEnds ? places.kept : -1;
    }
    [[nodiscard]] QString Text(const ReportRow& row) const
    {
        return m_textAt < 0 ? QString() : row.ValueAt(m_textAt).toString();
    }
    [[nodiscard]] bool Italic(const ReportRow& row) const
    {
        // A missing mark, or any value other than "1", leaves the cell upright.
        return m_retainerAt >= 0 && row.ValueAt(m_retainerAt).toString() == QLatin1String("1");
    }
    [[nodiscard]] bool HasKeptEnd() const { return m_keptAt >= 0; }
    // The place is not checked here, so HasKeptEnd must have answered true for this row first.
    [[nodiscard]] QString KeptEnd(const ReportRow& row) const { return row.ValueAt(m_keptAt).toString(); }

private:
    struct Places {
        int text = -1;
        int retainer = -1;
        int kept = -1;
    };
    [[nodiscard]] Places placesOf(const ReportRow& row) const
    {
        // The list is held while its places are kept: while held, its texts
        // stay where they are, and a list that lies there is the same list.
        // A grid's few column keys are looked for in a short list: cheaper
        // than hashing each key a grid.
        struct Known {
            QStringList keys;
            QList<std::pair<QString, Places>> byKey;
        };
        // When the list is full it is emptied as a whole. That costs a few new lookups and keeps
        // the linear search short.
        static constexpr qsizetype kKeptKeys = 64;
        thread_local Known known;
        const QStringList& keys = row.Keys();
        if (known.keys.constData() != keys.constData() || known.keys.size() != keys.size()) {
            known.keys = keys;
            known.byKey.clear();
        }
        for (const auto& [key, places] : std::as_const(known.byKey))
            if (key == m_key)
                return places;
        Places places;
        // An unnamed column has no cell text and no kept end, but the retainer mark is still
        // looked up, since it belongs to the row.
        if (!m_key.isEmpty()) {
            places.text = row.IndexOf(m_key);
            places.kept = row.IndexOf(ReportData::KeptEndKey(m_key));
        }
        places.retainer = row.IndexOf(QStringLiteral("ATR"));
        if (known.byKey.size() >= kKeptKeys)
            known.byKey.clear();
        known.byKey.append({m_key, places});
        return places;
    }

    // Held by reference: the key must outlive this object. The methods below pass their own
    // parameter, which does.
    const QString& m_key;
    bool m_retainers = false;
    bool m_keptEnds = false;
    bool m_reached = false;
    const QString* m_lastKeys = nullptr;
    qsizetype m_lastCount = 0;
    int m_textAt = -1;
    int m_retainerAt = -1;
    int m_keptAt = -1;
};

} // namespace

void ReportGrid::CellTexts(const QList<ReportRow>& rows, const QString& key, bool retainers, QStringList& texts,
                           QList<bool>& flags, QStringList* keptEnds)
{
    // The lists have one entry more than there are rows, and entry 0 stays empty: 3 rows give 4
    // entries, with the first row at 1.
    texts = QStringList(rows.size() + 1);
    flags = QList<bool>(rows.size() + 1, false);
    if (keptEnds)
        keptEnds->clear();
    // A null list of kept ends means they are not wanted; no place is then kept for them, and the
    // loop below does not touch the pointer.
    CellPlaces places(key, retainers, keptEnds != nullptr);
    for (int r = 0; r < rows.size(); ++r) {
        const ReportRow& row = rows.at(r);
        places.Reach(row);
        texts[r + 1] = places.Text(row);
        flags[r + 1] = places.Italic(row);
        if (!places.HasKeptEnd())
            continue;
        // The list is sized at the first row that has a kept end, so a column without any leaves
        // it empty, and rows without one keep an empty entry.
        if (keptEnds->isEmpty())
            *keptEnds = QStringList(rows.size() + 1);
        (*keptEnds)[r + 1] = places.KeptEnd(row);
    }
}

// Tells whether the given cells still match the rows, without building new lists, and stops at the
// first difference. Unlike the lists of CellTexts, these have no leading entry: cell 0 belongs to
// row 0.
bool ReportGrid::CellsAre(const QList<ReportRow>& rows, const QString& key, bool retainers, const QStringList& cells,
                          const QList<bool>& italics, const QStringList& keptEnds)
{
    if (cells.size() != rows.size() || italics.size() != rows.size()
        || (!keptEnds.isEmpty() && keptEnds.size() != rows.size()))
        return false;
    CellPlaces places(key, retainers, true);
    bool anyKept = false;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const ReportRow& row = rows.at(r);
        places.Reach(row);
        if (cells.at(r) != places.Text(row) || italics.at(r) != places.Italic(row))
            return false;
        if (places.HasKeptEnd()) {
            anyKept = true;
            // A row that carries the kept-end key needs the list to be there, even when its value
            // is empty. A row without the key accepts a missing list or an empty entry.
            if (keptEnds.isEmpty() || keptEnds.at(r) != places.KeptEnd(row))
                return false;
        } else if (!keptEnds.isEmpty() && !keptEnds.at(r).isEmpty()) {
            return false;
        }
    }
    // Kept ends are listed only while some row has one.
    return anyKept || keptEnds.isEmpty();
}

TextColumn* ReportGrid::AddColumn(const QStringList& texts, const QList<bool>& flags)
{
    return Trail("ReportGrid.AddColumn", [&]() -> TextColumn* {
        if (!m_page)
            return nullptr;
        // Without a page, or when the page supplies no column, the answer is null and nothing is
        // listed.
        TextColumn* column = m_page->GetNewTextColumn();
        if (!column)
            return nullptr;
        column->Init(texts, TextFont, TextSize, TextRect::kLeft, column->ATSFont);
        // A spacing of 0 leaves the line height to the font's metrics, as FitRows and
        // UnmeasuredRowsHeight read it.
        column->LineSpacing = m_rptCntl ? m_rptCntl->Page.ColumnTextLeading : 0;
        column->Italics = flags;
        column->GridNum = m_gridNum;
        // Appending here fixes the column's index, which ColumnAt and the layout edits use.
        m_columns.append(column);
        column->Top(m_top);
        column->Left(m_nextLeft);
        // Measured after the texts, font and spacing are set, since the height follows from them.
        // FitRows measures it again once all the columns are there.
        column->Height(Whole(column->GetHeight()));
        column->Visible(true);
        column->Grid = this;
        return column;
    });
}

int ReportGrid::FitRows()
{
    int rows = 0;
    for (const QPointer<TextColumn>& column : std::as_const(m_columns))
        if (column)
            rows = std::max(rows, column->RowCount());
    const int leading = m_rptCntl ? m_rptCntl->Page.ColumnTextLeading : 0;
    const int gap = ReportText::GridRowGap(leading, TextSize);
    // A height of 0 means that no wrapped cell made the row taller.
    QList<int> heights(rows, 0);
    for (int row = 1; row <= rows; ++row) {
        int tallest = 0;
        int line = 0;
        for (const QPointer<TextColumn>& column : std::as_const(m_columns)) {
            if (!column || !column->WrapText)
                continue;
            const ReportTextLines lines = column->WrappedLines(row);
            // A cell of a single line does not count, so a row where no cell wraps keeps its 0.
            if (lines.Count() > 1)
                tallest = std::max(tallest, ReportText::LinesHeight(lines));
            line = column->LineSpacing > 0 ? column->LineSpacing : Whole(column->LineMetrics().height);
        }
        // A row of one line keeps the column's line spacing: the one-line
        // height the rule is given is that spacing less the gap.
        if (tallest > 0)
            heights[row - 1] = ReportText::GridRowHeight(tallest, line - gap, gap);
    }
    int tallestColumn = 0;
    for (const QPointer<TextColumn>& column : std::as_const(m_columns)) {
        if (!column)
            continue;
        // The heights go to the columns that do not wrap as well; otherwise their rows would drift
        // away from the wrapped cells beside them.
        column->SetRowHeights(heights);
        const int height = Whole(column->GetHeight());
        column->Height(height);
        tallestColumn = std::max(tallestColumn, height);
    }
    return tallestColumn;
}

// The rows' height where it rests on font metrics alone: columns with a set line spacing are left
// out, and wrapping is ignored. Ten rows at a line height of 14 give 140; without such a column
// the result is 0.
int ReportGrid::UnmeasuredRowsHeight() const
{
    int height = 0;
    for (const QPointer<TextColumn>& column : std::as_const(m_columns)) {
        if (!column || column->LineSpacing > 0)
            continue;
        height = std::max(height, column->RowCount() * Whole(column->LineMetrics().height));
    }
    return height;
}

// Moves the built block down by the shift and makes room for rows whose height has changed, then
// returns the new bottom, which a caller can use to place what follows.
int ReportGrid::Reflow(int shift)
{
    return Trail("ReportGrid.Reflow", [&]() -> int {
        if (!m_visible) {
            // Only body fields, or nothing: they move, and nothing grows.
            for (const QPointer<TextRect>& field : std::as_const(m_bodyFlds))
                if (field)
                    field->Top(field->Top() + shift);
            for (const QPointer<LabelText>& label : std::as_const(m_bodyLabels))
                if (label)
                    label->Top(label->Top() + shift);
            m_top += shift;
            m_bottom += shift;
            return m_bottom;
        }
        // The difference is negative when the rows got shorter, and the lines then move up. Rows
        // going from 60 to 74 with a shift of 10 move body fields and columns by 10, and the lines
        // and the bottom by 24.
        const int taller = FitRows() - m_rowsHeight;
        m_rowsHeight += taller;
        const auto lower = [](DrawRect* item, int by) {
            if (item && by != 0)
                item->Top(item->Top() + by);
        };
        for (const QPointer<TextRect>& field : std::as_const(m_bodyFlds))
            lower(field.data(), shift);
        for (const QPointer<LabelText>& label : std::as_const(m_bodyLabels))
            lower(label.data(), shift);
        // The subtotal lines follow the rows' foot.
        for (SubtotalLine line : {kPrimaryLine, kClientLine, kTertiaryLine}) {
            lower(LabelSlot(line).data(), shift + taller);
            for (TextRect* field : LineFields(line))
                lower(field, shift + taller);
        }
        for (const QPointer<TextColumn>& column : std::as_const(m_columns))
            lower(column.data(), shift);
        m_top += shift;
        // The 0 that stands for no subtotal line must stay 0, so it is not shifted.
        if (m_firstLineTop > 0)
            m_firstLineTop += shift + taller;
        if (m_clientTopSet)
            m_lastClientSTTop += shift + taller;
        m_bottom += shift + taller;
        return m_bottom;
    });
}

int ReportGrid::RightToLeftExtent() const
{
    if (!m_rptCntl)
        return 0;
    const QList<GridColumnSpec>& specs = m_rptCntl->Layout().columns;
    // Starts from the left margin: with margin 36 and widths 100, 80 and 60 the result is 216. A
    // layout without grid columns gives the margin alone.
    int extent = m_rptCntl->Page.LeftMargin;
    // Every column but the last.
    for (qsizetype i = 0; i + 1 < specs.size(); ++i)
        extent += Whole(specs.at(i).width.Number());
    return extent;
}

// An index out of range and a column destroyed meanwhile both give null, which the layout edits
// take as nothing to do.
TextColumn* ReportGrid::ColumnAt(int index) const
{
    if (index < 0 || index >= m_columns.size())
        return nullptr;
    return m_columns.at(index).data();
}

// --- Layout edits -------------------------------------------------------------

void ReportGrid::SetColumnAlignment(int index, int alignment)
{
    Trail("ReportGrid.SetColumnAlignment", [&] {
        if (TextColumn* column = ColumnAt(index))
            column->SetAlign(alignment);
    });
}

void ReportGrid::SetColumnWidth(int index, int width)
{
    Trail("ReportGrid.SetColumnWidth", [&] {
        TextColumn* column = ColumnAt(index);
        if (!column)
            return;
        // The left edge is taken from the column before, so a change of width reaches the later
        // columns only when this is called for them in order from left to right. The first column
        // keeps its place, which SetLeft sets.
        if (index >= 1) {
            if (const TextColumn* before = ColumnAt(index - 1))
                column->Left(before->Left() + before->Width());
        }
        if (width != column->Width())
            column->SetWidth(width);
        for (SubtotalLine line : {kPrimaryLine, kClientLine, kTertiaryLine}) {
            // Subtotal fields are separate page items and do not follow their column on their own,
            // so they are given its new edge and width.
            if (TextRect* field = FieldSlot(*column, line).data()) {
                field->Left(column->Left());
                field->SetWidth(column->Width());
            }
            // A line's label keeps its right edge at its column's left edge.
            if (m_labelColumn[line] == column) {
                // A column at 136 with a label 50 wide puts the label at 86.
                if (LabelText* label = LabelSlot(line).data())
                    label->Left(column->Left() - label->Width());
            }
        }
        column->Update();
    });
}

// Moves the first column only; the others close up to it when SetColumnWidth is called for them in
// order.
void ReportGrid::SetLeft(int left)
{
    Trail("ReportGrid.SetLeft", [&] {
        m_leftMargin = left;
        if (TextColumn* first = ColumnAt(0))
            first->Left(left);
    });
}

void ReportGrid::WrapColumns(const QList<int>& flags)
{
    Trail("ReportGrid.WrapColumns", [&] {
        // Flags go by column index. Flags beyond the last column have no effect, and columns
        // beyond the last flag keep their setting. The rows are fitted anew by Reflow, not here.
        for (int i = 0; i < flags.size(); ++i) {
            if (TextColumn* column = ColumnAt(i)) {
                column->SetMarkWrapped(flags.at(i) != 0);
                column->Update();
            }
        }
    });
}

int ReportGrid::WrappedColumnNum() const
{
    return Trail("ReportGrid.WrappedColumnNum", [&] {
        // The index counts from 0 and includes columns that are gone, so it can be passed to
        // ColumnAt.
        for (int i = 0; i < m_columns.size(); ++i) {
            if (m_columns.at(i) && m_columns.at(i)->WrapText)
                return i;
        }
        return -1;
    });
}

// --- Showing and closing --------------------------------------------------------

void ReportGrid::MakeVisible(bool visible)
{
    // Shows or hides the page items only. m_visible is left alone, so Reflow still treats a hidden
    // grid as built and moves all of it.
    Trail("ReportGrid.MakeVisible", [&] {
        for (const QPointer<TextColumn>& column : m_columns) {
            if (!column)
                continue;
            column->Visible(visible);
            for (SubtotalLine line : {kPrimaryLine, kClientLine, kTertiaryLine}) {
                if (TextRect* field = FieldSlot(*column, line).data())
                    field->Visible(visible);
            }
        }
        for (const QPointer<TextRect>& field : m_bodyFlds) {
            if (field)
                field->Visible(visible);
        }
        for (const QPointer<LabelText>& label : m_bodyLabels) {
            if (label)
                label->Visible(visible);
        }
        for (SubtotalLine line : {kPrimaryLine, kClientLine, kTertiaryLine}) {
            if (LabelText* label = LabelSlot(line).data())
                label->Visible(visible);
        }
    });
}

void ReportGrid::CloseGrid()
{
    Trail("ReportGrid.CloseGrid", [&] {
        for (SubtotalLine line : {kPrimaryLine, kClientLine, kTertiaryLine}) {
            if (LabelText* label = LabelSlot(line).data())
                label->Close();
            // The label's column is about to be closed, and SetColumnWidth must not compare
            // against it afterwards.
            m_labelColumn[line] = nullptr;
        }
        for (const QPointer<TextRect>& field : m_bodyFlds) {
            if (field)
                field->Close();
        }
        for (const QPointer<LabelText>& label : m_bodyLabels) {
            if (label)
                label->Close();
        }
        m_bodyFlds.clear();
        m_bodyLabels.clear();
        for (const QPointer<TextColumn>& column : m_columns) {
            if (!column)
                continue;
            // The subtotal fields are reached through their column, so they have to be closed
            // before the column and before the list is cleared.
            for (SubtotalLine line : {kPrimaryLine, kClientLine, kTertiaryLine}) {
                if (TextRect* field = FieldSlot(*column, line).data())
                    field->Close();
            }
            column->Close();
        }
        m_columns.clear();
        // Cleared together with the columns, since the two lists run in parallel; BuildGrid also
        // takes over a shared key list only when this one is empty.
        m_rowKeys.clear();
    });
}

// --- What the printer reads ------------------------------------------------------

QList<TextColumn*> ReportGrid::Columns() const
{
    // Columns that are gone are left out, so a position in this list can differ from the index
    // ColumnAt takes.
    QList<TextColumn*> out;
    for (const QPointer<TextColumn>& column : m_columns) {
        if (column)
            out.append(column.data());
    }
    return out;
}

QStringList ReportGrid::RowKeys() const
{
    // Every column there: the keys as kept, shared.
    if (m_rowKeys.size() == m_columns.size()
        && std::all_of(m_columns.cbegin(), m_columns.cend(), [](const QPointer<TextColumn>& c) { return !c.isNull(); }))
        return m_rowKeys;
    QStringList out;
    // The key of a column that is gone is dropped with it, so the result pairs one to one with
    // Columns.
    for (qsizetype i = 0; i < m_columns.size() && i < m_rowKeys.size(); ++i) {
        if (m_columns.at(i))
            out.append(m_rowKeys.at(i));
    }
    return out;
}

QList<TextRect*> ReportGrid::BodyFlds() const
{
    QList<TextRect*> out;
    for (const QPointer<TextRect>& field : m_bodyFlds) {
        if (field)
            out.append(field.data());
    }
    return out;
}

QList<LabelText*> ReportGrid::BodyLabels() const
{
    QList<LabelText*> out;
    for (const QPointer<LabelText>& label : m_bodyLabels) {
        if (label)
            out.append(label.data());
    }
    return out;
}

LabelText* ReportGrid::LineLabel(SubtotalLine line) const
{
    // LabelSlot returns a reference that can be written to and is therefore not const; here the
    // slot is only read.
    return const_cast<ReportGrid*>(this)->LabelSlot(line).data();
}

QList<TextRect*> ReportGrid::LineFields(SubtotalLine line) const
{
    // The fields come in column order, and a column without a field on this line adds nothing, so
    // positions do not tell the column.
    QList<TextRect*> out;
    for (const QPointer<TextColumn>& column : m_columns) {
        if (!column)
            continue;
        if (TextRect* field = FieldSlot(*column, line).data())
            out.append(field);
    }
    return out;
}

int ReportGrid::SubtotalLineCount() const
{
    int count = 0;
    for (SubtotalLine line : {kPrimaryLine, kClientLine, kTertiaryLine}) {
        // A line counts when it has a label or at least one field, so the result lies between 0
        // and 3.
        if (LineLabel(line) || !LineFields(line).isEmpty())
            ++count;
    }
    return count;
}

QPointer<LabelText>& ReportGrid::LabelSlot(SubtotalLine line)
{
    // Returning the slot by reference lets one lookup serve both reading and filling it. Any value
    // other than the first two lines gives the tertiary slot, as in FieldSlot.
    switch (line) {
    case kPrimaryLine:
        return m_totalLabel;
    case kClientLine:
        return m_clientSubLabel;
    default:
        return m_tertiaryLabel;
    }
}

QPointer<TextRect>& ReportGrid::FieldSlot(TextColumn& column, SubtotalLine line)
{
    switch (line) {
    case kPrimaryLine:
        return column.PrimarySubtotalFld;
    case kClientLine:
        return column.SecondarySubtotalField;
    default:
        return column.TertiarySubTotalFld;
    }
}
