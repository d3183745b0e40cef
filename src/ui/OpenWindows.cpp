#include "ui/OpenWindows.h"

#include "ui/WindowOrder.h"

#include <QWidget>

namespace {

QWidget* frontmostOf(const char* className)
{
    for (QWidget* window : Globals::WindowsFrontToBack()) {
        if (window->inherits(className))
            return window;
    }
    return nullptr;
}

} // namespace

namespace Globals {

QList<QWidget*> WindowsFrontToBack() { return WindowOrder::Instance().FrontToBack(); }

void InstallWindowOrderTracker() { (void)WindowOrder::Instance(); }

QWidget* DataViewWindow() { return frontmostOf("DataViewWin"); }
bool HasInvoiceWin() { return frontmostOf("InvoiceWin") != nullptr; }
bool HasListManager() { return frontmostOf("ListManager") != nullptr; }
bool HasReportWin() { return frontmostOf("ReportWin") != nullptr; }
bool HasMain() { return frontmostOf("MainWindow") != nullptr; }

} // namespace Globals
