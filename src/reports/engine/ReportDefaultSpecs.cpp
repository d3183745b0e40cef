#include "reports/engine/ReportControl.h"
#include "reports/engine/FieldId.h"
#include "reports/engine/ReportConstants.h"

#include "core/Prefs.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "core/PageSetupText.h"
#include "core/UtilitiesDates.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportRow.h"
#include "reports/window/items/ReportFonts.h"
#include "reports/window/items/ReportPoints.h"
#include "reports/window/items/ReportText.h"

#include <QDate>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QSet>
#include <QPageLayout>
#include <QLocale>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <cmath>
#include <span>
#include <utility>
#include <vector>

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
        m_fitDefaultWidths = true;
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
        m_fitDefaultWidths = true;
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
        m_fitDefaultWidths = true;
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
        m_fitDefaultWidths = true;
        HandlePrintSetupString();
    });
}

namespace {

// Rows read for the widest texts of a column: enough for what a report
// shows first, never every row of a long one.
constexpr qsizetype kRowsLooked = ReportControl::kFitRowsLooked;
// The widest texts of a column, as a quick measure finds them, that are
// measured as they print.
constexpr int kTextsMeasured = 6;
// Room kept free right of a default grid.
constexpr int kRightRoom = 20;
// Points per metre at 72 points an inch: pages are measured as they print.
constexpr int kPointsPerMetre = 2835;

// The widest first lines of the column's cells among the rows looked at,
// widest first, as the font's letters measure them (not the longest in
// letters: a name of capitals is wider than one of more small letters).
QStringList WidestTexts(const ReportGroups& groups, const QString& key, const QFontMetricsF& metrics)
{
    std::vector<std::pair<double, QString>> widest;
    QSet<QString> seen;
    int looked = 0;
    const auto take = [&] {
        QStringList texts;
        for (const auto& kept : widest)
            texts << kept.second;
        return texts;
    };
    for (const auto& group : groups) {
        if (!group)
            continue;
        for (const ReportRow& row : group->DataArr()) {
            if (++looked > kRowsLooked)
                return take();
            const QString text = ReportText::Normalized(row.Text(key)).section(QLatin1Char('\n'), 0, 0).trimmed();
            if (text.isEmpty() || seen.contains(text))
                continue;
            seen.insert(text);
            const double width = metrics.horizontalAdvance(text);
            if (int(widest.size()) == kTextsMeasured && widest.back().first >= width)
                continue;
            widest.insert(std::upper_bound(widest.begin(), widest.end(), width,
                                           [](double w, const auto& kept) { return w > kept.first; }),
                          {width, text});
            if (int(widest.size()) > kTextsMeasured)
                widest.pop_back();
        }
    }
    return take();
}

} // namespace

void ReportControl::FitDefaultColumnWidths(const ReportGroups& groups)
{
    Trail("ReportControl.FitDefaultColumnWidths", [&] {
        QList<GridColumnSpec>& columns = m_layout->columns;
        if (columns.isEmpty())
            return;
        // Texts are measured as the printer measures them, on a page of 72
        // points an inch.
        QImage page(1, 1, QImage::Format_RGB32);
        page.setDotsPerMeterX(kPointsPerMetre);
        page.setDotsPerMeterY(kPointsPerMetre);
        const ReportText text(&page);
        const QFont font = text.DeviceFont(ReportFonts::Font(Page.TextFont, Page.FontSize));
        const QFont heading = text.DeviceFont(ReportFonts::Font(Page.TextFont, Page.FontSize, true));
        const QFontMetricsF metrics(font, &page);
        const int pageWidth =
            ReportPoints::Whole(PageSetupText::PrintedPage(Page.PageSetupString).fullRectPoints().width());
        int room = pageWidth - Page.LeftMargin - kRightRoom;

        // What each text column needs to show its widest texts and its
        // heading whole; the other columns keep their widths.
        struct Fitted {
            qsizetype column;
            int preset;
            int need;
            int width = 0;
        };
        std::vector<Fitted> fitted;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const GridColumnSpec& column = columns[i];
            const int width = ReportPoints::Whole(column.width.Number());
            const FieldId field = column.Field();
            if (field == FieldId::Date || column.subtotal.Number() > 0 || column.wrap.Text() == QLatin1String("1")) {
                room -= width;
                continue;
            }
            const QStringList cells = WidestTexts(groups, ReportData::RowKeyForFieldID(field), metrics);
            int need = cells.isEmpty() ? width : text.StringWidth(column.name, heading) + kCellPadding;
            for (const QString& cell : cells)
                need = std::max(need, text.StringWidth(cell, font) + kCellPadding);
            fitted.push_back({i, width, need});
        }
        if (fitted.empty() || room <= 0)
            return;
        // Room given to the columns that want it, the least wanting first,
        // none taking more than an even share of what is left.
        const auto share = [&](const std::function<int(const Fitted&)>& wanted) {
            std::vector<Fitted*> order;
            for (Fitted& f : fitted)
                order.push_back(&f);
            std::stable_sort(order.begin(), order.end(),
                             [&](const Fitted* a, const Fitted* b) { return wanted(*a) < wanted(*b); });
            for (std::size_t k = 0; k < order.size(); ++k) {
                const int given = std::clamp(room / int(order.size() - k), 0, std::max(0, wanted(*order[k])));
                order[k]->width += given;
                room -= given;
            }
        };
        // Each column as wide as its texts, as far as the page has room;
        // room left over takes the columns back towards their preset widths.
        share([](const Fitted& f) { return f.need; });
        // Columns the page's width leaves short take the room left of the
        // grid, down to where the body's labels start: a grid set in from
        // the left does not cut its names while that room stays empty.
        int short_ = 0;
        for (const Fitted& f : fitted)
            short_ += std::max(0, f.need - f.width);
        const int gridLeft = ReportPoints::Whole(m_layout->gridLeft.Number());
        const int moved = std::clamp(std::min(short_, gridLeft - Page.BodyLabelLeft), 0, std::max(0, gridLeft));
        if (moved > 0) {
            m_layout->gridLeft = gridLeft - moved;
            Page.LeftMargin -= moved;
            room += moved;
            share([](const Fitted& f) { return f.need - f.width; });
        }
        share([](const Fitted& f) { return f.preset - f.width; });
        for (const Fitted& f : fitted)
            columns[f.column].width = f.width;
    });
}
