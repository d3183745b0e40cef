// The texts of the page (fields, title, business information), custom
// header and footer fields, the print-date and page-count fields, the
// removal of drawn items, the header art and the totals refresh.
#include "reports/window/ReportWinController.h"
#include "reports/engine/FieldId.h"

#include "core/Globals.h"
#include "core/Trail.h"
#include "data/BusinessInfo.h"
#include "data/DBOps.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportSubTotals.h"
#include "reports/window/FreeSpot.h"
#include "reports/window/HeaderArt.h"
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
TextRect* contentFieldWithID(const ReportPage& page, int id)
{
    // Goes through the fields in page order, so with a duplicate id the lowest index wins. A null
    // slot is skipped rather than ending the search.
    for (int n = 0; n < page.GetFieldCount(); ++n) {
        TextRect* field = page.GetNthField(n);
        if (field && field->ID == id)
            return field;
    }
    return nullptr;
}

// The width of the longest line of a field's text, in whole points.
int contentTextWidth(const TextRect& field, const QString& text)
{
    // "\r\n" comes first in the pattern so that a Windows line end counts as one break: "A\r\nB"
    // splits into two lines, not three with an empty one between. The expression is static, so it
    // is built once.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    int width = 0;
    for (const QString& line : text.split(lineEnd))
        width = std::max(width, field.GetTextWidth(line));
    return width;
}

// The field's row in the layout, made when it has none, with the field's
// text and section; its place and size follow through WriteBack.
void contentRecordField(ReportControl& report, ReportWinController& controller, TextRect* field)
{
    // The row must exist before WriteBack runs, because the place and size are to land in it. An
    // id already in the layout keeps its row and is overwritten, so recording a field twice adds
    // no duplicate.
    FieldSpec* row = report.Layout().Field(field->ID);
    if (!row)
        row = &report.Layout().AddField(field->ID);
    row->fieldText = field->GetText();
    row->part = field->GetSection();
    controller.WriteBack(field);
    // Page item and layout row now agree, so both marks are cleared. Clearing them before
    // WriteBack would call the field settled while its place and size were still unwritten.
    field->NeedsUpdate = false;
    field->Dirty = false;
}

// Puts the page-count (32) or print-date (33) field in the footer, or
// brings back the one there, showing the sample of the report's format,
// and records it. False when the format gives no text and the page has no
// such field.
// The page area of the header or the footer.
QRect contentSectionArea(const ReportWinController& controller, bool header)
{
    const ReportPage& page = controller.Page();
    // The page's own width wins once it is set. While it is still 0 the controller's page width
    // stands in, so the area handed to FreeSpot is not empty across.
    const int width = page.Specs[0] > 0 ? page.Specs[0] : controller.Specs()[0];
    return header ? QRect(0, page.header.Top, width, page.header.Height)
                  : QRect(0, page.footer.Top, width, page.footer.Height);
}

// A missing field is made only when the format gives text. A field already there is shown again
// even when the text is empty, and then keeps its old text. True means the field is on the page
// and written to the layout, not that anything differs from before, so callers record a change
// either way.
bool contentPlaceSpecialFooterField(ReportWinController& controller, ReportControl& report, int kind)
{
    const ReportPage& page = controller.Page();
    const QString text = report.GetSpecialFooterFieldText(kind);
    TextRect* field = contentFieldWithID(page, kind);
    if (!field) {
        if (text.isEmpty())
            return false;
        field = controller.Build().NewField(text, kind, 20, page.footer.Top + 20, QStringLiteral("F"), QString(), 0);
        if (!field)
            return false;
        field->IsResizable(false);
        field->SetWidthAndHeight();
        // Only a new field is given a free spot, and only after it has its size. A field that was
        // merely hidden comes back where it stood.
        FreeSpot::Place(page, contentSectionArea(controller, false), *field);
    } else if (!text.isEmpty() && field->GetText() != text) {
        // The field shows the format just chosen.
        field->SetText(text, true);
    }
    // Pulls back a field that lies above the footer, as it can when the footer has moved down.
    // With the footer at 700, a field at 650 goes to 720, while one at 705 stays.
    if (field->Top() < page.footer.Top)
        field->Top(page.footer.Top + 20);
    field->CanMove = true;
    field->Visible(true);
    contentRecordField(report, controller, field);
    return true;
}

} // namespace

