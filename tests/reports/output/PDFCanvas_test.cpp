/*
 * Checks a canvas that shows PDF pages, or a drawn picture of one, over an optional background,
 * and the file reader behind such previews. The canvas asks its File signal which file to show,
 * and the fixture answers with `previewFile`, so a test switches documents by changing that string
 * or rewriting the file. Most checks write small PDFs whose pages carry their number in a place of
 * their own, grab the widget into an image and count dark pixels there. Prompts are caught by a
 * scripted prompter, whose messages are compared at the end. Sizes follow a fixed order: the
 * widget is resized first, then told to lay its page out again.
 */
#include "reports/engine/ReportTemplateFile.h"
#include "reports/output/PDFCanvas.h"
#include "reports/output/PDFDocumentFile.h"
#include "reports/output/PreviewTestFiles.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>

using namespace PreviewTestFiles;

namespace {

// Appends to a PDF file an update (as a later save would append one) that
// adds one stream of `length` zero bytes nothing refers to, the zeros left as
// a hole in the file: a file as large as a long rendering, without the
// pages.
bool AppendUnusedStream(const QString& path, qint64 length)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const QByteArray text = file.readAll();
    // Anchored to the end of the file, so that of several startxref entries the last one counts.
    // Its offset becomes the /Prev of the new trailer.
    const QRegularExpressionMatch last =
        QRegularExpression(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$")).match(QString::fromLatin1(text));
    const QRegularExpressionMatch root =
        QRegularExpression(QStringLiteral("/Root\\s+(\\d+)\\s+0\\s+R")).match(QString::fromLatin1(text));
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(QString::fromLatin1(text));
    if (!last.hasMatch() || !root.hasMatch() || !size.hasMatch())
        return false;
    // /Size is one more than the highest object number, so it is itself the first free number:
    // with /Size 12 the new object is 12 and the new trailer says 13.
    const int number = size.captured(1).toInt();
    // The object's offset must be taken before anything is written, since the cross-reference
    // entry points at its first byte.
    const qint64 object = file.size();
    file.seek(object);
    file.write(QByteArray::number(number) + " 0 obj\n<< /Length " + QByteArray::number(length) + " >>\nstream\n");
    const qint64 hole = file.pos();
    // Growing the file sets the length without writing the zeros; the position then has to be
    // moved past them, or the closing keywords would land at the start of the stream.
    if (!file.resize(hole + length) || !file.seek(hole + length))
        return false;
    file.write("\nendstream\nendobj\n");
    const qint64 xref = file.pos();
    // A cross-reference entry is exactly 20 bytes: ten digits, a space, five digits, a space, the
    // letter n, a space and a newline. Readers step through the table by that length.
    char entry[32];
    std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(object));
    file.write("xref\n" + QByteArray::number(number) + " 1\n" + entry);
    // The update's table lists just the new object; /Prev leads readers on to the earlier table
    // for the rest, and /Root is carried over so the page tree stays the same.
    file.write("trailer\n<< /Size " + QByteArray::number(number + 1) + " /Root " + root.captured(1).toLatin1()
               + " 0 R /Prev " + last.captured(1).toLatin1() + " >>\nstartxref\n" + QByteArray::number(xref)
               + "\n%%EOF\n");
    return file.error() == QFileDevice::NoError;
}

// Counts the paints a widget gets.
class CanvasPaints : public QObject {
public:
    // A filter on the widget sees its events before the widget does, so paints can be counted
    // without deriving from the canvas.
    explicit CanvasPaints(QWidget& widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // The base class answers false, so the paint goes on to the widget and counting changes
        // nothing on screen.
        return QObject::eventFilter(watched, event);
    }
};

