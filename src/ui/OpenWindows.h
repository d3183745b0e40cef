#pragma once

#include <QList>

class QWidget;

// The queries for the program's open windows, ranked by activation.
namespace Globals {

// The program's visible windows, front to back.
QList<QWidget*> WindowsFrontToBack();

// Starts ranking windows by activation; call once the application exists.
void InstallWindowOrderTracker();

// The frontmost data viewer window (class DataViewWin), or null.
QWidget* DataViewWindow();

// Whether a window of class InvoiceWin, ListManager, ReportWin or
// MainWindow (the main window) is open.
bool HasInvoiceWin();
bool HasListManager();
bool HasReportWin();
bool HasMain();

} // namespace Globals
