/*
 * Asks for text, a number or a note in a sheet, with four stacked fields of which the chosen form
 * shows one. The Prepare methods attach the sheet to its parent, show the field, apply the rules
 * and point m_ef at it; from then on the OK button, the result and the number check all work
 * through m_ef. Refused characters, filter and limit are kept as members, so they can be set on
 * the shared instance before a form has been chosen. The init methods fill the sheet, run it and
 * return the answer.
 */
#include "ui/AskerSheet.h"

#include "core/Globals.h"
#include "core/Trail.h"
#include "core/TypedNumber.h"
#include "core/UtilitiesNumbers.h"
#include "ui/DialogIconContainer.h"
#include "ui/DialogParts.h"
#include "ui/NoteEditField.h"
#include "ui/NumsOnlyEditField.h"
#include "ui/OKCancelCC.h"
#include "ui/PromptRules.h"
#include "ui/SelectAllEditField.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Becomes null when the sheet is destroyed, which makes the next call to Shared build a new one
// with default rules.
QPointer<AskerSheet> AskerSheet::s_shared;

namespace {
constexpr int kSheetFieldWidth = 306;
constexpr int kScrollHeight = 53;
} // namespace

AskerSheet::AskerSheet(QWidget* parent) : ModalTypeWindow(parent)
{
    m_icon = new DialogIconContainer(this);
    m_st = new QLabel(this);
    m_st->setIndent(5);
    m_btns = new OKCancelCC(this);
    m_noteFld = new NoteEditField(this, true);
    m_noteFld->setMinimumSize(kSheetFieldWidth, kScrollHeight);
    // All four fields start hidden, and each Prepare method shows the one it needs.
    m_noteFld->hide();
    m_efScroll = new SelectAllEditField(this, true);
    m_efScroll->setMinimumSize(kSheetFieldWidth, kScrollHeight);
    m_efScroll->hide();
    m_noScroll = new SelectAllEditField(this, false);
    m_noScroll->setMinimumWidth(kSheetFieldWidth);
    m_noScroll->hide();
    m_number = new NumsOnlyEditField(this, false);
    m_number->setMinimumWidth(kSheetFieldWidth);
    m_number->hide();

    // One of the three fields shows under the prompt; the window takes the
    // height of the one shown.
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 17, 0, 0);
    column->setSpacing(12);
    column->addWidget(m_st);
    column->addWidget(m_efScroll);
    column->addWidget(m_noScroll);
    column->addWidget(m_number);
    column->addWidget(m_noteFld);
    column->addStretch(1);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 20, 0);
    top->setSpacing(12);
    top->addWidget(m_icon, 0, Qt::AlignTop);
    top->addLayout(column, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 3);
    layout->setSpacing(0);
    layout->addLayout(top, 1);
    layout->addWidget(m_btns);

    // The text is tidied before OK is judged, so the button reflects what the field finally holds.
    connect(m_efScroll, &UndoableEditfield::TextChange, this, [this] {
        TrailHandler("AskerSheet.efScroll.TextChange", [&] { checkText(m_efScroll); enableOKBtn(); });
    });
    connect(m_noteFld, &UndoableEditfield::TextChange, this, [this] {
        TrailHandler("AskerSheet.NoteFld.TextChange", [&] { checkText(m_noteFld); enableOKBtn(); });
    });
    connect(m_noScroll, &UndoableEditfield::TextChange, this, [this] {
        TrailHandler("AskerSheet.NoScrollEF.TextChange", [&] { checkText(m_noScroll); enableOKBtn(); });
    });
    connect(m_number, &UndoableEditfield::TextChange, this,
            [this] { TrailHandler("AskerSheet.NumberFld.TextChange", [&] { enableOKBtn(); }); });
    m_number->SetKeyDownHandler([this](QKeyEvent* event) {
        return TrailHandler("AskerSheet.NumberFld.KeyDown", [&] { return fieldKey(event, false); });
    });
    // m_allowMultiLine is read when a key arrives, not when the handler is installed, because the
    // form is chosen only after construction.
    m_efScroll->SetKeyDownHandler([this](QKeyEvent* event) {
        return TrailHandler("AskerSheet.efScroll.KeyDown", [&] { return fieldKey(event, m_allowMultiLine); });
    });
    m_noteFld->SetKeyDownHandler([this](QKeyEvent* event) {
        return TrailHandler("AskerSheet.NoteFld.KeyDown", [&] { return fieldKey(event, false); });
    });
    m_noScroll->SetKeyDownHandler([this](QKeyEvent* event) {
        return TrailHandler("AskerSheet.NoScrollEF.KeyDown", [&] { return fieldKey(event, false); });
    });
    connect(m_btns, &OKCancelCC::HandleOKPress, this, [this] {
        TrailHandler("AskerSheet.btns.HandleOKPress", [&] {
            // A number that can't be read leaves the sheet open with m_result untouched.
            if (!numberReads())
                return;
            // m_ef is null until a form has been prepared, and the answer is then empty.
            m_result = m_ef ? m_ef->Text() : QString();
            accept();
        });
    });
    connect(m_btns, &OKCancelCC::HandleCancelPress, this,
            [this] { TrailHandler("AskerSheet.btns.HandleCancelPress", [&] { reject(); }); });
}