// A canvas whose File answers `previewFile`, counting the asks.
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        threePages = dir.filePath(QStringLiteral("three.pdf"));
        ASSERT_TRUE(WritePdf(threePages, 3));
        previewFile = threePages;
        // Reads `previewFile` at the time of asking, so a later change to it reaches the canvas
        // without connecting again.
        QObject::connect(&canvas, &PDFCanvas::File, [this](QString* file) {
            ++asks;
            *file = previewFile;
        });
    }

    // The canvas at its page's size, painted into an image.
    QImage picture()
    {
        // At this size one unit of the page is one pixel, so the rectangles that TextArea gives
        // can be used on the image as they are. Grabbing paints the widget even when no window is
        // shown.
        canvas.resize(kPageWidth, kPageHeight);
        return canvas.grab().toImage();
    }

    // Members go in reverse order: the canvas is destroyed first, while the prompter is still in
    // place and the folder with its open files still exists.
    QTemporaryDir dir;
    ScriptedPrompter::Scope prompter;
    PDFCanvas canvas;
    QString threePages;
    QString previewFile;
    int asks = 0;
};

TEST_F(CanvasTest, OpensOnPageOneAtItsMediaBox)
{
    EXPECT_EQ(canvas.PageWidth(), 0);
    ASSERT_TRUE(canvas.OpenPDFFile(threePages, QString()));
    EXPECT_GT(asks, 0) << "the document comes through File";
    EXPECT_EQ(canvas.CurrentPage(), 1);
    EXPECT_EQ(canvas.PageCount(), 3);
    EXPECT_EQ(canvas.PageWidth(), kPageWidth);
    EXPECT_EQ(canvas.PageHeight(), kPageHeight);

    // File now answers with an empty name. Opening fails, but the page already shown has to keep
    // its size, and no message may appear.
    previewFile.clear();
    PDFCanvas other;
    EXPECT_FALSE(other.OpenPDFFile(QString(), QString())) << "no File handler: no preview";
    EXPECT_FALSE(canvas.OpenPDFFile(QString(), QString()));
    EXPECT_EQ(canvas.PageWidth(), kPageWidth) << "nothing changed";
    EXPECT_TRUE(prompter->Messages().isEmpty());
}

TEST_F(CanvasTest, PaintsTheShownPageWithItsTextWhereTheFileHasIt)
{
    ASSERT_TRUE(canvas.OpenPDFFile(threePages, QString()));
    // Goes forward past a page and then back, so a drawing left over from the page before would
    // show up in the wrong area.
    for (int page : {1, 3, 2}) {
        canvas.ShowPage(page);
        const QImage image = picture();
        for (int other = 1; other <= 3; ++other) {
            const int dark = DarkPixels(image, TextArea(other));
            if (other == page)
                EXPECT_GT(dark, 100) << "page " << page << " shows its number";
            else
                EXPECT_EQ(dark, 0) << "page " << page << " has nothing at " << other;
        }
        EXPECT_EQ(DarkPixels(image, QRect(200, 10, 90, 380)), 0) << "the rest of the page is blank";
        EXPECT_EQ(image.pixelColor(250, 20), QColor(Qt::white)) << "on white";
    }
}

TEST_F(CanvasTest, PageNumbersOutsideTheDocumentAreHeldToIt)
{
    ASSERT_TRUE(canvas.OpenPDFFile(threePages, QString()));
    // Numbers below 1 become 1 and numbers above the count become the count: -5 gives 1, and 4 of
    // 3 pages gives 3.
    const struct {
        int asked;
        int shown;
    } cases[] = {{2, 2}, {0, 1}, {-5, 1}, {3, 3}, {4, 3}, {1000000, 3}};
    for (const auto& c : cases) {
        canvas.ShowPage(c.asked);
        EXPECT_EQ(canvas.CurrentPage(), c.shown) << c.asked;
    }
    EXPECT_GT(DarkPixels(picture(), TextArea(3)), 100);
}

TEST_F(CanvasTest, AnExistingRectangleStaysWhenAnotherPageIsShown)
{
    // Made before the document is opened, so neither the opening nor the change of page may
    // replace its 100 by 200 with the size of the page.
    canvas.CreateRect(100, 200);
    ASSERT_TRUE(canvas.OpenPDFFile(threePages, QString()));
    canvas.ShowPage(2);
    EXPECT_EQ(canvas.GetRect(), QRectF(0, 0, 100, 200));
}

