// A report window writing its pending item edits into the layout: one by
// one and all together before a template is saved.
#include "reports/window/ReportWinStandInFixture.h"

#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportLayout.h"
#include "reports/window/PrintMarginMarker.h"
#include "reports/window/TemplateSaverSheet.h"

namespace {

// Covers the way from a changed page item to its row in the report's layout and on into a template
// file. A test changes a field, label, title or rectangle on the page, sets the flags that mark it
// as pending, and then either calls the write-back for that item or lets saving or leaving edit
// mode do it. Editing opens the report and must run before FieldWithRow or Modified, as it
// provides the controller and sets the window they read. The print margin marker, which belongs to
// the same layout editor, is checked here too.
class ReportWinWriteBackTest : public ReportWinStandInTest {
protected:
    ReportWinController& Editing()
    {
        AddEntries(4);
        shown = &OpenStandIn(ReportType::MultiProject);
        Edit(*shown->controller, true);
        return *shown->controller;
    }

    // A custom header field of the page, with its row in the layout.
    TextRect* FieldWithRow(ReportWinController& controller)
    {
        // The answer has to be queued before the field is made, since making it asks for the text.
        prompter->AnswerText(QStringLiteral("Prepared for"));
        controller.LayoutEditor().Content().MakeCustomHeaderFooterField(LayoutSection::Header);
        // Adding the field is itself a layout change; it is declared clean so that a later Dirty
        // or modified mark comes from the caller's own edits.
        controller.MakeClean();
        const ReportPage& page = controller.Page();
        // The page may hold empty places and header fields without a layout row, so both are
        // passed over. A null result means no field qualified, and callers assert on it before
        // use.
        for (int n = 0; n < page.GetFieldCount(); ++n) {
            TextRect* field = page.GetNthField(n);
            if (field && field->GetSection() == LayoutSection::Header
                && controller.Report()->Layout().Field(FieldIdOf(field->ID)))
                return field;
        }
        return nullptr;
    }

    // The window's modified mark as last set.
    bool Modified() const { return !shown->view->modifiedMarks.isEmpty() && shown->view->modifiedMarks.last(); }

    // Null until a test opens its report. It points at the entry OpenStandIn returned and does not
    // own it.
    RecordingReportWindows::Shown* shown = nullptr;
};

} // namespace

TEST_F(ReportWinWriteBackTest, PendingEditsReachTheSavedTemplate)
{
    ReportWinController& controller = Editing();
    const auto report = controller.Report();
    TextRect* field = FieldWithRow(controller);
    ASSERT_NE(field, nullptr);
    TextRect* title = controller.Page().TitleText();
    ASSERT_NE(title, nullptr);

    // Typed changes leave one flag each; nothing is in the layout yet.
    field->Left(field->Left() + 17);
    field->TextSize = 15;
    field->NeedsUpdate = true;
    field->SetAlign(TextRect::kLeft);
    title->Italic = true;
    title->NeedsUpdate = true;
    // Read after the move, so it is 17 more than the field's starting left, and the row must still
    // differ from it.
    const int left = field->Left();
    EXPECT_FALSE(report->Layout().Field(FieldIdOf(field->ID))->left.Is(left));

    // Without a template file the save has to ask for a name, which the queued answer gives.
    report->TemplateFile.clear();
    prompter->AnswerText(QStringLiteral("Flushed"));
    ASSERT_TRUE(controller.SaveCurrentTemplate());
    EXPECT_FALSE(Modified());
    // The row is looked up after the save instead of being held across it, so no pointer into the
    // layout has to outlive the write.
    const FieldSpec* row = report->Layout().Field(FieldIdOf(field->ID));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->left.Is(left));
    EXPECT_TRUE(row->size.Is(15));
    EXPECT_TRUE(report->Page.TitleItalic);
    EXPECT_FALSE(field->NeedsUpdate || field->Dirty || title->NeedsUpdate);

    // The saved file holds the edits: a report reading it gets them.
    ReportControl reread(2);
    // A second report control has none of the live edits, so the values found in it can only have
    // come from the file.
    reread.TemplateFile = report->TemplateFile;
    ASSERT_TRUE(reread.ReadReportTemplateFile());
    const FieldSpec* saved = reread.Layout().Field(FieldIdOf(field->ID));
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->left.Is(left));
    EXPECT_TRUE(saved->size.Is(15));
    EXPECT_TRUE(reread.Page.TitleItalic);

    // Nothing pending: nothing written, no change recorded.
    EXPECT_EQ(controller.LayoutEditor().WriteBack().FlushPendingEdits(), 0);
    EXPECT_FALSE(controller.Dirty());
}

