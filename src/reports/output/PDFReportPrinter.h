#pragma once

#include "reports/engine/ReportPageLayout.h"
#include "reports/output/MeasuredCells.h"
#include "reports/output/PageCursor.h"
#include "reports/output/ReportPrintModel.h"
#include "reports/window/items/ReportText.h"

#include <QColor>
#include <QHash>
#include <QPageLayout>
#include <QString>
#include <optional>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

class QImage;
class QPagedPaintDevice;
class QPainter;
class ReportControl;

// The bottoms of one row's cells, as measured for a given top.
class GridPrintBottoms {
public:
    explicit GridPrintBottoms(int lastColumn) : m_bottoms(std::max(0, lastColumn + 1), 0) {}
    [[nodiscard]] int ColumnBottom(int column) const { return m_bottoms.value(column); }
    // Records a cell's bottom and height; of equal bottoms the column met
    // first stays the largest and smallest.
    void SetColumnBottom(int column, int height, int bottom);

    int MaxBottom = 0;
    int MaxHeight = 0;
    int MinBottom = 0;

private:
    QList<int> m_bottoms;
};

// What a rendering reads of its report and of the preferences, taken when
// the printer is made: a printer never reads the report again, so it may
// render on another thread while the window goes on with the report.
struct ReportPrintSettings {
    // The report's page: fonts, offsets, header line, page setup and logo.
    ReportPageLayout Page;
    QString PreviewFolder;
    bool HasSubTotals = false;
    bool HasWrappedColumns = false;
    QString PageWord;
    QString PDFAuthor;
    QString CurrencySymbol;
    int LabelMarginSpaces = 0;
};

// Renders a report page into a PDF, page after page: drawn items, footer
// and header on every page, each grid with its page breaks and subtotal
// lines, and the report's totals on the last page. One printer serves one
// rendering: make it, call PrintDoc (or Render) once, drop it.
class PDFReportPrinter {
public:
    // Asked once per step of the page loop; true ends the rendering as
    // cancelled.
    using CancelCheck = std::function<bool()>;

    PDFReportPrinter(const ReportControl& report, ReportPrintModel page);
    ~PDFReportPrinter();
    PDFReportPrinter(const PDFReportPrinter&) = delete;
    PDFReportPrinter& operator=(const PDFReportPrinter&) = delete;

    void SetCancelCheck(CancelCheck check) { m_cancel = std::move(check); }
    // The rendering ends after this many pages, the document whole but short
    // of the report's later pages (Truncated then tells). A page-count
    // field whose total lies past the limit shows the total as unknown.
    void SetPageLimit(int pages) { m_pageLimit = std::max(1, pages); }
    // The last rendering stopped at the page limit with more to come.
    [[nodiscard]] bool Truncated() const { return m_truncated; }
    // Failures are kept instead of told, for TellFailures to tell them on
    // the window's thread; a printer rendering on another thread is quiet.
    void SetQuiet(bool quiet) { m_quiet = quiet; }
    void TellFailures();
    // A quiet printer kept something to tell.
    [[nodiscard]] bool HasFailuresToTell() const { return !m_pendingAlerts.isEmpty() || m_pendingPrintingError; }
    // A background PDF laid under the pages of the file (as vectors); page 1
    // only when firstPageOnly. Read once when PrintDoc runs.
    void SetBackground(const QString& path, bool firstPageOnly);

    // Renders the report into a new PDF file in folder (a private folder
    // that the caller keeps) and returns its path. Empty when the rendering
    // failed (the user has been told) or was cancelled (nothing is said).
    QString PrintDoc(const QString& folder);
    // The same into the report's own private folder.
    QString PrintDoc();

    // Renders onto a paged device (a printer); false on failure or cancel.
    bool Render(QPagedPaintDevice& device);
    // Renders one page onto a picture of it, the page filling the picture,
    // laid out as a PDF of the report lays it out: the first page that
    // Render would draw (the first of its range or window, page 1 under a
    // page limit). The background is not drawn. False on failure or cancel.
    // Where given, ready is called once the page is found, before anything
    // is drawn: until it returns, the image's pixels may still be written
    // elsewhere (a new image's memory made ready beside the count).
    bool RenderImage(QImage& image, const std::function<void()>& ready = {});
    // Only the pages first to last (from 1, both included) reach the device
    // of Render; the others are measured, never drawn. A range that holds
    // no page of the report draws none.
    void SetPageRange(int first, int last);
    // Only a few pages about one page are drawn, for a preview that shows
    // any page at once: the report is counted whole first (unless its page
    // total is known), the pages before the window are measured, never
    // drawn, and the rendering ends after the window's last page. The
    // window holds up to pages pages, page among them (page -1, or one past
    // the report's end: its last pages); a report of no more than whole
    // pages is drawn whole. FirstPageDrawn and PageTotal tell where the
    // window lies once rendered.
    void SetPageWindow(int page, int pages, int whole = 0);
    // The items of a grid's three subtotal lines, each once, and whether a
    // new page follows them.
    struct SubtotalLines {
        QList<int> lines[3];
        bool pageBreak = false;
    };

