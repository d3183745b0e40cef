// The layout editor's overlays: the items' selection frames and their
// events, mover lines, field labels (their presses, the body labels' drag,
// texts, alignment and hiding) and the contextual menu of a text item.
#include "reports/window/LayoutOverlays.h"

#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Prompter.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "reports/engine/FieldId.h"
#include "reports/engine/ReportControl.h"
#include "reports/window/LayoutContent.h"
#include "reports/window/LayoutEditRules.h"
#include "reports/window/LayoutEditorHost.h"
#include "reports/window/PromptFlag.h"
#include "reports/window/LayoutPageWriteBack.h"
#include "reports/window/LayoutSelection.h"
#include "reports/window/MoverLines.h"
#include "reports/window/ReportPageBuild.h"
#include "reports/window/items/LabelText.h"
#include "reports/window/items/LayoutClicks.h"
#include "reports/window/items/Overlay.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/SelectionRect.h"
#include "reports/window/items/TextRect.h"
#include "reports/window/items/ToolboxItemWindow.h"
#include "ui/HCMenu.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QWidget>

namespace {

// The item property that marks a page item whose presses are answered.
constexpr char kOverlaysAnsweredProperty[] = "qmPressesAnswered";

// The id of the copy a label is dragged as, which no layout row has.
constexpr int kProxyLabelID = -5000;

// A null item is in no section, so callers may pass the result of a failed cast.
bool overlaysIsSection(const DrawRect* item, LayoutSection section)
{
    return item && item->GetSection() == section;
}

// The field takes its label's font and size, keeping its own style.
void overlaysCopyFont(TextRect& to, const TextRect& from)
{
    // Despite the names in the callers, this works in both directions: a field's font change is
    // copied to its label, and a label's to its field. The size is worked out again because the
    // text now measures differently.
    to.TextFont = from.TextFont;
    to.TextSize = from.TextSize;
    to.SetWidthAndHeight();
    to.update();
}

} // namespace

LayoutOverlays::LayoutOverlays(LayoutEditorHost& window, LayoutSelection& selection, LayoutContent& content,
                               LayoutPageWriteBack& writeBack)
    : m_window(window), m_selection(selection), m_content(content), m_writeBack(writeBack)
{
    // From here on, every item the page build passes to its hook goes through makeOverlay. The
    // hook is the link between the build and this class, so items get their frames while the page
    // is being made.
    m_window.Build().OverlayHook = [this](DrawRect* item) { makeOverlay(item); };
}

// Defaulted here, where MoverLines is a complete type, as the unique_ptr holding it needs to
// destroy it.
LayoutOverlays::~LayoutOverlays() = default;

void LayoutOverlays::makeOverlay(DrawRect* item)
{
    // An item framed already keeps its one frame.
    if (!item || item->MyOverlay())
        return;
    // The second argument decides whether the overlay can edit. It is false on a saved invoice
    // even in edit mode, and the press, release and double-click handlers below all look at the
    // overlay's EditMode before they change anything.
    Overlay* overlay = Overlay::NewFor(item, m_window.EditMode() && !m_window.IsExistingInvoice());
    if (!overlay)
        return;
    connect(item, &DrawRect::UpdateSpec, this, [this, item] {
        // A label lives in its field's row; a repositionable one (the body
        // labels dragged together) in none.
        if (auto* label = qobject_cast<LabelText*>(item)) {
            TextRect* field = label->myField();
            if (label->Repositionable || !field)
                return;
            // The label's own flags are lowered because its change is written with the field: the
            // field's row is the only place in the layout that keeps it.
            label->NeedsUpdate = false;
            label->Dirty = false;
            m_writeBack.WriteBack(field);
        } else {
            m_writeBack.WriteBack(item);
        }
        // The step is recorded after the write, because the history compares layouts and would
        // find no difference while the change is still only on the page.
        m_window.RecordLayoutChange();
    });
    connectOverlayEvents(overlay, item);
}

// --- Mover lines ---------------------------------------------------------------------

