#include "reports/output/PDFReportPrinter.h"
#include "core/PageSetupText.h"
#include "reports/engine/FieldId.h"

#include "core/AppConstants.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "reports/engine/ReportControl.h"
#include "reports/window/items/ReportFonts.h"
#include "reports/window/items/ReportPoints.h"
#include "reports/output/ReportPDFFinisher.h"
#include "ui/HelpLink.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>
#include <QPicture>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QTemporaryFile>
#include <atomic>

namespace {

const QString kTempFileAlert = QStringLiteral("Can't create temporary file for PDF printing.");
const QString kPrintingError = QStringLiteral("A printing error has occurred. ");

// Points are device pixels: the page is drawn at 72 dpi, without margins.
void preparePagedDevice(QPagedPaintDevice& device, const QPageLayout& layout)
{
    if (auto* writer = dynamic_cast<QPdfWriter*>(&device))
        writer->setResolution(72);
    else if (auto* printer = dynamic_cast<QPrinter*>(&device))
        printer->setResolution(72);
    QPageLayout page = layout;
    page.setMargins(QMarginsF());
    page.setMode(QPageLayout::FullPageMode);
    device.setPageLayout(page);
}

QString totalText(int total)
{
    return total > 0 ? QString::number(total) : QStringLiteral("\u2026");
}

} // namespace

void GridPrintBottoms::SetColumnBottom(int column, int height, int bottom)
{
    if (column < 0 || column >= Bottoms.size())
        return;
    Bottoms[column] = bottom;
    if (Bottoms.value(MaxBottom) < bottom)
        MaxBottom = column;
    if (bottom < Bottoms.value(MinBottom))
        MinBottom = column;
    MaxHeight = std::max(MaxHeight, height);
}

PDFReportPrinter::PDFReportPrinter(const ReportControl& report, ReportPrintModel page) : Page(std::move(page))
{
    RptSet.Page = report.Page;
    RptSet.PreviewFolder = report.PreviewFolder();
    double subtotals = 0;
    double wraps = 0;
    for (const GridColumnSpec& column : report.Layout().columns) {
        subtotals += column.subtotal.Number();
        wraps += column.wrap.Number();
    }
    RptSet.HasSubTotals = subtotals > 0;
    RptSet.HasWrappedColumns = wraps > 0;
    RptSet.PageWord = Prefs::StringPrefs(Prefs::kPageWord);
    if (RptSet.PageWord.isEmpty())
        RptSet.PageWord = QStringLiteral("Page");
    RptSet.PDFAuthor = Prefs::StringPrefs(Prefs::kReportPDFAuthor);
    RptSet.CurrencySymbol = Prefs::StringPrefs(Prefs::kCurrencySymbol).trimmed();
    RptSet.LabelMarginSpaces = Prefs::BytePrefs(Prefs::kLabelMarginSpaces);
    // Streamed rows are read by this rendering alone, on whatever thread
    // it runs.
    for (::PrintGrid& grid : Page.grids)
        grid.TakeOwnRest();
}

PDFReportPrinter::~PDFReportPrinter() = default;

int PDFReportPrinter::Whole(double value)
{
    return ReportPoints::Whole(value);
}

void PDFReportPrinter::SetBackground(const QString& path, bool firstPageOnly)
{
    backgroundPath = path;
    backgroundFirstPageOnly = firstPageOnly;
}

QPageLayout PDFReportPrinter::PageLayout(const QString& pageSetup)
{
    QPageLayout layout;
    if (PageSetupText::ToLayout(pageSetup, layout) && layout.fullRectPoints().height() > 1
        && layout.fullRectPoints().width() > 0) {
        layout.setMargins(QMarginsF());
        return layout;
    }
    const QPageSize::PageSizeId paper =
        QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4;
    return QPageLayout(QPageSize(paper), QPageLayout::Portrait, QMarginsF());
}

QString PDFReportPrinter::PageCountString(int style, const QString& word, int page, int total)
{
    switch (style) {
    case 1:
        return QString::number(page);
    case 2:
        return word + QLatin1Char(' ') + QString::number(page);
    case 3:
        return QStringLiteral("%1/%2").arg(page).arg(totalText(total));
    case 4:
        return word + QStringLiteral("  %1/%2").arg(page).arg(totalText(total));
    default:
        return {};
    }
}

