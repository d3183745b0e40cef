// The layout editor's page 1 against page 1 of the PDF the window writes,
// read back with pdftotext: the same rows, in each report type's own layout
// and with a wrapped notes column.
#include "reports/window/ReportWinTestFixture.h"

#include "data/CurrencyFormat.h"
#include "reports/engine/FieldId.h"
#include "reports/engine/ReportLayout.h"
#include "reports/window/ReportLayoutEditor.h"
#include "reports/window/LayoutPageFrame.h"
#include "reports/window/LayoutSelection.h"
#include "reports/output/PDFReportPrinter.h"
#include "reports/window/items/ReportFonts.h"
#include "ui/HCMenu.h"

#include <QImage>
#include <QPainter>
#include <set>

namespace {

class EditorPrintedPageTest : public ReportWinTest {
protected:
    ~EditorPrintedPageTest() override = default;

    // Entries whose notes begin with a name of their own ("Row<id>"), so a
    // row is known on the page and in the PDF; wordy notes run to a few
    // lines once wrapped.
    void AddNamedEntries(int count, bool wordy)
    {
        AddEntries(count);
        Exec(wordy ? QStringLiteral("UPDATE DataEntryTable SET de_Note = 'Row' || de_ID || ' ' || "
                                    "substr('Drafted and revised the engagement letter, then called the client "
                                    "about the open questions of the audit and noted the answers', 1, 30 + "
                                    "(de_ID * 37) % 90)")
                   : QStringLiteral("UPDATE DataEntryTable SET de_Note = 'Row' || de_ID"));
    }

