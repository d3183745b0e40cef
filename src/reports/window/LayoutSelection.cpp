// The layout editor's selection: the selected items' nudging and deletion,
// the tools dropped from the palette, the sections items are kept in and
// the contextual menus.
#include "reports/window/LayoutSelection.h"

#include "core/Globals.h"
#include "core/Prompter.h"
#include "core/Trail.h"
#include "reports/engine/FieldId.h"
#include "reports/engine/ReportControl.h"
#include "reports/window/DrawItemTemplates.h"
#include "reports/window/LayoutEditorHost.h"
#include "reports/window/PromptFlag.h"
#include "reports/window/PageBackgroundItem.h"
#include "reports/window/ReportPageBuild.h"
#include "reports/window/items/Overlay.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/SelectionRect.h"
#include "reports/window/items/TextRect.h"
#include "reports/window/items/ToolboxItemWindow.h"
#include "ui/HCMenu.h"

#include <QCursor>

// Answers the editor's signals for key presses, deletions, mouse presses and palette drops, and
// keeps the report's layout in step with them. Deletions and drops change rows of the layout first
// and then record one layout change; a drop also refreshes the report, after which the new item is
// looked up on the page by the id kept in m_dropped. Nudges and section checks move overlays
// instead and touch no layout row here. Editing is refused outside edit mode, and nudges and drops
// also on an existing invoice.
LayoutSelection::LayoutSelection(LayoutEditorHost& window)
    : m_window(window)
{
    // The four handlers answer through pointers the signal carries, so they must run before the
    // emit returns. Qt's default connection does that while both objects live in one thread; a
    // queued one would write too late.
    connect(&m_window.Editor(), &ToolboxItemWindow::KeyDown, this,
            [this](int key, const QString&, Qt::KeyboardModifiers modifiers, bool* handled) {
                nudgeSelection(key, modifiers, handled);
            });
    connect(&m_window.Editor(), &ToolboxItemWindow::HandleDelete, this,
            [this](QList<Overlay*>* overlays) { handleDelete(overlays); });
    connect(&m_window.Editor(), &ToolboxItemWindow::MouseCheck, this, [this](int x, int y, bool* notForSelection) {
        // Presses on the body and outside the page belong to no selection,
        // nor do any on a saved invoice.
        const LayoutSection section = SectionAt(QPointF(x, y));
        *notForSelection =
            m_window.IsExistingInvoice() || (section != LayoutSection::Header && section != LayoutSection::Footer);
    });
    connect(&m_window.Editor(), &ToolboxItemWindow::DropObject, this,
            [this](const QString& tool, const QPointF& at, Overlay** created) {
                // The out pointer is written only after a successful drop; a refused one leaves it
                // as the editor set it.
                if (DropTool(tool, at))
                    *created = droppedOverlay();
            });
}

// Fractions are cut off before the lookup, so a point at (10.9, 99.8) is looked up as (10, 99).
LayoutSection LayoutSelection::SectionAt(const QPointF& at) const
{
    return m_window.Build().GetPageSection(int(at.x()), int(at.y()));
}

// Returns true only when the overlay was moved. The section is the one the item belongs to, not
// the one it now lies over, so a header item dragged into the body is still measured against the
// header. Only the edge facing the body is checked: the foot of the header, the top of the footer.
bool LayoutSelection::SectionCheck(Overlay* overlay)
{
    return Trail("ReportWin.SectionCheck", [&] {
        DrawRect* item = overlay ? overlay->ChildControl() : nullptr;
        if (!item)
            return false;
        const LayoutSection section = item->GetSection();
        QRect frame = overlay->Rect();
        // The item's own edge decides, but the overlay's frame is what moves. With the header's
        // bottom at 100 and a frame 30 high, the frame's top goes to 70.
        if (section == LayoutSection::Header && m_window.Page().header.Bottom() < item->Top() + item->Height()) {
            // Back inside the header: the item ends 5 points above its foot.
            frame.moveTop(m_window.Page().header.Bottom() - frame.height());
        } else if (section == LayoutSection::Footer && item->Top() < m_window.Page().footer.Top) {
            // Back inside the footer: the item starts 5 points below its top.
            frame.moveTop(m_window.Page().footer.Top);
        } else {
            return false;
        }
        Globals::CurrentPrompter().Beep();
        overlay->SetRect(frame);
        overlay->Update();
        return true;
    });
}

