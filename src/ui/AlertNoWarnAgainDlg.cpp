#include "ui/AlertNoWarnAgainDlg.h"

#include "core/Trail.h"
#include "ui/DialogIconContainer.h"
#include "ui/DialogParts.h"
#include "ui/OKCC.h"
#include "ui/SelfAdjustingCheckBox.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kAlertTextWidth = 291;
constexpr int kAlertTextHeight = 48;
} // namespace

AlertNoWarnAgainDlg::AlertNoWarnAgainDlg(QWidget* parent) : ModalTypeWindow(parent)
{
    setWindowTitle(QString());
    m_icon = new DialogIconContainer(this);
    m_prompt = new QLabel(this);
    m_prompt->setWordWrap(true);
    m_prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_prompt->setMinimumSize(kAlertTextWidth, kAlertTextHeight);
    m_box = new SelfAdjustingCheckBox(this);
    m_box->setText(QStringLiteral("Untitled"));
    m_box->hide();
    m_btns = new OKCC(this);
    setTabOrder(m_box, m_btns->OKBtn());

    QBoxLayout* top = DialogParts::IconAndPromptRow(m_icon, m_prompt, 15);
    auto* boxRow = new QHBoxLayout;
    boxRow->setContentsMargins(20, 12, 20, 0);
    boxRow->addWidget(m_box);
    boxRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->setSpacing(0);
    layout->addLayout(top, 1);
    layout->addLayout(boxRow);
    layout->addWidget(m_btns);
    DialogParts::FitToLayout(this);

    connect(m_box, &SelfAdjustingCheckBox::toggled, this, [this](bool checked) {
        TrailHandler("AlertNoWarnAgainDlg.DontRemindCB.Action", [&] {
            if (m_noRemindNum > 0)
                m_result = checked;
        });
    });
    connect(m_btns, &OKCC::HandleOKPress, this, [this] { accept(); });
}

QPushButton* AlertNoWarnAgainDlg::OKButton() const
{
    return m_btns->OKBtn();
}

void AlertNoWarnAgainDlg::changeEvent(QEvent* event)
{
    ModalTypeWindow::changeEvent(event);
    // Another font needs another height for the same message.
    if (event->type() == QEvent::FontChange && m_prompt)
        DialogParts::FitWrappedLabel(m_prompt, kAlertTextHeight);
}

void AlertNoWarnAgainDlg::Prepare(const QString& message, int prefIndex, const QString& caption)
{
    Trail("AlertNoWarnAgainDlg.Prepare", [&] {
        m_prompt->setText(message);
        // A long message grows the dialog downwards.
        DialogParts::FitWrappedLabel(m_prompt, kAlertTextHeight);
        if (prefIndex > 0 && !caption.isEmpty()) {
            m_box->show();
            // The box fits its own width to the caption.
            m_box->SetCaption(caption);
            m_noRemindNum = prefIndex;
        }
        DialogParts::FitToLayout(this);
    });
}

bool AlertNoWarnAgainDlg::init(const QString& message, int prefIndex, const QString& caption)
{
    return Trail("AlertNoWarnAgainDlg.init", [&] {
        Prepare(message, prefIndex, caption);
        setWindowModality(Qt::ApplicationModal);
        exec();
        return m_result;
    });
}
