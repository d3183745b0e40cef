// Text on the layout editor's page against the same page printed: each
// text item's ink lies where the renderer puts it, with its offsets, line
// spacing, wrapping and a large bold title.
#include "reports/window/ReportWinTestFixture.h"

#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportGrid.h"
#include "reports/engine/ReportLayout.h"
#include "reports/output/PDFReportPrinter.h"
#include "reports/window/ReportLayoutEditor.h"
#include "reports/window/ReportPageBuild.h"
#include "reports/window/items/TextColumn.h"
#include "reports/window/items/TextRect.h"
#include "ui/HCMenu.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The box of the dark pixels inside the area; empty when there are none.
QRect inkIn(const QImage& image, const QRect& area)
{
    // A default QRect is null, and uniting with a null rectangle gives back the other one, so the
    // first dark pixel sets the box and later ones only widen it.
    QRect ink;
    // Callers widen their areas and may reach past the picture, where pixel() has no valid answer.
    // With no overlap the intersection is null, its bottom one less than its top, and the loops do
    // not run.
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// The runs of picture rows with ink between the columns left and right,
// from top to bottom (first and last row of each): the lines of text there.
// A run of one or two rows is the underline of the line above, left out.
QList<std::pair<int, int>> InkBands(const QImage& image, int left, int right, int top, int bottom)
{
    // Runs are gathered first and sorted out afterwards, since a run's height is known only once
    // it has ended. Greys up to 159 count as ink here, against 127 in inkIn, so thin antialiased
    // strokes do not split a line of text.
    QList<std::pair<int, int>> runs;
    bool inRun = false;
    for (int y = std::max(0, top); y <= std::min(bottom, image.height() - 1); ++y) {
        bool ink = false;
        // The scan of a row stops at its first dark pixel; one is enough to make the row part of a
        // run.
        for (int x = std::max(0, left); x <= std::min(right, image.width() - 1) && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 160;
        if (ink && !inRun)
            runs.append({y, y});
        // The last row moves along with each inked row, so a run that touches the bottom of the
        // area is complete without any closing step.
        if (ink)
            runs.last().second = y;
        inRun = ink;
    }
    QList<std::pair<int, int>> bands;
    // The difference is one less than the number of rows: a run from 10 to 11 gives 1 and is
    // dropped, one from 10 to 12 gives 2 and is kept.
    for (const std::pair<int, int>& run : std::as_const(runs))
        if (run.second - run.first >= 2)
            bands.append(run);
    return bands;
}

// Gives the tests two pictures of one page at the same scale, one pixel a point: the editor's
// scene and the first printed page. Positions of page items, layout values and PDF word boxes can
// therefore be compared with pixel rows and columns directly, without conversion.
class ReportWinEditorTextTest : public ReportWinTest {
protected:
    ReportWinEditorTextTest()
    {
        // The pictures are judged by their dark pixels alone, so these aids are switched off
        // before a test opens its window; marks they left on the page would be measured as text.
        Prefs::BoolPrefs(Prefs::kShowGrid) = false;
        Prefs::BoolPrefs(Prefs::kShowGuidelines) = false;
        Prefs::BoolPrefs(Prefs::kToolPaletteWanted) = false;
    }

    // The page as the editor paints it, one pixel a point.
    static QImage EditorPicture(ReportPage& page)
    {
        QImage picture(page.Specs[0], page.Specs[1], QImage::Format_RGB32);
        // A new QImage holds uninitialised memory, so without the fill stray dark values could
        // pass for ink.
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        // Source and target are the same rectangle, which keeps render() from scaling or shifting
        // the scene.
        page.Scene().render(&painter, QRectF(picture.rect()), QRectF(picture.rect()));
        return picture;
    }

    // Page 1 of the PDF at 72 dots an inch.
    QImage PrintedPicture(const QString& file)
    {
        // pdftoppm adds the page number and ".png" to this stem, with a number of digits that
        // depends on the document, hence the wildcard below. If no picture was made, value(0)
        // gives an empty file info and the result is a null image, which the caller has to check.
        const QString stem = QDir(output.path()).filePath(QStringLiteral("printed-page"));
        PdfCheck::run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                                   QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                   QStringLiteral("1"), file, stem});
        return QImage(QDir(output.path()).entryInfoList({QStringLiteral("printed-page*.png")}).value(0).filePath());
    }
};

} // namespace

