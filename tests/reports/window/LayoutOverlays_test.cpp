// The layout editor driven through the page's overlays and labels: select
// and move with the mover lines and the label following, a label's new text,
// the field menu (hide, show, align), the body labels' drag and the labels
// hidden for the whole report.
#include "reports/window/ReportWinStandInFixture.h"
#include "reports/window/FakeLayoutEditorHost.h"
#include "reports/window/LayoutContent.h"
#include "reports/window/LayoutOverlays.h"
#include "reports/window/LayoutPageWriteBack.h"
#include "reports/window/LayoutSelection.h"

#include "core/Globals.h"
#include "core/Prompter.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/engine/modReport.h"
#include "reports/window/ReportWinController.h"
#include "reports/window/items/LabelText.h"
#include "reports/window/items/LayoutClicks.h"
#include "reports/window/items/Overlay.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/TextRect.h"
#include "reports/window/items/SelectionRect.h"
#include "reports/window/items/ToolboxItemWindow.h"
#include "ui/HCMenu.h"

#include <QApplication>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

constexpr FieldId kClientField = FieldIdOf(60);

// OpenEditing must run before Controller() or the finders, because they go through the shown
// pointer, which is null until then.
class ReportWinOverlaysTest : public ReportWinStandInTest {
protected:
    // Preferences outlive a single test, so those that matter here are set before each one. With
    // snapping off, a drag moves an item by exactly the distance given.
    ReportWinOverlaysTest()
    {
        Prefs::BoolPrefs(Prefs::kSnapToGrid) = false;
        Prefs::BoolPrefs(Prefs::kHideLabelColons) = false;
        Prefs::BoolPrefs(Prefs::BoolPref{105}) = false;
        // The function captures this fixture, which is why the destructor has to take it out
        // again.
        LayoutClicks::SetClock([this] { return clock; });
        // Even entries go to Alpha and odd ones to Beta, one day apart, with hours 1 to 6 and net
        // 10 to 60.
        for (int i = 0; i < 6; ++i)
            Add({.project = i % 2 ? Beta : Alpha, .day = kDay + i, .hours = 1.0 + i, .net = 10.0 * (i + 1)});
    }
    // An empty function replaces the one that reads this fixture's clock, so later calls don't
    // reach a destroyed object.
    ~ReportWinOverlaysTest() override { LayoutClicks::SetClock({}); }

    // A report in layout editing whose header holds a labelled client field.
    ReportWinController& OpenEditing()
    {
        shown = &OpenStandIn(ReportType::MultiProject);
        report = Controller().Report();
        // The field is added before editing starts, so the page shown for editing already holds it
        // with its label.
        AddLabelledHeaderField(*report, kClientField);
        Edit(Controller(), true);
        // From here on Dirty() tells only of what the test itself does.
        Controller().MakeClean();
        return Controller();
    }

    // Searches the fields the page holds now, so call it again after anything that rebuilds the
    // page. Gives null when no header field has the id.
    TextRect* HeaderField(FieldId id) const
    {
        for (TextRect* field : Controller().Page().HeaderFields()) {
            if (field && field->ID == Id(id))
                return field;
        }
        return nullptr;
    }

    // Gives the first label in the page's own order that matches both section and Repositionable.
    // Body labels that can be dragged are found only with true; column headings are looked for
    // with the default.
    LabelText* FirstLabel(LayoutSection section, bool repositionable = false) const
    {
        const ReportPage& page = Controller().Page();
        for (int n = 0; n < page.GetLabelCount(); ++n) {
            LabelText* label = page.GetNthLabel(n);
            if (label && label->GetSection() == section && label->Repositionable == repositionable)
                return label;
        }
        return nullptr;
    }

