/*
 * Keeps the open report windows under integer handles and lets the report engine reach them
 * without knowing the window classes. Install hands the engine a presenter and a window closer.
 * The presenter's window calls take a handle, look it up through RptWin and pass the work to that
 * window or its controller. The table holds guarded pointers and does not own the windows, so a
 * handle can outlive its window; lookups then give null, and the callers treat that as a window
 * already gone.
 */
#include "reports/window/ReportWindows.h"

#include "core/Trail.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/engine/modReport.h"
#include "reports/window/ReportWin.h"

#include <QHash>
#include <QPointer>

namespace {

struct ReportWinHandles {
    QHash<int, QPointer<ReportWin>> windows;
    // The last handle given out. It is counted up and not reused, so an old handle cannot come to
    // mean a newer window.
    int last = 0;
};

ReportWinHandles& reportWinHandles()
{
    // The table is created on first use and shared by every function here.
    static ReportWinHandles handles;
    return handles;
}

class ReportWinPresenter final : public ReportPresenter {
public:
    int NewReportWin(int reportID) override { return ReportWindows::NewReportWin(reportID); }

    void BuildReport(int windowHandle, const ReportGroups& groups, bool show, bool render) override
    {
        // A handle whose window is gone makes this call do nothing. The existing invoice mark is
        // set before the build, so the window's title and later save checks already see it.
        if (ReportWin* window = ReportWindows::RptWin(windowHandle)) {
            // A saved invoice's window is built and stays as a saved one.
            if (const auto report = window->Controller().Report(); report && report->IsExistingInvoice())
                window->Controller().SetExistingInvoice(true);
            window->Controller().BuildReport(groups, show, render);
        }
    }

    // The report exports itself, with no window looked up, so this works for a report that has
    // none.
    void ExportReport(ReportControl& report) override { report.ExportReport(QString(), QString()); }

    bool WindowExists(int windowHandle) override { return ReportWindows::RptWin(windowHandle) != nullptr; }
    bool IsWindowVisible(int windowHandle) override
    {
        const ReportWin* window = ReportWindows::RptWin(windowHandle);
        return window && window->isVisible();
    }
    void RefreshTotalFields(int windowHandle) override
    {
        if (ReportWin* window = ReportWindows::RptWin(windowHandle))
            window->Controller().InvoiceCommands().RefreshReportTotalFields();
    }
    void MarkLayoutChanged(int windowHandle) override
    {
        if (ReportWin* window = ReportWindows::RptWin(windowHandle))
            window->Controller().MarkLayoutChanged();
    }
    void ShowWindow(int windowHandle) override
    {
        if (ReportWin* window = ReportWindows::RptWin(windowHandle)) {
            window->show();
            window->raise();
            window->activateWindow();
        }
    }
    bool CloseWindow(int windowHandle) override
    {
        ReportWin* window = ReportWindows::RptWin(windowHandle);
        // A window already gone counts as closed. Otherwise close() answers false when the window
        // refuses, for instance after a cancelled save question.
        return !window || window->close();
    }
};

} // namespace

namespace ReportWindows {

int NewReportWin(int reportID)
{
    return Trail("modReport.NewReportWin", [&] {
        ReportWinHandles& handles = reportWinHandles();
        auto* window = new ReportWin(reportID);
        // Counting up before use makes the first handle 1, so 0 is not given to any window.
        const int handle = ++handles.last;
        handles.windows.insert(handle, window);
        return handle;
    });
}

ReportWin* RptWin(int handle)
{
    ReportWinHandles& handles = reportWinHandles();
    const auto found = handles.windows.constFind(handle);
    if (found == handles.windows.cend())
        return nullptr;
    // The entry of a destroyed window is dropped when its handle is next looked up. The iterator
    // is not used after the removal, which makes it invalid.
    if (!found.value()) {
        handles.windows.remove(handle);
        return nullptr;
    }
    return found.value().data();
}

// Counts the windows whose objects still exist, hidden ones included, and skips entries RptWin has
// not yet dropped.
int Count()
{
    int open = 0;
    for (const QPointer<ReportWin>& window : std::as_const(reportWinHandles().windows)) {
        if (window)
            ++open;
    }
    return open;
}

std::unique_ptr<ReportPresenter> MakePresenter()
{
    return std::make_unique<ReportWinPresenter>();
}

void Install()
{
    ReportPresenter::Install(MakePresenter());
    // The engine's closer follows the same rule as the presenter's CloseWindow, with the handle
    // taken from the report.
    modReport::SetWindowCloser([](ReportControl& report) {
        ReportWin* window = RptWin(report.RWin());
        return !window || window->close();
    });
}

} // namespace ReportWindows