QPushButton* AskerSheet::OKButton() const
{
    return m_btns->OKBtn();
}

QPushButton* AskerSheet::CancelButton() const
{
    return m_btns->CancelBtn();
}

AskerSheet* AskerSheet::Shared()
{
    if (!s_shared)
        s_shared = new AskerSheet();
    return s_shared;
}

// Before a form is chosen the characters are only stored, and Prepare hands them to the field;
// afterwards they reach the active field at once. SetFilter works the same way.
void AskerSheet::SetDontAllow(const QString& chars)
{
    Trail("AskerSheet.SetDontAllow", [&] {
        m_dontAllow = chars;
        if (m_ef)
            m_ef->SetDontAllow(chars);
    });
}

void AskerSheet::SetFilter(const QString& chars)
{
    Trail("AskerSheet.SetFilter", [&] {
        m_filter = chars;
        if (m_ef)
            m_ef->SetFilter(chars);
    });
}

// Fills the sheet for either text form. The first form records multiLine as the meaning of Return;
// the second leaves m_allowMultiLine alone, so on a fresh sheet Return presses OK even in the
// scrolling field.
void AskerSheet::Prepare(const QString& defaultText, const QString& prompt, bool multiLine, QWidget* parent,
                         bool allowEmpty, bool firstForm)
{
    DialogParts::AttachModalTo(this, parent);
    m_ef = multiLine ? m_efScroll : m_noScroll;
    m_ef->show();
    m_st->setText(prompt);
    DialogParts::FitToLayout(this);
    m_allowEmpty = allowEmpty;
    // An empty set or a limit of 0 is not passed on, which leaves the field's own settings in
    // force.
    if (!m_dontAllow.isEmpty())
        m_ef->SetDontAllow(m_dontAllow);
    if (m_limit > 0)
        m_ef->SetLimit(m_limit);
    if (firstForm) {
        m_allowMultiLine = multiLine;
        if (!m_filter.isEmpty())
            m_ef->SetFilter(m_filter);
    } else {
        // Passed on even when empty, so this form replaces whatever filter the field had, where
        // the first form would keep it.
        m_ef->SetFilter(m_filter);
    }
    // The text goes in after the rules, so a default obeys them too.
    m_ef->SetText(defaultText);
    m_ef->setFocus();
    m_ef->SelectAll();
    // Judges OK once more for the finished state, whether or not setting the default raised a
    // TextChange.
    enableOKBtn();
}

QString AskerSheet::init(const QString& defaultText, const QString& prompt, bool multiLine, QWidget* parent,
                         bool allowEmpty)
{
    return Trail("AskerSheet.init", [&] {
        Prepare(defaultText, prompt, multiLine, parent, allowEmpty, true);
        return runAndEnd();
    });
}

QString AskerSheet::init(const QString& defaultText, const QString& prompt, QWidget* parent, bool allowEmpty,
                         bool multiLine)
{
    return Trail("AskerSheet.init", [&] {
        Prepare(defaultText, prompt, multiLine, parent, allowEmpty, false);
        return runAndEnd();
    });
}

void AskerSheet::PrepareNumber(const QString& defaultText, const QString& prompt, bool decimals, QWidget* parent)
{
    Trail("AskerSheet.PrepareNumber", [&] {
        DialogParts::AttachModalTo(this, parent);
        m_efScroll->hide();
        m_noScroll->hide();
        m_noteFld->hide();
        m_st->setText(prompt);
        m_number->show();
        DialogParts::FitToLayout(this);
        // A number prompt has no empty answer, whatever an earlier form allowed.
        m_allowEmpty = false;
        m_allowMultiLine = false;
        // The number field keeps what is typed: no filter takes keys away.
        m_filter.clear();
        m_number->AllowDecimal(decimals);
        m_number->SetText(defaultText);
        // From here on m_ef equals m_number, which is how numberReads recognises the number form.
        m_ef = m_number;
        m_number->setFocus();
        m_number->SelectAll();
        enableOKBtn();
    });
}