    // The report's page total found by an earlier count of the same report:
    // a window is rendered without counting again.
    void SetKnownPageTotal(int total) { m_knownTotal = std::max(0, total); }
    // The report's page of the rendered file's first page.
    [[nodiscard]] int FirstPageDrawn() const { return m_windowPages > 0 ? m_firstPage : 1; }
    // Where the page loop turned a page between rows, and all it needs to
    // go on from there without the pages before: the report's state just
    // before the turn.
    struct PageStart {
        int pagesBegun = 0;
        int grid = 0;
        int row = 0;
        int lastFooterPage = 0;
        int placedSinceTurn = 0;
        bool lastTurnEmpty = false;
        bool bodyFieldsPrinted = false;
        // Where the grid's streamed rows are read on from (an index into
        // PageStarts::marks), -1 for their start.
        int restMark = -1;
    };
    struct PageStarts {
        std::vector<PageStart> pages;
        // The places in streamed rows the pages read on from, each once.
        std::vector<PrintRowStream::Mark> marks;
        [[nodiscard]] size_t size() const { return pages.size(); }
    };
    // The page starts a window's count found, in page order.
    [[nodiscard]] std::shared_ptr<const PageStarts> CountedStarts() const { return m_starts; }
    // The page starts of an earlier count of the same report and page: a
    // window goes on from the last start before its first page, measuring
    // only the pages from there.
    void SetPageStarts(std::shared_ptr<const PageStarts> starts) { m_givenStarts = std::move(starts); }
    // Render draws the range this many times, one copy after the other, in
    // one job (1 unless set).
    void SetCopies(int copies) { m_copies = copies; }
    // Drawn under each page that reaches the device, before the page's
    // content: (painter, the page's rectangle in points, the page number).
    using PageUnderlay = std::function<void(QPainter&, const QRectF&, int)>;
    void SetPageUnderlay(PageUnderlay underlay) { m_underlay = std::move(underlay); }
    // The pages that reached the device in the last Render.
    [[nodiscard]] int PagesPrinted() const { return m_pagesPrinted; }

    // How far page 1 reaches into the grids.
    struct FirstPageReach {
        // The first grid (from 0) that page 1 does not hold whole; -1 when
        // it holds every grid.
        int grid = -1;
        // Of that grid, on page 1: its body fields, how many of its rows
        // (from the first) and its subtotal lines.
        bool headed = false;
        int rows = 0;
        bool subtotals = false;

        bool operator==(const FirstPageReach&) const = default;
    };
    // Lays page 1 out as Render lays it out and prints it, with nothing
    // kept of the drawing: the layout editor's page shows what it holds.
    // The printer has rendered once then; make another for the next.
    [[nodiscard]] FirstPageReach LayOutFirstPage();
    // How far page 1 reached in the last render that laid it out.
    [[nodiscard]] FirstPageReach PageOneReach() const;

    // The page a report lies on: its page setup, or the locale's paper in
    // portrait until the user sets one; no margins.
    [[nodiscard]] static QPageLayout PageLayout(const QString& pageSetup);
    // The page-count text of a page: style 1 "3", 2 "<word> 3", 3 "3/7",
    // 4 "<word>  3/7"; empty for any other style. A total below 1 is not
    // known yet and shows as "…".
    [[nodiscard]] static QString PageCountString(int style, const QString& word, int page, int total);

    [[nodiscard]] int GetCurrentPage() const { return m_cursor.CurrentPageNum; }
    [[nodiscard]] int PageTotal() const { return m_cursor.TotalPages; }
    // The pages the last pass drew.
    [[nodiscard]] int PagesDrawn() const { return m_cursor.pagesBegun; }
    [[nodiscard]] bool HasPageNumFld() const;
    [[nodiscard]] bool Cancelled() const { return m_cursor.cancelled; }
    [[nodiscard]] bool Failed() const { return m_cursor.bail; }

