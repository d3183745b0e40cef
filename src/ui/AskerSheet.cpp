#include "ui/AskerSheet.h"

#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "ui/DialogParts.h"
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
    DialogParts::MakeIcon(this, QRect(0, 0, 84, 78));
    m_st = new QLabel(this);
    m_st->setGeometry(101, 17, 301, 20);
    m_efScroll = new SelectAllEditField(this, true);
    m_efScroll->setGeometry(96, 49, 306, 53);
    m_efScroll->hide();
    m_noScroll = new SelectAllEditField(this, false);
    m_noScroll->setGeometry(96, 49, 306, m_noScroll->height());
    m_noScroll->hide();
    m_ok = DialogParts::MakeButton(this, tr("OK"), kWidth - 20, kButtonsTop + 8);
    m_cancel = DialogParts::MakeButton(this, tr("Cancel"), kWidth - 20 - 82 - 12, kButtonsTop + 8);
    m_ok->setDefault(true);
    m_ok->setEnabled(false);
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);

    connect(m_efScroll, &UndoableEditfield::TextChange, this, [this] {
        TrailHandler("AskerSheet.efScroll.TextChange", [&] { checkText(m_efScroll); enableOKBtn(); });
    });
    connect(m_noScroll, &UndoableEditfield::TextChange, this, [this] {
        TrailHandler("AskerSheet.NoScrollEF.TextChange", [&] { checkText(m_noScroll); enableOKBtn(); });
    });
    m_efScroll->SetKeyDownHandler([this](QKeyEvent* event) {
        return TrailHandler("AskerSheet.efScroll.KeyDown", [&] { return fieldKey(event, m_allowMultiLine); });
    });
    m_noScroll->SetKeyDownHandler([this](QKeyEvent* event) {
        return TrailHandler("AskerSheet.NoScrollEF.KeyDown", [&] { return fieldKey(event, false); });
    });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        TrailHandler("AskerSheet.btns.HandleOKPress", [&] {
            m_result = m_ef ? m_ef->Text() : QString();
            accept();
        });
    });
    connect(m_cancel, &QPushButton::clicked, this,
            [this] { TrailHandler("AskerSheet.btns.HandleCancelPress", [&] { reject(); }); });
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
    if (parent) {
        setParent(parent, windowFlags() | Qt::Dialog);
        setWindowModality(Qt::WindowModal);
    } else {
        setWindowModality(Qt::ApplicationModal);
    }
    if (multiLine) {
        m_ef = m_efScroll;
    } else {
        m_ef = m_noScroll;
        setFixedSize(kWidth, kOneLineHeight);
        const int shift = kHeight - kOneLineHeight;
        m_ok->move(m_ok->x(), kButtonsTop + 8 - shift);
        m_cancel->move(m_cancel->x(), kButtonsTop + 8 - shift);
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

QString AskerSheet::runAndEnd()
{
    return RunSharedAndEnd(s_shared);
}

void AskerSheet::enableOKBtn()
{
    Trail("AskerSheet.EnableOKBtn", [&] {
        if (!m_ef)
            return;
        m_ok->setEnabled(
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
    if (m_ok->isEnabled())
        m_ok->click();
}
