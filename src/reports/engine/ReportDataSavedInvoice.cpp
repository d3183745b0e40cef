// A data group of a reopened invoice, rebuilt from what the invoice file
// saved for it: its lines and its subtotal rows.

#include "reports/engine/ReportData.h"

#include "core/Trail.h"
#include "data/RecordSet.h"
#include "reports/engine/ReportSubTotals.h"

namespace {

// The report type the saved lines are built as.
constexpr int kInvoiceReportType = 6;

// The accumulator's amounts and name from a saved subtotal row of
// InvoiceTotalsTable; each replaces what the accumulator held.
void FillFromSavedRow(const RecordSet& row, ReportSubTotals& totals)
{
    const auto amount = [&](const char* column) { return row.Double(row.ColumnIndex(QString::fromLatin1(column))); };
    totals.hours = amount("int_HoursTotal");
    totals.Net = amount("int_NetTotal");
    totals.Markup = amount("int_MarkupTotal");
    totals.Tax1 = amount("int_Tax1Total");
    totals.Tax2 = amount("int_Tax2Total");
    totals.Tax3 = amount("int_Tax3Total");
    totals.Writeoff = amount("int_WriteoffsTotal");
    totals.Total = amount("int_ProjectTotal");
    totals.SetName(row.Text(row.ColumnIndex(QStringLiteral("int_Label"))));
}

std::shared_ptr<ReportSubTotals> NewFromSavedRow(const RecordSet& row)
{
    auto totals = std::make_shared<ReportSubTotals>();
    FillFromSavedRow(row, *totals);
    return totals;
}

} // namespace

void ReportData::MakeExistingInvoiceData(ReportControl*, RecordSet& lines,
                                         const std::shared_ptr<const ReportLayout>& layout, RecordSet* totals)
{
    Trail("ReportData.MakeExistingInvoiceData", [&] {
        // The saved lines hold the texts the invoice showed.
        AlreadyFormatted = true;
        InitializeValues(lines, layout, kInvoiceReportType, QString(), false);
        if (!totals || totals->AtEnd())
            return;
        // Every saved subtotal row comes back: the group gets an accumulator
        // for the first one even when it is not a project's group.
        if (!m_subtotals)
            m_subtotals = std::make_shared<ReportSubTotals>();
        FillFromSavedRow(*totals, *m_subtotals);
        totals->MoveNext();
        if (totals->AtEnd())
            return;
        SecondarySubtotals = NewFromSavedRow(*totals);
        totals->MoveNext();
        if (totals->AtEnd())
            return;
        TertiarySubtotals = NewFromSavedRow(*totals);
    });
}