TEST_F(ReportWinEditorTextTest, TextSitsWrapsAndClipsOnTheEditingPageAsItPrints)
{
    AddEntries(6);
    ReportWin* window = Open(ReportType::MultiProject);
    ASSERT_NE(window, nullptr);
    ReportWinController& c = window->Controller();
    const auto report = c.Report();
    report->Page.TitleSize = 26;
    report->Page.TitleBold = true;
    report->Title(QStringLiteral("Quarterly Billing Summary"));
    // Room for all four items: the lowest box ends at 165 + 40 = 205, and the area compared
    // reaches 30 further, to 235.
    report->Page.HeaderHeight = 260;
    struct Item {
        const char* name;
        const char* text;
        QRect rect;
        int align, leftOffset, topOffset, lineSpacing;
        bool wrap, resizable;
    };
    const Item items[] = {
        {"right aligned with offsets", "Matter 2026-17", {20, 90, 200, 20}, TextRect::kRight, 12, 7, 0, false, false},
        {"wrapped with line spacing", "Alpha beta gamma delta epsilon zeta", {300, 90, 90, 70}, TextRect::kLeft, 0, 0, 22,
         true, false},
        {"centred, moved down", "Centred note", {20, 170, 220, 20}, TextRect::kCentre, 0, 9, 0, false, false},
        {"resizable, narrower than its text", "Prepared for the partners only", {300, 165, 110, 40}, TextRect::kLeft, 0,
         3, 18, false, true},
    };
    // The IDs run from 101 in the order of the items. The loop after the window is in editing
    // counts the same way to find each item's text again, so both must go through the list in the
    // same order.
    int id = 101;
    for (const Item& item : items) {
        FieldSpec& field = report->Layout().AddField(FieldIdOf(id++));
        field.fieldText = QString::fromLatin1(item.text);
        field.SetSection(LayoutSection::Header);
        // Only the position is given here; the width and height follow with SetRect on the page's
        // own text.
        field.left = item.rect.left();
        field.top = item.rect.top();
    }
    window->resize(900, 1000);
    window->SetEditMode(true);
    QApplication::processEvents();
    ReportPage& page = c.Page();
    ASSERT_GT(page.Specs[0], 0);

    QList<TextRect*> shown;
    id = 101;
    for (const Item& item : items) {
        TextRect* text = nullptr;
        // The list can hold null entries, so each is tested before its ID is read.
        for (TextRect* field : page.HeaderFields())
            if (field && field->ID == id)
                text = field;
        ++id;
        ASSERT_NE(text, nullptr) << item.name;
        // The settings are made on the page's text, after the editor has built it, while the
        // printer below is given the report. The comparison thus also covers that both work from
        // the same settings.
        text->IsResizable(item.resizable);
        text->SetRect(item.rect);
        text->SetAlign(item.align);
        text->LeftOffset = item.leftOffset;
        text->TopOffset = item.topOffset;
        text->LineSpacing = item.lineSpacing;
        text->WrapText = item.wrap;
        text->AllowOffset = true;
        shown << text;
    }
    TextRect* title = page.TitleText();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->TextSize, 26);
    EXPECT_TRUE(title->Bold);
    // The title's box as the layout holds it, lower than its text.
    title->SetRect(QRect(150, 20, 420, 20));

    const QImage editor = EditorPicture(page);
    editor.save(QDir(picturesFolder()).filePath(QStringLiteral("report-window-editing-text.png")));
    // The whole window in editing, for review.
    window->show();
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().save(QDir(picturesFolder()).filePath(QStringLiteral("report-window-editing-texts.png"))));
    PDFReportPrinter printer(*report, c.FieldDict());
    const QString file = printer.PrintDoc(output.path());
    ASSERT_FALSE(file.isEmpty());
    const QImage printed = PrintedPicture(file);
    ASSERT_FALSE(printed.isNull());
    // Equal sizes are what make one pixel the same spot in both pictures; a Letter page, for
    // instance, is 612 by 792 in each.
    ASSERT_EQ(printed.size(), editor.size());

    // An ASSERT in here leaves only the lambda, so one failing item does not keep the others from
    // being compared, and the trace tells which item it was.
    const auto compare = [&](const char* name, const QRect& area) {
        SCOPED_TRACE(name);
        const QRect onScreen = inkIn(editor, area);
        const QRect onPaper = inkIn(printed, area);
        // Emptiness is checked before the edges: two null boxes both have left 0 and right -1 and
        // would agree on all four sides.
        ASSERT_FALSE(onPaper.isEmpty());
        ASSERT_FALSE(onScreen.isEmpty());
        // The two pictures come from different renderers whose antialiasing may darken an edge
        // pixel differently, hence one pixel of tolerance.
        EXPECT_NEAR(onScreen.left(), onPaper.left(), 1);
        EXPECT_NEAR(onScreen.right(), onPaper.right(), 1);
        EXPECT_NEAR(onScreen.top(), onPaper.top(), 1);
        EXPECT_NEAR(onScreen.bottom(), onPaper.bottom(), 1);
    };
    // The area is wider than the box so that text running over its edges is measured too, not cut
    // off alike in both pictures. The first box, 20 to 219 across, gives 0 to 279, just short of
    // the second item's area, which starts at 280.
    for (int n = 0; n < shown.size(); ++n)
        compare(items[n].name, shown[n]->Rect().adjusted(-20, -4, 60, 30));
    // The title's area spans rows 16 to 69, which takes in text taller than its box of 20 and
    // stays above the items at 90.
    compare("the 26 point bold title", title->Rect().adjusted(0, -4, 0, 30));
}

