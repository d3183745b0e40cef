// The report window's output: the preview file, printing, Save as PDF, the
// text export, the page setup and the background PDF.
#include "reports/window/ReportOutput.h"

#include "reports/window/ReportOutputHost.h"
#include "reports/window/ReportWinController.h" // ReportWinView

#include "core/Globals.h"
#include "core/LetGoBehind.h"
#include "core/PageSetupText.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/SavedNames.h"
#include "core/Trail.h"
#include "core/WriteFailure.h"
#include "core/UtilitiesFiles.h"
#include "reports/engine/FieldId.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportExport.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/output/ReportPrintModel.h"
#include "reports/output/PDFReportPrinter.h"
#include "reports/output/ReportPDFFinisher.h"
#include "reports/window/FirstExposure.h"
#include "reports/window/PageBackgroundItem.h"
#include "reports/window/PreviewRenderJob.h"
#include "reports/window/PromptFlag.h"
#include "reports/window/ReportPageBuild.h"
#include "reports/window/ReportPrintJob.h"
#include "ui/PrintDialogs.h"
#include "ui/WaitCursor.h"
#include "platform/SafeFile.h"

#include <QApplication>
#include <QStringList>
#include <QFile>
#include <QFileInfo>
#include <QPdfDocument>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <utility>

namespace {

// A preview of so many grids or more is let go of behind the window's
// thread as the window closes: the pages of a firm's day subtotals hold
// hundreds of thousands.
constexpr qsizetype kGridsLetGoBehind = 1000;

// The report's page in whole points, the size its pictures are drawn for.
QSizeF pictureSize(const ReportControl& report)
{
    const QRectF full = PDFReportPrinter::PageLayout(report.Page.PageSetupString).fullRectPoints();
    return QSizeF(PDFReportPrinter::Whole(full.width()), PDFReportPrinter::Whole(full.height()));
}

} // namespace

ReportOutput::ReportOutput(ReportOutputHost& window, ReportWinView& view) : m_window(window), m_view(view) {}

ReportOutput::~ReportOutput()
{
    dropRestOfPreview();
    if (!m_previewFile.isEmpty())
        QFile::remove(m_previewFile);
}

std::optional<QPageLayout> ReportOutput::PageOf(const QString& setupText)
{
    QPageLayout layout;
    if (!PageSetupText::ToLayout(setupText, layout) || layout.fullRectPoints().height() <= 0)
        return std::nullopt;
    return layout;
}

void ReportOutput::tellOnce(PDFReportPrinter& printer, bool& told)
{
    if (printer.HasFailuresToTell() && !std::exchange(told, true))
        printer.TellFailures();
}

void ReportOutput::clerksRendering()
{
    if (!m_onItsOwn)
        *m_failureTold = false;
}

bool ReportOutput::RenderPreview()
{
    clerksRendering();
    return renderPageOne();
}

bool ReportOutput::renderPageOne()
{
    return Trail("ReportWin.RefreshPreview", [&] {
        // A report still summed or gathered behind its page 1 is long: page
        // 1 shows alone first.
        const std::shared_ptr<ReportControl> report = m_window.Report();
        const bool behind = report && (report->SumsPending() || report->GatheringPending());
        return renderPreview(behind ? 1 : kFirstPreviewPages, false);
    });
}

bool ReportOutput::RenderFilledPreview()
{
    clerksRendering();
    return drawFilled([this] { return renderPageOne(); });
}

