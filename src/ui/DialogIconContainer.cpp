#include "ui/DialogIconContainer.h"

#include "core/Trail.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QStyle>

namespace {
constexpr int kSide = 64;
} // namespace

DialogIconContainer::DialogIconContainer(QWidget* parent) : QWidget(parent)
{
    resize(kDesignWidth, kDesignHeight);
    m_icon = new QLabel(this);
    m_icon->setGeometry(20, 14, kSide, kSide);
    m_icon->setAlignment(Qt::AlignCenter);
    QIcon art = QApplication::windowIcon();
    if (art.isNull())
        art = QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
    m_icon->setPixmap(art.pixmap(kSide, kSide));
    // Shown when the panel opens, as one icon and never a second.
    m_icon->hide();
}

void DialogIconContainer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_opened)
        return;
    m_opened = true;
    emit Open();
    TrailHandler("DialogIconContainer.Open", [&] {
        m_icon->show();
        emit SetControlDimensions(x() + width());
    });
}
