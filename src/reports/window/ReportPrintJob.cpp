/*
 * Takes a report from the print dialog to the printer. Print sets up the printer, shows the dialog
 * and hands what ChoiceOf reads back to PrintOn, which can also be called directly with a printer
 * set up elsewhere. PrintOn uses Sheets just to learn whether the job holds a page; the renderer
 * gets the range and the copy count themselves and does the drawing.
 */
#include "reports/window/ReportPrintJob.h"

#include "core/Trail.h"
#include "reports/engine/ReportControl.h"
#include "reports/output/PDFReportPrinter.h"
#include "reports/output/ReportPDFFinisher.h"
#include "ui/PrintDialogs.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <algorithm>

namespace {

// The resolution the background is drawn at under printed pages.
constexpr int kBackgroundDotsPerInch = 300;

// Page 1 of the background, drawn once at the printing resolution; a null
// image when there is no background or it does not read as a PDF.
QImage reportPrintBackground(const QString& file, const QSizeF& pagePoints)
{
    if (file.isEmpty())
        return {};
    const QByteArray bytes = ReportPDFFinisher::ReadBackground(file);
    if (bytes.isEmpty())
        return {};
    // The document reads from the buffer, so the buffer is declared first and is destroyed last.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() < 1)
        return {};
    // A point is 1/72 inch: a page of 612 by 792 points becomes 2550 by 3300 pixels.
    const QSize size = (pagePoints * kBackgroundDotsPerInch / 72.0).toSize();
    return document.render(0, size);
}

} // namespace

QList<int> ReportPrintJob::Sheets(int first, int last, int copies, int pageCount)
{
    QList<int> sheets;
    // Pages 2 to 9 of a 3-page report in two copies give 2, 3, 2, 3: whole sets, not each page
    // twice.
    const int end = std::min(last, pageCount);
    for (int copy = 1; copy <= copies; ++copy) {
        for (int page = std::max(first, 1); page <= end; ++page)
            sheets.append(page);
    }
    return sheets;
}

ReportPrintJob::Choice ReportPrintJob::ChoiceOf(QPrinter& printer, int pageCount)
{
    Choice choice;
    choice.last = pageCount;
    // Print fills in from and to before the dialog, so page numbers alone don't show that a range
    // was chosen; the print range mode has to say so too.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        choice.first = printer.fromPage();
        choice.last = std::min(printer.toPage() > 0 ? printer.toPage() : pageCount, pageCount);
    }
    // Read before the next line resets it, or the chosen number would be lost.
    choice.copies = std::max(0, printer.copyCount());
    printer.setCopyCount(1);
    return choice;
}

bool ReportPrintJob::Print(const ReportControl& report, const ReportPrintModel& page, int pageCount,
                           const QString& backgroundFile, QWidget* parent)
{
    return Trail("ReportWin.PrintPDFDocument", [&] {
        if (pageCount < 1)
            return false;
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageLayout(PDFReportPrinter::PageLayout(report.Page.PageSetupString));
        // Gives the dialog the report's full range to start from.
        printer.setFromTo(1, pageCount);
        printer.setDocName(page.windowTitle);
        if (!PrintDialogs::Current().Print(printer, parent))
            return true;
        return PrintOn(printer, ChoiceOf(printer, pageCount), report, page, pageCount, backgroundFile);
    });
}

bool ReportPrintJob::PrintOn(QPrinter& printer, const Choice& choice, const ReportControl& report,
                             const ReportPrintModel& page, int pageCount, const QString& backgroundFile)
{
    return Trail("ReportWin.PrintReport", [&] {
        if (pageCount < 1)
            return false;
        // A range or a copy count that holds no sheet prints nothing, and
        // that is no failure.
        if (Sheets(choice.first, choice.last, choice.copies, pageCount).isEmpty())
            return true;
        PDFReportPrinter renderer(report, page);
        renderer.SetPageRange(choice.first, std::min(choice.last, pageCount));
        renderer.SetCopies(choice.copies);
        // The full rectangle takes in the margins, so the background is sized to the whole sheet.
        const QSizeF pagePoints = PDFReportPrinter::PageLayout(report.Page.PageSetupString).fullRectPoints().size();
        const QImage background = reportPrintBackground(backgroundFile, pagePoints);
        if (!background.isNull()) {
            const bool firstOnly = report.Page.BackgroundOnFirstPageOnly;
            renderer.SetPageUnderlay([&](QPainter& painter, const QRectF& rect, int pageNumber) {
                if (!firstOnly || pageNumber == 1)
                    painter.drawImage(rect, background);
            });
        }
        return renderer.Render(printer);
    });
}
