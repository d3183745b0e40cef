#pragma once

#include <QString>
#include <functional>

class QWidget;

// The merge import window as the application object drives it at launch.
// The import window implements it.
class ImportWindow {
public:
    virtual ~ImportWindow() = default;

    // The window itself; it deletes itself when closed.
    virtual QWidget* Window() = 0;

    // Starts the import at once (or tells the user that a source folder
    // must be chosen first).
    virtual void AutoImport() = 0;
};

// The windows of other parts of the program that the application object
// opens from its menu items and at launch. Each part installs its opener
// when the program starts (App::SetWindows); an item whose opener is not
// installed stays disabled, and launch skips what has none.
struct AppWindows {
    // Edit > Preferences: the preferences window.
    std::function<void()> showPrefs;
    // View > Data: the data viewer setup, shown modally.
    std::function<void()> dataViewerSetup;
    // View > List Manager: a freshly filled list manager, shown; and closing it.
    std::function<void()> openListManager;
    std::function<void()> closeListManager;
    // View > Reports: the report setup for a report type (the number the
    // last-report-type preference keeps), with a project preselected (0 for
    // none), shown modally.
    std::function<void(int storedType, int projectID)> reportSetup;
    // View > Analysis Charts: the chart setup, shown modally.
    std::function<void()> analysisChartSetup;
    // Help > Check for latest version: the update-check window, which probes
    // the maker's server and runs the version check.
    std::function<void()> showVersionCheck;
    // The unattended update check: a reachability probe without a window.
    std::function<void()> startAutoVersionCheck;
    // A new merge import window over the source folder (empty: none stored).
    std::function<ImportWindow*(const QString& sourceFolder)> newImportWindow;
    // The invoices window, brought to the front.
    std::function<void()> showInvoiceWindow;
};