QRectF LayoutOverlays::moverLineSpan() const
{
    // The window's own measures win when they are above 0, and each side falls back on the scene
    // by itself. With a width of 612, a height of 0 and a scene ending at 792, the span is 612 by
    // 792.
    const QRectF scene = m_window.Page().Scene().sceneRect();
    const qreal width = m_window.Specs()[0] > 0 ? m_window.Specs()[0] : scene.right();
    const qreal height = m_window.Specs()[1] > 0 ? m_window.Specs()[1] : scene.bottom();
    return {0, 0, width, height};
}

void LayoutOverlays::MakeMoverLines()
{
    // The lines are made on first need, here and in the two Show methods, so any of the three may
    // be called first and the others reuse the same object.
    if (!m_moverLines)
        m_moverLines = std::make_unique<MoverLines>(m_window.Page().Scene());
    m_moverLines->Make();
}

void LayoutOverlays::ShowFieldMoveLines(DrawRect* item)
{
    Trail("ReportWin.ShowFieldMoveLines", [&] {
        auto* text = qobject_cast<TextRect*>(item);
        // Lines are left out for items that are not text, outside edit mode, when the preference
        // omits them, and while more than one item is selected, since they describe the place of a
        // single text.
        if (!text || !m_window.EditMode() || Prefs::BoolPrefs(Prefs::kOmitMoverLines) ||
            m_window.Editor().SelectedOverlays().size() > 1)
            return;
        MoverLines::Places places;
        // A label is a text item as well, so this cast has to come before the general case. In
        // both branches the partner's rectangle is passed only while the partner is visible;
        // otherwise the lines are placed for the one item alone.
        if (auto* label = qobject_cast<LabelText*>(text)) {
            const TextRect* field = label->GetLabelFld();
            places = MoverLines::ForLabel(label->Rect(), field && field->Visible() ? std::optional(field->Rect())
                                                                                   : std::nullopt);
        } else {
            const LabelText* own = text->GetFieldLabel();
            const int ascent = qRound(QFontMetricsF(text->GetQFont()).ascent());
            places = MoverLines::ForText(text->Rect(), ascent,
                                         own && own->Visible() ? std::optional(own->Rect()) : std::nullopt);
        }
        if (!m_moverLines)
            m_moverLines = std::make_unique<MoverLines>(m_window.Page().Scene());
        m_moverLines->Show(places, moverLineSpan());
    });
}

void LayoutOverlays::ShowVerticalMoveLine(int x)
{
    if (!m_moverLines)
        m_moverLines = std::make_unique<MoverLines>(m_window.Page().Scene());
    m_moverLines->ShowVertical(x, moverLineSpan());
}

void LayoutOverlays::HideFieldMoveLines()
{
    if (m_moverLines)
        m_moverLines->Hide();
}

bool LayoutOverlays::MoverLineShown(int n) const
{
    return m_moverLines && m_moverLines->Shown(n);
}

QRectF LayoutOverlays::MoverLineRect(int n) const
{
    const QGraphicsRectItem* line = m_moverLines ? m_moverLines->Line(n) : nullptr;
    // An empty rectangle stands both for lines not made yet and for a number that has no line.
    return line ? line->sceneBoundingRect() : QRectF();
}

// --- Overlay events ------------------------------------------------------------------------

