// The layout editor's texts, custom header and footer fields, the
// page-count and print-date fields, drawn items, the header art and the
// totals refresh, driven through a report window's controller.
#include "reports/window/ReportWinStandInFixture.h"

#include "reports/window/LayoutHistory.h"

#include "core/FileChooser.h"
#include "core/Globals.h"
#include "core/Locations.h"
#include "data/CurrencyFormat.h"
#include "data/DBOps.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/engine/ReportSubTotals.h"
#include "reports/engine/modReport.h"
#include "reports/window/ReportPageBuild.h"
#include "reports/window/ReportWinController.h"
#include "reports/window/items/LogoCanvas.h"
#include "reports/window/items/Overlay.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/TextRect.h"
#include "reports/window/items/SelectionRect.h"
#include "reports/window/items/ToolboxItemWindow.h"
#include "support/ScriptedChooser.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsScene>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

namespace {

class ReportWinContentTest : public ReportWinStandInTest {
protected:
    // Six entries on consecutive days, shared by two projects in turn: even numbers go to Alpha
    // (net 100, 102, 104) and odd ones to Beta (101, 103, 105), so that a report over several
    // projects has lines for both.
    ReportWinContentTest()
    {
        for (int i = 0; i < 6; ++i)
            Add({.project = i % 2 ? Beta : Alpha, .day = kDay + i, .hours = 1.5, .net = 100.0 + i});
    }

    // A project report's window, in layout editing.
    ReportWinController& OpenEditing()
    {
        // Set first, as Controller() follows this pointer and the next line already uses it.
        shown = &OpenStandIn(ReportType::MultiProject);
        Edit(Controller(), true);
        EXPECT_TRUE(Controller().EditMode());
        return Controller();
    }

    // The page's fields with the id.
    static QList<TextRect*> FieldsWithID(const ReportPage& page, int id)
    {
        // Gathers every match instead of stopping at the first, so a test that expects a size of 1
        // also notices a second field made by mistake. The callers check the size before they call
        // first(), which must not be used on an empty list.
        QList<TextRect*> found;
        for (int n = 0; n < page.GetFieldCount(); ++n) {
            // The null test comes before the ID is read, so an empty place among the fields is
            // passed over.
            if (TextRect* field = page.GetNthField(n); field && field->ID == id)
                found << field;
        }
        return found;
    }


    // Writes a plain picture of the given size into the test's output folder and returns its path.
    // The size matters to the callers, who work out the art's expected size on the page from it.
    QString Picture(const QString& name, QSize size)
    {
        QImage picture(size, QImage::Format_RGB32);
        // A new QImage of a given size holds undefined pixels until it is filled.
        picture.fill(Qt::darkGreen);
        const QString path = QDir(output.path()).filePath(name);
        // QImage takes the file format from the suffix, so the name needs one that Qt can write,
        // such as .png.
        EXPECT_TRUE(picture.save(path));
        return path;
    }

    // Valid only once shown is set; there is no null check.
    ReportWinController& Controller() const { return *shown->controller; }

    // Refers to the entry that OpenStandIn returned. The test does not own it and must not delete
    // it.
    RecordingReportWindows::Shown* shown = nullptr;
};

} // namespace