bool ReportOutput::renderPreview(int pages, bool keepPage)
{
    const std::shared_ptr<ReportControl> report = m_window.Report();
    if (!report)
        return false;
    const bool awaited = keepPage && m_awaitingSums;
    const bool pending = m_restOfPreview || m_awaitingSums || FirstPagesPending();
    dropRestOfPreview();
    m_heldAll = false;
    // The page the clerk has turned to while page 1 was shown alone.
    const int page = keepPage ? m_view.PreviewPage() : 1;
    ReportPrintModel model = m_window.FieldDict();
    // The report's pages counted behind the page on show, the pages about
    // page drawn with the count; the last page (-1) is drawn alone, and the
    // pages before it once it is on show.
    const auto countBehind = [&](int about) {
        m_previewModel = std::move(model);
        m_view.SetPreviewPending(true);
        const bool alone = about == -1;
        drawPagesAbout(about, alone ? 1 : kFirstPreviewPages, alone ? Drawing::PageAlone : Drawing::Pages);
    };
    // The last page awaited, while the rest was still to come, with every
    // total in now: the pages on show stay until the last ones come, not
    // drawn again first.
    if (pending && m_view.AwaitedPage() == -1 && (!m_previewFile.isEmpty() || m_pictureShown)
        && !report->SumsPending()) {
        m_countedPages = 0;
        m_pageStarts.reset();
        countBehind(-1);
        return true;
    }
    // Page 1 alone shows at once as a picture drawn for the screen; the
    // first pages follow it in a file once it is on show.
    if (pages == 1 && !keepPage && report->Page.BackgroundFile.isEmpty()) {
        if (const std::optional<bool> shown = showPagePicture(report, model))
            return *shown;
    }
    // Page 1 shows at once and the first pages after it once it is on
    // show; a longer report goes on rendering behind them, so a long report
    // is read while it is still made.
    PDFReportPrinter printer(*report, model);
    printer.SetBackground(report->Page.BackgroundFile, report->Page.BackgroundOnFirstPageOnly);
    printer.SetPageLimit(pages);
    printer.SetQuiet(true);
    const QString file = [&] {
        const WaitCursor wait;
        return printer.PrintDoc();
    }();
    tellOnce(printer, *m_failureTold);
    m_countedPages = 0;
    m_pageStarts.reset();
    m_previewModel.reset();
    if (file.isEmpty() || !PreviewInit(file))
        return false;
    m_heldAll = pages == 1 ? printer.PageOneReach().grid < 0 : !printer.Truncated();
    // The rest waits for the totals that are still to come (those that
    // came in since page 1 too): the preview is rendered again with them.
    m_awaitingSums = awaited || report->SumsPending();
    if (printer.Truncated() && pages < kFirstPreviewPages) {
        m_view.SetPreviewPending(true);
        postFirstPages();
    } else if (m_awaitingSums) {
        m_view.SetPreviewPending(true);
    } else if (printer.Truncated()) {
        // The rest is counted, not drawn: the first pages are drawn
        // again with the report's page total, and any later page when
        // it is to be shown.
        countBehind(1);
    } else {
        m_countedPages = m_pageCount;
    }
    // A page asked for past page 1 meanwhile shows now.
    if (keepPage)
        m_view.ShowPreviewPage(page);
    return true;
}