    // Opens the overlay's contextual menu; the entries offered, the one
    // named chosen (none when empty).
    QStringList ContextMenu(ReportWinController& controller, Overlay* overlay, const QString& choose = {})
    {
        QStringList offered;
        // The chooser stands in for the user at the menu. It stops at the chosen entry, so the
        // list returned is complete only when nothing is chosen. Returning null dismisses the
        // menu, and an empty name does that because no entry has an empty text.
        controller.LayoutEditor().Selection().MenuChooser = [&](HCMenu& menu) -> HCMenu* {
            for (size_t i = 0; i < menu.Items.size(); ++i) {
                offered << menu.Items[i]->Text;
                if (menu.Items[i]->Text == choose) {
                    menu.SelectedItem = int(i);
                    return &menu;
                }
            }
            return nullptr;
        };
        // With another item selected, a press would only clear the selection, and no menu would
        // open.
        controller.Editor().ClearSelection();
        // The last argument makes this a contextual press. The menu runs inside the call, so the
        // list is filled when it returns.
        overlay->PressAt(8, 8, true);
        return offered;
    }

    ReportWinController& Controller() const { return *shown->controller; }

    // The start value is arbitrary; only the steps count. The tests add 10 to pair two presses and
    // 5000 to keep them apart.
    qint64 clock = 1'000'000;
    RecordingReportWindows::Shown* shown = nullptr;
    // Shared with the controller, so changes made through the page can be read here.
    std::shared_ptr<ReportControl> report;
};

} // namespace

TEST_F(ReportWinOverlaysTest, ADraggedFieldShowsItsMoverLinesAndIsRecordedWithItsLabelFollowing)
{
    ReportWinController& controller = OpenEditing();
    TextRect* field = HeaderField(kClientField);
    ASSERT_NE(field, nullptr);
    LabelText* label = field->GetFieldLabel();
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->Visible());
    Overlay* overlay = field->MyOverlay();
    ASSERT_NE(overlay, nullptr);

    overlay->PressAt(20, 8);
    EXPECT_TRUE(overlay->Selected());
    // The move is the difference from the press: 50 - 20 = 30 across and 20 - 8 = 12 down.
    overlay->DragTo(50, 20);
    // The pointer keeps its place on the overlay, which moved under it.
    overlay->DragTo(20, 8);
    // Six lines at the edges of the field and its label.
    for (int n = 0; n < 6; ++n)
        EXPECT_TRUE(controller.LayoutEditor().Overlays().MoverLineShown(n)) << n;
    EXPECT_EQ(controller.LayoutEditor().Overlays().MoverLineRect(0).left(), label->Left());
    EXPECT_EQ(controller.LayoutEditor().Overlays().MoverLineRect(1).left(), field->Left() + field->Width());
    EXPECT_EQ(controller.LayoutEditor().Overlays().MoverLineRect(2).top(), field->Top());
    EXPECT_EQ(controller.LayoutEditor().Overlays().MoverLineRect(4).left(), label->Left() + label->Width());
    EXPECT_EQ(controller.LayoutEditor().Overlays().MoverLineRect(5).left(), field->Left());
    // The lines reach over the whole page, not just the item: upright ones take the page height,
    // Specs()[1], and level ones its width, Specs()[0].
    EXPECT_EQ(controller.LayoutEditor().Overlays().MoverLineRect(0).height(), controller.Specs()[1]);
    EXPECT_EQ(controller.LayoutEditor().Overlays().MoverLineRect(2).width(), controller.Specs()[0]);
    // Released where the last drag ended, so the release adds no movement of its own.
    overlay->ReleaseAt(20, 8);
    for (int n = 0; n < 6; ++n)
        EXPECT_FALSE(controller.LayoutEditor().Overlays().MoverLineShown(n)) << n;

    EXPECT_TRUE(controller.Dirty());
    // Moved by 30 and 12, the field ends at 250 and 122. The next two checks want the same numbers
    // in the layout row, which is kept apart from the item on the page.
    EXPECT_EQ(field->Left(), 250);
    EXPECT_EQ(field->Top(), 122);
    EXPECT_EQ(report->Layout().Field(kClientField)->left.Number(), 250);
    EXPECT_EQ(report->Layout().Field(kClientField)->top.Number(), 122);
    // The label stands before the field, its gap kept.
    EXPECT_EQ(label->Left() + label->Width() + label->MarginWidth(), field->Left());
    EXPECT_EQ(label->Top(), field->Top());

    // With the field selected, a press on the title only clears the
    // selection; the next press selects the title.
    Overlay* title = controller.Page().TitleText()->MyOverlay();
    ASSERT_NE(title, nullptr);
    title->PressAt(20, 8);
    EXPECT_FALSE(title->Selected());
    EXPECT_FALSE(overlay->Selected());
    title->PressAt(20, 8);
    EXPECT_TRUE(title->Selected());
    title->ReleaseAt(20, 8);

    // No mover lines with the preference set, nor with two items selected.
    Prefs::BoolPrefs(Prefs::BoolPref{105}) = true;
    title->DragTo(30, 8);
    EXPECT_FALSE(controller.LayoutEditor().Overlays().MoverLineShown(0));
    title->ReleaseAt(30, 8);
    Prefs::BoolPrefs(Prefs::BoolPref{105}) = false;
    // Selected directly, because a press on this overlay would clear the title's selection instead
    // of adding to it.
    overlay->SetSelected(true);
    title->DragTo(40, 8);
    EXPECT_FALSE(controller.LayoutEditor().Overlays().MoverLineShown(0));
    title->ReleaseAt(40, 8);
}

