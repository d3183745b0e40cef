// The layout editor's content: the texts of the page (fields, title,
// business information), custom header and footer fields, the print-date
// and page-count fields, the header art and the totals refresh.
#include "reports/window/LayoutContent.h"

#include "core/Globals.h"
#include "core/Trail.h"
#include "data/BusinessInfo.h"
#include "data/DBOps.h"
#include "reports/engine/FieldId.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportSubTotals.h"
#include "reports/window/FreeSpot.h"
#include "reports/window/HeaderArt.h"
#include "reports/window/LayoutEditorHost.h"
#include "reports/window/PromptFlag.h"
#include "reports/window/LayoutPageWriteBack.h"
#include "reports/window/LayoutTexts.h"
#include "reports/window/LogoDlogSheet.h"
#include "reports/window/ReportPageBuild.h"
#include "reports/window/items/LogoCanvas.h"
#include "reports/window/items/Overlay.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/SelectionRect.h"
#include "reports/window/items/TextRect.h"
#include "reports/window/items/ToolboxItemWindow.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// The first text field of the page with the id; null when there is none.
TextRect* contentFieldWithID(const ReportPage& page, FieldId id)
{
    // Walks the fields in page order and skips null entries, so with duplicate ids the earliest
    // field wins.
    for (int n = 0; n < page.GetFieldCount(); ++n) {
        TextRect* field = page.GetNthField(n);
        if (field && field->ID == Id(id))
            return field;
    }
    return nullptr;
}

// The width of the longest line of a field's text, in whole points.
int contentTextWidth(const TextRect& field, const QString& text)
{
    // The pair \r\n stands first in the pattern, so that a Windows line end counts as one break
    // and not as two. The expression is static and is built once.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    int width = 0;
    for (const QString& line : text.split(lineEnd))
        width = std::max(width, field.GetTextWidth(line));
    return width;
}

// The field's row in the layout, made when it has none, with the field's
// text and section; its place and size follow through WriteBack.
void contentRecordField(ReportControl& report, LayoutPageWriteBack& writeBack, TextRect* field)
{
    // The row is found by the field's id. An existing row is overwritten in place, so recording
    // the same field twice adds no second row.
    FieldSpec* row = report.Layout().Field(FieldIdOf(field->ID));
    if (!row)
        row = &report.Layout().AddField(FieldIdOf(field->ID));
    row->fieldText = field->GetText();
    row->SetSection(field->GetSection());
    writeBack.WriteBack(field);
    // Cleared last, once the layout row holds what the field shows.
    field->NeedsUpdate = false;
    field->Dirty = false;
}

// Puts the page-count or print-date field in the footer, or
// brings back the one there, showing the sample of the report's format,
// and records it. False when the format gives no text and the page has no
// such field.
// The page area of the header or the footer.
QRect contentSectionArea(LayoutEditorHost& controller, bool header)
{
    const ReportPage& page = controller.Page();
    // Falls back to the window's own width while the page has none set (0 or less); a zero width
    // would leave FreeSpot no room to search.
    const int width = page.Specs[0] > 0 ? page.Specs[0] : controller.Specs()[0];
    return header ? QRect(0, page.header.Top, width, page.header.Height)
                  : QRect(0, page.footer.Top, width, page.footer.Height);
}

// A new field starts 20 below the footer's top and may be moved to a free place; one already there
// keeps its place unless it stands above the footer. True means the field was shown and recorded,
// even if its text stayed the same, so callers take it as a layout change.
bool contentPlaceSpecialFooterField(LayoutEditorHost& controller, LayoutPageWriteBack& writeBack, ReportControl& report,
                                    FieldId kind)
{
    const ReportPage& page = controller.Page();
    const QString text = report.GetSpecialFooterFieldText(kind);
    TextRect* field = contentFieldWithID(page, kind);
    if (!field) {
        // An empty text stops the creation of a field but not the return of an existing one, which
        // then keeps the text it had.
        if (text.isEmpty())
            return false;
        field = controller.Build().NewField(text, Id(kind), 20, page.footer.Top + 20, LayoutSection::Footer, QString(),
                                            0);
        if (!field)
            return false;
        // The size must be settled before FreeSpot::Place, which looks for a gap that fits the
        // item's rectangle.
        field->IsResizable(false);
        field->SetWidthAndHeight();
        FreeSpot::Place(page, contentSectionArea(controller, false), *field);
    } else if (!text.isEmpty() && field->GetText() != text) {
        // The field shows the format just chosen.
        field->SetText(text, true);
    }
    // With the footer at 700, a field left at 650 moves to 720. This covers fields whose footer
    // has since moved down.
    if (field->Top() < page.footer.Top)
        field->Top(page.footer.Top + 20);
    field->CanMove = true;
    field->Visible(true);
    contentRecordField(report, writeBack, field);
    return true;
}

} // namespace