    ReportWin* window = nullptr;
};

// The notes the editor's page shows: each grid column's rows drawn on it.
QStringList EditorPageNotes(ReportWinController& c)
{
    QStringList notes;
    for (int n = 0; n <= c.Build().GetGridCount(); ++n) {
        const ReportGrid* grid = c.Build().GetNthGrid(n);
        for (TextColumn* column : grid ? grid->Columns() : QList<TextColumn*>()) {
            for (int row = 1; column && row <= column->ShownRowCount(); ++row)
                if (column->Cell(row).startsWith(QLatin1String("Row")))
                    notes << column->Cell(row).section(QLatin1Char(' '), 0, 0);
        }
    }
    return notes;
}

// The editor's page drawn into a picture, kept in the test pictures folder
// for a look.
void KeepEditorPicture(ReportWinController& c, const QString& name)
{
    QGraphicsScene& scene = c.Page().Scene();
    QImage picture(scene.sceneRect().size().toSize(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        scene.render(&painter, QRectF(), scene.sceneRect());
    }
    picture.save(QDir(picturesFolder()).filePath(name + QStringLiteral(".png")));
}

// The notes' names on a page of the PDF, top to bottom.
QStringList PrintedNotes(const QString& pdf, int page)
{
    QStringList notes;
    for (const PdfCheck::Word& word : PdfCheck::Words(pdf))
        if (word.page == page && word.text.startsWith(QLatin1String("Row")))
            notes << word.text;
    return notes;
}

} // namespace

TEST_F(EditorPrintedPageTest, TheEditorsPageHoldsTheRowsThatPrintOnPageOne)
{
    const struct Case {
        ReportType type;
        int entries;
        bool wrapped;
    } cases[] = {
        // Two projects: the first ends on page 1 and the second begins
        // there, or the first runs on to page 2.
        {ReportType::MultiProject, 50, false},
        {ReportType::MultiProject, 90, false},
        {ReportType::DateRange, 90, false},
        {ReportType::Timekeeper, 90, false},
        {ReportType::MultiProject, 50, true},
        {ReportType::DateRange, 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << ", " << c.entries << " entries"
                                        << (c.wrapped ? ", notes wrapped" : ""));
        Exec(QStringLiteral("DELETE FROM DataEntryTable"));
        AddNamedEntries(c.entries, c.wrapped);
        window = OpenEditing(c.type);
        ASSERT_NE(window, nullptr);
        ReportWinController& controller = window->Controller();
        if (c.wrapped) {
            // The notes column wrapped by its "Wrap text" menu item.
            for (GridColumnSpec& spec : controller.Report()->Layout().columns)
                spec.wrap = 0;
            TextColumn* notes = nullptr;
            for (TextColumn* column : controller.Build().GetNthGrid(0)->Columns())
                if (column && column->RowCount() > 0 && column->Cell(1).startsWith(QLatin1String("Row")))
                    notes = column;
            ASSERT_NE(notes, nullptr);
            controller.LayoutEditor().Selection().MenuChooser = [](HCMenu& menu) -> HCMenu* {
                menu.SelectedItem = 0;
                return &menu;
            };
            controller.LayoutEditor().Frame().HandleColumnMouseDown(notes);
            ASSERT_TRUE(notes->WrapText);
            ASSERT_GT(notes->RowHeight(1), notes->LineSpacing) << "the first note takes more than a line";
            controller.MakeClean();
        }
        const QStringList shown = EditorPageNotes(controller);
        window->SetEditMode(false);
        const QString pdf = controller.Output().PDFPreviewFile();
        const QStringList printed = PrintedNotes(pdf, 1);
        ASSERT_FALSE(printed.isEmpty());
        ASSERT_FALSE(PrintedNotes(pdf, 2).isEmpty()) << "the report runs on to page 2";
        EXPECT_EQ(shown.join(QLatin1Char(' ')).toStdString(), printed.join(QLatin1Char(' ')).toStdString());
        controller.MakeClean();
        window->close();
        QApplication::processEvents();
    }
}

// Out of edit mode the window shows page 1 first as a picture drawn for
// the screen, then the pages of the PDF: the picture ends page 1 where the
// PDF's page 1 ends, in each report type's own layout and with a wrapped
// notes column.
TEST_F(EditorPrintedPageTest, ThePreviewsPictureOfPageOneHoldsTheRowsThatPrintOnPageOne)
{
    const struct Case {
        ReportType type;
        int entries;
        bool wrapped;
    } cases[] = {
        {ReportType::MultiProject, 50, false}, {ReportType::MultiProject, 90, false},
        {ReportType::DateRange, 90, false},    {ReportType::Timekeeper, 90, false},
        {ReportType::MultiProject, 50, true},  {ReportType::DateRange, 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << ", " << c.entries << " entries"
                                        << (c.wrapped ? ", notes wrapped" : ""));
        Exec(QStringLiteral("DELETE FROM DataEntryTable"));
        AddNamedEntries(c.entries, c.wrapped);
        Prefs::BoolPrefs(Prefs::kWrapNotesByDefault) = c.wrapped;
        window = Open(c.type);
        ASSERT_NE(window, nullptr);
        window->resize(900, 1000);
        window->show();
        QApplication::processEvents();
        ASSERT_TRUE(window->PreviewShown());
        ReportWinController& controller = window->Controller();
        // The picture as the window draws it, at the size it shows it.
        QSize pixels = window->PreviewPicturePixels();
        if (pixels.isEmpty())
            pixels = QSize(612, 792);
        QImage picture(pixels, QImage::Format_RGB32);
        picture.fill(Qt::white);
        PDFReportPrinter printer(*controller.Report(), controller.FieldDict());
        printer.SetPageLimit(1);
        printer.SetQuiet(true);
        ASSERT_TRUE(printer.RenderImage(picture));
        const PDFReportPrinter::FirstPageReach reach = printer.PageOneReach();
        // The notes of the rows the picture holds.
        QStringList shown;
        for (int n = 0; n <= controller.Build().GetGridCount(); ++n) {
            const ReportGrid* grid = controller.Build().GetNthGrid(n);
            if (!grid || (reach.grid >= 0 && n > reach.grid))
                continue;
            const int rows = reach.grid < 0 || n < reach.grid ? -1 : reach.rows;
            for (TextColumn* column : grid->Columns())
                for (int row = 1; column && row <= column->RowCount() && (rows < 0 || row <= rows); ++row)
                    if (column->Cell(row).startsWith(QLatin1String("Row")))
                        shown << column->Cell(row).section(QLatin1Char(' '), 0, 0);
        }
        const QString pdf = controller.Output().PDFPreviewFile();
        ASSERT_FALSE(pdf.isEmpty());
        const QStringList printed = PrintedNotes(pdf, 1);
        ASSERT_FALSE(printed.isEmpty());
        ASSERT_FALSE(PrintedNotes(pdf, 2).isEmpty()) << "the report runs on to page 2";
        EXPECT_EQ(shown.join(QLatin1Char(' ')).toStdString(), printed.join(QLatin1Char(' ')).toStdString());
        window->close();
        QApplication::processEvents();
    }
    Prefs::BoolPrefs(Prefs::kWrapNotesByDefault) = false;
}

TEST_F(EditorPrintedPageTest, EveryGroupsAmountsTakeTheSizeTheyPrintIn)
{
    Prefs::BoolPrefs(Prefs::kShowCents) = true;
    Prefs::BoolPrefs(Prefs::kThousandsSeparator) = true;
    // Amounts too wide for the charges column in one group, short ones in
    // the other: the report's total, wider still, sets every group's
    // amounts in one smaller size when printed.
    const struct Case {
        double first;
        double second;
    } cases[] = {{5.0, 987653.6}, {987653.6, 5.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
        Exec(QStringLiteral("DELETE FROM DataEntryTable"));
        for (int i = 0; i < 3; ++i) {
            Add({.project = Alpha, .day = kDay + i, .hours = 1, .net = c.first});
            Add({.project = Beta, .day = kDay + i, .hours = 1, .net = c.second});
        }
        window = Open(ReportType::MultiProject);
        ASSERT_NE(window, nullptr);
        window->resize(900, 1000);
        window->show();
        QApplication::processEvents();
        ReportWinController& controller = window->Controller();
        const QString pdf = controller.Output().PDFPreviewFile();
        // The printed amounts' heights, and that of a word in the column
        // font's own size.
        const QString first = CurrencyFormat::FormatCurr(c.first, false);
        const QString second = CurrencyFormat::FormatCurr(c.second, false);
        std::set<double> printed;
        double ownHeight = 0;
        for (const PdfCheck::Word& word : PdfCheck::Words(pdf)) {
            if (word.page == 1 && (word.text == first || word.text == second))
                printed.insert(std::round((word.yMax - word.yMin) * 100) / 100);
            if (word.text == QLatin1String("Research"))
                ownHeight = word.yMax - word.yMin;
        }
        ASSERT_EQ(printed.size(), 1u) << "the print sets every amount in one size: " << PdfCheck::Text(pdf).toStdString();
        ASSERT_GT(ownHeight, 0);
        const double printedScale = *printed.begin() / ownHeight;
        ASSERT_LT(printedScale, 0.99) << "the amounts print smaller than the column's font";
        for (const bool editing : {false, true}) {
            SCOPED_TRACE(editing ? "editing" : "the page's own view");
            window->SetEditMode(editing);
            QApplication::processEvents();
            int grids = 0;
            for (int n = 0; n <= controller.Build().GetGridCount(); ++n) {
                const ReportGrid* grid = controller.Build().GetNthGrid(n);
                for (TextColumn* column : grid ? grid->Columns() : QList<TextColumn*>()) {
                    if (!column || FieldIdOf(column->ID) != FieldId::Charges || column->RowCount() == 0)
                        continue;
                    ++grids;
                    const double scale =
                        ReportFonts::SizeOf(column->NumberFont()) / ReportFonts::SizeOf(column->GetQFont());
                    EXPECT_NEAR(scale, printedScale, 0.02) << "grid " << n << ", " << column->Cell(1).toStdString();
                }
            }
            EXPECT_EQ(grids, 2);
            KeepEditorPicture(controller, QStringLiteral("editor-amounts-%1-%2").arg(int(c.first)).arg(int(editing)));
        }
        window->SetEditMode(false);
        controller.MakeClean();
        window->close();
        QApplication::processEvents();
    }
}

TEST_F(EditorPrintedPageTest, AGroupsHeadingEndsPageOneOnlyWithItsRows)
{
    // The second project's heading: with 30 rows before it page 1 has room
    // for it and not for the rows it needs below it, and the print moves it
    // to page 2; with 20 it prints on page 1 with its rows.
    const struct Case {
        int before;
        int headingPage;
    } cases[] = {{30, 2}, {20, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " rows before the heading");
        Exec(QStringLiteral("DELETE FROM DataEntryTable"));
        for (int i = 0; i < c.before; ++i)
            Add({.project = Alpha, .day = kDay + i, .hours = 1, .net = 5.0});
        for (int i = 0; i < 3; ++i)
            Add({.project = Beta, .day = kDay + i, .hours = 1, .net = 7.0});
        window = OpenEditing(ReportType::MultiProject);
        ASSERT_NE(window, nullptr);
        ReportWinController& controller = window->Controller();
        KeepEditorPicture(controller, QStringLiteral("editor-heading-%1").arg(c.before));
        // What the editor's page shows of the second project: its heading
        // and its subtotal line's name.
        QStringList shown;
        // The texts of the lowest line.
        int lowest = 0;
        QStringList last;
        for (QGraphicsItem* item : controller.Page().Scene().items()) {
            auto* text = qobject_cast<TextRect*>(item->toGraphicsObject());
            if (!text || item->opacity() == 0.0)
                continue;
            const LayoutSection section = text->GetSection();
            if (section != LayoutSection::Body && section != LayoutSection::Subtotal)
                continue;
            if (text->Text.startsWith(QLatin1String("Baker:Review")))
                shown << text->Text;
            if (text->Top() > lowest) {
                lowest = text->Top();
                last.clear();
            }
            if (text->Top() == lowest)
                last << text->Text;
        }
        window->SetEditMode(false);
        const QString pdf = controller.Output().PDFPreviewFile();
        int headingPage = 0;
        QStringList pageOne;
        for (const PdfCheck::Word& word : PdfCheck::Words(pdf)) {
            if (word.text == QLatin1String("Baker:Review") && headingPage == 0)
                headingPage = word.page;
            if (word.page == 1)
                pageOne << word.text;
        }
        ASSERT_EQ(headingPage, c.headingPage) << PdfCheck::Text(pdf).toStdString();
        if (c.headingPage == 2) {
            EXPECT_TRUE(shown.isEmpty()) << "shown on the editor's page 1: " << shown.join(QLatin1String(", ")).toStdString();
            // The editor's page 1 ends as the printed one: with the first
            // project's subtotal line.
            EXPECT_TRUE(last.contains(QLatin1String("Acme:Audit Subtotal"))) << last.join(QLatin1String(", ")).toStdString();
            EXPECT_TRUE(pageOne.contains(QLatin1String("Subtotal")));
        } else {
            EXPECT_TRUE(shown.contains(QLatin1String("Baker:Review"))) << shown.join(QLatin1String(", ")).toStdString();
        }
        controller.MakeClean();
        window->close();
        QApplication::processEvents();
    }
}
