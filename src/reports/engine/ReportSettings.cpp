#include "reports/engine/ReportSettings.h"

#include "core/Trail.h"
#include "reports/engine/ReportControl.h"

std::unique_ptr<ReportSettings> ReportSettings::Take(const ReportControl& report)
{
    return Trail("ReportSettings.Take", [&] {
        auto s = std::make_unique<ReportSettings>();
        s->TextFont = report.TextFont;
        s->FontSize = report.FontSize;
        s->Layout = report.Layout();
        s->ReportTitle = report.Title();
        s->TitleLeft = report.TitleLeft;
        s->TitleTop = report.TitleTop;
        s->TitleWidth = report.TitleWidth;
        s->TitleHeight = report.TitleHeight;
        s->TitleSize = report.TitleSize;
        s->TitleFont = report.TitleFont;
        s->TitleLineSpacing = report.TitleLineSpacing;
        s->TitleBold = report.TitleBold;
        s->TitleItalic = report.TitleItalic;
        s->TitleUnderline = report.TitleUnderline;
        s->TitleTextColor = report.TitleTextColor;
        s->LogoFile = report.LogoFile;
        if (!report.LogoFile.isEmpty()) {
            s->LogoLeft = report.LogoLeft;
            s->LogoTop = report.LogoTop;
            s->LogoScale = report.LogoScale;
            s->LogoLayer = report.LogoLayer;
        }
        s->BodyLabelLeft = report.BodyLabelLeft;
        s->ColumnTextLeading = report.ColumnTextLeading;
        s->FieldFont = report.FieldFont;
        s->FieldSize = report.FieldSize;
        s->FooterHeight = report.GetFooterHeight();
        s->HeaderHeight = report.GetHeaderHeight();
        s->ShowLabels = report.ShowLabels;
        s->ShowHeaderLine = report.ShowHeaderLine;
        s->HeaderLineWidth = report.HeaderLineWidth;
        s->HeaderLineColor = report.HeaderLineColor;
        s->FirstGroupOffset = report.FirstGroupOffset;
        s->InterProjectOffset = report.InterProjectOffset;
        s->IncludeColumnLabels = report.IncludeColumnLabels;
        s->ColumnLabelTextColor = report.ColumnLabelTextColor;
        return s;
    });
}

void ReportSettings::ApplyTo(ReportControl& report) const
{
    Trail("ReportSettings.ApplyTo", [&] {
        report.TextFont = TextFont;
        report.FontSize = FontSize;
        report.SetLayout(Layout);
        report.Title(ReportTitle);
        report.TitleLeft = TitleLeft;
        report.TitleTop = TitleTop;
        report.TitleWidth = TitleWidth;
        report.TitleHeight = TitleHeight;
        report.TitleSize = TitleSize;
        report.TitleFont = TitleFont;
        report.TitleBold = TitleBold;
        report.TitleItalic = TitleItalic;
        report.TitleUnderline = TitleUnderline;
        report.TitleLineSpacing = TitleLineSpacing;
        report.TitleTextColor = TitleTextColor;
        report.LogoFile = LogoFile;
        report.LogoLeft = LogoLeft.value_or(0);
        report.LogoTop = LogoTop.value_or(0);
        report.LogoScale = LogoScale.value_or(0);
        report.LogoLayer = LogoLayer.value_or(0);
        report.BodyLabelLeft = BodyLabelLeft;
        report.ColumnTextLeading = ColumnTextLeading;
        report.FieldFont = FieldFont;
        report.FieldSize = FieldSize;
        report.SetFooterHeight(FooterHeight);
        report.SetHeaderHeight(HeaderHeight);
        report.ShowLabels = ShowLabels;
        report.ShowHeaderLine = ShowHeaderLine;
        report.HeaderLineWidth = HeaderLineWidth;
        report.HeaderLineColor = HeaderLineColor;
        report.FirstGroupOffset = FirstGroupOffset;
        report.InterProjectOffset = InterProjectOffset;
        report.IncludeColumnLabels = IncludeColumnLabels;
        report.ColumnLabelTextColor = ColumnLabelTextColor;
    });
}