TEST_F(ReportWinEditorTextTest, InEditingTheBodyStopsAtTheFootersTop)
{
    // The check at the end says something only if the rows reach down to the footer, so there are
    // many of them.
    AddEntries(90);
    const QString note = QStringLiteral("Research into the many long questions of the matter at hand");
    // Rows of one line, then rows whose wrapped notes take three.
    for (const bool wrap : {false, true}) {
        SCOPED_TRACE(wrap ? "wrapped" : "one line a row");
        // The update has no WHERE, so every row carries the long note, and it runs before Open so
        // that the new report reads it. The note is pasted between SQL quotes and must hold no
        // apostrophe.
        if (wrap)
            Exec(QStringLiteral("UPDATE DataEntryTable SET de_Note = '%1'").arg(note));
        ReportWin* window = Open(ReportType::MultiProject);
        ASSERT_NE(window, nullptr);
        ReportWinController& c = window->Controller();
        window->resize(900, 1000);
        window->SetEditMode(true);
        QApplication::processEvents();
        ReportPage& page = c.Page();
        if (wrap) {
            // The column is found by what it shows, not by its place; rows count from 1, grids
            // from 0.
            TextColumn* notes = nullptr;
            for (TextColumn* column : c.Build().GetNthGrid(0)->Columns())
                if (column->Cell(1) == note)
                    notes = column;
            ASSERT_NE(notes, nullptr);
            // Stands in for the user: it picks the menu's first item, which switches wrapping, and
            // hands the menu back. It has to be set before the mouse press that asks for it.
            c.LayoutEditor().Selection().MenuChooser = [](HCMenu& menu) -> HCMenu* {
                menu.SelectedItem = 0;
                return &menu;
            };
            c.LayoutEditor().Frame().HandleColumnMouseDown(notes);
            ASSERT_TRUE(notes->WrapText);
            // Proves that the note really takes more than one line; otherwise this pass would only
            // repeat the unwrapped one.
            ASSERT_GT(notes->RowHeight(1), notes->LineSpacing);
        }
        // What the footer holds itself is left out of the picture.
        for (TextRect* field : page.FooterFields())
            if (field)
                field->Visible(false);
        for (TextRect* field : page.ReportTotals())
            if (field)
                field->Visible(false);
        // Labels come from the whole page, so only those of the footer section are hidden.
        for (int n = 0; n < page.GetLabelCount(); ++n)
            if (LabelText* label = page.GetNthLabel(n); label && label->GetSection() == LayoutSection::Footer)
                label->Visible(false);
        const QImage editor = EditorPicture(page);
        editor.save(QDir(picturesFolder())
                        .filePath(wrap ? QStringLiteral("report-window-editing-body-wrapped.png")
                                       : QStringLiteral("report-window-editing-body.png")));
        // The top three rows are left out and the height is cut by as many, so the bottom stays
        // put: a footer at 700 of height 50 is searched from 703 to 749.
        const QRect footer(0, page.footer.Top + 3, page.Specs[0], page.footer.Height - 3);
        EXPECT_TRUE(inkIn(editor, footer).isEmpty()) << inkIn(editor, footer).top();
    }
}

