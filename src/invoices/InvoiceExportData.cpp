// The export text an invoice keeps from the time it is made, offered for
// export after the invoice is saved.

#include "invoices/Invoice.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"

void Invoice::SaveInvoiceExportData()
{
    Trail("Invoice.SaveInvoiceExportData", [&] {
        // The kept text is always the plain form; the user's export form is
        // put back however the build ends.
        int& exportType = Prefs::BytePrefs(Prefs::kReportExportFormat);
        const int kept = exportType;
        exportType = 0;
        struct Restore {
            int& value;
            int kept;
            ~Restore() { value = kept; }
        } restore{exportType, kept};
        ExportData = BuildExportData();
    });
}
