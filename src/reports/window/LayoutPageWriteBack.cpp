// The layout editor's write-back of edited items into the report's layout.
#include "reports/window/LayoutPageWriteBack.h"

#include "core/Trail.h"
#include "reports/engine/FieldId.h"
#include "reports/engine/ReportControl.h"
#include "reports/window/LayoutEditorHost.h"
#include "reports/window/LayoutWriteBack.h"
#include "reports/window/items/DrawRect.h"
#include "reports/window/items/LabelText.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/TextRect.h"

// Carries edits made on the page back into the report's layout, either one item at a time or in
// one sweep over the whole page. Each method fetches the report from the window and leaves the
// writing of values to LayoutWriteBack, passing the footer's top wherever an item's position is
// involved. Only FlushPendingEdits tells the window that the layout changed; after the single-item
// methods that is left to the caller.
LayoutPageWriteBack::LayoutPageWriteBack(LayoutEditorHost& window) : m_window(window) {}

// A footer item at page y 650 with the footer's top at 600 is kept as 50, which is why the
// footer's top goes along with the item.
void LayoutPageWriteBack::WriteBack(DrawRect* item)
{
    Trail("ReportWin.UpdateFldArray", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!report || !item || qobject_cast<LabelText*>(item))
            return;
        auto* text = qobject_cast<TextRect*>(item);
        // The title is tested before the field lookup because its values are not kept in a field
        // row.
        if (text && FieldIdOf(item->ID) == FieldId::Title) {
            LayoutWriteBack::RecordTitle(*report, *text);
        } else if (text) {
            // Only fields the layout has: grid headings and subtotals live
            // elsewhere.
            FieldSpec* field = report->Layout().Field(FieldIdOf(item->ID));
            // Leaves before Dirty is cleared, so text without a row keeps its mark.
            if (!field)
                return;
            LayoutWriteBack::RecordField(*field, *text, m_window.Page().footer.Top);
        } else {
            for (DrawItemSpec& drawn : report->Layout().drawItems) {
                if (!drawn.id.Is(item->ID))
                    continue;
                LayoutWriteBack::RecordDrawItem(drawn, *item, m_window.Page().footer.Top);
                // The first row with the item's id takes the values; later rows are not looked at.
                break;
            }
        }
        item->Dirty = false;
    });
}

bool LayoutPageWriteBack::UpdateFldArray(TextRect* item)
{
    return Trail("ReportWin.UpdateFldArray", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        // The tests run left to right, so Page() is not asked for until HasPage() has said there
        // is one.
        return item && m_window.HasPage() &&
               LayoutWriteBack::UpdateFldArray(report.get(), *item, m_window.Page().footer.Top);
    });
}

bool LayoutPageWriteBack::UpdateDrawItemArray(DrawRect* item)
{
    return Trail("ReportWin.UpdateDrawItemArray", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        return item && m_window.HasPage() &&
               LayoutWriteBack::UpdateDrawItemArray(report.get(), *item, m_window.Page().footer.Top);
    });
}

bool LayoutPageWriteBack::UpdateTitle()
{
    return Trail("ReportWin.UpdateTitle", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        return m_window.HasPage() && LayoutWriteBack::UpdateTitle(report.get(), m_window.Page().TitleText());
    });
}

// Returns the count reported by LayoutWriteBack, or 0 without a report or a page.
int LayoutPageWriteBack::FlushPendingEdits()
{
    return Trail("ReportWin.FlushPendingEdits", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!report || !m_window.HasPage())
            return 0;
        // Fields, labels and drawn items go into one list of their common base type; the title's
        // text is passed beside it.
        QList<DrawRect*> items;
        for (int n = 0; n < m_window.Page().GetFieldCount(); ++n)
            items.append(m_window.Page().GetNthField(n));
        for (int n = 0; n < m_window.Page().GetLabelCount(); ++n)
            items.append(m_window.Page().GetNthLabel(n));
        for (int n = 0; n < m_window.Page().GetDrawItemCount(); ++n)
            items.append(m_window.Page().GetNthDrawItem(n));
        const int written =
            LayoutWriteBack::FlushPending(*report, items, m_window.Page().TitleText(), m_window.Page().footer.Top);
        // A count of 3 still records a single layout change, and 0 records none.
        if (written > 0)
            m_window.RecordLayoutChange();
        return written;
    });
}