// Each answer is handed to the prompter before the call that asks for it, as the question is put
// and answered within that call. Most steps then compare the text on the page with the text in the
// layout, since an edit has to reach both.
TEST_F(ReportWinContentTest, FieldTitleAndBusinessTextsAreAskedTrimmedAndRecorded)
{
    ReportWinController& controller = OpenEditing();
    const auto report = controller.Report();
    prompter->AnswerText(QStringLiteral("Prepared for"));
    controller.LayoutEditor().Content().MakeCustomHeaderFooterField(LayoutSection::Header);
    const QList<TextRect*> custom = FieldsWithID(controller.Page(), 101);
    ASSERT_EQ(custom.size(), 1);
    TextRect* field = custom.first();
    // Adding the field is a change too. Marking the layout clean here lets the next Dirty check
    // speak for the text edit alone.
    controller.MakeClean();

    // A change of letter case or of blanks at the ends changes nothing.
    prompter->AnswerText(QStringLiteral("  PREPARED FOR "));
    controller.LayoutEditor().Content().ChangeFieldText(field);
    const ScriptedPrompter::Asked& asked = prompter->Log().back();
    EXPECT_EQ(asked.message, QStringLiteral("New field text:"));
    EXPECT_EQ(asked.request.form, PromptRequest::Form::MultiLine);
    EXPECT_EQ(asked.request.defaultText, QStringLiteral("Prepared for"));
    EXPECT_EQ(asked.request.limit, 255);
    EXPECT_EQ(field->GetText(), QStringLiteral("Prepared for"));
    EXPECT_FALSE(controller.Dirty());

    // The blank in front and the return at the end are trimmed away, but the words differ from the
    // old ones, so this counts as a change.
    prompter->AnswerText(QStringLiteral(" Prepared for the board\r"));
    controller.LayoutEditor().Content().ChangeFieldText(field);
    EXPECT_EQ(field->GetText(), QStringLiteral("Prepared for the board"));
    EXPECT_EQ(report->Layout().Field(FieldIdOf(101))->fieldText, QStringLiteral("Prepared for the board"));
    EXPECT_TRUE(controller.Dirty());

    // The title keeps its place and takes its new text in the layout.
    TextRect* title = controller.Page().TitleText();
    ASSERT_NE(title, nullptr);
    // Taken before the edit, because the new text may give the title another width while its
    // corner has to stay put.
    const QPoint place(title->Left(), title->Top());
    prompter->AnswerText(QStringLiteral("Quarterly Billing"));
    controller.LayoutEditor().Content().ChangeTitleText();
    EXPECT_EQ(title->GetText(), QStringLiteral("Quarterly Billing"));
    EXPECT_EQ(report->Title(), QStringLiteral("Quarterly Billing"));
    EXPECT_EQ(QPoint(title->Left(), title->Top()), place);
    // The layout holds the title's width as well, and it has to follow the width of the new text.
    EXPECT_EQ(report->Page.TitleWidth, title->Width());

    // The business information: Yes stores it in the data file as typed.
    FieldSpec& info = report->Layout().AddField(FieldId::BusinessInfo);
    info.SetSection(LayoutSection::Header);
    info.left = 300;
    info.top = 20;
    controller.RefreshReport();
    const QList<TextRect*> infos = FieldsWithID(controller.Page(), -43);
    ASSERT_EQ(infos.size(), 1);
    // Apostrophes, an ampersand, a comma and a return in the middle: the text is equal when read
    // back only if storing it alters none of them.
    const QString business = QStringLiteral("O'Brien & Kay, 'Counsel'\rMain St.");
    // One edit asks two questions: first for the text, then whether it becomes the default.
    prompter->AnswerText(business);
    prompter->AnswerBool(true);
    controller.LayoutEditor().Content().ChangeFieldText(infos.first());
    EXPECT_TRUE(Told().contains(QStringLiteral("Set default?")));
    EXPECT_EQ(ReportPageBuild::GetBusinessInfo(), business);
    EXPECT_EQ(report->Layout().Field(FieldId::BusinessInfo)->fieldText, business);
    // With No, the two texts part: the layout takes the new one while the stored default remains
    // the one with O'Brien.
    prompter->AnswerText(QStringLiteral("Only this layout"));
    prompter->AnswerBool(false);
    controller.LayoutEditor().Content().ChangeFieldText(infos.first());
    EXPECT_EQ(ReportPageBuild::GetBusinessInfo(), business);
    EXPECT_EQ(report->Layout().Field(FieldId::BusinessInfo)->fieldText, QStringLiteral("Only this layout"));
    // Told() is a list, and contains() on a list matches whole entries. Joining the entries turns
    // this into a search for part of a message, so the failure is found whatever details follow
    // it.
    EXPECT_FALSE(Told().join(QLatin1Char('|')).contains(QStringLiteral("There was a problem saving your business information.")));
    // Without a data file the default cannot be stored: the user is told,
    // and the layout keeps the new text.
    DBOps::SetDataDB(nullptr);
    prompter->AnswerText(QStringLiteral("No file"));
    prompter->AnswerBool(true);
    controller.LayoutEditor().Content().ChangeFieldText(infos.first());
    EXPECT_TRUE(Told().contains(
        QStringLiteral("There was a problem saving your business information. No data file is open, so nothing could "
                       "be saved. The default business information was not changed. Quit Quillmark Manager and start "
                       "it again, so that it opens its data file \"%1\"; then try again.")
            .arg(QDir::toNativeSeparators(Locations::DataFile(QStringLiteral("Quillmark Manager Data.qm7m"))))))
        << Told().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(report->Layout().Field(FieldId::BusinessInfo)->fieldText, QStringLiteral("No file"));
}

