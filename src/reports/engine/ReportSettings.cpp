/*
 * Copies a report's page settings and layout out of its control and writes them back, either whole
 * or as a snapshot whose restore leaves part of the current page as it is.
 */
#include "reports/engine/ReportSettings.h"

#include "core/Trail.h"
#include "reports/engine/ReportControl.h"

ReportSettings ReportSettings::Of(const ReportControl& report)
{
    return {report.Page, report.Layout()};
}

void ReportSettings::ApplyTo(ReportControl& report) const
{
    report.Page = Page;
    report.SetLayout(Layout);
}

std::unique_ptr<ReportSettings> ReportSettings::Snapshot(const ReportControl& report)
{
    return Trail("ReportSettings.Snapshot", [&] {
        auto s = std::make_unique<ReportSettings>(ReportSettings{report.Page, report.Layout()});
        // Without a logo file, snapshots that differ only in these four values come out alike;
        // restoring one sets them to 0 in the report.
        if (s->Page.LogoFile.isEmpty())
            s->Page.LogoLeft = s->Page.LogoTop = s->Page.LogoScale = s->Page.LogoLayer = 0;
        return s;
    });
}

void ReportSettings::RestoreSnapshot(ReportControl& report) const
{
    Trail("ReportSettings.RestoreSnapshot", [&] {
        // Starts from the stored page, so a field not copied from now below, such as LogoFile, is
        // restored; a new field is too, unless added here.
        ReportPageLayout page = Page;
        const ReportPageLayout& now = report.Page;
        page.TitleAlign = now.TitleAlign;
        page.TitleBackFill = now.TitleBackFill;
        page.TitleFillColor = now.TitleFillColor;
        page.TitleLineWidth = now.TitleLineWidth;
        page.TitleLineColor = now.TitleLineColor;
        page.LeftMargin = now.LeftMargin;
        page.PageSetupString = now.PageSetupString;
        page.BackgroundFile = now.BackgroundFile;
        page.BackgroundOnFirstPageOnly = now.BackgroundOnFirstPageOnly;
        page.HeaderOnFirstPageOnly = now.HeaderOnFirstPageOnly;
        page.PageCountType = now.PageCountType;
        page.PrintDateType = now.PrintDateType;
        report.Page = page;
        report.SetLayout(Layout);
    });
}
