/*
 * Renders small hand-built reports to real PDF files and reads those files back for their words,
 * page counts, document information and rendered pixels. The fixture holds one report and one
 * print model: a test sets the layout, adds groups and perhaps a total, and then makes a printer,
 * which takes its settings from the report at that moment. Changes meant for a rendering therefore
 * have to come before its printer is made. The scripted prompter records the messages shown, so
 * the tests can tell a silent cancel from a reported failure. A few tests leave the fixture aside
 * and check the page count text alone.
 */
#include "reports/window/items/ReportFonts.h"
#include "reports/output/PDFReportPrinter.h"
#include "reports/output/RenderProgress.h"
#include "reports/output/ReportPDFFinisher.h"

#include "PdfCheck.h"
#include "PreviewTestFiles.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "reports/engine/ReportControl.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

constexpr int kRefLeft = 40;
// Shared by the amount column, the subtotal placed under it and the test that looks for a subtotal
// by its position, so the three move together.
constexpr int kAmountLeft = 180;

// A report of one or more groups built by hand: a reference, hours and an
// amount column, and a notes column that may wrap.
class RenderTest : public testing::Test {
protected:
    // Sets up what the tests have in common: page settings, header and footer bands, a title and a
    // page count. Grids and totals stay empty until a test adds them.
    RenderTest()
    {
        report.Page.TextFont = QStringLiteral("DejaVu Sans");
        report.Page.FontSize = 10;
        report.Page.ColumnTextLeading = 12;
        report.Page.FirstGroupOffset = 10;
        report.Page.InterProjectOffset = 30;
        // Style 3 prints the page and the total as "3/7". Tests search for that form and one drops
        // words with a slash, so another style here would break them.
        report.Page.PageCountType = 3;
        Prefs::StringPrefs(Prefs::kReportPDFAuthor) = QStringLiteral("Ada Author");
        Prefs::BytePrefs(Prefs::kLabelMarginSpaces) = 1;
        // Taken from the printer's own page layout, so the footer follows the paper in use.
        // footerTop and footerHeight have to agree: the band is the last 60 points of the page.
        pageHeight = int(PDFReportPrinter::PageLayout(QString()).fullRectPoints().height());
        model.headerHeight = 90;
        model.bodyTop = 100;
        model.footerHeight = 60;
        model.footerTop = pageHeight - 60;
        model.windowTitle = QStringLiteral("Render Test");
        // Header and footer texts carry their place on the page, while the body and subtotal texts
        // made in addGroup have a top of 0.
        PrintText title = text(QStringLiteral("Project Report"), QRect(40, 20, 300, 24), LayoutSection::Header, 16);
        model.title = model.Add(title);
        PrintText pageCount =
            text(QStringLiteral("#"), QRect(400, model.footerTop + 20, 120, 14), LayoutSection::Footer);
        // The "#" is a placeholder. The PageCount id marks the text as the page count, and the
        // tests expect "1/5" or the like on the page.
        restyled(pageCount, [](PrintTextLook& look) { look.id = FieldId::PageCount; });
        model.footerFields << model.Add(pageCount);
        model.pageFields << model.footerFields;
    }

    static PrintText text(const QString& value, const QRect& rect, LayoutSection section, int size = 10)
    {
        // Builds a text in the font the columns use by default, so sizes are comparable across the
        // page. The look is set as a whole; finer changes go through restyled().
        PrintText t;
        t.SetText(value);
        t.rect = rect;
        PrintTextLook look;
        look.section = section;
        look.style.font = ReportFonts::Font(QStringLiteral("DejaVu Sans"), size, false);
        t.SetLook(look);
        return t;
    }

    // The text with its look changed.
    static void restyled(PrintText& text, const std::function<void(PrintTextLook&)>& change)
    {
        // Works on a copy and hands it back through SetLook(), so a change made by the callback
        // takes effect only with that last call.
        PrintTextLook look = text.Look();
        change(look);
        text.SetLook(look);
    }

    static PrintColumn column(int left, int width, int align, bool wrap, int size = 10)
    {
        PrintColumn c;
        c.left = left;
        c.width = width;
        c.align = align;
        c.wrap = wrap;
        c.style.font = ReportFonts::Font(QStringLiteral("DejaVu Sans"), size, false);
        return c;
    }

