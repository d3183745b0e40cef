#pragma once

#include "reports/window/InvoiceMenuModel.h"

#include <QDate>
#include <QList>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>

class ReportInvoiceCommandsHost;
class ReportWinView;
struct InvoiceLineValues;

// The invoice a report window shows: saving it, its close question, the
// rows an unsaved one leaves behind, restoring a saved one's entries, the
// invoice items of the Report menu and the payments, adjustments and
// project descriptions they add, take off or change. Nothing for a report.
class ReportInvoiceCommands {
public:
    // The page and the report are the window's; the questions are asked
    // over the view.
    ReportInvoiceCommands(ReportInvoiceCommandsHost& window, ReportWinView& view);

    // The window's invoice was saved from this window.
    [[nodiscard]] bool InvoiceSaved() const { return m_invoiceSaved; }
    // The invoice's data was exported when it was saved: closing does not
    // bring the invoices window back.
    [[nodiscard]] bool CloseInvoiceWin() const { return m_closeInvoiceWin; }
    void SetCloseInvoiceWin(bool close) { m_closeInvoiceWin = close; }

    // File > Save Invoice and the close check: saves the window's invoice
    // once; true at once for one already saved or reopened. After a save,
    // offers to export the invoice's kept text when the preference asks.
    bool SaveInvoice();
    // Removes every row an invoice that was never saved wrote into the
    // invoice file under its number (a failure is told).
    void CleanupAfterUnsavedInvoice();
    // The close check's invoice question (Save, Don't Save, Cancel) for an
    // invoice with unsaved changes: nothing when there is none; else
    // whether to keep the window open (Cancel, or a save that did not land,
    // keeps it open with everything in it).
    std::optional<bool> InvoiceCloseAnswer();
    // The total fields show the report's grand totals as they stand.
    void RefreshReportTotalFields();

    // Report > Restore Invoiced Entries: after a confirmation, takes the
    // saved invoice out of both files and returns its entries to unbilled,
    // then closes the window; a restore that fails is told and the window
    // stays open. Nothing for a new invoice.
    void HandleRestoreInvoicedEntries();

    // The invoice items the Report menu offers now; none for a report.
    [[nodiscard]] QList<InvoiceMenuModel::Entry> InvoiceMenuEntries() const;
    // Takes the invoice items out of the Report menu and, with show, puts
    // the current set in (through InvoiceMenuShower).
    void ShowInvoiceMenu(bool show);
    // The window shows the items it is given at the top of its Report menu
    // (an empty list: none). Installed by the window.
    std::function<void(const QList<InvoiceMenuModel::Entry>& entries)> InvoiceMenuShower;
    // Runs an invoice item: a command, or a project's description
    // (EditProjectDescriptions with the project's id).
    void RunInvoiceCommand(InvoiceMenuModel::Command command, int projectID = 0);
    // Asks for a payment ("P") or adjustment ("A") and adds it: 1 added and
    // shown, 0 the invoice did not add it, -1 cancelled.
    int AddInvoiceItem(const QString& code);
    void HandleAddInvoicePayment();
    void HandleAddInvoiceAdjustment();
    void HandleRemoveInvoicePayment();
    void HandleRemoveInvoiceAdjustment();
    // Asks for a new description of the project and stores it in the data
    // file; the page shows it. A cancelled question changes nothing.
    void EditInvoiceDescription(int projectID);
    // The first amount-due field on the page shows the text.
    void SetAmountDue(const QString& text);
    // The questions of the invoice commands, for tests; null: the
    // program's date prompt, line chooser and description prompt.
    // The date of a line (null: cancelled), proposed as text, near a point.
    std::function<QDate(const QString& text, const QPoint& at)> InvoiceDateAsker;
    // The line to remove, as an index into lines; nothing: cancelled.
    std::function<std::optional<int>(const QList<InvoiceLineValues>& lines, const QString& noun)> InvoiceLineChooser;
    // A new description; nothing: cancelled (an empty text clears it).
    std::function<std::optional<QString>(const QString& prompt, const QString& text)> DescriptionAsker;

private:
    ReportInvoiceCommandsHost& m_window;
    ReportWinView& m_view;
    bool m_invoiceSaved = false;
    bool m_closeInvoiceWin = false;
};
