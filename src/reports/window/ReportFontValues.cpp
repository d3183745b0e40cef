#include "reports/window/ReportFontValues.h"

#include "reports/engine/ReportConstants.h"
#include "reports/engine/ReportControl.h"

#include <cmath>

ReportFontValues ReportFontValues::Of(const ReportControl& report)
{
    ReportFontValues values;
    values.ColumnFont = report.Page.TextFont;
    values.ColumnSize = report.Page.FontSize;
    values.Spacing = report.Page.ColumnTextLeading;
    values.FieldFont = report.Page.FieldFont;
    values.FieldSize = report.Page.FieldSize;
    values.TitleFont = report.Page.TitleFont;
    values.TitleSize = report.Page.TitleSize;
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
    // A title with no size of its own shows the size it is drawn at, so
    // that a change to another font leaves the title as it was.
    if (shown.TitleSize == 0)
        shown.TitleSize = ReportConstants::kDefaultTitleSize;
    if (shown.Spacing == 0)
        shown.Spacing = static_cast<int>(std::lround(ColumnSize * 1.2));
    return shown;
}

void ReportFontValues::WriteTo(ReportControl& report) const
{
    report.Page.TextFont = ColumnFont;
    report.Page.FontSize = ColumnSize;
    report.Page.ColumnTextLeading = Spacing;
    report.Page.FieldFont = FieldFont;
    report.Page.FieldSize = FieldSize;
    report.Page.TitleFont = TitleFont;
    report.Page.TitleSize = TitleSize;
}