// --- Texts ---------------------------------------------------------------------------

void ReportWinController::ChangeFieldText(TextRect* field)
{
    // Cancelling, or an answer that NewText turns down, leaves before anything is touched, so no
    // undo step is made. The comparison uses the trimmed text, which is also what the prompt
    // shows.
    Trail("ReportWin.ChangeFieldText", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report || !field)
            return;
        const QString current = field->GetText().trimmed();
        const QString answer = Ignore.RaisedWhile([&] {
            return Globals::MultiAsk(QStringLiteral("New field text:"), current, QString(),
                                     LayoutTexts::kMaxTextLength);
        });
        const std::optional<QString> text = LayoutTexts::NewText(current, answer);
        if (!text)
            return;
        field->SetText(*text, true);
        // A field with id 0 has no layout row to look up, so only the item on the page changes.
        // WriteBack runs only where a row was found; this method adds none.
        if (field->ID != 0) {
            if (FieldSpec* row = report->Layout().Field(field->ID)) {
                row->fieldText = *text;
                WriteBack(field);
            }
        }
        // By now the new text is already in this report. Answering no, or a failed store, affects
        // only the default for other reports. The raised flag lives to the end of this block, so
        // it covers the question and the alert alike and is down again before the change is
        // recorded.
        if (field->ID == Id(FieldId::BusinessInfo)) {
            const PromptFlag::Raised promptUp(Ignore);
            const bool makeDefault = Globals::MyConfirm(
                QStringLiteral("Set default?"),
                QStringLiteral("Would you like to make your current entry the default for all reports and invoices?"),
                false, m_view.DialogParent());
            if (makeDefault && !SetBusinessInfo(*text))
                Globals::MyAlert(QStringLiteral("There was a problem saving your business information."), true);
        }
        field->update();
        RecordLayoutChange();
    });
}

void ReportWinController::ChangeTitleText()
{
    Trail("ReportWin.ChangeTitleText", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        TextRect* title = m_page->TitleText();
        if (!report || !title)
            return;
        const QString current = title->GetText().trimmed();
        const QString answer = Ignore.RaisedWhile([&] {
            return Globals::Ask(QStringLiteral("New title text:"), current, false, QString(),
                                LayoutTexts::kMaxTextLength, m_view.DialogParent());
        });
        const std::optional<QString> text = LayoutTexts::NewText(current, answer);
        if (!text)
            return;
        // The title is held twice, in the page item and in the report, and both must be set before
        // the undo step is taken. Otherwise the recorded layout would carry the old title.
        title->SetText(*text, true);
        report->Title(*text);
        // The title's new size goes into the layout with its text.
        WriteBack(title);
        title->update();
        RecordLayoutChange();
    });
}

bool ReportWinController::SetBusinessInfo(const QString& text)
{
    // Stores the default in the data database and leaves the open page alone. The result has to be
    // checked by the caller, which tells the user when it is false.
    return Trail("ReportWin.SetBusinessInfo", [&] { return BusinessInfo::Store(DBOps::DataDB(), text); });
}

// --- Header and footer fields ----------------------------------------------------------

