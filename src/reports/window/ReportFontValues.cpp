#include "reports/window/ReportFontValues.h"

#include "reports/engine/ReportControl.h"

#include <cmath>

ReportFontValues ReportFontValues::Of(const ReportControl& report)
{
    ReportFontValues values;
    values.ColumnFont = report.TextFont;
    values.ColumnSize = report.FontSize;
    values.Spacing = report.ColumnTextLeading;
    values.FieldFont = report.FieldFont;
    values.FieldSize = report.FieldSize;
    values.TitleFont = report.TitleFont;
    values.TitleSize = report.TitleSize;
    return values;
}

ReportFontValues ReportFontValues::Shown() const
{
    ReportFontValues shown = *this;
    if (shown.FieldFont.isEmpty())
        shown.FieldFont = ColumnFont;
    if (shown.FieldSize == 0)
        shown.FieldSize = ColumnSize;
    if (shown.TitleFont.isEmpty())
        shown.TitleFont = ColumnFont;
    if (shown.TitleSize == 0)
        shown.TitleSize = 24;
    if (shown.Spacing == 0)
        shown.Spacing = static_cast<int>(std::lround(ColumnSize * 1.2));
    return shown;
}

void ReportFontValues::WriteTo(ReportControl& report) const
{
    report.TextFont = ColumnFont;
    report.FontSize = ColumnSize;
    report.ColumnTextLeading = Spacing;
    report.FieldFont = FieldFont;
    report.FieldSize = FieldSize;
    report.TitleFont = TitleFont;
    report.TitleSize = TitleSize;
}