    // Adds a group of rows; notes(i) gives row i's note. Returns the sum of
    // its amounts in cents.
    int addGroup(int first, int rows, const std::function<QString(int)>& notes, int noteSize = 10,
                 bool wrapNotes = true)
    {
        // Fills four parallel columns with one cell per row, then adds the caption, subtotal and
        // label. The columns span 40-100, 110-170, 180-260 and 270-520, and the gaps of ten points
        // let expectNoOverlap() notice text that leaves its column.
        PrintGrid grid;
        PrintColumn ref = column(kRefLeft, 60, 0, false);
        PrintColumn hours = column(110, 60, 2, false);
        PrintColumn amount = column(kAmountLeft, 80, 2, false);
        PrintColumn note = column(270, 250, 0, wrapNotes, noteSize);
        int cents = 0;
        for (int i = first; i < first + rows; ++i) {
            // Padded to four digits, so row 7 is "R0007". expectRows() recognises a reference by
            // its R and its length of five, which holds up to row 9999.
            ref.cells << QStringLiteral("R%1").arg(i, 4, 10, QLatin1Char('0'));
            hours.cells << QString::number(1 + i % 7) + QStringLiteral(".25");
            // Amounts rise with the row number, so no two rows of a group share one: row 1 is 1037
            // cents, shown as "10.37", and row 2 is 1074.
            const int value = 1000 + 37 * i;
            cents += value;
            amount.cells << money(value);
            note.cells << notes(i);
        }
        PrintText caption = text(QStringLiteral("Group %1").arg(first), QRect(40, 0, 300, 14), LayoutSection::Body);
        restyled(caption, [](PrintTextLook& look) { look.canResize = true; });
        grid.items.AddBody(model.Add(caption));
        PrintText subtotal = text(money(cents), QRect(kAmountLeft, 0, 80, 14), LayoutSection::Subtotal);
        restyled(subtotal, [](PrintTextLook& look) { look.align = 2; });
        grid.items.AddToLine(0, model.Add(subtotal));
        PrintText label = text(QStringLiteral("Subtotal:"), QRect(kRefLeft, 0, 60, 14), LayoutSection::Subtotal);
        restyled(label, [](PrintTextLook& look) {
            look.isLabel = true;
            look.align = 2;
        });
        grid.items.AddToLine(0, model.Add(label));
        // The order counts: the note is at index 3, the index that wrappedColumn names below and
        // that setSpecs() marks as wrapping in the layout.
        grid.columns = {ref, hours, amount, note};
        grid.hasPrimarySubtotal = true;
        // -1 stands for no wrapped column.
        grid.wrappedColumn = wrapNotes ? 3 : -1;
        model.grids << grid;
        return cents;
    }

    void addTotal(int cents)
    {
        // Expects the sum of what addGroup() returned. The text sits 4 points into the footer
        // band, above the page count at 20 points, so the two don't collide.
        PrintText total = text(QStringLiteral("Total ") + money(cents), QRect(40, model.footerTop + 4, 200, 14),
                               LayoutSection::Footer);
        restyled(total, [](PrintTextLook& look) { look.isTotal = true; });
        model.totals << model.Add(total);
    }

    void setSpecs(bool wrap)
    {
        // Gives the report a layout of four columns to match the four that addGroup() builds. Call
        // it before making a printer, since a later change to the report does not reach that
        // printer.
        ReportLayout layout;
        layout.columns.resize(4);
        layout.columns[0].subtotal = 1;
        layout.columns[3].wrap = wrap ? 1 : 0;
        report.SetLayout(layout);
    }

    // Works in whole cents to avoid rounding. The second part is padded to two digits: 1005 gives
    // "10.05", not "10.5".
    static QString money(int cents) { return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0')); }

    // Prints with a new printer on each call, so it picks up the report as it stands now. Returns
    // the file's path, or an empty string when the rendering was cancelled or failed.
    QString render(PDFReportPrinter::CancelCheck cancel = {}, const QString& background = QString())
    {
        PDFReportPrinter printer(report, model);
        printer.SetCancelCheck(std::move(cancel));
        // With no path given the printer is not told of a background at all. The false asks for it
        // on every page, not just the first.
        if (!background.isEmpty())
            printer.SetBackground(background, false);
        const QString file = printer.PrintDoc(out.path());
        // Kept in the fixture because the printer is gone once this method returns.
        totalPages = printer.PageTotal();
        return file;
    }

    // No two words of a page overlap by more than the fraction a line
    // height loses to whole points.
    static void expectNoOverlap(const QList<PdfCheck::Word>& words)
    {
        // Compares each word with the later ones of its page. The inner loop stops at the first
        // word of another page, so it relies on the words being listed page by page.
        for (int i = 0; i < words.size(); ++i)
            for (int k = i + 1; k < words.size() && words[k].page == words[i].page; ++k) {
                const auto& a = words[i];
                const auto& b = words[k];
                // The length shared by two spans, negative when they are apart: 10-20 and 18-30
                // give 20 - 18 = 2. Words collide only if both directions exceed their tolerance,
                // so neighbours on a line or in a column pass.
                const double dx = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
                const double dy = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
                EXPECT_FALSE(dx > 1 && dy > 1.5) << a.text.toStdString() << " / " << b.text.toStdString()
                                                   << " on page " << a.page << " dy " << dy;
            }
    }

    // Every row's reference shows once, and above the footer.
    void expectRows(const QString& file, int first, int last) const
    {
        // Counts references over the whole document, so a row lost at a page break shows as 0 and
        // one printed on both sides of it as 2.
        QMap<QString, int> seen;
        for (const PdfCheck::Word& w : PdfCheck::Words(file)) {
            // The length keeps out other words with a capital R, such as "Report" and "Render" in
            // the titles.
            if (w.text.startsWith(QLatin1Char('R')) && w.text.size() == 5) {
                ++seen[w.text];
                EXPECT_LT(w.yMax, model.footerTop + 1) << w.text.toStdString();
            }
        }
        for (int i = first; i <= last; ++i)
            EXPECT_EQ(seen.value(QStringLiteral("R%1").arg(i, 4, 10, QLatin1Char('0'))), 1) << i;
    }

    TempFolders folders;
    // Catches the messages the printer would show. An empty log is how the tests assert that
    // nothing was reported.
    ScriptedPrompter::Scope prompter;
    // Receives the PDFs and the tests' own input files, and is removed with its content when the
    // test ends. A test that expects no file to be left must not write its own here first.
    QTemporaryDir out;
    ReportControl report{1};
    ReportPrintModel model;
    int pageHeight = 0;
    // Page total of the last render() call. Tests that make their own printer ask that printer
    // instead.
    int totalPages = 0;
};

QString longNote(int i)
{
    // Repeats the phrase one to five times by row: row 4 gets five, row 5 gets one. Neighbouring
    // rows thus differ in height, which a fixed row step would not survive.
    return QStringLiteral("Note %1: ").arg(i) + QStringLiteral("reviewed the draft agreement and called the client ").repeated(1 + i % 5);
}

} // namespace