TEST_F(ReportWinContentTest, CustomFieldsTakeTheNextIdsAndStandOnThePageAtOnce)
{
    ReportWinController& controller = OpenEditing();
    const auto report = controller.Report();
    // Font and size are fixed before the first field is made, as the height of 42 expected below
    // belongs to three lines at size 10.
    report->Page.FieldFont.clear();
    report->Page.FieldSize = 10;
    const ReportPage& page = controller.Page();

    // Blanks alone are trimmed to nothing, so no field is made and the layout stays clean. No
    // number is used up either: the next field still gets 101.
    prompter->AnswerText(QStringLiteral("   "));
    controller.LayoutEditor().Content().MakeCustomHeaderFooterField(LayoutSection::Header);
    EXPECT_EQ(report->Layout().Field(FieldIdOf(101)), nullptr);
    EXPECT_FALSE(controller.Dirty());

    // The returns split the text into three lines, so the first field is a tall one that the
    // second has to keep clear of.
    prompter->AnswerText(QStringLiteral("one\rtwo\rthree"));
    controller.LayoutEditor().Content().MakeCustomHeaderFooterField(LayoutSection::Header);
    prompter->AnswerText(QStringLiteral("Second"));
    controller.LayoutEditor().Content().MakeCustomHeaderFooterField(LayoutSection::Header);
    EXPECT_EQ(prompter->Log().back().request.form, PromptRequest::Form::MultiLine);
    // The header's own fields are numbered from 101 in the order they are made. Both the layout's
    // row and the page's field are checked, and the page must hold each just once.
    for (const int id : {101, 102}) {
        ASSERT_NE(report->Layout().Field(FieldIdOf(id)), nullptr) << id;
        ASSERT_EQ(FieldsWithID(page, id).size(), 1) << id;
        TextRect* field = FieldsWithID(page, id).first();
        // On the page itself: it scrolls with the page.
        EXPECT_EQ(field->scene(), &page.Scene());
        EXPECT_TRUE(field->Deletable);
        // The overlay has to be there at once, without a refresh, since selecting an item in the
        // editor goes through its overlay.
        EXPECT_NE(field->MyOverlay(), nullptr);
    }
    // Both in the header, the second not over the first.
    const TextRect* first = FieldsWithID(page, 101).first();
    const TextRect* second = FieldsWithID(page, 102).first();
    // The header as a rectangle in page coordinates, with Specs[0] as its width. QRect::contains
    // also accepts a field that touches the edge from inside.
    const QRect header(0, 0, page.Specs[0], page.header.Height);
    EXPECT_TRUE(header.contains(first->Rect())) << first->Left() << "," << first->Top();
    EXPECT_TRUE(header.contains(second->Rect())) << second->Left() << "," << second->Top();
    EXPECT_FALSE(second->Rect().intersects(first->Rect()));
    EXPECT_EQ(FieldsWithID(page, 101).first()->Height(), 42);
    EXPECT_TRUE(report->Layout().Field(FieldIdOf(101))->height.Is(42));
    EXPECT_TRUE(controller.Dirty());

    // A page built from a layout holding 101 and 102 goes on from 103.
    controller.RefreshReport();
    prompter->AnswerText(QStringLiteral("Third"));
    controller.LayoutEditor().Content().MakeCustomHeaderFooterField(LayoutSection::Header);
    EXPECT_NE(report->Layout().Field(FieldIdOf(103)), nullptr);

    prompter->AnswerText(QStringLiteral("Thank you"));
    // Footer fields have a number run of their own from 201, untouched by the three header fields
    // made before.
    controller.LayoutEditor().Content().MakeCustomHeaderFooterField(LayoutSection::Footer);
    ASSERT_NE(report->Layout().Field(FieldIdOf(201)), nullptr);
    // The layout stores the top relative to the section, while the field on the page has the
    // absolute one: 20 here, footer.Top + 20 there.
    EXPECT_TRUE(report->Layout().Field(FieldIdOf(201))->top.Is(20));
    EXPECT_EQ(report->Layout().Field(FieldIdOf(201))->Section(), LayoutSection::Footer);
    ASSERT_EQ(FieldsWithID(page, 201).size(), 1);
    EXPECT_EQ(FieldsWithID(page, 201).first()->Top(), page.footer.Top + 20);
}