QString PDFReportPrinter::GetPageCountString() const
{
    return PageCountString(RptSet.Page.PageCountType, RptSet.PageWord, Cursor.CurrentPageNum, Cursor.TotalPages);
}

bool PDFReportPrinter::HasPageNumFld() const
{
    for (int index : Page.pageFields)
        if (index >= 0 && index < Page.texts.size() && Page.texts[index].id == FieldId::PageCount)
            return true;
    return false;
}

int PDFReportPrinter::pageTop() const
{
    return Page.bodyTop + RptSet.Page.FirstGroupOffset;
}

int PDFReportPrinter::lineStep() const
{
    return RptSet.Page.ColumnTextLeading > 0 ? RptSet.Page.ColumnTextLeading : Whole(RptSet.Page.FontSize * 1.2);
}

int PDFReportPrinter::groupGap() const
{
    return std::max(6, RptSet.Page.InterProjectOffset - 2 * lineStep());
}

int PDFReportPrinter::printLineHeight() const
{
    // A report without columns still steps by a line, never by nothing.
    return std::max(1, Whole(Cursor.printTextHeight * 1.2));
}

int PDFReportPrinter::rowGap() const
{
    if (RptSet.Page.ColumnTextLeading == 0)
        return Whole(RptSet.Page.FontSize * 1.2);
    if (Page.oldInvoiceRowGap)
        return RptSet.Page.ColumnTextLeading;
    return RptSet.Page.ColumnTextLeading - RptSet.Page.FontSize;
}

void PDFReportPrinter::ResetBodyFieldPrinting()
{
    for (::PrintGrid& grid : Page.grids)
        grid.bodyFieldsPrinted = false;
}

void PDFReportPrinter::alert(const QString& message)
{
    if (m_quiet)
        m_pendingAlerts.append(message);
    else
        Globals::MyAlert(message, true);
}

void PDFReportPrinter::TellFailures()
{
    const QStringList alerts = std::exchange(m_pendingAlerts, {});
    for (const QString& message : alerts)
        Globals::MyAlert(message, true);
    if (std::exchange(m_pendingPrintingError, false)) {
        const QScopedValueRollback<bool> telling(m_quiet, false);
        reportFailure();
    }
}

void PDFReportPrinter::reportFailure()
{
    if (m_quiet) {
        m_pendingPrintingError = true;
        return;
    }
    const QString app = AppConstants::kApplicationName();
    if (!Cursor.HasWrappedColumns) {
        Globals::MyAlert(kPrintingError, true);
        return;
    }
    const QString explanation =
        kPrintingError + QStringLiteral("An entry in your column with wrapped text is longer than the printing height "
                                        "available. ")
        + app + QStringLiteral(" cannot complete this print job. ") + QStringLiteral("\n\n") + app
        + QStringLiteral(" Help includes suggestions on dealing with this problem. Would you like to view that "
                         "section of ")
        + app + QStringLiteral(" Help now?");
    if (Globals::MyConfirm(QStringLiteral("Error"), explanation, false)) {
        HelpLink::Show(HelpLink::TopicID(QStringLiteral("How to wrap text when printing")), QString(), QString());
    }
}

