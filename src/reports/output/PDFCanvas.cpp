/*
 * Paints a single page, from a preview PDF or from a picture made by a callback, over an optional
 * background. The preview's file is asked for through the File signal whenever its document is
 * needed, even while painting, so the document may change or be missing at any use. m_pdfRect
 * holds the size on show and m_naturalSize the page's own size; taking on a new page sets both,
 * while SetRect and RotateCanvas change only the first. Rendered pages are cached with the
 * document generation, page and pixel size they were made for.
 */
#include "reports/output/PDFCanvas.h"

#include "core/Globals.h"
#include "core/Trail.h"
#include "platform/LargeImage.h"
#include "reports/engine/ReportTemplateFile.h"
#include "reports/output/ReportPDFFinisher.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfDocument>
#include <algorithm>

namespace {

int whole(double value)
{
    return ReportTemplateFile::WholePoints(value);
}

// The page area of a rectangle: its size at the canvas's origin.
QRect pageArea(const QRectF& rect)
{
    return QRect(0, 0, whole(rect.width()), whole(rect.height()));
}

QString backgroundMessage(const QString& file, PDFDocumentFile::Status status)
{
    QString message =
        QStringLiteral("There was a problem loading the background PDF \"%1\".").arg(QFileInfo(file).fileName());
    if (status == PDFDocumentFile::Status::TooManyPages)
        message += QStringLiteral(" A background may have at most %1 pages.").arg(ReportPDFFinisher::kMaxBackgroundPages);
    return message;
}

// Only the first page of a background is drawn: one of many pages is
// refused before it is read whole.
PDFDocumentFile::Status loadBackground(PDFDocumentFile& holder, const QString& file)
{
    holder.SetPageLimit(ReportPDFFinisher::kMaxBackgroundPages);
    return holder.Refresh(file);
}

} // namespace

PDFCanvas::PDFCanvas(QWidget* parent) : DoubleClickCanvas(parent)
{
    // The preview of a long report is read from its file page by page.
    m_preview.SetReadInPlace(true);
}

PDFCanvas::~PDFCanvas() = default;

void PDFCanvas::CreateRect(int width, int height)
{
    // The size given also counts as the natural one, so Zoom starts at 1.
    m_pdfRect = QRectF(0, 0, width, height);
    m_naturalSize = QSizeF(width, height);
}

PDFCanvas::GridLines PDFCanvas::GridLinesFor(int width, int height, int spacing)
{
    GridLines lines;
    // A spacing of 0 would never move the loops below forward.
    if (spacing < 1)
        return lines;
    // With spacing 10 on an area of 30 by 30, xs are 6, 16 and 26 and ys are 10 and 20. A spacing
    // below 4 starts left of the area.
    for (int x = spacing - 4; x < width; x += spacing)
        lines.xs.append(x);
    for (int y = spacing; y < height; y += spacing)
        lines.ys.append(y);
    return lines;
}

void PDFCanvas::DrawGrid(QPainter& painter, int spacing) const
{
    Trail("PDFCanvas.DrawGrid", [&] {
        const int w = m_pdfRect ? whole(m_pdfRect->width()) : width();
        const int h = m_pdfRect ? whole(m_pdfRect->height()) : height();
        const GridLines lines = GridLinesFor(w, h, spacing);
        painter.setPen(QColor(0xDD, 0xDD, 0xDD));
        for (int x : lines.xs)
            painter.drawLine(x, 0, x, h);
        for (int y : lines.ys)
            painter.drawLine(0, y, w, y);
    });
}

QPdfDocument* PDFCanvas::GetBackground() const
{
    return m_background.Document();
}

QPdfDocument* PDFCanvas::GetDoc()
{
    return Trail("PDFCanvas.GetDoc", [&] { return pdfDoc(); });
}

QString PDFCanvas::askFile()
{
    QString file;
    // The handler has to run before emit returns, as with a direct connection, since it fills a
    // local that is read right after. With no handler the name stays empty.
    emit File(&file);
    return file;
}

QPdfDocument* PDFCanvas::pdfDoc()
{
    // Asking again on each call is how a new or changed file is noticed.
    m_preview.Refresh(askFile());
    return m_preview.Document();
}

bool PDFCanvas::LoadBackground(const QString& file)
{
    return Trail("PDFCanvas.LoadBackground", [&] {
        m_isEditBackground = true;
        if (file.isEmpty()) {
            // Lets paintEvent fill the page white again. The rectangle stays as it is.
            m_isEditBackground = false;
            m_background.Clear();
            update();
            return false;
        }
        // Read into a fresh holder, so a file that fails keeps the old one.
        PDFDocumentFile candidate;
        const PDFDocumentFile::Status status = loadBackground(candidate, file);
        if (status != PDFDocumentFile::Status::Loaded) {
            Globals::MyAlert(backgroundMessage(file, status));
            return false;
        }
        m_background = std::move(candidate);
        const QSizeF media = m_background.Document()->pagePointSize(0);
        // The page starts at its own size, so Zoom is 1 until SetRect fits it to the canvas.
        m_pdfRect = QRectF(QPointF(0, 0), media);
        m_naturalSize = media;
        update();
        return true;
    });
}