LayoutContent::LayoutContent(LayoutEditorHost& window, LayoutPageWriteBack& writeBack)
    : m_window(window), m_writeBack(writeBack)
{
    // The hook captures this object, so it must not be called once the object is gone. Through it
    // a logo made by the page build gets its edit mode, bounds and connections.
    m_window.Build().LogoHook = [this](LogoCanvas* logo) { LogoMade(logo); };
}

// --- Texts ---------------------------------------------------------------------------

void LayoutContent::ChangeFieldText(TextRect* field)
{
    Trail("ReportWin.ChangeFieldText", [&] {
        // The shared pointer is held for the whole call, so the report stays alive while the
        // dialogs below run their own event loops.
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!report || !field)
            return;
        const QString current = field->GetText().trimmed();
        // The window's prompt flag stays raised just while the dialog is open; RaisedWhile hands
        // back the dialog's answer.
        const QString answer = m_window.Ignore().RaisedWhile([&] {
            return Globals::MultiAsk(QStringLiteral("New field text:"), current, QString(),
                                     LayoutTexts::kMaxTextLength);
        });
        // No value means there is nothing to apply, and the field, the layout and the change
        // record all stay as they are.
        const std::optional<QString> text = LayoutTexts::NewText(current, answer);
        if (!text)
            return;
        field->SetText(*text, true);
        // A field with id 0 changes on the page but is not looked up in the layout. For other ids
        // a missing row is not created here, unlike in contentRecordField.
        if (field->ID != 0) {
            if (FieldSpec* row = report->Layout().Field(FieldIdOf(field->ID))) {
                row->fieldText = *text;
                m_writeBack.WriteBack(field);
            }
        }
        if (FieldIdOf(field->ID) == FieldId::BusinessInfo) {
            // Lives to the end of this block, so the flag covers both the question and a possible
            // failure message.
            const PromptFlag::Raised promptUp(m_window.Ignore());
            const bool makeDefault = Globals::MyConfirm(
                QStringLiteral("Set default?"),
                QStringLiteral("Would you like to make your current entry the default for all reports and invoices?"),
                false, m_window.DialogParent());
            if (makeDefault) {
                // Clears an earlier fault right before the write, so that the message below speaks
                // of this attempt.
                DBOps::ClearDataWriteFault();
                if (!SetBusinessInfo(*text))
                    DBOps::TellDataWriteFailure(QStringLiteral("There was a problem saving your business information."),
                                                QStringLiteral("The default business information was not changed."));
            }
        }
        field->update();
        // Reached whatever the user answers about the default and whether or not storing it
        // succeeds: the new text belongs to this layout either way.
        m_window.RecordLayoutChange();
    });
}

void LayoutContent::ChangeTitleText()
{
    Trail("ReportWin.ChangeTitleText", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        TextRect* title = m_window.Page().TitleText();
        if (!report || !title)
            return;
        const QString current = title->GetText().trimmed();
        const QString answer = m_window.Ignore().RaisedWhile([&] {
            return Globals::Ask(QStringLiteral("New title text:"), current, false, QString(),
                                LayoutTexts::kMaxTextLength, m_window.DialogParent());
        });
        const std::optional<QString> text = LayoutTexts::NewText(current, answer);
        if (!text)
            return;
        title->SetText(*text, true);
        // The title's text is kept on the report itself, so it is set there and not through a
        // field row as in ChangeFieldText.
        report->Title(*text);
        // The title's new size goes into the layout with its text.
        m_writeBack.WriteBack(title);
        title->update();
        m_window.RecordLayoutChange();
    });
}