    // The measured Doubles of rendering become whole points this way.
    [[nodiscard]] static int Whole(double value);

private:
    // Page loop and passes.
    // The rendering's passes onto target (paged when it has pages, else a
    // picture of one page), measured on measure; beforeDrawing, where
    // given, is called once the page is found, right before the drawing
    // pass.
    bool renderOn(QPaintDevice* target, QPagedPaintDevice* paged, QPaintDevice& measure, const QPageLayout& layout,
                  const std::function<void()>& beforeDrawing = {});
    bool runPass(QPaintDevice* target, QPagedPaintDevice* paged, QPaintDevice& measure, bool counting);
    void PrintPage();
    bool noteTurn();
    // True (and the rendering ends as a printing error) when the final pass
    // is already past the pages the counting pass counted; every page turn
    // asks before it begins a page.
    bool pastCountedPages();
    void startBodyPage();
    void continuationPages(const ::PrintGrid& grid, int row);
    void MakeNewPage();
    // Closes the page and opens the next with its drawn items, footer and
    // header; nothing (the render ends) when the last turn placed nothing.
    void turnToNewPage();
    void beginPage();
    void endPage();
    void ResetBodyFieldPrinting();
    void reportFailure();
    // Tells an alert now, or keeps it for TellFailures when quiet.
    void alert(const QString& message);
    [[nodiscard]] QString GetPageCountString() const;
    [[nodiscard]] int pageTop() const;
    [[nodiscard]] int lineStep() const;
    [[nodiscard]] int groupGap() const;
    [[nodiscard]] int printLineHeight() const;
    [[nodiscard]] int rowGap() const;
    [[nodiscard]] int labelGap(const PrintText& label) const;
    // The page's text items, read only: the printer shares them with the
    // model it was given and every other printer of it, however many
    // groups the report has.
    [[nodiscard]] const PrintTexts& texts() const { return m_page.texts; }
    // A text item's font as the pass's device sets it (items of one font
    // share one device font), and its style in that font.
    [[nodiscard]] QFont deviceFont(const QFont& font) const;
    [[nodiscard]] ReportTextStyle styleOf(const PrintText& text) const
    {
        ReportTextStyle style = text.Look().style;
        style.font = deviceFont(style.font);
        return style;
    }

    // Fields.
    // Draws a text item at y. x is its left edge from the page's left
    // margin; without x the item's own rectangle and alignment place it.
    // With room above 0 the text is set smaller where needed to stay within
    // that width; a number of a subtotal line or a total always stays within
    // its rectangle.
    void PrintField(int item, int y, std::optional<int> x = std::nullopt, int room = 0);
    // Draws a label so that it ends, with its margin, at fieldLeft; a label
    // that would pass the page's left edge starts at the margin, set small
    // enough to end before its field.
    void PrintLabelBefore(int label, int y, int fieldLeft);
    void PrintFilledField(const PrintText& field, int y);
    // The item is set on one line, neither filled nor broken over lines:
    // on a page measured only, placing it changes nothing but the place
    // below it.
    [[nodiscard]] bool setOnOneLine(const PrintText& field) const;
    void PrintFieldToBottom(const PrintText& field, const QString& text, int x, int lineSpacing);
    void PrintLinesToFitToBottom(const ReportTextLines& lines, const PrintText& field, int x);
    void PrintBodyFlds(const ::PrintGrid& grid);
    int DrawTextBlock(const QString& text, int width, int x, int y, const ReportTextStyle& style, int lineSpacing,
                      bool body, int lineLimit, int heightLimit, int* fitted = nullptr);
    // The same for lines already broken (or set as one line).
    int DrawLaidOut(const ReportTextLines& lines, int x, int y, const ReportTextStyle& style, bool body,
                    int* fitted = nullptr);

