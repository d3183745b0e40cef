#pragma once

#include "reports/output/PDFReportPrinter.h"
#include "reports/output/ReportPrintModel.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QPageLayout>
#include <QScopedValueRollback>
#include <functional>
#include <memory>
#include <optional>

class PreviewRenderJob;
class QTimer;
class ReportControl;
class ReportOutputHost;
class ReportWinView;

// What the report window makes of its page for the user: the rendered
// preview file (its first pages at once, the rest behind them), printing,
// Save as PDF, the text export of the groups shown, the page setup and the
// layout's background PDF.
class ReportOutput {
public:
    // The page, the report and the layout's history are the window's; the
    // preview is shown in the view.
    ReportOutput(ReportOutputHost& window, ReportWinView& view);
    // The rest of a preview still rendering is stopped and the preview file
    // deleted.
    ~ReportOutput();

    // The page a page setup text describes; nothing for a text this program
    // cannot read.
    [[nodiscard]] static std::optional<QPageLayout> PageOf(const QString& setupText);

    // --- Preview -------------------------------------------------------------
    // The preview file holds a few pages of a long report (from
    // PreviewFirstPage on), the report's pages about the page shown; the
    // others are drawn when they are to be shown.
    [[nodiscard]] const QString& PDFPreviewFile() const { return m_previewFile; }
    // The report's pages.
    [[nodiscard]] int PDFPageCount() const { return m_pageCount; }
    // The report's page of the preview file's first page.
    [[nodiscard]] int PreviewFirstPage() const { return m_firstPage; }
    // A long preview shows its first pages at once while the rest are
    // counted behind them; complete once the report's pages are counted and
    // no page asked for is still being drawn.
    // A preview whose long groups' totals are still to come is rendered
    // again once they are in.
    [[nodiscard]] bool PreviewComplete() const
    {
        return !m_restOfPreview && !m_pageOne && !m_awaitingSums && !FirstPagesPending();
    }
    // Page 1 is on show and the first pages after it are still to be drawn.
    [[nodiscard]] bool FirstPagesPending() const;
    // A page asked for past the preview file's pages is drawn alone and put
    // on show; the pages about it are drawn behind it (this is true while
    // they are).
    [[nodiscard]] bool PagesAboutPending() const { return m_restOfPreview && m_drawing == Drawing::PagesAbout; }
    // Waits for the totals still to come and the rest of the preview, and
    // puts it on show.
    void FinishPreview();
    // The pages rendered once page 1 is on show (it alone is rendered
    // before), and the pages the preview file holds about a page asked for.
    static constexpr int kFirstPreviewPages = 10;
    // A report of no more pages than this is drawn whole into its preview.
    static constexpr int kWholePreviewPages = 3 * kFirstPreviewPages;
    // Draws page (-1: the last) into a new preview file behind the page on
    // show, and shows it once drawn, then the pages about it behind it; the
    // pages before them are measured, never drawn. A page asked for while
    // another is drawn takes its place.
    void RenderPreviewPage(int page);
    // Renders page 1 of the report into a new preview file and shows it,
    // and the first pages once it is painted; false when nothing could be
    // shown.
    bool RenderPreview();
    // The same, for a page just built from a run still gathered behind it:
    // a page 1 that holds every group gathered is drawn again with the
    // groups after them, as far as it has room.
    bool RenderFilledPreview();
    // What stops the preview of a page is told once for each build of the
    // page by the clerk: renderings within this scope follow on their own
    // (totals summed behind the page coming in), and tell again only what
    // was not told since.
    class OnItsOwn {
    public:
        explicit OnItsOwn(ReportOutput& output) : m_flag(output.m_onItsOwn, true) {}

    private:
        QScopedValueRollback<bool> m_flag;
    };
    // Takes a rendered preview file: the page count, page 1 shown. A file
    // the preview cannot read closes the window after telling the user.
    bool PreviewInit(const QString& file);
    // The same for a file of the report's pages from first on, of total.
    bool PreviewInit(const QString& file, int first, int total);
    // Renders the preview again from the page as it stands; a failed
    // rendering keeps the preview shown before.
    bool RefreshPreview();
    // Deletes the preview file, once the preview has let it go.
    void DeletePreviewFile();

    // --- Output ----------------------------------------------------------------
    // Asks through the print dialog and prints; true when printed or
    // cancelled, false when nothing could be printed (nothing said).
    bool PrintPDFDocument();
    // Prints, telling "There was a problem printing this document." when
    // that fails.
    void PrintReport(bool beep = false);
    // Exports the groups the window shows to text, never gathering them
    // again; a report that has gone is told.
    void ExportReport();
    // The file name Save as PDF proposes for the title: the rule of names
    // typed for files (SavedNames::FileName), a double quote made a single
    // one (the save dialog reads double quotes as a list of names).
    [[nodiscard]] static QString ProposedPDFName(const QString& title);
    // What of the title a file name cannot hold, for the message that
    // tells the user of the proposed name ("\"/\" or \":\"").
    [[nodiscard]] static QString ChangedInPDFName(const QString& title);
    // Saves the rendered report, its background under it, as a PDF file the
    // user chooses; the chosen file is replaced only by a whole new one.
    void SavePDF();

