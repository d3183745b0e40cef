// The tool palette's inspector: the item the layout editor last passed is
// shown in the palette's controls, and every change made there is applied
// to the item and recorded in the layout at once (one undo step each).
// Loading the controls changes nothing.
#include "reports/window/ToolPaletteWin.h"

#include "core/Globals.h"
#include "core/Prompter.h"
#include "core/Trail.h"
#include "core/TypedNumber.h"
#include "reports/window/FontPopupMenu.h"
#include "reports/window/LineCanvas.h"
#include "reports/window/LineMenu.h"
#include "reports/window/PromptFlag.h"
#include "reports/window/ToolPaletteOwner.h"
#include "reports/window/ToolPaletteRules.h"
#include "reports/window/items/Overlay.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/ReportFonts.h"
#include "reports/window/items/TextRect.h"
#include "ui/NumberFieldHint.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPen>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <optional>
#include <utility>

// Run this once the controls exist, since every one of them is dereferenced here. The toggled and
// currentIndexChanged signals also fire when code sets a control, so each handler connected to
// them checks Ignore before it touches the item. Anything that loads these controls must hold
// Ignore at true meanwhile.
void ToolPaletteWin::connectInspector()
{
    ColorPicker = [this](const QColor& initial, const QString& prompt) {
        return QColorDialog::getColor(initial, this, prompt);
    };
    // The palette takes the focus from a field on Return, which commits it.
    setFocusPolicy(Qt::ClickFocus);
    for (int n = 0; n < 8; ++n)
        ef(n)->installEventFilter(this);
    // These are watched for mouse presses, and the no-fill marker for its paint event as well. The
    // swatches and the marker are plain frames without a click signal, so the event filter is the
    // only way a press on them is noticed here.
    for (QWidget* control : {static_cast<QWidget*>(m_colorRect), static_cast<QWidget*>(m_textColorRect),
                             static_cast<QWidget*>(m_transparentCanv), static_cast<QWidget*>(m_alignPop),
                             static_cast<QWidget*>(m_transparentCB), static_cast<QWidget*>(rb(0)),
                             static_cast<QWidget*>(rb(1)), static_cast<QWidget*>(StyleCB(0)),
                             static_cast<QWidget*>(StyleCB(1)), static_cast<QWidget*>(StyleCB(2))}) {
        control->installEventFilter(this);
    }
    m_colorRect->setFocusPolicy(Qt::NoFocus);
    m_textColorRect->setFocusPolicy(Qt::NoFocus);
    m_transparentCanv->setFocusPolicy(Qt::NoFocus);

    // SelectedControl is a QPointer and turns null when its overlay is deleted, so a press with no
    // living overlay leaves ObjectSelected as it was.
    auto arm = [this] {
        if (SelectedControl)
            ObjectSelected = true;
    };
    connect(m_fontPop, &FontPopupMenu::MouseDown, this, arm);
    connect(m_lineWidthPop, &LineMenu::MouseDown, this, arm);
    connect(m_lineDisplay, &LineCanvas::MouseDown, this, arm);

    // Builds one slot for each label. The returned slot copies the label pointer and reads Ignore
    // when the signal fires, not when it is connected, which is what keeps loading from writing
    // back to the item.
    auto textChange = [this](const char* label) {
        return [this, label] {
            TrailHandler(label, [&] {
                if (!Ignore)
                    SetTextProperties();
            });
        };
    };
    for (int n = 0; n < 3; ++n)
        connect(StyleCB(n), &QCheckBox::toggled, this, textChange("ToolPaletteWin.StyleCB().Action"));
    connect(m_alignPop, &QComboBox::currentIndexChanged, this, textChange("ToolPaletteWin.AlignPop.Change"));
    connect(m_fontPop, &QComboBox::currentIndexChanged, this, textChange("ToolPaletteWin.FontPop.Change"));
    connect(m_transparentCB, &QCheckBox::toggled, this,
            [this] { TrailHandler("ToolPaletteWin.TransparentCB.Action", [&] { transparentToggled(); }); });
    connect(m_lineWidthPop, &LineMenu::Change, this,
            [this] { TrailHandler("ToolPaletteWin.LineWidthPop.Change", [&] { lineWidthChanged(); }); });
    // Switching from Line to Fill emits toggled from both buttons, false from one and true from
    // the other. Acting on the true one alone runs colourModeChanged once for each switch.
    for (int n = 0; n < 2; ++n) {
        connect(rb(n), &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                TrailHandler("ToolPaletteWin.rb().Action", [&] { colourModeChanged(); });
        });
    }
}

