// What a saved invoice holds in the invoice file: its job ids and the grid
// numbers of one job's rows in one of its tables.

#include "invoices/Invoice.h"

#include "core/Trail.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"

#include <array>

namespace {

// The invoice tables a grid number can be looked up in, with the columns of
// each: table and column names only ever come from here.
struct InvoiceGridTable {
    const char* table;
    const char* gridColumn;
    const char* numberColumn;
    const char* jobColumn;
};

constexpr std::array<InvoiceGridTable, 3> kInvoiceGridTables{{
    {"InvoiceProjectTable", "inp_GridNum", "inp_InvoiceNum", "inp_JobID"},
    {"InvoiceDataTable", "ind_GridNum", "ind_InvoiceNum", "ind_JobID"},
    {"InvoiceTotalsTable", "int_GridNum", "int_InvoiceNumber", "int_JobID"},
}};

} // namespace

QList<int> Invoice::JobIDsForInvoice(int invoiceNumber)
{
    return Trail("Invoice.JobIDsForInvoice", [&] {
        QList<int> ids;
        OBDataBase* db = GetInvoiceDB();
        if (!db)
            return ids;
        const auto records = QMDQuery::selectRows(
            db, "Invoice.JobIDsForInvoice",
            QStringLiteral("SELECT DISTINCT ind_JobID FROM InvoiceDataTable WHERE ind_InvoiceNum = ? "
                           "ORDER BY ind_JobID DESC"),
            {invoiceNumber});
        if (!records)
            return ids;
        for (; !records->AtEnd(); records->MoveNext())
            ids.append(static_cast<int>(records->Int(0)));
        return ids;
    });
}

QList<int> Invoice::GridNumsForJobID(int jobID, int invoiceNumber, OBDataBase* database, const QString& table)
{
    return Trail("Invoice.GridNumsForJobID", [&] {
        QList<int> grids;
        const InvoiceGridTable* known = nullptr;
        for (const InvoiceGridTable& candidate : kInvoiceGridTables) {
            if (table.compare(QLatin1String(candidate.table), Qt::CaseInsensitive) == 0)
                known = &candidate;
        }
        if (!known || !database)
            return grids;
        const QString sql = QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3 = ? AND %4 = ? ORDER BY %1")
                                .arg(QLatin1String(known->gridColumn), QLatin1String(known->table),
                                     QLatin1String(known->numberColumn), QLatin1String(known->jobColumn));
        const auto records = QMDQuery::selectRows(database, "Invoice.GridNumsForJobID", sql, {invoiceNumber, jobID});
        if (!records)
            return grids;
        for (; !records->AtEnd(); records->MoveNext())
            grids.append(static_cast<int>(records->Int(0)));
        return grids;
    });
}
