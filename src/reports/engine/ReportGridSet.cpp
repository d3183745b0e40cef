#include "reports/engine/ReportGridSet.h"

#include "core/Trail.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportData.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/ReportPoints.h"
#include "reports/window/items/TextColumn.h"

using ReportPoints::Whole;

ReportGridSet::ReportGridSet(ReportPage& page, ReportControl& report) : m_page(page), m_report(report) {}

ReportGridSet::~ReportGridSet() = default;

void ReportGridSet::BuildDataGrids(const QList<std::shared_ptr<ReportData>>& groups)
{
    Trail("ReportGridSet.BuildDataGrids", [&] {
        m_groups = groups;
        const ReportRow* templateRow = nullptr;
        for (const std::shared_ptr<ReportData>& group : m_groups) {
            if (group && !group->DataArr().isEmpty()) {
                templateRow = &group->DataArr().first();
                break;
            }
        }
        int top = m_page.body.Top + m_report.Page.FirstGroupOffset;
        int number = 0;
        for (const std::shared_ptr<ReportData>& group : m_groups) {
            auto grid = std::make_unique<ReportGrid>(&m_page);
            top = grid->BuildGrid(top, group.get(), &m_report, ++number, templateRow);
            m_grids.push_back(std::move(grid));
        }
        m_bottom = top;
    });
}

void ReportGridSet::RefreshDataGrids(const QList<std::shared_ptr<ReportData>>& groups)
{
    Trail("ReportGridSet.RefreshDataGrids", [&] {
        // The groups may be the ones kept; hold them while the grids go.
        const QList<std::shared_ptr<ReportData>> keep = groups;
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
        m_groups.clear();
    });
}

void ReportGridSet::ApplyGridSpecs(ReportGrid& grid) const
{
    Trail("ReportGridSet.ApplyGridSpecs", [&] {
        const ReportLayout& layout = m_report.Layout();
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

ReportGrid* ReportGridSet::GetNthGrid(int n) const
{
    if (n < 0 || n >= static_cast<int>(m_grids.size()))
        return nullptr;
    return m_grids.at(n).get();
}
