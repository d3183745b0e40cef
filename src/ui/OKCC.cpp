#include "ui/OKCC.h"

#include <QHBoxLayout>
#include <QPushButton>

OKCC::OKCC(QWidget* parent) : QWidget(parent)
{
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setAutoDefault(false);
    m_ok->setDefault(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 14, 20, 10);
    row->addWidget(m_ok, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    connect(m_ok, &QPushButton::clicked, this, [this] { emit HandleOKPress(); });
}

void OKCC::EnableOKBtn(bool enable)
{
    m_ok->setEnabled(enable);
}

void OKCC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_opened)
        return;
    m_opened = true;
    emit Open();
}