// --- Loading ---------------------------------------------------------------------------

DrawRect* ToolPaletteWin::ShownItem() const
{
    // Nothing caches the item: the overlay pointer clears itself when the overlay is deleted, and
    // the child is asked for afresh, so callers need only test for null.
    return SelectedControl ? SelectedControl->ChildControl() : nullptr;
}

TextRect* ToolPaletteWin::shownText() const
{
    return qobject_cast<TextRect*>(ShownItem());
}

// Shows an overlay's item in four steps: access to the place fields, the switch of
// SelectedControl, the loading of the controls under Ignore, and the list of typeable fields.
// Three cases differ: no overlay blanks the fields, an overlay without an item hides the text
// attributes, and an overlay with an item loads everything.
void ToolPaletteWin::ShowProperties(Overlay* overlay)
{
    Trail("ToolPaletteWin.ShowCoordinates", [&] {
        DrawRect* item = overlay ? overlay->ChildControl() : nullptr;
        // A field that cannot change looks so: it is greyed, never an
        // editable field that ignores the keys.
        for (int n = 0; n < 4; ++n) {
            // Left and top can be typed for any overlay, while width and height also need an item
            // whose rules allow it. Disabling the field that has the focus makes Qt move the focus
            // away, and the resulting commit still goes to the earlier item because
            // SelectedControl has not changed yet.
            const bool changeable = overlay && (n < 2 || (item && ToolPaletteRules::FieldChangeable(*item, n)));
            ef(n)->setReadOnly(!changeable);
            ef(n)->setEnabled(changeable);
            NumberFieldHint::Show(ef(n), QString());
        }
        SelectedControl = nullptr;
        // The setters below emit the same change signals as the user does. With Ignore true their
        // handlers return at once, and the rollback restores the earlier value on leaving, so a
        // call nested in another load does not end that load's protection.
        const QScopedValueRollback<bool> filling(Ignore, true);
        if (overlay)
            SetTransparentAccess(item);
        if (!overlay) {
            for (int n = 0; n < 4; ++n)
                ef(n)->clear();
            SetSwatchColor(m_colorRect, Qt::white);
            ShowTextProperties(false);
        } else {
            // Must come before ShowTextProperties, which finds its text item through
            // SelectedControl and would load nothing while it is null.
            SelectedControl = overlay;
            if (item) {
                ShowTextProperties(qobject_cast<TextRect*>(item) != nullptr);
                SetTransparentTextControls(ToolPaletteRules::ColourControlsAvailable(*item));
                ShowControlPosition(item);
                m_lineWidthPop->SetSize(item->LineWidth);
                m_lineDisplay->Update(item->LineWidth);
                ShowTransparencyCheck();
                // The one swatch serves both modes, so it takes the line colour or the fill colour
                // according to the button checked now.
                if (rb(0)->isChecked())
                    SetSwatchColor(m_colorRect, item->LineColor);
                else if (rb(1)->isChecked())
                    SetSwatchColor(m_colorRect, item->FillColor);
            } else {
                ShowTextProperties(false);
            }
        }
        // Comes last because the list depends on the enabled, read-only and hidden states set
        // above; built earlier, Tab would follow the previous item's fields.
        PopulateFldArray();
    });
}

void ToolPaletteWin::ShowControlPosition(DrawRect* item)
{
    Trail("ToolPaletteWin.ShowControlPosition", [&] {
        if (!item)
            return;
        // An item at 10, 20 that is 100 wide and 50 high puts 10, 20, 100 and 50 into fields 0 to
        // 3. QLineEdit::setText also clears the modified flag, so leaving a field loaded this way
        // commits nothing.
        const std::array<int, 4> values{item->Left(), item->Top(), item->Width(), item->Height()};
        for (int n = 0; n < 4; ++n)
            ef(n)->setText(QString::number(values.at(size_t(n))));
    });
}

void ToolPaletteWin::PopulateFldArray()
{
    FieldArr.clear();
    for (int n = 0; n < 8; ++n) {
        // The parent is asked as well because hiding a group does not mark its children as hidden
        // themselves; without that test the fields of the hidden text group could stay in the Tab
        // order.
        QLineEdit* field = ef(n);
        if (field->isEnabled() && !field->isHidden() && field->parentWidget() && !field->parentWidget()->isHidden()
            && !field->isReadOnly())
            FieldArr.append(field);
    }
}