std::optional<bool> ReportOutput::showPagePicture(const std::shared_ptr<ReportControl>& report,
                                                  const ReportPrintModel& model)
{
    // Drawn first on a thread of its own while the window shows itself,
    // the page's first paint waiting for it, where nothing the drawing
    // finds can change the page: no groups are still to be gathered onto a
    // page with room for them. Drawn now otherwise. Drawn again for another
    // size of the page on the screen; only the first drawing tells what
    // went wrong.
    struct Drawings {
        // The page has been drawn once: what later drawings find is not told.
        bool drawnBefore = false;
        bool failed = false;
        bool holdsAll = false;
        // The first drawing, until the page's first paint takes it.
        std::shared_ptr<PreviewRenderJob> first;
        std::function<void()> firstTaken;
    };
    auto drawings = std::make_shared<Drawings>();
    auto draw = [weak = std::weak_ptr<ReportControl>(report), model, drawings, told = m_failureTold](QImage& image) {
        if (const std::shared_ptr<PreviewRenderJob> first = std::exchange(drawings->first, {})) {
            // Done is not sent once the drawing has been waited for.
            first->Wait();
            QImage drawn = first->TakePicture();
            std::exchange(drawings->firstTaken, {})();
            if (!drawn.isNull() && drawn.size() == image.size()) {
                image = std::move(drawn);
                return true;
            }
        }
        const std::shared_ptr<ReportControl> shown = weak.lock();
        if (!shown)
            return false;
        PDFReportPrinter printer(*shown, model);
        printer.SetPageLimit(1);
        printer.SetQuiet(true);
        const bool drawn = printer.RenderImage(image);
        if (!std::exchange(drawings->drawnBefore, true)) {
            tellOnce(printer, *told);
            if (!drawn)
                drawings->failed = printer.Failed();
            else
                drawings->holdsAll = printer.PageOneReach().grid < 0;
        }
        return drawn;
    };
    const bool ahead = !m_window.MayGatherMoreForPreview();
    PreviewNavigator::Picture picture;
    picture.page = pictureSize(*report);
    picture.draw = std::move(draw);
    picture.drawnOnPaint = ahead;
    const bool shown = [&] {
        const WaitCursor wait;
        return m_view.ShowPreviewPicture(std::move(picture));
    }();
    if (!shown) {
        // A page that could not be drawn has been told; a window that shows
        // no pictures takes the file.
        if (drawings->failed)
            return false;
        return std::nullopt;
    }
    if (ahead) {
        const QSize pixels = m_view.PreviewPicturePixels();
        if (pixels.isEmpty())
            return std::nullopt;
        auto printer = std::make_unique<PDFReportPrinter>(*report, model);
        printer->SetPageLimit(1);
        m_pageOne = std::make_shared<PreviewRenderJob>(std::move(printer), report);
        m_pageOne->SetPictureAtOnce(pixels);
        // What it found is taken between events, outside the job's signal.
        const auto post = [this, job = std::weak_ptr<PreviewRenderJob>(m_pageOne),
                           context = QPointer<QObject>(&m_window.Context())] {
            if (context)
                QMetaObject::invokeMethod(
                    context, [this, job] { TrailHandler("ReportWin.PageOne", [&] { pageOneDrawn(job.lock()); }); },
                    Qt::QueuedConnection);
        };
        QObject::connect(m_pageOne.get(), &PreviewRenderJob::Done, &m_window.Context(), post);
        drawings->first = m_pageOne;
        drawings->firstTaken = post;
        drawings->drawnBefore = true;
        m_pageOne->Start();
    }
    pictureOnShow(1, 1);
    m_heldAll = drawings->holdsAll;
    m_countedPages = 0;
    m_pageStarts.reset();
    m_previewModel.reset();
    m_awaitingSums = report->SumsPending();
    m_view.SetPreviewPending(true);
    postFirstPages();
    return true;
}

void ReportOutput::pictureOnShow(int number, int total)
{
    // The file shown before went with the picture.
    if (!m_previewFile.isEmpty()) {
        QFile::remove(m_previewFile);
        m_previewFile.clear();
    }
    m_pictureShown = true;
    m_firstPage = number;
    m_pageCount = std::max(total, number);
    m_window.PreviewShown();
}

bool ReportOutput::showPictureOf(int number, QImage drawn)
{
    const std::shared_ptr<ReportControl> report = m_window.Report();
    if (!report || !m_previewModel)
        return false;
    PreviewNavigator::Picture picture;
    picture.page = pictureSize(*report);
    picture.number = number;
    picture.total = m_countedPages;
    picture.drawn = std::move(drawn);
    // Drawn again, quietly, for another size of the page on the screen.
    picture.draw = [weak = std::weak_ptr<ReportControl>(report), model = *m_previewModel, starts = m_pageStarts,
                    total = m_countedPages, number](QImage& image) {
        const std::shared_ptr<ReportControl> shown = weak.lock();
        if (!shown)
            return false;
        PDFReportPrinter printer(*shown, model);
        printer.SetQuiet(true);
        printer.SetKnownPageTotal(total);
        printer.SetPageStarts(starts);
        printer.SetPageWindow(number, 1);
        return printer.RenderImage(image);
    };
    if (!m_view.ShowPreviewPicture(std::move(picture)))
        return false;
    pictureOnShow(number, m_countedPages);
    return true;
}

