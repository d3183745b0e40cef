#include "reports/output/PDFReportPrinter.h"
#include "core/PageSetupText.h"
#include "reports/engine/FieldId.h"

#include "core/AppConstants.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportRowCursor.h"
#include "reports/window/items/ReportFonts.h"
#include "reports/window/items/ReportPoints.h"
#include "reports/output/PrintRowStream.h"
#include "reports/output/ReportPDFFinisher.h"
#include "ui/HelpLink.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QLocale>
#include <QPainter>
#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTemporaryFile>
#include <algorithm>
#include <atomic>
#include <utility>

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
    if (column < 0 || column >= m_bottoms.size())
        return;
    m_bottoms[column] = bottom;
    if (m_bottoms.value(MaxBottom) < bottom)
        MaxBottom = column;
    if (bottom < m_bottoms.value(MinBottom))
        MinBottom = column;
    MaxHeight = std::max(MaxHeight, height);
}

PDFReportPrinter::PDFReportPrinter(const ReportControl& report, ReportPrintModel page) : m_page(std::move(page))
{
    m_rptSet.Page = report.Page;
    m_rptSet.PreviewFolder = report.PreviewFolder();
    double subtotals = 0;
    double wraps = 0;
    for (const GridColumnSpec& column : report.Layout().columns) {
        subtotals += column.subtotal.Number();
        wraps += column.wrap.Number();
    }
    m_rptSet.HasSubTotals = subtotals > 0;
    m_rptSet.HasWrappedColumns = wraps > 0;
    m_rptSet.PageWord = Prefs::StringPrefs(Prefs::kPageWord);
    if (m_rptSet.PageWord.isEmpty())
        m_rptSet.PageWord = QStringLiteral("Page");
    m_rptSet.PDFAuthor = Prefs::StringPrefs(Prefs::kReportPDFAuthor);
    m_rptSet.CurrencySymbol = Prefs::StringPrefs(Prefs::kCurrencySymbol).trimmed();
    m_rptSet.LabelMarginSpaces = Prefs::BytePrefs(Prefs::kLabelMarginSpaces);
    // Its groups' streams share one connection to the data file; only wrapped
    // cells' heights are read again and again.
    m_rows = std::make_shared<ReportRowCursor::Connection>();
    m_rows->readsAgain = m_rptSet.HasWrappedColumns;
}

::PrintGrid& PDFReportPrinter::ownGrid(int index)
{
    if (m_own.size() != size_t(m_page.grids.size()))
        m_own.resize(size_t(m_page.grids.size()));
    std::unique_ptr<::PrintGrid>& own = m_own[size_t(index)];
    if (own)
        return *own;
    if (m_cursor.IsCounting)
        warmAhead(index);
    // A copy let go before is taken again: a count goes through every grid
    // of the report, one or two of them at a time.
    if (m_spareGrids.empty()) {
        own = std::make_unique<::PrintGrid>(std::as_const(m_page.grids).at(index));
    } else {
        own = std::move(m_spareGrids.back());
        m_spareGrids.pop_back();
        *own = std::as_const(m_page.grids).at(index);
    }
    ::PrintGrid& grid = *own;
    // In the pass's device fonts: items of one font share one device font,
    // and grids of one shape one shape in device fonts.
    for (PrintColumn& column : grid.columns)
        column.style.font = deviceFont(column.style.font);
    if (grid.shape) {
        std::shared_ptr<const QList<PrintColumn>>& shape = m_deviceShapes[grid.shape.get()];
        if (!shape) {
            QList<PrintColumn> columns = *grid.shape;
            for (PrintColumn& column : columns)
                column.style.font = deviceFont(column.style.font);
            shape = std::make_shared<const QList<PrintColumn>>(std::move(columns));
        }
        grid.shape = shape;
    }
    // Streamed rows are read by this rendering alone, on whatever thread it
    // runs; a pass begins with no heading printed.
    grid.TakeOwnRest(m_rows);
    if (PrintRowStream* rest = grid.Rest())
        rest->SetCancelCheck(m_cancel);
    grid.bodyFieldsPrinted = false;
    m_ownIndices.append(index);
    return grid;
}