    // Grids.
    int PrintGridRows(::PrintGrid& grid, int startRow);
    // stepOver: the row takes its line without a cell set (a page measured
    // only, its rows all of one height).
    void drawRow(const ::PrintGrid& grid, int row, bool tall, bool stepOver, int& runningTop, int& wrappedBottom);
    // The one-line cells of the grid's rows first .. last (those a page
    // drawn from row first can hold, and perhaps a few more), cut together
    // column by column so that no two that differ read alike; drawRow
    // draws them as cut here.
    void cutPageCells(const ::PrintGrid& grid, int first, int last);
    void PrintGridSubtotals(const ::PrintGrid& grid, int top);
    [[nodiscard]] int subtotalAdvance(const ::PrintGrid& grid) const;
    // The three subtotal lines of a grid (each column's item on that line,
    // each item once), of the grid last asked about: a grid's lines are
    // asked for several times as it is printed.
    [[nodiscard]] const SubtotalLines& subtotalsOf(const ::PrintGrid& grid) const;
    struct KeptSubtotals {
        const ::PrintGrid* grid = nullptr;
        const int* items[3] = {nullptr, nullptr, nullptr};
        qsizetype counts[3] = {0, 0, 0};
        SubtotalLines lines;
    };
    mutable KeptSubtotals m_subtotals;
    // The height of a grid's body fields block above its first row.
    [[nodiscard]] int bodyBlockHeight(const ::PrintGrid& grid) const;
    // Whether the grid's first block (its body fields and the rows they ask
    // to keep with them, or its first row) fits below top, as the grid
    // itself judges when it begins.
    [[nodiscard]] bool firstBlockFits(const ::PrintGrid& grid, int top) const;
    // The grid of the index is a heading (body fields only) that what it
    // heads would not follow onto this page.
    // Makes the columns of the grid it looks ahead to.
    [[nodiscard]] bool headingLeftAlone(int index);
    [[nodiscard]] GridPrintBottoms GetLineBottom(int top, int row, const ::PrintGrid& grid) const;
    // No column's font (upright or slanted) sets a line taller than the
    // print line every row takes at least.
    [[nodiscard]] bool oneLineCellsWithinLine(const ::PrintGrid& grid) const;
    // Grids of one shape have one answer; it is worked out afresh each pass.
    struct LineFits {
        const void* grid = nullptr;
        qsizetype columns = 0;
        bool within = false;
    };
    mutable LineFits m_lineFits;
    // Every row of the grid takes one print line and the gap, whatever its
    // texts: no cell wraps and no column's font sets a line taller.
    [[nodiscard]] bool rowsOfOneHeight(const ::PrintGrid& grid) const;
    // On a page measured only, a row's wrapped cells alone tell its height:
    // no text runs on and no column's font sets a line taller.
    [[nodiscard]] bool heightFromWrappedCells(const ::PrintGrid& grid) const;
    // Opens the grid with the texts of the columns this pass reads.
    void openGrid(::PrintGrid& grid) const;
    // The columns a grid last opened blank with, for the grids of its shape.
    mutable PrintGrid::BlankOpened m_blankOpened;
    // The wrapped cells GetLineBottom broke last, by column (a cell of no
    // lines where it broke none), and the row and grid they are of: the row
    // drawn next is drawn from them, not broken again.
    struct MeasuredRow {
        const ::PrintGrid* grid = nullptr;
        int row = 0;
        QList<ReportTextLines> cells;
    };
    mutable MeasuredRow m_measured;
    // The font the numbers of a grid column are drawn in: the column's own,
    // or the smaller one its widest number needs to stay within the column.
    // Every number of the column takes that size, so an amount never stands
    // smaller than the others of its column. Decided over the rows the grid
    // holds when it first draws a row; a streamed row past them that is
    // wider still is set smaller alone.
    [[nodiscard]] QFont columnNumberFont(const ::PrintGrid& grid, int column) const;
    struct ColumnNumberFonts {
        const ::PrintGrid* grid = nullptr;
        QList<std::optional<QFont>> fonts;
    };
    mutable ColumnNumberFonts m_numberFonts;
    // The sums (subtotal line fields and report totals) that stand under
    // the grid's column: those that overlap it more than any other of the
    // grid's columns.
    [[nodiscard]] QList<int> sumsUnder(const ::PrintGrid& grid, int column) const;
    // By item, the size a sum takes to stand in the size of the numbers of
    // the column above it (the smallest of them), set once the column's
    // numbers or a sum are set smaller than their own font.
    mutable QHash<int, QFont> m_sumFonts;
    // By item, a sum's own font fitted to its field.
    mutable QHash<int, QFont> m_sumFits;
    // Cells measured on pages not drawn, kept for the cells met again.
    mutable MeasuredCells m_measuredCells;
    // The cells cutPageCells cut: the grid and rows they are of, and by
    // column (index of the row less first) what each shows; a cell that is
    // no text of one line (a number, wrapped, blank, run over) has no
    // layout there.
    struct PageCuts {
        const ::PrintGrid* grid = nullptr;
        int first = 0;
        int last = -1;
        QList<QList<ReportTextLines>> columns;
    } m_pageCuts;
    // The names of the held rows of the grid last cut, by column (of the
    // columns of a list alone, ReportText::NamesOfCells): a name is cut
    // among them on every page of the grid.
    struct GridNames {
        const ::PrintGrid* grid = nullptr;
        bool blank = false;
        QList<std::shared_ptr<const DistinctCut::Names>> columns;
    } m_gridNames;
    // A cell broken as a wrapped cell: from the cells kept when the page is
    // measured only.
    [[nodiscard]] ReportTextLines wrappedCell(const QString& cell, const QFont& font, int width) const;
    [[nodiscard]] int LeftMostSubotalFld(const QList<int>& items) const;
    // The second line of a label too long for one (its rest, after the
    // words of the first), cut within room: among the names the other
    // groups' labels can hold, where the label names its group.
    [[nodiscard]] QString labelRest(const PrintText& item, const QString& rest, int room) const;

