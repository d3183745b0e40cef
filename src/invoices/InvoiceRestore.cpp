// Restoring a saved invoice's entries: the invoice is taken out of both
// files, in one change, and everything it billed can be billed again.

#include "invoices/Invoice.h"
#include "app/FileTeller.h"
#include "invoices/InvoiceList.h"
#include "invoices/InvoiceStore.h"

#include "core/Globals.h"
#include "core/Trail.h"
#include "data/DBOps.h"

bool Invoice::RestoreInvoicedEntries()
{
    return Trail("Invoice.RestoreInvoicedEntries", [&] {
        OBDataBase* data = DBOps::DataDB();
        const QString invoiceFile = DBOps::gInvoiceFile();
        if (!data || !DBOps::InvoiceDB() || invoiceFile.isEmpty()) {
            Globals::MyAlert(QStringLiteral("There is a problem accessing a database file."), true);
            return false;
        }
        if (FileTeller::RefuseInvoiceChange())
            return false;
        // Unbilled entries carry the number 0: never treat them as billed.
        if (InvoiceNum < 1)
            return false;
        if (const QString refusal = InvoiceList::RemovalRefusal(InvoiceNum); !refusal.isEmpty()) {
            Globals::MyAlert(refusal, true);
            return false;
        }
        // Taken out with its entries returned; the invoice is clean then.
        if (!InvoiceStore(*this).DeleteSavedInvoice(true)) {
            Globals::MyAlert(
                InvoiceStore::ChangeFailureText(QStringLiteral("There was a problem restoring the entries of this invoice."),
                                                QStringLiteral("Nothing was changed.")),
                true);
            return false;
        }
        if (RestoredHook)
            RestoredHook();
        return true;
    });
}
