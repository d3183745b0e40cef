#pragma once

// Showing a saved invoice from the invoices window: a new invoice is filed
// in the registry of open reports, reopened from the invoice file and shown
// in a report window of its own that counts as saved.
namespace InvoiceViewer {

// Reopens the saved invoice of the number and shows it; the window's
// handle. 0 when it cannot be shown: the user is told "There is a problem
// displaying this invoice." and the invoice leaves the registry.
int ViewInvoice(int invoiceNumber);

} // namespace InvoiceViewer
