// The report window's write-back of edited items into the report's layout.
#include "reports/window/ReportWinController.h"

#include "core/Trail.h"
#include "reports/engine/ReportControl.h"
#include "reports/window/LayoutWriteBack.h"
#include "reports/window/items/DrawRect.h"
#include "reports/window/items/LabelText.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/TextRect.h"

#include <QGraphicsScene>

bool ReportWinController::UpdateFldArray(TextRect* item)
{
    return Trail("ReportWin.UpdateFldArray", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        // Without an item or a built page the answer is false and the write-back is not called.
        // The page's current footer top goes along with each item.
        return item && m_page && LayoutWriteBack::UpdateFldArray(report.get(), *item, m_page->footer.Top);
    });
}

bool ReportWinController::UpdateDrawItemArray(DrawRect* item)
{
    return Trail("ReportWin.UpdateDrawItemArray", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        return item && m_page && LayoutWriteBack::UpdateDrawItemArray(report.get(), *item, m_page->footer.Top);
    });
}

bool ReportWinController::UpdateTitle()
{
    return Trail("ReportWin.UpdateTitle", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        // The title text is read from the page at this moment, so the page has to exist before the
        // report's title can be written.
        return m_page && LayoutWriteBack::UpdateTitle(report.get(), m_page->TitleText());
    });
}

// Returns how many edits were written, 0 also when there is no report or no page.
int ReportWinController::FlushPendingEdits()
{
    return Trail("ReportWin.FlushPendingEdits", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report || !m_page)
            return 0;
        // Fields, labels and draw items are gathered into one list, in that order, so that a
        // single call writes them together with the title.
        QList<DrawRect*> items;
        for (int n = 0; n < m_page->GetFieldCount(); ++n)
            items.append(m_page->GetNthField(n));
        for (int n = 0; n < m_page->GetLabelCount(); ++n)
            items.append(m_page->GetNthLabel(n));
        for (int n = 0; n < m_page->GetDrawItemCount(); ++n)
            items.append(m_page->GetNthDrawItem(n));
        const int written = LayoutWriteBack::FlushPending(*report, items, m_page->TitleText(), m_page->footer.Top);
        // One layout change is recorded for the whole batch: five written edits give one record,
        // and a flush that wrote nothing gives none.
        if (written > 0)
            RecordLayoutChange();
        return written;
    });
}

void ReportWinController::ShowPrintMargin(bool show)
{
    Trail("ReportWin.ShowPrintMargin", [&] {
        if (!show) {
            if (m_printMargin)
                m_printMargin->setVisible(false);
            return;
        }
        if (m_printMargin || !m_page)
            return;
        m_printMargin = new PrintMarginMarker;
        // The scene takes ownership of the marker here and deletes it along with its other items,
        // so the controller must not delete it while it is in the scene.
        m_page->Scene().addItem(m_printMargin);
    });
}
