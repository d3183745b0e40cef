#include "reports/engine/ReportGridSet.h"

#include "core/Trail.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportData.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/ReportPoints.h"

using ReportPoints::Whole;

ReportGridSet::ReportGridSet(ReportPage& page, ReportControl& report) : mPage(page), mReport(report) {}

ReportGridSet::~ReportGridSet() = default;

void ReportGridSet::BuildDataGrids(const QList<std::shared_ptr<ReportData>>& groups)
{
    Trail("ReportGridSet.BuildDataGrids", [&] {
        mGroups = groups;
        const ReportRow* templateRow = nullptr;
        for (const std::shared_ptr<ReportData>& group : mGroups) {
            if (group && !group->DataArr().isEmpty()) {
                templateRow = &group->DataArr().first();
                break;
            }
        }
        int top = mPage.body.Top + mReport.FirstGroupOffset;
        int number = 0;
        for (const std::shared_ptr<ReportData>& group : mGroups) {
            auto grid = std::make_unique<ReportGrid>(&mPage);
            top = grid->BuildGrid(top, group.get(), &mReport, ++number, templateRow);
            mGrids.push_back(std::move(grid));
        }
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
        for (auto it = mGrids.rbegin(); it != mGrids.rend(); ++it)
            (*it)->CloseGrid();
        mGrids.clear();
        mGroups.clear();
    });
}

bool ReportGridSet::ApplyGridSpecs(ReportGrid& grid) const
{
    return Trail("ReportGridSet.ApplyGridSpecs", [&] {
        const std::shared_ptr<MDArray> specs = mReport.GetGridSpecs();
        if (!specs)
            return false;
        grid.SetLeft(Whole(specs->GetVal(0, 0)));
        QList<int> wraps;
        for (int i = 1; i <= specs->RowCount(); ++i) {
            grid.SetColumnWidth(i - 1, Whole(specs->GetVal(i, ReportControl::kGridWidth)));
            grid.SetColumnAlignment(i - 1, Whole(specs->GetVal(i, ReportControl::kGridAlign)));
            wraps.append(Whole(specs->GetVal(i, ReportControl::kGridWrap)));
        }
        grid.WrapColumns(wraps);
        return true;
    });
}

void ReportGridSet::ShowGrids()
{
    Trail("ReportGridSet.ShowGrids", [&] {
        for (const std::unique_ptr<ReportGrid>& grid : mGrids)
            grid->MakeVisible(true);
    });
}

ReportGrid* ReportGridSet::GetNthGrid(int n) const
{
    if (n < 0 || n >= static_cast<int>(mGrids.size()))
        return nullptr;
    return mGrids.at(n).get();
}