TEST_F(RenderTest, WrappedNotesRunAcrossPagesWithEveryRowSubtotalAndTotal)
{
    setSpecs(true);
    const int a = addGroup(1, 70, longNote);
    // Continues the numbering at 71, so the references of both groups form one run that a single
    // expectRows() call can check.
    const int b = addGroup(71, 40, longNote);
    addTotal(a + b);
    const QString file = render();
    ASSERT_FALSE(file.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QFileInfo(file).absolutePath() == QDir(out.path()).absolutePath());
    EXPECT_TRUE(PdfCheck::QpdfCheckPasses(file));
    const int pages = PdfCheck::Pages(file);
    EXPECT_GT(pages, 3);
    EXPECT_EQ(totalPages, pages);
    EXPECT_EQ(PdfCheck::Info(file, QStringLiteral("Author")), QStringLiteral("Ada Author"));
    EXPECT_EQ(PdfCheck::Info(file, QStringLiteral("Title")), QStringLiteral("Render Test"));
    const QString shown = PdfCheck::Text(file);
    EXPECT_TRUE(shown.contains(money(a)));
    EXPECT_TRUE(shown.contains(money(b)));
    // Exactly one match: the grand total must not repeat in the footers of the other pages.
    EXPECT_EQ(shown.count(QStringLiteral("Total ") + money(a + b)), 1);
    // One arg() call replaces both markers, so with 5 pages this looks for "5/5", the count on the
    // last page. The next check looks for "1/5" on the first.
    EXPECT_TRUE(shown.contains(QStringLiteral("%1/%1").arg(pages)));
    EXPECT_TRUE(shown.contains(QStringLiteral("1/%1").arg(pages)));
    expectRows(file, 1, 110);
    expectNoOverlap(PdfCheck::Words(file));
    EXPECT_TRUE(prompter->Log().empty());
}

// Covers two ways a row's height can go wrong: an empty wrapped column has no lines to measure, so
// the other cells must set the step, and a 22 point note needs taller lines than the 10 point
// cells beside it.
TEST_F(RenderTest, RowsStepByTheirTallestCellWhateverTheEmptyOrTallOnes)
{
    struct Case {
        const char* name;
        int noteSize;
        bool notes;
    };
    for (const Case c : {Case{"empty last column", 10, false}, Case{"tall wrapped font", 22, true}}) {
        SCOPED_TRACE(c.name);
        // The model lives through the whole loop. Without this the second case would print the
        // first case's rows too, and the references would show twice.
        model.grids.clear();
        setSpecs(true);
        const int cents = addGroup(1, 90, [&](int i) { return c.notes ? longNote(i) : QString(); }, c.noteSize);
        const QString file = render();
        ASSERT_FALSE(file.isEmpty());
        EXPECT_TRUE(PdfCheck::QpdfCheckPasses(file));
        expectRows(file, 1, 90);
        expectNoOverlap(PdfCheck::Words(file));
        EXPECT_TRUE(PdfCheck::Text(file).contains(money(cents)));
    }
}

TEST_F(RenderTest, SubtotalLinesAtThePageBottomTurnThePage)
{
    setSpecs(false);
    // Find the row count whose last row ends right above the body bottom,
    // then check every count around it.
    for (int rows = 50; rows <= 64; ++rows) {
        model.grids.clear();
        const int cents = addGroup(1, rows, [](int) { return QString(); }, 10, false);
        const QString file = render();
        ASSERT_FALSE(file.isEmpty());
        const QList<PdfCheck::Word> words = PdfCheck::Words(file);
        bool found = false;
        for (const PdfCheck::Word& w : words) {
            // The sum can't be mistaken for a row's amount: 50 rows add up to 971.75, while even
            // row 64 is just 33.68. The position ties the match to the amount column.
            if (w.text == money(cents) && w.xMin > kAmountLeft) {
                found = true;
                EXPECT_LT(w.yMax, model.footerTop + 1) << rows;
            }
        }
        EXPECT_TRUE(found) << rows;
        expectRows(file, 1, rows);
        expectNoOverlap(words);
    }
}

TEST_F(RenderTest, LogoKeepsItsTransparency)
{
    QImage logo(40, 20, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the half that is not painted has to be cleared
    // first.
    logo.fill(Qt::transparent);
    // The temporary painter ends with this statement, so the picture is finished before the model
    // takes it.
    QPainter(&logo).fillRect(0, 0, 20, 20, QColor(200, 0, 0));
    model.logo = logo;
    model.logoPos = QPoint(300, 30);
    report.Page.LogoScale = 100;
    addGroup(1, 3, [](int) { return QString(); });
    const QString file = render();
    ASSERT_FALSE(file.isEmpty());
    // At 72 dots per inch a pixel is one point, so the page's coordinates can be used directly on
    // the picture.
    PdfCheck::run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                               QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                               QStringLiteral("1"), file, out.filePath(QStringLiteral("page"))});
    // Found by pattern because the tool adds the page number to the name, with a width that
    // depends on the page count. If nothing was written, value(0) gives an empty entry and the
    // null check below ends the test.
    const QImage page(QDir(out.path()).entryInfoList({QStringLiteral("page*.png")}).value(0).filePath());
    ASSERT_FALSE(page.isNull());
    // The logo starts at (300, 30), so this point is 10 points into its red left half. The point
    // at x 330 is 30 points in, in the clear half, where the white page must show through instead
    // of black or a box.
    EXPECT_EQ(page.pixelColor(310, 40).red(), 200);
    EXPECT_LT(page.pixelColor(310, 40).green(), 30);
    EXPECT_EQ(page.pixelColor(330, 40), QColor(Qt::white));
}

