#include "invoices/InvoiceViewer.h"

#include "core/Globals.h"
#include "core/Trail.h"
#include "invoices/Invoice.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/engine/modReport.h"

int Invoice::OpenExistingInvoiceWindow()
{
    return Trail("Invoice.OpenExistingInvoiceWindow", [&] {
        ReportPresenter* presenter = ReportPresenter::Current();
        if (!presenter || GetInvoiceData().isEmpty())
            return 0;
        m_rWin = presenter->NewReportWin(ReportID);
        if (m_rWin <= 0 || !presenter->WindowExists(m_rWin))
            return 0;
        // The window reads the invoice as a saved one (IsExistingInvoice)
        // while it builds the page: nothing on it is editable.
        presenter->BuildReport(m_rWin, GetInvoiceData(), true, true);
        m_inited = true;
        return presenter->IsWindowVisible(m_rWin) ? m_rWin : 0;
    });
}

namespace InvoiceViewer {

int ViewInvoice(int invoiceNumber)
{
    return Trail("InvoiceWin.ViewReport", [&] {
        const std::shared_ptr<Invoice> invoice = modReport::NewInvoice();
        int handle = 0;
        try {
            if (invoice->ShowExistingInvoice(invoiceNumber))
                handle = invoice->OpenExistingInvoiceWindow();
        } catch (...) {
            modReport::RemoveReportDictEntry(invoice->ReportID);
            throw;
        }
        if (handle > 0)
            return handle;
        // Leaving the registry closes a window that was opened but not shown.
        modReport::RemoveReportDictEntry(invoice->ReportID);
        Globals::MyAlert(QStringLiteral("There is a problem displaying this invoice."), true);
        return 0;
    });
}

} // namespace InvoiceViewer