bool LayoutContent::SetBusinessInfo(const QString& text)
{
    // The result tells the caller whether the text was stored; ChangeFieldText shows the failure
    // message, this method shows none.
    return Trail("ReportWin.SetBusinessInfo", [&] { return BusinessInfo::Store(DBOps::DataDB(), text); });
}

// --- Header and footer fields ----------------------------------------------------------

void LayoutContent::MakeCustomHeaderFooterField(LayoutSection section)
{
    Trail("ReportWin.MakeCustomHeaderFooterField", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!report)
            return;
        // Any section other than the header is treated as the footer from here on.
        const bool header = section == LayoutSection::Header;
        const QString text = m_window.Ignore().RaisedWhile([&] {
            return Globals::MultiAsk(header ? QStringLiteral("Header field text")
                                            : QStringLiteral("Footer field text"),
                                     QString(), QString(), LayoutTexts::kMaxTextLength)
                .trimmed();
        });
        // A cancelled prompt and a text of blanks both end here, before an id is taken.
        if (text.isEmpty())
            return;
        ReportPageBuild& build = m_window.Build();
        int id = 0;
        // The new id is also remembered as the section's last one, and this happens before the
        // field exists.
        if (header)
            id = build.LastHeaderFldID = build.NextCustomHeaderFieldID();
        else
            id = build.LastFooterFldID = build.NextCustomFooterFieldID();
        // The font a page built from the layout gives the field.
        const QString font = report->Page.FieldFont.isEmpty() ? report->Page.TextFont : report->Page.FieldFont;
        // Font and size fall back separately: a layout may name a field font but leave the size at
        // 0, and then takes the page's text size.
        const int size = report->Page.FieldSize != 0 ? report->Page.FieldSize : report->Page.FontSize;
        // A header 100 high puts the field at 60, one 30 high at 1 instead of -10. In the footer
        // the start is 20 below its top edge. Both are starting points for the search below.
        const int top = header ? std::max(1, m_window.Page().header.Height - 40) : m_window.Page().footer.Top + 20;
        TextRect* field =
            build.NewField(text, id, 20, top, header ? LayoutSection::Header : LayoutSection::Footer, font, size);
        if (!field)
            return;
        field->Deletable = true;
        field->CanMove = true;
        field->AllowOffset = true;
        field->AllowLineSpacing = true;
        field->IsResizable(true);
        // The longest line sets the width, with 2 points to spare. Width and height come before
        // FreeSpot::Place, since the free place depends on them.
        field->SetWidth(contentTextWidth(*field, text) + 2);
        field->Height(LayoutTexts::CustomFieldHeight(field->TextSize, text));
        FreeSpot::Place(m_window.Page(), contentSectionArea(m_window, header), *field);
        field->Visible(true);
        // Recorded after placing, so the layout row gets the final position and not the starting
        // one.
        contentRecordField(*report, m_writeBack, field);
        m_window.RecordLayoutChange();
    });
}

void LayoutContent::ShowSpecialFooterField(FieldId kind)
{
    Trail("ReportWin.ShowSpecialFooterField", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        // Other kinds are turned away because the helper would otherwise create a footer field
        // under whatever id it was given.
        if (!report || (kind != FieldId::PageCount && kind != FieldId::PrintDate))
            return;
        if (contentPlaceSpecialFooterField(m_window, m_writeBack, *report, kind))
            m_window.RecordLayoutChange();
    });
}