// Both are cleared because nudgeSelection reads both: the selection says what moves,
// NudgeableOverlay whose place is shown.
void LayoutSelection::MakeUnnudgeable()
{
    m_window.Editor().ClearSelection();
    m_window.Editor().NudgeableOverlay = nullptr;
}

// Sets handled only when an arrow key was passed on to the selected overlays; on every other path
// it stays as it came in.
void LayoutSelection::nudgeSelection(int key, Qt::KeyboardModifiers modifiers, bool* handled)
{
    if (!m_window.EditMode() || m_window.IsExistingInvoice())
        return;
    const QList<Overlay*> selected = m_window.Editor().SelectedOverlays();
    if (selected.isEmpty())
        return;
    // Enter and Return end the selection without moving an item.
    if (key == Qt::Key_Enter || key == Qt::Key_Return) {
        m_window.Editor().ClearSelection();
        return;
    }
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down)
        return;
    const ReportPage& page = m_window.Page();
    for (Overlay* overlay : selected) {
        DrawRect* item = overlay->ChildControl();
        // An overlay without an item counts as a header one. For a footer with top 600 and height
        // 120 the container runs from y 600 to 720, over the page width held in Specs()[0].
        const bool footer = item && item->GetSection() == LayoutSection::Footer;
        const QRect container = footer ? QRect(0, page.footer.Top, m_window.Specs()[0], page.footer.Height)
                                       : QRect(0, page.header.Top, m_window.Specs()[0], page.header.Height);
        overlay->NudgeMe(key, &container, modifiers);
    }
    // The palette shows the place the arrows reached.
    Overlay* shown = m_window.Editor().NudgeableOverlay && m_window.Editor().NudgeableOverlay->Selected()
                         ? m_window.Editor().NudgeableOverlay.data()
                         : selected.last();
    // The nudgeable overlay is preferred while it is selected, otherwise the last one of the
    // selection; the early return on an empty selection is what makes last() valid here.
    emit m_window.Editor().ShowCoordinates(shown);
    *handled = true;
}

// Edits the caller's list in place: outside edit mode, or without a report, it is emptied, and
// otherwise overlays that may not be deleted are taken out of it.
void LayoutSelection::handleDelete(QList<Overlay*>* overlays)
{
    const std::shared_ptr<ReportControl> report = m_window.Report();
    if (!m_window.EditMode() || !report) {
        overlays->clear();
        return;
    }
    bool refused = false;
    bool removed = false;
    // Runs from the end so that removeAt shifts only entries already visited; going forward, the
    // entry after a removed one would be skipped.
    for (qsizetype i = overlays->size() - 1; i >= 0; --i) {
        DrawRect* item = overlays->at(i)->ChildControl();
        if (!item || !item->Deletable) {
            overlays->removeAt(i);
            refused = true;
            continue;
        }
        // The call stands left of the || on purpose. The other way round, the first success would
        // short-circuit the rest and leave their rows in the layout.
        removed = DoDrawItemDelete(overlays->at(i)) || removed;
    }
    // One change for the whole deletion.
    if (removed)
        m_window.RecordLayoutChange();
    // One beep however many items were refused; the deletable ones in the same selection still go.
    if (refused)
        Globals::CurrentPrompter().Beep();
}

// Takes out the layout row only and returns whether there was one. It records no change itself, so
// that handleDelete can record one for several items.
bool LayoutSelection::DoDrawItemDelete(Overlay* overlay)
{
    return Trail("ReportWin.DoDrawItemDelete", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        DrawRect* item = overlay ? overlay->ChildControl() : nullptr;
        if (!report || !item)
            return false;
        // A text item's row is one of the fields, any other's a drawn item.
        if (qobject_cast<TextRect*>(item))
            return report->Layout().RemoveField(FieldIdOf(item->ID));
        QList<DrawItemSpec>& drawn = report->Layout().drawItems;
        for (qsizetype row = 0; row < drawn.size(); ++row) {
            if (drawn.at(row).id.Is(item->ID)) {
                // Removing during the loop is fine because the method returns at once and the
                // index is not used again.
                drawn.removeAt(row);
                return true;
            }
        }
        return false;
    });
}