TEST_F(ReportWinOverlaysTest, ADoubleClickedLabelTakesATrimmedNewTextIntoTheLayout)
{
    ReportWinController& controller = OpenEditing();
    TextRect* field = HeaderField(kClientField);
    ASSERT_NE(field, nullptr);
    LabelText* label = field->GetFieldLabel();
    ASSERT_NE(label, nullptr);
    Overlay* overlay = label->MyOverlay();
    ASSERT_NE(overlay, nullptr);
    // Labels cannot be resized: their hint says so once selected.
    overlay->PressAt(8, 8);
    EXPECT_EQ(overlay->toolTip(), QStringLiteral("This object cannot be resized"));
    // Callers must have pressed the overlay once already. The first release ends that press, and
    // the next one, 10 later, completes the double click. The 5000 at the end keeps the following
    // press from pairing with this one.
    const auto doubleClick = [&] {
        overlay->ReleaseAt(8, 8);
        clock += 10;
        overlay->PressAt(8, 8);
        overlay->ReleaseAt(8, 8);
        clock += 5000;
    };

    // A change of letter case alone changes nothing.
    prompter->AnswerText(QStringLiteral(" client "));
    doubleClick();
    // The question was asked, so the unchanged label below is due to the rule on the answer and
    // not to a double click that went unnoticed.
    ASSERT_FALSE(prompter->Log().empty());
    EXPECT_EQ(prompter->Log().back().kind, QStringLiteral("Ask"));
    EXPECT_EQ(prompter->Log().back().message, QStringLiteral("New label text:"));
    EXPECT_EQ(label->GetText(), QStringLiteral("Client:"));
    EXPECT_FALSE(controller.Dirty());

    // "Customer::" is stored without its colons; the label shows one, and
    // the field moves to follow the label's new width.
    prompter->AnswerText(QStringLiteral("  Customer::  "));
    overlay->PressAt(8, 8);
    doubleClick();
    EXPECT_EQ(label->GetText(), QStringLiteral("Customer:"));
    EXPECT_EQ(report->Layout().Field(kClientField)->label, QStringLiteral("Customer"));
    // Label, margin and field stay joined: the label's left plus its width and margin is the
    // field's left. A wider text therefore pushes the field to the right.
    EXPECT_EQ(label->Left() + label->Width() + label->MarginWidth(), field->Left());
    // The field moved without being dragged, and its row must still receive the new left.
    EXPECT_EQ(report->Layout().Field(kClientField)->left.Number(), field->Left());
    EXPECT_TRUE(controller.Dirty());

    // A saved invoice's labels take no new text.
    controller.MakeClean();
    controller.SetExistingInvoice(true);
    prompter->AnswerText(QStringLiteral("Buyer"));
    overlay->PressAt(8, 8);
    doubleClick();
    EXPECT_EQ(report->Layout().Field(kClientField)->label, QStringLiteral("Customer"));
    EXPECT_FALSE(controller.Dirty());
}