TEST_F(CanvasTest, TheDocumentIsReadAgainOnlyWhenItsFileChanged)
{
    ASSERT_TRUE(canvas.OpenPDFFile(threePages, QString()));
    QPdfDocument* kept = canvas.GetDoc();
    ASSERT_NE(kept, nullptr);
    picture();
    canvas.ShowPage(2);
    EXPECT_EQ(canvas.GetDoc(), kept) << "same file, same document";

    // A new rendering of another length in the same file.
    QThread::msleep(20);
    ASSERT_TRUE(WritePdf(threePages, 5));
    // Nothing was opened again: asking for the count is enough to make the canvas look at its file
    // and find it changed.
    EXPECT_EQ(canvas.PageCount(), 5);

    // The window deletes the file before it renders again; a paint before
    // then still shows the page read.
    canvas.ShowPage(4);
    // With the file gone, the document last read has to serve on, for the painting as well as for
    // the count.
    ASSERT_TRUE(QFile::remove(threePages));
    EXPECT_GT(DarkPixels(picture(), TextArea(4)), 100);
    EXPECT_EQ(canvas.PageCount(), 5);

    // Another file.
    previewFile = dir.filePath(QStringLiteral("two.pdf"));
    ASSERT_TRUE(WritePdf(previewFile, 2));
    EXPECT_EQ(canvas.PageCount(), 2);
    EXPECT_TRUE(prompter->Messages().isEmpty());
}

// A rendering of a long report is larger than any file the program reads
// whole: the preview reads it in place, as its pages are drawn.
TEST_F(CanvasTest, APreviewLargerThanAFileReadWholeShowsItsPages)
{
    const QString large = dir.filePath(QStringLiteral("large.pdf"));
    ASSERT_TRUE(WritePdf(large, 3));
    // The zeros alone are one byte over the limit, so the file exceeds it whatever the three pages
    // take up.
    ASSERT_TRUE(AppendUnusedStream(large, ReportTemplateFile::kMaxReferencedFileBytes + 1));
    ASSERT_GT(QFileInfo(large).size(), ReportTemplateFile::kMaxReferencedFileBytes);
    PDFDocumentFile whole;
    EXPECT_EQ(whole.Refresh(large), PDFDocumentFile::Status::Refused) << "read whole, it is too large";
    PDFDocumentFile inPlace;
    // Has to be set before Refresh, which decides there how to read the file. The same path that
    // was refused above now loads.
    inPlace.SetReadInPlace(true);
    EXPECT_EQ(inPlace.Refresh(large), PDFDocumentFile::Status::Loaded);
    EXPECT_EQ(inPlace.PageCount(), 3);

    previewFile = large;
    ASSERT_TRUE(canvas.OpenPDFFile(large, QString()));
    EXPECT_EQ(canvas.PageCount(), 3);
    canvas.ShowPage(3);
    EXPECT_GT(DarkPixels(picture(), TextArea(3)), 100);
    EXPECT_TRUE(prompter->Messages().isEmpty());
}