void ReportOutput::postFirstPages()
{
    if (!m_firstPages) {
        m_firstPages = std::make_unique<QTimer>();
        m_firstPages->setSingleShot(true);
        QObject::connect(m_firstPages.get(), &QTimer::timeout, m_firstPages.get(), [this] {
            TrailHandler("ReportWin.FirstPages", [&] {
                // Page 1 is painted first: a window not yet on the screen
                // is waited for (the timer runs on as the longest wait).
                const auto onScreen = [this] {
                    if (m_firstPages->isActive())
                        m_firstPages->start(0);
                };
                if (FirstExposure::Hold(m_view.DialogParent(), m_firstPages.get(), onScreen)) {
                    m_firstPages->start(FirstExposure::kLongestWaitMs);
                    return;
                }
                // The last page awaited is drawn with the count once the
                // totals still to come are in: pages after page 1 drawn now
                // would only be drawn for nothing.
                if (m_awaitingSums && m_view.AwaitedPage() == -1)
                    return;
                drawFirstPages();
            });
        });
    }
    m_firstPages->start(0);
}

bool ReportOutput::FirstPagesPending() const
{
    return m_firstPages && m_firstPages->isActive();
}

bool ReportOutput::drawFirstPagesNow()
{
    if (!FirstPagesPending())
        return true;
    m_firstPages->stop();
    return drawFirstPages();
}

bool ReportOutput::drawFirstPages()
{
    return drawFilled([this] { return renderPreview(kFirstPreviewPages, true); });
}

bool ReportOutput::drawFilled(const std::function<bool()>& draw)
{
    // Pages that hold every group gathered while more are to come may have
    // room for some of them: they are gathered, the page built again with
    // them, and the pages drawn again, until they end within their groups
    // or all are in.
    bool drawn = draw();
    while (drawn && m_heldAll && m_window.GatherMoreForPreview())
        drawn = draw();
    return drawn;
}

void ReportOutput::startRest(std::unique_ptr<PDFReportPrinter> printer, const std::shared_ptr<ReportControl>& report,
                             const QSize& picture)
{
    m_restOfPreview = std::make_unique<PreviewRenderJob>(std::move(printer), report);
    m_restOfPreview->SetPicture(picture);
    QObject::connect(m_restOfPreview.get(), &PreviewRenderJob::Done, &m_window.Context(), [this] {
        TrailHandler("ReportWin.RestOfPreview", [&] { restOfPreviewDone(); });
    });
    m_restOfPreview->Start();
}

void ReportOutput::RenderPreviewPage(int page)
{
    Trail("ReportWin.RenderPreviewPage", [&] {
        // Until the report's pages are counted, the page asked for shows
        // once they are (or once the totals still to come are in).
        if (m_awaitingSums || m_countedPages < 1 || !m_previewModel)
            return;
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!report)
            return;
        // The page asked for last is the one drawn: alone first in a
        // report not drawn whole.
        dropRestOfPreview();
        drawPagesAbout(page, m_countedPages > kWholePreviewPages ? 1 : kFirstPreviewPages, Drawing::PageAlone);
    });
}

void ReportOutput::drawPagesAbout(int page, int pages, Drawing drawing)
{
    const std::shared_ptr<ReportControl> report = m_window.Report();
    if (!report || !m_previewModel)
        return;
    // A page drawn alone takes the place of another on show.
    if (drawing == Drawing::PageAlone)
        m_view.LetPageOnShowGo();
    auto printer = std::make_unique<PDFReportPrinter>(*report, *m_previewModel);
    printer->SetBackground(report->Page.BackgroundFile, report->Page.BackgroundOnFirstPageOnly);
    printer->SetKnownPageTotal(m_countedPages);
    printer->SetPageStarts(m_pageStarts);
    // A page drawn alone is drawn for the screen, as a picture of the
    // pixels it shows at, unless the window shows no pictures or the page
    // lies on a background.
    const QSize picture = drawing == Drawing::PageAlone && report->Page.BackgroundFile.isEmpty()
                              ? m_view.PreviewPicturePixels()
                              : QSize();
    if (picture.isEmpty())
        printer->SetPageWindow(page, pages, kWholePreviewPages);
    else
        printer->SetPageWindow(page, 1);
    startRest(std::move(printer), report, picture);
    m_drawing = drawing;
}