    // Page furniture.
    void PrintHeader();
    void PrintTitle();
    void PrintLogo();
    void PrintDrawItems();
    void PrintFooter();
    // The room a footer field may take across the page: from its own edge
    // to the next field of the footer's row beside it, or to the page's
    // edge less the left margin; at least its own width.
    [[nodiscard]] int footerRoom(int index, const QList<int>& fields) const;
    [[nodiscard]] QRectF ItemRectangle(const QRect& item) const;

    ReportPrintSettings m_rptSet;
    ReportPrintModel m_page;
    // The device fonts of the pass, by the font's description, and the
    // fonts last asked for with theirs.
    mutable QHash<QString, QFont> m_deviceFonts;
    mutable QList<std::pair<QFont, QFont>> m_lastDeviceFonts;
    // The connection the grids' streamed rows are read through: while the
    // pages are counted, its statements of a moment share one read, ended
    // at a page turned after that moment and with the pass.
    std::shared_ptr<ReportRowCursor::Connection> m_rows;
    // The grids as the pass has them. The model's grids are shared with its
    // other renderings and never changed here: a grid the pass reaches (to
    // open, read the rows of, mark printed) is the pass's own copy, made
    // then in the pass's device fonts with streamed rows of its own, and
    // let go once the pass is past it; a firm's report is not copied whole
    // for each rendering. What is kept by a grid's address (the kept
    // subtotal lines, line fits, measured row, number fonts, page cuts and
    // grid names) forgets a grid let go: the next grid's copy takes its
    // place.
    [[nodiscard]] ::PrintGrid& ownGrid(int index);
    void warmAhead(int index) const;
    [[nodiscard]] const ::PrintGrid& gridAt(int index) const;
    void letGridGo(int index);
    void letEveryGridGo();
    std::vector<std::unique_ptr<::PrintGrid>> m_own;
    // The grids the pass has copies of: a few at a time.
    QList<int> m_ownIndices;
    // Copies let go, for the next grids the pass reaches.
    std::vector<std::unique_ptr<::PrintGrid>> m_spareGrids;
    // The model's column shapes in the pass's device fonts.
    QHash<const QList<PrintColumn>*, std::shared_ptr<const QList<PrintColumn>>> m_deviceShapes;
    bool m_quiet = false;
    QStringList m_pendingAlerts;
    bool m_pendingPrintingError = false;
    int m_pageLimit = std::numeric_limits<int>::max();
    // The limit of the pass running: the page limit, or the window's end.
    int m_passLimit = std::numeric_limits<int>::max();
    // The page window asked for (SetPageWindow), none while 0 pages.
    int m_windowPage = 0;
    int m_windowPages = 0;
    int m_windowWhole = 0;
    int m_knownTotal = 0;
    std::shared_ptr<PageStarts> m_starts;
    std::shared_ptr<const PageStarts> m_givenStarts;
    // Records a page start before the loop's turn, while a window counts.
    void notePageStart(int index, int row);
    // The start the final pass of a window goes on from; null for page 1.
    [[nodiscard]] const PageStart* resumeStart() const;
    bool m_truncated = false;
    // The counting pass met the page limit: the pages show no total.
    bool m_countCutShort = false;
    CancelCheck m_cancel;
    QString m_backgroundPath;
    bool m_backgroundFirstPageOnly = false;

    std::unique_ptr<ReportText> m_text;
    QPainter* m_painter = nullptr;
    // The paged device drawn on; null for a picture of one page.
    QPagedPaintDevice* m_device = nullptr;
    // The device's painter; pages outside the range have none.
    QPainter* m_devicePainter = nullptr;
    int m_firstPage = 1;
    int m_lastPage = std::numeric_limits<int>::max();
    int m_pagesPrinted = 0;
    int m_copies = 1;
    PageUnderlay m_underlay;
    QRectF m_pdfRect;
    // The rendering's page state.
    PageCursor m_cursor;
    // What page 1 holds of the last grid it reached, gathered as the final
    // pass lays it out.
    struct PageOneProgress {
        int grid = -1;
        bool headed = false;
        int rows = 0;
        bool whole = false;
    };
    PageOneProgress m_pageOne;
    // The grid reached on page 1 (nothing on any later page); null past it.
    PageOneProgress* pageOneAt(const ::PrintGrid& grid);
};
