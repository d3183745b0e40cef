/*
 * Stacks a report's groups on the page as grids, each starting where the one before it ended, and
 * stops making them once their drawn rows would reach a given limit. The groups left over stay as
 * data and are laid out one at a time, printed and closed when the printer walks the grids. Layout
 * edits go to the grids on the page and are followed by a reflow; a flag makes the grids laid out
 * later repeat them. The grids point into the groups, so grids are always dropped before the
 * groups are let go.
 */
#include "reports/engine/ReportGridSet.h"

#include "core/Trail.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportData.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/ReportPoints.h"
#include "reports/window/items/TextColumn.h"

#include <QScopeGuard>

#include <algorithm>
#include <climits>
#include <utility>

using ReportPoints::Whole;

ReportGridSet::ReportGridSet(ReportPage& page, ReportControl& report) : m_page(page), m_report(report) {}

ReportGridSet::~ReportGridSet()
{
    // The grids read their groups: they go first.
    m_grids.clear();
    ReportData::LetGo(std::exchange(m_groups, {}));
}

// Expects no grids to be left from an earlier build: numbering goes on from the size of m_grids,
// and the groups that old grids read are replaced here. RefreshDataGrids closes them first.
void ReportGridSet::BuildDataGrids(const QList<std::shared_ptr<ReportData>>& groups, int laidOutBelow)
{
    Trail("ReportGridSet.BuildDataGrids", [&] {
        m_groups = groups;
        m_templateRow.reset();
        m_specsApplied = false;
        for (const std::shared_ptr<ReportData>& group : m_groups) {
            if (group && !group->DataArr().isEmpty()) {
                // The row is kept in the set, so grids laid out later for printing get the same
                // columns as those on the page.
                m_templateRow = group->DataArr().first();
                break;
            }
        }
        // The body may grow into the footer while the page is edited, and
        // its items rise by as much as the header shrinks.
        if (laidOutBelow == INT_MIN)
            laidOutBelow = std::max(m_page.body.Bottom(), m_page.footer.Bottom()) + m_page.header.Height;
        const ReportRow* templateRow = m_templateRow ? &*m_templateRow : nullptr;
        int top = m_page.body.Top + m_report.Page.FirstGroupOffset;
        // How far the grids reach once their rows are drawn.
        int reached = top;
        // Until some grid shows columns the limit does not stop the loop. With a limit of 700, two
        // caption-only groups reaching 720 are followed by a third grid.
        bool columnsShown = false;
        for (const std::shared_ptr<ReportData>& group : m_groups) {
            // The totals row stands under the first grid that shows columns.
            if (!m_grids.empty() && columnsShown && reached >= laidOutBelow)
                break;
            auto grid = std::make_unique<ReportGrid>(&m_page);
            const int before = top;
            top = grid->BuildGrid(top, group.get(), &m_report, static_cast<int>(m_grids.size()) + 1, templateRow);
            // Only the reach counts the unmeasured height. A grid from 100 to 300 with 40
            // unmeasured points adds 240 to the reach, while the next grid still starts at 300.
            reached += top - before + grid->UnmeasuredRowsHeight();
            columnsShown = columnsShown || !grid->Columns().isEmpty();
            m_grids.push_back(std::move(grid));
        }
        m_bottom = top;
    });
}

// The grids on the page come first, in order, then the remaining groups. A grid passed with alone
// set is destroyed after the call, so the callback must not keep it.
void ReportGridSet::ForEachPrintedGrid(const std::function<void(const ReportGrid& grid, bool alone)>& print)
{
    Trail("ReportGridSet.ForEachPrintedGrid", [&] {
        for (const std::unique_ptr<ReportGrid>& grid : m_grids)
            print(*grid, false);
        const AloneRun run(*this);
        (void)LayOutAlone(run, 0, AloneCount(), m_bottom, [&](const ReportGrid& grid) { print(grid, true); });
    });
}

// Settles for each group without a grid on the page whether its retainer rows are listed, before
// any of those grids is built. When the report leaves retainers out or is an invoice the list
// stays empty, and no grid is told anything.
ReportGridSet::AloneRun::AloneRun(ReportGridSet& set) : m_items(set.m_page)
{
    if (!set.m_report.IncludeRetainers || set.m_report.IsInvoice())
        return;
    const qsizetype onPage = static_cast<qsizetype>(set.m_grids.size());
    m_paidFromRetainerListed.reserve(static_cast<size_t>(set.AloneCount()));
    for (qsizetype n = onPage; n < set.m_groups.size(); ++n) {
        const ReportData* group = set.m_groups.at(n).get();
        // One entry is added for every group, false for a null one, so positions match: with 3
        // grids on the page, group index 5 has entry 2.
        m_paidFromRetainerListed.push_back(group && !group->TertiarySubtotals
                                           && set.m_report.ListsRowsPaidFromRetainer(*group));
    }
}

qsizetype ReportGridSet::AloneCount() const
{
    // Grids take groups from the front, so the difference is the number left at the end: 8 groups
    // and 3 grids leave 5.
    return std::max<qsizetype>(0, m_groups.size() - static_cast<qsizetype>(m_grids.size()));
}