TEST(PDFDocumentFile, OnlyRegularFilesOfBoundedSizeHoldingAPdfAreRead)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("a.pdf"));
    ASSERT_TRUE(WritePdf(pdf, 2));
    const QString garbage = dir.filePath(QStringLiteral("garbage.pdf"));
    // Starts like a PDF but has no objects, so the header alone does not earn Loaded.
    ASSERT_TRUE(WriteBytes(garbage, "%PDF-1.4\nnot really a document\n"));
    const QString huge = dir.filePath(QStringLiteral("huge.pdf"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Holds nothing but zeros, yet the table expects Refused and not NotPDF: the size is
        // judged before the content.
        ASSERT_TRUE(file.resize(ReportTemplateFile::kMaxReferencedFileBytes + 1)); // sparse
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.pdf")));

    using S = PDFDocumentFile::Status;
    // Refused covers what is not opened as a document at all: a folder, a missing file, one too
    // large, and special files. /dev/zero has no end, so a read until the end would not return. An
    // empty path is no error but the state without a file.
    const struct {
        QString path;
        S status;
    } cases[] = {
        {pdf, S::Loaded},
        {garbage, S::NotPDF},
        {huge, S::Refused},
        {dir.filePath(QStringLiteral("folder.pdf")), S::Refused},
        {dir.filePath(QStringLiteral("missing.pdf")), S::Refused},
        {QStringLiteral("/proc/self/pagemap"), S::Refused},
        {QStringLiteral("/dev/zero"), S::Refused},
        {QString(), S::None},
    };
    for (const auto& c : cases) {
        PDFDocumentFile file;
        EXPECT_EQ(file.Refresh(c.path), c.status) << c.path.toStdString();
        EXPECT_EQ(file.Document() != nullptr, c.status == S::Loaded) << c.path.toStdString();
        EXPECT_EQ(file.PageCount(), c.status == S::Loaded ? 2 : 0) << c.path.toStdString();
    }

    PDFDocumentFile kept;
    kept.Refresh(pdf);
    // The generation tells a holder whether the document changed. An unchanged file keeps it; a
    // file that fails to load moves it on, because the old document is dropped.
    const int generation = kept.Generation();
    kept.Refresh(pdf);
    EXPECT_EQ(kept.Generation(), generation);
    kept.Refresh(garbage);
    EXPECT_NE(kept.Generation(), generation);
    EXPECT_EQ(kept.Document(), nullptr);
}

TEST_F(CanvasTest, ABackgroundLiesUnderThePageAndABadOneIsToldAndKeepsTheOld)
{
    const QString background = dir.filePath(QStringLiteral("background.pdf"));
    ASSERT_TRUE(WritePdf(background, 2)); // its page 1 shows "1"
    // Page 3 of the preview is shown over page 1 of the background, so their numbers fall in
    // different areas and both layers can be told apart in one image.
    previewFile = dir.filePath(QStringLiteral("one.pdf"));
    ASSERT_TRUE(WritePdf(previewFile, 3));
    ASSERT_TRUE(canvas.OpenPDFFile(previewFile, background));
    ASSERT_NE(canvas.GetBackground(), nullptr);
    canvas.ShowPage(3);
    QImage image = picture();
    EXPECT_GT(DarkPixels(image, TextArea(1)), 100) << "the background's text";
    EXPECT_GT(DarkPixels(image, TextArea(3)), 100) << "the page's text over it";

    canvas.ShowBackground(false);
    EXPECT_EQ(DarkPixels(picture(), TextArea(1)), 0);
    canvas.ShowBackground(true);

    // A missing background file keeps the old one without a word.
    QPdfDocument* old = canvas.GetBackground();
    // True although the background is missing: the result speaks for the document, not for what
    // lies under it.
    EXPECT_TRUE(canvas.OpenPDFFile(previewFile, dir.filePath(QStringLiteral("gone.pdf"))));
    EXPECT_EQ(canvas.GetBackground(), old);
    EXPECT_TRUE(prompter->Messages().isEmpty());

    // One that is no PDF is told and keeps the old one too.
    const QString garbage = dir.filePath(QStringLiteral("garbage.pdf"));
    ASSERT_TRUE(WriteBytes(garbage, "GIF89a"));
    EXPECT_TRUE(canvas.OpenPDFFile(previewFile, garbage));
    EXPECT_EQ(canvas.GetBackground(), old);
    // Called directly, the load itself reports the failure, while opening with the same file still
    // succeeded.
    EXPECT_FALSE(canvas.LoadBackground(garbage));
    EXPECT_EQ(canvas.GetBackground(), old);
    // Two attempts, two messages: one from opening and one from loading. Each names the file
    // without its folder.
    EXPECT_EQ(prompter->Messages(),
              (QStringList{QStringLiteral("There was a problem loading the background PDF \"garbage.pdf\"."),
                           QStringLiteral("There was a problem loading the background PDF \"garbage.pdf\".")}));
}

TEST_F(CanvasTest, TheEditorsSheetIsAWhitePageOrItsBackgroundWithBoundsAndTheOwnersGrid)
{
    PDFCanvas sheet;
    // Larger than the page by 20 each way, so the page's edges lie inside the image.
    sheet.resize(kPageWidth + 20, kPageHeight + 20);
    int paints = 0;
    // The canvas raises Paint while it is being painted and hands over its painter. The grid is
    // drawn by this handler, so it shows here because the owner asks for it.
    QObject::connect(&sheet, &PDFCanvas::Paint, [&](QPainter* painter) {
        ++paints;
        sheet.DrawGrid(*painter, 12);
    });
    sheet.grab();
    EXPECT_GT(paints, 0) << "raised without a rectangle";

    // An empty path means no background, and the call answers false although nothing went wrong
    // and nothing is told.
    EXPECT_FALSE(sheet.LoadBackground(QString()));
    sheet.ShowBounds(true);
    sheet.CreateRect(kPageWidth, kPageHeight);
    QImage image = sheet.grab().toImage();
    // One past the middle keeps the point off the grid: with a page 300 wide x is 151, between the
    // lines at 140 and 152 that follow from 8 in steps of 12.
    EXPECT_EQ(image.pixelColor(kPageWidth / 2 + 1, kPageHeight / 2 + 1), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(0, kPageHeight / 2 + 1), QColor(Qt::black)) << "bounds";
    EXPECT_EQ(image.pixelColor(8, kPageHeight / 2 + 1), QColor(0xDD, 0xDD, 0xDD)) << "grid line x = 8";
    EXPECT_EQ(image.pixelColor(kPageWidth / 2 + 1, 12), QColor(0xDD, 0xDD, 0xDD)) << "grid line y = 12";

    const QString background = dir.filePath(QStringLiteral("background.pdf"));
    ASSERT_TRUE(WritePdf(background, 1));
    ASSERT_TRUE(sheet.LoadBackground(background));
    EXPECT_EQ(sheet.GetRect(), QRectF(0, 0, kPageWidth, kPageHeight)) << "the background's own size";
    image = sheet.grab().toImage();
    EXPECT_GT(DarkPixels(image, TextArea(1)), 100);

    // Taking the background away must clear both the document and its pixels, leaving the sheet
    // white where the number stood.
    EXPECT_FALSE(sheet.LoadBackground(QString()));
    EXPECT_EQ(sheet.GetBackground(), nullptr);
    EXPECT_EQ(DarkPixels(sheet.grab().toImage(), TextArea(1)), 0);
}

TEST(PDFCanvasGeometry, GridLinesRotationAndRelease)
{
    // The first row, traced: 44 vertical lines from 8 in steps of 12 end at 8 + 43 * 12 = 524, and
    // 48 horizontal lines from 12 end at 48 * 12 = 576, within the height of 578. The columns
    // start at an offset of their own, while the rows start one spacing down.
    const struct {
        int width, height, spacing;
        int xCount, firstX, lastX, yCount, firstY, lastY;
    } grids[] = {
        {530, 578, 12, 44, 8, 524, 48, 12, 576},
        {612, 792, 10, 61, 6, 606, 79, 10, 790},
    };
    for (const auto& g : grids) {
        const PDFCanvas::GridLines lines = PDFCanvas::GridLinesFor(g.width, g.height, g.spacing);
        ASSERT_EQ(lines.xs.size(), g.xCount);
        ASSERT_EQ(lines.ys.size(), g.yCount);
        EXPECT_EQ(lines.xs.first(), g.firstX);
        EXPECT_EQ(lines.xs.last(), g.lastX);
        EXPECT_EQ(lines.ys.first(), g.firstY);
        EXPECT_EQ(lines.ys.last(), g.lastY);
    }
    // A spacing that makes no progress gives no lines instead of being stepped with.
    for (int spacing : {0, -3})
        EXPECT_TRUE(PDFCanvas::GridLinesFor(100, 100, spacing).xs.isEmpty());

    PDFCanvas canvas;
    canvas.RotateCanvas(90); // no rectangle: nothing
    EXPECT_FALSE(canvas.GetRect());
    canvas.CreateRect(300, 400);
    // These angles leave the size alone; of the angles tried, 90 is the one that swaps width and
    // height, turning 300 by 400 into 400 by 300.
    for (int degrees : {0, 180, -90})
        canvas.RotateCanvas(degrees);
    EXPECT_EQ(canvas.GetRect(), QRectF(0, 0, 300, 400));
    canvas.RotateCanvas(90);
    EXPECT_EQ(canvas.GetRect(), QRectF(0, 0, 400, 300));
    // Releasing takes the rectangle away, and without one the width reads as 0 again.
    canvas.ReleaseItems();
    EXPECT_FALSE(canvas.GetRect());
    EXPECT_EQ(canvas.PageWidth(), 0);
}

TEST_F(CanvasTest, TheRectangleFollowsTheCanvasWithinTheZoomBounds)
{
    QWidget window;
    // Owned by the window as its child, so it is deleted together with the window at the end of
    // the test.
    auto* shown = new PDFCanvas(&window);
    QObject::connect(shown, &PDFCanvas::File, [this](QString* file) { *file = previewFile; });
    shown->move(4, 6);
    window.show();
    ASSERT_TRUE(shown->OpenPDFFile(threePages, QString()));

    // The page is 300 wide at zoom 1. A canvas of 600 gives zoom 2 and a rectangle of 600, but one
    // of 100000 stops at 1200, four times the page, and one of 3 stops at 30, a tenth of it.
    const struct {
        int width, height;
        double zoom;
        int rectWidth;
    } cases[] = {
        {600, 800, 2.0, 600},                        // zoom in
        {150, 200, 0.5, 150},                        // zoom out
        {100000, 100000, PDFCanvas::kMaxZoom, 1200}, // held at the largest
        {3, 3, PDFCanvas::kMinZoom, 30},             // held at the smallest
    };
    for (const auto& c : cases) {
        shown->resize(c.width, c.height);
        // Resizing the widget does not suffice: the zoom and rectangle are read after this call,
        // which fits them to the new size.
        shown->Resized();
        EXPECT_DOUBLE_EQ(shown->Zoom(), c.zoom) << c.width;
        EXPECT_EQ(shown->PageWidth(), c.rectWidth) << c.width;
        // The rectangle takes over the canvas's position in its parent, set by the move to (4, 6),
        // at whatever zoom.
        EXPECT_EQ(shown->GetRect()->topLeft(), QPointF(4, 6));
    }
    shown->resize(600, 800);
    shown->Resized();
    const QImage zoomed = shown->grab().toImage();
    EXPECT_GT(DarkPixels(zoomed, QRect(144, 144, 120, 120)), 400) << "page 1's text at twice its size";

    shown->resize(300, 300);
    // While a resize is going on, the rectangle stays at the 600 of the last layout, although the
    // widget is 300 wide by now.
    shown->Resizing(true);
    EXPECT_EQ(shown->PageWidth(), 600) << "resizing keeps the size";
    // Hidden before the resizing ends, so that its end meets a canvas that is not shown and must
    // not fit the page to it.
    shown->hide();
    shown->Resizing(false);
    EXPECT_EQ(shown->PageWidth(), 600) << "a hidden canvas keeps its rectangle";
}

// A picture of a page, before any file holds it, is drawn at the pixels the
// page shows at: once when asked, again only when they change; a file opened
// takes its place.
TEST_F(CanvasTest, APictureIsDrawnAtThePixelsItShowsAtTillAFileTakesItsPlace)
{
    QWidget window;
    auto* shown = new PDFCanvas(&window);
    QObject::connect(shown, &PDFCanvas::File, [this](QString* file) { *file = previewFile; });
    QList<QSize> asked;
    bool draws = true;
    // The canvas supplies the image at the size it wants filled, and `asked` records it. The
    // result says whether the drawing succeeded. Blackening the top left quarter gives a dark
    // count that can be worked out exactly.
    const auto draw = [&](QImage& image) {
        asked << image.size();
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.fillRect(QRect(QPoint(0, 0), image.size() / 2), Qt::black);
        return draws;
    };
    // With no file to answer, File cannot put a document in the picture's place.
    previewFile.clear();
    shown->ShowPicture(QSizeF(kPageWidth, kPageHeight), draw);
    EXPECT_EQ(shown->PageWidth(), kPageWidth);
    EXPECT_EQ(shown->CurrentPage(), 1);
    shown->resize(kPageWidth / 2, kPageHeight / 2);
    // Draws ahead of the first paint. The showing and grabbing below have to use this drawing,
    // which is why the count of requests stays at 1.
    ASSERT_TRUE(shown->DrawPicture());
    EXPECT_EQ(asked, QList<QSize>{QSize(kPageWidth / 2, kPageHeight / 2)});
    window.show();
    shown->Resized();
    const QImage first = shown->grab().toImage();
    EXPECT_EQ(asked.size(), 1) << "drawn once for the pixels it shows at";
    // Half the width times half the height, to the pixel: the picture reaches the screen at its
    // own size, with no scaling to soften its edge.
    EXPECT_EQ(DarkPixels(first, first.rect()), first.width() / 2 * (first.height() / 2));

    shown->resize(kPageWidth, kPageHeight);
    shown->Resized();
    const QImage larger = shown->grab().toImage();
    // Stops the test if no second drawing was asked for, since the next line reads the last
    // element.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.back(), QSize(kPageWidth, kPageHeight));
    EXPECT_EQ(DarkPixels(larger, larger.rect()), kPageWidth / 2 * (kPageHeight / 2));
    // Drawn again at the same pixels, not at all.
    (void)shown->grab();
    EXPECT_EQ(asked.size(), 2);

    // A picture that cannot be drawn says so.
    draws = false;
    // Handing over a picture again drops the earlier drawing, so the next call has to ask the
    // function and gets its false.
    shown->ShowPicture(QSizeF(kPageWidth, kPageHeight), draw);
    EXPECT_FALSE(shown->DrawPicture());

    // A file opened shows its page in the picture's place.
    draws = true;
    shown->ShowPicture(QSizeF(kPageWidth, kPageHeight), draw);
    previewFile = threePages;
    ASSERT_TRUE(shown->OpenPDFFile(threePages, QString()));
    // Taken after the opening, so the comparison covers just the painting that follows.
    const qsizetype drawings = asked.size();
    const QImage page = shown->grab().toImage();
    EXPECT_EQ(asked.size(), drawings) << "the picture is gone";
    // A few digits on a white page are far less dark than the black quarter, even with the bound
    // set at a fourth of it.
    EXPECT_LT(DarkPixels(page, page.rect()), kPageWidth / 2 * (kPageHeight / 2) / 4);
    EXPECT_TRUE(prompter->Messages().isEmpty());
}

} // namespace