bool PDFReportPrinter::runPass(QPagedPaintDevice* target, QPaintDevice& measure, bool counting)
{
    const auto startPass = [&] {
        Cursor.Done = false;
        Cursor.GridComplete = false;
        Cursor.NewPage = false;
        Cursor.leftOverWrappedColumnString.clear();
        Cursor.LastFooterPageNum = 0;
        Cursor.CurrentPageNum = 1;
        Cursor.pagesBegun = 0;
        Cursor.placedSinceTurn = 0;
        Cursor.lastTurnEmpty = false;
        Cursor.IsCounting = counting;
        m_truncated = false;
        for (const ::PrintGrid& grid : Page.grids)
            if (PrintRowStream* rest = grid.Rest())
                rest->SetCancelCheck(m_cancel);
        Cursor.LastV = pageTop();
        ResetBodyFieldPrinting();
    };
    startPass();
    text = std::make_unique<ReportText>(&measure);
    // The page's fonts as the device sets them, so that each cell's layout
    // finds its font's letters at once.
    for (::PrintGrid& grid : Page.grids)
        for (PrintColumn& column : grid.columns)
            column.style.font = text->DeviceFont(column.style.font);
    for (PrintText& item : Page.texts)
        item.style.font = text->DeviceFont(item.style.font);
    device = target;
    QPainter pagePainter;
    // Pages outside the range are laid out as the others, onto a picture
    // that nobody sees, so the pages within keep their content.
    QPicture skipped;
    QPainter skippedPagePainter;
    m_pagesPrinted = 0;
    if (!counting) {
        if (!target || !pagePainter.begin(target))
            return false;
        pagePainter.setRenderHint(QPainter::Antialiasing, false);
        skippedPagePainter.begin(&skipped);
        devicePainter = &pagePainter;
        skippedPainter = &skippedPagePainter;
        painter = &pagePainter;
        text->SetPainter(painter);
    }
    PrintPage();
    // Further copies go on through the same job, each whole.
    for (int copy = 2; !counting && copy <= m_copies && !Cursor.bail && !Cursor.cancelled; ++copy) {
        startPass();
        PrintPage();
    }
    if (painter) {
        pagePainter.end();
        skippedPagePainter.end();
        painter = nullptr;
        devicePainter = nullptr;
        skippedPainter = nullptr;
        text->SetPainter(nullptr);
    }
    device = nullptr;
    Cursor.IsCounting = false;
    return !Cursor.bail && !Cursor.cancelled;
}

bool PDFReportPrinter::Render(QPagedPaintDevice& target)
{
    return Trail("PDFReportPrinter.Render", [&] {
        const QPageLayout layout = PageLayout(RptSet.Page.PageSetupString);
        preparePagedDevice(target, layout);
        const QRectF full = layout.fullRectPoints();
        pdfRect = QRectF(0, 0, Whole(full.width()), Whole(full.height()));
        Cursor.BodyBottom = Whole(pdfRect.height()) - Page.footerHeight;
        Cursor.HasSubTotals = RptSet.HasSubTotals;
        Cursor.HasWrappedColumns = RptSet.HasWrappedColumns;
        // The one-line height of column text, measured as it is drawn.
        ReportText measure(&target);
        Cursor.printTextHeight = 0;
        for (const ::PrintGrid& grid : Page.grids) {
            if (!grid.columns.isEmpty()) {
                Cursor.printTextHeight =
                    measure.StringHeight(QStringLiteral("My"), 100, grid.columns.front().style.font);
                break;
            }
        }
        if (Cursor.printTextHeight == 0)
            Cursor.printTextHeight = measure.StringHeight(QStringLiteral("My"), 100,
                                                   ReportFonts::Font(RptSet.Page.TextFont, RptSet.Page.FontSize));
        Cursor.TotalPages = 0;
        m_countCutShort = false;
        if (HasPageNumFld()) {
            if (!runPass(nullptr, target, true)) {
                if (Cursor.bail)
                    reportFailure();
                return false;
            }
            // A count cut short at the page limit knows no total.
            m_countCutShort = m_truncated;
            Cursor.TotalPages = m_truncated ? 0 : Cursor.pagesBegun;
        }
        if (!runPass(&target, target, false)) {
            if (Cursor.bail)
                reportFailure();
            return false;
        }
        return true;
    });
}

QString PDFReportPrinter::PrintDoc()
{
    return PrintDoc(RptSet.PreviewFolder);
}

