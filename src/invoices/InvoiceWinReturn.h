#pragma once

#include <functional>

// How the invoices window comes back after another window took over: it
// puts itself away while the user views, makes or carries forward an
// invoice, and the report window that showed that invoice brings it back
// when it closes. Kept here, below both windows.
namespace InvoiceWinReturn {

// Set while the invoices window is open or only put away; cleared when the
// user closes it.
bool& ShowInvoiceWin();

// Opens the invoices window (or brings the open one to the front); set by
// the window's own code when the program starts.
inline std::function<void()> Opener;

// A report window that showed an invoice closed: unless that window was
// told to leave the invoices window away (closeInvoiceWin), the invoices
// window comes back while ShowInvoiceWin is set.
void InvoiceReportClosed(bool closeInvoiceWin);

} // namespace InvoiceWinReturn