TEST_F(RenderTest, BackgroundPdfLiesUnderEveryPage)
{
    const QString background = out.filePath(QStringLiteral("letterhead.pdf"));
    {
        // The inner scope matters: the painter ends first and then the writer, which completes the
        // file before the printer reads it.
        QPdfWriter writer(background);
        QPainter p(&writer);
        p.setFont(ReportFonts::Font(QStringLiteral("DejaVu Sans"), 200, false));
        // In the writer's device units, by default 1200 to the inch, so the word stands 2.5 inches
        // down.
        p.drawText(QPointF(300, 3000), QStringLiteral("LETTERHEADMARK"));
    }
    setSpecs(true);
    addGroup(1, 80, longNote);
    const QString file = render({}, background);
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(PdfCheck::QpdfCheckPasses(file));
    const int pages = PdfCheck::Pages(file);
    EXPECT_GT(pages, 1);
    // Equal counts mean the mark is there once per page, neither missing on the continuation pages
    // nor laid down twice.
    EXPECT_EQ(PdfCheck::Text(file).count(QStringLiteral("LETTERHEADMARK")), pages);

    // A background that is no regular file is refused with a message; the
    // report still renders.
    const QString without = render({}, out.path());
    EXPECT_FALSE(without.isEmpty());
    EXPECT_EQ(PdfCheck::Text(without).count(QStringLiteral("LETTERHEADMARK")), 0);
    // The log covers the whole test, so one entry also shows that the first, valid background was
    // accepted without a message.
    EXPECT_EQ(prompter->Log().size(), 1u);
}

