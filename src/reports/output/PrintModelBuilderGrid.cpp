// The grid half of PrintModelBuilder: columns, body fields and subtotal
// lines of each grid.
#include "reports/output/PrintModelBuilder.h"

#include "core/ParallelRuns.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportGrid.h"
#include "reports/engine/ReportRowSource.h"
#include "reports/engine/ReportGridSet.h"
#include "reports/window/items/LabelText.h"
#include "reports/window/items/ReportFonts.h"
#include "reports/window/items/TextColumn.h"
#include "reports/window/items/TextRect.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

void PrintModelBuilder::AddGrid(const ReportGrid& source)
{
    PrintGrid grid;
    const QList<TextColumn*> columns = source.Columns();
    // The rows after the held ones, read as the rendering reaches them.
    std::shared_ptr<PrintRowStream> rest;
    const ReportData* group = source.data();
    // Grids laid out alike show the same keys: they share one list.
    QStringList keys = source.RowKeys();
    if (keys == m_lastKeys)
        keys = m_lastKeys;
    else
        m_lastKeys = keys;
    const bool retainers = group && group->RptCtl && group->RptCtl->IncludeRetainers;
    if (group && group->RestRows && group->RestRows->Count() > 0)
        rest = std::make_shared<PrintRowStream>(group->RestRows, keys, retainers);
    // The columns are read into the builder's own, made once and filled
    // again grid after grid: most grids fold them into a shape shared with
    // the grid before and their held cells, and keep none of their own.
    QList<PrintColumn>& made = m_madeColumns;
    qsizetype count = 0;
    for (qsizetype index = 0; index < columns.size(); ++index) {
        const TextColumn* column = columns.at(index);
        if (!column)
            continue;
        // The font is given as the column is made: a font made empty first
        // would ask for the application's, under a lock of the whole
        // program that the grids laid out side by side would wait on.
        const QFont font = ReportFonts::Font(column->TextFont, column->FontSize, column->Bold);
        if (made.size() <= count)
            made.append(PrintColumn{.left = 0,
                                    .width = 0,
                                    .align = 0,
                                    .wrap = false,
                                    .style = {.font = font, .color = Qt::black, .lineSpacing = 0},
                                    .cells = {},
                                    .italics = {},
                                    .keptEnds = {},
                                    .rest = nullptr,
                                    .restColumn = 0,
                                    .names = nullptr});
        PrintColumn& c = made[count++];
        c.left = column->Left();
        c.width = column->Width();
        c.align = column->GetAlign();
        c.wrap = column->WrapText;
        c.style = {.font = font, .color = column->TextColor, .lineSpacing = 0};
        c.cells.clear();
        c.italics.clear();
        c.keptEnds.clear();
        c.rest = rest;
        c.restColumn = static_cast<int>(index);
        c.names = column->ListNames;
        c.cells.reserve(column->RowCount());
        c.italics.reserve(column->RowCount());
        for (int row = 1; row <= column->RowCount(); ++row) {
            c.cells << column->Cell(row);
            c.italics << column->RowItalic(row);
        }
        if (!column->KeptEnds.isEmpty())
            for (int row = 1; row <= column->RowCount(); ++row)
                c.keptEnds << column->KeptEnd(row);
        grid.pageBreakAfterSubtotals = grid.pageBreakAfterSubtotals || column->PageBreaksAfterSubtotals;
    }
    if (made.size() > count)
        made.remove(count, made.size() - count);
    const ReportGrid::SubtotalLine lines[3] = {ReportGrid::kPrimaryLine, ReportGrid::kClientLine,
                                               ReportGrid::kTertiaryLine};
    const QList<TextRect*> bodyFields = source.BodyFlds();
    const std::array<QList<TextRect*>, 3> lineFields = {source.LineFields(lines[0]), source.LineFields(lines[1]),
                                                        source.LineFields(lines[2])};
    // The grid's items are held with room for them alone: a firm's report
    // holds a grid for each of its many groups.
    {
        const auto present = [](const QList<TextRect*>& fields) {
            return std::count_if(fields.cbegin(), fields.cend(), [](const TextRect* field) { return field; });
        };
        qsizetype items = present(bodyFields);
        for (int k = 0; k < 3; ++k)
            items += present(lineFields[size_t(k)]) + (source.LineLabel(lines[k]) ? 1 : 0);
        grid.items.All().reserve(items);
    }
    for (const TextRect* field : bodyFields)
        if (field)
            grid.items.AddBody(indexOf(field));
    for (int k = 0; k < 3; ++k) {
        for (const TextRect* field : lineFields[size_t(k)]) {
            if (!field)
                continue;
            const int index = indexOf(field);
            grid.items.AddToLine(k, index);
            m_model.texts[index].fitWidth = true;
        }
        if (const LabelText* label = source.LineLabel(lines[k])) {
            const int index = indexOf(label);
            grid.items.AddToLine(k, index);
            // A name too long for the line is cut; the line still says
            // what it is, and which of the names that read alike up to the
            // cut.
            const QString term = Prefs::StringPrefs(Prefs::kSubtotalTerm).trimmed();
            PrintText& text = m_model.texts[index];
            const QString shown = text.Text().trimmed();
            const QString named = group && !group->MainBodyFldKeptEnd.isEmpty()
                                      ? group->MainBodyFldKeptEnd + QLatin1Char(' ') + term
                                      : QString();
            PrintLabelCut cut;
            if (!term.isEmpty() && !named.isEmpty() && shown.endsWith(named))
                cut.keptEnds << named;
            if (!term.isEmpty() && shown.endsWith(term))
                cut.keptEnds << term;
            // What the label names, cut among every name a group can have.
            QString name = shown;
            if (!term.isEmpty() && name.endsWith(term))
                name.chop(term.size());
            name = name.trimmed();
            if (group && group->RptCtl && !name.isEmpty()) {
                cut.groupName = name;
                cut.groupNames = group->RptCtl->GroupNames();
            }
            if (!cut.keptEnds.isEmpty() || cut.groupNames)
                text.labelCut = labelCut(std::move(cut));
        }
    }
    grid.bodyFldOnly = source.BodyFldOnly;
    grid.hasPrimarySubtotal = source.HasPrimarySubtotal;
    grid.hasClientSubtotal = source.HasClientSubtotal;
    grid.wrappedColumn = source.WrappedColumnNum();
    grid.textRunsOver = group && group->InvoiceAddition && group->RptCtl && group->RptCtl->IsInvoice();
    grid.rest = rest;
    fold(grid, made, group, keys, retainers);
    // The grid's stream is its own alone: a stream held once is read again
    // in place by a rendering of its own (PrintGrid::TakeOwnRest).
    for (PrintColumn& column : made)
        column.rest.reset();
    m_model.grids.append(std::move(grid));
}