TEST_F(ReportWinContentTest, PageCountAndPrintDateFieldsAreAddedOnceAndRemovedByNone)
{
    ReportWinController& controller = OpenEditing();
    const auto report = controller.Report();
    const ReportPage& page = controller.Page();
    // Type 0 stands for none. Asking to show the print date while its type is 0 must therefore add
    // nothing and leave the layout clean.
    report->Page.PageCountType = 0;
    report->Page.PrintDateType = 0;
    controller.LayoutEditor().Content().ShowSpecialFooterField(FieldId::PrintDate);
    EXPECT_TRUE(FieldsWithID(page, 33).isEmpty());
    EXPECT_FALSE(controller.Dirty());

    controller.LayoutEditor().Content().HandlePrintDatePageCountItem(true, 3);
    EXPECT_EQ(report->Page.PageCountType, 3);
    ASSERT_EQ(FieldsWithID(page, 32).size(), 1);
    TextRect* count = FieldsWithID(page, 32).first();
    EXPECT_EQ(count->GetText(), QStringLiteral("1/??"));
    EXPECT_EQ(count->Left(), 20);
    EXPECT_EQ(count->Top(), page.footer.Top + 20);
    ASSERT_NE(report->Layout().Field(FieldId::PageCount), nullptr);
    EXPECT_TRUE(report->Layout().Field(FieldId::PageCount)->top.Is(20));
    EXPECT_EQ(report->Layout().Field(FieldId::PageCount)->fieldText, QStringLiteral("1/??"));
    EXPECT_TRUE(controller.Dirty());

    // Again: no second field; one left above the footer comes back into it.
    count->Top(page.footer.Top - 30);
    controller.LayoutEditor().Content().HandlePrintDatePageCountItem(true, 1);
    ASSERT_EQ(FieldsWithID(page, 32).size(), 1);
    EXPECT_EQ(count->Top(), page.footer.Top + 20);
    EXPECT_EQ(count->GetText(), QStringLiteral("1"));

    controller.LayoutEditor().Content().HandlePrintDatePageCountItem(false, 1);
    ASSERT_EQ(FieldsWithID(page, 33).size(), 1);
    // Only the start is compared, because the rest of the text depends on the day the test runs.
    EXPECT_TRUE(FieldsWithID(page, 33).first()->GetText().startsWith(Prefs::StringPrefs(Prefs::kPrintDateWord)));

    // None removes exactly the page-count field, its overlay and its row.
    const int overlays = int(Overlay::InScene(&page.Scene()).size());
    // The overlays are counted while both fields stand, so one fewer means that only the page
    // count's overlay went. The print date must keep its field and its row in the layout.
    controller.LayoutEditor().Content().HandlePrintDatePageCountItem(true, 0);
    EXPECT_EQ(Overlay::InScene(&page.Scene()).size(), overlays - 1);
    EXPECT_EQ(report->Page.PageCountType, 0);
    EXPECT_TRUE(FieldsWithID(page, 32).isEmpty());
    EXPECT_EQ(report->Layout().Field(FieldId::PageCount), nullptr);
    EXPECT_EQ(FieldsWithID(page, 33).size(), 1);
    EXPECT_NE(report->Layout().Field(FieldId::PrintDate), nullptr);
}

