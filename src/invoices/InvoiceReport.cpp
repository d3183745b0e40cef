#include "invoices/InvoiceReport.h"
#include "reports/engine/FieldId.h"

#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "reports/engine/ReportConstants.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/modReport.h"

#include <cmath>

namespace {

// One column of the list: its field id, the fixed expression that reads it
// (aliased by the row key the report data uses), and its default width,
// alignment and total flag.
struct InvoiceReportColumn {
    FieldId id;
    const char* expression;
    int width;
    int align;
    int total;
};

constexpr InvoiceReportColumn kInvoiceReportColumns[] = {
    {InvoiceReport::kNumberField, "in_Number AS Number", 60, 0, 0},
    {InvoiceReport::kDateField, "in_Date AS Date", 80, 0, 0},
    {InvoiceReport::kDescriptionField, "in_Description AS Description", 180, 0, 0},
    {InvoiceReport::kBalanceField, "in_Balance AS Balance", 80, 2, 1},
};

// The amount each listed invoice adds to the total, read as a number beside
// the columns shown (the grid's Balance cell is display text).
constexpr auto kInvoiceReportAmountColumn = "ListedBalance";

// The text size a first report falls back on while none has been kept.
constexpr int kInvoiceReportFallbackSize = 11;

} // namespace

InvoiceReport::InvoiceReport(int reportID) : ReportControl(reportID)
{
    RType = kReportType;
}

void InvoiceReport::PrintInvoiceReport(bool preview)
{
    Trail("InvoiceReport.PrintInvoiceReport", [&] {
        // The registry may hold the last reference while the run ends.
        const auto keep = modReport::Find(ReportID);
        m_rWin = 0;
        MakeReport(preview);
        // Printed at once: its window has done its work.
        if (!preview && RWin() != 0)
            modReport::RemoveReportDictEntry(ReportID);
    });
}

void InvoiceReport::MakeReport(bool preview)
{
    Trail("InvoiceReport.MakeReport", [&] {
        if (!m_inited || Layout().columns.isEmpty())
            MakeInvoiceReportColumnAndFieldStrings();
        // One group of lines: no group heading and no subtotal line, whose
        // amount would only repeat the total.
        ReportTotals = std::make_shared<ReportSubTotals>();
        isMulti = false;
        Summarize = false;
        m_exportRun = false;
        m_isPreview = preview;
        if (Page.TitleFont.isEmpty())
            Page.TitleFont = Prefs::StringPrefs(Prefs::kReportTitleFont).isEmpty()
                            ? Prefs::StringPrefs(Prefs::kReportFontName)
                            : Prefs::StringPrefs(Prefs::kReportTitleFont);
        if (Page.TitleSize == 0)
            Page.TitleSize = Prefs::BytePrefs(Prefs::kReportTitleSize) != 0 ? Prefs::BytePrefs(Prefs::kReportTitleSize) : 18;
        ShowReport(false);
        if (!ShownGroups().isEmpty())
            SaveSettings();
    });
}

QStringList InvoiceReport::SetupLayout()
{
    return Trail("InvoiceReport.SetupLayout", [&] {
        MakeInvoiceReportColumnAndFieldStrings();
        return m_columnsAllowed.split(QLatin1Char(','));
    });
}

void InvoiceReport::MakeInvoiceReportColumnAndFieldStrings()
{
    Trail("InvoiceReport.MakeInvoiceReportColumnAndFieldStrings", [&] {
        m_columnsAllowed = ReportConstants::FieldNumbers({kNumberField, kDateField, kDescriptionField, kBalanceField})
                             .join(QLatin1Char(','));
        m_fieldsAllowed = ReportConstants::FieldNumbers({FieldId::DateRange, FieldId::Timekeeper}).join(QLatin1Char(','));
        if (!TemplateFile.isEmpty() && ReadReportTemplateFile())
            return;
        InitializeArrays();
        BuildDefaultInvoiceReportSpecs();
        Title(QStringLiteral("Invoice Report"));
        FieldSpec& header = Layout().AddField(FieldId::Timekeeper);
        header.label = ReportConstants::FieldLabel(FieldId::Timekeeper);
        header.left = 80;
        header.top = 40;
        header.SetSection(LayoutSection::Header);
        header.SetLabelShow(LabelShow::BeforeValue);
    });
}

