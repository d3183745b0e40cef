// The layout editor's page 1 against page 1 of the PDF the window writes,
// read back with pdftotext: the same rows, in each report type's own layout
// and with a wrapped notes column.
#include "reports/window/ReportWinTestFixture.h"

#include "reports/engine/ReportLayout.h"
#include "reports/window/ReportLayoutEditor.h"
#include "reports/window/LayoutPageFrame.h"
#include "reports/window/LayoutSelection.h"
#include "ui/HCMenu.h"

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
        window = Open(c.type);
        ASSERT_NE(window, nullptr);
        window->resize(900, 1000);
        window->show();
        window->SetEditMode(true);
        QApplication::processEvents();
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