namespace {

// A background of one page of the size, drawn in the PDF's own terms (points
// from the bottom left): a red box, and a box and a word in the colour a
// page starts with, which it never sets.
QByteArray backgroundPdf(int width, int height, const QRect& redBox, const QRect& plainBox)
{
    // Writes a rectangle and fills it at once, in whatever fill colour is current at that point of
    // the content.
    const auto box = [](const QRect& r) {
        return QByteArray::number(r.x()) + ' ' + QByteArray::number(r.y()) + ' ' + QByteArray::number(r.width()) + ' '
               + QByteArray::number(r.height()) + " re f\n";
    };
    // The order carries the test: the plain box and the word come before "1 0 0 rg", so they rely
    // on a page's initial black. Moving the red box ahead would colour them too.
    const QByteArray content = box(plainBox) + "BT /F1 24 Tf 60 " + QByteArray::number(height / 2)
                               + " Td (LETTERHEADMARK) Tj ET\n1 0 0 rg " + box(redBox);
    QByteArray out = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    // Notes the object's byte offset before appending it, then numbers it by how many there are.
    // The first call becomes object 1, so the calls below must keep their order for references
    // such as "4 0 R" to hit the right object.
    const auto object = [&](const QByteArray& body) {
        offsets.append(out.size());
        out += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Count 1 /Kids [3 0 R] >>");
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(width) + ' '
           + QByteArray::number(height) + "] /Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >>");
    // The length is taken from the finished content, including the newline that ends its last box,
    // so "endstream" starts a line of its own.
    object("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream");
    object("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    const qsizetype xref = out.size();
    // One more than the objects written, since the table begins with the free entry 0: five
    // objects give a count of 6.
    out += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    // A table entry must be exactly 20 bytes, as readers find entries by multiplying: ten digits
    // of offset plus the ten characters that follow. The space before the newline is part of that
    // length.
    for (const qsizetype at : offsets)
        out += QByteArray::number(qlonglong(at)).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(qlonglong(xref)) + "\n%%EOF\n";
    return out;
}

} // namespace

TEST_F(RenderTest, AnAuthorAndABackgroundAreAddedWithoutWritingThePagesAgain)
{
    // In the page's right margin, from its top left, within the page's
    // middle half: the background's red box with the report's own blue box
    // over a corner of it, and the background's box of the page's first
    // colour.
    const QRect redBox(530, 220, 60, 50);
    // Lies wholly inside the red box, covering 535-554 by 225-244, so it can show blue only if the
    // report is drawn over the background.
    const QRect blueBox(535, 225, 20, 20);
    const QRect plainBox(530, 400, 50, 50);
    PrintDrawItem blue;
    blue.kind = SceneItemKind::Plain;
    // In the header section, so the box is expected on each page of the report.
    blue.section = LayoutSection::Header;
    blue.rect = blueBox;
    blue.filled = true;
    blue.fillColor = QColor(0, 0, 255);
    blue.lineColor = QColor(0, 0, 255);
    model.drawItems << blue;
    // The en dash and the u with umlaut check that a title beyond ASCII comes through the author's
    // addition unchanged.
    model.windowTitle = QString::fromUtf8("Render Test \xe2\x80\x93 M\xc3\xbcller (draft)");
    setSpecs(true);
    addGroup(1, 80, longNote);
    const int pageWidth = int(PDFReportPrinter::PageLayout(QString()).fullRectPoints().width());
    // The boxes must fit on the paper in use. On a narrower page the pixel checks would read
    // outside it and say nothing about the background.
    ASSERT_GT(pageWidth, redBox.right() + 2);

    struct Case {
        const char* name;
        bool firstPageOnly;
        // The background's page, fitted into the report's: its shape kept,
        // its middle at the page's middle.
        QSize size;
    };
    const Case cases[] = {
        {"every_page", false, QSize(pageWidth, pageHeight)},
        {"first_page_only", true, QSize(pageWidth, pageHeight)},
        {"wider_page_fitted", false, QSize(2 * pageWidth, pageHeight)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The smaller ratio makes the whole background fit. A page twice as wide gives min(0.5, 1)
        // = 0.5, so it fills the width and half the height, with a quarter of the page height left
        // free above and below.
        const double scale = std::min(double(pageWidth) / c.size.width(), double(pageHeight) / c.size.height());
        const QPointF offset((pageWidth - scale * c.size.width()) / 2, (pageHeight - scale * c.size.height()) / 2);
        // A box of the report's page in the background's own terms.
        const auto onBackground = [&](const QRect& r) {
            // Undoes the fit and turns the vertical axis round. QRect::bottom() is the last row
            // inside, hence the extra 1: the red box ends at 220 + 50 = 270, so at full size its
            // lower edge is pageHeight - 270 from the bottom. At scale 0.5 its left edge 530
            // becomes 1060 and its width 120.
            return QRect(qRound((r.x() - offset.x()) / scale), qRound((pageHeight - r.bottom() - 1 - offset.y()) / scale),
                         qRound(r.width() / scale), qRound(r.height() / scale));
        };
        const QString background = out.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(c.name)));
        ASSERT_TRUE(PreviewTestFiles::WriteBytes(
            background, backgroundPdf(c.size.width(), c.size.height(), onBackground(redBox), onBackground(plainBox))));
        PDFReportPrinter printer(report, model);
        printer.SetBackground(background, c.firstPageOnly);
        const QString file = printer.PrintDoc(out.path());
        ASSERT_FALSE(file.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(PdfCheck::QpdfCheckPasses(file));
        EXPECT_EQ(PdfCheck::Info(file, QStringLiteral("Author")), QStringLiteral("Ada Author"));
        EXPECT_EQ(PdfCheck::Info(file, QStringLiteral("Title")), model.windowTitle);
        const int pages = PdfCheck::Pages(file);
        // Needs pages after the first, or the first-page-only case would look the same as the
        // others.
        ASSERT_GT(pages, 2);
        const QString words = PdfCheck::Text(file);
        EXPECT_EQ(words.count(QStringLiteral("LETTERHEADMARK")), c.firstPageOnly ? 1 : pages);
        EXPECT_TRUE(words.contains(QStringLiteral("R0080")));

        // The rendered document stays as it was, the change added after it.
        QFile read(file);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        const QByteArray bytes = read.readAll();
        // An update appended to a PDF brings its own end marker, and its trailer points back to
        // the earlier table with /Prev. A document written anew would have a single marker and
        // fail here.
        EXPECT_EQ(bytes.count("%%EOF"), 2);
        EXPECT_TRUE(bytes.mid(bytes.indexOf("%%EOF")).contains("/Prev "));

        // The case name in the stem keeps the pictures of earlier cases, still in the same folder,
        // out of the listing below.
        const QString stem = out.filePath(QStringLiteral("shot-%1").arg(QLatin1String(c.name)));
        PdfCheck::run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                                   file, stem});
        // Sorted by name, which is page order because the tool pads the page numbers to equal
        // width. The loop below relies on it to pair shots[page - 1] with its page.
        const QFileInfoList shots = QDir(out.path()).entryInfoList(
            {QStringLiteral("shot-%1*.png").arg(QLatin1String(c.name))}, QDir::Files, QDir::Name);
        ASSERT_EQ(shots.size(), pages);
        for (int page = 1; page <= pages; ++page) {
            SCOPED_TRACE(page);
            const QImage shot(shots[page - 1].filePath());
            ASSERT_FALSE(shot.isNull());
            const bool under = !c.firstPageOnly || page == 1;
            // At (584, 264), near the lower right corner, clear of the blue box that ends at 554
            // across and 244 down.
            const QColor red = shot.pixelColor(redBox.right() - 5, redBox.bottom() - 5);
            const QColor plain = shot.pixelColor(plainBox.center());
            EXPECT_EQ(red, under ? QColor(255, 0, 0) : QColor(Qt::white)) << red.name().toStdString();
            // Black is the colour a page starts with. Another colour here would mean that the
            // report's drawing state had leaked into the background's content.
            EXPECT_EQ(plain, under ? QColor(Qt::black) : QColor(Qt::white)) << plain.name().toStdString();
            EXPECT_EQ(shot.pixelColor(blueBox.center()), QColor(0, 0, 255));
            // Nothing of the background outside its boxes.
            EXPECT_EQ(shot.pixelColor(redBox.left() - 6, plainBox.bottom() + 6), QColor(Qt::white));
        }
    }
}