void ReportWinController::MakeCustomHeaderFooterField(const QString& section)
{
    Trail("ReportWin.MakeCustomHeaderFooterField", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report)
            return;
        // Only the first letter counts, in either case: "H" or "header" means the header, and
        // everything else, an empty text included, means the footer.
        const bool header = section.startsWith(QLatin1Char('H'), Qt::CaseInsensitive);
        const QString text = Ignore.RaisedWhile([&] {
            return Globals::MultiAsk(header ? QStringLiteral("Header field text")
                                            : QStringLiteral("Footer field text"),
                                     QString(), QString(), LayoutTexts::kMaxTextLength)
                .trimmed();
        });
        // Leaving here, before an id is taken, means a cancelled or blank entry uses up no custom
        // field number.
        if (text.isEmpty())
            return;
        ReportPageBuild& build = *m_build;
        int id = 0;
        if (header)
            id = build.LastHeaderFldID = build.NextCustomHeaderFieldID();
        else
            id = build.LastFooterFldID = build.NextCustomFooterFieldID();
        // The font a page built from the layout gives the field.
        const QString font = report->FieldFont.isEmpty() ? report->TextFont : report->FieldFont;
        // A size of 0 means the report sets none for fields, so the general font size applies,
        // just as an empty field font falls back to the text font above.
        const int size = report->FieldSize != 0 ? report->FieldSize : report->FontSize;
        // This is only a starting place, which FreeSpot may change below. A header 100 high gives
        // 60, and one 30 high would give -10, so the top is held at 1. The footer start is
        // measured from the footer's own top.
        const int top = header ? std::max(1, m_page->header.Height - 40) : m_page->footer.Top + 20;
        TextRect* field = build.NewField(text, id, 20, top, header ? QStringLiteral("H") : QStringLiteral("F"), font, size);
        if (!field)
            return;
        field->Deletable = true;
        field->CanMove = true;
        field->AllowOffset = true;
        field->AllowLineSpacing = true;
        field->IsResizable(true);
        field->SetWidth(contentTextWidth(*field, text) + 2);
        field->Height(LayoutTexts::CustomFieldHeight(field->TextSize, text));
        FreeSpot::Place(*m_page, contentSectionArea(*this, header), *field);
        field->Visible(true);
        // Written only after the field has been placed, so that the layout row gets the final
        // position. The undo step comes last because it takes the layout as it stands at that
        // moment.
        contentRecordField(*report, *this, field);
        RecordLayoutChange();
    });
}

void ReportWinController::ShowSpecialFooterField(int kind)
{
    Trail("ReportWin.ShowSpecialFooterField", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        // Any kind other than these two is ignored, which keeps an ordinary field's id from being
        // treated as a special footer field.
        if (!report || (kind != PrintDatePageCountMenus::kPageCountFieldID &&
                        kind != PrintDatePageCountMenus::kPrintDateFieldID))
            return;
        if (contentPlaceSpecialFooterField(*this, *report, kind))
            RecordLayoutChange();
    });
}

PrintDatePageCountMenus::ChoiceOutcome ReportWinController::HandlePrintDatePageCountItem(bool pageCount, int number)
{
    return Trail("ReportWin.HandlePrintDatePageCountItem", [&]() -> PrintDatePageCountMenus::ChoiceOutcome {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report)
            return {};
        // The prompts flag is up only while the choice is made. The page is changed afterwards,
        // from the outcome alone, and a removal takes precedence if the outcome asks for both
        // removing and showing.
        const PrintDatePageCountMenus::ChoiceOutcome outcome = Ignore.RaisedWhile([&] {
            return PrintDatePageCountMenus::ChooseFooterItem(
                report.get(),
                pageCount ? PrintDatePageCountMenus::FooterKind::PageCount
                          : PrintDatePageCountMenus::FooterKind::PrintDate,
                number, m_view.DialogParent());
        });
        bool changed = outcome.layoutChanged;
        if (outcome.removeFooterField) {
            // The call stands to the left of || on purpose: with "changed ||" first, an earlier
            // change would short-circuit it and the row would stay in the layout. The same order
            // is used for showing the field below.
            changed = report->Layout().RemoveField(outcome.fieldID) || changed;
            if (TextRect* field = contentFieldWithID(*m_page, outcome.fieldID)) {
                // The selection is dropped first so that it does not still hold the field or its
                // overlay when they close.
                m_editor->ClearSelection();
                // The field's overlay goes too, and takes the field with it.
                if (Overlay* overlay = field->MyOverlay())
                    overlay->Close();
                else
                    field->Close();
                // A field found on the page counts as a change even if the layout had no row for
                // it, so its removal is still recorded.
                changed = true;
            }
        } else if (outcome.showFooterField) {
            changed = contentPlaceSpecialFooterField(*this, *report, outcome.fieldID) || changed;
        }
        if (changed)
            RecordLayoutChange();
        return outcome;
    });
}