TEST_F(ReportWinOverlaysTest, AColumnHeadingTakesItsNewTextIntoItsColumn)
{
    ReportWinController& controller = OpenEditing();
    LabelText* heading = FirstLabel(LayoutSection::ColumnHeading);
    ASSERT_NE(heading, nullptr);
    // Kept as a number because the new text rebuilds the page, and the heading found above belongs
    // to the old one.
    const int id = heading->ID;
    // A single press is the header boundary's.
    EXPECT_FALSE(heading->RaiseMouseDown(3, 3));
    EXPECT_TRUE(std::none_of(prompter->Log().begin(), prompter->Log().end(),
                             [](const ScriptedPrompter::Asked& asked) { return asked.kind == QLatin1String("Ask"); }));
    clock += 10;
    prompter->AnswerText(QStringLiteral("Worked:"));
    heading->RaiseMouseDown(3, 3);
    QString stored;
    // The heading's text is kept under the column's id, so the column is found by id and not by
    // its place in the list.
    for (const GridColumnSpec& column : report->Layout().columns) {
        if (column.id.Is(id))
            stored = column.name;
    }
    EXPECT_EQ(stored, QStringLiteral("Worked"));
    EXPECT_TRUE(controller.Dirty());
    // The page was built again with the new heading.
    bool headingShown = false;
    const ReportPage& page = controller.Page();
    for (int n = 0; n < page.GetLabelCount(); ++n) {
        const LabelText* label = page.GetNthLabel(n);
        // Only the start is compared, since the label may show a colon that the stored name lacks.
        headingShown = headingShown || (label && label->GetSection() == LayoutSection::ColumnHeading && label->GetText().startsWith(QLatin1String("Worked")));
    }
    EXPECT_TRUE(headingShown);
}