bool PDFCanvas::OpenPDFFile(const QString& previewFile, const QString& backgroundFile)
{
    return Trail("PDFCanvas.OpenPDFFile", [&] {
        // The document always comes through File; the window passes the
        // same file it answers there.
        Q_UNUSED(previewFile);
        // Both tests come before anything on show is changed, so a failed opening leaves the page
        // or picture in place.
        if (askFile().isEmpty())
            return false;
        if (!pdfDoc())
            return false;
        // The file's page shows in place of a picture.
        m_pictureDrawer = nullptr;
        m_picture = {};
        // A rectangle that exists, such as one from ShowPicture, is kept, so the file's page
        // appears at the size already on show.
        ShowPage(1);
        if (!backgroundFile.isEmpty() && QFileInfo::exists(backgroundFile)) {
            PDFDocumentFile candidate;
            const PDFDocumentFile::Status status = loadBackground(candidate, backgroundFile);
            // A background that fails is reported but does not fail the opening, as the preview is
            // already up.
            if (status == PDFDocumentFile::Status::Loaded)
                m_background = std::move(candidate);
            else
                Globals::MyAlert(backgroundMessage(backgroundFile, status));
        }
        return true;
    });
}

int PDFCanvas::PageHeight() const
{
    return m_pdfRect ? whole(m_pdfRect->height()) : 0;
}

int PDFCanvas::PageWidth() const
{
    return m_pdfRect ? whole(m_pdfRect->width()) : 0;
}

int PDFCanvas::PageCount()
{
    return Trail("PDFCanvas.PageCount", [&] {
        // Called for its effect: it refreshes m_preview, so the count belongs to the file named
        // now.
        pdfDoc();
        return m_preview.PageCount();
    });
}

void PDFCanvas::ReleaseItems()
{
    // The current page number and the flags for what is drawn are left alone.
    m_pdfRect.reset();
    m_naturalSize = {};
    m_background.Clear();
    m_backgroundImage = {};
    // The preview's file is let go, so that its owner may delete it.
    m_preview.Clear();
    m_pageImage = {};
    m_pictureDrawer = nullptr;
    m_picture = {};
}

void PDFCanvas::ShowPicture(const QSizeF& page, PageDrawer draw, QImage drawn)
{
    // Has to come first, since it clears the rectangle, drawer and picture set below. It drops the
    // background and the preview as well.
    ReleaseItems();
    m_pdfRect = QRectF(QPointF(0, 0), page);
    m_naturalSize = page;
    m_pictureDrawer = std::move(draw);
    m_picture = std::move(drawn);
    m_currentPage = 1;
}

void PDFCanvas::LetRenderingGo()
{
    // An empty cache matches no page, so the next paint renders again. The background's rendering
    // is kept.
    m_pageImage = {};
    // A picture is dropped only while there is a drawer to make it again.
    if (m_pictureDrawer)
        m_picture = {};
}

QSize PDFCanvas::PicturePixels() const
{
    // Uses the canvas's size rather than m_pdfRect, which may still hold the page's natural size
    // before SetRect has run.
    return devicePixels(pageArea(QRectF(QPointF(0, 0), fittedSize())).size());
}

bool PDFCanvas::DrawPicture()
{
    return Trail("PDFCanvas.DrawPicture", [&] { return drawPicture(PicturePixels()); });
}

bool PDFCanvas::drawPicture(const QSize& pixels)
{
    if (!m_pictureDrawer || pixels.isEmpty())
        return false;
    // Comparing sizes is enough, because a new drawer comes through ShowPicture, which replaces
    // the picture too.
    if (m_picture.size() == pixels)
        return true;
    QImage picture = LargeImage::Make(pixels, QImage::Format_ARGB32_Premultiplied);
    // On failure the earlier picture stays, and paintEvent scales it into the page area.
    if (!m_pictureDrawer(picture))
        return false;
    // Set only after drawing, so the drawer works in the image's plain pixels.
    picture.setDevicePixelRatio(devicePixelRatioF());
    m_picture = std::move(picture);
    return true;
}

QSize PDFCanvas::devicePixels(const QSize& area) const
{
    // An area of 612 by 792 at a ratio of 1.5 gives 918 by 1188 pixels.
    return (QSizeF(area) * devicePixelRatioF()).toSize();
}

QSizeF PDFCanvas::fittedSize() const
{
    QSizeF size(width(), height());
    if (!m_naturalSize.isEmpty()) {
        // A natural width of 612 holds the width between 61.2 and 2448. Width and height are held
        // separately, so the page takes the canvas's proportions within those bounds.
        size.setWidth(std::clamp(size.width(), m_naturalSize.width() * kMinZoom, m_naturalSize.width() * kMaxZoom));
        size.setHeight(
            std::clamp(size.height(), m_naturalSize.height() * kMinZoom, m_naturalSize.height() * kMaxZoom));
    }
    return size;
}

