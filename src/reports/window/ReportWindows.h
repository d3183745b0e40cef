#pragma once

#include <memory>

class ReportPresenter;
class ReportWin;

// The report windows by handle: the registry of open reports keeps a
// window's handle, never the window, and finds it again here. Handles come
// from a counter and are never 0; a closed window reads as none.
namespace ReportWindows {

// A new, hidden window for the report filed under the id; its handle.
int NewReportWin(int reportID);
// The window with the handle; null when it has closed or never was.
[[nodiscard]] ReportWin* RptWin(int handle);
// The number of report windows open.
[[nodiscard]] int Count();

// The presenter through which the report engine opens, builds and prints
// its windows.
[[nodiscard]] std::unique_ptr<ReportPresenter> MakePresenter();
// Installs that presenter, and the closer through which leaving the
// registry closes a report's window.
void Install();

} // namespace ReportWindows
