#include "reports/output/RenderProgress.h"

RenderProgress::RenderProgress(QWidget* window)
    : m_dialog(new QProgressDialog(QStringLiteral("Creating the report…"), QStringLiteral("Cancel"), 0, 0, window))
{
    m_dialog->setWindowModality(Qt::WindowModal);
    // Short renderings finish before the dialog would show.
    m_dialog->setMinimumDuration(500);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
}

RenderProgress::~RenderProgress()
{
    delete m_dialog.data();
}

PDFReportPrinter::CancelCheck RenderProgress::CancelCheck()
{
    return [dialog = m_dialog, steps = 0]() mutable {
        if (!dialog)
            return true;
        // A busy bar takes any value: a new one each step lets the dialog
        // show once the rendering lasts, and, shown and modal, take its
        // events (its Cancel button) itself.
        dialog->setValue(++steps);
        return dialog->wasCanceled();
    };
}