int ToolPaletteWin::FindField(int index) const
{
    // The answer is a place in the Tab order, not a field number. If width and height cannot be
    // changed and the list holds fields 0, 1, 4 and so on, FindField(4) is 2 and FindField(2) is
    // -1.
    return int(FieldArr.indexOf(ef(index)));
}

// Loading sets boxes and menus whose signals lead to SetTextProperties, so the caller has to hold
// Ignore at true, as ShowProperties does. Otherwise the first box set would write half-loaded
// controls into the item.
void ToolPaletteWin::ShowTextProperties(bool show)
{
    Trail("ToolPaletteWin.ShowTextProperties", [&] {
        for (int n : {4, 6, 7, 5})
            ef(n)->setReadOnly(!show);
        if (!show) {
            m_textGrouper->hide();
            return;
        }
        m_textGrouper->show();
        TextRect* text = shownText();
        if (!text)
            return;
        // An attribute the item does not allow gets a disabled, blank field. SetTextProperties
        // skips disabled fields, so the blank is not taken for a value.
        ef(6)->setEnabled(text->AllowOffset);
        ef(7)->setEnabled(text->AllowOffset);
        ef(6)->setText(text->AllowOffset ? QString::number(text->LeftOffset) : QString());
        ef(7)->setText(text->AllowOffset ? QString::number(text->TopOffset) : QString());
        ef(5)->setEnabled(text->AllowLineSpacing);
        ef(5)->setText(text->AllowLineSpacing ? QString::number(text->LineSpacing) : QString());
        m_fontPop->init(text->TextFont, true);
        ef(4)->setText(QString::number(text->TextSize));
        CurrentTextSize = text->TextSize;
        m_alignPop->setCurrentIndex(text->GetAlignment());
        SetSwatchColor(m_textColorRect, text->TextColor);
        StyleCB(0)->setChecked(text->Bold);
        StyleCB(1)->setChecked(text->Italic);
        StyleCB(2)->setChecked(text->UnderLine);
        m_transparentCB->setChecked(text->NoLine);
    });
}

// --- Recording -------------------------------------------------------------------------------

void ToolPaletteWin::recordItem(DrawRect* item)
{
    // The shared last step of each edit; the item must not be null, which the callers check first.
    // It refreshes the item, hands it to its overlay and then has the window record the change, so
    // an edit should come through here once to make one undo step.
    ObjectSelected = false;
    Overlay* overlay = SelectedControl.data();
    if (auto* text = qobject_cast<TextRect*>(item)) {
        // Text is measured anew before it is handed on, because a change of font, size or spacing
        // can change the room it needs.
        text->NeedsUpdate = true;
        text->SetWidthAndHeight();
    }
    item->Dirty = true;
    if (overlay)
        overlay->SetChild(item);
    item->update();
    // The window writes the item into the layout (its UpdateSpec) and
    // records the change as one undo step.
    item->Update(overlay, true);
    // The owner is null once the palette has closed or its window has gone; the item is still
    // updated then, but no layout change is recorded.
    if (ToolPaletteOwner* window = owner())
        window->RecordLayoutChange();
}

// --- Fields --------------------------------------------------------------------------------

int ToolPaletteWin::fieldIndex(const QObject* watched) const
{
    for (int n = 0; n < 8; ++n) {
        if (ef(n) == watched)
            return n;
    }
    // The event filter takes -1 to mean that the watched control is not one of the numeric fields.
    return -1;
}