void InvoiceReport::BuildDefaultInvoiceReportSpecs()
{
    Trail("InvoiceReport.BuildDefaultInvoiceReportSpecs", [&] {
        using namespace Prefs;
        Page.TextFont = StringPrefs(kReportFontName);
        // The report text size, else the size every first report falls back on.
        Page.FontSize = BytePrefs(kReportTextSize);
        if (Page.FontSize == 0)
            Page.FontSize = BytePrefs(kReportFallbackFontSize);
        if (Page.FontSize == 0)
            Page.FontSize = kInvoiceReportFallbackSize;
        Page.ColumnTextLeading = static_cast<int>(std::lround(1.2 * Page.FontSize));
        ReportLayout& layout = Layout();
        for (const InvoiceReportColumn& column : kInvoiceReportColumns) {
            GridColumnSpec& added = layout.columns.emplace_back();
            added.id = column.id;
            added.name = ReportConstants::FieldLabel(column.id);
            added.width = column.width;
            added.align = column.align;
            added.subtotal = column.total;
        }
        Page.BodyLabelLeft = 20;
        layout.gridLeft = 20;
        Page.LeftMargin = static_cast<int>(layout.gridLeft.Number());
        SetFooterHeight(80);
        SetHeaderHeight(140);
        HandlePrintSetupString();
        Page.ShowLabels = true;
        Page.IncludeColumnLabels = true;

        // Under the total row: what the total under Balance adds up.
        FieldSpec& note = layout.AddField(FieldId::InvoiceTotalNote);
        note.fieldText = TotalNote();
        note.left = 20;
        note.top = 40;
        note.width = 300;
        note.SetSection(LayoutSection::Footer);
        note.SetLabelShow(LabelShow::Hidden);
    });
}

QString InvoiceReport::BuildInvoiceReportSelectQuery(const QList<GridColumnSpec>& columns)
{
    QStringList expressions;
    for (const GridColumnSpec& spec : columns) {
        for (const InvoiceReportColumn& column : kInvoiceReportColumns) {
            if (spec.id.Is(column.id)) {
                expressions << QString::fromLatin1(column.expression);
                break;
            }
        }
    }
    return expressions.join(QStringLiteral(", "));
}

InvoiceReport::Filter InvoiceReport::ListFilter(int firstDate, int lastDate, bool hideChecked, bool includeHidden)
{
    Filter filter;
    filter.sql = QStringLiteral(" WHERE in_Date >= ? AND in_Date <= ?");
    filter.values = {firstDate, lastDate};
    // An invoice never hidden may hold no mark at all.
    if (hideChecked && !includeHidden)
        filter.sql += QStringLiteral(" AND IFNULL(in_Hide, 0) = 0");
    filter.sql += QStringLiteral(" ORDER BY in_Date, in_Number");
    return filter;
}

ReportGroups InvoiceReport::GenerateReport()
{
    return Trail("InvoiceReport.GenerateReport", [&] {
        if (!m_inited && Layout().columns.isEmpty())
            SetupLayout();
        ReportGroups data;
        BuildInvoiceSetArray(data);
        return data;
    });
}

bool InvoiceReport::BuildInvoiceSetArray(ReportGroups& data)
{
    return Trail("InvoiceReport.BuildInvoiceSetArray", [&] {
        OBDataBase* invoices = DBOps::InvoiceDB();
        if (!DBOps::DataDB() || !invoices)
            return false;
        const Filter filter = ListFilter(FirstDate, LastDate, Prefs::BoolPrefs(Prefs::kInvoicesHideChecked),
                                         Prefs::BoolPrefs(Prefs::kInvoiceListIncludeHidden));
        QString select = BuildInvoiceReportSelectQuery(Layout().columns);
        if (!select.isEmpty())
            select += QStringLiteral(", ");
        select += QStringLiteral("in_Balance AS ") + QLatin1String(kInvoiceReportAmountColumn);
        // A list that cannot be read (the statement is in the SQL error log)
        // shows nothing, as one with no invoice does.
        std::unique_ptr<RecordSet> rows =
            QMDQuery::selectRows(invoices, "InvoiceReport.BuildInvoiceSetArray",
                                 QStringLiteral("SELECT ") + select + QStringLiteral(" FROM InvoiceTable") + filter.sql,
                                 filter.values);
        if (!rows || rows->AtEnd()) {
            bail(true);
            if (!autoreport)
                Globals::MyAlert(NothingToShowMessage(), true);
            return false;
        }

        // The total is that of the lines printed, each kept to the cent.
        const int amount = rows->ColumnIndex(QLatin1String(kInvoiceReportAmountColumn));
        qint64 cents = 0;
        for (const QVariantList& row : rows->Rows())
            cents += std::llround(row.value(amount).toDouble() * 100.0);

        auto group = std::make_shared<ReportData>(this);
        group->IsInvoiceData = true;
        group->InitializeValues(*rows, SharedLayout(), RType, QString(), false);
        // Invoice data carries a mark for lines an invoice leaves out of its
        // totals; every line of the list counts, and the grid would show the
        // mark as a column of its own.
        for (ReportRow& row : group->DataArr())
            row.Remove(QStringLiteral("Ignore"));
        auto totals = std::make_shared<ReportSubTotals>();
        totals->Total = static_cast<double>(cents) / 100.0;
        group->Subtotals(totals);
        ReportTotals = totals;
        data.append(group);
        return true;
    });
}