void LayoutOverlays::connectOverlayEvents(Overlay* overlay, DrawRect* item)
{
    if (!overlay || !item)
        return;
    // The answer travels back through the pointer. This works because the slot runs directly
    // within the emit, so the overlay can read the value as soon as the signal returns; a queued
    // connection would write it too late.
    connect(overlay, &Overlay::MouseDown, this,
            [this, overlay](int, int, bool onHandle, bool* taken) { *taken = OverlayMouseDown(overlay, onHandle); });
    connect(overlay, &Overlay::MouseUp, this, [this, overlay](int, int) { OverlayMouseUp(overlay); });
    connect(overlay, &Overlay::WasSelected, this,
            [this, overlay](bool selected) { OverlayWasSelected(overlay, selected); });
    connect(overlay, &Overlay::HandleDoubleClick, this, [this, overlay] { OverlayDoubleClick(overlay); });
    connect(overlay, &Overlay::CMMClick, this, [this, overlay] {
        TrailHandler("ReportWin.OverlayTemplate_CMMClick", [&] {
            if (qobject_cast<TextRect*>(overlay->ChildControl()))
                HandleFieldControlClick(overlay);
        });
    });
    connect(overlay, &Overlay::HideMoverLines, this, [this] { HideFieldMoveLines(); });
    connect(overlay, &Overlay::Nudged, this, [this] { m_window.RecordLayoutChange(); });

    auto* text = qobject_cast<TextRect*>(item);
    if (!text)
        return;
    auto* label = qobject_cast<LabelText*>(text);
    // Labels are ruled out first, so a label carrying the title's id is still handled as a label.
    const bool title = !label && FieldIdOf(text->ID) == FieldId::Title;
    if (title && !m_window.IsExistingInvoice()) {
        text->MakeNudgeable(true);
        text->AllowDoubleClick = true;
        text->MakeMovable();
        text->IsResizable(true);
        text->AllowLineSpacing = true;
    }
    connect(text, &DrawRect::ShowMoverLines, this, [this, text, label, title](bool show) {
        if (m_window.IsExistingInvoice() || (title && m_window.Editor().SelectedOverlays().size() > 1)) {
            HideFieldMoveLines();
            return;
        }
        // A request to hide is ignored for the title, whose lines go through the overlay's
        // HideMoverLines signal or the test above. Other texts and labels hide theirs here.
        if (show)
            ShowFieldMoveLines(text);
        else if (!title || label)
            HideFieldMoveLines();
    });
    if (label) {
        // A label is kept in its field's row.
        connect(label, &DrawRect::UpdateSpec, this, [this, label] {
            TextRect* field = label->GetLabelFld();
            if (label->Repositionable || !field)
                return;
            // Both flags are raised because recordField returns without writing unless it finds
            // the two of them set. It also stores the label and vertical alignment, which the
            // connection made in makeOverlay does not do itself.
            field->NeedsUpdate = true;
            field->Dirty = true;
            recordField(field);
        });
    } else if (!title) {
        // A field's label keeps its font and its gap to the field.
        connect(text, &TextRect::FontChange, this, [text] {
            if (LabelText* own = text->GetFieldLabel()) {
                overlaysCopyFont(*own, *text);
                text->PositionWithLabel(own);
                own->AdjustOverlay();
            }
        });
    }
}

bool LayoutOverlays::OverlayMouseDown(Overlay* overlay, bool onHandle)
{
    return TrailHandler("ReportWin.OverlayTemplate_MouseDown", [&] {
        DrawRect* item = overlay->ChildControl();
        // A saved invoice's title is left wholly to its overlay.
        if (m_window.IsExistingInvoice() && qobject_cast<TextRect*>(item) && FieldIdOf(item->ID) == FieldId::Title)
            return false;
        // Answering true marks the press as taken, so an overlay that cannot edit starts no
        // selection or drag.
        if (!overlay->EditMode)
            return true;
        // A press on another item while one is selected only clears the
        // selection; the next press selects.
        if (!onHandle && m_window.Editor().NudgeableOverlay && m_window.Editor().NudgeableOverlay->Selected()) {
            clearNudgeSelection();
            return true;
        }
        // The overlay is fitted to its item first: the build may have
        // placed the item after wrapping it.
        if (item)
            item->AdjustOverlay();
        // The place is noted after the fitting above, and OverlayMouseUp compares it with the
        // place at release. Noted earlier, a shift made by the fitting alone would look like a
        // drag and record a step.
        m_overlayXClick = overlay->Left();
        m_overlayYClick = overlay->Top();
        m_window.Editor().NudgeableOverlay = overlay;
        if (item)
            emit m_window.Editor().ShowCoordinates(overlay);
        return false;
    });
}

