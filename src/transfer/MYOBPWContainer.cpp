#include "transfer/MYOBPWContainer.h"

#include "core/Globals.h"
#include "core/Trail.h"
#include "transfer/MYOBPassword.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

MYOBPWContainer::MYOBPWContainer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PWCC"));
    setMinimumSize(279, 60);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(QStringLiteral("AccountEdge file password:"), this);
    m_label->setMinimumWidth(180);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("pwEF"));
    m_field->setEchoMode(QLineEdit::Password);
    m_field->setMinimumWidth(265);
    layout->addWidget(m_label);
    layout->addWidget(m_field);
    layout->addStretch(1);
    m_field->installEventFilter(this);

    TrailHandler("MYOBPWContainer.pwEF_Open", [&] {
        // A store that cannot be read shows an empty field; leaving it
        // then keeps what the user typed.
        m_field->setText(MYOBPassword::Read().value_or(QString()));
    });
}

bool MYOBPWContainer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && event->type() == QEvent::FocusOut)
        TrailHandler("MYOBPWContainer.pwEF_LostFocus", [&] { pwEF_LostFocus(); });
    return QWidget::eventFilter(watched, event);
}

void MYOBPWContainer::pwEF_LostFocus()
{
    const QString text = m_field->text();
    if (!MYOBPassword::Write(text))
        Globals::MyAlert(QStringLiteral("The AccountEdge password could not be kept in the keyring or the "
                                        "password file."));
    emit Updated(text);
}
