// An invoice that is never saved gives its number back: the lines added to
// it and the subtotal rows written while it was made leave the invoice file,
// so the number can be used again.

#include "invoices/Invoice.h"

#include "core/Trail.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "data/Transaction.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/engine/modReport.h"

bool Invoice::RemoveUnsavedRows()
{
    return Trail("Invoice.RemoveUnsavedRows", [&] {
        if (IsSaved() || InvoiceNum < 1)
            return true;
        OBDataBase* db = GetInvoiceDB();
        if (!db)
            return false;
        static const char* const label = "Invoice.RemoveUnsavedRows";
        Transaction change(db, label);
        if (!change.Ready())
            return false;
        const auto saved = QMDQuery::selectRows(
            db, label, QStringLiteral("SELECT 1 FROM InvoiceTable WHERE in_Number = ? LIMIT 1"), {InvoiceNum});
        if (!saved)
            return change.Fail();
        if (saved->AtEnd()) {
            // No saved invoice holds the number: whatever stands under it was
            // written for this invoice, whichever job id it carries (a
            // previous-balance line takes the first project's).
            for (const QString& sql :
                 {QStringLiteral("DELETE FROM InvoiceDataTable WHERE ind_InvoiceNum = ?"),
                  QStringLiteral("DELETE FROM InvoiceTotalsTable WHERE int_InvoiceNumber = ?"),
                  QStringLiteral("DELETE FROM InvoiceProjectTable WHERE inp_InvoiceNum = ?")}) {
                if (!QMDQuery::execute(db, label, sql, {InvoiceNum}))
                    return change.Fail();
            }
            return change.Finish();
        }
        // The number belongs to a saved invoice as well: only this invoice's
        // own added lines go, by their row ids, with their subtotal rows
        // under the job id each line was written with.
        for (const std::shared_ptr<ReportData>& group : std::as_const(m_invoiceData)) {
            if (!group || !IsAddedLine(*group))
                continue;
            for (const ReportRow& row : group->DataArr()) {
                const int id = row.Value(QStringLiteral("ID")).toInt();
                if (id <= 0)
                    continue;
                const QVariant job = row.Value(QStringLiteral("JobID"));
                const int jobID = job.isValid() ? job.toInt() : group->JobID;
                if (!QMDQuery::execute(db, label,
                                       QStringLiteral("DELETE FROM InvoiceDataTable WHERE ind_ID = ? AND "
                                                      "ind_InvoiceNum = ?"),
                                       {id, InvoiceNum}) ||
                    !QMDQuery::execute(db, label,
                                       QStringLiteral("DELETE FROM InvoiceTotalsTable WHERE int_InvoiceNumber = ? "
                                                      "AND int_GridNum = ? AND int_JobID IN (?, ?)"),
                                       {InvoiceNum, group->gridNum, jobID, group->JobID}))
                    return change.Fail();
            }
        }
        return change.Finish();
    });
}

bool Invoice::CloseShownInvoices()
{
    return Trail("Invoice.CloseShownInvoices", [&] {
        ReportPresenter* presenter = ReportPresenter::Current();
        if (!presenter)
            return true;
        QList<int> windows;
        for (const std::shared_ptr<ReportControl>& report : modReport::Reports()) {
            if (report && report->IsInvoice() && report->RWin() > 0 && presenter->WindowExists(report->RWin()))
                windows.append(report->RWin());
        }
        for (const int window : std::as_const(windows)) {
            if (presenter->WindowExists(window) && !presenter->CloseWindow(window))
                return false;
        }
        return true;
    });
}