QString PDFReportPrinter::PrintDoc(const QString& folder)
{
    return Trail("PDFReportPrinter.PrintDoc", [&]() -> QString {
        QByteArray background;
        if (!backgroundPath.isEmpty()) {
            QString why;
            background = ReportPDFFinisher::ReadBackground(backgroundPath, &why);
            if (background.isEmpty())
                alert(QStringLiteral("The background PDF \"%1\" could not be read: %2.")
                          .arg(QFileInfo(backgroundPath).fileName(), why));
        }
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
            alert(kTempFileAlert);
            return {};
        }
        // The pages go to a file as they are drawn, and the finished
        // document from that file to its own: a report of thousands of
        // pages is never held whole in memory.
        QTemporaryFile rendered(QDir(folder).filePath(QStringLiteral("QM Rendering-XXXXXX.pdf")));
        if (!rendered.open()) {
            alert(kTempFileAlert);
            return {};
        }
        ReportPDFFinisher::StandIn standIn;
        {
            QPdfWriter writer(&rendered);
            writer.setTitle(Page.windowTitle);
            writer.setCreator(AppConstants::kApplicationName());
            // Each page that takes the background draws the stand-in first,
            // over the whole page; the finished document has the background
            // in its place, so the pages are never read again to lay it under
            // them.
            const PageUnderlay own = m_underlay;
            const QImage mark = ReportPDFFinisher::StandInImage();
            if (!background.isEmpty()) {
                m_underlay = [&](QPainter& pagePainter, const QRectF& rect, int page) {
                    if (own)
                        own(pagePainter, rect, page);
                    if (backgroundFirstPageOnly && page > 1)
                        return;
                    const QRectF whole(0, 0, writer.width(), writer.height());
                    const qint64 from = rendered.pos();
                    pagePainter.drawImage(whole, mark);
                    if (!standIn.Drawn()) {
                        standIn.from = from;
                        standIn.to = rendered.pos();
                        standIn.page = whole.size();
                    }
                };
            }
            const bool drawn = Render(writer);
            m_underlay = own;
            if (!drawn)
                return {};
        }
        if (!rendered.flush()) {
            alert(kTempFileAlert);
            return {};
        }
        // A file name from a counter in the caller's private folder: no
        // other account can foresee or hold it. Atomic: a preview may be
        // rendering on another thread meanwhile.
        static std::atomic<int> counter = 0;
        QString path;
        do {
            path = QDir(folder).filePath(QStringLiteral("QM Preview-%1.pdf").arg(++counter));
        } while (QFileInfo::exists(path));
        // Written beside its name and moved there whole.
        const QString part = path + QStringLiteral(".part");
        if (!ReportPDFFinisher::FinishFile(rendered.fileName(), part, RptSet.PDFAuthor, background,
                                           backgroundFirstPageOnly, standIn)
            || !QFile::rename(part, path)) {
            QFile::remove(part);
            alert(kTempFileAlert);
            return {};
        }
        return path;
    });
}

void PDFReportPrinter::beginPage()
{
    ++Cursor.pagesBegun;
    Cursor.pageOpen = true;
    // The page past the limit is laid out nowhere: the page loop ends at
    // its next step.
    m_truncated = m_truncated || Cursor.pagesBegun > m_pageLimit;
    if (!devicePainter || !device)
        return;
    const int page = Cursor.pagesBegun;
    if (m_truncated || page < m_firstPage || page > m_lastPage) {
        painter = skippedPainter;
    } else {
        if (m_pagesPrinted > 0)
            device->newPage();
        ++m_pagesPrinted;
        painter = devicePainter;
        if (m_underlay) {
            painter->save();
            m_underlay(*painter, pdfRect, page);
            painter->restore();
        }
    }
    text->SetPainter(painter);
}

void PDFReportPrinter::SetPageRange(int first, int last)
{
    m_firstPage = first;
    m_lastPage = last;
}

void PDFReportPrinter::endPage()
{
    Cursor.pageOpen = false;
}

bool PDFReportPrinter::noteTurn()
{
    if (Cursor.placedSinceTurn == 0 && Cursor.lastTurnEmpty) {
        Cursor.bail = true;
        Cursor.Done = true;
        return false;
    }
    Cursor.lastTurnEmpty = Cursor.placedSinceTurn == 0;
    Cursor.placedSinceTurn = 0;
    return true;
}

bool PDFReportPrinter::pastCountedPages()
{
    // The final pass drawing more pages than the counting pass counted
    // would print a wrong page count: that is a printing error, whichever
    // turn would begin the page.
    if (Cursor.TotalPages > 0 && Cursor.TotalPages < Cursor.CurrentPageNum) {
        Cursor.bail = true;
        Cursor.Done = true;
        return true;
    }
    return false;
}