void LayoutOverlays::OverlayMouseUp(Overlay* overlay)
{
    TrailHandler("ReportWin.OverlayTemplate_MouseUp", [&] {
        if (!overlay->EditMode)
            return;
        // A plain click records nothing. Pressed at (40, 100) and released there, the overlay has
        // not moved; released at (46, 100), it has, and the layout change is recorded.
        if (overlay->Left() != m_overlayXClick || overlay->Top() != m_overlayYClick)
            m_window.RecordLayoutChange();
        DrawRect* item = overlay->ChildControl();
        if (!item)
            return;
        // A text is only marked here and is written later through its field or its own update,
        // while any other item is written into the layout at once.
        if (auto* text = qobject_cast<TextRect*>(item)) {
            text->NeedsUpdate = true;
        } else {
            item->Dirty = true;
            m_writeBack.WriteBack(item);
        }
        // An item dragged out of its section is put back and recorded there.
        if (m_selection.SectionCheck(overlay) && overlay->ChildControl())
            item->Update(overlay, true);
        if (auto* label = qobject_cast<LabelText*>(item)) {
            if (overlaysIsSection(label, LayoutSection::Footer))
                m_window.Build().GetFooterElementHeight();
            TextRect* field = label->GetLabelFld();
            // The field is written only when the layout already holds unsaved changes and the
            // field itself waits for an update, so a click on a label in an unchanged layout
            // leaves the field's row alone.
            if (field && m_window.Dirty()) {
                field->Dirty = true;
                if (field->NeedsUpdate)
                    recordField(field);
            }
        }
        m_window.Editor().GetSelectionCount();
        item->Dirty = true;
        emit m_window.Editor().ShowCoordinates(overlay);
    });
}

void LayoutOverlays::OverlayWasSelected(Overlay* overlay, bool selected)
{
    Trail("ReportWin.OverlayTemplate_WasSelected", [&] {
        // Losing the selection does not clear NudgeableOverlay; OverlayMouseDown therefore also
        // asks whether that overlay is still selected.
        if (selected)
            m_window.Editor().NudgeableOverlay = overlay;
        // The hint depends on whether the item is selected, so it is set again on each change. An
        // unselected item gives an empty text, which removes the tooltip.
        overlay->setToolTip(ObjResizeStr(overlay->ChildControl()));
        m_window.StateChanged();
    });
}

QString LayoutOverlays::ObjResizeStr(const DrawRect* item) const
{
    if (!m_window.EditMode() || !item)
        return {};
    return LayoutEditRules::ResizeHint(item->Selected, item->IsResizable(), item->Kind,
                                       Prefs::BoolPrefs(Prefs::kSnapToGrid));
}

void LayoutOverlays::OverlayDoubleClick(Overlay* overlay)
{
    Trail("ReportWin.OverlayTemplate_HandleDoubleClick", [&] {
        // The local shared pointer keeps the report alive while a prompt opened below is up, even
        // if the window lets go of it meanwhile.
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!overlay->EditMode || !report || m_window.IsExistingInvoice())
            return;
        DrawRect* item = overlay->ChildControl();
        if (!item)
            return;
        auto* text = qobject_cast<TextRect*>(item);
        auto* label = qobject_cast<LabelText*>(item);
        // The two casts feed the decision, so the pointers used in the cases cannot be null: Label
        // comes back only when the label cast succeeded, and Field only when the text cast did.
        switch (LayoutEditRules::DoubleClickAction(text != nullptr, item->AllowDoubleClick, label != nullptr,
                                                   FieldIdOf(item->ID), report->IsInvoice())) {
        case LayoutEditRules::DoubleClickEdit::Title:
            m_content.ChangeTitleText();
            break;
        case LayoutEditRules::DoubleClickEdit::Label:
            ChangeLabelText(label);
            break;
        case LayoutEditRules::DoubleClickEdit::Field:
            m_content.ChangeFieldText(text);
            break;
        case LayoutEditRules::DoubleClickEdit::Nothing:
            break;
        }
    });
}

void LayoutOverlays::clearNudgeSelection()
{
    // The selection goes first, then it is counted again, and only then is the window told, so the
    // menus it updates show the state without a selection.
    m_selection.MakeUnnudgeable();
    m_window.Editor().GetSelectionCount();
    m_window.StateChanged();
}

