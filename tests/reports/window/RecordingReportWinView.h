#pragma once

// A stand-in for the report window: the window's logic runs on it with no
// window on screen, and it records what the logic asks of the window. A
// report run opens its windows here through RecordingReportWindows.
#include "reports/output/PdfCheck.h"
#include "invoices/Invoice.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/engine/modReport.h"
#include "reports/window/ReportWinController.h"

#include <QString>
#include <QStringList>
#include <map>
#include <memory>

class RecordingReportWinView final : public ReportWinView {
public:
    // Every request, named as the view's function, in the order asked.
    QStringList calls;
    QStringList titles;
    QList<bool> modifiedMarks;
    // The preview files loaded, and the page and mode on show.
    QStringList previews;
    int previewPages = 0;
    int previewPage = 0;
    int previewFirst = 1;
    int previewTotal = 0;
    bool previewShown = false;
    bool pending = false;
    bool shown = false;
    bool editLayoutEnabled = false;
    int closeRequests = 0;

    void SetTitle(const QString& title) override
    {
        calls << QStringLiteral("SetTitle");
        titles << title;
    }
    void SetModifiedMark(bool modified) override
    {
        calls << QStringLiteral("SetModifiedMark");
        modifiedMarks << modified;
    }
    [[nodiscard]] bool IsShown() const override { return shown; }
    void ShowWindow() override
    {
        calls << QStringLiteral("ShowWindow");
        shown = true;
    }
    [[nodiscard]] int WindowHeight() const override { return 600; }
    int LoadPreview(const QString& file, const QString&, bool) override
    {
        calls << QStringLiteral("LoadPreview");
        previews << file;
        previewPages = PdfCheck::Pages(file);
        previewPage = previewPages > 0 ? 1 : 0;
        return previewPages;
    }
    // Kept apart from the calls: every load is preceded by one.
    void SetPreviewPages(int first, int total) override
    {
        previewFirst = first;
        previewTotal = total;
    }
    void ReleasePreview() override { calls << QStringLiteral("ReleasePreview"); }
    void SetPreviewPending(bool waiting) override
    {
        calls << QStringLiteral("SetPreviewPending");
        pending = waiting;
    }
    [[nodiscard]] int PreviewPage() const override { return previewPage; }
    bool ShowPreviewPage(int page) override
    {
        calls << QStringLiteral("ShowPreviewPage");
        if (page < 1 || page > previewPages)
            return false;
        previewPage = page;
        return true;
    }
    void ShowPreview(bool preview) override
    {
        calls << QStringLiteral("ShowPreview");
        previewShown = preview;
    }
    void SetEditLayoutEnabled(bool enabled) override
    {
        calls << QStringLiteral("SetEditLayoutEnabled");
        editLayoutEnabled = enabled;
    }
    void CloseWindow() override
    {
        calls << QStringLiteral("CloseWindow");
        ++closeRequests;
    }
    [[nodiscard]] QWidget* DialogParent() override { return nullptr; }
};

// The report windows of a report run, each a controller on a recording
// stand-in. Installed as the presenter, it takes the runs' windows until
// it goes; then the windows close as the real ones do, their changes given
// up.
class RecordingReportWindows final : public ReportPresenter {
public:
    struct Shown {
        std::unique_ptr<RecordingReportWinView> view;
        std::unique_ptr<ReportWinController> controller;
    };

    ~RecordingReportWindows() override
    {
        // A closing window leaves the registry, which may ask it to close
        // again: it is out of the list by then.
        std::map<int, Shown> closing = std::move(m_shown);
        m_shown.clear();
        for (auto& [handle, shown] : closing) {
            shown.controller->MakeClean();
            if (const auto invoice = std::dynamic_pointer_cast<Invoice>(shown.controller->Report()))
                invoice->MakeClean();
            shown.controller->Close();
        }
    }

    // The window with the handle; null for none.
    [[nodiscard]] Shown* Find(int handle)
    {
        const auto found = m_shown.find(handle);
        return found == m_shown.end() ? nullptr : &found->second;
    }

    int NewReportWin(int reportID) override
    {
        Shown shown;
        shown.view = std::make_unique<RecordingReportWinView>();
        shown.controller = std::make_unique<ReportWinController>(reportID, *shown.view);
        m_shown.emplace(++m_last, std::move(shown));
        return m_last;
    }
    void BuildReport(int handle, const ReportGroups& groups, bool show, bool render) override
    {
        if (Shown* shown = Find(handle)) {
            // A saved invoice's window is built and stays as a saved one.
            if (const auto report = shown->controller->Report(); report && report->IsExistingInvoice())
                shown->controller->SetExistingInvoice(true);
            shown->controller->BuildReport(groups, show, render);
        }
    }
    void ExportReport(ReportControl& report) override { report.ExportReport(QString(), QString()); }
    bool WindowExists(int handle) override { return Find(handle) != nullptr; }
    bool IsWindowVisible(int handle) override
    {
        const Shown* shown = Find(handle);
        return shown && shown->view->shown;
    }
    void RefreshTotalFields(int handle) override
    {
        if (Shown* shown = Find(handle))
            shown->controller->InvoiceCommands().RefreshReportTotalFields();
    }
    void MarkLayoutChanged(int handle) override
    {
        if (Shown* shown = Find(handle))
            shown->controller->MarkLayoutChanged();
    }
    void ShowWindow(int handle) override
    {
        if (Shown* shown = Find(handle))
            shown->view->ShowWindow();
    }
    bool CloseWindow(int handle) override
    {
        const auto found = m_shown.find(handle);
        if (found == m_shown.end())
            return true;
        if (found->second.controller->CancelClose())
            return false;
        Shown closing = std::move(found->second);
        m_shown.erase(found);
        closing.controller->Close();
        return true;
    }

private:
    std::map<int, Shown> m_shown;
    int m_last = 0;
};

// The recording windows installed as the presenter, and as the registry's
// way of closing a report's window, for the life of the object.
class InstalledStandIns {
public:
    InstalledStandIns()
    {
        auto windows = std::make_unique<RecordingReportWindows>();
        m_windows = windows.get();
        ReportPresenter::Install(std::move(windows));
        modReport::SetWindowCloser([this](ReportControl& report) { return m_windows->CloseWindow(report.RWin()); });
    }
    ~InstalledStandIns()
    {
        ReportPresenter::Install(nullptr);
        modReport::SetWindowCloser(nullptr);
    }
    InstalledStandIns(const InstalledStandIns&) = delete;
    InstalledStandIns& operator=(const InstalledStandIns&) = delete;

    RecordingReportWindows* operator->() const { return m_windows; }
    [[nodiscard]] RecordingReportWindows* get() const { return m_windows; }

private:
    RecordingReportWindows* m_windows = nullptr;
};
