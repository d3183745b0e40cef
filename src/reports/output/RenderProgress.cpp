#include "reports/output/RenderProgress.h"

#include <QCoreApplication>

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
    return [dialog = m_dialog]() {
        if (!dialog)
            return true;
        // A busy range: the dialog's own timer decides when it shows.
        dialog->setValue(0);
        QCoreApplication::processEvents();
        return dialog->wasCanceled();
    };
}
