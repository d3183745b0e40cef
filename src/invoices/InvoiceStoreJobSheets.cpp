// The entry each project billed on an invoice gets on its job sheet: type
// 3, the invoice's number and date, the invoice category and the amount
// the invoice holds for the project.

#include "invoices/InvoiceStore.h"

#include "invoices/Invoice.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "data/EntryType.h"
#include "data/InvoiceDataEntry.h"
#include "data/QMDFiles.h"

bool InvoiceStore::AddInvoiceEntriesToJobSheets(OBDataBase& database, const QList<int>& jobIDs) const
{
    return Trail("InvoiceStore.AddInvoiceEntriesToJobSheets", [&] {
        if (jobIDs.isEmpty())
            return true;
        QMDFiles* files = QMDFiles::Instance();
        if (!files)
            return false;
        const std::shared_ptr<CategoryListing> category = files->InvoiceCategoryListing();
        if (!category)
            return false;
        const QString note =
            Prefs::StringPrefs(Prefs::kInvoiceCategoryName) + QLatin1Char(' ') + QString::number(m_invoice.InvoiceNum);
        for (const int jobID : jobIDs) {
            if (jobID <= 0)
                continue;
            InvoiceDataEntry entry(&database);
            entry.JobID = jobID;
            entry.Client = files->ClientIDFromJobID(jobID, false);
            entry.DateSecs = static_cast<double>(m_invoice.InvoiceDateNum) * 86400.0;
            // The category sets the type, rate and charges; the type and the
            // net charges set after it replace what it computed.
            entry.SetCategory(category, false);
            entry.Note = note;
            entry.type(EntryType::Invoice);
            entry.InvoiceNumber = m_invoice.InvoiceNum;
            entry.NetCharges(m_invoice.InvoiceTotals ? m_invoice.InvoiceTotals->value(jobID, 0.0) : 0.0);
            if (!entry.Save())
                return false;
        }
        return true;
    });
}