// A count meets each grid once, and cold: the model was laid out on other
// threads. The memory of the grids a few ahead is asked for as each grid is
// counted, each step a level deeper as the grid comes nearer: its own
// members, then its lists, then its items, then their texts.
void PDFReportPrinter::warmAhead(int index) const
{
    const QList<::PrintGrid>& grids = m_page.grids;
    const auto warm = [](const void* at, int lines) {
        for (int line = 0; line < lines; ++line)
            __builtin_prefetch(static_cast<const char*>(at) + 64 * line, 1);
    };
    const auto list = [&](const auto& items) {
        // The list's header (its count of holders) just before its items.
        if (!items.isEmpty())
            warm(reinterpret_cast<const char*>(items.constData()) - 32, 2);
    };
    constexpr int kStructLines = int((sizeof(::PrintGrid) + 63) / 64);
    if (index + 8 < grids.size())
        warm(&grids.at(index + 8), kStructLines);
    if (index + 4 < grids.size()) {
        const ::PrintGrid& grid = grids.at(index + 4);
        list(grid.columns);
        if (grid.held)
            list(grid.held->cells);
        list(grid.heldRows);
        list(grid.heldKeys);
        list(grid.items.All());
    }
    if (index + 2 < grids.size()) {
        const ::PrintGrid& grid = grids.at(index + 2);
        const auto text = [&](int item) {
            if (item >= 0 && item < texts().size())
                warm(&texts().at(item), int((sizeof(PrintText) + 63) / 64));
        };
        for (const int item : grid.items.All())
            text(item);
    }
    if (index + 1 < grids.size()) {
        const ::PrintGrid& grid = grids.at(index + 1);
        const auto text = [&](int item) {
            if (item >= 0 && item < texts().size()) {
                const PrintText& t = texts().at(item);
                if (!t.Text().isEmpty())
                    warm(reinterpret_cast<const char*>(t.Text().constData()) - 32, 2);
            }
        };
        for (const int item : grid.items.All())
            text(item);
    }
}

const ::PrintGrid& PDFReportPrinter::gridAt(int index) const
{
    if (size_t(index) < m_own.size() && m_own[size_t(index)])
        return *m_own[size_t(index)];
    return std::as_const(m_page.grids).at(index);
}

void PDFReportPrinter::letGridGo(int index)
{
    if (size_t(index) >= m_own.size() || !m_own[size_t(index)])
        return;
    const ::PrintGrid* gone = m_own[size_t(index)].get();
    const auto forget = [gone](auto& kept) {
        if (kept.grid == gone)
            kept = {};
    };
    forget(m_subtotals);
    forget(m_lineFits);
    forget(m_measured);
    forget(m_numberFonts);
    forget(m_pageCuts);
    forget(m_gridNames);
    // What the copy shares with the model goes now; the copy itself is
    // kept for the next grid.
    *m_own[size_t(index)] = ::PrintGrid();
    m_spareGrids.push_back(std::move(m_own[size_t(index)]));
    m_ownIndices.removeOne(index);
}

void PDFReportPrinter::letEveryGridGo()
{
    while (!m_ownIndices.isEmpty())
        letGridGo(m_ownIndices.constLast());
}

PDFReportPrinter::~PDFReportPrinter() = default;

int PDFReportPrinter::Whole(double value)
{
    return ReportPoints::Whole(value);
}

void PDFReportPrinter::SetBackground(const QString& path, bool firstPageOnly)
{
    m_backgroundPath = path;
    m_backgroundFirstPageOnly = firstPageOnly;
}

QPageLayout PDFReportPrinter::PageLayout(const QString& pageSetup)
{
    return PageSetupText::PrintedPage(pageSetup);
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
    return PageCountString(m_rptSet.Page.PageCountType, m_rptSet.PageWord, m_cursor.CurrentPageNum, m_cursor.TotalPages);
}

QFont PDFReportPrinter::deviceFont(const QFont& font) const
{
    // The items of a report use a few fonts, each shared by many items:
    // the fonts asked for last are found without their descriptions.
    for (const auto& [asked, device] : std::as_const(m_lastDeviceFonts))
        if (asked == font)
            return device;
    const QString key = font.toString();
    auto found = m_deviceFonts.constFind(key);
    if (found == m_deviceFonts.constEnd())
        found = m_deviceFonts.insert(key, m_text->DeviceFont(font));
    constexpr qsizetype kLastFonts = 8;
    if (m_lastDeviceFonts.size() >= kLastFonts)
        m_lastDeviceFonts.removeFirst();
    m_lastDeviceFonts.append({font, *found});
    return *found;
}

