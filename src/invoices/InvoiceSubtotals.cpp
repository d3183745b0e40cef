// The subtotal rows of an invoice's data groups in InvoiceTotalsTable: at
// most three per group (its primary, secondary and tertiary accumulators),
// rewritten as a whole whenever the group's subtotals change.

#include "invoices/InvoiceStore.h"

#include "core/Trail.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/Transaction.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportSubTotals.h"

#include <array>

bool InvoiceStore::SaveSubtotals(int invoiceNum, const ReportData& group, OBDataBase& database, const QString& schema)
{
    return Trail("InvoiceStore.SaveSubtotals", [&] {
        static const char* const label = "InvoiceStore.SaveSubtotals";
        Transaction change(&database, label);
        if (!change.Ready())
            return false;
        if (!QMDQuery::execute(&database, label,
                               QStringLiteral("DELETE FROM %1.InvoiceTotalsTable WHERE int_InvoiceNumber = ? "
                                              "AND int_JobID = ? AND int_GridNum = ?")
                                   .arg(schema),
                               {invoiceNum, group.JobID, group.gridNum}))
            return change.Fail();
        const QString insert = QStringLiteral(
                                   "INSERT INTO %1.InvoiceTotalsTable(int_InvoiceNumber, int_JobID, int_GridNum, "
                                   "int_BlockNum, int_HoursTotal, int_NetTotal, int_MarkupTotal, int_Tax1Total, "
                                   "int_Tax2Total, int_Tax3Total, int_WriteoffsTotal, int_ProjectTotal, int_Label, "
                                   "int_TypeStr) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                                   .arg(schema);
        const std::array<const ReportSubTotals*, 3> blocks{group.Subtotals().get(), group.SecondarySubtotals.get(),
                                                           group.TertiarySubtotals.get()};
        for (int block = 1; block <= 3; ++block) {
            const ReportSubTotals* totals = blocks.at(block - 1);
            if (!totals)
                continue;
            const QString name = totals->GetName().isEmpty() ? group.TotalLabelStr : totals->GetName();
            if (!QMDQuery::execute(&database, label, insert,
                                   {invoiceNum, group.JobID, group.gridNum, block, totals->GetTotal(FieldId::Hours),
                                    totals->GetTotal(FieldId::Net), totals->GetTotal(FieldId::Markup),
                                    totals->GetTotal(FieldId::Tax1), totals->GetTotal(FieldId::Tax2),
                                    totals->GetTotal(FieldId::Tax3), totals->GetTotal(FieldId::Writeoff),
                                    totals->GetTotal(FieldId::Charges), name, group.TypeStr}))
                return change.Fail();
        }
        return change.Finish();
    });
}