TEST_F(ReportWinWriteBackTest, ItemsAreWrittenOnlyWithTheirFlags)
{
    ReportWinController& controller = Editing();
    const auto report = controller.Report();
    TextRect* field = FieldWithRow(controller);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(controller.LayoutEditor().Selection().DropTool(QStringLiteral("Rect"), QPointF(40, 30)));
    DrawRect* rect = nullptr;
    // The loop runs to the end and keeps the last item, the rectangle just dropped; that is why
    // its row is looked for at the back of drawItems below.
    for (int n = 0; n < controller.Page().GetDrawItemCount(); ++n)
        rect = controller.Page().GetNthDrawItem(n);
    ASSERT_NE(rect, nullptr);

    field->Width(0);
    field->NeedsUpdate = true;
    EXPECT_FALSE(controller.LayoutEditor().WriteBack().UpdateFldArray(field)) << "Dirty is needed too";
    field->Dirty = true;
    EXPECT_TRUE(controller.LayoutEditor().WriteBack().UpdateFldArray(field));
    // The width of 0 set on the field arrives in the row as 1.
    EXPECT_TRUE(report->Layout().Field(FieldIdOf(field->ID))->width.Is(1));

    rect->Left(rect->Left() + 5);
    // Moving the rectangle sets no flag by itself, so this call writes nothing until Dirty is set
    // by hand.
    EXPECT_FALSE(controller.LayoutEditor().WriteBack().UpdateDrawItemArray(rect));
    rect->Dirty = true;
    EXPECT_TRUE(controller.LayoutEditor().WriteBack().UpdateDrawItemArray(rect));
    EXPECT_TRUE(report->Layout().drawItems.back().left.Is(rect->Left()));

    // The title needs only NeedsUpdate, unlike a field, which needs Dirty as well.
    EXPECT_FALSE(controller.LayoutEditor().WriteBack().UpdateTitle());
    controller.Page().TitleText()->NeedsUpdate = true;
    EXPECT_TRUE(controller.LayoutEditor().WriteBack().UpdateTitle());
}

TEST_F(ReportWinWriteBackTest, LeavingEditingAsksAboutATypedEditAndKeepsIt)
{
    ReportWinController& controller = Editing();
    const auto report = controller.Report();
    TextRect* title = controller.Page().TitleText();
    ASSERT_NE(title, nullptr);
    // Taken as the opposite of the report's value, so the edit is a real change whatever the
    // default is.
    title->Bold = !report->Page.TitleBold;
    title->NeedsUpdate = true;
    const bool bold = title->Bold;
    int asked = 0;
    controller.TemplateSaveQuestion = [&](QWidget*, bool) {
        ++asked;
        return TemplateSaverSheet::kYes;
    };
    prompter->AnswerText(QStringLiteral("Typed"));
    Edit(controller, false);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(controller.EditMode());
    // Checked against the copy made earlier, so the title item is not touched after the page has
    // left edit mode.
    EXPECT_EQ(report->Page.TitleBold, bold);
}

TEST_F(ReportWinWriteBackTest, ThePageKeepsOneHiddenPrintMarginMarker)
{
    ReportWinController& controller = Editing();
    // Goes through the controller's page at each call, so it counts in the scene in use at that
    // moment. The cast picks the markers out from the other items.
    const auto markersOnPage = [&] {
        int markers = 0;
        for (QGraphicsItem* item : controller.Page().Scene().items())
            markers += dynamic_cast<PrintMarginMarker*>(item) ? 1 : 0;
        return markers;
    };
    PrintMarginMarker* marker = controller.LayoutEditor().Frame().PrintMargin();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->scene(), &controller.Page().Scene());
    EXPECT_FALSE(marker->isVisible());
    EXPECT_EQ(marker->boundingRect(), QRectF(425, 0, 1, 583));
    controller.LayoutEditor().Frame().ShowPrintMargin(true);
    EXPECT_EQ(controller.LayoutEditor().Frame().PrintMargin(), marker);
    // Shown by hand first; otherwise the hidden state checked below could be left over from the
    // start and prove nothing about ShowPrintMargin(false).
    marker->setVisible(true);
    controller.LayoutEditor().Frame().ShowPrintMargin(false);
    EXPECT_EQ(controller.LayoutEditor().Frame().PrintMargin(), marker);
    EXPECT_FALSE(marker->isVisible());
    // A page built again has its own marker, and only one.
    controller.RefreshReport();
    Edit(controller, false);
    ASSERT_NE(controller.LayoutEditor().Frame().PrintMargin(), nullptr);
    EXPECT_FALSE(controller.LayoutEditor().Frame().PrintMargin()->isVisible());
    EXPECT_EQ(markersOnPage(), 1);
}

TEST_F(ReportWinWriteBackTest, AChangedLabelIsRecordedInItsFieldsRow)
{
    AddEntries(4);
    // Opened here and not through Editing, because the labelled field has to be in the report
    // before edit mode is entered.
    shown = &OpenStandIn(ReportType::MultiProject);
    ReportWinController& controller = *shown->controller;
    const auto report = controller.Report();
    AddLabelledHeaderField(*report, FieldIdOf(60));
    Edit(controller, true);
    controller.MakeClean();
    TextRect* field = nullptr;
    for (TextRect* candidate : controller.Page().HeaderFields()) {
        if (candidate && candidate->ID == 60)
            field = candidate;
    }
    ASSERT_NE(field, nullptr);
    LabelText* label = field->GetFieldLabel();
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->MyOverlay(), nullptr);

    label->Bold = !label->Bold;
    label->Update(label->MyOverlay(), true);
    const FieldSpec* row = report->Layout().Field(FieldIdOf(60));
    ASSERT_NE(row, nullptr);
    // The row stores the opposite of Bold as text: a label turned bold gives "0", one turned plain
    // gives "1".
    EXPECT_EQ(row->plainLabel->Text(), label->Bold ? QStringLiteral("0") : QStringLiteral("1"));
    // Only the style was changed, so the label's text and the field's left must come through the
    // write untouched.
    EXPECT_EQ(row->label, QStringLiteral("Client"));
    EXPECT_TRUE(row->left.Is(field->Left()));
    EXPECT_FALSE(label->Dirty || label->NeedsUpdate);
    EXPECT_TRUE(controller.Dirty());
}