bool PDFReportPrinter::HasPageNumFld() const
{
    for (int index : m_page.pageFields)
        if (index >= 0 && index < texts().size() && texts()[index].Look().id == FieldId::PageCount)
            return true;
    return false;
}

int PDFReportPrinter::pageTop() const
{
    return m_page.bodyTop + m_rptSet.Page.FirstGroupOffset;
}

int PDFReportPrinter::lineStep() const
{
    return m_rptSet.Page.ColumnTextLeading > 0 ? m_rptSet.Page.ColumnTextLeading : Whole(m_rptSet.Page.FontSize * 1.2);
}

int PDFReportPrinter::groupGap() const
{
    return std::max(6, m_rptSet.Page.InterProjectOffset - 2 * lineStep());
}

int PDFReportPrinter::printLineHeight() const
{
    // A report without columns still steps by a line, never by nothing.
    return std::max(1, Whole(m_cursor.printTextHeight * 1.2));
}

int PDFReportPrinter::rowGap() const
{
    if (m_page.oldInvoiceRowGap && m_rptSet.Page.ColumnTextLeading != 0)
        return m_rptSet.Page.ColumnTextLeading;
    return ReportText::GridRowGap(m_rptSet.Page.ColumnTextLeading, m_rptSet.Page.FontSize);
}