TEST_F(ReportWinContentTest, DroppedItemsTakeTheirKindsSettingsAndDeletingThemRemovesTheirRows)
{
    ReportWinController& controller = OpenEditing();
    const auto report = controller.Report();
    ASSERT_TRUE(controller.LayoutEditor().Selection().DropTool(QStringLiteral("Rect"), QPointF(40, 10)));
    ASSERT_TRUE(controller.LayoutEditor().Selection().DropTool(QStringLiteral("HLine"), QPointF(140, 10)));
    ASSERT_EQ(report->Layout().drawItems.size(), 2);
    const DrawItemSpec rect = report->Layout().drawItems.first();
    EXPECT_TRUE(rect.id.Is(1001));
    EXPECT_TRUE(rect.width.Is(60));
    EXPECT_TRUE(rect.height.Is(60));
    EXPECT_TRUE(report->Layout().drawItems.last().id.Is(1002));
    controller.MakeClean();
    for (Overlay* overlay : Overlay::InScene(&controller.Page().Scene())) {
        if (DrawRect* item = overlay->ChildControl(); item && item->ID == 1002) {
            // A horizontal line can be made longer but not taller, so its height is the fixed
            // dimension.
            EXPECT_EQ(item->ResizeConstraint(), FixedDimension::Height);
        }
    }

    // The two items and the title selected: the items go, the title stays,
    // with one beep.
    for (Overlay* overlay : Overlay::InScene(&controller.Page().Scene())) {
        DrawRect* item = overlay->ChildControl();
        if (item && (item->ID == 1001 || item->ID == 1002 || item->ID == -5))
            overlay->SetSelected(true);
    }
    // Earlier steps may have beeped as well, so the count is taken just before and only the
    // difference is checked.
    const int beeps = prompter->Beeps();
    // A mixed selection is not refused as a whole: what can be deleted goes, and the title,
    // selected by its ID -5, gives a single beep.
    controller.LayoutEditor().Selection().DoDelete();
    EXPECT_TRUE(report->Layout().drawItems.isEmpty());
    EXPECT_EQ(prompter->Beeps(), beeps + 1);
    EXPECT_NE(controller.Page().TitleText(), nullptr);
    EXPECT_TRUE(controller.Dirty());
    // With no item to delete, the call reports false.
    EXPECT_FALSE(controller.LayoutEditor().Selection().DoDrawItemDelete(nullptr));
}

TEST_F(ReportWinContentTest, DeletedHeaderArtKeepsItsPlaceAndScaleThroughUndoAndRedo)
{
    ReportWinController& controller = OpenEditing();
    const auto report = controller.Report();
    // Stands in for the sheet that asks for the scale, so the test does not wait for a user. It
    // has to be set before AddHeaderArt, which asks for the scale.
    controller.LayoutEditor().Content().ScaleAsker = [](int) { return std::optional<int>(40); };
    const QString logo = Picture(QStringLiteral("logo.png"), {300, 120});
    chooser->answers.push_back(logo);
    controller.LayoutEditor().Content().AddHeaderArt();
    ASSERT_EQ(report->Page.LogoFile, logo);

    // Deleting clears only the file name. Undo brings the name back and redo clears it again,
    // while left 30, top 15 and scale 40 stay in the layout throughout.
    controller.LayoutEditor().Content().DeleteHeaderArt();
    ASSERT_TRUE(report->Page.LogoFile.isEmpty());
    controller.Undo();
    EXPECT_EQ(report->Page.LogoFile, logo);
    controller.History().Redo();
    EXPECT_TRUE(report->Page.LogoFile.isEmpty());
    // Art added later starts from them.
    EXPECT_EQ(report->Page.LogoLeft, 30);
    EXPECT_EQ(report->Page.LogoTop, 15);
    EXPECT_EQ(report->Page.LogoScale, 40);
}

TEST_F(ReportWinContentTest, HeaderArtIsAddedWhereItCoversNoneOfTheHeadersFields)
{
    // Opens its window itself, because this test needs a single project's report and OpenEditing
    // shows one over several projects.
    shown = &OpenStandIn(ReportType::Project);
    Edit(Controller(), true);
    ReportWinController& controller = Controller();
    const auto report = controller.Report();
    controller.LayoutEditor().Content().ScaleAsker = [](int) { return std::optional<int>(50); };
    chooser->answers.push_back(Picture(QStringLiteral("logo.png"), {300, 120}));
    controller.LayoutEditor().Content().AddHeaderArt();
    LogoCanvas* art = controller.Page().GetLogo();
    ASSERT_NE(art, nullptr);
    const QRect placed = art->Rect();
    // Half of 300 by 120. The place is not compared with fixed numbers, as it depends on where the
    // header's fields leave room; it only has to match the one stored in the layout.
    EXPECT_EQ(placed.size(), QSize(150, 60));
    EXPECT_EQ(QPoint(report->Page.LogoLeft, report->Page.LogoTop), placed.topLeft());
    const ReportPage& page = controller.Page();
    EXPECT_GE(placed.top(), page.header.Top);
    // QRect::bottom() is top + height - 1, so art 60 high with its top at 15 has its bottom at 74.
    EXPECT_LE(placed.bottom(), page.header.Top + page.header.Height);
    QStringList covered;
    // Counts the text fields that were really compared. Without it, a page with an empty header
    // would pass, as nothing could be covered.
    int fields = 0;
    for (QGraphicsItem* graphic : page.Scene().items()) {
        // The scene also holds graphics that are no DrawRect, for which the cast gives null; these
        // are skipped, as are the art itself, hidden items and items of other sections.
        auto* item = dynamic_cast<DrawRect*>(graphic);
        if (!item || item == art || !item->isVisible() || item->GetSection() != LayoutSection::Header)
            continue;
        auto* text = qobject_cast<TextRect*>(item);
        fields += text ? 1 : 0;
        // Two rectangles intersect only if they share a pixel: art that ends at x 179 does not
        // cover a field starting at 180. Covered items are gathered by text or ID so that a
        // failure names them.
        if (item->Rect().intersects(placed))
            covered << (text ? text->GetText() : QString::number(item->ID));
    }
    EXPECT_GE(fields, 2);
    EXPECT_TRUE(covered.isEmpty()) << covered.join(QLatin1Char('|')).toStdString();
}

