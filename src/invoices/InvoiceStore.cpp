// Saving an invoice: the invoice file is attached to the main data file's
// connection, so that every row of both files lands in one transaction or
// none of them does.

#include "invoices/InvoiceStore.h"

#include "app/FileTeller.h"
#include "invoices/Invoice.h"
#include "invoices/InvoiceFileAttachment.h"

#include "app/InvoiceNumbers.h"
#include "core/Globals.h"
#include "core/Trail.h"
#include "core/WriteFailure.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "data/SmallCacheScope.h"
#include "data/Transaction.h"
#include "reports/engine/ReportData.h"

#include <QSet>

namespace {

constexpr const char* kInvoiceSaveLabel = "InvoiceStore.SaveInvoice";

} // namespace

bool InvoiceStore::SaveInvoice()
{
    return Trail("InvoiceStore.SaveInvoice", [&] {
        OBDataBase* data = DBOps::DataDB();
        const QString invoiceFile = DBOps::gInvoiceFile();
        if (!data || !DBOps::InvoiceDB() || invoiceFile.isEmpty()) {
            Globals::MyAlert(QStringLiteral("The invoice database file is not available."), true);
            return false;
        }
        if (FileTeller::RefuseInvoiceChange())
            return false;
        SaveFailure failure = SaveFailure::Listing;
        data->ClearWriteFault();
        QString cause;
        {
            // The save writes each page of its lines and stamps once, in
            // order: held beside every line of a long invoice, a larger
            // cache would only add to what the save holds.
            const SmallCacheScope writes(data);
            InvoiceFileAttachment attachment(*data, invoiceFile, kInvoiceSaveLabel);
            if (attachment.Attached()) {
                {
                    Transaction change(data, kInvoiceSaveLabel);
                    if (change.Begun()) {
                        failure = SaveInvoiceInTransaction(*data, InvoiceFileAttachment::Schema());
                        if (failure == SaveFailure::None && !change.Commit())
                            failure = SaveFailure::Other;
                    }
                }
                // Read before the detach, whose own result would hide it.
                if (failure != SaveFailure::None)
                    cause = data->FailureCause();
            } else {
                cause = data->FailureCause();
            }
            // Leaving the scope rolls an unfinished change back, then detaches.
        }
        switch (failure) {
        case SaveFailure::None:
            m_invoice.MarkSaveLanded();
            if (Invoice::SavedHook)
                Invoice::SavedHook();
            return true;
        case SaveFailure::Listing:
        case SaveFailure::Other:
            // One change over both files: either may be the one that failed.
            WriteFailure::Tell({{QStringLiteral("data file"), data->FilePath()},
                                {QStringLiteral("invoice file"), invoiceFile}},
                               cause, QStringLiteral("Nothing of the invoice was saved."));
            break;
        case SaveFailure::NumberTaken:
            Globals::MyAlert(QStringLiteral("Invoice number %1 is already used by another saved invoice. "
                                            "Nothing was saved.")
                                 .arg(m_invoice.InvoiceNum));
            break;
        case SaveFailure::NumberInLEDES:
            Globals::MyAlert(QStringLiteral("Invoice number %1 was given to a client's invoice in a LEDES file. "
                                            "Nothing was saved.")
                                 .arg(m_invoice.InvoiceNum));
            break;
        case SaveFailure::EntriesBilled:
            Globals::MyAlert(QStringLiteral("An entry of this invoice has been billed on another invoice or no "
                                            "longer exists. Nothing was saved."));
            break;
        case SaveFailure::Balance:
            WriteFailure::Tell({{QStringLiteral("data file"), data->FilePath()},
                                {QStringLiteral("invoice file"), invoiceFile}},
                               cause,
                               QStringLiteral("The balance on invoice %1 could not be updated, so nothing of the "
                                              "invoice was saved.")
                                   .arg(m_invoice.BalanceFromInvoiceNum));
            break;
        }
        return false;
    });
}