// Returning true takes the key away from the field, and false lets the line edit handle it as
// usual.
bool ToolPaletteWin::fieldKey(int index, QKeyEvent* event)
{
    return TrailHandler("ToolPaletteWin.ef().KeyDown", [&] {
        QLineEdit* field = ef(index);
        // The field's own editing shortcuts work as in any field; what is
        // pasted is checked when the field commits.
        if (event->matches(QKeySequence::SelectAll) || event->matches(QKeySequence::Copy)
            || event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
            return false;
        // Cutting and pasting change the text, so they are swallowed in a read-only field.
        // Elsewhere the item is marked dirty before the field does the edit.
        if (event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste)) {
            if (field->isReadOnly())
                return true;
            if (DrawRect* item = ShownItem())
                item->Dirty = true;
            return false;
        }
        const int position = FindField(index);
        switch (ToolPaletteRules::FilterKey(event->key(), event->text(), field->isReadOnly(), position >= 0)) {
        case ToolPaletteRules::KeyAction::NextField: {
            // The place in FieldArr is what cycles, not the field number, so fields that cannot be
            // typed into are passed over.
            QLineEdit* next = FieldArr.at(ToolPaletteRules::NextInCycle(position, int(FieldArr.size())));
            next->setFocus(Qt::TabFocusReason);
            // Has to follow setFocus: the field left behind commits as it loses the focus, and
            // that commit rewrites the text of the fields, which would drop a selection made
            // earlier.
            next->selectAll();
            return true;
        }
        case ToolPaletteRules::KeyAction::Pass:
            return false;
        case ToolPaletteRules::KeyAction::Commit:
            // The commit clears the modified flag, so the focus loss caused by the next line finds
            // nothing left to apply and the value is recorded once.
            CommitField(index);
            setFocus(Qt::OtherFocusReason);
            return true;
        case ToolPaletteRules::KeyAction::Swallow:
            return true;
        case ToolPaletteRules::KeyAction::Digit:
            if (DrawRect* item = ShownItem())
                item->Dirty = true;
            return false;
        case ToolPaletteRules::KeyAction::Tell:
            break;
        }
        // Kept and told: a key taken away would make another number of
        // what was typed ("12,5" becoming 125). The commit reads the text
        // whole or refuses it.
        Globals::CurrentPrompter().Beep();
        // The hint stays beside the field until a commit or the next ShowProperties replaces it
        // with an empty one.
        NumberFieldHint::Show(field, NumberFieldHint::Takes(false, false));
        if (DrawRect* item = ShownItem())
            item->Dirty = true;
        return false;
    });
}

// Reached both from Return and from a field losing the focus. It reads the typed text, then either
// refuses it, passes text fields on to SetTextProperties, or sets the item's bounds and records
// them.
void ToolPaletteWin::CommitField(int index)
{
    QLineEdit* field = ef(index);
    // Only what the user typed is applied: a field merely passed through
    // changes nothing.
    if (Ignore || !field->isModified())
        return;
    // Cleared before anything else can happen: a refusal message may take the focus from the
    // field, and the second commit this causes then stops at the check above.
    field->setModified(false);
    DrawRect* item = ShownItem();
    if (!item)
        return;
    // Afterwards the fields show what the item holds: the value typed, or
    // the one it kept when the typing was refused.
    const auto showTaken = qScopeGuard([this] {
        // Runs on every return below, whether the value was taken or refused. All fields are
        // rewritten, since one change can move others, as when Magnetize adjusts a text item. The
        // item is looked up again, so one that has gone in the meantime is simply skipped.
        const QScopedValueRollback<bool> filling(Ignore, true);
        ShowControlPosition(ShownItem());
        if (TextRect* text = shownText()) {
            ef(4)->setText(QString::number(text->TextSize));
            if (text->AllowLineSpacing)
                ef(5)->setText(QString::number(text->LineSpacing));
            if (text->AllowOffset) {
                ef(6)->setText(QString::number(text->LeftOffset));
                ef(7)->setText(QString::number(text->TopOffset));
            }
        }
        for (int n = 0; n < 8; ++n) {
            ef(n)->setModified(false);
            NumberFieldHint::Show(ef(n), QString());
        }
    });
    // Without an owner this stays a default QSize, which is invalid (-1 by -1), and is passed to
    // the rules like that.
    QSize page;
    if (ToolPaletteOwner* window = owner())
        page = window->PageSize();
    TextRect* text = shownText();
    // What the item holds now, in the order of the field numbers, so that index picks both the
    // field and its held value. Items other than text have 0 in places 4 to 7.
    const std::array<int, 8> shown{item->Left(),
                                   item->Top(),
                                   item->Width(),
                                   item->Height(),
                                   text ? text->TextSize : 0,
                                   text ? text->LineSpacing : 0,
                                   text ? text->LeftOffset : 0,
                                   text ? text->TopOffset : 0};
    const ToolPaletteRules::TypedValue typed =
        ToolPaletteRules::ReadTyped(*item, index, field->text(), shown.at(size_t(index)), page);
    // The item has not been touched yet. If a width of 100 was shown and the typing is refused,
    // the guard above puts 100 back.
    if (!typed.value) {
        // Told, and the item keeps what it held.
        Globals::MyAlert(typed.refusal, true);
        return;
    }
    // SetTextProperties reads the fields again by itself, which works because the guard rewrites
    // them only on leaving. It also records the item, so returning here avoids a second undo step.
    if (index >= 4) {
        if (text)
            SetTextProperties();
        return;
    }
    // The bounds are set first and a text item is then magnetized, so what gets recorded is the
    // final place and size.
    item->SetRect(ToolPaletteRules::TypedBounds(*item, index, *typed.value, page));
    if (auto* shownText = qobject_cast<TextRect*>(item))
        shownText->Magnetize();
    recordItem(item);
}