// The page on show, about to be replaced, lets its pixels go: nothing is
// drawn for it until it is painted again, and then it is drawn as before.
// A canvas laid out again at the size it has is not painted again.
TEST_F(CanvasTest, ThePageOnShowLetsItsPixelsGoAndShowsTheSameWhenPaintedAgain)
{
    QWidget window;
    auto* shown = new PDFCanvas(&window);
    shown->resize(kPageWidth, kPageHeight);
    QObject::connect(shown, &PDFCanvas::File, [this](QString* file) { *file = previewFile; });
    CanvasPaints paints(*shown);
    window.show();
    // Until the window is exposed its paints may be held back, and the counts below would depend
    // on timing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int drawn = 0;
    const auto draw = [&](QImage& image) {
        ++drawn;
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.fillRect(QRect(QPoint(0, 0), image.size() / 2), Qt::black);
        return true;
    };
    // A picture of the page, and then the file's page 2.
    shown->ShowPicture(QSizeF(kPageWidth, kPageHeight), draw);
    shown->SetRect(false);
    const QImage picture = shown->grab().toImage();
    ASSERT_EQ(drawn, 1);
    // Drops the pixels but keeps the function that draws them. Handling the waiting events must
    // not bring a drawing on; the grab does, which takes the count from 1 to 2.
    shown->LetRenderingGo();
    QCoreApplication::processEvents();
    EXPECT_EQ(drawn, 1) << "nothing is drawn before it is painted";
    EXPECT_EQ(shown->grab().toImage(), picture);
    EXPECT_EQ(drawn, 2);

    ASSERT_TRUE(shown->OpenPDFFile(threePages, QString()));
    shown->ShowPage(2);
    shown->SetRect(false);
    const QImage page = shown->grab().toImage();
    // The same for a page from a file: it has to be rendered from the document again and match the
    // first image pixel for pixel.
    shown->LetRenderingGo();
    EXPECT_EQ(shown->grab().toImage(), page);
    EXPECT_GT(DarkPixels(page, TextArea(2)), 100);

    // Laid out again as it was: no paint; at another size: painted.
    QCoreApplication::processEvents();
    paints.count = 0;
    shown->SetRect(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.count, 0);
    // A real change of size, which shows that the zero above comes from the unchanged layout and
    // not from a counter that misses paints.
    shown->resize(kPageWidth / 2, kPageHeight / 2);
    shown->SetRect(false);
    QCoreApplication::processEvents();
    EXPECT_GT(paints.count, 0);
    EXPECT_TRUE(prompter->Messages().isEmpty());
}