QString AskerSheet::numberInit(const QString& defaultText, const QString& prompt, bool decimals, QWidget* parent)
{
    return Trail("AskerSheet.numberInit", [&] {
        PrepareNumber(defaultText, prompt, decimals, parent);
        return runAndEnd();
    });
}

void AskerSheet::PrepareNote(const QString& prompt, const QString& note, QWidget* parent)
{
    Trail("AskerSheet.PrepareNote", [&] {
        DialogParts::AttachModalTo(this, parent);
        m_efScroll->hide();
        m_noScroll->hide();
        m_st->setText(prompt);
        m_noteFld->show();
        DialogParts::FitToLayout(this);
        m_noteFld->SetText(note);
        // Until this line a TextChange from SetText may still find m_ef null; enableOKBtn returns
        // early then, and the call below does the work.
        m_ef = m_noteFld;
        m_noteFld->setFocus();
        enableOKBtn();
    });
}

QString AskerSheet::noteInit(const QString& prompt, const QString& note, QWidget* parent)
{
    return Trail("AskerSheet.noteInit", [&] {
        PrepareNote(prompt, note, parent);
        return runAndEnd();
    });
}

// Runs the shared sheet, so the init methods belong on the instance from Shared. That sheet ends
// with the prompt, and rules set on it last for one prompt.
QString AskerSheet::runAndEnd()
{
    return RunSharedAndEnd(s_shared);
}

void AskerSheet::enableOKBtn()
{
    Trail("AskerSheet.EnableOKBtn", [&] {
        // Text can change before a form has been chosen, and there is no answer to judge yet.
        if (!m_ef)
            return;
        m_btns->EnableOKBtn(
            PromptRules::TrimmedOkEnabled(m_ef->Text(), m_allowEmpty, m_filter, Utilities::GetDecimalSym()));
    });
}

// Rewrites the field only when the tidied text differs. Setting it can raise TextChange and lead
// back here; the comparison ends that round as soon as the text comes back unchanged.
void AskerSheet::checkText(SelectAllEditField* field)
{
    Trail("AskerSheet.CheckText", [&] {
        const QString text = field->Text();
        const QString tidy = PromptRules::CollapseDecimals(text, m_filter, Utilities::GetDecimalSym());
        if (tidy != text)
            field->SetText(tidy);
    });
}

// Qt tells the keypad's Enter from the main Return. Enter presses OK in every field, while Return
// does so unless returnTypesLineBreak is true, when false lets the field type the break. True
// means the key is used up, even if OK was disabled.
bool AskerSheet::fieldKey(QKeyEvent* event, bool returnTypesLineBreak)
{
    const int key = event->key();
    if (key == Qt::Key_Enter || (key == Qt::Key_Return && !returnTypesLineBreak)) {
        pressOK();
        return true;
    }
    return false;
}

bool AskerSheet::numberReads()
{
    return Trail("AskerSheet.NumberReads", [&] {
        // Text and note answers need no reading as a number.
        if (m_ef != m_number)
            return true;
        // Read whole, as the asker will read it: a text that is no number
        // stays in the sheet, told, for the user to mend or cancel.
        const QString text = m_number->Text();
        const bool decimals = m_number->AllowDecimal();
        // has_value asks whether there is a number, not whether it is nonzero, so a reading of 0
        // is accepted.
        const bool reads = decimals ? TypedNumber::Amount(text).has_value() : TypedNumber::Whole(text).has_value();
        if (reads)
            return true;
        const QString message = TypedNumber::Refusal(text, decimals);
        Globals::MyAlert(message, false);
        m_number->ShowRefusal(message);
        // Focus returns to the field after the alert, with the text selected so that typing
        // replaces it.
        m_number->setFocus(Qt::OtherFocusReason);
        m_number->SelectAll();
        return false;
    });
}

// Goes through the button rather than accepting directly, so a key press meets the same number
// check as a mouse click.
void AskerSheet::pressOK()
{
    // Return never answers while OK is disabled.
    if (OKButton()->isEnabled())
        OKButton()->click();
}
