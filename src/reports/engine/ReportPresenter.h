#pragma once

#include <QList>
#include <memory>

class ReportControl;
class ReportData;
using ReportGroups = QList<std::shared_ptr<ReportData>>;

// What a report run needs of the report windows and the text export, which
// live in later layers: they install an implementation; with none
// installed, a run still gathers its groups (ReportControl::ShownGroups)
// and opens no window.
class ReportPresenter {
public:
    virtual ~ReportPresenter() = default;

    // Opens a new window for the report filed under the id in the registry
    // of open reports; the window's handle, 0 when none was made.
    virtual int NewReportWin(int reportID) = 0;
    // Builds the page of the window with the handle from the groups; renders
    // the preview when render is set; then shows the window, or prints the
    // report at once when show is not set.
    virtual void BuildReport(int windowHandle, const ReportGroups& groups, bool show, bool render) = 0;
    // Writes the report as a text export, gathering its data itself.
    virtual void ExportReport(ReportControl& report) = 0;

    // The window with the handle is open (safe default: it is).
    virtual bool WindowExists(int windowHandle) { return windowHandle != 0; }
    // The window with the handle is shown on screen.
    virtual bool IsWindowVisible(int windowHandle) { return windowHandle != 0; }
    // The window redraws its total fields from its report's grand totals.
    virtual void RefreshTotalFields(int) {}
    // The window's layout counts as changed (closing it offers to save it
    // as a template).
    virtual void MarkLayoutChanged(int) {}
    // The window with the handle comes to the front.
    virtual void ShowWindow(int) {}
    // Closes the window with the handle through its close check; false when
    // it stays open.
    virtual bool CloseWindow(int) { return true; }

    // Installs the presenter (null: none) and returns the one it replaces.
    static std::unique_ptr<ReportPresenter> Install(std::unique_ptr<ReportPresenter> presenter);
    // The installed presenter; null when there is none.
    [[nodiscard]] static ReportPresenter* Current();
};
