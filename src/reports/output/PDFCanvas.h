#pragma once

#include "reports/output/PDFDocumentFile.h"
#include "ui/DoubleClickCanvas.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <optional>

class QPainter;
class QPdfDocument;

// Shows one page of a PDF document, optionally over page 1 of a background
// PDF. The report window holds two: the preview of the rendered report
// (which asks its owner for the file through File) and the layout editor's
// sheet (a white page or the background at the page's size, with the owner's
// snap grid drawn over it in Paint).
//
// The page is drawn into the page area (0, 0, width, height) of the canvas,
// where the page rectangle gives the size. The preview document is read from
// its open file as its pages are drawn and kept until the file changes
// (PDFDocumentFile); the background is read once when it is loaded.
class PDFCanvas : public DoubleClickCanvas {
    Q_OBJECT

public:
    // The bounds of the scale at which the page rectangle shows a page: a
    // canvas larger or smaller than these makes the page no larger or
    // smaller.
    static constexpr double kMinZoom = 0.1;
    static constexpr double kMaxZoom = 4.0;

    explicit PDFCanvas(QWidget* parent = nullptr);
    ~PDFCanvas() override;

    // A page rectangle of the given size at (0, 0).
    void CreateRect(int width, int height);

    // Draws the layout grid in light grey over the page area (the canvas
    // when there is no page rectangle): vertical lines from spacing - 4 and
    // horizontal ones from spacing, every spacing points. For the owner's
    // Paint handler.
    void DrawGrid(QPainter& painter, int spacing) const;
    // The grid's line positions over an area; none for a spacing below 1.
    struct GridLines {
        QList<int> xs;
        QList<int> ys;
    };
    [[nodiscard]] static GridLines GridLinesFor(int width, int height, int spacing);

    // The background document, or null.
    [[nodiscard]] QPdfDocument* GetBackground() const;
    // The preview document (asked for through File), or null.
    [[nodiscard]] QPdfDocument* GetDoc();
    // The page rectangle, when there is one.
    [[nodiscard]] std::optional<QRectF> GetRect() const { return m_pdfRect; }

    // Loads a background for layout editing, drawn at its own page size.
    // No file: no background and the white page shows again; false. A file
    // that is not an acceptable PDF: false, the earlier background and
    // rectangle stay, and the user is told.
    bool LoadBackground(const QString& file);

    // Draws a picture of a page onto an image, the page filling it; false
    // when it could not be drawn.
    using PageDrawer = std::function<bool(QImage&)>;
    // Shows a picture of a page, before any file holds it: the page
    // rectangle becomes the page's size and draw paints the page at the
    // pixels it shows at (unless drawn has them), again when they change.
    // The preview file opened next takes its place. No repaint.
    void ShowPicture(const QSizeF& page, PageDrawer draw, QImage drawn = {});
    // The pixels the canvas shows its page at: its own size, held to the
    // zoom bounds, at the screen's density.
    [[nodiscard]] QSize PicturePixels() const;
    // Draws the picture now, at those pixels; false when it could not be
    // drawn, or there is no picture.
    bool DrawPicture();

    // Opens the preview on page 1, and the background when a background file
    // is given and exists (the earlier one stays otherwise). False, with
    // nothing changed, when File gives no file or the file holds no readable
    // PDF.
    bool OpenPDFFile(const QString& previewFile, const QString& backgroundFile);

    // The page rectangle's size in whole points; 0 without one.
    [[nodiscard]] int PageHeight() const;
    [[nodiscard]] int PageWidth() const;
    // The preview document's page count; 0 without one.
    [[nodiscard]] int PageCount();
    // The page shown, from 1 (0 before any).
    [[nodiscard]] int CurrentPage() const { return m_currentPage; }

    // Drops the page rectangle, the background and the preview document
    // (its file may then be deleted; it is read again when next asked
    // for); no repaint.
    void ReleaseItems();
    // Lets the pixels of the page on show go, its rendering from the
    // preview file or its picture: the screen keeps what it shows, and the
    // page is rendered or drawn again when it is painted again. For a page
    // about to be replaced by another, so that the pixels of both are not
    // held at once.
    void LetRenderingGo();
    // Opens the file that File gives again, keeping the background.
    void Reset();
    // Follow the canvas: SetRect(false), or SetRect with the flag given.
    void Resized();
    void Resizing(bool resizing);
    // 90 swaps the rectangle's position and size; any other angle does nothing.
    void RotateCanvas(int degrees);
    // Copies the canvas's position, and unless resizing its size (held to
    // the zoom bounds of the page shown), into the page rectangle; nothing
    // without a rectangle or on a hidden canvas. Repaints.
    void SetRect(bool resizing);
    // Whether the background and the page bounds are drawn; no repaint.
    void ShowBackground(bool show) { m_showBackground = show; }
    void ShowBounds(bool show) { m_showBounds = show; }
    // Shows page n of the preview, held to the document's pages. Without a
    // rectangle the rectangle becomes that page's media box; an existing one
    // stays. Repaints.
    void ShowPage(int page);

    // The scale at which the page is drawn: the rectangle's width over the
    // natural width of the page it was made for; 1 without either.
    [[nodiscard]] double Zoom() const;

signals:
    // Asks for the preview file: the handler sets *file (left empty: none).
    void File(QString* file);
    // Raised while painting, after the pages and before the bounds.
    void Paint(QPainter* painter);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The preview document after asking File for its file; null when none.
    QPdfDocument* pdfDoc();
    QString askFile();
    // A rendered page, kept while its document, page and size stay.
    struct Rendered {
        int generation = -1;
        int page = -1;
        QSize size;
        QImage image;
    };
    void paintPage(QPainter& painter, const PDFDocumentFile& file, int pageIndex, Rendered& cache);
    // The canvas's size held to the zoom bounds of the page shown.
    [[nodiscard]] QSizeF fittedSize() const;
    // The screen's pixels of an area of the canvas.
    [[nodiscard]] QSize devicePixels(const QSize& area) const;
    // The picture drawn at pixels, kept while they stay.
    bool drawPicture(const QSize& pixels);

    PDFDocumentFile m_preview;
    PDFDocumentFile m_background;
    int m_currentPage = 0;
    bool m_isEditBackground = false;
    std::optional<QRectF> m_pdfRect;
    QSizeF m_naturalSize;
    bool m_showBackground = true;
    bool m_showBounds = false;

    // A page shown as a picture, before a file holds it.
    PageDrawer m_pictureDrawer;
    QImage m_picture;

    Rendered m_pageImage;
    Rendered m_backgroundImage;
};
