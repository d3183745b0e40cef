// The invoice shown in a report window: saving it, removing the lines an
// invoice that is never saved wrote into the invoice file, and what the
// invoice asks of its window while it is made and lines are added to it.

#include "reports/window/ReportWinController.h"

#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Prompter.h"
#include "core/Trail.h"
#include "data/CurrencyFormat.h"
#include "invoices/Invoice.h"
#include "invoices/InvoiceStore.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportSubTotals.h"
#include "reports/window/LayoutHistory.h"
#include "reports/window/ReportPageBuild.h"

#include <QWidget>

#include <utility>

namespace {

std::shared_ptr<Invoice> windowInvoice(const std::shared_ptr<ReportControl>& report)
{
    return std::dynamic_pointer_cast<Invoice>(report);
}

} // namespace

bool ReportWinController::SaveInvoice()
{
    return Trail("ReportWin.SaveInvoice", [&] {
        const std::shared_ptr<Invoice> invoice = windowInvoice(Report());
        if (!invoice)
            return false;
        if (m_invoiceSaved || isExistingInvoice || invoice->isExisting)
            return true;
        // The invoice tells what kept a save from landing; nothing was
        // written then, and the invoice stays unsaved.
        if (!InvoiceStore(*invoice).SaveInvoice())
            return false;
        m_invoiceSaved = true;
        m_view.SetTitle(WindowTitleShown());
        ShowInvoiceMenu(true);
        if (Prefs::BoolPrefs(Prefs::kPrepareInvoiceExportData) && !invoice->ExportData.isEmpty()) {
            const bool exportNow = Ignore.RaisedWhile([&] {
                return Globals::MyConfirm(QStringLiteral("Export?"),
                                          QStringLiteral("Would you like to export your invoice data?"), false,
                                          m_view.DialogParent());
            });
            if (exportNow && !invoice->ExportReport(QString(), invoice->ExportData).isEmpty())
                CloseInvoiceWin = true;
        }
        emit StateChanged();
        return true;
    });
}

QString ReportWinController::WindowTitleShown() const
{
    const std::shared_ptr<Invoice> invoice = windowInvoice(Report());
    if (!invoice || !(m_invoiceSaved || isExistingInvoice || invoice->isExisting))
        return m_build->WindowTitle;
    return m_build->WindowTitle + QStringLiteral(" \u2014 Saved as invoice ") + QString::number(invoice->InvoiceNum);
}

void ReportWinController::CleanupAfterUnsavedInvoice()
{
    Trail("ReportWin.CleanupAfterUnsavedInvoice", [&] {
        const std::shared_ptr<Invoice> invoice = windowInvoice(Report());
        if (!invoice || isExistingInvoice || m_invoiceSaved || invoice->IsSaved())
            return;
        // Rows left behind would keep the number from ever being used again.
        if (!invoice->RemoveUnsavedRows())
            Globals::MyAlert(QStringLiteral("The lines of invoice %1 could not be removed from the invoice file. "
                                            "The SQL error log holds the details.")
                                 .arg(invoice->InvoiceNum),
                             true);
    });
}

std::optional<bool> ReportWinController::InvoiceCloseAnswer()
{
    return Trail("ReportWin.InvoiceCloseAnswer", [&]() -> std::optional<bool> {
        const std::shared_ptr<Invoice> invoice = windowInvoice(Report());
        if (!invoice || !invoice->Dirty() || m_invoiceSaved || isExistingInvoice)
            return std::nullopt;
        const int answer = Ignore.RaisedWhile([&] {
            return Globals::SaveConfirm(
                QStringLiteral("Do you want to save this invoice?"),
                QStringLiteral("Saving this invoice will deactivate all entries that are included in this invoice."),
                m_view.DialogParent());
        });
        if (answer == Prompter::kCancel)
            return true;
        if (answer == Prompter::kDiscard) {
            CleanupAfterUnsavedInvoice();
            return false;
        }
        // Only a save that landed lets the window close; the invoice keeps
        // its unsaved mark otherwise.
        return !SaveInvoice();
    });
}

void ReportWinController::MarkLayoutChanged()
{
    Trail("ReportWin.MarkLayoutChanged", [&] { m_history->MarkChanged(); });
}

void ReportWinController::RefreshReportTotalFields()
{
    Trail("ReportWin.RefreshReportTotalFields", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (report && report->ReportTotals)
            RefreshTotalFields(*report->ReportTotals);
        if (report && report->IsInvoice())
            SetAmountDue(CurrencyFormat::FormatCurr(report->GetInvoiceBalance(), true));
    });
}
