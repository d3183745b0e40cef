// The saved lines of an invoice read back: this invoice's own lines grid by
// grid, and the lines of the earlier invoice whose balance it carries
// forward; their amounts, hours and dates as the current locale shows them.

#include "invoices/Invoice.h"

#include "core/Trail.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "invoices/InvoiceStoredText.h"

namespace {

// The line columns under the names of the row keys the data group builder
// reads (Writeoff is the key of the write-off column), the timekeeper's
// name among them.
const QString kInvoiceSavedLineColumns = QStringLiteral(
    "D.ind_Date AS Date, D.ind_Timekeeper AS Timekeeper, D.ind_Category AS Category, D.ind_Note AS Note, D.ind_Hours AS Hours, "
    "D.ind_Rate AS Rate, D.ind_Net AS Net, D.ind_Markup AS Markup, D.ind_Tax1 AS Tax1, D.ind_Tax2 AS Tax2, "
    "D.ind_Tax3 AS Tax3, D.ind_Writeoff AS Writeoff, D.ind_Total AS EntryTotal, D.ind_ATR AS ATR");

} // namespace

std::vector<InvoiceRecordSet> Invoice::RecordSetForSavedInvoice(int, int jobID, const QList<int>& gridNums) const
{
    return Trail("Invoice.RecordSetForSavedInvoice", [&] {
        std::vector<InvoiceRecordSet> sets;
        OBDataBase* db = GetInvoiceDB();
        if (!db || gridNums.isEmpty())
            return sets;
        const QString sql = QStringLiteral("SELECT D.ind_JobID AS JobID, D.ind_ID AS EntryID, D.ind_GridNum, ") +
                            kInvoiceSavedLineColumns +
                            QStringLiteral(", D.ind_TypeCode AS Type FROM InvoiceDataTable AS D "
                                           "WHERE D.ind_InvoiceNum = ? AND D.ind_JobID = ? AND D.ind_GridNum = ? "
                                           "ORDER BY D.ind_ID ASC");
        for (const int gridNum : gridNums) {
            auto records = InvoiceStoredText::ShownLines(
                QMDQuery::selectRows(db, "Invoice.RecordSetForSavedInvoice Data lookup", sql,
                                     {InvoiceNum, jobID, gridNum}),
                db, InvoiceNum);
            if (records)
                sets.emplace_back(std::move(records), gridNum);
        }
        return sets;
    });
}

std::optional<InvoiceRecordSet> Invoice::RecordSetForBalanceForwardInvoice() const
{
    return Trail("Invoice.RecordSetForBalanceForwardInvoice", [&]() -> std::optional<InvoiceRecordSet> {
        OBDataBase* db = GetInvoiceDB();
        if (!db)
            return std::nullopt;
        // Each earlier line comes once: with the project row of its own job
        // and grid (older files wrote project rows without the grid: then the
        // job's first row), or with empty project columns when its job has
        // none, and with the client of one invoice row of that number.
        const QString sql =
            QStringLiteral("SELECT D.ind_JobID AS JobID, D.ind_EntryID AS EntryID, D.ind_GridNum, ") +
            kInvoiceSavedLineColumns +
            QStringLiteral(", (SELECT I.in_Client FROM InvoiceTable AS I WHERE I.in_Number = D.ind_InvoiceNum "
                           "ORDER BY I.in_ID LIMIT 1) AS Client, P.inp_Client AS ClientName, P.inp_Custom AS Custom, "
                           "P.inp_Estimate AS Estimate, P.inp_JobNum AS JobNum, P.inp_PONum AS PONum, "
                           "P.inp_Project AS ProjName FROM InvoiceDataTable AS D "
                           "LEFT JOIN InvoiceProjectTable AS P ON P.inp_ID = COALESCE("
                           "(SELECT MIN(P2.inp_ID) FROM InvoiceProjectTable AS P2 WHERE P2.inp_InvoiceNum = "
                           "D.ind_InvoiceNum AND P2.inp_JobID = D.ind_JobID AND P2.inp_GridNum = D.ind_GridNum), "
                           "(SELECT MIN(P3.inp_ID) FROM InvoiceProjectTable AS P3 WHERE P3.inp_InvoiceNum = "
                           "D.ind_InvoiceNum AND P3.inp_JobID = D.ind_JobID)) "
                           "WHERE D.ind_InvoiceNum = ? ORDER BY D.ind_ID ASC");
        auto records = InvoiceStoredText::ShownLines(
            QMDQuery::selectRows(db, "Invoice.RecordSetForBalanceForwardInvoice Data lookup", sql,
                                 {BalanceFromInvoiceNum}),
            db, BalanceFromInvoiceNum);
        if (!records)
            return std::nullopt;
        return InvoiceRecordSet(std::move(records), 0);
    });
}
