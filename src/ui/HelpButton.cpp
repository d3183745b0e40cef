#include "ui/HelpButton.h"

#include "core/Trail.h"
#include "ui/HelpLink.h"

HelpButton::HelpButton(QWidget* parent) : QToolButton(parent)
{
    // Tab reaches it like any other button; a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    applyLook();
    connect(this, &QToolButton::clicked, this, [this] { Action(); });
}

void HelpButton::applyLook()
{
    setText(QStringLiteral("?"));
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setFixedSize(22, 22);
}

void HelpButton::showEvent(QShowEvent* event)
{
    if (!m_opened) {
        m_opened = true;
        emit Open();
        applyLook();
    }
    QToolButton::showEvent(event);
}

void HelpButton::Action()
{
    TrailHandler("HelpButton.Action", [&] { HelpLink::Show(HelpID, QString(), QString()); });
}
