#pragma once

#include <QImage>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

class PDFCanvas;
class PreviewWinToolbarCC;

// The report window's paging of its preview: it owns the page count and the
// page shown, answers the toolbar's Next, Prev and Go (and Return in the page
// field), and keeps the canvas and the toolbar in step: the page field shows
// the page, Next is enabled below the last page, Prev above the first, and
// the page field has the focus with its text selected. It is the only
// listener to the toolbar's paging events.
class PreviewNavigator : public QObject {
    Q_OBJECT

public:
    PreviewNavigator(PDFCanvas& canvas, PreviewWinToolbarCC& toolbar, QObject* parent = nullptr);

    // Opens the rendered preview (and the layout's background) on its first
    // page and shows the page count. False after telling the user "There
    // was a problem loading the PDF preview." when it holds no readable PDF.
    bool Open(const QString& previewFile, const QString& backgroundFile);
    // A page of the report shown as a picture before a file holds it.
    struct Picture {
        // The page's size in points.
        QSizeF page;
        // The report's page it is, and the report's pages (0: only those
        // up to it known so far).
        int number = 1;
        int total = 0;
        // Draws it at the pixels it shows at (PDFCanvas::ShowPicture).
        std::function<bool(QImage&)> draw;
        // Drawn already, at the pixels it is to show at; or none.
        QImage drawn;
        // Its first drawing is under way elsewhere: draw is first called
        // when it is painted, not when it is shown.
        bool drawnOnPaint = false;
    };
    // Shows the picture's page, the file's pages let go: the one page
    // there is to show until a file is opened.
    void ShowPicture(Picture picture);
    // The file opened next holds the report's pages from first on, of total
    // pages in all (0: the file's own pages are all there are). A page of
    // the report outside the file is asked for (PageWanted) when it is to
    // be shown, and shows once a file that holds it is opened.
    void SetFilePages(int first, int total);
    // The report's page shown by the file's first page.
    [[nodiscard]] int FirstFilePage() const { return m_fileFirst; }

    // Shows page n when it is one of the file's pages; false otherwise. A
    // page of the report the file does not hold is asked for and awaited.
    bool ShowPage(int page);
    // Shows the page asked for while it was still to come (typed, or the
    // last page asked for by End) once it is one of the pages, else page n.
    bool ShowPageOrWaiting(int page);
    // The last page there is; with more to come, the last page is asked for
    // again once they are there.
    void LastPage();
    // The page asked for that is still to come; 0 for none, -1 for the last.
    [[nodiscard]] int WaitingPage() const { return m_waitingPage; }

    // The layout shows its background on the first page only.
    void SetBackgroundOnFirstPageOnly(bool firstOnly) { m_backgroundFirstOnly = firstOnly; }

    // More pages than the document holds are still to come: the page count
    // shows "…" after the pages there are.
    void SetMorePages(bool more);

    [[nodiscard]] int PageCount() const { return m_pageCount; }
    [[nodiscard]] int CurrentPage() const { return m_currentPage; }

    // The page a typed text asks for: its leading number, the fraction
    // dropped, when that is a page from 1 to the count.
    [[nodiscard]] static std::optional<int> TypedPage(const QString& text, int pageCount);

    // The toolbar's events. A page number that is not one of the pages
    // beeps and the field shows the page on show again; one past the pages
    // there are while more are to come is kept in the field and shown once
    // it is there.
    void NextBtnPush();
    void PrevBtnPush();
    void ViewBtnPush();

signals:
    // Page n is on show (after any page change, whoever asked for it).
    void PageShown(int page);
    // Page n of the report is to be shown and the file does not hold it.
    void PageWanted(int page);

protected:
    // End and Ctrl+End in the page field or on the page: the last page.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PDFCanvas& m_canvas;
    PreviewWinToolbarCC& m_toolbar;
    int m_pageCount = 0;
    int m_currentPage = 0;
    // The file holds the report's pages m_fileFirst .. m_fileFirst +
    // m_filePages - 1 of m_pageCount.
    int m_fileFirst = 1;
    int m_filePages = 0;
    int m_nextFirst = 1;
    int m_nextTotal = 0;
    bool m_backgroundFirstOnly = false;
    bool m_morePages = false;
    int m_waitingPage = 0;
    void showPageCount();
};