void PDFCanvas::Reset()
{
    Trail("PDFCanvas.Reset", [&] {
        const QString file = askFile();
        if (!file.isEmpty())
            OpenPDFFile(file, QString());
    });
}

void PDFCanvas::Resized()
{
    Trail("PDFCanvas.Resized", [&] { SetRect(false); });
}

void PDFCanvas::Resizing(bool resizing)
{
    Trail("PDFCanvas.Resizing", [&] { SetRect(resizing); });
}

void PDFCanvas::RotateCanvas(int degrees)
{
    Trail("PDFCanvas.RotateCanvas", [&] {
        if (degrees != 90 || !m_pdfRect)
            return;
        const QRectF old = *m_pdfRect;
        // A rectangle at (10, 20) of 612 by 792 becomes one at (20, 10) of 792 by 612.
        m_pdfRect = QRectF(old.top(), old.left(), old.height(), old.width());
    });
}

void PDFCanvas::SetRect(bool resizing)
{
    Trail("PDFCanvas.SetRect", [&] {
        if (!m_pdfRect || !isVisible())
            return;
        // While resizing, only the position follows. The size waits for the final call, so the
        // page is not rendered at each step.
        const QSizeF size = resizing ? m_pdfRect->size() : fittedSize();
        // Taken before the rectangle changes, to compare with the new area below.
        const QRect painted = pageArea(*m_pdfRect);
        m_pdfRect = QRectF(QPointF(x(), y()), size);
        // The page is painted in the canvas's own place: a canvas that
        // only moves is not painted again.
        if (pageArea(*m_pdfRect) != painted)
            update();
    });
}

void PDFCanvas::ShowPage(int page)
{
    Trail("PDFCanvas.ShowPage", [&] {
        QPdfDocument* document = pdfDoc();
        const int count = m_preview.PageCount();
        // In a document of 5 pages, 9 becomes 5 and 0 becomes 1. Without pages the number is kept
        // as asked.
        m_currentPage = count > 0 ? std::clamp(page, 1, count) : page;
        if (document && !m_pdfRect) {
            const QSizeF media = document->pagePointSize(m_currentPage - 1);
            m_pdfRect = QRectF(QPointF(0, 0), media);
            m_naturalSize = media;
        }
        update();
    });
}

double PDFCanvas::Zoom() const
{
    if (!m_pdfRect || m_naturalSize.isEmpty())
        return 1.0;
    return m_pdfRect->width() / m_naturalSize.width();
}

void PDFCanvas::paintPage(QPainter& painter, const PDFDocumentFile& file, int pageIndex, Rendered& cache)
{
    QPdfDocument* document = file.Document();
    if (!document || pageIndex < 0 || pageIndex >= document->pageCount())
        return;
    // Needs m_pdfRect to be set, which paintEvent checks before each call.
    const QRect area = pageArea(*m_pdfRect);
    if (area.isEmpty())
        return;
    // Render at the device's pixels so the page is sharp on high-density screens.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = devicePixels(area.size());
    // The generation tells a newly loaded document from the one rendered, even when page and size
    // are equal.
    if (cache.generation != file.Generation() || cache.page != pageIndex || cache.size != pixels) {
        cache.image = document->render(pageIndex, pixels);
        cache.image.setDevicePixelRatio(ratio);
        cache.generation = file.Generation();
        cache.page = pageIndex;
        cache.size = pixels;
    }
    // The area is in canvas units and the image in device pixels; at the matching ratio one falls
    // on the other without scaling.
    painter.drawImage(area, cache.image);
}

void PDFCanvas::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    TrailHandler("PDFCanvas.Paint", [&] {
        // Each step paints over the ones before: white, background, page or picture, the owner's
        // drawing, then the frame.
        if (!m_isEditBackground && m_pdfRect)
            painter.fillRect(pageArea(*m_pdfRect), Qt::white);
        if (m_showBackground && m_pdfRect)
            paintPage(painter, m_background, 0, m_backgroundImage);
        // A drawer takes precedence over the preview, and while it is set painting does not ask
        // for the file.
        if (m_pictureDrawer && m_pdfRect) {
            // Drawn again, quietly, for the pixels the page shows at now.
            const QRect area = pageArea(*m_pdfRect);
            drawPicture(devicePixels(area.size()));
            if (!m_picture.isNull())
                painter.drawImage(area, m_picture);
        } else if (pdfDoc() && m_pdfRect) {
            paintPage(painter, m_preview, m_currentPage - 1, m_pageImage);
        }
        // The handler may leave its own pen and brush on the painter, so the frame sets both
        // afterwards.
        emit Paint(&painter);
        if (m_showBounds && m_pdfRect) {
            painter.setPen(Qt::black);
            painter.setBrush(Qt::NoBrush);
            // The frame lies inside the page area, as the page's own edge.
            const QRect area = pageArea(*m_pdfRect);
            // A one-pixel outline reaches one pixel beyond its rectangle's size, so 612 by 792 is
            // drawn as 611 by 791 to keep the right and bottom edges inside.
            painter.drawRect(area.adjusted(0, 0, -1, -1));
        }
    });
}