TEST_F(ReportWinOverlaysTest, TheFieldMenuHidesShowsAndAlignsALabelAndRecordsItAtOnce)
{
    ReportWinController& controller = OpenEditing();
    TextRect* field = HeaderField(kClientField);
    ASSERT_NE(field, nullptr);
    const QStringList all{QStringLiteral("Show Tool Palette"), QStringLiteral("-"), QStringLiteral("Hide Label"),
                          QStringLiteral("Align label top to field top"),
                          QStringLiteral("Align label top to field bottom"),
                          QStringLiteral("Align label text to field text")};
    EXPECT_EQ(ContextMenu(controller, field->MyOverlay()), all);
    // The title has no label of its own, and neither has a label, so both menus end after the
    // palette entry.
    EXPECT_EQ(ContextMenu(controller, controller.Page().TitleText()->MyOverlay()),
              QStringList{QStringLiteral("Show Tool Palette")});
    EXPECT_EQ(ContextMenu(controller, field->GetFieldLabel()->MyOverlay()),
              QStringList{QStringLiteral("Show Tool Palette")});
    // Opening a menu and dismissing it is not a change.
    EXPECT_FALSE(controller.Dirty());

    // Each alignment levels the label with the field its own way and is
    // written into the field's row.
    struct Case {
        const char* entry;
        int align;
    };
    // Alignment 0 comes last so that it has to overwrite the 2 left by the row before; a write
    // that never happened would show.
    const Case cases[] = {{"Align label top to field bottom", 1}, {"Align label text to field text", 2},
                          {"Align label top to field top", 0}};
    for (const Case& c : cases) {
        ContextMenu(controller, field->MyOverlay(), QString::fromLatin1(c.entry));
        const LabelText* label = field->GetFieldLabel();
        EXPECT_EQ(field->LabelAlign, c.align);
        EXPECT_EQ(report->Layout().Field(kClientField)->labelAlign.Number(), c.align);
        EXPECT_EQ(report->Layout().Field(kClientField)->top.Number(), field->Top());
        switch (c.align) {
        case 1:
            // Here the bottom edges meet, whatever the two heights are.
            EXPECT_EQ(label->Top() + label->Height(), field->Top() + field->Height()) << c.entry;
            break;
        case 2:
            // The ends of the first text lines meet. With line spacings of 16 for the field and 12
            // for the label, the label stands 4 lower, and 4 + 12 = 16.
            EXPECT_EQ(label->Top(), field->Top() + field->LineSpacing - label->LineSpacing) << c.entry;
            break;
        default:
            EXPECT_EQ(field->Top(), label->Top()) << c.entry;
            break;
        }
        // Aligning moves things up or down only, so the gap across stays the same.
        EXPECT_EQ(label->Left() + label->Width() + label->MarginWidth(), field->Left()) << c.entry;
    }
    EXPECT_TRUE(controller.Dirty());

    // Hiding is recorded at once and outlives a rebuild of the page.
    controller.MakeClean();
    ContextMenu(controller, field->MyOverlay(), QStringLiteral("Hide Label"));
    EXPECT_FALSE(field->GetFieldLabel()->Visible());
    // The overlay has to go with its label, or an unseen label could still be pressed.
    EXPECT_FALSE(field->GetFieldLabel()->MyOverlay()->isVisible());
    EXPECT_EQ(report->Layout().Field(kClientField)->showLabel.Number(), 0);
    EXPECT_TRUE(controller.Dirty());
    controller.RefreshReport();
    // RefreshReport built new items, so the old pointer must not be used any more.
    field = HeaderField(kClientField);
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->GetFieldLabel(), nullptr);
    EXPECT_FALSE(field->GetFieldLabel()->Visible());
    // A hidden label has nothing to align, so the three align entries are missing.
    EXPECT_EQ(ContextMenu(controller, field->MyOverlay()),
              (QStringList{QStringLiteral("Show Tool Palette"), QStringLiteral("-"), QStringLiteral("Show Label")}));
    ContextMenu(controller, field->MyOverlay(), QStringLiteral("Show Label"));
    EXPECT_TRUE(field->GetFieldLabel()->Visible());
    EXPECT_EQ(report->Layout().Field(kClientField)->showLabel.Number(), 1);

    // "Show Tool Palette" leaves the item selected.
    ContextMenu(controller, field->MyOverlay(), QStringLiteral("Show Tool Palette"));
    EXPECT_TRUE(field->MyOverlay()->Selected());

    // A saved invoice opens no menu.
    controller.SetExistingInvoice(true);
    // An empty list means the chooser was never called, not that an empty menu was shown.
    EXPECT_TRUE(ContextMenu(controller, field->MyOverlay()).isEmpty());
}