TEST_F(RenderTest, CancelledOrFailedRenderLeavesNoFile)
{
    setSpecs(true);
    addGroup(1, 200, longNote);
    int asked = 0;
    // Answers false five times and true from the sixth call on, so the cancel comes after the work
    // has begun.
    EXPECT_TRUE(render([&] { return ++asked > 5; }).isEmpty());
    // A cancel is the user's own choice and brings no message, unlike the failure below.
    EXPECT_TRUE(prompter->Log().empty());
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());

    // A body too short for a single line can never be printed.
    model.footerHeight = pageHeight - (model.bodyTop + report.Page.FirstGroupOffset) - 4;
    setSpecs(false);
    EXPECT_TRUE(render().isEmpty());
    ASSERT_EQ(prompter->Log().size(), 1u);
    EXPECT_EQ(prompter->Log().front().message, QStringLiteral("A printing error has occurred. "));
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(RenderTest, TheProgressDialogsCancelEndsTheRenderingAndTheReportKeepsItsOwnFolder)
{
    setSpecs(true);
    addGroup(1, 200, longNote);
    QWidget window;
    RenderProgress progress(&window);
    EXPECT_EQ(progress.Dialog()->windowModality(), Qt::WindowModal);
    // A QProgressDialog normally waits some seconds before it shows. With 0 the first check is
    // enough to bring it up.
    progress.Dialog()->setMinimumDuration(0);
    auto check = progress.CancelCheck();
    EXPECT_FALSE(check());
    ASSERT_TRUE(progress.Dialog()->isVisible());
    // A Cancel pressed while the report renders reaches the next step's check.
    auto* button = progress.Dialog()->findChild<QPushButton*>();
    ASSERT_NE(button, nullptr);
    // Queued, so the click is delivered only when events are processed. The check that follows
    // returns true only if it lets them run itself.
    QMetaObject::invokeMethod(button, &QPushButton::click, Qt::QueuedConnection);
    EXPECT_TRUE(check());
    PDFReportPrinter cancelled(report, model);
    // A second check from the same progress still reports the cancel, so a printer started
    // afterwards stops as well.
    cancelled.SetCancelCheck(progress.CancelCheck());
    // Without a folder argument the file goes to the report's preview folder, which is checked
    // below to be empty after this cancelled run.
    EXPECT_TRUE(cancelled.PrintDoc().isEmpty());
    EXPECT_TRUE(prompter->Log().empty());

    // The preview goes into the report's private folder, the same one each
    // time, readable by this account only.
    const QString folder = report.PreviewFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(report.PreviewFolder(), folder);
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    PDFReportPrinter printer(report, model);
    const QString file = printer.PrintDoc();
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(QFileInfo(file).absolutePath(), QFileInfo(folder).absoluteFilePath());
}

TEST_F(RenderTest, ThePagesCountedAreThePagesDrawnWhateverHappensToTheReportMeanwhile)
{
    // One row whose wrapped note runs over many continuation pages.
    setSpecs(true);
    report.Page.HeaderOnFirstPageOnly = true;
    report.Page.FirstGroupOffset = 0;
    // The repeated note makes one row taller than a page many times over, so the page breaks fall
    // inside the row and not between rows.
    addGroup(1, 1, [](int) { return longNote(0).repeated(300); });
    PDFReportPrinter counted(report, model);
    const QString file = counted.PrintDoc(out.path());
    ASSERT_FALSE(file.isEmpty());
    EXPECT_GT(counted.PageTotal(), 4);
    EXPECT_EQ(PdfCheck::Pages(file), counted.PageTotal());

    // The same report, its layout changed while the rendering runs (as the
    // window may while a preview renders on its own thread): the printer
    // took the report when it was made, so its passes agree and the page
    // count stays true.
    PDFReportPrinter printer(report, model);
    // Waits for a page total before changing the report, so the change lands after the pages were
    // counted. An offset of 300 instead of 0 would move the row down and could alter the page
    // count if the printer still read the report. Returning false lets the rendering go on.
    printer.SetCancelCheck([&] {
        if (printer.PageTotal() > 0)
            report.Page.FirstGroupOffset = 300;
        return false;
    });
    const QString again = printer.PrintDoc(out.path());
    ASSERT_FALSE(again.isEmpty());
    EXPECT_EQ(printer.PageTotal(), counted.PageTotal());
    EXPECT_EQ(PdfCheck::Text(again), PdfCheck::Text(file));
    EXPECT_TRUE(prompter->Log().empty());
}

TEST_F(RenderTest, ABackgroundOfTooManyPagesOrThatIsNoRegularFileIsRefusedAtOnce)
{
    const QString many = out.filePath(QStringLiteral("many.pdf"));
    ASSERT_TRUE(PreviewTestFiles::WriteBytes(many, PreviewTestFiles::ManyPagePdf(200000)));
    const QString lying = out.filePath(QStringLiteral("lying.pdf"));
    ASSERT_TRUE(PreviewTestFiles::WriteBytes(lying, PreviewTestFiles::ManyPagePdf(5000, 1)));
    const QString fine = out.filePath(QStringLiteral("fine.pdf"));
    // Exactly the limit, which must still be accepted: the bound is inclusive.
    ASSERT_TRUE(PreviewTestFiles::WriteBytes(fine, PreviewTestFiles::ManyPagePdf(ReportPDFFinisher::kMaxBackgroundPages)));
    const QString fifo = out.filePath(QStringLiteral("pipe.pdf"));
    // Opening a named pipe for reading normally blocks until something opens it for writing. The
    // type has to be checked without such a wait, or the test would hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    const QString tooMany = ReportPDFFinisher::TooManyPagesText();
    const QString notRead = QStringLiteral("not a regular file of accepted size");
    const struct {
        // An empty error stands for a background that is accepted.
        QString path;
        QString error;
    } cases[] = {
        {fine, {}},
        {many, tooMany},
        {lying, tooMany},
        {QStringLiteral("/proc/self/pagemap"), notRead},
        {QStringLiteral("/dev/zero"), notRead},
        {fifo, notRead},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QString error;
        const QByteArray bytes = ReportPDFFinisher::ReadBackground(c.path, &error);
        EXPECT_EQ(error, c.error);
        // Bytes and error exclude each other: a refused file gives no partial content, and an
        // accepted one leaves the error empty.
        EXPECT_EQ(bytes.isEmpty(), !c.error.isEmpty());
    }

    // The report renders without it, and says why.
    addGroup(1, 3, [](int) { return QString(); });
    const QString file = render({}, lying);
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(PdfCheck::Pages(file), 1);
    // The message gives the file's name without its folder, and it is the single message of the
    // test.
    EXPECT_EQ(prompter->Messages(),
              QStringList{QStringLiteral("The background PDF \"lying.pdf\" could not be read: it lists more than "
                                         "1000 pages.")});
}