namespace {

bool sameSettings(const PrintColumn& a, const PrintColumn& b)
{
    return a.left == b.left && a.width == b.width && a.align == b.align && a.wrap == b.wrap
        && a.style.font == b.style.font && a.style.color == b.style.color && a.style.lineSpacing == b.style.lineSpacing
        && a.restColumn == b.restColumn && a.names == b.names;
}

// Columns laid out alike, column by column.
bool sameShape(const QList<PrintColumn>& a, const QList<PrintColumn>& b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), sameSettings);
}

} // namespace

void PrintModelBuilder::fold(PrintGrid& grid, const QList<PrintColumn>& columns, const ReportData* group,
                             const QStringList& keys, bool retainers)
{
    const qsizetype count = columns.size();
    const auto keepOwn = [&] { grid.columns = columns; };
    if (count == 0)
        return keepOwn();
    const qsizetype rows = columns.front().cells.size();
    bool keptEnds = false;
    for (const PrintColumn& column : columns) {
        if (column.cells.size() != rows || column.italics.size() != rows
            || (!column.keptEnds.isEmpty() && column.keptEnds.size() != rows))
            return keepOwn(); // columns of unlike rows keep their own
        keptEnds = keptEnds || !column.keptEnds.isEmpty();
    }
    // Cells that are the group's rows as they are keep those rows, which
    // the group holds anyway, in place of a copy of their texts.
    bool fromRows = group && keys.size() == count && group->DataArr().size() == rows;
    for (qsizetype c = 0; fromRows && c < count; ++c) {
        const PrintColumn& column = columns.at(c);
        fromRows = ReportGrid::CellsAre(group->DataArr(), keys.at(c), retainers, column.cells, column.italics,
                                        column.keptEnds);
    }
    if (fromRows) {
        grid.heldRows = group->DataArr();
        grid.heldKeys = keys;
        grid.heldRetainers = retainers;
    } else {
        auto held = std::make_shared<PrintGrid::HeldCells>();
        held->cells.reserve(rows * count);
        held->italics.reserve(rows * count);
        for (qsizetype r = 0; r < rows; ++r) {
            for (const PrintColumn& column : columns) {
                held->cells << column.cells.at(r);
                held->italics << column.italics.at(r);
                if (keptEnds)
                    held->keptEnds << column.keptEnds.value(r);
            }
        }
        if (rows > 0)
            grid.held = std::move(held);
    }
    if (!m_lastShape || !sameShape(*m_lastShape, columns)) {
        QList<PrintColumn> shape = columns;
        for (PrintColumn& column : shape) {
            column.cells = {};
            column.italics = {};
            column.keptEnds = {};
            column.rest.reset();
        }
        m_lastShape = std::make_shared<const QList<PrintColumn>>(std::move(shape));
    }
    grid.shape = m_lastShape;
}