// --- Labels and the page's own presses ---------------------------------------------------

void LayoutOverlays::ConnectPageItemEvents()
{
    Trail("ReportWin.ConnectPageItemEvents", [&] {
        // A copy left from a drag the rebuild cut short goes.
        if (m_proxyLabel)
            delete m_proxyLabel.data();
        const QList<QGraphicsItem*> items = m_window.Page().Scene().items();
        for (QGraphicsItem* graphics : items) {
            auto* text = qobject_cast<TextRect*>(graphics->toGraphicsObject());
            // The property keeps a second call from connecting an item twice. A label connected
            // twice would answer one press two times, and on a column heading the second answer
            // would meet the time and place just stored by the first, like a double click.
            if (!text || text->property(kOverlaysAnsweredProperty).toBool())
                continue;
            auto* label = qobject_cast<LabelText*>(text);
            // Fields with an overlay, and the title, are left to the overlay's events. They are
            // not marked, so a later call looks at them afresh. Labels go on even when framed.
            if (!label && (text->MyOverlay() || FieldIdOf(text->ID) == FieldId::Title))
                continue;
            text->setProperty(kOverlaysAnsweredProperty, true);
            if (!label || label == m_window.Build().TotalLabel) {
                // Body, subtotal and total fields and the totals label are
                // never selected: a press on them only clears the selection.
                connect(text, &DrawRect::MouseDown, this, [this](int, int, bool* taken) {
                    TrailHandler("ReportWin.flds_MouseDown", [&] { clearNudgeSelection(); });
                    *taken = false;
                });
                continue;
            }
            label->AllowDoubleClick = true;
            // Body labels move sideways only, as the pointer over them says.
            if (label->Repositionable && m_window.EditMode() && !m_window.IsExistingInvoice())
                label->setCursor(QCursor(Qt::SizeHorCursor));
            connect(label, &DrawRect::MouseDown, this,
                    [this, label](int x, int y, bool* taken) { *taken = LabelMouseDown(label, x, y); });
            connect(label, &TextRect::MouseDrag, this, [this, label](int x, int y) { LabelMouseDrag(label, x, y); });
            connect(label, &TextRect::MouseUp, this, [this, label](int x, int y) { LabelMouseUp(label, x, y); });
            // The counterpart of the connection in connectOverlayEvents: there the field's font
            // goes to the label, here the label's font goes to the field, which is then placed
            // beside the label again.
            connect(label, &TextRect::FontChange, this, [label] {
                if (TextRect* field = label->GetLabelFld()) {
                    overlaysCopyFont(*field, *label);
                    field->PositionWithLabel(label);
                    field->AdjustOverlay();
                }
            });
        }
    });
}

LabelText* LayoutOverlays::ProxyLabel() const
{
    // The deletes in this class never reset the pointer by hand. The tests on it count on it
    // becoming null by itself when the label is destroyed, whether here or along with the scene.
    return m_proxyLabel.data();
}

LabelText* LayoutOverlays::CloneLabel(const LabelText* label)
{
    return Trail("ReportWin.CloneLabel", [&]() -> LabelText* {
        if (!label)
            return nullptr;
        auto* proxy = new LabelText;
        proxy->TextFont = label->TextFont;
        proxy->TextSize = label->TextSize;
        proxy->SetAlign(label->GetAlignment());
        proxy->Bold = label->Bold;
        proxy->Italic = label->Italic;
        proxy->UnderLine = label->UnderLine;
        proxy->Multiline = label->Multiline;
        proxy->SetText(label->GetText(), false);
        // Width and height are copied after the font and the text, so the copy ends with the
        // label's own measures and not with ones worked out from its text.
        proxy->Width(label->Width());
        proxy->Height(label->Height());
        proxy->TextColor = QColor(200, 200, 200);
        proxy->SetSection(label->GetSection());
        // One step above the label, so the grey copy is drawn over it. Adding it to the scene
        // gives the scene ownership, and deleting the copy takes it out again.
        proxy->setZValue(label->zValue() + 1);
        m_window.Page().Scene().addItem(proxy);
        return proxy;
    });
}

