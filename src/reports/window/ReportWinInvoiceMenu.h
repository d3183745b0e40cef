#pragma once

class ReportMenuBar;
class ReportWinController;

// The invoice items of a report window's Report menu: the window's menu bar
// shows what the invoice commands' ShowInvoiceMenu hands it, each item running
// its command on the controller.
namespace ReportWinInvoiceMenu {

// Makes the bar show the controller's invoice items from now on.
void Install(ReportMenuBar& bar, ReportWinController& controller);

} // namespace ReportWinInvoiceMenu