// Runs the menu choice, then carries out what its outcome asks for: remove the footer field, show
// it, or neither. Removal wins if both are set. The outcome goes back to the caller even when
// nothing changed; without a report it is a default one.
PrintDatePageCountMenus::ChoiceOutcome LayoutContent::HandlePrintDatePageCountItem(bool pageCount, int number)
{
    return Trail("ReportWin.HandlePrintDatePageCountItem", [&]() -> PrintDatePageCountMenus::ChoiceOutcome {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!report)
            return {};
        const PrintDatePageCountMenus::ChoiceOutcome outcome = m_window.Ignore().RaisedWhile([&] {
            return PrintDatePageCountMenus::ChooseFooterItem(
                report.get(),
                pageCount ? PrintDatePageCountMenus::FooterKind::PageCount
                          : PrintDatePageCountMenus::FooterKind::PrintDate,
                number, m_window.DialogParent());
        });
        bool changed = outcome.layoutChanged;
        if (outcome.removeFooterField) {
            // The call stands left of the ||, so it runs even when changed is already true; the
            // other way round the row would stay in the layout. The same holds for the placing
            // call below.
            changed = report->Layout().RemoveField(outcome.fieldID) || changed;
            if (TextRect* field = contentFieldWithID(m_window.Page(), outcome.fieldID)) {
                // The selection is dropped before the field closes, so the editor does not go on
                // holding a field that is about to go.
                m_window.Editor().ClearSelection();
                // The field's overlay goes too, and takes the field with it.
                if (Overlay* overlay = field->MyOverlay())
                    overlay->Close();
                else
                    field->Close();
                // The layout row and the field on the page are removed separately, and either one
                // counts as a change.
                changed = true;
            }
        } else if (outcome.showFooterField) {
            changed = contentPlaceSpecialFooterField(m_window, m_writeBack, *report, outcome.fieldID) || changed;
        }
        if (changed)
            m_window.RecordLayoutChange();
        return outcome;
    });
}

// --- Header art --------------------------------------------------------------------------

std::optional<int> LayoutContent::AskArtScale(int stored)
{
    // One flag spans the whole exchange, so it does not drop between a refusal and the next
    // question.
    const PromptFlag::Raised promptUp(m_window.Ignore());
    const std::optional<int> scale = HeaderArt::ChooseScale(
        stored,
        [this](int shown) {
            // A ScaleAsker, when set, answers in place of the dialog; both get the value to show
            // and return nothing on cancel.
            return ScaleAsker ? ScaleAsker(shown) : LogoDlogSheet::Init(shown, m_window.DialogParent());
        },
        [](int) {
            Globals::myAlert(QStringLiteral("Please enter a value greater than five percent."), true, QString(), -1);
        });
    return scale;
}

void LayoutContent::AddHeaderArt()
{
    Trail("ReportWin.AddHeaderArt", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!report)
            return;
        // Without a chooser the file name is empty, which ends the call just as a cancelled choice
        // does.
        const QString file = m_window.Build().PictureFileChooser ? m_window.Build().PictureFileChooser() : QString();
        if (file.isEmpty())
            return;
        HeaderArt::ReadProblem problem = HeaderArt::ReadProblem::None;
        // The picture is read before any value of the report's page is touched, so a bad file
        // leaves nothing half changed.
        const QImage picture = HeaderArt::ReadPicture(file, &problem);
        if (picture.isNull()) {
            // The layout keeps the art it had.
            const PromptFlag::Raised promptUp(m_window.Ignore());
            Globals::myAlert(HeaderArt::ProblemMessage(file, problem), true, QString(), -1);
            return;
        }
        // Cancelling the scale question does not cancel the art: the picture goes in at the stored
        // scale, or at 100 when that is 0.
        const int scale = AskArtScale(report->Page.LogoScale).value_or(report->Page.LogoScale == 0 ? 100 : report->Page.LogoScale);
        report->Page.LogoFile = file;
        report->Page.LogoLeft = 30;
        report->Page.LogoTop = 15;
        report->Page.LogoScale = scale;
        LogoCanvas* logo = m_window.Build().GetLogo();
        logo->Left(report->Page.LogoLeft);
        logo->Top(report->Page.LogoTop);
        // Picture and scale go in before the search for a free place, which has to work with the
        // art's real extent.
        logo->SetPicture(picture, scale);
        // From its usual corner to the first place of the header where it
        // covers none of the header's fields and labels.
        FreeSpot::Place(m_window.Page(), contentSectionArea(m_window, true), *logo);
        // Read back from the logo, because the search may have moved it away from 30, 15.
        report->Page.LogoLeft = logo->Left();
        report->Page.LogoTop = logo->Top();
        logo->Visible(true);
        // The art can be edited just when the window is in edit mode and does not show an existing
        // invoice; LogoMade and HandleArtScale apply the same test.
        logo->SetEditMode(m_window.EditMode() && !m_window.IsExistingInvoice());
        m_window.RecordLayoutChange();
    });
}

