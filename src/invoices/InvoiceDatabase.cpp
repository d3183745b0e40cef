// How an invoice reaches the invoice file.

#include "invoices/Invoice.h"

#include "core/Trail.h"
#include "data/DBOps.h"

OBDataBase* Invoice::GetInvoiceDB()
{
    return Trail("Invoice.GetInvoiceDB", []() -> OBDataBase* {
        // Invoice files belong to a data file: without one, none is used
        // even while it is still held.
        if (!DBOps::DataDB())
            return nullptr;
        return DBOps::InvoiceDB();
    });
}