TEST_F(ReportWinEditorTextTest, AWrappedCellShowsEveryLineItPrintsAndWhatFollowsMovesDown)
{
    AddEntries(6);
    const QString note = QStringLiteral("Research into the many long questions of the matter at hand, held with "
                                        "the client at length");
    // The order matters: every note becomes short first, then the entry with the lowest ID gets
    // the long one. The other way round the long note would be overwritten.
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_Note = 'Brief'"));
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_Note = '%1' WHERE de_ID = (SELECT MIN(de_ID) FROM "
                        "DataEntryTable)")
             .arg(note));
    ReportWin* window = Open(ReportType::MultiProject);
    ASSERT_NE(window, nullptr);
    ReportWinController& c = window->Controller();
    window->resize(900, 1000);
    window->SetEditMode(true);
    QApplication::processEvents();
    ReportPage& page = c.Page();
    ReportGrid* grid = c.Build().GetNthGrid(0);
    ReportGrid* next = c.Build().GetNthGrid(1);
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(next, nullptr);
    ASSERT_FALSE(next->Columns().isEmpty());
    TextColumn* notes = nullptr;
    for (TextColumn* column : grid->Columns())
        if (column->Cell(1) == note)
            notes = column;
    ASSERT_NE(notes, nullptr);
    // Any column but the notes will do, so the last one is taken when the notes come first.
    TextColumn* other = grid->Columns().front() == notes ? grid->Columns().back() : grid->Columns().front();
    ASSERT_GE(notes->RowCount(), 3);
    const QList<TextRect*> subtotals = grid->LineFields(ReportGrid::kPrimaryLine);
    ASSERT_FALSE(subtotals.isEmpty());
    c.LayoutEditor().Selection().MenuChooser = [](HCMenu& menu) -> HCMenu* {
        menu.SelectedItem = 0;
        return &menu;
    };

    // Top and height are read at each call, so the same lambda follows the column when wrapping
    // makes it taller. The sides are drawn in by one pixel to miss ink of the neighbours: left 100
    // and width 80 give columns 101 to 178.
    const auto bandsOf = [&](const QImage& picture, const TextColumn* column) {
        return InkBands(picture, column->Left() + 1, column->Left() + column->Width() - 2, column->Top(),
                        column->Top() + column->Height());
    };
    // Unwrapped, every row is one line, one line spacing below the last.
    const QImage flat = EditorPicture(page);
    const QList<std::pair<int, int>> flatBands = bandsOf(flat, notes);
    ASSERT_EQ(flatBands.size(), notes->RowCount());
    const int step = flatBands[1].first - flatBands[0].first;
    EXPECT_NEAR(step, c.Report()->Page.ColumnTextLeading, 1);
    // These positions are kept as plain numbers because the same objects are moved by the wrapping
    // and asked again afterwards.
    const int subtotalTop = subtotals.front()->Top();
    const int nextTop = next->Columns().front()->Top();
    const int bodyEnd = c.Build().bottom;

    // Wrapped through the column's "Wrap text" item.
    c.LayoutEditor().Frame().HandleColumnMouseDown(notes);
    ASSERT_TRUE(notes->WrapText);
    const QImage wrapped = EditorPicture(page);
    wrapped.save(QDir(picturesFolder()).filePath(QStringLiteral("report-window-editing-wrapped.png")));
    const QList<std::pair<int, int>> bands = bandsOf(wrapped, notes);
    // Three lines for the long cell, then one a row.
    ASSERT_EQ(bands.size(), 3 + notes->RowCount() - 1);

    // The printout sets the cell in the same three lines, and the next row
    // as far below them.
    PDFReportPrinter printer(*c.Report(), c.FieldDict());
    const QString file = printer.PrintDoc(output.path());
    ASSERT_FALSE(file.isEmpty());
    // Splitting at spaces leaves the comma on "hand,", as it stands in the printed word. "Brief"
    // is added so that the rows after the long cell are found too.
    const QStringList noteWords = QString(note + QStringLiteral(" Brief")).split(QLatin1Char(' '));
    QList<double> printedTops;
    for (const PdfCheck::Word& word : PdfCheck::Words(file)) {
        if (word.page != 1 || word.xMin < notes->Left() || word.xMin > notes->Left() + notes->Width()
            || word.yMin < page.body.Top || !noteWords.contains(word.text))
            continue;
        // Words of one line share nearly the same top, so a top within a point of a known one adds
        // nothing: 200.0 and 200.4 make one line, 212.0 a second.
        if (std::none_of(printedTops.begin(), printedTops.end(),
                         [&](double top) { return std::abs(top - word.yMin) < 1; }))
            printedTops.append(word.yMin);
    }
    std::sort(printedTops.begin(), printedTops.end());
    // Index 3 is read below: three lines of the long cell and the first line of the next row.
    // Later rows may add more.
    ASSERT_GE(printedTops.size(), 4);
    for (int line = 1; line <= 3; ++line) {
        SCOPED_TRACE(line);
        // Distances from the first line are compared, not the tops themselves, because ink starts
        // lower than the top of a PDF word's box.
        EXPECT_NEAR(bands[line].first - bands[0].first, printedTops[line] - printedTops[0], 1.5);
    }
    // The other columns' next row starts where the wrapped column's does.
    const QList<std::pair<int, int>> otherBands = bandsOf(wrapped, other);
    ASSERT_EQ(otherBands.size(), other->RowCount());
    // Bands 0 to 2 are the long cell's lines, so band 3 is the second row, which is band 1 in a
    // column that did not wrap.
    EXPECT_NEAR(otherBands[1].first, bands[3].first, 1);

    // What lies below moves down by what the row grew, and clears the rows.
    const int grown = bands[3].first - bands[0].first - step;
    EXPECT_GT(grown, 0);
    EXPECT_NEAR(subtotals.front()->Top() - subtotalTop, grown, 1);
    EXPECT_GT(subtotals.front()->Top(), bands.last().second);
    EXPECT_NEAR(next->Columns().front()->Top() - nextTop, grown, 1);
    EXPECT_GT(next->Columns().front()->Top(), subtotals.front()->Top());
    EXPECT_NEAR(c.Build().bottom - bodyEnd, grown, 1);

    // Unwrapped again, the page is as it was.
    c.LayoutEditor().Frame().HandleColumnMouseDown(notes);
    ASSERT_FALSE(notes->WrapText);
    // QImage compares pixel by pixel, so this allows no tolerance: anything left out of its old
    // place by the move down and back would show.
    EXPECT_EQ(EditorPicture(page), flat);
}
