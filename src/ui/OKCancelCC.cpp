#include "ui/OKCancelCC.h"

#include "core/Trail.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>

namespace {
constexpr int kVerticalMargin = 10;
constexpr int kSideMargin = 20;
constexpr int kGap = 12;

QPushButton* makeButton(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    // Only the default role answers Return; a focused button does not
    // take it over.
    button->setAutoDefault(false);
    return button;
}
} // namespace

OKCancelCC::OKCancelCC(QWidget* parent) : QWidget(parent)
{
    // Created Cancel first so that the tab order is OK, then Cancel.
    m_cancel = makeButton(tr("Cancel"), this);
    m_ok = makeButton(tr("OK"), this);
    m_ok->setDefault(true);
    m_ok->setEnabled(false);
    setTabOrder(m_ok, m_cancel);

    // One cell: the row fills it, and a centred OK shares it.
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(kSideMargin, kVerticalMargin, kSideMargin, kVerticalMargin);
    m_row = new QHBoxLayout;
    m_row->setSpacing(kGap);
    m_row->addStretch(1);
    m_row->addWidget(m_cancel);
    m_row->addWidget(m_ok);
    m_grid->addLayout(m_row, 0, 0);

    m_escape = new QShortcut(QKeySequence(Qt::Key_Escape), m_cancel);
    m_escape->setContext(Qt::WindowShortcut);
    connect(m_escape, &QShortcut::activated, m_cancel, [this] {
        if (m_cancel->isEnabled() && m_cancel->isVisible())
            m_cancel->click();
    });
    connect(m_ok, &QPushButton::clicked, this, [this] { emit HandleOKPress(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { emit HandleCancelPress(); });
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

void OKCancelCC::CentreOK()
{
    if (m_row->indexOf(m_ok) < 0)
        return;
    m_row->removeWidget(m_ok);
    m_grid->addWidget(m_ok, 0, 0, Qt::AlignHCenter | Qt::AlignVCenter);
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
