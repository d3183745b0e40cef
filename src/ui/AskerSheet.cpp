#include "ui/AskerSheet.h"

#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "ui/DialogIconContainer.h"
#include "ui/DialogParts.h"
#include "ui/NoteEditField.h"
#include "ui/OKCancelCC.h"
#include "ui/PromptRules.h"
#include "ui/SelectAllEditField.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

QPointer<AskerSheet> AskerSheet::s_shared;

namespace {
constexpr int kWidth = 422;
constexpr int kHeight = 146;
constexpr int kOneLineHeight = 130;
constexpr int kButtonsTop = 103;
} // namespace

AskerSheet::AskerSheet(QWidget* parent) : ModalTypeWindow(parent)
{
    setFixedSize(kWidth, kHeight);
    m_icon = new DialogIconContainer(this);
    m_icon->move(0, 0);
    m_st = new QLabel(this);
    m_st->setGeometry(101, 17, 301, 20);
    m_btns = new OKCancelCC(this);
    m_btns->setGeometry(0, kButtonsTop, kWidth, OKCancelCC::kDesignHeight);
    m_noteFld = new NoteEditField(this, true);
    m_noteFld->setGeometry(96, 183, 306, 32);
    m_noteFld->hide();
    m_efScroll = new SelectAllEditField(this, true);
    m_efScroll->setGeometry(96, 49, 306, 53);
    m_efScroll->hide();
    m_noScroll = new SelectAllEditField(this, false);
    m_noScroll->setGeometry(96, 49, 306, m_noScroll->height());
    m_noScroll->hide();

    connect(m_efScroll, &UndoableEditfield::TextChange, this, [this] {
        TrailHandler("AskerSheet.efScroll.TextChange", [&] { checkText(m_efScroll); enableOKBtn(); });
    });
    connect(m_noteFld, &UndoableEditfield::TextChange, this, [this] {
        TrailHandler("AskerSheet.NoteFld.TextChange", [&] { checkText(m_noteFld); enableOKBtn(); });
    });
    connect(m_noScroll, &UndoableEditfield::TextChange, this, [this] {
        TrailHandler("AskerSheet.NoScrollEF.TextChange", [&] { checkText(m_noScroll); enableOKBtn(); });
    });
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

void AskerSheet::Prepare(const QString& defaultText, const QString& prompt, bool multiLine, QWidget* parent,
                         bool allowEmpty, bool firstForm)
{
    DialogParts::AttachModalTo(this, parent);
    if (multiLine) {
        m_ef = m_efScroll;
    } else {
        m_ef = m_noScroll;
        setFixedSize(kWidth, kOneLineHeight);
        // The bar is locked to the bottom edge.
        m_btns->move(0, kButtonsTop - (kHeight - kOneLineHeight));
    }
    m_ef->show();
    m_st->setText(prompt);
    m_allowEmpty = allowEmpty;
    if (!m_dontAllow.isEmpty())
        m_ef->SetDontAllow(m_dontAllow);
    if (m_limit > 0)
        m_ef->SetLimit(m_limit);
    if (firstForm) {
        m_allowMultiLine = multiLine;
        if (!m_filter.isEmpty())
            m_ef->SetFilter(m_filter);
    } else {
        m_ef->SetFilter(m_filter);
    }
    // The text goes in after the rules, so a default obeys them too.
    m_ef->SetText(defaultText);
    m_ef->setFocus();
    m_ef->SelectAll();
    enableOKBtn();
}

QString AskerSheet::init(const QString& defaultText, const QString& prompt, bool multiLine, QWidget* parent,
                         bool allowEmpty)
{
    return Trail("AskerSheet.init(String,String,Boolean = True,Window = nil) as String", [&] {
        Prepare(defaultText, prompt, multiLine, parent, allowEmpty, true);
        return runAndEnd();
    });
}

QString AskerSheet::init(const QString& defaultText, const QString& prompt, QWidget* parent, bool allowEmpty,
                         bool multiLine)
{
    return Trail("AskerSheet.init(String,String,Window = nil) as String", [&] {
        Prepare(defaultText, prompt, multiLine, parent, allowEmpty, false);
        return runAndEnd();
    });
}

void AskerSheet::PrepareNote(const QString& prompt, const QString& note, QWidget* parent)
{
    Trail("AskerSheet.noteInit", [&] {
        DialogParts::AttachModalTo(this, parent);
        m_efScroll->hide();
        m_noScroll->hide();
        m_st->setText(prompt);
        m_noteFld->setGeometry(m_efScroll->x(), m_efScroll->y(), m_efScroll->width(), m_efScroll->height());
        m_noteFld->show();
        m_noteFld->SetText(note);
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

QString AskerSheet::runAndEnd()
{
    return RunSharedAndEnd(s_shared);
}

void AskerSheet::enableOKBtn()
{
    Trail("AskerSheet.EnableOKBtn", [&] {
        if (!m_ef)
            return;
        m_btns->EnableOKBtn(
            PromptRules::TrimmedOkEnabled(m_ef->Text(), m_allowEmpty, m_filter, Utilities::GetDecimalSym()));
    });
}

void AskerSheet::checkText(SelectAllEditField* field)
{
    Trail("AskerSheet.CheckText", [&] {
        const QString text = field->Text();
        const QString tidy = PromptRules::CollapseDecimals(text, m_filter, Utilities::GetDecimalSym());
        if (tidy != text)
            field->SetText(tidy);
    });
}

bool AskerSheet::fieldKey(QKeyEvent* event, bool returnTypesLineBreak)
{
    const int key = event->key();
    if (key == Qt::Key_Enter || (key == Qt::Key_Return && !returnTypesLineBreak)) {
        pressOK();
        return true;
    }
    return false;
}

void AskerSheet::pressOK()
{
    // Return never answers while OK is disabled.
    if (OKButton()->isEnabled())
        OKButton()->click();
}
