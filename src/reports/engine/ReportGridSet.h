#pragma once

#include "reports/engine/ReportGrid.h"

#include <QList>
#include <memory>
#include <vector>

class ReportControl;
class ReportData;
class ReportPage;

// The grids of a report page, one per data group in group order (the order
// they print in), and the page operations on all of them. The report window
// owns one; the printer reads the page and the grids.
class ReportGridSet {
public:
    ReportGridSet(ReportPage& page, ReportControl& report);
    ~ReportGridSet();
    ReportGridSet(const ReportGridSet&) = delete;
    ReportGridSet& operator=(const ReportGridSet&) = delete;

    // Keeps the groups and builds one grid per group, each where the one
    // before ended, the first at the body's top plus the report's first
    // group offset. The template row is the first row of the first group
    // that has rows.
    void BuildDataGrids(const QList<std::shared_ptr<ReportData>>& groups);
    // Closes every grid and builds them again.
    void RefreshDataGrids(const QList<std::shared_ptr<ReportData>>& groups);
    // Closes every grid, last first, and lets them go.
    void CloseGrids();
    // Applies the report layout's grid columns to the grid: left edge,
    // column widths and alignments, wrap marks.
    void ApplyGridSpecs(ReportGrid& grid) const;
    // Fits every grid's rows to its columns' wrap marks and widths as they
    // are now, each grid moved to where the one before now ends; Bottom
    // follows the last.
    void ReflowGrids();
    // Shows every grid's items (layout editing).
    void ShowGrids();

    // The grids in group order (counts, not last indexes).
    [[nodiscard]] int GetGridCount() const { return static_cast<int>(m_grids.size()); }
    // Grid n (from 0); null past the end.
    [[nodiscard]] ReportGrid* GetNthGrid(int n) const;
    [[nodiscard]] const std::vector<std::unique_ptr<ReportGrid>>& DataGrids() const { return m_grids; }
    // The top just below the last grid built (where the first would begin
    // when there is none); 0 before the first build.
    [[nodiscard]] int Bottom() const { return m_bottom; }

private:
    ReportPage& m_page;
    ReportControl& m_report;
    QList<std::shared_ptr<ReportData>> m_groups;
    std::vector<std::unique_ptr<ReportGrid>> m_grids;
    int m_bottom = 0;
};
