#include "reports/window/LayoutState.h"

#include "reports/engine/ReportControl.h"

LayoutState LayoutState::Take(const ReportControl& report)
{
    LayoutState state;
    state.Values = *ReportSettings::Take(report);
    state.TitleAlign = report.TitleAlign;
    state.TitleBackFill = report.TitleBackFill;
    state.TitleFillColor = report.TitleFillColor;
    state.TitleLineWidth = report.TitleLineWidth;
    state.TitleLineColor = report.TitleLineColor;
    state.LeftMargin = report.LeftMargin;
    state.BackgroundFile = report.BackgroundFile;
    state.BackgroundOnFirstPageOnly = report.BackgroundOnFirstPageOnly;
    state.PageCountType = report.PageCountType;
    state.PrintDateType = report.PrintDateType;
    state.PageSetupString = report.PageSetupString;
    state.HeaderOnFirstPageOnly = report.HeaderOnFirstPageOnly;
    return state;
}

void LayoutState::ApplyTo(ReportControl& report) const
{
    Values.ApplyTo(report);
    report.TitleAlign = TitleAlign;
    report.TitleBackFill = TitleBackFill;
    report.TitleFillColor = TitleFillColor;
    report.TitleLineWidth = TitleLineWidth;
    report.TitleLineColor = TitleLineColor;
    report.LeftMargin = LeftMargin;
    report.BackgroundFile = BackgroundFile;
    report.BackgroundOnFirstPageOnly = BackgroundOnFirstPageOnly;
    report.PageCountType = PageCountType;
    report.PrintDateType = PrintDateType;
    report.PageSetupString = PageSetupString;
    report.HeaderOnFirstPageOnly = HeaderOnFirstPageOnly;
}
