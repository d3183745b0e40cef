#pragma once

#include <array>
#include <memory>

class PromptFlag;
class QWidget;
class ReportControl;
class ReportPage;
class ReportPageBuild;
class ToolboxItemWindow;

// What the layout editor's parts need of the report window they edit the
// page of. The window's controller answers it; tests put a fake in its
// place to build a part alone.
class LayoutEditorHost {
public:
    virtual ~LayoutEditorHost() = default;

    // The report whose layout is edited; null for none.
    [[nodiscard]] virtual std::shared_ptr<ReportControl> Report() = 0;
    // The page on show, whether there is one, and its build.
    [[nodiscard]] virtual bool HasPage() = 0;
    [[nodiscard]] virtual ReportPage& Page() = 0;
    [[nodiscard]] virtual ReportPageBuild& Build() = 0;
    // The selection editor of the page's items.
    [[nodiscard]] virtual ToolboxItemWindow& Editor() = 0;
    // The page's width and height as the window holds them.
    [[nodiscard]] virtual std::array<int, 2> Specs() = 0;
    // The page is shown for editing its layout; it is a saved invoice's.
    [[nodiscard]] virtual bool EditMode() = 0;
    [[nodiscard]] virtual bool IsExistingInvoice() = 0;
    // The layout holds changes not saved.
    [[nodiscard]] virtual bool Dirty() = 0;
    // The window's "one of its own prompts is up" flag, and the parent of
    // its prompts and dialogs.
    [[nodiscard]] virtual PromptFlag& Ignore() = 0;
    [[nodiscard]] virtual QWidget* DialogParent() = 0;
    // The layout changed: one step of its history.
    virtual void RecordLayoutChange() = 0;
    // The page built again from the layout.
    virtual void RefreshReport() = 0;
    // The grids shown down to the body's foot.
    virtual void FitGridsToBody() = 0;
    // The layout tools palette shown.
    virtual void ShowToolPalette() = 0;
    // Told to the window: what its menus show changed, its view goes back to
    // the start, the page's frame changed, the grid is drawn or not.
    virtual void StateChanged() = 0;
    virtual void ScrollToZero() = 0;
    virtual void PageFrameChanged() = 0;
    virtual void GridDisplayChanged() = 0;
};