bool LayoutOverlays::LabelMouseDown(LabelText* label, int x, int y)
{
    return TrailHandler("ReportWin.RptLabel_MouseDown", [&] {
        if (!m_window.EditMode() || m_window.IsExistingInvoice())
            return false;
        if (overlaysIsSection(label, LayoutSection::ColumnHeading)) {
            // A column label leaves its presses to the header boundary under
            // it; a second press within the double-click time asks its text.
            const qint64 now = LayoutClicks::Now();
            if (LayoutClicks::IsDoubleClick(now, label->LastClickTicks, x, y, label->LastClickX, label->LastClickY)) {
                // The stored time is wiped before the prompt, so a third quick press starts a new
                // pair instead of counting as another double click.
                label->LastClickTicks = LayoutClicks::kNever;
                ChangeLabelText(label);
                return false;
            }
            label->LastClickTicks = now;
            label->LastClickX = x;
            label->LastClickY = y;
            return false;
        }
        if (label->Repositionable) {
            if (m_proxyLabel)
                delete m_proxyLabel.data();
            // The label itself stays where it is during the drag and only the copy moves. The copy
            // is given the label's place below, since CloneLabel does not set one.
            m_proxyLabel = CloneLabel(label);
            if (m_proxyLabel) {
                m_proxyLabel->Repositionable = true;
                m_proxyLabel->Left(label->Left());
                m_proxyLabel->Top(label->Top());
                m_proxyLabel->Visible(true);
                m_proxyLabel->ID = kProxyLabelID;
            }
            return true;
        }
        // Labels that move freely follow the grid only between press and release; LabelMouseUp
        // turns the snap off again.
        label->DoGridSnap = Prefs::BoolPrefs(Prefs::kSnapToGrid);
        return true;
    });
}

void LayoutOverlays::LabelMouseDrag(LabelText* label, int x, int)
{
    TrailHandler("ReportWin.RptLabel_MouseDrag", [&] {
        if (!label->Repositionable || !m_proxyLabel)
            return;
        // The copy's left edge follows the pointer across the body.
        m_proxyLabel->Left(label->Left() + x);
        if (m_window.EditMode()) {
            const bool right = Prefs::BoolPrefs(Prefs::kReportRightToLeft);
            // The line marks the edge where reading starts. A copy at 65 that is 80 wide gets its
            // line at 145 for right-to-left reports and at 65 otherwise.
            ShowVerticalMoveLine(right ? m_proxyLabel->Left() + m_proxyLabel->Width() : m_proxyLabel->Left());
        }
    });
}

void LayoutOverlays::LabelMouseUp(LabelText* label, int, int)
{
    TrailHandler("ReportWin.RptLabel_MouseUp", [&] {
        // Lowered before the returns below, so the snap ends with the press whatever else happens.
        label->DoGridSnap = false;
        if (m_window.IsExistingInvoice() || !label->Repositionable)
            return;
        HideFieldMoveLines();
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!m_proxyLabel || !report) {
            m_window.RecordLayoutChange();
            return;
        }
        // The place has to be read before the copy is deleted on the next step.
        const int left = m_proxyLabel->Left();
        // The copy is done with.
        delete m_proxyLabel.data();
        report->Page.BodyLabelLeft = left;
        // The description's label is shown whatever Hide Labels says, with
        // or without its colon.
        const QString description = Utilities::Decolonize(Prefs::StringOrDefault(Prefs::kDescriptionTerm));
        const bool rightToLeft = Prefs::BoolPrefs(Prefs::kReportRightToLeft);
        // All repositionable labels take the same left edge, so dragging one moves the whole
        // column of body labels, and their fields are arranged again with them.
        for (int n = 0; n < m_window.Page().GetLabelCount(); ++n) {
            LabelText* body = m_window.Page().GetNthLabel(n);
            if (!body || !body->Repositionable)
                continue;
            body->Left(left);
            if (TextRect* field = body->GetLabelFld()) {
                if (report->Page.ShowLabels
                    || Utilities::Decolonize(body->GetText()).compare(description, Qt::CaseInsensitive) == 0) {
                    // The field goes to the left of its label, a margin apart. With the label at
                    // 400, a field 250 wide and a margin of 4, its left becomes 146.
                    if (rightToLeft)
                        field->Left(body->Left() - field->Width() - body->MarginWidth());
                    else
                        field->PositionWithLabel(body);
                    // The width is set after the left edge, since it is worked out from it: the
                    // field runs to 12 points before the page's right edge. On a page 612 wide, a
                    // field at 130 becomes 470 wide.
                    field->SetWidth(m_window.Specs()[0] - 12 - field->Left());
                } else {
                    // With its label hidden, the field starts where the label would have, and its
                    // width is not touched.
                    field->Left(left);
                }
            }
            body->update();
        }
        // Recorded once after the loop, so undoing brings back all the labels in a single step.
        m_window.RecordLayoutChange();
    });
}

