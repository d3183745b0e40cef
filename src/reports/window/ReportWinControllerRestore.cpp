// Restoring the entries of the saved invoice a report window shows: the
// invoice leaves both files, its entries can be billed again, and the
// window closes.

#include "reports/window/ReportWinController.h"

#include "app/App.h"
#include "core/Globals.h"
#include "core/Trail.h"
#include "data/DBOps.h"
#include "invoices/Invoice.h"

#include <QApplication>

#include <utility>

void ReportWinController::HandleRestoreInvoicedEntries()
{
    Trail("ReportWin.HandleRestoreInvoicedEntries", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report) {
            QApplication::beep();
            return;
        }
        const auto invoice = std::dynamic_pointer_cast<Invoice>(report);
        if (!invoice || !(isExistingInvoice || m_invoiceSaved))
            return;
        const bool restored = Ignore.RaisedWhile([&] {
            if (!DBOps::DataDB() || !DBOps::InvoiceDB()) {
                Globals::MyAlert(QStringLiteral("There is a problem accessing a database file."), true);
                return false;
            }
            // Return and Escape both answer No: only a click on Yes deletes the
            // invoice.
            const bool proceed = Globals::RealConfirm(
                QStringLiteral("Restoring invoice entries will return all entries in invoice ") +
                    QString::number(invoice->InvoiceNum) +
                    QStringLiteral(" to active status and delete this invoice. Any adjustments or payments added to "
                                   "this invoice will be lost.\n\n Are you sure you want to proceed?"),
                false);
            // The invoice tells what kept a restore from landing; nothing was
            // changed then, and the window stays as it was.
            return proceed && invoice->RestoreInvoicedEntries();
        });
        if (!restored)
            return;
        // The invoice is no longer in the files: the window has nothing left
        // to save or clean up as it closes.
        m_invoiceSaved = true;
        m_view.CloseWindow();
    });
}