// Records no layout change here; handleDelete does that when a row was removed.
void LayoutSelection::DoDelete()
{
    Trail("ReportWin.EditClear", [&] {
        m_window.Editor().DoDelete();
        m_window.Editor().ClearSelection();
        m_window.StateChanged();
    });
}

// Returns true once the new row is in the layout and the report refreshed. Each refusal returns
// false before a row is added, so the layout stays as it was.
bool LayoutSelection::DropTool(const QString& tool, const QPointF& at)
{
    return Trail("ReportWin.DropObject", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!m_window.EditMode() || m_window.IsExistingInvoice() || !report)
            return false;
        const LayoutSection section = SectionAt(at);
        if (section == LayoutSection::Other) {
            Globals::CurrentPrompter().Beep();
            return false;
        }
        if (section == LayoutSection::Body) {
            // Has to be a named local: it lasts until the return and so covers the whole alert,
            // where a temporary would end before the alert opened.
            const PromptFlag::Raised promptUp(m_window.Ignore());
            Globals::MyAlert(QStringLiteral("Items can only be added to the report header or footer."));
            return false;
        }
        const bool footer = section == LayoutSection::Footer;
        // A drop at y 650 with the footer's top at 600 gives a top of 50; a header drop keeps its
        // page y.
        const int left = int(at.x());
        // A footer item's top is kept below the footer's top.
        const int top = int(at.y()) - (footer ? m_window.Page().footer.Top : 0);
        const LayoutSection part = footer ? LayoutSection::Footer : LayoutSection::Header;
        // Cleared before the new item is made, so a tool refused below does not leave the previous
        // drop's id behind.
        m_dropped = {};
        if (DrawItemTemplates::IsTextItemTool(tool)) {
            const int id =
                footer ? m_window.Build().NextCustomFooterFieldID() : m_window.Build().NextCustomHeaderFieldID();
            // The flag tells droppedOverlay which of the page's lists to search: text fields or
            // drawn items.
            m_dropped = {id, true};
            // A text item's left and top are at least 1, a drawn item's at least 0, so a drop at x
            // -4 is stored as 1 or 0.
            report->Layout().fields.append(DrawItemTemplates::NewTextItem(FieldIdOf(id), std::max(1, left),
                                                                          std::max(1, top), part, report->Page.TextFont,
                                                                          report->Page.FontSize));
        } else {
            const std::optional<DrawItemSpec> item = DrawItemTemplates::NewDrawItem(
                tool, m_window.Build().GetNextDrawItemID(), std::max(0, left), std::max(0, top), part);
            // An empty result means no drawn item could be made for this tool.
            if (!item) {
                Globals::CurrentPrompter().Beep();
                return false;
            }
            report->Layout().drawItems.append(*item);
            // toInt gives 0 for text that is not a number, and droppedOverlay takes 0 as nothing
            // dropped.
            m_dropped = {item->id.Text().toInt(), false};
        }
        m_window.RecordLayoutChange();
        // Comes after the row is added, since the refresh works from the report and droppedOverlay
        // then searches the page for the new id.
        m_window.RefreshReport();
        return true;
    });
}

// Returns null when nothing was dropped or the page has no item with the id. It searches the page
// afresh instead of keeping a pointer, so it must run after DropTool's refresh.
Overlay* LayoutSelection::droppedOverlay() const
{
    if (m_dropped.id == 0)
        return nullptr;
    if (m_dropped.text) {
        for (const QList<TextRect*>& fields : {m_window.Page().HeaderFields(), m_window.Page().FooterFields()})
            for (TextRect* field : fields)
                if (field && field->ID == m_dropped.id)
                    return field->MyOverlay();
        return nullptr;
    }
    for (int n = 0; n < m_window.Page().GetDrawItemCount(); ++n)
        if (DrawRect* item = m_window.Page().GetNthDrawItem(n); item && item->ID == m_dropped.id)
            return item->MyOverlay();
    return nullptr;
}

// A MenuChooser, when set, makes the choice and the menu is not opened; otherwise it opens at the
// pointer. The prompt flag stays raised in both cases until the choice is made.
HCMenu* LayoutSelection::ChooseFromMenu(HCMenu& menu)
{
    const PromptFlag::Raised promptUp(m_window.Ignore());
    HCMenu* chosen = MenuChooser ? MenuChooser(menu) : menu.Open(QCursor::pos(), m_window.DialogParent());
    return chosen;
}