void ReportOutput::FinishPreview()
{
    Trail("ReportWin.FinishPreview", [&] {
        if (!drawFirstPagesNow())
            return;
        if (m_awaitingSums) {
            if (!m_window.SettleSums())
                return;
            // A page built again for editing leaves the preview to render.
            if (m_awaitingSums && !RenderPreview())
                return;
            if (!drawFirstPagesNow())
                return;
        }
        // A page drawn alone is followed by the pages about it.
        const WaitCursor wait;
        while (m_restOfPreview) {
            m_restOfPreview->Wait();
            restOfPreviewDone();
        }
    });
}

void ReportOutput::restOfPreviewDone()
{
    if (!m_restOfPreview)
        return;
    // The job may be the sender of the signal that brought us here.
    PreviewRenderJob* job = m_restOfPreview.release();
    job->deleteLater();
    const Drawing drawn = std::exchange(m_drawing, Drawing::Pages);
    m_view.SetPreviewPending(false);
    const QString file = job->TakeFile();
    QImage picture = job->TakePicture();
    if (const std::optional<ErrorException>& error = job->Error())
        throw *error;
    if (file.isEmpty() && picture.isNull()) {
        // The first pages stay on show; what stopped the rest is told.
        if (!job->Cancelled())
            tellOnce(job->Printer(), *m_failureTold);
        return;
    }
    int first = 0;
    {
        // What the rendering kept of the report (its own grids and their
        // rows) goes before the next one makes its own.
        const std::unique_ptr<PDFReportPrinter> printer = job->TakePrinter();
        m_countedPages = printer->PageTotal();
        if (printer->CountedStarts())
            m_pageStarts = printer->CountedStarts();
        first = printer->FirstPageDrawn();
    }
    const int page = m_view.PreviewPage();
    // A page drawn alone as a picture shows at once; the pages about it
    // follow in a file.
    if (!picture.isNull()) {
        if (showPictureOf(first, std::move(picture)))
            m_view.ShowPreviewPage(page);
        // The pages about it follow, and show it had its picture not shown.
        drawPagesAbout(first, kFirstPreviewPages, Drawing::PagesAbout);
        return;
    }
    if (!PreviewInit(file, first, m_countedPages))
        return;
    m_view.ShowPreviewPage(page);
    // The page drawn alone is on show: the pages about it follow.
    if (drawn == Drawing::PageAlone && m_countedPages > kWholePreviewPages)
        drawPagesAbout(first, kFirstPreviewPages, Drawing::PagesAbout);
}

void ReportOutput::pageOneDrawn(const std::shared_ptr<PreviewRenderJob>& drawn)
{
    if (!drawn || drawn != m_pageOne)
        return;
    const std::shared_ptr<PreviewRenderJob> job = std::exchange(m_pageOne, {});
    job->Wait();
    if (const std::optional<ErrorException>& error = job->Error())
        throw *error;
    PDFReportPrinter& printer = job->Printer();
    if (printer.Failed()) {
        // The page stays blank: what stopped it is told, and the pages
        // after it, which would stop alike, are not drawn.
        if (m_firstPages)
            m_firstPages->stop();
        m_view.SetPreviewPending(false);
        tellOnce(printer, *m_failureTold);
    }
}

void ReportOutput::dropRestOfPreview()
{
    if (m_firstPages)
        m_firstPages->stop();
    if (const std::shared_ptr<PreviewRenderJob> pageOne = std::exchange(m_pageOne, {}))
        pageOne->Cancel();
    if (std::exchange(m_awaitingSums, false))
        m_view.SetPreviewPending(false);
    m_drawing = Drawing::Pages;
    if (!m_restOfPreview)
        return;
    m_restOfPreview->Cancel();
    m_restOfPreview.reset();
    m_view.SetPreviewPending(false);
}

bool ReportOutput::PreviewInit(const QString& file)
{
    return PreviewInit(file, 1, 0);
}