struct PrintModelBuilder::LabelCuts {
    std::mutex gate;
    std::unordered_map<QString, std::unique_ptr<const PrintLabelCut>> kept;
};

const std::shared_ptr<PrintModelBuilder::LabelCuts>& PrintModelBuilder::labelCuts()
{
    if (!m_labelCuts) {
        m_labelCuts = std::make_shared<LabelCuts>();
        m_model.labelCutsHeld = m_labelCuts;
    }
    return m_labelCuts;
}

const PrintLabelCut* PrintModelBuilder::labelCut(PrintLabelCut cut)
{
    // A character no name or term holds parts the key's texts; the names a
    // cut is made among (the report's, one list a run) are part of it too.
    constexpr QChar kPart(0x1f);
    QString key = QString::number(quintptr(cut.groupNames.get()), 16) + kPart + cut.groupName;
    for (const QString& end : std::as_const(cut.keptEnds))
        key += kPart + end;
    LabelCuts& cuts = *labelCuts();
    const std::lock_guard<std::mutex> lock(cuts.gate);
    std::unique_ptr<const PrintLabelCut>& kept = cuts.kept[key];
    if (!kept)
        kept = std::make_unique<const PrintLabelCut>(std::move(cut));
    return kept.get();
}

void PrintModelBuilder::AddPassingGrid(const ReportGrid& grid)
{
    QList<const TextRect*> added;
    m_passing = &added;
    AddGrid(grid);
    m_passing = nullptr;
    for (const TextRect* item : std::as_const(added))
        m_index.remove(item);
}

namespace {

// The groups laid out alone go to other threads in runs of at least so
// many: a shorter run gains less than handing it over costs.
constexpr qsizetype kLeastAloneRun = 32;
// Runs a lane: groups differ in what they cost, so each lane takes its next
// run as it ends one, and none is left with a long last run alone.
constexpr int kRunsALane = 4;
// A run of at least so many groups holds its texts in whole lists from the
// first: a group has several texts.
constexpr qsizetype kWholeListsRun = PrintTexts::kListItems / 8;

} // namespace