// The range counts from the first group without a grid on the page and excludes its end. With 3
// grids there, first 2 and end 4 lay out group indexes 5 and 6 as grids 6 and 7. The returned top
// is where a following range would start.
int ReportGridSet::LayOutAlone(const AloneRun& run, qsizetype first, qsizetype end, int top,
                               const std::function<void(const ReportGrid& grid)>& print) const
{
    return Trail("ReportGridSet.LayOutAlone", [&] {
        const ReportRow* templateRow = m_templateRow ? &*m_templateRow : nullptr;
        const qsizetype onPage = static_cast<qsizetype>(m_grids.size());
        // Each grid is made off the page's scene, printed and closed before
        // the next.
        for (qsizetype n = onPage + first; n < onPage + std::min(end, AloneCount()); ++n) {
            ReportGrid grid(&m_page);
            // Declared after the grid, the guard runs before the grid is destroyed, even when
            // printing throws.
            const auto closing = qScopeGuard([&grid] { grid.CloseGrid(); });
            if (const auto known = static_cast<size_t>(n - onPage); known < run.m_paidFromRetainerListed.size())
                grid.KnowRowsPaidFromRetainer(run.m_paidFromRetainerListed[known]);
            top = grid.BuildGrid(top, m_groups.at(n).get(), &m_report, static_cast<int>(n) + 1, templateRow);
            // As the grids on the page were edited.
            if (m_specsApplied) {
                applySpecs(grid);
                // The rows are fitted again to the edited widths and wraps; the shift is 0 because
                // the grid was already built at its right top.
                top = grid.Reflow(0);
            }
            print(grid);
        }
        return top;
    });
}

void ReportGridSet::RefreshDataGrids(const QList<std::shared_ptr<ReportData>>& groups)
{
    Trail("ReportGridSet.RefreshDataGrids", [&] {
        // The groups may be the ones kept; hold them while the grids go.
        const QList<std::shared_ptr<ReportData>> keep = groups;
        // This also clears the mark for applied layout edits, so the rebuilt grids start with
        // their own values.
        CloseGrids();
        BuildDataGrids(keep);
    });
}

void ReportGridSet::CloseGrids()
{
    Trail("ReportGridSet.CloseGrids", [&] {
        for (auto it = m_grids.rbegin(); it != m_grids.rend(); ++it)
            (*it)->CloseGrid();
        m_grids.clear();
        ReportData::LetGo(std::exchange(m_groups, {}));
        m_templateRow.reset();
        m_specsApplied = false;
    });
}

void ReportGridSet::ApplyGridSpecs(ReportGrid& grid)
{
    // Set only here, not in applySpecs, which the const print path shares.
    m_specsApplied = true;
    applySpecs(grid);
}

void ReportGridSet::applySpecs(ReportGrid& grid) const
{
    Trail("ReportGridSet.ApplyGridSpecs", [&] {
        const ReportLayout& layout = m_report.Layout();
        // SetLeft moves the first column alone. The others follow because the loop sets every
        // shown column's width from left to right, packing each against the one before it.
        grid.SetLeft(Whole(layout.gridLeft.Number()));
        // Each grid column takes the layout row of the field it shows: the
        // grid's order need not be the layout's. A column without a row
        // keeps its own values.
        const QList<TextColumn*> columns = grid.Columns();
        QList<int> wraps;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const TextColumn* shown = columns.at(i);
            const GridColumnSpec* row = nullptr;
            for (const GridColumnSpec& spec : layout.columns) {
                if (shown && spec.id.Is(shown->ID)) {
                    row = &spec;
                    break;
                }
            }
            if (!row) {
                // Its left edge still follows the column before it.
                if (shown)
                    grid.SetColumnWidth(static_cast<int>(i), shown->Width());
                // Every column adds an entry, even a missing one, because WrapColumns matches
                // marks to columns by index.
                wraps.append(shown && shown->WrapText ? 1 : 0);
                continue;
            }
            grid.SetColumnWidth(static_cast<int>(i), Whole(row->width.Number()));
            grid.SetColumnAlignment(static_cast<int>(i), Whole(row->align.Number()));
            wraps.append(Whole(row->wrap.Number()));
        }
        grid.WrapColumns(wraps);
    });
}

void ReportGridSet::ReflowGrids()
{
    Trail("ReportGridSet.ReflowGrids", [&] {
        int shift = 0;
        for (const std::unique_ptr<ReportGrid>& grid : m_grids) {
            const int before = grid->Bottom();
            // Reflow returns the new bottom, so the difference is what the next grid must move. If
            // grid 1 goes from 300 to 340, grid 2 is shifted by 40; if it then ends at 530 instead
            // of 500, 30 is passed on.
            shift = grid->Reflow(shift) - before;
        }
        m_bottom += shift;
    });
}

void ReportGridSet::ShowGrids()
{
    Trail("ReportGridSet.ShowGrids", [&] {
        for (const std::unique_ptr<ReportGrid>& grid : m_grids)
            grid->MakeVisible(true);
    });
}

// Counts from 0, while the grids' own numbers start at 1. Gives null outside the grids on the
// page; the set keeps ownership, so the pointer is good only until the grids are closed.
ReportGrid* ReportGridSet::GetNthGrid(int n) const
{
    if (n < 0 || n >= static_cast<int>(m_grids.size()))
        return nullptr;
    return m_grids.at(n).get();
}