bool ReportOutput::PreviewInit(const QString& file, int first, int total)
{
    return Trail("ReportWin.PreviewInit", [&] {
        if (file.isEmpty())
            return false;
        // The file the preview showed before goes with the new one.
        if (!m_previewFile.isEmpty() && m_previewFile != file) {
            m_view.ReleasePreview();
            QFile::remove(m_previewFile);
        }
        m_previewFile = file;
        m_pictureShown = false;
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!report)
            return false;
        m_view.SetPreviewPages(first, total);
        const int pages = m_view.LoadPreview(file, report->Page.BackgroundFile, report->Page.BackgroundOnFirstPageOnly);
        if (pages < 1) {
            m_view.CloseWindow();
            return false;
        }
        m_firstPage = std::max(1, first);
        m_pageCount = std::max(total, m_firstPage + pages - 1);
        m_window.PreviewShown();
        return true;
    });
}

bool ReportOutput::RefreshPreview()
{
    return Trail("ReportWin.RefreshPreview", [&] {
        m_window.ShowVisibleText();
        return RenderPreview();
    });
}

void ReportOutput::DeletePreviewFile()
{
    Trail("ReportWin.DeletePreviewFile", [&] {
        dropRestOfPreview();
        m_pictureShown = false;
        if (m_previewFile.isEmpty())
            return;
        m_view.ReleasePreview();
        QFile::remove(m_previewFile);
        m_previewFile.clear();
        m_pageCount = 0;
        m_firstPage = 1;
        m_countedPages = 0;
        m_pageStarts.reset();
        if (m_previewModel && m_previewModel->grids.size() >= kGridsLetGoBehind)
            LetGoBehind::Hand(std::make_shared<const ReportPrintModel>(std::move(*m_previewModel)));
        m_previewModel.reset();
    });
}

bool ReportOutput::PrintPDFDocument()
{
    return Trail("ReportWin.PrintPDFDocument", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!report)
            return false;
        // The print dialog offers every page of the report.
        FinishPreview();
        if (m_pageCount < 1)
            return false;
        const PromptFlag::Raised promptUp(m_window.Ignore());
        const bool printed = ReportPrintJob::Print(*report, m_window.FieldDict(), m_pageCount, report->Page.BackgroundFile,
                                                   m_view.DialogParent());
        return printed;
    });
}

void ReportOutput::PrintReport(bool beep)
{
    Trail("ReportWin.PrintReport", [&] {
        if (!PrintPDFDocument())
            Globals::MyAlert(QStringLiteral("There was a problem printing this document."), beep);
    });
}

void ReportOutput::ExportReport()
{
    Trail("ReportWin.ExportReport", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        // The groups on show are written as they stand, with the grand
        // totals they were shown with: nothing is gathered again, so entries
        // changed since neither alter the file nor end the report.
        // Totals still being summed are waited for.
        if (report && !m_window.SettleSums())
            return;
        // The Merge form carries every amount of every entry, which the
        // groups on show hold only for the report's own columns: it is
        // gathered afresh by the report's own export.
        if (report && !report->IsInvoice() && ReportExport::IsExportableType(report->RType) && report->ReportTotals
            && !ReportExport::MergeForm(*report)) {
            // The report's own columns bring its money columns, as its
            // export from the setup does.
            const QList<FieldId> shown = ReportExport::LayoutColumns(*report);
            const QList<FieldId> columns = ReportExport::BuildExportColumnGrid(*report, nullptr, &shown);
            const QString text = ReportExport(*report, columns).Assemble(m_window.Data(), *report->ReportTotals);
            if (!text.isEmpty()) {
                report->ExportReport(QString(), text);
                return;
            }
        }
        // What the window cannot write itself (an invoice, a report type or
        // export form without rows) goes to the report's own export, which
        // tells the user why nothing is written.
        ReportPresenter* presenter = ReportPresenter::Current();
        if (report && presenter) {
            presenter->ExportReport(*report);
            return;
        }
        const PromptFlag::Raised promptUp(m_window.Ignore());
        Globals::myAlert(QStringLiteral("There is a problem exporting this report. Please try creating it from scratch "
                                        "and exporting it from the Report Setup dialog."),
                         true, QString(), -1);
    });
}

