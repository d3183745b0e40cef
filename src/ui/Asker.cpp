#include "ui/Asker.h"

#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "ui/DialogParts.h"
#include "ui/NoteEditField.h"
#include "ui/OKCancelCC.h"
#include "ui/PromptRules.h"
#include "ui/SelectAllEditField.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

QPointer<Asker> Asker::s_shared;

namespace {
constexpr int kWidth = 491;
constexpr int kHeight = 149;
// Distances of the bottom-locked controls to the bottom edge.
constexpr int kFieldFromBottom = kHeight - 75;
constexpr int kButtonsTop = 103;
constexpr int kButtonsFromBottom = kHeight - kButtonsTop;
} // namespace

Asker::Asker(QWidget* parent) : ModalTypeWindow(parent)
{
    setFixedSize(kWidth, kHeight);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    DialogParts::MakeIcon(this, QRect(12, 14, 64, 64));
    m_st = new QLabel(this);
    m_st->setGeometry(88, 24, 383, 20);
    m_st->setWordWrap(true);
    m_st->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_ef = new SelectAllEditField(this, false);
    m_ef->setGeometry(88, 75, 383, m_ef->height());
    m_noteFld = new NoteEditField(this, true);
    m_noteFld->setGeometry(88, 188, 383, 22);
    m_noteFld->hide();
    m_btns = new OKCancelCC(this);
    m_btns->setGeometry(0, kButtonsTop, kWidth, OKCancelCC::kDesignHeight);

    connect(m_ef, &UndoableEditfield::TextChange, this,
            [this] { TrailHandler("Asker.ef.TextChange", [&] { enableOKBtn(m_ef); }); });
    connect(m_noteFld, &UndoableEditfield::TextChange, this,
            [this] { TrailHandler("Asker.NoteFld.TextChange", [&] { enableOKBtn(m_noteFld); }); });
    m_ef->SetKeyDownHandler([this](QKeyEvent* event) { return NumberTest(event); });
    m_noteFld->SetKeyDownHandler(
        [this](QKeyEvent* event) { return TrailHandler("Asker.NoteFld.KeyDown", [&] { return noteKey(event); }); });
    connect(m_btns, &OKCancelCC::HandleOKPress, this, [this] {
        TrailHandler("Asker.btns.HandleOKPress", [&] {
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
    return true;
}

Asker* Asker::Shared()
{
    if (!s_shared)
        s_shared = new Asker();
    return s_shared;
}

void Asker::Prepare(const QString& defaultText, const QString& prompt, const QString& title, bool numTest,
                    bool allowEmpty)
{
    Trail("Asker.init", [&] {
        m_numTest = numTest;
        setWindowTitle(title);
        m_st->setText(prompt);
        m_ef->SetText(defaultText);
        m_allowEmpty = allowEmpty;
        const int lines = PromptRules::PromptLines(prompt);
        const int height = lines * 16 + 122;
        m_st->setFixedHeight(lines * 16);
        setFixedSize(kWidth, height);
        m_ef->move(m_ef->x(), height - kFieldFromBottom);
        m_noteFld->move(m_noteFld->x(), height - (kHeight - 188));
        m_btns->move(0, height - kButtonsFromBottom);
        m_ef->setFocus();
        m_ef->SelectAll();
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
    Trail("Asker.noteInit", [&] {
        DialogParts::AttachModalTo(this, parent);
        m_st->setText(prompt);
        m_ef->hide();
        m_noteFld->setGeometry(m_ef->x(), m_ef->y(), m_ef->width(), m_btns->y() + 2 - m_ef->y());
        m_noteFld->show();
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
        if (!m_numTest || !UndoableEditfield::TypesText(event))
            return false;
        const QString keys = PromptRules::NumberTestKeys(Utilities::GetDecimalSym());
        for (const QChar c : event->text()) {
            if (!keys.contains(c)) {
                m_ef->Beep();
                return true;
            }
        }
        return false;
    });
}