TEST_F(ReportWinOverlaysTest, DraggingABodyLabelsGreyCopyMovesEveryBodyLabelAndIsStored)
{
    ReportWinController& controller = OpenEditing();
    LabelText* label = FirstLabel(LayoutSection::Body, true);
    ASSERT_NE(label, nullptr);
    // Counted before the grey copy exists, to show below that the copy is not one of the page's
    // labels.
    const int labels = controller.Page().GetLabelCount();

    EXPECT_TRUE(label->RaiseMouseDown(4, 4));
    LabelText* proxy = controller.LayoutEditor().Overlays().ProxyLabel();
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->ID, -5000);
    EXPECT_EQ(proxy->TextColor, QColor(200, 200, 200));
    EXPECT_EQ(proxy->GetText(), label->GetText());
    EXPECT_EQ(proxy->Left(), label->Left());
    EXPECT_EQ(controller.Page().GetLabelCount(), labels);

    // Worked out before the drag, while the label is still at its old place.
    const int left = label->Left() + 40;
    // The signal carries the distance moved, not a point on the label: with a press at 4 and a
    // drag of 40 the copy moves 40, not 36.
    emit label->MouseDrag(40, 4);
    EXPECT_EQ(proxy->Left(), left);
    EXPECT_TRUE(controller.LayoutEditor().Overlays().MoverLineShown(0));
    EXPECT_EQ(controller.LayoutEditor().Overlays().MoverLineRect(0).left(), left);
    label->ReleaseAt(40, 4);

    // The copy is gone, the new edge stored, every body label moved.
    EXPECT_EQ(controller.LayoutEditor().Overlays().ProxyLabel(), nullptr);
    EXPECT_FALSE(controller.LayoutEditor().Overlays().MoverLineShown(0));
    // One left edge is stored for the whole page, not one for each label, which is why all the
    // body labels move together.
    EXPECT_EQ(report->Page.BodyLabelLeft, left);
    int moved = 0;
    const ReportPage& page = controller.Page();
    for (int n = 0; n < page.GetLabelCount(); ++n) {
        const LabelText* body = page.GetNthLabel(n);
        if (!body || !body->Repositionable)
            continue;
        ++moved;
        EXPECT_EQ(body->Left(), left);
        // A field is held to its label's right edge only while the report shows labels.
        if (const TextRect* field = body->GetLabelFld(); field && report->Page.ShowLabels) {
            EXPECT_EQ(field->Left(), body->Left() + body->Width() + body->MarginWidth());
        }
    }
    // With fewer than two labels the loop would prove nothing beyond the one that was dragged.
    EXPECT_GE(moved, 2);
    EXPECT_TRUE(controller.Dirty());

    // Outside layout editing a label takes no press.
    controller.MarkEditMode(false);
    EXPECT_FALSE(label->RaiseMouseDown(4, 4));
    EXPECT_EQ(controller.LayoutEditor().Overlays().ProxyLabel(), nullptr);
}

TEST_F(ReportWinOverlaysTest, HidingTheLabelsIsALayoutChangeThePageFollows)
{
    ReportWinController& controller = OpenEditing();
    ASSERT_TRUE(report->Page.ShowLabels);
    controller.LayoutEditor().Overlays().HandleHideLabelsSelection();
    EXPECT_FALSE(report->Page.ShowLabels);
    EXPECT_TRUE(controller.Dirty());
    // Looked up only after the call, because the change builds the page again; the second call
    // needs a fresh lookup for the same reason.
    TextRect* field = HeaderField(kClientField);
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->GetFieldLabel(), nullptr);
    EXPECT_FALSE(field->GetFieldLabel()->Visible());
    controller.LayoutEditor().Overlays().HandleHideLabelsSelection();
    EXPECT_TRUE(report->Page.ShowLabels);
    field = HeaderField(kClientField);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->GetFieldLabel()->Visible());
}