TEST(PageCountString, Styles)
{
    // Page 3 of 7 in the styles 1 to 5. Style 4 has two spaces after the word, and style 5 prints
    // nothing.
    EXPECT_EQ(PDFReportPrinter::PageCountString(1, QStringLiteral("Page"), 3, 7), QStringLiteral("3"));
    EXPECT_EQ(PDFReportPrinter::PageCountString(2, QStringLiteral("Page"), 3, 7), QStringLiteral("Page 3"));
    EXPECT_EQ(PDFReportPrinter::PageCountString(3, QStringLiteral("Page"), 3, 7), QStringLiteral("3/7"));
    EXPECT_EQ(PDFReportPrinter::PageCountString(4, QStringLiteral("Page"), 3, 7), QStringLiteral("Page  3/7"));
    EXPECT_EQ(PDFReportPrinter::PageCountString(5, QStringLiteral("Page"), 3, 7), QString());
}

TEST(PageCountString, ATotalNotKnownYetShowsAsAnEllipsis)
{
    // A total of 0 means not counted yet. It must not appear as "3/0".
    EXPECT_EQ(PDFReportPrinter::PageCountString(3, QStringLiteral("Page"), 3, 0), QStringLiteral("3/\u2026"));
    EXPECT_EQ(PDFReportPrinter::PageCountString(4, QStringLiteral("Page"), 1, 0), QStringLiteral("Page  1/\u2026"));
}