ReportPrintModel PrintModelBuilder::Build(const ReportPage& page, ReportGridSet& grids,
                                          const QString& windowTitle)
{
    // The page's own items first: a grid laid out for printing alone adds
    // none of them.
    PrintModelBuilder builder(page, windowTitle);
    // The grids on the page and the runs keep one set of label cuts.
    const std::shared_ptr<LabelCuts>& cuts = builder.labelCuts();
    // A firm's report has a grid for each of its many groups.
    builder.m_model.grids.reserve(grids.PrintedGridCount());
    for (const std::unique_ptr<ReportGrid>& grid : grids.DataGrids())
        builder.AddGrid(*grid);
    // Most of them are laid out alone, in runs of groups side by side, each
    // run from where the grids on the page end and then lowered to where
    // the run before it ends: a grid laid out lower is the same grid lower.
    const qsizetype alone = grids.AloneCount();
    const int runCount =
        static_cast<int>(std::clamp<qsizetype>(alone / kLeastAloneRun, 1, ParallelRuns::Lanes() * kRunsALane));
    std::vector<std::unique_ptr<PrintModelBuilder>> built;
    for (int r = 0; r < runCount; ++r) {
        built.push_back(std::unique_ptr<PrintModelBuilder>(new PrintModelBuilder()));
        built.back()->m_labelCuts = cuts;
        const qsizetype runGrids = alone * (r + 1) / runCount - alone * r / runCount;
        if (runGrids >= kWholeListsRun)
            built.back()->m_model.texts.MakeWholeLists();
        // A run's grids are held with room for them alone: grown as they
        // come, the runs would hold up to twice the room of every grid,
        // beside the model's own list of them once they are put together.
        built.back()->m_model.grids.reserve(runGrids);
    }
    std::vector<int> bottoms(static_cast<size_t>(runCount), 0);
    const int top = grids.Bottom();
    {
        const ReportGridSet::AloneRun aloneRun(grids);
        ParallelRuns::Run(runCount, [&](int r) {
            PrintModelBuilder& run = *built[static_cast<size_t>(r)];
            bottoms[static_cast<size_t>(r)] =
                grids.LayOutAlone(aloneRun, alone * r / runCount, alone * (r + 1) / runCount, top,
                                  [&run](const ReportGrid& grid) { run.AddPassingGrid(grid); });
        });
    }
    // Each run's items are lowered to where the runs before it end and
    // renumbered after theirs, side by side; the model then takes every
    // run's texts as the run holds them, and its grids in order. Each run
    // goes as soon as it is taken: a report of many groups holds its items
    // once, not twice, while the model is put together.
    std::vector<int> bases(static_cast<size_t>(runCount), 0);
    std::vector<int> shifts(static_cast<size_t>(runCount), 0);
    qsizetype gridCount = builder.m_model.grids.size();
    {
        qsizetype base = builder.m_model.texts.size();
        int reached = top;
        for (int r = 0; r < runCount; ++r) {
            bases[static_cast<size_t>(r)] = static_cast<int>(base);
            shifts[static_cast<size_t>(r)] = reached - top;
            base += built[static_cast<size_t>(r)]->m_model.texts.size();
            gridCount += built[static_cast<size_t>(r)]->m_model.grids.size();
            reached += bottoms[static_cast<size_t>(r)] - top;
        }
    }
    ParallelRuns::Run(runCount, [&](int r) {
        built[static_cast<size_t>(r)]->moveBy(bases[static_cast<size_t>(r)], shifts[static_cast<size_t>(r)]);
    });
    builder.m_model.grids.reserve(gridCount);
    for (int r = 0; r < runCount; ++r) {
        builder.append(std::move(*built[static_cast<size_t>(r)]));
        built[static_cast<size_t>(r)].reset();
    }
    return std::move(builder.m_model);
}

void PrintModelBuilder::moveBy(int base, int shift)
{
    const auto moved = [base](int& index) {
        if (index >= 0)
            index += base;
    };
    for (PrintText& text : m_model.texts) {
        moved(text.label);
        text.rect.translate(0, shift);
    }
    for (PrintGrid& grid : m_model.grids) {
        for (int& index : grid.items.All())
            moved(index);
    }
}

void PrintModelBuilder::append(PrintModelBuilder&& grids)
{
    m_model.texts.Append(std::move(grids.m_model.texts));
    // The shape the run's grids share, taken for this builder's last.
    const QList<PrintColumn>* sharedFrom = nullptr;
    for (PrintGrid& grid : grids.m_model.grids) {
        if (grid.shape && grid.shape != m_lastShape) {
            if (grid.shape.get() == sharedFrom) {
                grid.shape = m_lastShape;
            } else {
                if (m_lastShape && sameShape(*m_lastShape, *grid.shape)) {
                    sharedFrom = grid.shape.get();
                    grid.shape = m_lastShape;
                } else {
                    sharedFrom = nullptr;
                    m_lastShape = grid.shape;
                }
            }
        }
        if (!grid.heldKeys.isEmpty()) {
            if (grid.heldKeys == m_lastKeys)
                grid.heldKeys = m_lastKeys;
            else
                m_lastKeys = grid.heldKeys;
        }
        m_model.grids.append(std::move(grid));
    }
}
