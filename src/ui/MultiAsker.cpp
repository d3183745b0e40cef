#include "ui/MultiAsker.h"

#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "ui/DialogParts.h"
#include "ui/PromptRules.h"
#include "ui/SelectAllEditField.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<MultiAsker> MultiAsker::s_shared;

MultiAsker::MultiAsker(QWidget* parent) : ModalTypeWindow(parent)
{
    QLabel* icon = DialogParts::MakeIcon(this, QSize(84, 78));
    m_st = new QLabel(this);
    m_ef = new SelectAllEditField(this, true);
    m_ef->setMinimumSize(301, 53);
    // Cancel first, so that OK ends up at the right end of the row.
    m_cancel = DialogParts::MakeButton(this, tr("Cancel"));
    m_ok = DialogParts::MakeButton(this, tr("OK"));
    m_ok->setDefault(true);
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    setTabOrder(m_ef, m_ok);
    setTabOrder(m_ok, m_cancel);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 17, 0, 0);
    column->setSpacing(19);
    column->addWidget(m_st);
    column->addWidget(m_ef, 1);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 20, 0);
    top->setSpacing(17);
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(column, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(20, 14, 20, 12);
    buttons->setSpacing(12);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    DialogParts::FitToLayout(this);

    connect(m_ef, &UndoableEditfield::TextChange, this, [this] {
        TrailHandler("MultiAsker.ef.TextChange", [&] { checkText(); enableOKBtn(); });
    });
    m_ef->SetKeyDownHandler([this](QKeyEvent* event) {
        return TrailHandler("MultiAsker.ef.KeyDown", [&] {
            if (event->key() != Qt::Key_Enter)
                return false;
            if (m_ok->isEnabled())
                m_ok->click();
            return true;
        });
    });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        TrailHandler("MultiAsker.btns.HandleOKPress", [&] {
            m_result = m_ef->Text();
            accept();
        });
    });
    connect(m_cancel, &QPushButton::clicked, this,
            [this] { TrailHandler("MultiAsker.btns.HandleCancelPress", [&] { reject(); }); });
    enableOKBtn();
}

MultiAsker* MultiAsker::Shared()
{
    if (!s_shared)
        s_shared = new MultiAsker();
    return s_shared;
}

void MultiAsker::SetDontAllow(const QString& chars)
{
    m_dontAllow = chars;
    m_ef->SetDontAllow(chars);
}

void MultiAsker::SetFilter(const QString& chars)
{
    Trail("MultiAsker.SetFilter", [&] {
        m_filter = chars;
        m_ef->SetFilter(chars);
    });
}

void MultiAsker::Prepare(const QString& defaultText, const QString& prompt, bool allowEmpty)
{
    m_st->setText(prompt);
    // A longer prompt widens the window.
    DialogParts::FitToLayout(this);
    m_allowEmpty = allowEmpty;
    if (!m_dontAllow.isEmpty())
        m_ef->SetDontAllow(m_dontAllow);
    if (m_limit > 0)
        m_ef->SetLimit(m_limit);
    if (!m_filter.isEmpty())
        m_ef->SetFilter(m_filter);
    m_ef->SetText(defaultText);
    m_ef->setFocus();
    m_ef->SelectAll();
    enableOKBtn();
}

QString MultiAsker::init(const QString& defaultText, const QString& prompt, bool allowEmpty)
{
    return Trail("MultiAsker.init", [&] {
        Prepare(defaultText, prompt, allowEmpty);
        setWindowModality(Qt::ApplicationModal);
        return RunSharedAndEnd(s_shared);
    });
}

void MultiAsker::enableOKBtn()
{
    Trail("MultiAsker.EnableOKBtn", [&] {
        m_ok->setEnabled(PromptRules::TrimmedOkEnabled(m_ef->Text(), m_allowEmpty, m_filter,
                                                       Utilities::GetDecimalSym(), true));
    });
}

void MultiAsker::checkText()
{
    Trail("MultiAsker.CheckText", [&] {
        const QString text = m_ef->Text();
        const QString tidy = PromptRules::CollapseDecimals(text, m_filter, Utilities::GetDecimalSym());
        // Rewriting an unchanged text would throw the caret to the end.
        if (tidy != text)
            m_ef->SetText(tidy);
    });
}