void LayoutContent::DeleteHeaderArt()
{
    Trail("ReportWin.DeleteHeaderArt", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        // An empty file name is how the layout says it has no art, so a second delete records no
        // change.
        if (!report || report->Page.LogoFile.isEmpty())
            return;
        if (LogoCanvas* logo = m_window.Page().GetLogo()) {
            logo->Visible(false);
            // A null picture makes the logo empty as well as hidden, and HandleArtScale then has
            // nothing to rescale.
            logo->SetPicture(QImage(), report->Page.LogoScale);
        }
        // Place and scale stay for art added later.
        report->Page.LogoFile.clear();
        m_window.RecordLayoutChange();
    });
}

void LayoutContent::HandleArtScale(bool)
{
    Trail("ReportWin.HandleArtScale", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        LogoCanvas* logo = m_window.Page().GetLogo();
        if (!report || report->Page.LogoFile.isEmpty() || !logo || !logo->HasPicture())
            return;
        const std::optional<int> scale = AskArtScale(report->Page.LogoScale);
        // Cancelled, or the scale it had: nothing changes.
        if (!scale || *scale == report->Page.LogoScale)
            return;
        report->Page.LogoScale = *scale;
        // The logo is given its own picture again, because SetPicture is the call that takes a
        // scale.
        logo->SetPicture(logo->Picture(), *scale);
        logo->Visible(true);
        // The place is copied back after the rescale, so the layout agrees with where the logo now
        // stands.
        report->Page.LogoLeft = logo->Left();
        report->Page.LogoTop = logo->Top();
        logo->SetEditMode(m_window.EditMode() && !m_window.IsExistingInvoice());
        m_window.RecordLayoutChange();
    });
}

void LayoutContent::MoveArt(int left, int top)
{
    Trail("ReportWin.MoveArt", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        // A drag that ends where it began leaves no change behind.
        if (!report || (report->Page.LogoLeft == left && report->Page.LogoTop == top))
            return;
        report->Page.LogoLeft = left;
        report->Page.LogoTop = top;
        m_window.RecordLayoutChange();
    });
}

// Copies the logo's place into the layout when the mouse is released, without recording a change;
// that is left to MoveArt, which compares the old place with the new one first.
void LayoutContent::UpdateLogo(LogoCanvas* logo)
{
    Trail("ReportWin.UpdateLogo", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!report || !logo)
            return;
        report->Page.LogoLeft = logo->Left();
        report->Page.LogoTop = logo->Top();
    });
}

// Prepares a logo as the build hands it over. Call it once per logo: connections to lambdas are
// not checked for duplicates, so a second call would run each handler twice.
void LayoutContent::LogoMade(LogoCanvas* logo)
{
    if (!logo)
        return;
    logo->SetEditMode(m_window.EditMode() && !m_window.IsExistingInvoice());
    logo->HeaderBounds = QRect(0, m_window.Page().header.Top, m_window.Specs()[0], m_window.Page().header.Height);
    // With this object as context, Qt drops the connections when either it or the logo is
    // destroyed, so the captured pointers are not used afterwards.
    connect(logo, &LogoCanvas::MousePressed, this, [this, logo](int, int) { LogoMouseDown(logo); });
    connect(logo, &LogoCanvas::MoveArt, this, [this](int left, int top) { MoveArt(left, top); });
    connect(logo, &LogoCanvas::MouseReleased, this, [this, logo](int, int) { UpdateLogo(logo); });
}

void LayoutContent::LogoMouseDown(LogoCanvas* logo)
{
    TrailHandler("ReportWin.logo_MouseDown", [&] {
        // On an existing invoice a press changes neither the bounds nor the selection.
        if (m_window.IsExistingInvoice() || !logo)
            return;
        // The header as it is now holds the art when the drag ends.
        logo->HeaderBounds = QRect(0, m_window.Page().header.Top, m_window.Specs()[0], m_window.Page().header.Height);
        // Pressing the art deselects the fields, so that art and fields are not handled together.
        m_window.Editor().ClearSelection();
    });
}

// --- Totals and grids ---------------------------------------------------------------------

void LayoutContent::RefreshTotalFields(const ReportSubTotals& totals)
{
    // The page build does the work; this wrapper adds the trail entry and records no layout
    // change, as totals are values and not layout.
    Trail("ReportWin.RefreshTotalFields", [&] { m_window.Build().RefreshTotalFields(totals); });
}
