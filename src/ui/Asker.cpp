/*
 * Runs a modal prompt for one answer, either in a plain text field or, in the note form, in a note
 * field that takes its place in the layout. The constructor builds both fields and wires their
 * signals; a Prepare method then picks the form, fills it and sizes the window, and runAndEnd
 * shows it. While the prompt is open, each text change decides afresh whether OK is enabled. OK
 * copies the active field into m_result, and Cancel leaves m_result as it was, which is empty on a
 * fresh window.
 */
#include "ui/Asker.h"

#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "ui/DialogParts.h"
#include "ui/NoteEditField.h"
#include "ui/OKCancelCC.h"
#include "ui/PromptRules.h"
#include "ui/SelectAllEditField.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// A QPointer turns null by itself when the window is destroyed, so Shared can tell a finished
// prompt from an open one without any reset here.
QPointer<Asker> Asker::s_shared;

namespace {
constexpr int kAnswerWidth = 383;
// The note field reaches down to the buttons.
constexpr int kNoteHeight = 30;
} // namespace

Asker::Asker(QWidget* parent) : ModalTypeWindow(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QLabel* icon = DialogParts::MakeIcon(this, QSize(64, 64));
    m_st = new QLabel(this);
    m_st->setWordWrap(true);
    m_st->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_st->setMinimumWidth(kAnswerWidth);
    m_ef = new SelectAllEditField(this, false);
    m_ef->setMinimumWidth(kAnswerWidth);
    m_noteFld = new NoteEditField(this, true);
    m_noteFld->setMinimumSize(kAnswerWidth, kNoteHeight);
    m_noteFld->hide();
    m_btns = new OKCancelCC(this);

    // The prompt takes the room it needs; the field and the buttons follow
    // it down. The note form shows the note field in the field's place.
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(12);
    column->addWidget(m_st);
    column->addStretch(1);
    column->addWidget(m_ef);
    column->addWidget(m_noteFld);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(12, 14, 20, 0);
    top->setSpacing(12);
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(column, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->setSpacing(0);
    layout->addLayout(top, 1);
    layout->addWidget(m_btns);
    DialogParts::FitToLayout(this);

    connect(m_ef, &UndoableEditfield::TextChange, this,
            [this] { TrailHandler("Asker.ef.TextChange", [&] { enableOKBtn(m_ef); }); });
    connect(m_noteFld, &UndoableEditfield::TextChange, this,
            [this] { TrailHandler("Asker.NoteFld.TextChange", [&] { enableOKBtn(m_noteFld); }); });
    // A handler that returns true uses the key up, so the field never types it.
    m_ef->SetKeyDownHandler([this](QKeyEvent* event) { return NumberTest(event); });
    m_noteFld->SetKeyDownHandler(
        [this](QKeyEvent* event) { return TrailHandler("Asker.NoteFld.KeyDown", [&] { return noteKey(event); }); });
    connect(m_btns, &OKCancelCC::HandleOKPress, this, [this] {
        TrailHandler("Asker.btns.HandleOKPress", [&] {
            // m_isNote names the field that holds the answer; the hidden field's text is ignored.
            m_result = m_isNote ? m_noteFld->Text() : m_ef->Text();
            accept();
        });
    });
    connect(m_btns, &OKCancelCC::HandleCancelPress, this,
            [this] { TrailHandler("Asker.btns.HandleCancelPress", [&] { reject(); }); });
}

QPushButton* Asker::OKButton() const
{
    return m_btns->OKBtn();
}

QPushButton* Asker::CancelButton() const
{
    return m_btns->CancelBtn();
}

bool Asker::noteKey(QKeyEvent* event)
{
    // The note field is the dialog's answer line: Return and Enter press
    // the default button, and never a disabled one.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (OKButton()->isEnabled())
        OKButton()->click();
    // The key is used up even when OK is disabled, so Return can't add a line break to the note.
    return true;
}

Asker* Asker::Shared()
{
    if (!s_shared)
        s_shared = new Asker();
    return s_shared;
}

// Turns a line count into pixels: 3 lines at a line spacing of 16 ask for a height of 48. It must
// run again whenever the prompt or its font changes.
void Asker::fitPrompt()
{
    // The prompt gets as many lines as the prompt rules give it, more when
    // the text needs them at the window's font.
    const int lines = PromptRules::PromptLines(m_st->text());
    DialogParts::FitWrappedLabel(m_st, lines * m_st->fontMetrics().lineSpacing());
}

void Asker::changeEvent(QEvent* event)
{
    ModalTypeWindow::changeEvent(event);
    // A font change can arrive before the constructor has made the label, which is why m_st starts
    // as null and is tested here.
    if (event->type() == QEvent::FontChange && m_st)
        fitPrompt();
}

void Asker::Prepare(const QString& defaultText, const QString& prompt, const QString& title, bool numTest,
                    bool allowEmpty)
{
    Trail("Asker.Prepare", [&] {
        m_numTest = numTest;
        setWindowTitle(title);
        m_st->setText(prompt);
        m_ef->SetText(defaultText);
        m_allowEmpty = allowEmpty;
        // The label's height has to be settled before the window is fitted around it.
        fitPrompt();
        DialogParts::FitToLayout(this);
        m_ef->setFocus();
        m_ef->SelectAll();
        // Settles OK last: a TextChange raised by SetText above would have been judged by the
        // previous m_allowEmpty.
        enableOKBtn(m_ef);
    });
}

QString Asker::init(const QString& defaultText, const QString& prompt, const QString& title, bool numTest,
                    bool allowEmpty)
{
    return Trail("Asker.init", [&] {
        Prepare(defaultText, prompt, title, numTest, allowEmpty);
        setWindowModality(Qt::ApplicationModal);
        return runAndEnd();
    });
}

void Asker::PrepareNote(const QString& prompt, const QString& note, QWidget* parent)
{
    Trail("Asker.PrepareNote", [&] {
        DialogParts::AttachModalTo(this, parent);
        m_st->setText(prompt);
        // Layouts leave hidden widgets out, so the swap of fields comes before FitToLayout
        // measures the window.
        m_ef->hide();
        m_noteFld->show();
        fitPrompt();
        DialogParts::FitToLayout(this);
        // Set before the note goes in and never cleared here, so an instance prepared as a note
        // stays one.
        m_isNote = true;
        m_noteFld->SetText(note);
        m_noteFld->setFocus();
        enableOKBtn(m_noteFld);
    });
}

QString Asker::noteInit(const QString& prompt, const QString& note, QWidget* parent)
{
    return Trail("Asker.noteInit", [&] {
        PrepareNote(prompt, note, parent);
        return runAndEnd();
    });
}

// Works on the shared window, so the prompt has to be started on the instance that Shared
// returned. The prompt ends that window; callers should keep the returned text, not the pointer.
QString Asker::runAndEnd()
{
    return RunSharedAndEnd(s_shared);
}

void Asker::enableOKBtn(const SelectAllEditField* field)
{
    Trail("Asker.EnableOKBtn",
          [&] { m_btns->EnableOKBtn(PromptRules::AskerOkEnabled(field->Text(), m_allowEmpty)); });
}

bool Asker::NumberTest(QKeyEvent* event)
{
    return Trail("Asker.NumberTest", [&] {
        // Keys that type no text, such as the arrows, pass through untouched.
        if (!m_numTest || !UndoableEditfield::TypesText(event))
            return false;
        const QString keys = PromptRules::NumberTestKeys(Utilities::GetDecimalSym());
        // One key event can carry several characters, and a single refused one turns the whole
        // event down. With the test on, "7" passes while "x" beeps and is dropped.
        for (const QChar c : event->text()) {
            if (!keys.contains(c)) {
                m_ef->Beep();
                return true;
            }
        }
        return false;
    });
}
