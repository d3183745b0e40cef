#include "reports/engine/ReportControl.h"
#include "reports/engine/FieldId.h"
#include "reports/engine/ReportConstants.h"

#include "core/Prefs.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "reports/window/items/ReportFonts.h"
#include "core/UtilitiesDates.h"

#include <QDate>
#include <QFontMetricsF>
#include <QLocale>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <span>

using ReportConstants::FieldLabel;

namespace {

// One body column of a default layout; its heading is the label of its
// field id at the time the layout is built.
struct DefaultColumn {
    FieldId id;
    int width;
    int align; // 0 left, 2 right
    int subtotal; // 1: summed in subtotal and total lines
};

constexpr DefaultColumn kDateColumns[] = {
    {FieldId::Client, 80, 0, 0}, {FieldId::Project, 80, 0, 0}, {FieldId::Category, 80, 0, 0},
    {FieldId::Notes, 100, 0, 0}, {FieldId::Timekeeper, 80, 0, 0}, {FieldId::Hours, 60, 2, 1},
    {FieldId::Charges, 60, 2, 1},
};
constexpr DefaultColumn kProjectColumns[] = {
    {FieldId::Date, 80, 0, 0}, {FieldId::Category, 100, 0, 0}, {FieldId::Notes, 120, 0, 0},
    {FieldId::Timekeeper, 80, 0, 0}, {FieldId::Hours, 70, 2, 1}, {FieldId::Charges, 80, 2, 1},
};
constexpr DefaultColumn kProjectSummaryColumns[] = {
    {FieldId::Category, 100, 0, 0}, {FieldId::Hours, 70, 2, 1}, {FieldId::Charges, 80, 2, 1},
};
// The project totals report gives the category all the room the dropped
// columns leave.
constexpr DefaultColumn kProjectTotalsColumns[] = {
    {FieldId::Category, 250, 0, 0}, {FieldId::Hours, 70, 2, 1}, {FieldId::Charges, 80, 2, 1},
};
constexpr DefaultColumn kCategoryColumns[] = {
    {FieldId::Date, 70, 0, 0}, {FieldId::Client, 90, 0, 0}, {FieldId::Project, 100, 0, 0},
    {FieldId::Timekeeper, 140, 0, 0}, {FieldId::Hours, 70, 2, 1}, {FieldId::Charges, 80, 2, 1},
};
constexpr DefaultColumn kEmployeeColumns[] = {
    {FieldId::Date, 60, 0, 0}, {FieldId::Client, 70, 0, 0}, {FieldId::Project, 90, 0, 0}, {FieldId::Category, 90, 0, 0},
    {FieldId::Notes, 110, 0, 0}, {FieldId::Hours, 70, 2, 1}, {FieldId::Charges, 80, 2, 1},
};

// Room a cell keeps on either side of its text.
constexpr int kCellPadding = 10;
// The text size of a first report, while no size has been kept yet.
constexpr int kFirstFallbackFontSize = 11;
constexpr int kLargestBytePref = 255;

void AddColumns(ReportLayout& layout, std::span<const DefaultColumn> columns)
{
    for (const DefaultColumn& column : columns) {
        GridColumnSpec& added = layout.columns.emplace_back();
        added.id = column.id;
        added.name = FieldLabel(column.id);
        added.width = column.width;
        added.align = column.align;
        added.subtotal = column.subtotal;
    }
}

// "Wrap Notes columns by default" wraps the Notes column wherever the
// layout puts it; a grid without one wraps nothing.
void MarkNotesWrap(ReportLayout& layout)
{
    if (!Prefs::BoolPrefs(Prefs::kWrapNotesByDefault))
        return;
    if (const qsizetype index = layout.ColumnIndex(FieldId::Notes); index >= 0)
        layout.columns[index].wrap = 1;
}

// Column line spacing for a text size: 1.2 times the size, to the nearest
// whole point.
int LeadingFor(int fontSize)
{
    return std::min(kLargestBytePref, static_cast<int>(std::lround(1.2 * fontSize)));
}

struct DefaultFonts {
    QString textFont;
    QString fieldFont;
    int fontSize = 0;
    int leading = 0;
};

// Fills the empty font defaults into the preferences, where they stay, and
// gives the report's text values from them. Every kind of report falls back
// on 11 points while no fallback size is kept, so no text is ever size 0.
DefaultFonts FillFontDefaults()
{
    using namespace Prefs;
    if (BytePrefs(kReportFallbackFontSize) == 0)
        BytePrefs(kReportFallbackFontSize) = kFirstFallbackFontSize;
    const int fallbackSize = BytePrefs(kReportFallbackFontSize);
    if (StringPrefs(kReportTextFont).isEmpty())
        StringPrefs(kReportTextFont) = StringPrefs(kReportFontName);
    if (BytePrefs(kReportTextSize) == 0)
        BytePrefs(kReportTextSize) = fallbackSize;
    DefaultFonts fonts;
    fonts.fontSize = BytePrefs(kReportTextSize);
    if (BytePrefs(kReportTextLeading) == 0)
        BytePrefs(kReportTextLeading) = LeadingFor(fonts.fontSize);
    if (StringPrefs(kReportFieldFont).isEmpty())
        StringPrefs(kReportFieldFont) = StringPrefs(kReportFontName);
    if (BytePrefs(kReportFieldSize) == 0)
        BytePrefs(kReportFieldSize) = fallbackSize;
    fonts.textFont = StringPrefs(kReportTextFont);
    fonts.fieldFont = StringPrefs(kReportFieldFont);
    fonts.leading = BytePrefs(kReportTextLeading);
    return fonts;
}

// The width the longest date of the year takes in the body's text, as the
// locale writes dates in report rows.
int DateWidth(const QString& textFont, int fontSize)
{
    const QFontMetricsF metrics(ReportFonts::Font(textFont, fontSize));
    double widest = 0;
    for (int month = 1; month <= 12; ++month)
        widest = std::max(widest, metrics.horizontalAdvance(Utilities::FullYearDateText(QDate(2028, month, 28))));
    return static_cast<int>(std::ceil(widest)) + kCellPadding;
}

// A date is never cut: the date column is made as wide as the longest date,
// and the room comes out of the widest text column, so the grid keeps its
// width on the page. A column is never made narrower than its heading.
void FitDateColumn(ReportLayout& layout, const QString& textFont, int fontSize)
{
    const qsizetype date = layout.ColumnIndex(FieldId::Date);
    if (date < 0)
        return;
    const int need = DateWidth(textFont, fontSize) - static_cast<int>(layout.columns[date].width.Number());
    if (need <= 0)
        return;
    qsizetype donor = -1;
    for (qsizetype i = 0; i < layout.columns.size(); ++i) {
        const GridColumnSpec& column = layout.columns[i];
        if (i == date || column.subtotal.Number() > 0)
            continue;
        if (donor < 0 || layout.columns[donor].width.Number() < column.width.Number())
            donor = i;
    }
    layout.columns[date].width = static_cast<int>(layout.columns[date].width.Number()) + need;
    if (donor >= 0) {
        const QFontMetricsF metrics(ReportFonts::Font(textFont, fontSize, true));
        const int heading = static_cast<int>(std::ceil(metrics.horizontalAdvance(layout.columns[donor].name)))
                            + kCellPadding;
        const int width = static_cast<int>(layout.columns[donor].width.Number());
        layout.columns[donor].width = std::max(std::min(width, heading), width - need);
    }
}

// The values every default layout takes from the layout preferences, after
// its columns and left margin are in place.
void ApplyLayoutDefaults(ReportControl& report)
{
    using namespace Prefs;
    report.Page.BodyLabelLeft = 20;
    MarkNotesWrap(report.Layout());
    report.Page.ShowHeaderLine = BoolPrefs(kShowHeaderLine);
    if (report.Page.ShowHeaderLine) {
        report.Page.HeaderLineWidth = BytePrefs(kHeaderLineWidth);
        report.Page.HeaderLineColor = Utilities::NumToColor(QVariant(DoublePrefs(kHeaderLineColor)));
    }
    report.Page.FirstGroupOffset = BytePrefs(kFirstGroupOffset);
    report.Page.InterProjectOffset = BytePrefs(kInterProjectOffset);
    report.Page.IncludeColumnLabels = !BoolPrefs(kOmitColumnLabels);
    report.Page.ColumnLabelTextColor = Utilities::NumToColor(QVariant(DoublePrefs(kColumnLabelTextColor)));
    const DefaultFonts fonts = FillFontDefaults();
    report.Page.FontSize = fonts.fontSize;
    report.Page.TextFont = fonts.textFont;
    report.Page.FieldFont = fonts.fieldFont;
    report.Page.ColumnTextLeading = fonts.leading;
    FitDateColumn(report.Layout(), fonts.textFont, fonts.fontSize);
    report.SetFooterHeight(80);
    report.SetHeaderHeight(140);
    report.Page.ShowLabels = true;
}

} // namespace

