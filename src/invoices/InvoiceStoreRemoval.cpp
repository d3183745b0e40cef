// Taking a saved invoice out of both files. The invoice file is attached to
// the main data file's connection, so that the change lands in both files or
// in neither.

#include "invoices/InvoiceStore.h"

#include "invoices/Invoice.h"
#include "invoices/InvoiceFileAttachment.h"

#include "app/InvoiceNumbers.h"
#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RerateMark.h"
#include "data/Transaction.h"

namespace {

constexpr const char* kInvoiceRestoreLabel = "Invoice.RestoreInvoicedEntries";

// The statements that take a saved invoice out of both files, invoice file
// first; each takes the invoice number as its only value (?1). With
// returnEntries its job-sheet entries go and its billed entries become
// unbilled; without, the entries stay as they are.
QStringList invoiceRemovalStatements(const QString& schema, bool returnEntries)
{
    QStringList statements{
        QStringLiteral("DELETE FROM %1.InvoiceTable WHERE in_Number = ?1").arg(schema),
        QStringLiteral("DELETE FROM %1.InvoiceDataTable WHERE ind_InvoiceNum = ?1").arg(schema),
        QStringLiteral("DELETE FROM %1.InvoiceTotalsTable WHERE int_InvoiceNumber = ?1").arg(schema),
        QStringLiteral("DELETE FROM %1.InvoiceProjectTable WHERE inp_InvoiceNum = ?1").arg(schema),
    };
    if (returnEntries) {
        // The job-sheet entries the save added, then the billed entries.
        statements << QStringLiteral("DELETE FROM main.DataEntryTable WHERE de_InvoiceNumber = ?1 AND de_Type = 3")
                   << QStringLiteral("UPDATE main.DataEntryTable SET de_InvoiceNumber = 0, de_InvoiceDate = 0 "
                                     "WHERE de_InvoiceNumber = ?1");
    }
    // The file records this invoice's links (or its number) name, when no
    // other invoice's link still uses them, then its links.
    statements << QStringLiteral("DELETE FROM main.InvoiceFileIDTable WHERE (infi_ID = ?1 OR infi_ID IN (SELECT "
                                 "inid_FileID FROM main.InvoiceIDMasterTable WHERE inid_InvoiceID = ?1)) AND NOT "
                                 "EXISTS (SELECT 1 FROM main.InvoiceIDMasterTable WHERE inid_FileID = infi_ID AND "
                                 "inid_InvoiceID <> ?1)")
               << QStringLiteral("DELETE FROM main.InvoiceIDMasterTable WHERE inid_InvoiceID = ?1");
    return statements;
}

// The statements that keep the invoice number (?1) as used, so that it is
// never proposed again once its invoice is gone.
QStringList invoiceUsedNumberStatements(const QString& schema)
{
    const QString used = QString::fromLatin1(InvoiceNumbers::kUsedNumberTable);
    return {
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1.%2 (inu_Number INTEGER PRIMARY KEY)").arg(schema, used),
        QStringLiteral("INSERT OR IGNORE INTO %1.%2 (inu_Number) VALUES (?1)").arg(schema, used),
    };
}

// Runs the statements over both files in one transaction, the invoice file
// attached to the data file's connection; true when all of it landed.
bool runInvoiceRemoval(OBDataBase& data, const QString& invoiceFile, const QStringList& statements, int number,
                       bool returnEntries)
{
    // Leaving the scope rolls an unfinished change back, then detaches.
    InvoiceFileAttachment attachment(data, invoiceFile, kInvoiceRestoreLabel);
    if (!attachment.Attached())
        return false;
    Transaction change(&data, kInvoiceRestoreLabel);
    if (!change.Begun())
        return false;
    for (const QString& sql : statements) {
        // Statements without a parameter take no value.
        const QVariantList values = sql.contains(u'?') ? QVariantList{number} : QVariantList{};
        if (!QMDQuery::execute(&data, kInvoiceRestoreLabel, sql, values))
            return false;
    }
    // Entries billed again are figured with the current rates at the next
    // start.
    if (returnEntries && !RerateMark::Forget(&data, kInvoiceRestoreLabel))
        return false;
    return change.Commit();
}

} // namespace

bool InvoiceStore::DeleteSavedInvoice(bool returnEntries)
{
    return Trail("InvoiceStore.DeleteSavedInvoice", [&] {
        OBDataBase* data = DBOps::DataDB();
        const QString invoiceFile = DBOps::gInvoiceFile();
        if (!data || !DBOps::InvoiceDB() || invoiceFile.isEmpty() || m_invoice.InvoiceNum < 1)
            return false;
        // The number is kept as used in the same change, so it is never
        // proposed again.
        const QString schema = InvoiceFileAttachment::Schema();
        const QStringList statements =
            invoiceUsedNumberStatements(schema) + invoiceRemovalStatements(schema, returnEntries);
        if (!runInvoiceRemoval(*data, invoiceFile, statements, m_invoice.InvoiceNum, returnEntries))
            return false;
        m_invoice.MakeClean();
        return true;
    });
}
