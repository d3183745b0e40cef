// Restoring a saved invoice's entries: the invoice is taken out of both
// files and everything it billed can be billed again. The invoice file is
// attached to the main data file's connection, so that the change lands in
// both files or in neither.

#include "invoices/Invoice.h"
#include "invoices/InvoiceFileAttachment.h"

#include "core/Globals.h"
#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/Transaction.h"

namespace {

constexpr const char* kInvoiceRestoreLabel = "Invoice.RestoreInvoicedEntries";

// The statements of a restore, invoice file first; each takes the invoice
// number as its only value.
QStringList invoiceRestoreStatements(const QString& schema)
{
    return {
        QStringLiteral("DELETE FROM %1.InvoiceTable WHERE in_Number = ?1").arg(schema),
        QStringLiteral("DELETE FROM %1.InvoiceDataTable WHERE ind_InvoiceNum = ?1").arg(schema),
        QStringLiteral("DELETE FROM %1.InvoiceTotalsTable WHERE int_InvoiceNumber = ?1").arg(schema),
        QStringLiteral("DELETE FROM %1.InvoiceProjectTable WHERE inp_InvoiceNum = ?1").arg(schema),
        // The job-sheet entries the save added, then the billed entries.
        QStringLiteral("DELETE FROM main.DataEntryTable WHERE de_InvoiceNumber = ?1 AND de_Type = 3"),
        QStringLiteral("UPDATE main.DataEntryTable SET de_InvoiceNumber = 0, de_InvoiceDate = 0 "
                       "WHERE de_InvoiceNumber = ?1"),
        // The file records this invoice's links (or its number) name, when
        // no other invoice's link still uses them.
        QStringLiteral("DELETE FROM main.InvoiceFileIDTable WHERE (infi_ID = ?1 OR infi_ID IN (SELECT inid_FileID "
                       "FROM main.InvoiceIDMasterTable WHERE inid_InvoiceID = ?1)) AND NOT EXISTS (SELECT 1 FROM "
                       "main.InvoiceIDMasterTable WHERE inid_FileID = infi_ID AND inid_InvoiceID <> ?1)"),
        QStringLiteral("DELETE FROM main.InvoiceIDMasterTable WHERE inid_InvoiceID = ?1"),
    };
}

} // namespace

bool Invoice::RestoreInvoicedEntries()
{
    return Trail("Invoice.RestoreInvoicedEntries", [&] {
        OBDataBase* data = DBOps::DataDB();
        const QString invoiceFile = DBOps::gInvoiceFile();
        if (!data || !DBOps::InvoiceDB() || invoiceFile.isEmpty()) {
            Globals::MyAlert(QStringLiteral("There is a problem accessing a database file."), true);
            return false;
        }
        // Unbilled entries carry the number 0: never treat them as billed.
        if (InvoiceNum < 1)
            return false;
        bool landed = false;
        {
            InvoiceFileAttachment attachment(*data, invoiceFile, kInvoiceRestoreLabel);
            if (attachment.Attached()) {
                Transaction change(data, kInvoiceRestoreLabel);
                if (change.Begun()) {
                    bool ok = true;
                    for (const QString& sql : invoiceRestoreStatements(InvoiceFileAttachment::Schema())) {
                        if (!QMDQuery::execute(data, kInvoiceRestoreLabel, sql, {InvoiceNum})) {
                            ok = false;
                            break;
                        }
                    }
                    landed = ok && change.Commit();
                }
            }
            // Leaving the scope rolls an unfinished change back, then detaches.
        }
        if (!landed) {
            Globals::MyAlert(QStringLiteral("There was a problem restoring the entries of this invoice. "
                                            "Nothing was changed."),
                             true);
            return false;
        }
        isDirty = false;
        if (RestoredHook)
            RestoredHook();
        return true;
    });
}