void ReportControl::BuildDefaultDateReportSpecs()
{
    Trail("ReportControl:BuildDefaultDateReportSpecs", [&] {
        m_layout->gridLeft = 20;
        AddColumns(*m_layout, kDateColumns);
        Page.LeftMargin = static_cast<int>(m_layout->gridLeft.Number());
        ApplyLayoutDefaults(*this);
        HandlePrintSetupString();
    });
}

void ReportControl::BuildDefaultProjReportSpecs()
{
    Trail("ReportControl:BuildDefaultProjReportSpecs", [&] {
        const bool totals = RType == ReportType::ProjectTotals;
        Page.LeftMargin = totals ? 100 : (Summarize ? 80 : 20);
        if (!Summarize)
            AddColumns(*m_layout, kProjectColumns);
        else
            AddColumns(*m_layout, totals ? std::span<const DefaultColumn>(kProjectTotalsColumns)
                                          : std::span<const DefaultColumn>(kProjectSummaryColumns));
        m_layout->gridLeft = Page.LeftMargin;
        Page.LeftMargin = static_cast<int>(m_layout->gridLeft.Number());
        ApplyLayoutDefaults(*this);
        HandlePrintSetupString();
    });
}

void ReportControl::BuildDefaultCatReportSpecs()
{
    Trail("ReportControl:BuildDefaultCatReportSpecs", [&] {
        // The category layout's margin is 40 while its grid cell keeps "20".
        m_layout->gridLeft = 20;
        AddColumns(*m_layout, kCategoryColumns);
        Page.LeftMargin = 40;
        ApplyLayoutDefaults(*this);
        HandlePrintSetupString();
    });
}

void ReportControl::BuildDefaultEmployeeReportSpecs()
{
    Trail("ReportControl.BuildDefaultEmployeeReportSpecs", [&] {
        m_layout->gridLeft = 20;
        AddColumns(*m_layout, kEmployeeColumns);
        Page.LeftMargin = static_cast<int>(m_layout->gridLeft.Number());
        ApplyLayoutDefaults(*this);
        HandlePrintSetupString();
    });
}
