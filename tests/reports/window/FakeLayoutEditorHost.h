#pragma once

// A stand-in for the report window as the layout editor's parts see it: a
// page of its own with its build and selection editor, a registered report,
// and a count of what the parts tell the window. A part is built on it
// alone, with no controller and no window.
#include "reports/engine/ReportControl.h"
#include "reports/engine/modReport.h"
#include "reports/window/LayoutEditorHost.h"
#include "reports/window/PromptFlag.h"
#include "reports/window/ReportPageBuild.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/SelectionRect.h"
#include "reports/window/items/ToolboxItemWindow.h"
#include "support/ScriptedPrompter.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class FakeLayoutEditorHost final : public LayoutEditorHost {
public:
    // A letter page: a header of 120 points, a footer of 120 from 672.
    FakeLayoutEditorHost() : report(modReport::NewReportControl()), build(page, report->ReportID), editor(&page.Scene())
    {
        page.Specs = {612, 792};
        build.Specs = page.Specs;
        page.header = {0, 120};
        page.body = {120, 552};
        page.footer = {672, 120};
        report->Page.TextFont = QStringLiteral("DejaVu Sans");
        report->Page.FontSize = 10;
    }
    ~FakeLayoutEditorHost() override { modReport::RemoveReportDictEntry(report->ReportID); }
    FakeLayoutEditorHost(const FakeLayoutEditorHost&) = delete;
    FakeLayoutEditorHost& operator=(const FakeLayoutEditorHost&) = delete;

    [[nodiscard]] std::shared_ptr<ReportControl> Report() override { return report; }
    [[nodiscard]] bool HasPage() override { return true; }
    [[nodiscard]] ReportPage& Page() override { return page; }
    [[nodiscard]] ReportPageBuild& Build() override { return build; }
    [[nodiscard]] ToolboxItemWindow& Editor() override { return editor; }
    [[nodiscard]] std::array<int, 2> Specs() override { return page.Specs; }
    [[nodiscard]] bool EditMode() override { return editMode; }
    [[nodiscard]] bool IsExistingInvoice() override { return existingInvoice; }
    [[nodiscard]] bool Dirty() override { return changes > 0; }
    [[nodiscard]] PromptFlag& Ignore() override { return prompts; }
    [[nodiscard]] QWidget* DialogParent() override { return nullptr; }
    void RecordLayoutChange() override { ++changes; }
    void RefreshReport() override { ++refreshes; }
    void FitGridsToBody() override { told << QStringLiteral("FitGridsToBody"); }
    void ShowToolPalette() override { told << QStringLiteral("ShowToolPalette"); }
    void StateChanged() override { told << QStringLiteral("StateChanged"); }
    void ScrollToZero() override { told << QStringLiteral("ScrollToZero"); }
    void PageFrameChanged() override { told << QStringLiteral("PageFrameChanged"); }
    void GridDisplayChanged() override { told << QStringLiteral("GridDisplayChanged"); }

    std::shared_ptr<ReportControl> report;
    ReportPage page;
    ReportPageBuild build;
    ToolboxItemWindow editor;
    PromptFlag prompts;
    bool editMode = true;
    bool existingInvoice = false;
    // Layout changes recorded, page rebuilds asked, and the rest told.
    int changes = 0;
    int refreshes = 0;
    QStringList told;
};

// A layout editor part's test: the stand-in window and scripted prompts.
class LayoutPartTest : public ::testing::Test {
protected:
    ScriptedPrompter::Scope prompter;
    FakeLayoutEditorHost host;
};