// --- Drawn items -----------------------------------------------------------------------

bool ReportWinController::DoDrawItemDelete(Overlay* overlay)
{
    // Removes only the layout row; the item and its overlay stay for the caller to close, and no
    // undo step is recorded here. False means there was no report, no item or no matching row.
    return Trail("ReportWin.DoDrawItemDelete", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        DrawRect* item = overlay ? overlay->ChildControl() : nullptr;
        if (!report || !item)
            return false;
        // A text item's row is one of the fields, any other's a drawn item.
        if (qobject_cast<TextRect*>(item))
            return report->Layout().RemoveField(item->ID);
        QList<DrawItemSpec>& drawn = report->Layout().drawItems;
        for (qsizetype row = 0; row < drawn.size(); ++row) {
            if (drawn.at(row).id.Is(item->ID)) {
                // Removing shifts the later rows down, which is harmless here because the loop is
                // left at once. Only the first row with the id goes.
                drawn.removeAt(row);
                return true;
            }
        }
        return false;
    });
}

// --- Header art --------------------------------------------------------------------------

std::optional<int> ReportWinController::AskArtScale(int stored)
{
    // Raised for the whole method, so the flag stays up across the scale question, the alert for a
    // value that is too small and any asking again. An empty result means the user cancelled.
    const PromptFlag::Raised promptUp(Ignore);
    const std::optional<int> scale = HeaderArt::ChooseScale(
        stored,
        [this](int shown) { return ScaleAsker ? ScaleAsker(shown) : LogoDlogSheet::Init(shown, m_view.DialogParent()); },
        [](int) {
            Globals::myAlert(QStringLiteral("Please enter a value greater than five percent."), true, QString(), -1);
        });
    return scale;
}

void ReportWinController::AddHeaderArt()
{
    Trail("ReportWin.AddHeaderArt", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report)
            return;
        const QString file = m_build->PictureFileChooser ? m_build->PictureFileChooser() : QString();
        if (file.isEmpty())
            return;
        HeaderArt::ReadProblem problem = HeaderArt::ReadProblem::None;
        // The picture is read before any of the report's logo values change, so an unreadable file
        // leaves the report just as it was.
        const QImage picture = HeaderArt::ReadPicture(file, &problem);
        if (picture.isNull()) {
            // The layout keeps the art it had.
            const PromptFlag::Raised promptUp(Ignore);
            Globals::myAlert(HeaderArt::ProblemMessage(file, problem), true, QString(), -1);
            return;
        }
        // Cancelling the scale question does not cancel adding the art. The stored scale is used
        // instead, or 100 when none is stored: a stored 60 stays 60, a stored 0 becomes 100.
        const int scale = AskArtScale(report->LogoScale).value_or(report->LogoScale == 0 ? 100 : report->LogoScale);
        report->LogoFile = file;
        // New art starts at 30, 15 whatever place the report held before; only the scale can carry
        // over from earlier art.
        report->LogoLeft = 30;
        report->LogoTop = 15;
        report->LogoScale = scale;
        LogoCanvas* logo = m_build->GetLogo();
        logo->Left(report->LogoLeft);
        logo->Top(report->LogoTop);
        logo->SetPicture(picture, scale);
        logo->Visible(true);
        logo->SetEditMode(EditMode && !isExistingInvoice);
        RecordLayoutChange();
    });
}

void ReportWinController::DeleteHeaderArt()
{
    Trail("ReportWin.DeleteHeaderArt", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report || report->LogoFile.isEmpty())
            return;
        // The canvas stays on the page, hidden and with an empty picture. The layout is cleared
        // and the step recorded even when the page has no canvas.
        if (LogoCanvas* logo = m_page->GetLogo()) {
            logo->Visible(false);
            logo->SetPicture(QImage(), report->LogoScale);
        }
        // Place and scale stay for art added later.
        report->LogoFile.clear();
        RecordLayoutChange();
    });
}

