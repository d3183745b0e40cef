#include "ui/OKCancelCC.h"

#include "core/Trail.h"

#include <QPushButton>
#include <QShortcut>

namespace {
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 20;
constexpr int kTop = 10;
constexpr int kRightMargin = 20;
constexpr int kGap = 12;

QPushButton* makeButton(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    // Only the default role answers Return; a focused button does not
    // take it over.
    button->setAutoDefault(false);
    button->resize(kButtonWidth, kButtonHeight);
    return button;
}
} // namespace

OKCancelCC::OKCancelCC(QWidget* parent) : QWidget(parent)
{
    resize(kDesignWidth, kDesignHeight);
    // Created Cancel first so that the tab order is OK, then Cancel.
    m_cancel = makeButton(tr("Cancel"), this);
    m_ok = makeButton(tr("OK"), this);
    m_ok->setDefault(true);
    m_ok->setEnabled(false);
    setTabOrder(m_ok, m_cancel);
    m_escape = new QShortcut(QKeySequence(Qt::Key_Escape), m_cancel);
    m_escape->setContext(Qt::WindowShortcut);
    connect(m_escape, &QShortcut::activated, m_cancel, [this] {
        if (m_cancel->isEnabled() && m_cancel->isVisible())
            m_cancel->click();
    });
    connect(m_ok, &QPushButton::clicked, this, [this] { emit HandleOKPress(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { emit HandleCancelPress(); });
    placeButtons();
}

void OKCancelCC::EnableOKBtn(bool enable)
{
    m_ok->setEnabled(enable);
}

void OKCancelCC::SetCancelRole(bool on)
{
    m_escape->setEnabled(on);
}

bool OKCancelCC::HasCancelRole() const
{
    return m_escape->isEnabled();
}

void OKCancelCC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_opened)
        return;
    m_opened = true;
    const QByteArray label = QByteArray(metaObject()->className()) + ".Open";
    TrailHandler(label.constData(), [&] { emit Open(); });
}

void OKCancelCC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeButtons();
}

void OKCancelCC::placeButtons()
{
    // Both buttons are locked to the right edge.
    const int okLeft = width() - kRightMargin - m_ok->width();
    m_ok->move(okLeft, kTop);
    m_cancel->move(okLeft - kGap - m_cancel->width(), kTop);
}
