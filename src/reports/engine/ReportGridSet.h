#pragma once

#include "reports/engine/ReportGrid.h"
#include "reports/engine/ReportRow.h"
#include "reports/window/items/ReportPage.h"

#include <QList>
#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ReportControl;
class ReportData;
class ReportPage;

// The grids of a report page, one per data group in group order (the order
// they print in), and the page operations on all of them. The report window
// owns one; the printer reads the page and the grids.
//
// Only the groups that begin on the page being edited are laid out on it as
// grids: a firm's report of every project would otherwise hold thousands of
// column items that nobody sees. Every later group is laid out for printing
// alone, one at a time, where the one before it ends (ForEachPrintedGrid).
class ReportGridSet {
public:
    ReportGridSet(ReportPage& page, ReportControl& report);
    ~ReportGridSet();
    ReportGridSet(const ReportGridSet&) = delete;
    ReportGridSet& operator=(const ReportGridSet&) = delete;

    // Keeps the groups and builds one grid per group, each where the one
    // before ended, the first at the body's top plus the report's first
    // group offset, while the grids begin above laidOutBelow and until one
    // shows columns. Not given, laidOutBelow is as far down as the body can
    // reach while the page is edited: the footer's foot plus the header's
    // height. The template row is the first row of the first group that
    // has rows.
    void BuildDataGrids(const QList<std::shared_ptr<ReportData>>& groups, int laidOutBelow = INT_MIN);
    // Closes every grid and builds them again.
    void RefreshDataGrids(const QList<std::shared_ptr<ReportData>>& groups);
    // Closes every grid, last first, and lets them go.
    void CloseGrids();
    // Applies the report layout's grid columns to the grid: left edge,
    // column widths and alignments, wrap marks. From then on the groups
    // laid out for printing get them too.
    void ApplyGridSpecs(ReportGrid& grid);
    // Fits every grid's rows to its columns' wrap marks and widths as they
    // are now, each grid moved to where the one before now ends; Bottom
    // follows the last.
    void ReflowGrids();
    // Shows every grid's items (layout editing).
    void ShowGrids();

    // Hands every group's grid to print, in group order: the grids on the
    // page, then each later group's grid laid out alone below the one
    // before and removed once handed over (alone: the grid and its items
    // are gone when print returns, and their addresses may be taken again).
    void ForEachPrintedGrid(const std::function<void(const ReportGrid& grid, bool alone)>& print);

    // The groups laid out alone, after those with a grid on the page.
    [[nodiscard]] qsizetype AloneCount() const;
    // While one is held, the page makes items for grids laid out alone, and
    // LayOutAlone may run on several threads at once, each for groups of its
    // own; nothing else may use the set, its page or its groups meanwhile.
    // What the groups' layout reads of the data file is read as it is made,
    // on the thread that makes it.
    class AloneRun {
    public:
        explicit AloneRun(ReportGridSet& set);

    private:
        friend class ReportGridSet;
        ReportPage::PassingItems m_items;
        // By group laid out alone, while the report shows retainers: whether
        // its rows paid from one are listed.
        std::vector<bool> m_paidFromRetainerListed;
    };
    // Lays out the groups laid out alone from first up to end (counted from
    // the first of them), each below the one before from top, hands each
    // grid to print and closes it before the next; returns the top below
    // the last. A grid's items are gone when print returns, and their
    // addresses may be taken again.
    int LayOutAlone(const AloneRun& run, qsizetype first, qsizetype end, int top,
                    const std::function<void(const ReportGrid& grid)>& print) const;
    // How many grids ForEachPrintedGrid hands over: one a group.
    [[nodiscard]] int PrintedGridCount() const { return static_cast<int>(m_groups.size()); }

    // The grids on the page in group order (counts, not last indexes).
    [[nodiscard]] int GetGridCount() const { return static_cast<int>(m_grids.size()); }
    // Grid n (from 0); null past the end.
    [[nodiscard]] ReportGrid* GetNthGrid(int n) const;
    [[nodiscard]] const std::vector<std::unique_ptr<ReportGrid>>& DataGrids() const { return m_grids; }
    // The top just below the last grid on the page (where the first would
    // begin when there is none); 0 before the first build.
    [[nodiscard]] int Bottom() const { return m_bottom; }

private:
    // The layout's grid columns onto the grid (ApplyGridSpecs).
    void applySpecs(ReportGrid& grid) const;

    ReportPage& m_page;
    ReportControl& m_report;
    QList<std::shared_ptr<ReportData>> m_groups;
    std::vector<std::unique_ptr<ReportGrid>> m_grids;
    // The first row of the first group that has rows: its keys decide
    // every grid's columns.
    std::optional<ReportRow> m_templateRow;
    int m_bottom = 0;
    // The layout's columns have been applied to the grids since they were
    // built.
    bool m_specsApplied = false;
};