// --- Label texts, alignment and hiding ----------------------------------------------------

void LayoutOverlays::ChangeLabelText(LabelText* label)
{
    Trail("ReportWin.ChangeLabelText", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!report || !label || m_window.IsExistingInvoice() || overlaysIsSection(label, LayoutSection::Subtotal))
            return;
        const QString current = LayoutEditRules::Decolonized(label->GetText());
        // The flag is raised for as long as the prompt is up, so the window can tell that the
        // prompt is its own. The text offered has no trailing colon, and NewLabelText compares the
        // answer with that same text.
        const QString answer = m_window.Ignore().RaisedWhile([&] {
            return Globals::Ask(QStringLiteral("New label text:"), current, false, QString(), 255,
                                m_window.DialogParent());
        });
        const std::optional<QString> text = LayoutEditRules::NewLabelText(current, answer);
        if (!text)
            return;
        const bool column = overlaysIsSection(label, LayoutSection::ColumnHeading);
        label->SetText(*text, true);
        label->AdjustOverlay();
        if (TextRect* field = label->GetLabelFld()) {
            // The field follows the label's new width.
            field->PositionWithLabel(label);
            field->AdjustOverlay();
            field->NeedsUpdate = true;
            field->Dirty = true;
            recordField(field);
        }
        // Stored under the label's own id, after the field has been written, so the new text is
        // what the layout ends with. This has to come before the step is recorded and before the
        // rebuild below, which reads the headings from the layout.
        LayoutEditRules::StoreLabelText(report->Layout(), FieldIdOf(label->ID), *text, column);
        label->update();
        m_window.RecordLayoutChange();
        // The column widths are worked out again with the new heading.
        if (column)
            m_window.RefreshReport();
    });
}

void LayoutOverlays::HandleAlignFieldToLabel(TextRect* field, bool record)
{
    Trail("ReportWin.HandleAlignFieldToLabel", [&] {
        LabelText* label = field ? field->GetFieldLabel() : nullptr;
        if (!label || !label->Visible())
            return;
        // A value outside 0 to 2 chooses no alignment, and the field keeps the one it has while it
        // is still placed beside its label.
        if (field->LabelAlign >= 0 && field->LabelAlign <= 2)
            field->VAlign(field->LabelAlign);
        field->PositionWithLabel(label);
        field->AdjustOverlay();
        label->AdjustOverlay();
        m_window.Page().Scene().update();
        // Without the flag the change stays on the page: neither the field's row nor the history
        // is touched.
        if (!record)
            return;
        field->NeedsUpdate = true;
        field->Dirty = true;
        recordField(field);
        m_window.RecordLayoutChange();
    });
}