TEST_F(RenderTest, APageLimitEndsTheDocumentThereWithThePagesAsTheWholeRenderingDrawsThem)
{
    setSpecs(true);
    const int a = addGroup(1, 70, longNote);
    const int b = addGroup(71, 40, longNote);
    addTotal(a + b);
    const QString whole = render();
    const int pages = PdfCheck::Pages(whole);
    // Must exceed the limit of 2 used below, or nothing would be cut off.
    ASSERT_GT(pages, 3);
    // Each page's words, the page count left out.
    const auto pageWords = [](const QString& file, int page) {
        QStringList words;
        for (const PdfCheck::Word& w : PdfCheck::Words(file))
            if (w.page == page && !w.text.contains(QLatin1Char('/')))
                words << w.text;
        return words;
    };

    PDFReportPrinter limited(report, model);
    limited.SetPageLimit(2);
    const QString first = limited.PrintDoc(out.path());
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(limited.Truncated());
    EXPECT_TRUE(PdfCheck::QpdfCheckPasses(first));
    ASSERT_EQ(PdfCheck::Pages(first), 2);
    for (int page = 1; page <= 2; ++page)
        EXPECT_EQ(pageWords(first, page).join(QLatin1Char(' ')).toStdString(),
                  pageWords(whole, page).join(QLatin1Char(' ')).toStdString())
            << page;
    const QString shown = PdfCheck::Text(first);
    // The total is not known yet, and the report's totals are not reached.
    EXPECT_TRUE(shown.contains(QStringLiteral("1/\u2026"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("2/\u2026")));
    // The capital and the trailing space keep the "Subtotal:" labels from matching.
    EXPECT_FALSE(shown.contains(QStringLiteral("Total ")));

    // A limit the report stays within changes nothing.
    PDFReportPrinter roomy(report, model);
    // A limit equal to the page count is the edge case: the last page just fits, so the document
    // must not count as truncated.
    roomy.SetPageLimit(pages);
    const QString all = roomy.PrintDoc(out.path());
    EXPECT_FALSE(roomy.Truncated());
    EXPECT_EQ(PdfCheck::Text(all), PdfCheck::Text(whole));
    EXPECT_TRUE(prompter->Log().empty());
}

TEST_F(RenderTest, AQuietPrinterKeepsItsFailuresUntilTheyAreTold)
{
    // A body too short for a single line can never be printed.
    model.footerHeight = pageHeight - (model.bodyTop + report.Page.FirstGroupOffset) - 4;
    setSpecs(false);
    addGroup(1, 20, longNote, 10, false);
    PDFReportPrinter printer(report, model);
    // Has to be set before printing. The failure is then kept in the printer, and the log stays
    // empty until TellFailures().
    printer.SetQuiet(true);
    EXPECT_TRUE(printer.PrintDoc(out.path()).isEmpty());
    EXPECT_TRUE(prompter->Log().empty());
    printer.TellFailures();
    ASSERT_EQ(prompter->Log().size(), 1u);
    EXPECT_EQ(prompter->Log().front().message, QStringLiteral("A printing error has occurred. "));
    // Telling a failure uses it up, so a second call adds no message.
    printer.TellFailures();
    EXPECT_EQ(prompter->Log().size(), 1u);
}

TEST_F(RenderTest, APrinterReadsTheReportOnlyWhenItIsMade)
{
    setSpecs(true);
    addGroup(1, 70, longNote);
    const QString before = render();
    PDFReportPrinter printer(report, model);
    // The window goes on with its report while the printer renders.
    report.Page.PageCountType = 1;
    report.Page.FontSize = 30;
    Prefs::StringPrefs(Prefs::kReportPDFAuthor) = QStringLiteral("Someone Else");
    const QString after = printer.PrintDoc(out.path());
    EXPECT_EQ(PdfCheck::Text(after), PdfCheck::Text(before));
    EXPECT_EQ(PdfCheck::Info(after, QStringLiteral("Author")), QStringLiteral("Ada Author"));
}

TEST_F(RenderTest, ADocumentWithNothingToAddIsPassedOnAsItWasRendered)
{
    const QString rendered = out.filePath(QStringLiteral("rendered.pdf"));
    const QByteArray bytes = PreviewTestFiles::ManyPagePdf(3);
    ASSERT_TRUE(PreviewTestFiles::WriteBytes(rendered, bytes));
    const auto read = [](const QString& path) {
        QFile file(path);
        // A file that can't be opened reads as empty, which differs from the document's bytes and
        // so fails the comparison below.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    const QString plain = out.filePath(QStringLiteral("plain.pdf"));
    // With neither an author nor background bytes the result must match byte for byte, not merely
    // show the same pages.
    ASSERT_TRUE(ReportPDFFinisher::FinishFile(rendered, plain, QString(), QByteArray(), false));
    EXPECT_EQ(read(plain), bytes);

    // An author is written into the document.
    const QString signed_ = out.filePath(QStringLiteral("signed.pdf"));
    ASSERT_TRUE(ReportPDFFinisher::FinishFile(rendered, signed_, QStringLiteral("Ada Author"), QByteArray(), false));
    EXPECT_NE(read(signed_), bytes);
    EXPECT_EQ(PdfCheck::Pages(signed_), 3);
}

// A picture of a page for the screen holds what the page holds in the PDF:
// its lines of text and rules where a PDF reader draws them, at any scale.
TEST_F(RenderTest, APictureOfAPageShowsWhatItsPageInThePDFShows)
{
    setSpecs(true);
    const int a = addGroup(1, 70, longNote);
    const int b = addGroup(71, 40, longNote);
    addTotal(a + b);
    struct Case {
        int page;
        bool limited; // page 1 under a page limit, else the page as a range
        double scale;
    };
    const Case cases[] = {{1, true, 1.0}, {1, true, 1.5}, {3, false, 1.25}, {2, false, 0.75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " at " << c.scale);
        // Applied to both printers of a case, so the file and the picture come from the same page
        // choice and can be compared.
        const auto made = [&](PDFReportPrinter& printer) {
            if (c.limited)
                printer.SetPageLimit(1);
            else
                printer.SetPageRange(c.page, c.page);
        };
        PDFReportPrinter filed(report, model);
        made(filed);
        const QString file = filed.PrintDoc(out.path());
        ASSERT_FALSE(file.isEmpty());
        ASSERT_EQ(PdfCheck::Pages(file), 1);
        const QSizeF page = PDFReportPrinter::PageLayout(QString()).fullRectPoints().size();
        // The scale is pixels per point. Both pictures get this size, as they are compared pixel
        // against pixel.
        const QSize pixels = (page * c.scale).toSize();
        const QImage theirs = PdfCheck::PageImage(file, 1, pixels, out.path());
        ASSERT_FALSE(theirs.isNull());

        // A fresh printer, so the picture owes nothing to the state left by printing the file.
        PDFReportPrinter drawn(report, model);
        made(drawn);
        ASSERT_EQ(theirs.size(), pixels);
        QImage ours(pixels, QImage::Format_ARGB32_Premultiplied);
        ASSERT_TRUE(drawn.RenderImage(ours));
        EXPECT_EQ(drawn.Truncated(), filed.Truncated());
        // Asked in both directions: one way alone would accept a picture that has the right ink
        // plus a lot of its own. The margin below 1 leaves room for two renderers that smooth
        // edges differently.
        EXPECT_GE(PdfCheck::InkMet(ours, theirs), 0.9);
        EXPECT_GE(PdfCheck::InkMet(theirs, ours), 0.9);
    }
    EXPECT_TRUE(prompter->Log().empty());
}

// A picture whose pixels are still written elsewhere until its page is found
// (its memory made ready beside the count) is told once, before anything is
// drawn on it: the page drawn is the page drawn onto a picture ready at once.
TEST_F(RenderTest, APictureMadeReadyBesideTheCountIsDrawnWholeOnceReady)
{
    setSpecs(true);
    const int a = addGroup(1, 70, longNote);
    const int b = addGroup(71, 40, longNote);
    addTotal(a + b);
    // One pixel per point, the plain size of the page.
    const QSize pixels = PDFReportPrinter::PageLayout(QString()).fullRectPoints().size();
    // The first page is reached at once, while the third lies behind others that have to be passed
    // over first.
    for (const int page : {1, 3}) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        PDFReportPrinter plain(report, model);
        plain.SetPageRange(page, page);
        QImage expected(pixels, QImage::Format_ARGB32_Premultiplied);
        ASSERT_TRUE(plain.RenderImage(expected));

        PDFReportPrinter drawn(report, model);
        drawn.SetPageRange(page, page);
        QImage ours(pixels, QImage::Format_ARGB32_Premultiplied);
        int told = 0;
        // Stands in for the memory being made ready late. Filling with red wipes whatever was
        // drawn before the call, and red would also remain if the printer did not clear the page
        // afterwards, so the comparison below catches both.
        ASSERT_TRUE(drawn.RenderImage(ours, [&] {
            ++told;
            ours.fill(Qt::red);
        }));
        EXPECT_EQ(told, 1);
        EXPECT_TRUE(ours == expected);
    }
    EXPECT_TRUE(prompter->Log().empty());
}
