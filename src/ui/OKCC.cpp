#include "ui/OKCC.h"

#include <QPushButton>

OKCC::OKCC(QWidget* parent) : QWidget(parent)
{
    resize(kDesignWidth, kDesignHeight);
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setGeometry(20, 14, 80, 20);
    m_ok->setAutoDefault(false);
    m_ok->setDefault(true);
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
    // Centred in the window, not the bar: the bar spans its window from the
    // left edge in its one use.
    m_ok->move((window()->width() - m_ok->width()) / 2, m_ok->y());
    emit Open();
}
