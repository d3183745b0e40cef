#include "ui/Asker.h"

#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "ui/DialogParts.h"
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
constexpr int kButtonsFromBottom = kHeight - 103;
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
    m_noteFld = new SelectAllEditField(this, true);
    m_noteFld->setGeometry(88, 188, 383, 22);
    m_noteFld->hide();
    m_ok = DialogParts::MakeButton(this, tr("OK"), kWidth - 20, 103 + 8);
    m_cancel = DialogParts::MakeButton(this, tr("Cancel"), kWidth - 20 - 82 - 12, 103 + 8);
    m_ok->setDefault(true);
    m_ok->setEnabled(false);
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);

    connect(m_ef, &UndoableEditfield::TextChange, this,
            [this] { TrailHandler("Asker.ef.TextChange", [&] { enableOKBtn(m_ef); }); });
    connect(m_noteFld, &UndoableEditfield::TextChange, this,
            [this] { TrailHandler("Asker.NoteFld.TextChange", [&] { enableOKBtn(m_noteFld); }); });
    m_ef->SetKeyDownHandler([this](QKeyEvent* event) { return NumberTest(event); });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        TrailHandler("Asker.btns.HandleOKPress", [&] {
            m_result = m_isNote ? m_noteFld->Text() : m_ef->Text();
            accept();
        });
    });
    connect(m_cancel, &QPushButton::clicked, this,
            [this] { TrailHandler("Asker.btns.HandleCancelPress", [&] { reject(); }); });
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
        m_ok->move(m_ok->x(), height - kButtonsFromBottom + 8);
        m_cancel->move(m_cancel->x(), height - kButtonsFromBottom + 8);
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
        if (parent) {
            setParent(parent, windowFlags());
            setWindowModality(Qt::WindowModal);
        } else {
            setWindowModality(Qt::ApplicationModal);
        }
        m_st->setText(prompt);
        m_ef->hide();
        m_noteFld->setGeometry(m_ef->x(), m_ef->y(), m_ef->width(), m_ok->y() - 8 - m_ef->y());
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
    Trail("Asker.EnableOKBtn", [&] { m_ok->setEnabled(PromptRules::AskerOkEnabled(field->Text(), m_allowEmpty)); });
}

bool Asker::NumberTest(QKeyEvent* event)
{
    return Trail("Asker.NumberTest", [&] {
        if (!m_numTest || !UndoableEditfield::TypesText(event))
            return false;
        const QString keys = PromptRules::NumberKeys(Utilities::GetDecimalSym());
        for (const QChar c : event->text()) {
            if (!keys.contains(c)) {
                m_ef->Beep();
                return true;
            }
        }
        return false;
    });
}