TEST_F(ReportWinContentTest, HeaderArtIsAddedScaledMovedAndDeleted)
{
    ReportWinController& controller = OpenEditing();
    const auto report = controller.Report();
    // Answers for the scale sheet, used from the front. An empty queue answers with nullopt, which
    // counts as Cancel, and asked records the value each sheet opened with.
    std::deque<std::optional<int>> scales;
    QList<int> asked;
    controller.LayoutEditor().Content().ScaleAsker = [&](int value) {
        asked << value;
        std::optional<int> answer = scales.empty() ? std::nullopt : scales.front();
        if (!scales.empty())
            scales.pop_front();
        return answer;
    };

    const QString logo = Picture(QStringLiteral("logo.png"), {300, 120});
    chooser->answers.push_back(logo);
    scales = {50};
    controller.LayoutEditor().Content().AddHeaderArt();
    // New art is offered at 100 percent; the answer of 50 makes 150 by 60 out of 300 by 120.
    EXPECT_EQ(asked, QList<int>{100});
    EXPECT_EQ(chooser->prompts.last(), QStringLiteral("Please locate the graphics file to display in this print layout."));
    EXPECT_EQ(report->Page.LogoFile, logo);
    EXPECT_EQ(report->Page.LogoScale, 50);
    LogoCanvas* art = controller.Page().GetLogo();
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->Rect(), QRect(30, 15, 150, 60));
    EXPECT_TRUE(art->Visible());
    EXPECT_TRUE(controller.Dirty());

    // A cancelled sheet keeps the scale; five percent is refused and asked
    // again.
    controller.MakeClean();
    asked.clear();
    // No answer is queued, so this call is cancelled.
    controller.LayoutEditor().Content().HandleArtScale();
    EXPECT_EQ(report->Page.LogoScale, 50);
    EXPECT_EQ(art->Width(), 150);
    EXPECT_FALSE(controller.Dirty());
    scales = {5, 20};
    controller.LayoutEditor().Content().HandleArtScale();
    // The first 50 is from the cancelled call. The second call opens with 50 again, is answered
    // with 5, and after the refusal asks once more starting from that 5. Five itself is refused,
    // as the value must be greater; 20 is taken.
    EXPECT_EQ(asked, (QList<int>{50, 50, 5}));
    EXPECT_EQ(Told().count(QStringLiteral("Please enter a value greater than five percent.")), 1);
    EXPECT_EQ(report->Page.LogoScale, 20);
    // 20 percent of 300 by 120 is 60 by 24, at an unchanged corner.
    EXPECT_EQ(art->Rect(), QRect(30, 15, 60, 24));
    EXPECT_TRUE(controller.Dirty());
    // Undone, the art is asked at its scale before.
    controller.Undo();
    EXPECT_EQ(report->Page.LogoScale, 50);
    art = controller.Page().GetLogo();
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->Rect(), QRect(30, 15, 150, 60));
    controller.History().Redo();
    art = controller.Page().GetLogo();
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->Rect(), QRect(30, 15, 60, 24));

    // A file that is no picture is told as such; the layout keeps its art.
    const QString notes = output.filePath(QStringLiteral("notes.png"));
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The name ends in .png but the content is text, so the refusal has to come from reading the
    // file, not from its name. It is closed first so that the bytes are on disk.
    file.write("no picture");
    file.close();
    chooser->answers.push_back(notes);
    controller.LayoutEditor().Content().AddHeaderArt();
    EXPECT_TRUE(Told().contains(QStringLiteral("The file \"notes.png\" does not hold a picture that can be displayed.")));
    EXPECT_EQ(report->Page.LogoFile, logo);

    // Dragged within the header, the art's place is stored.
    controller.MakeClean();
    // The press at 35, 20 lies inside the art, whose corner is at 30, 15. Dragging to 45, 22 moves
    // it by 10 and 2, so 40 and 17 are stored.
    ASSERT_TRUE(art->PressAt(QPointF(35, 20)));
    art->DragTo(QPointF(45, 22));
    art->ReleaseAt(QPointF(45, 22));
    EXPECT_EQ(report->Page.LogoLeft, 40);
    EXPECT_EQ(report->Page.LogoTop, 17);
    EXPECT_TRUE(controller.Dirty());
    // Built again, the page shows it there at its scale.
    controller.RefreshReport();
    art = controller.Page().GetLogo();
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->Rect(), QRect(40, 17, 60, 24));

    // A file gone from its place is asked for; one found that is no
    // picture leaves the layout naming the old file.
    const QString gone = output.filePath(QStringLiteral("gone.png"));
    // The name is put straight into the layout for a file that was never written, so showing the
    // art has to ask for another one. The chooser answers with the text file and holds its own
    // copy of that path.
    report->Page.LogoFile = gone;
    controller.Build().PictureFileChooser = [notes] { return notes; };
    const int beeps = prompter->Beeps();
    EXPECT_FALSE(controller.Build().ShowLogoArt());
    EXPECT_EQ(report->Page.LogoFile, gone);
    EXPECT_EQ(prompter->Beeps(), beeps + 1);
    EXPECT_EQ(Told().last(), QStringLiteral("There is a problem showing your Header image graphic."));
    // Put back so that the deletion below starts from a layout that names real art.
    report->Page.LogoFile = logo;

    controller.LayoutEditor().Content().DeleteHeaderArt();
    EXPECT_TRUE(report->Page.LogoFile.isEmpty());
    // The art item is hidden rather than destroyed, so it can still be asked here. The scale
    // outlives the file name.
    EXPECT_FALSE(art->Visible());
    EXPECT_EQ(report->Page.LogoScale, 20);
}