void LayoutOverlays::SetFieldLabelShown(TextRect* field, bool show)
{
    Trail("ReportWin.SetFieldLabelShown", [&] {
        LabelText* label = field ? field->GetFieldLabel() : nullptr;
        if (!label)
            return;
        field->SetShowLabel(show);
        label->Visible(show);
        // Only a label coming back is placed by its field again; one being hidden stays where it
        // is.
        if (show)
            label->PositionWithTextFld(field, false);
        label->AdjustOverlay();
        // Recorded at once: a rebuild of the page keeps the choice.
        if (const std::shared_ptr<ReportControl> report = m_window.Report()) {
            if (FieldSpec* spec = report->Layout().Field(FieldIdOf(field->ID))) {
                if (!show)
                    spec->SetLabelShow(LabelShow::Hidden);
                else if (spec->showLabel.Number() == 0)
                    spec->SetLabelShow(LabelShow::BeforeValue);
            }
        }
        m_window.RecordLayoutChange();
    });
}

void LayoutOverlays::recordField(TextRect* field)
{
    const std::shared_ptr<ReportControl> report = m_window.Report();
    // Both flags must be up, so calls for an unchanged field cost nothing and callers raise them
    // first. The title is not recorded through here.
    if (!report || !field || !field->NeedsUpdate || !field->Dirty || FieldIdOf(field->ID) == FieldId::Title)
        return;
    m_writeBack.WriteBack(field);
    // The alignments are put into the row after the write-back. A field without a row in the
    // layout skips this, but its flags are lowered all the same.
    if (FieldSpec* spec = report->Layout().Field(FieldIdOf(field->ID))) {
        spec->labelAlign = field->LabelAlign;
        spec->vAlign = field->VerticalAlign;
    }
    field->NeedsUpdate = false;
    field->Dirty = false;
}

void LayoutOverlays::HandleHideLabelsSelection()
{
    Trail("ReportWin.HandleHideLabelsSelection", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!report)
            return;
        // The selection is cleared while the items it refers to still exist, before the rebuild at
        // the end replaces the page's content.
        clearNudgeSelection();
        report->Page.ShowLabels = !report->Page.ShowLabels;
        m_window.RecordLayoutChange();
        // The page is built again from the layout, so what it shows is what
        // the layout keeps.
        m_window.RefreshReport();
    });
}

// --- The field's contextual menu ------------------------------------------------------------

void LayoutOverlays::HandleFieldControlClick(Overlay* overlay)
{
    Trail("ReportWin.HandleFieldControlClick", [&] {
        auto* item = qobject_cast<TextRect*>(overlay ? overlay->ChildControl() : nullptr);
        if (!item || m_window.IsExistingInvoice())
            return;
        LabelText* label = item->GetFieldLabel();
        const QStringList entries =
            LayoutEditRules::FieldMenu(label != nullptr, item->GetShowLabel(), label && label->Visible());
        HCMenu menu;
        menu.FontSize = 11;
        for (const QString& entry : entries)
            Globals::AppendCMMItem(entry, menu, false, true, false);
        HCMenu* chosen = m_selection.ChooseFromMenu(menu);
        // The negative test comes first, because the cast would turn -1 into a very large number.
        // A menu closed without a choice ends here.
        if (!chosen || chosen->SelectedItem < 0 || size_t(chosen->SelectedItem) >= chosen->Items.size())
            return;
        const QString choice = chosen->Items.at(size_t(chosen->SelectedItem))->Text;
        if (choice == LayoutEditRules::kShowToolPalette) {
            overlay->SetSelected(true);
            m_window.ShowToolPalette();
            emit m_window.Editor().ShowCoordinates(overlay);
            return;
        }
        // FieldMenu offers an item without a label only the palette entry, which is dealt with
        // above, so any other choice is answered with a beep.
        if (!label) {
            Globals::CurrentPrompter().Beep();
            return;
        }
        if (choice == LayoutEditRules::kHideLabel || choice == LayoutEditRules::kShowLabel) {
            SetFieldLabelShown(item, choice == LayoutEditRules::kShowLabel);
        } else if (const int align = LayoutEditRules::AlignmentOf(choice); align >= 0) {
            // The alignment is set before the call, which reads it from the field. That call and
            // SetFieldLabelShown each record their own step, so none is recorded here. A separator
            // gives -1 and changes nothing.
            item->LabelAlign = align;
            HandleAlignFieldToLabel(item, true);
        }
        item->AdjustOverlay();
    });
}