    // --- Page setup and background ----------------------------------------------
    // The page setup dialog on the layout's page; a confirmed page is stored
    // in the layout (and as the default while there is none), recorded as
    // a change of the layout (its template is written only when the layout
    // is saved) and the preview rendered again. A cancelled dialog changes
    // nothing.
    void HandlePageSetup();
    // Whether the layout's background PDF has the orientation of its page;
    // true whenever either cannot be read.
    [[nodiscard]] bool CheckBackgroundOrientation() const;
    // Drops the layout's background, marks the layout changed and builds
    // the page again.
    void ClearBackground();
    // A PDF file the user chooses becomes the layout's background, unless it
    // cannot be read or has the other orientation; the layout is marked
    // changed whatever the choice.
    void SetPDFBackground();
    // Page 1 of the file under the page being edited; false (the sheet
    // plain) for no file or one that is no readable PDF.
    bool ShowBackgroundPDF(const QString& file);

private:
    // What the rest draws: the pages about a page (after page 1, or with
    // every total in), a page asked for alone, or the pages about it once
    // it is on show.
    enum class Drawing { Pages, PageAlone, PagesAbout };
    // The preview rendered on its first pages (page 1 alone, or the
    // first pages), the rest started behind them; keepPage shows again the
    // page turned to meanwhile.
    bool renderPreview(int pages, bool keepPage);
    // Page 1 alone while the report is summed or gathered behind it, else
    // the first pages.
    bool renderPageOne();
    // Page 1 shown as a picture, the first pages posted: true; false when
    // it could not be drawn (the user has been told); nothing when the
    // view shows no pictures.
    std::optional<bool> showPagePicture(const std::shared_ptr<ReportControl>& report, const ReportPrintModel& model);
    // A picture of page number on show: the file shown before goes.
    void pictureOnShow(int number, int total);
    // Shows page number, drawn already as drawn, of the report's counted
    // pages; false when the window did not show it.
    bool showPictureOf(int number, QImage drawn);
    void postFirstPages();
    // The first pages still to be drawn drawn at once; false when the
    // preview could not be shown.
    bool drawFirstPagesNow();
    bool drawFirstPages();
    bool drawFilled(const std::function<bool()>& draw);
    void restOfPreviewDone();
    // What page 1's first drawing found, once it has ended; nothing for a
    // drawing a later rendering replaced.
    void pageOneDrawn(const std::shared_ptr<PreviewRenderJob>& drawn);
    void dropRestOfPreview();
    // Tells what the printer kept to tell, unless something was told since
    // the clerk last built the page.
    static void tellOnce(PDFReportPrinter& printer, bool& told);
    // A rendering the clerk asked for: what stops it is told again.
    void clerksRendering();
    // The rest drawn behind the page on show: into a file, or as a picture
    // of these pixels.
    void startRest(std::unique_ptr<PDFReportPrinter> printer, const std::shared_ptr<ReportControl>& report,
                   const QSize& picture = {});
    // The pages of the preview model about page drawn behind it; the
    // report's pages counted first unless they are known.
    void drawPagesAbout(int page, int pages, Drawing drawing);

    ReportOutputHost& m_window;
    ReportWinView& m_view;
    QString m_previewFile;
    // Page 1 is on show as a picture, no file holding it yet.
    bool m_pictureShown = false;
    // The pages last drawn (page 1 alone, or the first pages) held every
    // group the page was built from.
    bool m_heldAll = false;
    int m_pageCount = 0;
    int m_firstPage = 1;
    // The report's pages as counted, once they are, and where they begin.
    int m_countedPages = 0;
    std::shared_ptr<const PDFReportPrinter::PageStarts> m_pageStarts;
    // The page the preview was rendered from, for the pages drawn later.
    std::optional<ReportPrintModel> m_previewModel;
    // The rest of a long preview, counted behind its first pages, or the
    // pages about a page asked for.
    std::unique_ptr<PreviewRenderJob> m_restOfPreview;
    Drawing m_drawing = Drawing::Pages;
    // Page 1's first picture, drawn on a thread of its own while the
    // window shows itself; shared with the picture's draw, which takes it
    // when the page is first painted.
    std::shared_ptr<PreviewRenderJob> m_pageOne;
    // The preview shows its first pages without the totals still to come.
    bool m_awaitingSums = false;
    // Draws the first pages after page 1, once it is on show.
    std::unique_ptr<QTimer> m_firstPages;
    // Renderings follow on their own (OnItsOwn).
    bool m_onItsOwn = false;
    // What stopped a rendering has been told since the clerk last built the
    // page; shared with the drawings of page 1's picture.
    std::shared_ptr<bool> m_failureTold = std::make_shared<bool>(false);
};