TEST_F(ReportWinOverlaysTest, ADrawnItemIsWrittenOnReleaseAndItsMovesNudgesAndHintsFollowTheRules)
{
    ReportWinController& controller = OpenEditing();
    ASSERT_TRUE(controller.LayoutEditor().Selection().DropTool(QStringLiteral("Rect"), QPointF(300, 30)));
    controller.MakeClean();
    Overlay* overlay = nullptr;
    // DropTool only tells whether the drop worked, so the new rectangle is found by its kind among
    // the overlays in the scene.
    for (Overlay* candidate : Overlay::InScene(&controller.Page().Scene())) {
        if (candidate->ChildControl() && candidate->ChildControl()->Kind == SceneItemKind::Rectangle)
            overlay = candidate;
    }
    ASSERT_NE(overlay, nullptr);
    DrawRect* item = overlay->ChildControl();
    // The long hint needs a selected, resizable rectangle with snapping on; without this line the
    // tip would say that the object cannot be resized.
    item->IsResizable(true);
    controller.Editor().ClearSelection();

    // A click in place changes nothing but selects, with the rectangle's
    // hint while snapping is on.
    Prefs::BoolPrefs(Prefs::kSnapToGrid) = true;
    overlay->PressAt(30, 20);
    EXPECT_TRUE(overlay->toolTip().startsWith(QLatin1String("This object can be resized by holding down")));
    overlay->ReleaseAt(30, 20);
    EXPECT_FALSE(controller.Dirty());
    Prefs::BoolPrefs(Prefs::kSnapToGrid) = false;

    // Moved, it is written into its row, marks the layout and stays marked.
    clock += 5000;
    overlay->PressAt(30, 20);
    overlay->DragTo(45, 26);
    overlay->ReleaseAt(45, 26);
    EXPECT_TRUE(controller.Dirty());
    EXPECT_TRUE(item->Dirty);
    // The dropped rectangle is the newest drawn item, so its row is the last.
    const DrawItemSpec& row = report->Layout().drawItems.last();
    EXPECT_EQ(row.left.Number(), item->Left());
    EXPECT_EQ(row.top.Number(), item->Top());
    // Dropped at 300 and dragged from 30 to 45, it stands at 300 + 15 = 315.
    EXPECT_EQ(item->Left(), 315);

    // A nudge marks the layout.
    controller.MakeClean();
    const QRect header(0, 0, controller.Specs()[0], controller.Page().header.Height);
    overlay->NudgeMe(Qt::Key_Right, &header, {});
    EXPECT_TRUE(controller.Dirty());

    // Deselected, its tip goes.
    controller.Editor().ClearSelection();
    EXPECT_TRUE(overlay->toolTip().isEmpty());

    // A press on a body field clears the selection and is not taken.
    overlay->PressAt(30, 20);
    ASSERT_TRUE(overlay->Selected());
    TextRect* body = nullptr;
    const ReportPage& page = controller.Page();
    for (int n = 0; n < page.GetFieldCount() && !body; ++n) {
        if (page.GetNthField(n) && page.GetNthField(n)->GetSection() == LayoutSection::Body)
            body = page.GetNthField(n);
    }
    ASSERT_NE(body, nullptr);
    // The press returns false and yet has an effect: the selection is emptied.
    EXPECT_FALSE(body->RaiseMouseDown(2, 2));
    EXPECT_FALSE(overlay->Selected());
}

// Built alone on a stand-in window: the mover line of a tab stop drag
// stands upright at its place across the page and goes when hidden; Hide
// Labels flips the layout's labels as one change and builds the page again.
TEST_F(LayoutPartTest, TheOverlaysAloneShowTheMoverLineAndHideTheLabels)
{
    // Each part keeps to the ones built before it, so the overlays come last and, being locals,
    // are destroyed first.
    LayoutPageWriteBack writeBack(host);
    LayoutSelection selection(host);
    LayoutContent content(host, writeBack);
    LayoutOverlays overlays(host, selection, content, writeBack);

    EXPECT_FALSE(overlays.MoverLineShown(0));
    overlays.ShowVerticalMoveLine(200);
    ASSERT_TRUE(overlays.MoverLineShown(0));
    const QRectF line = overlays.MoverLineRect(0);
    // The line has a width, so its middle is compared, with a point to spare.
    EXPECT_NEAR(line.center().x(), 200, 1);
    EXPECT_GE(line.height(), 792);
    overlays.HideFieldMoveLines();
    EXPECT_FALSE(overlays.MoverLineShown(0));

    // The test reads the starting state and expects its opposite, so it holds whichever way the
    // host's report begins.
    const bool shown = host.report->Page.ShowLabels;
    overlays.HandleHideLabelsSelection();
    EXPECT_EQ(host.report->Page.ShowLabels, !shown);
    // One call must count as a single change with a single rebuild.
    EXPECT_EQ(host.changes, 1);
    EXPECT_EQ(host.refreshes, 1);
}
