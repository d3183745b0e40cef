#pragma once

#include <QList>
#include <QString>
#include <array>
#include <memory>

class PageBackgroundItem;
class ReportData;
class PromptFlag;
class QObject;
class ReportControl;
struct ReportPrintModel;

using ReportGroups = QList<std::shared_ptr<ReportData>>;

// What the report window's output (preview, printing, Save as PDF, the
// export, the page setup and the background) needs of the window it serves.
// The window's controller answers it; tests put a fake in its place.
class ReportOutputHost {
public:
    virtual ~ReportOutputHost() = default;

    // The report filed under the window's id; null once it has gone.
    [[nodiscard]] virtual std::shared_ptr<ReportControl> Report() const = 0;
    // The page as the renderer draws it.
    [[nodiscard]] virtual ReportPrintModel FieldDict() const = 0;
    // The groups the page was last built from.
    [[nodiscard]] virtual const ReportGroups& Data() const = 0;
    // Page width and height in points.
    [[nodiscard]] virtual std::array<int, 2> Specs() const = 0;
    // The page's own title (empty: the report's is used).
    [[nodiscard]] virtual QString PageTitle() const = 0;
    // The layout is being edited (the sheet under the page shows).
    [[nodiscard]] virtual bool EditMode() const = 0;
    // One of the window's own prompts is up while raised.
    [[nodiscard]] virtual PromptFlag& Ignore() = 0;
    // The sheet under the page's items while the layout is edited.
    [[nodiscard]] virtual PageBackgroundItem& PageSheet() = 0;
    // What lives as long as the window: the receiver of the rendering
    // done behind the preview.
    [[nodiscard]] virtual QObject& Context() = 0;

    // Waits for the totals of long groups still to come and puts them on
    // the page; false when they could not be read (the window closes).
    virtual bool SettleSums() = 0;
    // The layout as it now stands becomes one undo step.
    virtual void RecordLayoutChange() = 0;
    // Builds the page again from the report's data.
    virtual void RefreshReport() = 0;
    // Gathers the next of the groups still to come behind the preview and
    // builds the page again with them, not drawn; false when none was
    // (none to come, or the run could not be read: the window closes).
    virtual bool GatherMoreForPreview() = 0;
    // Whether GatherMoreForPreview could gather any: groups are still to
    // come, or were gathered since the page was built.
    [[nodiscard]] virtual bool MayGatherMoreForPreview() const = 0;
    // A preview is on show: the page counts at its page width and the
    // menus follow the new page count.
    virtual void PreviewShown() = 0;
    // The layout editor's texts being typed show on the page (the layout
    // editor's part).
    virtual void ShowVisibleText() = 0;
};