void ReportWinController::HandleArtScale(bool)
{
    Trail("ReportWin.HandleArtScale", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        LogoCanvas* logo = m_page->GetLogo();
        if (!report || report->LogoFile.isEmpty() || !logo || !logo->HasPicture())
            return;
        const std::optional<int> scale = AskArtScale(report->LogoScale);
        // Cancelled, or the scale it had: nothing changes.
        if (!scale || *scale == report->LogoScale)
            return;
        report->LogoScale = *scale;
        // The canvas is given its own picture again with the new scale. Its place is read back
        // only after that, so the report stores where the art stands at its new size.
        logo->SetPicture(logo->Picture(), *scale);
        logo->Visible(true);
        report->LogoLeft = logo->Left();
        report->LogoTop = logo->Top();
        logo->SetEditMode(EditMode && !isExistingInvoice);
        RecordLayoutChange();
    });
}

void ReportWinController::MoveArt(int left, int top)
{
    Trail("ReportWin.MoveArt", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        // Art put down where it already was makes no undo step: with 30, 15 stored, a move to 30,
        // 15 does nothing, while 31, 15 is recorded.
        if (!report || (report->LogoLeft == left && report->LogoTop == top))
            return;
        report->LogoLeft = left;
        report->LogoTop = top;
        RecordLayoutChange();
    });
}

void ReportWinController::UpdateLogo(LogoCanvas* logo)
{
    Trail("ReportWin.UpdateLogo", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report || !logo)
            return;
        // Stores the place without an undo step, unlike MoveArt. Since MoveArt compares with these
        // same values, a place stored here first leaves it nothing to record.
        report->LogoLeft = logo->Left();
        report->LogoTop = logo->Top();
    });
}

void ReportWinController::LogoMade(LogoCanvas* logo)
{
    if (!logo)
        return;
    // Art can be edited only while the layout is, and not on a reopened invoice. The methods that
    // set a picture apply the same rule again.
    logo->SetEditMode(EditMode && !isExistingInvoice);
    logo->HeaderBounds = QRect(0, m_page->header.Top, m_specs[0], m_page->header.Height);
    // The logo is captured as a plain pointer, which is sound because it is also the sender: Qt
    // drops these connections when either the logo or the controller is destroyed.
    connect(logo, &LogoCanvas::MousePressed, this, [this, logo](int, int) { LogoMouseDown(logo); });
    connect(logo, &LogoCanvas::MoveArt, this, [this](int left, int top) { MoveArt(left, top); });
    connect(logo, &LogoCanvas::MouseReleased, this, [this, logo](int, int) { UpdateLogo(logo); });
}

void ReportWinController::LogoMouseDown(LogoCanvas* logo)
{
    TrailHandler("ReportWin.logo_MouseDown", [&] {
        // On a reopened invoice a press changes neither the bounds nor the selection. Otherwise
        // the bounds are measured anew on each press, because the header may have been resized
        // since LogoMade set them.
        if (isExistingInvoice || !logo)
            return;
        // The header as it is now holds the art when the drag ends.
        logo->HeaderBounds = QRect(0, m_page->header.Top, m_specs[0], m_page->header.Height);
        m_editor->ClearSelection();
    });
}

// --- Totals and grids ---------------------------------------------------------------------

void ReportWinController::RefreshTotalFields(const ReportSubTotals& totals)
{
    // Passes the totals on to the page's build. Totals are data and not layout, so no undo step is
    // recorded.
    Trail("ReportWin.RefreshTotalFields", [&] { m_build->RefreshTotalFields(totals); });
}

void ReportWinController::RefreshDataGrids(const ReportGroups& data)
{
    Trail("ReportWin.RefreshDataGrids", [&] {
        // The groups are kept first, so that Data() already answers with what the grids are being
        // built from.
        m_data = data;
        m_build->RefreshDataGrids(data);
        // The grids' new fields and labels answer presses like the old.
        ConnectPageItemEvents();
        // Comes last because it works on the grids just built; run earlier, it would fit the ones
        // being replaced.
        fitGridsToBody();
    });
}