TEST_F(ReportWinContentTest, RefreshedTotalsKeepThePagesFormatAndSkipOtherAndClosedFields)
{
    // No window is needed: page and builder work alone. The page is declared first and so outlives
    // the builder made on it.
    ReportPage page;
    ReportPageBuild build(page, 0);
    // Makes a total field reading "old" and enters it among the page's totals, so any field that
    // still reads "old" after the refresh was left alone.
    const auto total = [&](FieldId id) {
        TextRect* field = build.MakeTotalField(QStringLiteral("old"), QStringLiteral("DejaVu Sans"), 10, id);
        page.AddReportTotal(field);
        return field;
    };
    TextRect* money = total(ReportSubTotals::kTotalID);
    TextRect* hours = total(ReportSubTotals::kHoursID);
    TextRect* balance = total(FieldId::InvoiceBalance);
    TextRect* closed = total(ReportSubTotals::kNetID);
    // Closed before the refresh, which must then pass it over; the pointer is not used again.
    closed->Close();
    ReportSubTotals totals;
    // Only two of the four fields get a new figure. The balance has none here, so it must keep its
    // text rather than be blanked or set to zero.
    totals.AddTotal(1234.5, ReportSubTotals::kTotalID);
    totals.AddTotal(7.25, ReportSubTotals::kHoursID);
    build.RefreshTotalFields(totals);
    EXPECT_EQ(money->GetText(), ReportPageBuild::FormatTotal(ReportSubTotals::kTotalID, 1234.5));
    EXPECT_EQ(money->GetText(), CurrencyFormat::FormatCurr(1234.5, true));
    // The two currency formats differ for 1234.5, so the check before it does tell which of them
    // the refresh used.
    EXPECT_NE(money->GetText(), CurrencyFormat::FormatCurr(1234.5, false));
    EXPECT_EQ(hours->GetText(), CurrencyFormat::FormatHours(7.25, false));
    EXPECT_EQ(balance->GetText(), QStringLiteral("old"));
    // Four were entered and one closed, which leaves three.
    EXPECT_EQ(page.ReportTotals().size(), 3);
}