// --- Text ----------------------------------------------------------------------------------

bool ToolPaletteWin::AssureTextSize(int size)
{
    return ToolPaletteRules::AssureTextSize(size);
}

// Writes the state of all the text controls to the item, not just the one that changed. The
// controls must therefore have been loaded from this same item, or the values of another would be
// copied into it.
void ToolPaletteWin::SetTextProperties()
{
    Trail("ToolPaletteWin.SetTextProperties", [&] {
        TextRect* text = shownText();
        if (!text)
            return;
        // A field's text that does not read is left as the item holds it:
        // the commit of that field tells it (CommitField).
        const auto typedOr = [this](int n, int held) {
            // With 12 held and a range of 4 to 60, "18" gives 18, while "abc" and "72" both give
            // 12.
            const std::optional<qint64> value = TypedNumber::Whole(ef(n)->text());
            const ToolPaletteRules::FieldRange range = ToolPaletteRules::RangeOf(*ShownItem(), n);
            // The range is tested on the 64-bit value before the cast, so a very long number is
            // refused instead of being cut down to some other int.
            return value && *value >= range.least && *value <= range.most ? int(*value) : held;
        };
        const int size = typedOr(4, text->TextSize);
        // An unchanged size can mean that the same number was typed or that the text was refused,
        // and comparing the text tells them apart. With 12 held, "72" falls back to 12 but does
        // not match "12", so the field is put right. When CommitField called, the modified flag is
        // already clear and no second message appears.
        if (size == text->TextSize && ef(4)->text().trimmed() != QString::number(size)) {
            // Another control commits while the size field holds a size
            // it cannot take: the field shows the item's size again, and a
            // typed one is told.
            if (ef(4)->isModified())
                Globals::MyAlert(ToolPaletteRules::ReadTyped(*text, 4, ef(4)->text(), size).refusal, true);
            ef(4)->setText(QString::number(size));
            ef(4)->setModified(false);
        }
        text->FontReset = false;
        text->Bold = StyleCB(0)->isChecked();
        text->Italic = StyleCB(1)->isChecked();
        text->UnderLine = StyleCB(2)->isChecked();
        // A stored name the page draws with the family shown (such as
        // "System") is kept as it is.
        const QString shown = m_fontPop->currentText();
        // An empty menu text counts as no change too; otherwise the item would lose its font name.
        // The comparison ignores case, so a difference in capitals alone does not replace the
        // stored name.
        const bool sameFamily = shown.isEmpty()
                                || shown.compare(ReportFonts::Family(text->TextFont), Qt::CaseInsensitive) == 0;
        text->SetFont(sameFamily ? text->TextFont : shown, size);
        if (ef(6)->isEnabled())
            text->LeftOffset = typedOr(6, text->LeftOffset);
        if (ef(7)->isEnabled())
            text->TopOffset = typedOr(7, text->TopOffset);
        if (ef(5)->isEnabled())
            text->LineSpacing = typedOr(5, text->LineSpacing);
        text->SetAlign(m_alignPop->currentIndex());
        // The swatch itself holds the chosen text colour, so whoever picks a colour must set the
        // swatch before calling this method.
        text->TextColor = SwatchColor(m_textColorRect);
        if (text->AllowFill) {
            // For items that allow a fill, these two flags are kept opposite: a ticked box gives
            // NoLine true and Filled false.
            text->NoLine = m_transparentCB->isChecked();
            text->Filled = !text->NoLine;
        }
        text->Dirty = true;
        text->NeedsUpdate = true;
        recordItem(text);
    });
}