InvoiceStore::SaveFailure InvoiceStore::SaveInvoiceInTransaction(OBDataBase& database, const QString& schema)
{
    // The stored forms follow the locale of this save.
    m_storedTexts.clear();
    // The number is checked again now that the files are locked: another
    // invoice may have taken it since this one was made.
    const std::optional<bool> taken =
        QMDQuery::hasRow(&database, kInvoiceSaveLabel,
                         QStringLiteral("SELECT 1 FROM %1.InvoiceTable WHERE in_Number = ?").arg(schema),
                         {m_invoice.InvoiceNum});
    if (!taken)
        return SaveFailure::Listing;
    if (*taken && !m_invoice.SaveLanded())
        return SaveFailure::NumberTaken;
    // So may a LEDES file, whose numbers the data file keeps.
    const QString ledes = QString::fromLatin1(InvoiceNumbers::kLEDESNumberTable);
    if (!m_invoice.SaveLanded() && database.TableExists(ledes)) {
        const std::optional<bool> given =
            QMDQuery::hasRow(&database, kInvoiceSaveLabel,
                             QStringLiteral("SELECT 1 FROM main.%1 WHERE lin_Number = ?").arg(ledes),
                             {m_invoice.InvoiceNum});
        if (!given)
            return SaveFailure::Listing;
        if (*given)
            return SaveFailure::NumberInLEDES;
    }
    if (m_invoice.SaveLanded() && !DeleteSavedRows(database, schema))
        return SaveFailure::Other;
    if (!SaveInvoiceToDB(database, schema))
        return SaveFailure::Listing;

    QList<int> jobIDs;
    for (const std::shared_ptr<ReportData>& group : m_invoice.GetInvoiceData()) {
        if (!group)
            return SaveFailure::Other;
        // Added lines are in the file already.
        if (Invoice::IsAddedLine(*group))
            continue;
        if (!SaveInvoiceData(*group, database, schema) || !SaveSubtotals(m_invoice.InvoiceNum, *group, database, schema))
            return SaveFailure::Other;
        if (!group->SuppressBodyField && group->JobID > 0 && !jobIDs.contains(group->JobID))
            jobIDs.append(group->JobID);
    }
    if (const SaveFailure stamped = SaveInvoicedEntries(database); stamped != SaveFailure::None)
        return stamped;
    if (!SaveInvoiceFileInfo(database))
        return SaveFailure::Other;
    // The earlier invoice is closed by the first save only.
    if (!m_invoice.SaveLanded() && m_invoice.BalanceForward != 0 && m_invoice.BalanceFromInvoiceNum != 0 &&
        !m_invoice.UpdateBalanceFromInvoice(database, schema))
        return SaveFailure::Balance;
    if (!AddInvoiceEntriesToJobSheets(database, jobIDs))
        return SaveFailure::Other;
    return SaveFailure::None;
}

bool InvoiceStore::DeleteSavedRows(OBDataBase& database, const QString& schema) const
{
    // Everything a save writes for this number, except the lines added one
    // at a time (negative job ids) and the earlier invoice's closing line.
    const QStringList statements{
        QStringLiteral("DELETE FROM %1.InvoiceTable WHERE in_Number = ?").arg(schema),
        QStringLiteral("DELETE FROM %1.InvoiceProjectTable WHERE inp_InvoiceNum = ?").arg(schema),
        QStringLiteral("DELETE FROM %1.InvoiceDataTable WHERE ind_InvoiceNum = ? AND ind_JobID >= 0").arg(schema),
        QStringLiteral("DELETE FROM %1.InvoiceTotalsTable WHERE int_InvoiceNumber = ? AND int_JobID >= 0").arg(schema),
        QStringLiteral("DELETE FROM main.DataEntryTable WHERE de_InvoiceNumber = ? AND de_Type = 3"),
        QStringLiteral("DELETE FROM main.InvoiceIDMasterTable WHERE inid_InvoiceID = ?"),
    };
    for (const QString& sql : statements) {
        if (!QMDQuery::execute(&database, "InvoiceStore.DeleteSavedRows", sql, {m_invoice.InvoiceNum}))
            return false;
    }
    return true;
}