QString ReportOutput::ProposedPDFName(const QString& title)
{
    // The save dialog reads a name in double quotes as a list of names, so
    // a double quote becomes a single one.
    QString name = SavedNames::FileName(title);
    name.replace(QLatin1Char('"'), QLatin1Char('\''));
    return name;
}

QString ReportOutput::ChangedInPDFName(const QString& title)
{
    QStringList parts;
    for (const QChar c : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':'), QLatin1Char('"')}) {
        if (title.contains(c))
            parts << (c == QLatin1Char('"') ? QStringLiteral("'\"'") : QLatin1Char('"') + c + QLatin1Char('"'));
    }
    if (std::any_of(title.cbegin(), title.cend(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        parts << QStringLiteral("tabs or line breaks");
    if (title.startsWith(QLatin1Char('.')))
        parts << QStringLiteral("a \".\" at the start");
    if (parts.size() < 2)
        return parts.join(QString());
    const QString last = parts.takeLast();
    return parts.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

void ReportOutput::SavePDF()
{
    Trail("ReportWin.SavePDF", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!report) {
            Globals::MyAlert(QStringLiteral("There is a problem saving as PDF."), true);
            return;
        }
        // The file name proposed from the title follows the rule of names
        // typed for files, and the user hears of every change first.
        const QString title = m_window.PageTitle().isEmpty() ? report->Title() : m_window.PageTitle();
        const QString proposed = ProposedPDFName(title);
        const bool agreed = m_window.Ignore().RaisedWhile([&] {
            if (proposed == title)
                return true;
            return Globals::MyConfirm(
                QStringLiteral("Save the PDF as \"%1.pdf\"?").arg(proposed),
                QStringLiteral("A file name cannot hold %1, so the title \"%2\" is proposed as the file name \"%3.pdf\".")
                    .arg(ChangedInPDFName(title), title, proposed));
        });
        if (!agreed)
            return;
        QString target = m_window.Ignore().RaisedWhile([&] {
            return Utilities::GetSaveFile(
                QStringLiteral("PDF"),
                report->IsInvoice() ? QStringLiteral("Save invoice as...") : QStringLiteral("Save report as..."),
                proposed, QStringLiteral("pdf"));
        });
        if (target.isEmpty())
            return;
        if (!target.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            target += QLatin1String(".pdf");
        // The file holds the whole report: totals still being summed are
        // waited for.
        if (!m_window.SettleSums())
            return;
        // The report is rendered again for the file, at its page's size and
        // as vectors, with its background under it; the chosen file is
        // replaced only by a whole new one.
        PDFReportPrinter printer(*report, m_window.FieldDict());
        printer.SetBackground(report->Page.BackgroundFile, report->Page.BackgroundOnFirstPageOnly);
        const QString rendered = [&] {
            const WaitCursor wait;
            return printer.PrintDoc();
        }();
        if (rendered.isEmpty())
            return;
        QFile source(rendered);
        QSaveFile out(target);
        const bool existed = QFileInfo::exists(target);
        QString cause;
        if (!source.open(QIODevice::ReadOnly))
            cause = QStringLiteral("the rendered report could not be read (%1)").arg(source.errorString());
        else if (!out.open(QIODevice::WriteOnly))
            cause = WriteFailure::CauseOfFile(out);
        // Copied a piece at a time: a long report is never held whole.
        while (cause.isEmpty() && !source.atEnd()) {
            const QByteArray piece = source.read(1 << 20);
            if (piece.isEmpty())
                cause = QStringLiteral("the rendered report could not be read (%1)").arg(source.errorString());
            else if (out.write(piece) != piece.size())
                cause = WriteFailure::CauseOfFile(out);
        }
        if (cause.isEmpty() && !SafeFile::Commit(out)) {
            cause = WriteFailure::CauseOfFile(out);
            if (cause.isEmpty())
                cause = QStringLiteral("the file could not be put in its place");
        }
        source.close();
        QFile::remove(rendered);
        if (!cause.isEmpty())
            WriteFailure::Tell({{QStringLiteral("PDF file"), target}}, cause,
                               existed ? QStringLiteral("Nothing was saved: the file was left as it was.")
                                       : QStringLiteral("Nothing was saved."));
    });
}

void ReportOutput::HandlePageSetup()
{
    Trail("ReportWin:HandlePageSetup", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!report) {
            const PromptFlag::Raised promptUp(m_window.Ignore());
            Globals::myAlert(QStringLiteral("There is a problem working with this report."), true,
                             QStringLiteral("ReportWin:HandlePageSetup"), -1);
            return;
        }
        const QString chosen = m_window.Ignore().RaisedWhile([&] {
            return PrintDialogs::Current().PageSetup(report->Page.PageSetupString, m_view.DialogParent());
        });
        // A cancelled dialog changes nothing: no template is written, the
        // layout stays as it was and nothing is rendered again.
        if (chosen.isEmpty() || !PageOf(chosen))
            return;
        report->Page.PageSetupString = chosen;
        QString& stored = Prefs::StringPrefs(Prefs::kPageSetup);
        if (stored.isEmpty())
            stored = chosen;
        if (!report->Page.BackgroundFile.isEmpty() && !CheckBackgroundOrientation()) {
            Globals::MyAlert(QStringLiteral("The background for this layout will not fit this page orientation."),
                             true);
            report->Page.BackgroundFile.clear();
        }
        // The new page is this report's, one step of its layout's history:
        // its template sees it only when the user saves the layout.
        m_window.RecordLayoutChange();
        m_window.RefreshReport();
    });
}