void PDFReportPrinter::startBodyPage()
{
    if (pastCountedPages())
        return;
    endPage();
    ++Cursor.CurrentPageNum;
    beginPage();
    // A page that carries on a long cell is a page like any other: its
    // header, column labels and footer (the page number) tell the reader
    // where the text belongs.
    PrintDrawItems();
    PrintFooter();
    PrintHeader();
    Cursor.LastV = RptSet.Page.HeaderOnFirstPageOnly ? RptSet.Page.FirstGroupOffset + 60 : pageTop();
}

void PDFReportPrinter::PrintPage()
{
    const int lastGrid = int(Page.grids.size()) - 1;
    int index = 0;
    int row = 0;
    beginPage();
    PrintDrawItems();
    PrintFooter();
    PrintHeader();
    for (;;) {
        if (Cursor.bail || m_truncated)
            return;
        if (Cursor.Done) {
            PrintFooter();
            return;
        }
        if (m_cancel && m_cancel()) {
            Cursor.cancelled = true;
            return;
        }
        if (index > lastGrid) {
            Cursor.Done = true;
            return;
        }
        ::PrintGrid& grid = Page.grids[index];
        // A heading goes over to the next page with what it heads.
        if (row == 0 && headingLeftAlone(index)) {
            Cursor.NewPage = true;
            turnToNewPage();
            continue;
        }
        row = PrintGridRows(grid, row + 1);
        if (!Cursor.leftOverWrappedColumnString.isEmpty())
            continuationPages(grid, row);
        if (grid.RestFailed() && m_cancel && m_cancel()) {
            // Reading the rest stopped for the cancel.
            Cursor.cancelled = true;
            return;
        }
        Cursor.bail = Cursor.bail || row == -9999 || grid.RestFailed();
        // A finished grid is left even when its last wrapped cell turned the
        // page: its subtotal lines are out and must not print again.
        if (Cursor.GridComplete || row == -57) {
            ++index;
            row = 0;
            Cursor.GridComplete = false;
            if (!grid.bodyFldOnly)
                Cursor.LastV += groupGap();
        }
        Cursor.Done = lastGrid < index || Cursor.bail;
        if (!Cursor.Done && Cursor.NewPage)
            turnToNewPage();
    }
}

void PDFReportPrinter::continuationPages(const ::PrintGrid& grid, int row)
{
    const int lineHeight = printLineHeight();
    const int c = grid.wrappedColumn;
    if (c < 0 || c >= grid.columns.size())
        return;
    const PrintColumn& column = grid.columns[c];
    const int x = Whole(column.left + pdfRect.left() + 3) + Page.hScroll;
    ReportTextStyle style = column.style;
    style.font.setItalic(column.Italic(row));
    while (!Cursor.leftOverWrappedColumnString.isEmpty() && !Cursor.bail) {
        Cursor.NewPage = false;
        startBodyPage();
        if (Cursor.bail)
            break;
        // Each continuation page takes at least one line, so the text
        // always shrinks.
        const int limit = std::max(1, Whole((Cursor.BodyBottom - Cursor.LastV) / double(lineHeight)));
        int fitted = 0;
        const QString rest = ReportText::Normalized(Cursor.leftOverWrappedColumnString);
        const int height =
            DrawTextBlock(rest, column.width - 4, x, Cursor.LastV, style, 0, true, limit, -1, &fitted);
        if (fitted <= 0) {
            Cursor.bail = true;
            break;
        }
        ++Cursor.placedSinceTurn;
        Cursor.leftOverWrappedColumnString = rest.mid(fitted).trimmed();
        Cursor.LastV += height;
    }
    Cursor.NewPage = Cursor.BodyBottom - 50 < Cursor.LastV;
}

void PDFReportPrinter::MakeNewPage()
{
    if (Cursor.Done || Cursor.bail)
        return;
    turnToNewPage();
}

void PDFReportPrinter::turnToNewPage()
{
    if (pastCountedPages() || !noteTurn())
        return;
    endPage();
    Cursor.NewPage = false;
    ++Cursor.CurrentPageNum;
    Cursor.LastV = pageTop();
    beginPage();
    if (RptSet.Page.HeaderOnFirstPageOnly)
        Cursor.LastV = RptSet.Page.FirstGroupOffset + 60;
    PrintDrawItems();
    PrintFooter();
    PrintHeader();
}
