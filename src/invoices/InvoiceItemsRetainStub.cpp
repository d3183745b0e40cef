// Temporary stand-ins so that the reading of saved invoices builds on its
// own; removed at merge, when the invoice's item and database code lands.

#include "invoices/Invoice.h"

#include "data/DBOps.h"

// removed at merge
OBDataBase* Invoice::GetInvoiceDB()
{
    if (!DBOps::DataDB())
        return nullptr;
    return DBOps::InvoiceDB();
}

// removed at merge
void Invoice::RetainPaymentsAndAdjustments(int gridNum, const std::shared_ptr<ReportData>& data, double amount)
{
    Q_UNUSED(gridNum);
    Q_UNUSED(data);
    Q_UNUSED(amount);
}