bool ReportOutput::CheckBackgroundOrientation() const
{
    return Trail("ReportWin.CheckBackgroundOrientation", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!report || report->Page.BackgroundFile.isEmpty())
            return true;
        QPdfDocument background;
        if (background.load(report->Page.BackgroundFile) != QPdfDocument::Error::None || background.pageCount() < 1)
            return true;
        const QSizeF box = background.pagePointSize(0);
        if (box.isEmpty())
            return true;
        const QSizeF page = PDFReportPrinter::PageLayout(report->Page.PageSetupString).fullRectPoints().size();
        const bool pagePortrait = page.width() <= page.height();
        const bool backgroundPortrait = box.height() >= box.width();
        return pagePortrait == backgroundPortrait;
    });
}

void ReportOutput::ClearBackground()
{
    Trail("ReportWin.ClearBackground", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!report)
            return;
        report->Page.BackgroundFile.clear();
        m_window.RecordLayoutChange();
        m_window.RefreshReport();
    });
}

void ReportOutput::SetPDFBackground()
{
    Trail("ReportWin.SetPDFBackground", [&] {
        const QString file = m_window.Ignore().RaisedWhile([&] {
            return Utilities::GetOpenFile(
                QStringLiteral("PDF"),
                QStringLiteral("Choose a PDF file to use as the background for this report layout."));
        });
        if (file.isEmpty())
            return;
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!report)
            return;
        // Only a PDF that can be read becomes the background.
        QString why;
        if (ReportPDFFinisher::ReadBackground(file, &why).isEmpty()) {
            Globals::MyAlert(
                QStringLiteral("The background PDF \"%1\" could not be read: %2.").arg(QFileInfo(file).fileName(), why),
                true);
            return;
        }
        const QString before = report->Page.BackgroundFile;
        report->Page.BackgroundFile = file;
        if (!CheckBackgroundOrientation()) {
            report->Page.BackgroundFile = before;
            Globals::MyAlert(QStringLiteral("The image in this file is the wrong page orientation for this layout."), true);
            return;
        }
        m_window.RecordLayoutChange();
        m_window.RefreshReport();
    });
}

bool ReportOutput::ShowBackgroundPDF(const QString& file)
{
    return Trail("ReportWin.ShowBackgroundPDF", [&] {
        const std::array<int, 2> specs = m_window.Specs();
        m_window.PageSheet().SetPage(QSizeF(specs[0], specs[1]));
        m_window.PageSheet().setVisible(m_window.EditMode());
        // A missing file or one that is no PDF leaves the sheet plain.
        return m_window.PageSheet().SetBackground(file);
    });
}