void ToolPaletteWin::TextColorRectMouseDown()
{
    TrailHandler("ToolPaletteWin.TextColorRect.MouseDown", [&] {
        if (!SelectedControl)
            return;
        ObjectSelected = true;
        const QColor chosen = ColorPicker(SwatchColor(m_textColorRect), QStringLiteral("Choose a text color"));
        // A cancelled dialog gives an invalid colour; the swatch and the item then stay as they
        // were and nothing is recorded.
        if (!chosen.isValid())
            return;
        // The order matters: SetTextProperties takes the colour from the swatch and would
        // otherwise write the old one again.
        SetSwatchColor(m_textColorRect, chosen);
        SetTextProperties();
    });
}

// --- Colour, transparency, line width ------------------------------------------------------------

QColor ToolPaletteWin::SwatchColor(const QFrame* swatch)
{
    // The palette's Window colour is where the swatch keeps its value; there is no separate field
    // that has to be kept in step.
    return swatch->palette().color(QPalette::Window);
}

void ToolPaletteWin::SetSwatchColor(QFrame* swatch, const QColor& color)
{
    // palette() yields a palette to edit as a copy, so the new colour takes effect only once it is
    // set back on the swatch.
    QPalette colours = swatch->palette();
    colours.setColor(QPalette::Window, color);
    swatch->setPalette(colours);
    swatch->update();
}

void ToolPaletteWin::ColorRectMouseDown()
{
    TrailHandler("ToolPaletteWin.ColorRect.MouseDown", [&] {
        if (!SelectedControl)
            return;
        ObjectSelected = true;
        const QColor chosen = ColorPicker(SwatchColor(m_colorRect), QStringLiteral("Choose a color"));
        if (!chosen.isValid())
            return;
        // The swatch is only the display here: SetItemColor gets the colour as an argument and
        // chooses line or fill by the mode.
        SetSwatchColor(m_colorRect, chosen);
        SetItemColor(chosen);
    });
}

void ToolPaletteWin::SetItemColor(const QColor& color)
{
    Trail("ToolPaletteWin.SetItemColor", [&] {
        DrawRect* item = ShownItem();
        if (!item)
            return;
        // Any state other than Line being checked counts as Fill. The line colour goes through its
        // setter because the fill colour of a line has to follow it.
        if (rb(0)->isChecked())
            item->SetLineColor(color);
        else
            item->FillColor = color;
        recordItem(item);
    });
}

void ToolPaletteWin::colourModeChanged()
{
    if (Ignore)
        return;
    // Changing the mode only changes what is shown, so nothing is recorded. The swatch now shows
    // the colour that the next pick would replace.
    if (DrawRect* item = ShownItem())
        SetSwatchColor(m_colorRect, rb(0)->isChecked() ? item->LineColor : item->FillColor);
    ShowTransparencyCheck();
}

void ToolPaletteWin::ShowTransparencyCheck()
{
    Trail("ToolPaletteWin.ShowTransparencyCheck", [&] {
        // Asked with the Fill button's state because the same item may need the marker in one mode
        // and not in the other. While visible, the marker also takes the presses meant for the
        // swatch beneath it.
        m_transparentCanv->setVisible(ToolPaletteRules::NoFillMarkerShown(ShownItem(), rb(1)->isChecked()));
        m_transparentCanv->raise();
    });
}

void ToolPaletteWin::SetTransparentAccess(DrawRect* item)
{
    Trail("ToolPaletteWin.SetTransparentAccess",
          [&] { m_transparentCB->setEnabled(ToolPaletteRules::TransparentBoxEnabled(item)); });
}

void ToolPaletteWin::SetTransparentTextControls(bool available)
{
    Trail("ToolPaletteWin.SetTransparentTextControls", [&] {
        // Only the availability: showing an item never marks the layout
        // changed.
        m_colorRect->setEnabled(available);
        rb(0)->setEnabled(available);
        rb(1)->setEnabled(available);
        st(5)->setEnabled(available);
    });
}

void ToolPaletteWin::transparentToggled()
{
    DrawRect* item = ShownItem();
    if (Ignore || !item)
        return;
    ObjectSelected = false;
    // The item still holds its old transparency at this point, so the new state of the box is
    // passed in along with it.
    SetTransparentTextControls(ToolPaletteRules::ColourControlsAvailableAfterToggle(*item, m_transparentCB->isChecked()));
    // The item keeps its place and size; its new transparency is recorded.
    if (shownText())
        SetTextProperties();
}

