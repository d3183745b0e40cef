#pragma once

#include "reports/output/PDFReportPrinter.h"

#include <QPointer>
#include <QProgressDialog>

class QWidget;

// The progress of one rendering, shown as a progress dialog modal to its
// report window: its Cancel button is the one thing the user can reach
// while the report renders. The printer polls it once per step of its page
// loop through CancelCheck.
class RenderProgress {
public:
    explicit RenderProgress(QWidget* window);
    ~RenderProgress();
    RenderProgress(const RenderProgress&) = delete;
    RenderProgress& operator=(const RenderProgress&) = delete;

    // The check to hand to PDFReportPrinter::SetCancelCheck: steps the
    // dialog (which then takes its events) and answers whether Cancel was
    // pressed.
    [[nodiscard]] PDFReportPrinter::CancelCheck CancelCheck();
    [[nodiscard]] QProgressDialog* Dialog() const { return m_dialog; }

private:
    QPointer<QProgressDialog> m_dialog;
};
