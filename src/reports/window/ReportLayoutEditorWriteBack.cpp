// The report window's write-back of edited items into the report's layout.
#include "reports/window/ReportLayoutEditor.h"

#include "reports/window/ReportWinController.h"

#include "core/Trail.h"
#include "reports/engine/ReportControl.h"
#include "reports/window/LayoutWriteBack.h"
#include "reports/window/items/DrawRect.h"
#include "reports/window/items/LabelText.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/TextRect.h"

#include <QGraphicsScene>

// Returns false for a null item or a window without a page. The order of the tests matters: the
// item is dereferenced and the page asked for its footer only once both are known to be there.
bool ReportLayoutEditor::UpdateFldArray(TextRect* item)
{
    return Trail("ReportWin.UpdateFldArray", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        return item && m_window.HasPage() &&
               LayoutWriteBack::UpdateFldArray(report.get(), *item, m_window.Page().footer.Top);
    });
}

bool ReportLayoutEditor::UpdateDrawItemArray(DrawRect* item)
{
    return Trail("ReportWin.UpdateDrawItemArray", [&] {
        // The shared pointer is held for the whole call, so the report cannot be destroyed while
        // its layout is written. It is not tested here: a missing report is passed on as null.
        const std::shared_ptr<ReportControl> report = m_window.Report();
        return item && m_window.HasPage() &&
               LayoutWriteBack::UpdateDrawItemArray(report.get(), *item, m_window.Page().footer.Top);
    });
}

bool ReportLayoutEditor::UpdateTitle()
{
    return Trail("ReportWin.UpdateTitle", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        return m_window.HasPage() && LayoutWriteBack::UpdateTitle(report.get(), m_window.Page().TitleText());
    });
}

// Returns the number LayoutWriteBack::FlushPending reports as written, and 0 without a report or a
// page.
int ReportLayoutEditor::FlushPendingEdits()
{
    return Trail("ReportWin.FlushPendingEdits", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!report || !m_window.HasPage())
            return 0;
        // The list borrows the page's items for this one call, fields first, then labels, then
        // drawn items. The title is no item of the list and is passed as text.
        QList<DrawRect*> items;
        for (int n = 0; n < m_window.Page().GetFieldCount(); ++n)
            items.append(m_window.Page().GetNthField(n));
        for (int n = 0; n < m_window.Page().GetLabelCount(); ++n)
            items.append(m_window.Page().GetNthLabel(n));
        for (int n = 0; n < m_window.Page().GetDrawItemCount(); ++n)
            items.append(m_window.Page().GetNthDrawItem(n));
        const int written =
            LayoutWriteBack::FlushPending(*report, items, m_window.Page().TitleText(), m_window.Page().footer.Top);
        // A flush that wrote nothing records no change, so calling it with no edits pending does
        // not mark the layout as changed.
        if (written > 0)
            m_window.RecordLayoutChange();
        return written;
    });
}

void ReportLayoutEditor::ShowPrintMargin(bool show)
{
    Trail("ReportWin.ShowPrintMargin", [&] {
        if (!show) {
            if (m_printMargin)
                m_printMargin->setVisible(false);
            return;
        }
        if (m_printMargin || !m_window.HasPage())
            return;
        m_printMargin = new PrintMarginMarker;
        // The scene owns the marker once it is added; m_printMargin only points to it.
        m_window.Page().Scene().addItem(m_printMargin);
    });
}