void PDFReportPrinter::ResetBodyFieldPrinting()
{
    // The grids are taken afresh, none of their headings printed.
    letEveryGridGo();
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
    if (!m_cursor.HasWrappedColumns) {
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

bool PDFReportPrinter::runPass(QPaintDevice* target, QPagedPaintDevice* paged, QPaintDevice& measure, bool counting)
{
    const auto startPass = [&] {
        m_cursor.Done = false;
        m_cursor.GridComplete = false;
        m_cursor.NewPage = false;
        m_cursor.leftOverWrappedColumnString.clear();
        m_cursor.LastFooterPageNum = 0;
        m_cursor.CurrentPageNum = 1;
        m_cursor.pagesBegun = 0;
        m_cursor.placedSinceTurn = 0;
        m_cursor.lastTurnEmpty = false;
        m_cursor.IsCounting = counting;
        m_truncated = false;
        // A window's count goes to the report's end; its drawing ends after
        // the window.
        if (m_windowPages > 0)
            m_passLimit = counting ? std::numeric_limits<int>::max() : m_lastPage;
        else
            m_passLimit = m_pageLimit;
        m_cursor.LastV = pageTop();
        ResetBodyFieldPrinting();
    };
    startPass();
    // A count, which measures and draws nothing, reads the rows of a moment
    // in one read; a drawing reads each stretch on its own, as its pages'
    // drawing may take long. No read outlasts the pass, whichever way it
    // ends.
    m_rows->sharesReads = counting;
    // A count reads the rests of short groups a run of them at a time.
    if (counting) {
        std::vector<std::shared_ptr<const ReportRowSource>> rests;
        for (const ::PrintGrid& grid : std::as_const(m_page.grids))
            if (const PrintRowStream* rest = grid.Rest(); rest && rest->Source())
                rests.push_back(rest->Source());
        m_rows->ReadInTurn(std::move(rests));
    }
    const auto readsEnded = qScopeGuard([this] {
        m_rows->EndRead();
        m_rows->ReadInTurn({});
    });
    m_pageOne = {};
    m_lineFits = {};
    m_subtotals = {};
    m_blankOpened = {};
    m_numberFonts = {};
    m_sumFonts.clear();
    m_sumFits.clear();
    m_text = std::make_unique<ReportText>(&measure);
    // The page's fonts as the device sets them, so that each cell's layout
    // finds its font's letters at once.
    // Items of one font share one device font, and grids of one shape one
    // shape in device fonts.
    // The text items keep the model's fonts, shared with every printer of
    // it; they are set in their device fonts as they are drawn.
    letEveryGridGo();
    m_deviceFonts.clear();
    m_lastDeviceFonts.clear();
    m_deviceShapes.clear();
    m_device = paged;
    QPainter pagePainter;
    m_pagesPrinted = 0;
    if (!counting) {
        if (!target || !pagePainter.begin(target))
            return false;
        if (paged) {
            pagePainter.setRenderHint(QPainter::Antialiasing, false);
        } else {
            // A picture of the page: white, the page's points scaled to its
            // pixels, smoothed as a page is on the screen.
            pagePainter.fillRect(QRect(0, 0, target->width(), target->height()), Qt::white);
            pagePainter.scale(target->width() / m_pdfRect.width(), target->height() / m_pdfRect.height());
            pagePainter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        }
        m_devicePainter = &pagePainter;
        m_painter = &pagePainter;
        m_text->SetPainter(m_painter);
    }
    PrintPage();
    // Further copies go on through the same job, each whole.
    for (int copy = 2; !counting && copy <= m_copies && !m_cursor.bail && !m_cursor.cancelled; ++copy) {
        startPass();
        PrintPage();
    }
    if (m_devicePainter) {
        pagePainter.end();
        m_painter = nullptr;
        m_devicePainter = nullptr;
        m_text->SetPainter(nullptr);
    }
    m_device = nullptr;
    m_cursor.IsCounting = false;
    return !m_cursor.bail && !m_cursor.cancelled;
}

bool PDFReportPrinter::Render(QPagedPaintDevice& target)
{
    return Trail("PDFReportPrinter.Render", [&] {
        const QPageLayout layout = PageLayout(m_rptSet.Page.PageSetupString);
        preparePagedDevice(target, layout);
        return renderOn(&target, &target, target, layout);
    });
}

bool PDFReportPrinter::RenderImage(QImage& image, const std::function<void()>& ready)
{
    return Trail("PDFReportPrinter.RenderImage", [&] {
        if (image.isNull())
            return false;
        // Points are pixels at 72 dpi before the page is scaled to the
        // picture.
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        // Laid out as the PDF lays it out: measured on a PDF device of the
        // page, which writes nothing.
        QBuffer nothing;
        nothing.open(QIODevice::WriteOnly);
        QPdfWriter measure(&nothing);
        const QPageLayout layout = PageLayout(m_rptSet.Page.PageSetupString);
        preparePagedDevice(measure, layout);
        return renderOn(&image, nullptr, measure, layout, ready);
    });
}

bool PDFReportPrinter::renderOn(QPaintDevice* target, QPagedPaintDevice* paged, QPaintDevice& measureDevice,
                                const QPageLayout& layout, const std::function<void()>& beforeDrawing)
{
    const QRectF full = layout.fullRectPoints();
    m_pdfRect = QRectF(0, 0, Whole(full.width()), Whole(full.height()));
    m_cursor.BodyBottom = Whole(m_pdfRect.height()) - m_page.footerHeight;
    m_cursor.HasSubTotals = m_rptSet.HasSubTotals;
    m_cursor.HasWrappedColumns = m_rptSet.HasWrappedColumns;
    // The one-line height of column text, measured as it is drawn.
    ReportText measure(&measureDevice);
    m_cursor.printTextHeight = 0;
    for (const ::PrintGrid& grid : std::as_const(m_page.grids)) {
        if (!grid.Layout().isEmpty()) {
            m_cursor.printTextHeight =
                measure.StringHeight(QStringLiteral("My"), 100, grid.Layout().front().style.font);
            break;
        }
    }
    if (m_cursor.printTextHeight == 0)
        m_cursor.printTextHeight = measure.StringHeight(QStringLiteral("My"), 100,
                                               ReportFonts::Font(m_rptSet.Page.TextFont, m_rptSet.Page.FontSize));
    m_cursor.TotalPages = 0;
    m_countCutShort = false;
    if (m_windowPages > 0 && m_knownTotal > 0) {
        m_cursor.TotalPages = m_knownTotal;
    } else if (HasPageNumFld() || m_windowPages > 0) {
        // A window's count keeps where its pages begin.
        if (m_windowPages > 0)
            m_starts = std::make_shared<PageStarts>();
        if (!runPass(nullptr, nullptr, measureDevice, true)) {
            if (m_cursor.bail)
                reportFailure();
            return false;
        }
        // A count cut short at the page limit knows no total.
        m_countCutShort = m_truncated;
        m_cursor.TotalPages = m_truncated ? 0 : m_cursor.pagesBegun;
    }
    if (m_windowPages > 0) {
        // The window about its page, within the report's pages.
        const int total = std::max(1, m_cursor.TotalPages);
        const int pages = total <= m_windowWhole ? total : std::min(m_windowPages, total);
        const int page = m_windowPage < 1 || m_windowPage > total ? total : m_windowPage;
        m_firstPage = std::clamp(page - (pages - 1) / 2, 1, total - pages + 1);
        m_lastPage = m_firstPage + pages - 1;
    }
    if (beforeDrawing)
        beforeDrawing();
    if (!runPass(target, paged, measureDevice, false)) {
        if (m_cursor.bail)
            reportFailure();
        return false;
    }
    return true;
}

PDFReportPrinter::PageOneProgress* PDFReportPrinter::pageOneAt(const ::PrintGrid& grid)
{
    if (m_cursor.CurrentPageNum != 1 || m_cursor.IsCounting || m_truncated)
        return nullptr;
    int index = -1;
    for (const int own : std::as_const(m_ownIndices))
        if (m_own[size_t(own)].get() == &grid)
            index = own;
    if (index < 0)
        return nullptr;
    if (index != m_pageOne.grid)
        m_pageOne = {index, false, 0, false};
    return &m_pageOne;
}

PDFReportPrinter::FirstPageReach PDFReportPrinter::LayOutFirstPage()
{
    return Trail("PDFReportPrinter.LayOutFirstPage", [&] {
        QBuffer drawn;
        drawn.open(QIODevice::WriteOnly);
        QPdfWriter writer(&drawn);
        SetPageLimit(1);
        SetQuiet(true);
        // A page that cannot be printed holds nothing to show.
        if (!Render(writer))
            return FirstPageReach{};
        return PageOneReach();
    });
}

PDFReportPrinter::FirstPageReach PDFReportPrinter::PageOneReach() const
{
    FirstPageReach reach;
    const int grids = int(m_page.grids.size());
    if (m_pageOne.grid < 0) {
        reach.grid = grids > 0 ? 0 : -1;
        return reach;
    }
    if (m_pageOne.whole) {
        reach.grid = m_pageOne.grid + 1 < grids ? m_pageOne.grid + 1 : -1;
        return reach;
    }
    reach.grid = m_pageOne.grid;
    reach.headed = m_pageOne.headed;
    reach.rows = m_pageOne.rows;
    return reach;
}

QString PDFReportPrinter::PrintDoc()
{
    return PrintDoc(m_rptSet.PreviewFolder);
}

QString PDFReportPrinter::PrintDoc(const QString& folder)
{
    return Trail("PDFReportPrinter.PrintDoc", [&]() -> QString {
        QByteArray background;
        if (!m_backgroundPath.isEmpty()) {
            QString why;
            background = ReportPDFFinisher::ReadBackground(m_backgroundPath, &why);
            if (background.isEmpty())
                alert(QStringLiteral("The background PDF \"%1\" could not be read: %2.")
                          .arg(QFileInfo(m_backgroundPath).fileName(), why));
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
            writer.setTitle(m_page.windowTitle);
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
                    if (m_backgroundFirstPageOnly && page > 1)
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
        if (!ReportPDFFinisher::FinishFile(rendered.fileName(), part, m_rptSet.PDFAuthor, background,
                                           m_backgroundFirstPageOnly, standIn)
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
    ++m_cursor.pagesBegun;
    m_cursor.pageOpen = true;
    // The page past the limit is laid out nowhere: the page loop ends at
    // its next step.
    m_truncated = m_truncated || m_cursor.pagesBegun > m_passLimit;
    if (!m_devicePainter)
        return;
    const int page = m_cursor.pagesBegun;
    // A picture holds one page: the first to reach it.
    if (m_truncated || page < m_firstPage || page > m_lastPage || (!m_device && m_pagesPrinted > 0)) {
        // Measured only: where its lines end is all the pages after it need.
        m_painter = nullptr;
    } else {
        if (m_pagesPrinted > 0 && m_device)
            m_device->newPage();
        ++m_pagesPrinted;
        m_painter = m_devicePainter;
        if (m_underlay) {
            m_painter->save();
            m_underlay(*m_painter, m_pdfRect, page);
            m_painter->restore();
        }
    }
    m_text->SetPainter(m_painter);
}

void PDFReportPrinter::SetPageRange(int first, int last)
{
    m_firstPage = first;
    m_lastPage = last;
    m_windowPages = 0;
}

void PDFReportPrinter::SetPageWindow(int page, int pages, int whole)
{
    m_windowPage = page;
    m_windowPages = std::max(1, pages);
    m_windowWhole = whole;
}

void PDFReportPrinter::endPage()
{
    m_cursor.pageOpen = false;
}

bool PDFReportPrinter::noteTurn()
{
    if (m_cursor.placedSinceTurn == 0 && m_cursor.lastTurnEmpty) {
        m_cursor.bail = true;
        m_cursor.Done = true;
        return false;
    }
    m_cursor.lastTurnEmpty = m_cursor.placedSinceTurn == 0;
    m_cursor.placedSinceTurn = 0;
    return true;
}

bool PDFReportPrinter::pastCountedPages()
{
    // The final pass drawing more pages than the counting pass counted
    // would print a wrong page count: that is a printing error, whichever
    // turn would begin the page.
    if (m_cursor.TotalPages > 0 && m_cursor.TotalPages < m_cursor.CurrentPageNum) {
        m_cursor.bail = true;
        m_cursor.Done = true;
        return true;
    }
    return false;
}

void PDFReportPrinter::startBodyPage()
{
    if (pastCountedPages())
        return;
    endPage();
    ++m_cursor.CurrentPageNum;
    beginPage();
    // A page that carries on a long cell is a page like any other: its
    // header, column labels and footer (the page number) tell the reader
    // where the text belongs.
    PrintDrawItems();
    PrintFooter();
    PrintHeader();
    m_cursor.LastV = m_rptSet.Page.HeaderOnFirstPageOnly ? m_rptSet.Page.FirstGroupOffset + 60 : pageTop();
}

void PDFReportPrinter::notePageStart(int index, int row)
{
    if (!m_cursor.IsCounting || !m_starts)
        return;
    const ::PrintGrid& grid = gridAt(index);
    // The page's first row, when it is a streamed one: the rows before it
    // need not be read again.
    int mark = -1;
    const int held = grid.columns.isEmpty() ? 0 : int(grid.columns.front().cells.size());
    if (PrintRowStream* rest = grid.Rest(); rest && row > 0 && row + 1 > held) {
        const PrintRowStream::Mark place = rest->MarkFor(row + 1 - held);
        std::vector<PrintRowStream::Mark>& marks = m_starts->marks;
        if (place.row > 0) {
            // A place is the same only in the same rows: its keys are its
            // group's own (or there are none, and it reads by count).
            const auto same = [&](const PrintRowStream::Mark& kept) {
                return kept.row == place.row && kept.at.next == place.at.next && kept.at.after == place.at.after;
            };
            if (marks.empty() || !same(marks.back()))
                marks.push_back(place);
            mark = int(marks.size()) - 1;
        }
    }
    m_starts->pages.push_back({m_cursor.pagesBegun, index, row, m_cursor.LastFooterPageNum, m_cursor.placedSinceTurn,
                               m_cursor.lastTurnEmpty, grid.bodyFieldsPrinted, mark});
}

const PDFReportPrinter::PageStart* PDFReportPrinter::resumeStart() const
{
    const PageStarts* starts = m_givenStarts ? m_givenStarts.get() : m_starts.get();
    if (m_cursor.IsCounting || m_windowPages <= 0 || !starts || m_firstPage <= 1)
        return nullptr;
    // The last turn onto a page no later than the window's first.
    const auto after = std::upper_bound(starts->pages.begin(), starts->pages.end(), m_firstPage - 1,
                                        [](int page, const PageStart& start) { return page < start.pagesBegun; });
    if (after == starts->pages.begin())
        return nullptr;
    const PageStart& start = *std::prev(after);
    return start.grid >= 0 && start.grid < m_page.grids.size() ? &start : nullptr;
}

void PDFReportPrinter::PrintPage()
{
    const int lastGrid = int(m_page.grids.size()) - 1;
    int index = 0;
    int row = 0;
    if (const PageStart* start = resumeStart()) {
        // The pages before are as the count found them: the rendering goes
        // on from the turn onto the page, as the count did.
        index = start->grid;
        row = start->row;
        m_cursor.pagesBegun = start->pagesBegun;
        m_cursor.CurrentPageNum = start->pagesBegun;
        m_cursor.LastFooterPageNum = start->lastFooterPage;
        m_cursor.placedSinceTurn = start->placedSinceTurn;
        m_cursor.lastTurnEmpty = start->lastTurnEmpty;
        ownGrid(index).bodyFieldsPrinted = start->bodyFieldsPrinted;
        // The grid's streamed rows are read on from the page's first.
        const PageStarts* starts = m_givenStarts ? m_givenStarts.get() : m_starts.get();
        if (PrintRowStream* rest = ownGrid(index).Rest();
            rest && start->restMark >= 0 && size_t(start->restMark) < starts->marks.size())
            rest->ResumeAt(starts->marks[size_t(start->restMark)]);
        m_cursor.NewPage = true;
        turnToNewPage();
    } else {
        beginPage();
        PrintDrawItems();
        PrintFooter();
        PrintHeader();
    }
    for (;;) {
        if (m_cursor.bail || m_truncated)
            return;
        if (m_cursor.Done) {
            PrintFooter();
            return;
        }
        if (m_cancel && m_cancel()) {
            m_cursor.cancelled = true;
            return;
        }
        if (index > lastGrid) {
            m_cursor.Done = true;
            return;
        }
        ::PrintGrid& grid = ownGrid(index);
        openGrid(grid);
        // A heading goes over to the next page with what it heads.
        if (row == 0 && headingLeftAlone(index)) {
            m_cursor.NewPage = true;
            notePageStart(index, row);
            turnToNewPage();
            continue;
        }
        row = PrintGridRows(grid, row + 1);
        if (!m_cursor.leftOverWrappedColumnString.isEmpty())
            continuationPages(grid, row);
        if (grid.RestFailed() && m_cancel && m_cancel()) {
            // Reading the rest stopped for the cancel.
            m_cursor.cancelled = true;
            return;
        }
        m_cursor.bail = m_cursor.bail || row == -9999 || grid.RestFailed();
        // A finished grid is left even when its last wrapped cell turned the
        // page: its subtotal lines are out and must not print again.
        if (m_cursor.GridComplete || row == -57) {
            // The rows of a grid left behind are read again only by the
            // next pass.
            if (PrintRowStream* rest = grid.Rest())
                rest->Release();
            grid.Close();
            const bool headingOnly = grid.bodyFldOnly;
            letGridGo(index);
            ++index;
            row = 0;
            m_cursor.GridComplete = false;
            if (!headingOnly)
                m_cursor.LastV += groupGap();
        }
        m_cursor.Done = lastGrid < index || m_cursor.bail;
        if (!m_cursor.Done && m_cursor.NewPage) {
            notePageStart(index, row);
            turnToNewPage();
        }
    }
}

void PDFReportPrinter::continuationPages(const ::PrintGrid& grid, int row)
{
    const int lineHeight = printLineHeight();
    const int c = grid.wrappedColumn;
    if (c < 0 || c >= grid.columns.size())
        return;
    const PrintColumn& column = grid.columns[c];
    const int x = Whole(column.left + m_pdfRect.left() + 3) + m_page.hScroll;
    ReportTextStyle style = column.style;
    style.font.setItalic(column.Italic(row));
    while (!m_cursor.leftOverWrappedColumnString.isEmpty() && !m_cursor.bail) {
        m_cursor.NewPage = false;
        startBodyPage();
        if (m_cursor.bail)
            break;
        // Each continuation page takes at least one line, so the text
        // always shrinks.
        const int limit = std::max(1, Whole((m_cursor.BodyBottom - m_cursor.LastV) / double(lineHeight)));
        int fitted = 0;
        const QString rest = ReportText::Normalized(m_cursor.leftOverWrappedColumnString);
        const int height =
            DrawTextBlock(rest, column.width - ReportText::kCellClearance, x, m_cursor.LastV, style, 0, true, limit, -1, &fitted);
        if (fitted <= 0) {
            m_cursor.bail = true;
            break;
        }
        ++m_cursor.placedSinceTurn;
        m_cursor.leftOverWrappedColumnString = rest.mid(fitted).trimmed();
        m_cursor.LastV += height;
    }
    m_cursor.NewPage = m_cursor.BodyBottom - 50 < m_cursor.LastV;
}

void PDFReportPrinter::MakeNewPage()
{
    if (m_cursor.Done || m_cursor.bail)
        return;
    turnToNewPage();
}

void PDFReportPrinter::turnToNewPage()
{
    m_rows->EndLongRead();
    if (pastCountedPages() || !noteTurn())
        return;
    endPage();
    m_cursor.NewPage = false;
    ++m_cursor.CurrentPageNum;
    m_cursor.LastV = pageTop();
    beginPage();
    if (m_rptSet.Page.HeaderOnFirstPageOnly)
        m_cursor.LastV = m_rptSet.Page.FirstGroupOffset + 60;
    PrintDrawItems();
    PrintFooter();
    PrintHeader();
}