TEST_F(CanvasTest, ABackgroundOfTooManyPagesIsRefusedBeforeItIsReadWhole)
{
    const QString fine = dir.filePath(QStringLiteral("fine.pdf"));
    ASSERT_TRUE(WriteBytes(fine, ManyPagePdf(3)));
    const QString many = dir.filePath(QStringLiteral("many.pdf"));
    ASSERT_TRUE(WriteBytes(many, ManyPagePdf(20000)));
    // A tree that claims one page and lists thousands.
    const QString lying = dir.filePath(QStringLiteral("lying.pdf"));
    // The number of pages a file states cannot decide alone: this one claims 1, yet it is refused
    // with the same message as the one with 20000.
    ASSERT_TRUE(WriteBytes(lying, ManyPagePdf(5000, 1)));

    ASSERT_TRUE(canvas.LoadBackground(fine));
    QPdfDocument* old = canvas.GetBackground();
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->pageCount(), 3);
    EXPECT_FALSE(canvas.LoadBackground(many));
    EXPECT_FALSE(canvas.LoadBackground(lying));
    // The preview opens in spite of the refused background, and the one with three pages stays in
    // use.
    EXPECT_TRUE(canvas.OpenPDFFile(previewFile, many));
    EXPECT_EQ(canvas.GetBackground(), old);
    const QString tooMany = QStringLiteral(" A background may have at most 1000 pages.");
    EXPECT_EQ(prompter->Messages(),
              (QStringList{QStringLiteral("There was a problem loading the background PDF \"many.pdf\".") + tooMany,
                           QStringLiteral("There was a problem loading the background PDF \"lying.pdf\".") + tooMany,
                           QStringLiteral("There was a problem loading the background PDF \"many.pdf\".") + tooMany}));

    // The report's own preview has no page limit.
    PDFDocumentFile preview;
    // 1500 pages are above the 1000 allowed for a background, so loading them here shows that the
    // limit is not part of the reader's default.
    const QString longReport = dir.filePath(QStringLiteral("long.pdf"));
    ASSERT_TRUE(WriteBytes(longReport, ManyPagePdf(1500)));
    EXPECT_EQ(preview.Refresh(longReport), PDFDocumentFile::Status::Loaded);
    EXPECT_EQ(preview.PageCount(), 1500);
}