void ToolPaletteWin::lineWidthChanged()
{
    if (Ignore)
        return;
    const int width = m_lineWidthPop->Width();
    DrawRect* item = ShownItem();
    // Only lines refuse a width of 0; for other items it is applied like any other width.
    if (item && ToolPaletteRules::IsLine(*item) && width == 0) {
        // The earlier row comes back (and applies its width again).
        m_lineWidthPop->setCurrentIndex(m_lineWidthPop->LastValue);
        Globals::CurrentPrompter().Beep();
        // The message is the window's own prompt: the palette stays open.
        std::optional<PromptFlag::Raised> promptUp;
        // The flag object lives until the function returns, so it covers the whole time the
        // message is up. With no owner, no flag is raised.
        if (ToolPaletteOwner* window = owner())
            promptUp.emplace(window->Ignore(), &window->Context());
        Globals::MyAlert(QStringLiteral("A line cannot have a width of 0 pixels."));
        return;
    }
    // SetItemLineWidth reads the member rather than an argument, so LineWidth must be set first.
    LineWidth = width;
    m_lineDisplay->Update(LineWidth);
    SetItemLineWidth();
}

void ToolPaletteWin::SetItemLineWidth()
{
    Trail("ToolPaletteWin.SetItemLineWidth", [&] {
        DrawRect* item = ShownItem();
        if (!item)
            return;
        item->LineWidth = LineWidth;
        // Called after the new LineWidth is stored, so that the item can adapt to it before being
        // recorded.
        item->SetLineWidth();
        recordItem(item);
    });
}

// --- Events ----------------------------------------------------------------------------------

bool ToolPaletteWin::eventFilter(QObject* watched, QEvent* event)
{
    // Numeric fields are dealt with first and leave by their own returns; the code further down
    // sees only the other watched controls. For a field, only key presses can be consumed, while
    // focus changes are acted on and then passed along.
    const int index = fieldIndex(watched);
    if (index >= 0) {
        switch (event->type()) {
        case QEvent::KeyPress:
            return fieldKey(index, static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
            TrailHandler("ToolPaletteWin.ef().GotFocus", [&] {
                // Of the numeric fields, only the text size does something on gaining the focus:
                // the item's size at that moment is kept in CurrentTextSize.
                if (index == 4) {
                    if (TextRect* text = shownText()) {
                        ObjectSelected = true;
                        CurrentTextSize = text->TextSize;
                    }
                }
            });
            break;
        case QEvent::FocusOut:
            // Leaving a field by Tab or by a click ends here. A field that was not typed into is
            // skipped by CommitField, so moving through the palette adds no undo steps.
            TrailHandler("ToolPaletteWin.ef().LostFocus", [&] { CommitField(index); });
            break;
        default:
            break;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (watched == m_transparentCanv && event->type() == QEvent::Paint) {
        TrailHandler("ToolPaletteWin.TransparentCanv.Paint", [&] {
            QPainter painter(m_transparentCanv);
            const int w = m_transparentCanv->width();
            const int h = m_transparentCanv->height();
            painter.fillRect(0, 0, w, h, Qt::white);
            painter.setPen(QPen(Qt::red, 3));
            painter.drawLine(0, 0, w, h);
            painter.setPen(QPen(Qt::red, 2));
            // The inset of 1 keeps the 2-pixel border inside the widget: at a width of 20 the
            // sides are centred on 1 and 19 and cover 0 to 2 and 18 to 20.
            painter.drawRect(1, 1, w - 2, h - 2);
        });
        // Consumes the paint event, since the frame's own painting would otherwise run afterwards
        // over the marker.
        return true;
    }
    if (event->type() != QEvent::MouseButtonPress)
        return QWidget::eventFilter(watched, event);
    if (watched == m_transparentCanv)
        return true;  // the marker takes the press: no colour can be picked
    if (watched == m_colorRect) {
        ColorRectMouseDown();
        return true;
    }
    if (watched == m_textColorRect) {
        TextColorRectMouseDown();
        return true;
    }
    // A press on any other editing control: the commit it leads to records
    // the item.
    if (SelectedControl)
        ObjectSelected = true;
    // The press is passed on, so the box, button or menu still reacts to it and sends its own
    // change signal.
    return QWidget::eventFilter(watched, event);
}
