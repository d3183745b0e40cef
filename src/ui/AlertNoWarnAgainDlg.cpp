#include "ui/AlertNoWarnAgainDlg.h"

#include "core/Trail.h"
#include "ui/DialogIconContainer.h"
#include "ui/OKCC.h"
#include "ui/SelfAdjustingCheckBox.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kWidth = 407;
constexpr int kHeight = 149;
constexpr int kMinHeight = 132;
constexpr int kPromptHeight = 48;
constexpr int kIconBottom = 78;
constexpr int kButtonsTop = 99;
// The bar is locked to the bottom edge.
constexpr int kButtonsFromBottom = kHeight - kButtonsTop;
} // namespace

AlertNoWarnAgainDlg::AlertNoWarnAgainDlg(QWidget* parent) : ModalTypeWindow(parent)
{
    setFixedSize(kWidth, kHeight);
    setWindowTitle(QString());
    m_icon = new DialogIconContainer(this);
    m_icon->move(0, 0);
    m_prompt = new QLabel(this);
    m_prompt->setGeometry(96, 15, 291, kPromptHeight);
    m_prompt->setWordWrap(true);
    m_prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_box = new SelfAdjustingCheckBox(this);
    m_box->setText(QStringLiteral("Untitled"));
    m_box->setGeometry(20, 96, 100, 20);
    m_box->hide();
    m_btns = new OKCC(this);
    m_btns->setGeometry(0, kButtonsTop, kWidth, 44);
    setTabOrder(m_box, m_btns->OKBtn());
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

int AlertNoWarnAgainDlg::getStringHeight(const QString& text) const
{
    return Trail("ConfirmAlertDlog.GetStringHeight", [&] {
        const QFontMetrics metrics(m_prompt->font());
        return metrics.boundingRect(QRect(0, 0, m_prompt->width(), 100000), Qt::TextWordWrap, text).height() + 12;
    });
}

void AlertNoWarnAgainDlg::Prepare(const QString& message, int prefIndex, const QString& caption)
{
    Trail("AlertNoWarnAgainDlg.init", [&] {
        int height = kHeight;
        const int needed = getStringHeight(message);
        if (m_prompt->height() < needed) {
            height = kMinHeight + needed - m_prompt->height();
            m_prompt->setFixedHeight(needed);
        }
        m_prompt->setText(message);
        if (prefIndex > 0 && !caption.isEmpty()) {
            m_box->show();
            // The box fits its own width to the caption.
            m_box->SetCaption(caption);
            const int top = std::max(m_prompt->y() + m_prompt->height() + 12, kIconBottom + 12);
            m_box->move(m_box->x(), top);
            m_noRemindNum = prefIndex;
            height = top + m_box->height() + 66;
        }
        setFixedSize(kWidth, height);
        m_btns->move(0, height - kButtonsFromBottom);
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
